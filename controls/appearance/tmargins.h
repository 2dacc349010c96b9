#pragma once

#include <QMargins>
#include <QObject>

// The margins an aligned control keeps to its neighbours when AlignWithMargins is on.
class TMargins : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Right READ right WRITE setRight)
    Q_PROPERTY(int Bottom READ bottom WRITE setBottom)

public:
    explicit TMargins(QObject *parent = nullptr) : QObject(parent) {}

    int left() const { return m_margins.left(); }
    int top() const { return m_margins.top(); }
    int right() const { return m_margins.right(); }
    int bottom() const { return m_margins.bottom(); }
    void setLeft(int v) { change(QMargins(v, top(), right(), bottom())); }
    void setTop(int v) { change(QMargins(left(), v, right(), bottom())); }
    void setRight(int v) { change(QMargins(left(), top(), v, bottom())); }
    void setBottom(int v) { change(QMargins(left(), top(), right(), v)); }

    QMargins margins() const { return m_margins; }

signals:
    void changed();

private:
    void change(const QMargins &m)
    {
        if (m == m_margins)
            return;
        m_margins = m;
        emit changed();
    }

    QMargins m_margins{3, 3, 3, 3};
};
