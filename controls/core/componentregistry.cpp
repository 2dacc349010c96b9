/*
 * Holds the one shared registry, built on first use, and makes components by class name, giving
 * nullptr for an unregistered name.
 */
#include <zarvel/core/componentregistry.h>

namespace Zarvel {

ComponentRegistry &ComponentRegistry::instance()
{
    static ComponentRegistry registry;
    return registry;
}

QObject *ComponentRegistry::create(const QString &className, QObject *parent) const
{
    const auto it = m_factories.constFind(className);
    return it == m_factories.cend() ? nullptr : (*it)(parent);
}

} // namespace Zarvel
