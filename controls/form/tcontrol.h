#pragma once

#include "tmargins.h"

#include <QWidget>

// Base of the window's visual controls: a widget that its parent can align to one of its edges.
class TControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(bool AlignWithMargins READ alignWithMargins WRITE setAlignWithMargins)
    Q_PROPERTY(TMargins *Margins READ margins)

public:
    enum TAlign
    {
        alNone,
        alTop,
        alBottom,
        alLeft,
        alRight,
        alClient
    };
    Q_ENUM(TAlign)

    explicit TControl(QWidget *parent = nullptr);

    TAlign align() const { return m_align; }
    void setAlign(TAlign align);
    bool alignWithMargins() const { return m_alignWithMargins; }
    void setAlignWithMargins(bool on);
    TMargins *margins() const { return m_margins; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void realignParent();

    TAlign m_align = alNone;
    bool m_alignWithMargins = false;
    TMargins *m_margins;
};

// Lays out the aligned TControl children of parent in creation order: top and bottom bands
// first as they come, then left and right, then the client control in what is left.
void alignControls(QWidget *parent);
