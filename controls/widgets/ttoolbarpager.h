#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/appearance/tpagercaption.h>
#include <zarvel/appearance/tpersistence.h>
#include <zarvel/appearance/ttabgroups.h>
#include <zarvel/appearance/ttabsettings.h>
#include <zarvel/core/formloaded.h>
#include <zarvel/form/tcontrol.h>
#include <zarvel/styling/stylerlink.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/tpagerpage.h>

#include <QImage>
#include <QPointer>

class SystemMenu;

// A ribbon-style tab pager that stands in for the window's title bar: a caption strip with the
// window's title and caption buttons (it moves the window and opens the window menu), a tab strip
// with a tab per page, and the active page below it.
class ZARVEL_WIDGETS_EXPORT TToolBarPager : public TControl, public Zarvel::FormLoaded
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::FormLoaded)
    Q_PROPERTY(TPagerCaption *Caption READ caption CONSTANT)
    Q_PROPERTY(TCaptionButtons CaptionButtons READ captionButtons WRITE setCaptionButtons)
    Q_PROPERTY(bool CanMove READ canMove WRITE setCanMove)
    Q_PROPERTY(TPagerPage *ActivePage READ activePage WRITE setActivePage)
    Q_PROPERTY(TTabGroups *TabGroups READ tabGroups CONSTANT)
    Q_PROPERTY(TTabSettings *TabSettings READ tabSettings CONSTANT)
    Q_PROPERTY(int PageLeftMargin READ pageLeftMargin WRITE setPageLeftMargin)
    Q_PROPERTY(int PageRightMargin READ pageRightMargin WRITE setPageRightMargin)
    Q_PROPERTY(TToolBarStyler *ToolBarStyler READ toolBarStyler WRITE setToolBarStyler)
    Q_PROPERTY(TPersistence *Persistence READ persistence CONSTANT)
    Q_PROPERTY(QImage OptionPicture READ optionPicture WRITE setOptionPicture)
    Q_PROPERTY(QImage OptionDisabledPicture READ optionDisabledPicture WRITE setOptionDisabledPicture)
    // What assistive tools call the caption buttons; the window sets names in its own language.
    Q_PROPERTY(QString AccessibleMinimizeName MEMBER m_minimizeName)
    Q_PROPERTY(QString AccessibleMaximizeName MEMBER m_maximizeName)
    Q_PROPERTY(QString AccessibleRestoreName MEMBER m_restoreName)
    Q_PROPERTY(QString AccessibleCloseName MEMBER m_closeName)
    Q_PROPERTY(QString AccessibleTabListName MEMBER m_tabListName)

public:
    enum TCaptionButton
    {
        cbClose = 0x1,
        cbMinimize = 0x2,
        cbMaximize = 0x4
    };
    Q_DECLARE_FLAGS(TCaptionButtons, TCaptionButton)
    Q_FLAG(TCaptionButtons)

    enum class Glyph
    {
        Minimize,
        Maximize,
        Restore,
        Close
    };

    static constexpr int CaptionHeight = 27;
    static constexpr int TabStripHeight = 26;
    static constexpr int CaptionButtonSize = 16;
    // How far an arrow key moves or sizes the window in the window menu's Move and Size.
    static constexpr int KeyStep = 10;
    static constexpr int CaptionButtonTop = 4;
    static constexpr int CaptionButtonGap = 2;
    static constexpr int CloseButtonRight = 6;
    static constexpr int CaptionTextMinLeft = 100;
    static constexpr int PageInset = 4;
    static constexpr int PageBottomInset = 5;

    explicit TToolBarPager(QWidget *parent = nullptr);
    ~TToolBarPager() override;

    TPagerCaption *caption() const { return m_caption; }
    TCaptionButtons captionButtons() const { return m_captionButtons; }
    void setCaptionButtons(TCaptionButtons buttons);
    bool canMove() const { return m_canMove; }
    void setCanMove(bool on) { m_canMove = on; }
    TPagerPage *activePage() const { return m_activePage; }
    void setActivePage(TPagerPage *page);
    TTabGroups *tabGroups() const { return m_tabGroups; }
    TTabSettings *tabSettings() const { return m_tabSettings; }
    int pageLeftMargin() const { return m_pageLeftMargin; }
    void setPageLeftMargin(int margin);
    int pageRightMargin() const { return m_pageRightMargin; }
    void setPageRightMargin(int margin);
    TToolBarStyler *toolBarStyler() const { return m_styler.get(); }
    void setToolBarStyler(TToolBarStyler *styler);
    TPersistence *persistence() const { return m_persistence; }
    // Marks of an options menu this pager does not offer; kept, not drawn.
    QImage optionPicture() const { return m_optionPicture; }
    void setOptionPicture(const QImage &picture) { m_optionPicture = picture; }
    QImage optionDisabledPicture() const { return m_optionDisabledPicture; }
    void setOptionDisabledPicture(const QImage &picture) { m_optionDisabledPicture = picture; }

    QList<TPagerPage *> pages() const;

    // Geometry, shared by painting and the mouse.
    QRect captionRect() const;
    // The caption text's box: centred in the strip, but never starting left of x = 100.
    QRect captionTextRect() const;
    // Where the caption text may show: the strip inside its frame, left of the caption buttons.
    QRect captionTextClipRect() const;
    // Empty for a button the pager does not show.
    QRect captionButtonRect(TCaptionButton button) const;
    TCaptionButton captionButtonAt(const QPoint &pos) const; // 0 for none
    Glyph captionGlyph(TCaptionButton button) const;
    // The caption buttons the pager shows, left to right.
    QList<TCaptionButton> shownCaptionButtons() const;
    // The accessible name of a caption button as it shows now (restore while maximized).
    QString captionButtonName(TCaptionButton button) const;
    // The accessible name of the tab strip.
    QString tabListName() const { return m_tabListName; }
    // Does what a click on the caption button does.
    void clickCaptionButton(TCaptionButton button);
    QRect tabStripRect() const;
    QRect tabAreaRect() const;
    QRect tabRect(int index) const;
    int tabAt(const QPoint &pos) const; // -1 for none
    // Told by a page whose caption, the text of its tab, changed.
    void pageCaptionChanged();
    // How many times the tabs were measured; they are kept until a page comes or goes, a
    // caption, the tab font or the tab area changes.
    int tabMeasures() const { return m_tabMeasures; }
    QRect pageRect() const;

    // The caption strip and the tab strip with the caption and its buttons in full; the pager
    // keeps the size it is given (its size policy is not Fixed).
    QSize sizeHint() const override;

    void toggleMaximized();
    // The window menu, created on first use.
    SystemMenu *systemMenu();
    // Opens the window menu below the caption strip's left end, its first enabled entry active
    // (Alt+Space does this).
    void openSystemMenuFromKeyboard();
    // Makes the page step places on (or back, when negative) active, round at the ends.
    void turnPage(int step);

    void loaded() override;

