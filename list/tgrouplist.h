#pragma once

#include "event.h"
#include "glitem.h"
#include "grouplistgeometry.h"
#include "styleaware.h"
#include "tfont.h"
#include "tgrouplistcolumns.h"
#include "tgrouplistlookup.h"
#include "tlistgroup.h"
#include "tpreviewsettings.h"
#include "tsortsettings.h"
#include "turlsettings.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QStringList>

#include <memory>
#include <vector>

// A two-level list: groups, each with rows of texts shown in columns. The list owns all nodes,
// their texts and the group handles. Everything it draws is placed by its one geometry layer.
class TGroupList : public QAbstractScrollArea, public EventHost, public StyleAware
{
    Q_OBJECT
    Q_INTERFACES(StyleAware EventHost)
    Q_PROPERTY(TGroupListColumns *Columns READ columns CONSTANT)
    Q_PROPERTY(TGroupColumnDisplay GroupColumnDisplay READ groupColumnDisplay WRITE setGroupColumnDisplay)
    Q_PROPERTY(int GroupItemHeight READ groupItemHeight WRITE setGroupItemHeight)
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(bool GroupShowCount READ groupShowCount WRITE setGroupShowCount)
    Q_PROPERTY(TFont *GroupFont READ groupFont CONSTANT)
    Q_PROPERTY(TFont *GroupCountFont READ groupCountFont CONSTANT)
    Q_PROPERTY(bool HideSelection READ hideSelection WRITE setHideSelection)
    Q_PROPERTY(TSelectionOptions SelectionOptions READ selectionOptions WRITE setSelectionOptions)
    Q_PROPERTY(bool ShowNodes READ showNodes WRITE setShowNodes)
    Q_PROPERTY(TGroupListLookUp *LookUp READ lookUp CONSTANT)
    Q_PROPERTY(TPreviewSettings *PreviewSettings READ previewSettings CONSTANT)
    Q_PROPERTY(TSortSettings *SortSettings READ sortSettings CONSTANT)
    Q_PROPERTY(TURLSettings *URLSettings READ urlSettings CONSTANT)
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool DoubleBuffered READ doubleBuffered WRITE setDoubleBuffered)

public:
    // Column 0 is the group column: it shows no row texts.
    enum TGroupColumnDisplay
    {
        gdHidden,
        gdVisible
    };
    Q_ENUM(TGroupColumnDisplay)
    enum TSelectionOption
    {
        soRightClickSelect = 0x1,
        soMultiSelect = 0x2,
        soFullRowSelect = 0x4
    };
    Q_DECLARE_FLAGS(TSelectionOptions, TSelectionOption)
    Q_FLAG(TSelectionOptions)

    explicit TGroupList(QWidget *parent = nullptr);
    ~TGroupList() override;

    // --- data ---
    // Removes all groups and rows; no node stays focused or selected.
    void clear();
    // Appends an expanded group whose texts are [caption]. The first group of an empty list
    // becomes the focused node.
    TListGroup *addGroup(const QString &caption);
    // Appends a row to group and returns its live, empty text list.
    QStringList &addRow(TListGroup *group);
    int groupCount() const { return int(m_groups.size()); }
    // Throws ListError("Index out of bounds") unless 0 <= index < groupCount().
    TListGroup *groupAt(int index) const;

    QStringList &nodeTexts(PGLItem node);
    bool isGroup(PGLItem node) const { return node && node->isGroup; }
    TListGroup *groupOfNode(PGLItem node) const { return node ? node->group : nullptr; }

    // --- focus and selection (nothing scrolls) ---
    PGLItem focusedNode() const { return m_focused; }
    void setFocusedNode(PGLItem node);
    PGLItem selectedNode() const { return m_selected; }
    bool isSelected(PGLItem node) const { return node && node == m_selected; }
    // Clears the previous selection and selects node (nullptr: no selection).
    void selectNode(PGLItem node);

    // --- groups shown ---
    void setGroupExpanded(TListGroup *group, bool expanded);

    // --- painting ---
    // Brackets nest; no change in between is painted, the outermost endUpdate() repaints at once.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateCount > 0; }
    // Repaints at once (at the end of an update bracket when inside one).
    void refresh();
    // The column whose header carries the sort triangle, -1 for none, and its direction.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortIndicator(int column, Qt::SortOrder order);
    // Rows the last frame visited: as many as the view holds, whatever the number of rows.
    int paintedRowCount() const { return m_paintedRowCount; }

    const GroupListGeometry &listGeometry() const { return m_geometry; }
    // Number of rows of expanded groups.
    int shownRowCount() const { return m_shownRowCount; }

    // --- settings ---
    TGroupListColumns *columns() const { return m_columns; }
    TGroupColumnDisplay groupColumnDisplay() const { return m_groupColumnDisplay; }
    void setGroupColumnDisplay(TGroupColumnDisplay display);
    int groupItemHeight() const { return m_groupItemHeight; }
    void setGroupItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    bool groupShowCount() const { return m_groupShowCount; }
    void setGroupShowCount(bool on);
    TFont *groupFont() const { return m_groupFont; }
    TFont *groupCountFont() const { return m_groupCountFont; }
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool on);
    TSelectionOptions selectionOptions() const { return m_selectionOptions; }
    void setSelectionOptions(TSelectionOptions options) { m_selectionOptions = options; }
    bool showNodes() const { return m_showNodes; }
    void setShowNodes(bool on);
    TGroupListLookUp *lookUp() const { return m_lookUp; }
    TPreviewSettings *previewSettings() const { return m_previewSettings; }
    TSortSettings *sortSettings() const { return m_sortSettings; }
    TURLSettings *urlSettings() const { return m_urlSettings; }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool on) { m_showHint = on; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The list always paints through an off-screen image; the setting is kept for the form.
    bool doubleBuffered() const { return m_doubleBuffered; }
    void setDoubleBuffered(bool on) { m_doubleBuffered = on; }

    // Header shading, top to bottom.
    QColor headerColor() const { return m_headerColor; }
    QColor headerColorTo() const { return m_headerColorTo; }
    void applyFormStyle(const QString &style) override;

    TEvent<QObject *, PGLItem, int> OnItemClick;
    TEvent<QObject *, PGLItem> OnGroupClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Something shown changed; rowsChanged when rows or their heights did, columnsChanged
    // when the header did. Repaints later, or at the end of an update bracket.
    void changed(bool rowsChanged = false, bool columnsChanged = false);
    void updateScrollBar();
    void applyPendingScrollBar();

    std::vector<std::unique_ptr<TListGroup>> m_groups;
    PGLItem m_focused = nullptr;
    PGLItem m_selected = nullptr;
    int m_shownRowCount = 0;

    int m_updateCount = 0;
    bool m_scrollBarPending = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_paintedRowCount = 0;

    TGroupListColumns *m_columns;
    TGroupColumnDisplay m_groupColumnDisplay = gdVisible;
    int m_groupItemHeight = 24;
    int m_itemHeight = 20;
    bool m_groupShowCount = false;
    TFont *m_groupFont;
    TFont *m_groupCountFont;
    bool m_hideSelection = true;
    TSelectionOptions m_selectionOptions;
    bool m_showNodes = true;
    TGroupListLookUp *m_lookUp;
    TPreviewSettings *m_previewSettings;
    TSortSettings *m_sortSettings;
    TURLSettings *m_urlSettings;
    bool m_showHint = false;
    QColor m_color = Qt::white;
    bool m_doubleBuffered = true;
    QColor m_headerColor;
    QColor m_headerColorTo;

    GroupListGeometry m_geometry;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TGroupList::TSelectionOptions)
