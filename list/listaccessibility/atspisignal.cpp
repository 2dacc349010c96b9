#include "atspisignal_p.h"

#include <QAccessible>

#if ZARVEL_HAVE_QTDBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// An accessible object on the bus: the application's bus name and the object's path.
struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}
} // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {
// The bridge names its connection to the accessibility bus so.
const QString BridgeConnection = u"a11y"_s;

// The path the bridge gives an interface: the application is the root, every other object is
// named by its id in Qt's accessibility cache.
QString pathOf(QAccessible::Id id)
{
    return u"/org/a11y/atspi/accessible/"_s + QString::number(id);
}

QString pathOf(QAccessibleInterface *iface)
{
    if (iface->role() == QAccessible::Application)
        return u"/org/a11y/atspi/accessible/root"_s;
    return pathOf(QAccessible::uniqueId(iface));
}
} // namespace

namespace {
// The event of member and kind from source, with data as its any-data.
void sendEvent(QAccessibleInterface *source, const char *member, const QString &kind, int detail1,
               int detail2, const std::function<QVariant(const QString &service, const QString &path)> &data)
{
    if (!source || !QAccessible::isActive())
        return;
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected())
        return;
    static const bool registered = [] {
        qDBusRegisterMetaType<ObjectReference>();
        return true;
    }();
    Q_UNUSED(registered);
    const QString service = bus.baseService();
    const QString path = pathOf(source);
    const ObjectReference application{service, QDBusObjectPath(u"/org/a11y/atspi/accessible/root"_s)};
    QDBusMessage signal =
        QDBusMessage::createSignal(path, u"org.a11y.atspi.Event.Object"_s, QString::fromLatin1(member));
    signal << kind << detail1 << detail2 << QVariant::fromValue(QDBusVariant(data(service, path)))
           << QVariant::fromValue(application);
    bus.send(signal);
}
} // namespace

void Zarvel::AtSpiSignal::send(QAccessibleInterface *source, const char *member, const QString &kind,
                               int detail1, int detail2, QAccessible::Id child)
{
    sendEvent(source, member, kind, detail1, detail2, [child](const QString &service, const QString &path) {
        return QVariant::fromValue(ObjectReference{service, QDBusObjectPath(child ? pathOf(child) : path)});
    });
}

void Zarvel::AtSpiSignal::sendPropertyChange(QAccessibleInterface *source, const QString &property,
                                             const QString &value)
{
    sendEvent(source, "PropertyChange", property, 0, 0,
              [&value](const QString &, const QString &) { return QVariant(value); });
}
#else
void Zarvel::AtSpiSignal::send(QAccessibleInterface *, const char *, const QString &, int, int,
                               QAccessible::Id)
{}
void Zarvel::AtSpiSignal::sendPropertyChange(QAccessibleInterface *, const QString &, const QString &) {}
#endif
