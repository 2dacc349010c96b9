#pragma once

/// \file
/// The events of the controls (TEvent), and EventHost, which lets the form reader bind them by name.

#include <zarvel/core/zarvel_core_export.h>

#include <zarvel/core/guardedcall.h>

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Zarvel {

/// The untyped side of an event of a control (OnClick, OnItemClick, ...), through which the form
/// reader checks and binds a handler slot by name. See TEvent.
class ZARVEL_CORE_EXPORT EventBase
{
public:
    virtual ~EventBase() = default;

    /// The types a handler slot must take, in order; taken from the event's own template
    /// arguments, so they cannot drift from what raise() passes.
    virtual QList<QMetaType> parameterTypes() const = 0;
    /// Binds the slot with this absolute method index of target as the handler. The caller has
    /// checked that the slot takes exactly parameterTypes(): the arguments go to it untyped.
    /// The binding does nothing once \a target is destroyed.
    virtual void bindSlot(QObject *target, int methodIndex) = 0;
    /// Whether the event has a handler.
    virtual bool isAssigned() const = 0;
};

/// An event of a control (OnClick, OnItemClick, ...): at most one handler, raised through
/// guardedCall so that an exception from the handler never crosses Qt's own frames.
///
/// \tparam Args what the control passes to the handler, the sender first.
///
/// \code
/// list->OnItemClick.setHandler([](QObject *sender, Zarvel::PGLItem row, int column) { ... });
/// \endcode
template <class... Args> class TEvent final : public EventBase
{
public:
    /// What handles the event.
    using Handler = std::function<void(Args...)>;

    /// The meta types of \a Args, in order.
    QList<QMetaType> parameterTypes() const override { return {QMetaType::fromType<Args>()...}; }
    /// Whether a handler is set or bound.
    bool isAssigned() const override { return bool(m_handler); }

    /// Makes \a handler the event's one handler, in place of any before; an empty one removes it.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    /// Makes the slot \a methodIndex of \a target the handler, as the form reader binds
    /// `"OnClick": "BtnNeuClick"`; see EventBase::bindSlot().
    void bindSlot(QObject *target, int methodIndex) override
    {
        QPointer<QObject> guard(target);
        m_handler = [guard, methodIndex](Args... args) {
            if (!guard)
                return;
            void *argv[] = {nullptr, const_cast<void *>(static_cast<const void *>(std::addressof(args)))...};
            // The form's moc-generated qt_metacall calls the slot directly, so an exception
            // thrown there only passes through our own code on its way to guardedCall.
            guard->qt_metacall(QMetaObject::InvokeMetaMethod, methodIndex, argv);
        };
    }

    /// Calls the handler, if any; exceptions go to the application object.
    void raise(Args... args) const
    {
        if (!m_handler)
            return;
        Handler handler = m_handler; // the handler may rebind the event while it runs
        guardedCall([&] { handler(args...); });
    }

private:
    Handler m_handler;
};

/// Implemented by every component that has events, so the form reader can bind them by name.
/// Declared to Qt (Q_INTERFACES) so that qobject_cast finds it.
class ZARVEL_CORE_EXPORT EventHost
{
public:
    virtual ~EventHost() = default;

    /// The event called \a name (`"OnClick"`, ...), or nullptr when the component has none of that name.
    EventBase *findEvent(const QString &name) const { return m_events.value(name); }
    /// The names of all the component's events, in no particular order.
    QStringList eventNames() const { return m_events.keys(); }

protected:
    /// Makes \a event findable as \a name; a component registers each of its events once, when
    /// it is made. The component owns the event.
    void registerEvent(const QString &name, EventBase *event) { m_events.insert(name, event); }

private:
    QHash<QString, EventBase *> m_events;
};

} // namespace Zarvel

/// The interface id EventHost is declared to Qt with.
#define ZARVEL_EVENTHOST_IID "org.zarvel.EventHost"
Q_DECLARE_INTERFACE(Zarvel::EventHost, ZARVEL_EVENTHOST_IID)

/// An event that passes only its sender, as OnClick does.
using TNotifyEvent = Zarvel::TEvent<QObject *>;
