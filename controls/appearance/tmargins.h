/*
 * Wraps one QMargins value and offers its four sides as separate Qt properties. The sides share a
 * single field, so a setter builds a whole new value and passes it to change().
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QMargins>

// The margins an aligned control keeps to its neighbours when AlignWithMargins is on.
class ZARVEL_APPEARANCE_EXPORT TMargins : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft NOTIFY changed)
    Q_PROPERTY(int Top READ top WRITE setTop NOTIFY changed)
    Q_PROPERTY(int Right READ right WRITE setRight NOTIFY changed)
    Q_PROPERTY(int Bottom READ bottom WRITE setBottom NOTIFY changed)

public:
    explicit TMargins(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    int left() const { return m_margins.left(); }
    int top() const { return m_margins.top(); }
    int right() const { return m_margins.right(); }
    int bottom() const { return m_margins.bottom(); }
    // The other three sides are read back from the present value: from the defaults, setLeft(10)
    // gives 10, 3, 3, 3.
    void setLeft(int v) { change(m_margins, QMargins(v, top(), right(), bottom())); }
    void setTop(int v) { change(m_margins, QMargins(left(), v, right(), bottom())); }
    void setRight(int v) { change(m_margins, QMargins(left(), top(), v, bottom())); }
    void setBottom(int v) { change(m_margins, QMargins(left(), top(), right(), v)); }

    // Returns all four sides as a copy, so altering the result leaves this object as it was.
    QMargins margins() const { return m_margins; }

private:
    // The order is left, top, right, bottom, the same as in the setters above.
    QMargins m_margins{3, 3, 3, 3};
};
