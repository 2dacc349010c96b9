#pragma once

#include "guardedcall.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

// An event of a control (OnClick, OnItemClick, ...): at most one handler, raised through
// guardedCall so that an exception from the handler never crosses Qt's own frames.
class EventBase
{
public:
    virtual ~EventBase() = default;

    // Normalised parameter list a handler slot must have, e.g. "QObject*,PGLItem,int".
    virtual QByteArray parameterTypes() const = 0;
    // Binds the slot with this absolute method index of target as the handler.
    virtual void bindSlot(QObject *target, int methodIndex) = 0;
    virtual bool isAssigned() const = 0;
};

template <class... Args> class TEvent final : public EventBase
{
public:
    using Handler = std::function<void(Args...)>;

    explicit TEvent(QByteArray types) : m_types(std::move(types)) {}

    QByteArray parameterTypes() const override { return m_types; }
    bool isAssigned() const override { return bool(m_handler); }

    void setHandler(Handler handler) { m_handler = std::move(handler); }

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

    // Calls the handler, if any; exceptions go to the application object.
    void raise(Args... args) const
    {
        if (!m_handler)
            return;
        Handler handler = m_handler; // the handler may rebind the event while it runs
        guardedCall([&] { handler(args...); });
    }

private:
    QByteArray m_types;
    Handler m_handler;
};

// Implemented by every component that has events, so the form reader can bind them by name.
class EventHost
{
public:
    virtual ~EventHost() = default;

    EventBase *findEvent(const QString &name) const { return m_events.value(name); }
    QStringList eventNames() const { return m_events.keys(); }

protected:
    void registerEvent(const QString &name, EventBase *event) { m_events.insert(name, event); }

private:
    QHash<QString, EventBase *> m_events;
};

using TNotifyEvent = TEvent<QObject *>;
