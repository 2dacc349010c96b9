#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/core/event.h>
#include <zarvel/form/tcontrol.h>

// A check box with a caption. A click, or releasing the space bar while it has the focus,
// toggles Checked and then raises OnClick once; setting Checked from code raises nothing. While it
// has the keyboard focus and its window shows the focus, a dotted frame surrounds the caption.
class ZARVEL_WIDGETS_EXPORT TStyledCheckBox : public TControl, public Zarvel::EventHost
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::EventHost)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ checked WRITE setChecked)
    Q_PROPERTY(TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool ReturnIsTab READ returnIsTab WRITE setReturnIsTab)
    Q_PROPERTY(int TabOrder READ tabOrder WRITE setTabOrder)

public:
    // Where the caption stands: taLeftJustify puts the box at the left and the caption to its
    // right, taRightJustify the other way round.
    enum TAlignment
    {
        taLeftJustify,
        taRightJustify
    };
    Q_ENUM(TAlignment)

    static constexpr int BoxSize = 13;
    static constexpr int Spacing = 4;
    // The caption's colour while disabled; enabled it is black.
    static constexpr QRgb DisabledTextColor = 0x6D6D6D;

    explicit TStyledCheckBox(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    TAlignment alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    // When set, the Return key moves the focus on like Tab.
    bool returnIsTab() const { return m_returnIsTab; }
    void setReturnIsTab(bool on) { m_returnIsTab = on; }
    // Position in the form's tab chain; recorded, the chain follows the creation order.
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }

    QRect boxRect() const;
    QRect captionRect() const;
    // Around the caption's text.
    QRect focusRect() const;

    // Does what a click does: toggles Checked, then raises OnClick once.
    void toggle();

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool boxOnLeft() const;
    int captionFlags() const;

    QString m_caption;
    bool m_checked = false;
    TAlignment m_alignment = taLeftJustify;
    bool m_returnIsTab = false;
    int m_tabOrder = 0;
    bool m_pressed = false; // mouse or space bar went down on the control
};
