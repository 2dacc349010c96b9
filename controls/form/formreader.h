#pragma once

#include <QJsonValue>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>

class QImage;
class QJsonObject;

// Streams a form resource (JSON) into a form: creates each component through the registry,
// sets its properties through Qt's property system, resolves references to other components,
// binds events to the form's slots of the given names and assigns the form's component fields.
// Any unknown class, property, value or handler throws Error naming the component and property.
class FormReader
{
public:
    explicit FormReader(QObject *form);

    void readFile(const QString &path);
    void read(const QByteArray &json, const QString &baseDir);

    // The file a picture set from the resource was read from (empty for other pictures), so a
    // control can find variants of it, e.g. for screens of a higher density.
    static QString pictureSource(const QImage &picture);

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

    void readComponent(QObject *component, const QJsonObject &json, const QString &where);
    void readChildren(QObject *parent, const QJsonValue &children, const QString &where);
    void setProperties(QObject *object, const QJsonObject &json, const QString &where, bool isComponent);
    void setProperty(QObject *object, const QString &name, const QJsonValue &value, const QString &where);
    void bindEvent(QObject *object, const QString &event, const QJsonValue &value, const QString &where);
    void readCollection(QObject *collection, const QJsonValue &value, const QString &where);
    QVariant convert(const QMetaProperty &property, const QJsonValue &value, const QString &where) const;
    void assignField(QObject *component);
    void resolveReferences();
    void checkFields() const;

    QObject *m_form;
    QString m_baseDir;
    QList<QObject *> m_components;
    QList<Reference> m_references;
};
