#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/form/tcontrol.h>

#include <QString>

class TToolBarStyler;

// A page of the toolbar pager; its caption is the text of its tab. It paints a top band and a
// gradient below it, framed with rounded top corners, in the colours of the pager's styler.
class ZARVEL_WIDGETS_EXPORT TPagerPage : public TControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    static constexpr int TopBandHeight = 22;
    static constexpr int HighlightTop = 10;

    explicit TPagerPage(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QRect topBandRect() const;
    QRect bodyRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TToolBarStyler &styler() const;

    QString m_caption;
};
