#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace Zarvel {

// Maps the class names of the form resource to factories. Visual components get their parent
// widget, non-visual ones the form as their QObject parent.
class ZARVEL_CORE_EXPORT ComponentRegistry
{
public:
    using Factory = std::function<QObject *(QObject *parent)>;

    static ComponentRegistry &instance();

    template <class T> void add(const QString &className)
    {
        m_factories.insert(className, [](QObject *parent) -> QObject * {
            if constexpr (std::is_base_of_v<QWidget, T>)
                return new T(qobject_cast<QWidget *>(parent));
            else
                return new T(parent);
        });
        m_visual.insert(className, std::is_base_of_v<QWidget, T>);
    }

    bool contains(const QString &className) const { return m_factories.contains(className); }
    bool isVisual(const QString &className) const { return m_visual.value(className); }
    QObject *create(const QString &className, QObject *parent) const;

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, bool> m_visual;
};

} // namespace Zarvel
