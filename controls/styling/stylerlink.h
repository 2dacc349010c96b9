#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// A control's link to its styler: repaints the control whenever the styler changes, and lends
// the styler class's built-in scheme while no styler is set.
template <class Styler> class StylerLink
{
public:
    // onChange runs when the styler changes; the default repaints owner.
    void set(Styler *styler, QWidget *owner, std::function<void()> onChange = {})
    {
        if (m_styler == styler)
            return;
        QObject::disconnect(m_connection);
        m_styler = styler;
        if (styler) {
            if (!onChange)
                onChange = [owner] { owner->update(); };
            m_connection = QObject::connect(styler, &Styler::changed, owner, std::move(onChange));
        }
        owner->update();
    }

    Styler *get() const { return m_styler; }
    const Styler &scheme() const { return m_styler ? *m_styler : Styler::defaults(); }

private:
    QPointer<Styler> m_styler;
    QMetaObject::Connection m_connection;
};
