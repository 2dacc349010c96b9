#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/form/tcontrol.h>
#include <zarvel/styling/tstatusbarstyler.h>
#include <zarvel/widgets/tstatuspanels.h>

#include <QColor>
#include <QPointer>
#include <zarvel/styling/stylerlink.h>

#include <memory>
#include <vector>

class QTextDocument;

// A status bar of panels side by side from the left, each as wide as its Width, except the
// last, which always reaches to the bar's right end. Panel texts are read as simple mark-up in
// the system's tooltip font; plain text shows verbatim. The mark-up loads nothing: an image or
// style sheet it names, as a file, resource or address, is left out.
// The bar is one tab stop for reading: with the focus, Left and Right move among the panels
// and the focused panel shows the cue.
class ZARVEL_WIDGETS_EXPORT TStyledStatusBar : public TControl
{
    Q_OBJECT
    Q_PROPERTY(TStatusPanels *Panels READ panels CONSTANT)
    Q_PROPERTY(bool SimplePanel READ simplePanel WRITE setSimplePanel)
    Q_PROPERTY(QColor URLColor READ urlColor WRITE setUrlColor)
    Q_PROPERTY(bool AnchorHint READ anchorHint WRITE setAnchorHint)
    Q_PROPERTY(TStatusBarStyler *Styler READ styler WRITE setStyler)

public:
    static constexpr int TextLeft = 4;
    static constexpr int TextTop = 3;
    static constexpr int SeparatorWidth = 2;

    explicit TStyledStatusBar(QWidget *parent = nullptr);
    ~TStyledStatusBar() override;

    TStatusPanels *panels() const { return m_panels; }
    // Recorded only: the bar always shows its panels.
    bool simplePanel() const { return m_simplePanel; }
    void setSimplePanel(bool on) { m_simplePanel = on; }
    // Colour of links in the panels' mark-up.
    QColor urlColor() const { return m_urlColor; }
    void setUrlColor(const QColor &color);
    // Recorded only: links show no hint.
    bool anchorHint() const { return m_anchorHint; }
    void setAnchorHint(bool on) { m_anchorHint = on; }
    TStatusBarStyler *styler() const { return m_styler.get(); }
    void setStyler(TStatusBarStyler *styler);

    // Panel i's box (inside the bar's right frame line); empty outside 0 .. count - 1.
    QRect panelRect(int index) const;
    // The box panel i's text starts in, cut off at the panel's right end.
    QRect panelTextRect(int index) const;
    // The text panel i shows, after its mark-up is read.
    QString shownText(int index) const;
    // The panel the keyboard is on (kept while the bar has no focus); -1 without panels.
    int focusedPanel() const;

    // How many panel documents the bar has laid out so far; each is kept until its panel, the
    // link colour or the font changes.
    int documentBuilds() const { return m_documentBuilds; }

    // Every panel at its Width inside the frame, one line of panel text high; the bar keeps
    // the height it is given (its size policy is not Fixed) unless its text needs more.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A panel font taller than the bar makes the bar grow to show its text whole; a smaller one
    // gives it back its own height.
    void fitHeightToText();
    void setFocusedPanel(int index);
    // Tells assistive tools which panel has the focus.
    void announceFocusedPanel();
    const TStatusBarStyler &scheme() const;
    // Panel index's text as a laid-out document, built on first use; index must be valid.
    const QTextDocument &panelDocument(int index) const;
    void dropDocuments();

    TStatusPanels *m_panels;
    bool m_simplePanel = false;
    QColor m_urlColor{Qt::blue};
    bool m_anchorHint = false;
    StylerLink<TStatusBarStyler> m_styler;
    mutable std::vector<std::unique_ptr<QTextDocument>> m_documents; // by panel; null: not built
    mutable int m_documentBuilds = 0;
    int m_focusedPanel = 0;
    // The height the bar had before its text made it grow; -1 while it has not grown.
    int m_ownHeight = -1;
    QPointer<QWidget> m_watchedWindow;
};
