#pragma once

#include <zarvel/form/zarvel_form_export.h>

#include <zarvel/appearance/tmargins.h>

#include <QWidget>

// Base of the window's visual controls: a widget that its parent can align to one of its edges.
// Every control lays out its own aligned children with an AlignLayout.
class ZARVEL_FORM_EXPORT TControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(bool AlignWithMargins READ alignWithMargins WRITE setAlignWithMargins)
    Q_PROPERTY(TMargins *Margins READ margins)
    // What assistive tools call the control; the window sets names in its own language.
    Q_PROPERTY(QString AccessibleName READ accessibleName WRITE setAccessibleName)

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

    // None by default: a control keeps the size it is given. Controls with a natural size
    // return it, and a Fixed size policy makes the parent's layout use it.
    QSize sizeHint() const override;

    // Whether right to left mirrors the children aligned alNone; false where the control places
    // them itself (a toolbar its buttons).
    virtual bool mirrorsFreeChildren() const { return true; }

protected:
    // Places the children this control lays out by rules of its own (a pager its pages) and
    // returns the part of area left to its aligned children. Called in each layout pass.
    virtual QRect arrangeOwnChildren(const QRect &area) { return area; }

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class AlignLayout;

    // Asks the parent's layout for a new pass; it runs once the event loop gets to it.
    void realignParent();

    TAlign m_align = alNone;
    bool m_alignWithMargins = false;
    TMargins *m_margins;
};
