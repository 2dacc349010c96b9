#pragma once

#include <zarvel/form/zarvel_form_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/core/event.h>

#include <QColor>
#include <QWidget>

class QShortcut;

// Base of a form: a top-level window declared by a form resource. The subclass declares its
// components as QObject-pointer properties and its handlers as slots, then calls
// loadFromResource() in its constructor; OnCreate runs once the whole resource is read.
// F6 and Shift+F6 move the focus between the regions named in FocusRegions, in that order and
// round, also into a region that floats in a tool window of its own.
class ZARVEL_FORM_EXPORT TForm : public QWidget, public Zarvel::EventHost
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::EventHost)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(TPosition Position READ position WRITE setPosition)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(TFont *Font READ fontSetting)
    Q_PROPERTY(int ClientWidth READ clientWidth WRITE setClientWidth)
    Q_PROPERTY(int ClientHeight READ clientHeight WRITE setClientHeight)
    Q_PROPERTY(QStringList FocusRegions READ focusRegions WRITE setFocusRegions)

public:
    enum TBorderStyle
    {
        bsNone,
        bsSingle,
        bsSizeable,
        bsDialog,
        bsToolWindow,
        bsSizeToolWin
    };
    Q_ENUM(TBorderStyle)
    enum TPosition
    {
        poDesigned,
        poDefault,
        poDefaultPosOnly,
        poDefaultSizeOnly,
        poScreenCenter,
        poDesktopCenter,
        poMainFormCenter,
        poOwnerFormCenter
    };
    Q_ENUM(TPosition)

    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    TBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);
    TPosition position() const { return m_position; }
    void setPosition(TPosition position) { m_position = position; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    TFont *fontSetting() const { return m_font; }
    int clientWidth() const { return width(); }
    void setClientWidth(int w) { resize(w, height()); }
    int clientHeight() const { return height(); }
    void setClientHeight(int h) { resize(width(), h); }

    // Names of the form's controls that F6 moves between.
    QStringList focusRegions() const { return m_focusRegions; }
    void setFocusRegions(const QStringList &names) { m_focusRegions = names; }
    // The regions' controls that are shown, in FocusRegions' order.
    QWidgetList focusRegionWidgets() const;
    // Focuses the next (or previous) region from the one holding the focus: the region itself
    // when it takes Tab, else its first tab stop. Returns false when no region can take it.
    bool focusNextRegion(bool forward = true);

    // Where the window's frame is larger than area, shrinks it to fit, so every control stays on
    // the screen; the loss goes to shrinkBy(). A window that fits keeps its size. Showing the
    // form does this once, with its screen's available area.
    void fitInto(const QRect &area);

    TNotifyEvent OnCreate;

protected:
    // Takes loss off the window's size. A form whose controls keep boxes of their own gives the
    // loss to one of them first.
    virtual void shrinkBy(QSize loss);

    // Reads the form resource at path (throws Error on any fault in it), then raises OnCreate.
    void loadFromResource(const QString &path);
    // The same for a resource already in memory; pictures are read relative to baseDir.
    void loadFromResource(const QByteArray &resource, const QString &baseDir);

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyFont();
    void updateRegionKeys();

    TBorderStyle m_borderStyle = bsSizeable;
    TPosition m_position = poDesigned;
    QColor m_color;
    TFont *m_font;
    bool m_placed = false;
    QStringList m_focusRegions;
    QList<QShortcut *> m_regionKeys; // F6, Shift+F6
};