protected:
    // The active page takes the page area; aligned children would share it.
    QRect arrangeOwnChildren(const QRect &area) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A rectangle laid out from the left, as it shows under the widget's layout direction.
    QRect visual(const QRect &logical) const;
    enum class Tracking
    {
        None,
        Move,
        Size
    };

    struct Tab
    {
        const TPagerPage *page; // compared only: the list is dropped before a page goes
        QString caption;
        QRect rect;
    };

    const TToolBarStyler &styler() const;
    QFont captionFont() const;
    QFont tabFont() const;
    const QList<Tab> &tabs() const;
    // Shows the active page only and asks for a layout pass to place it.
    void layoutPages();
    void watchWindow();
    void paintCaption(QPainter &p) const;
    void paintGlyph(QPainter &p, const QRect &r, Glyph glyph) const;
    void paintTabs(QPainter &p) const;
    // Move or Size from the window menu, as window managers do it: the arrow keys move the
    // window (or its bottom-right corner) by KeyStep, with Shift by 1 px, and the mouse moves it
    // from where the pointer stood; Return or a click ends it there, Esc puts the window back,
    // and losing the window's activation ends it too, so it never stays on.
    void startTracking(Tracking tracking);
    void stopTracking();
    // One key step of dx, dy steps.
    void stepTracking(int dx, int dy, int step);

    TPagerCaption *m_caption;
    TCaptionButtons m_captionButtons = TCaptionButtons(cbClose | cbMinimize | cbMaximize);
    bool m_canMove = true;
    QPointer<TPagerPage> m_activePage;
    TTabGroups *m_tabGroups;
    TTabSettings *m_tabSettings;
    int m_pageLeftMargin = 0;
    int m_pageRightMargin = 0;
    StylerLink<TToolBarStyler> m_styler;
    TPersistence *m_persistence;
    QImage m_optionPicture;
    QImage m_optionDisabledPicture;
    QString m_minimizeName = QStringLiteral("Minimize");
    QString m_maximizeName = QStringLiteral("Maximize");
    QString m_restoreName = QStringLiteral("Restore");
    QString m_closeName = QStringLiteral("Close");
    QString m_tabListName = QStringLiteral("Pages");
    SystemMenu *m_systemMenu = nullptr;
    QPointer<QWidget> m_watchedWindow;

    // The tabs as last measured, with the font and area they were measured for.
    mutable QList<Tab> m_tabs;
    mutable bool m_tabsValid = false;
    mutable QFont m_tabsFont;
    mutable QRect m_tabsArea;
    mutable int m_tabMeasures = 0;

    // Mouse state
    TCaptionButton m_pressedButton = TCaptionButton(0);
    bool m_dragArmed = false;
    bool m_systemMoveTried = false;
    QPoint m_pressGlobal;
    QRect m_windowStart;
    Tracking m_tracking = Tracking::None;
    // The window's place and size when Move or Size began: Esc restores it.
    QRect m_trackingStart;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TToolBarPager::TCaptionButtons)
