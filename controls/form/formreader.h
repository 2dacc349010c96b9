#pragma once

#include <zarvel/form/zarvel_form_export.h>

#include <QJsonValue>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>

namespace Zarvel {
class ComponentComplete;
class EventHost;
} // namespace Zarvel
class QImage;
class QJsonObject;

// Streams a form resource (JSON) into a form: creates each component through the registry,
// sets the properties its classes declare through Qt's property system, checks each component
// once it has all its properties, resolves references to other components, binds events to the
// form's slots of the given names and assigns the form's component fields. Any unknown class,
// property, value or handler, and any error a component raises while it is read, throws Error
// naming the component and property.
class ZARVEL_FORM_EXPORT FormReader
{
public:
    explicit FormReader(QObject *form);

    void readFile(const QString &path);
    void read(const QByteArray &json, const QString &baseDir);

    // The file a picture set from the resource was read from (empty for other pictures), so a
    // control can find variants of it, e.g. for screens of a higher density.
    static QString pictureSource(const QImage &picture);

    // The property a resource's key sets on an object of class mo: the class's own property of
    // that name or, for a class that names its properties as Qt does, of its camelCase form
    // (GroupItemHeight: groupItemHeight, URLSettings: urlSettings). Invalid when the class
    // declares neither (what it inherits from Qt does not count).
    static QMetaProperty resourceProperty(const QMetaObject *mo, const QString &key);

    // Components in resource order, the form first.
    const QList<QObject *> &components() const { return m_components; }

private:
    struct Reference
    {
        QObject *target;
        QMetaProperty property;
        QString componentName;
        QString where;
    };
    // An object that has begun loading and waits for its completion step.
    struct Pending
    {
        Zarvel::ComponentComplete *object;
        QString where;
    };

    void readComponent(QObject *component, const QJsonObject &json, const QString &where);
    void readChildren(QObject *parent, const QJsonValue &children, const QString &where);
    void setProperties(QObject *object, const QJsonObject &json, const QString &where, bool isComponent);
    void setProperty(QObject *object, const QString &name, const QJsonValue &value, const QString &where);
    void bindEvent(Zarvel::EventHost *host, const QString &event, const QJsonValue &value,
                   const QString &where);
    void readCollection(QObject *collection, const QJsonValue &value, const QString &where);
    void beginLoading(QObject *object, const QString &where);
    void completePending();
    QVariant convert(const QMetaProperty &property, const QJsonValue &value, const QString &where) const;
    void assignField(QObject *component);
    void resolveReferences();
    void checkFields() const;
    void notifyLoaded();

    QObject *m_form;
    QString m_baseDir;
    QList<QObject *> m_components;
    QList<Reference> m_references;
    QList<Pending> m_pending; // begun for the component being read, in the order begun
};
