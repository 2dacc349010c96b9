#pragma once

#include <QAccessible>
#include <QString>

namespace Zarvel {

// Sends an AT-SPI object event for an interface on the connection Qt's accessibility bridge has
// to the accessibility bus, so it comes from the same application and object path as the
// bridge's own events. Used for the events that Qt 6.4's bridge drops (a state change that
// carries only the expanded state, active-descendant-changed) and for children-changed with the
// child's index, which the bridge gets wrong. Does nothing where there is no such connection
// (another platform, or no bus).
namespace AtSpiSignal {
// member is the event's D-Bus member ("StateChanged", "ActiveDescendantChanged",
// "ChildrenChanged"), kind its minor ("expanded", "add", ...); child, the id of an interface in
// Qt's cache, goes as the event's object argument (0: the source itself).
void send(QAccessibleInterface *source, const char *member, const QString &kind, int detail1, int detail2 = 0,
          QAccessible::Id child = 0);
// A property-change event ("accessible-description", ...) carrying the new text, as clients read
// it (Qt 6.4's bridge sends the object in its place, which a screen reader does not speak).
void sendPropertyChange(QAccessibleInterface *source, const QString &property, const QString &value);
} // namespace AtSpiSignal

} // namespace Zarvel
