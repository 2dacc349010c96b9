#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/appearance/tlabelcaption.h>
#include <zarvel/appearance/tlabelfill.h>
#include <zarvel/form/tcontrol.h>

// A one-line label whose letters are filled with a vertical gradient and drawn anti-aliased.
// While transparent it paints no background and its parent shows through.
class ZARVEL_WIDGETS_EXPORT TSmoothLabel : public TControl
{
    Q_OBJECT
    Q_PROPERTY(TLabelCaption *Caption READ caption CONSTANT)
    Q_PROPERTY(TLabelFill *Fill READ fill CONSTANT)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)

public:
    explicit TSmoothLabel(QWidget *parent = nullptr);

    TLabelCaption *caption() const { return m_caption; }
    TLabelFill *fill() const { return m_fill; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

    // The box of the text line (advance width by line height) at the caption's location.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TLabelCaption *m_caption;
    TLabelFill *m_fill;
    bool m_transparent = false;
};
