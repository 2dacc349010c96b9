#pragma once

#include <zarvel/form/zarvel_form_export.h>

#include <QLayout>
#include <QList>

class TControl;

// Lays out the aligned TControl children of a widget in the classic docking order: the top and
// bottom bands first, in the order the children were created, then the left and right sides,
// then the client control in what is left. A band is as high (a side as wide) as its control,
// or as its control's sizeHint() where its size policy in that direction is Fixed; with
// AlignWithMargins on, the control's margins are kept free around it. Hidden controls take no
// room; controls aligned alNone keep the place they have. Qt batches the passes: a change asks
// for one with invalidate() and it runs when the event loop next gets to it. Qt also calls on
// the layout after every resize and re-activation; a pass runs only when the rectangle, what the
// layout sees of its controls, or (through requestPass()) the container's own rules changed.
class ZARVEL_FORM_EXPORT AlignLayout : public QLayout
{
    Q_OBJECT

public:
    explicit AlignLayout(QWidget *parent);
    ~AlignLayout() override;

    // The layout of w when it is one of ours, else nullptr.
    static AlignLayout *of(const QWidget *w);

    // Takes control in or out after its Align changed or it came to this layout's widget.
    void controlAligned(TControl *control);

    // A pass even though nothing the layout sees of its controls changed: the container's own
    // rules for its area did (a pager's active page, say).
    void requestPass();

    // Mirrors the controls aligned alNone across the widget: right to left they keep their
    // distance from the right edge, as left to right from the left one. Called once their
    // places were given from the left (a form loaded, the direction turned).
    void mirrorFreeControls();

    // The layout passes run since the layout was created: how often it placed its controls.
    int passes() const { return m_passes; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // What a pass reads of one control.
    struct Input
    {
        const QWidget *control;
        bool shown;
        int align;
        QMargins margins;
        int extent;
        bool operator==(const Input &) const = default;
    };
    QList<Input> inputs() const;

    QList<QLayoutItem *> m_items;
    bool m_requested = true;
    QRect m_lastRect;
    QList<Input> m_lastInputs;
    int m_passes = 0;
    // The width the free controls' places are counted in right to left; -1 before the first.
    int m_freeWidth = -1;
};
