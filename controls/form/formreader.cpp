#include <zarvel/form/formreader.h>

#include <zarvel/appearance/colors.h>
#include <zarvel/core/componentcomplete.h>
#include <zarvel/core/componentregistry.h>
#include <zarvel/core/error.h>
#include <zarvel/core/event.h>
#include <zarvel/core/formloaded.h>
#include <zarvel/form/alignlayout.h>
#include <zarvel/form/formlogging.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QWidget>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// The picture's text entry that names its file.
const QString pictureSourceKey = QStringLiteral("Source");

bool pointsToObject(const QMetaProperty &p)
{
    return p.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

QObject *readObject(QObject *owner, const QMetaProperty &p)
{
    const QVariant v = p.read(owner);
    // The variant holds a pointer of the property's own class, and its storage is read directly as
    // a QObject pointer. That works because moc requires QObject to be the first base. Callers
    // check pointsToObject() first.
    return v.isValid() ? *static_cast<QObject *const *>(v.constData()) : nullptr;
}

QString describe(const QJsonValue &value)
{
    if (value.isString())
        return u"'"_s + value.toString() + u"'"_s;
    // A JSON document cannot hold a lone value, so it is wrapped in a list and the brackets are
    // cut off again: 12 is written as [12] and comes back as 12.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The largest size Qt gives a widget. A whole number in a resource is a size, a margin, a place
// or an index; held to this range, the sums the controls build from such numbers stay far inside
// int, where a value near its end would overflow the first time it is added to.
constexpr int WholeNumberLimit = QWIDGETSIZE_MAX;

bool isIntegral(const QJsonValue &value)
{
    // JSON numbers are doubles: 12.0 counts as whole, 12.5 does not. So does 1e300, which is why
    // the range is checked separately.
    return value.isDouble() && value.toDouble() == std::floor(value.toDouble());
}

bool inWholeNumberRange(const QJsonValue &value)
{
    // Tested on the double, before any toInt(), which would quietly give 0 for a number that does
    // not fit an int.
    return std::abs(value.toDouble()) <= WholeNumberLimit;
}

QString wholeNumberRangeError(const QString &path)
{
    return u"%1: must be a whole number from %2 to %3"_s.arg(path)
        .arg(-WholeNumberLimit)
        .arg(WholeNumberLimit);
}

bool isGeometryKey(const QString &key)
{
    return key == u"Left"_s || key == u"Top"_s || key == u"Width"_s || key == u"Height"_s;
}

// A resource sets only what our component and settings classes declare, never what they
// inherit from Qt (objectName, styleSheet, geometry, ...). Qt's classes alone carry the Q
// prefix followed by a capital.
bool declaredByQt(const QMetaObject *mo, int propertyIndex)
{
    // Climbs to the class that declares the property: with offsets 5 and, one class up, 1, index 3
    // belongs to the upper one. The index must not be negative, or the climb would run past
    // QObject.
    while (propertyIndex < mo->propertyOffset())
        mo = mo->superClass();
    const QLatin1StringView name(mo->className());
    return name.size() > 1 && name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// The resource names properties in PascalCase; classes that follow Qt's own naming declare them
// in camelCase. The rule: the leading capitals go lower case, but of two or more followed by a
// lower-case letter the last starts the next word. GroupItemHeight is groupItemHeight,
// URLSettings urlSettings, LookUp lookUp, ID id.
QByteArray camelCaseName(const QString &key)
{
    QByteArray name = key.toLatin1();
    qsizetype capitals = 0;
    while (capitals < name.size() && name[capitals] >= 'A' && name[capitals] <= 'Z')
        ++capitals;
    if (capitals > 1 && capitals < name.size() && name[capitals] >= 'a' && name[capitals] <= 'z')
        --capitals;
    for (qsizetype i = 0; i < capitals; ++i)
        name[i] = char(name[i] - 'A' + 'a');
    return name;
}

int resourcePropertyIndex(const QMetaObject *mo, const QString &key)
{
    const int index = mo->indexOfProperty(key.toLatin1().constData());
    if (index >= 0 && !declaredByQt(mo, index))
        return index;
    const int camel = mo->indexOfProperty(camelCaseName(key).constData());
    if (camel >= 0 && !declaredByQt(mo, camel))
        return camel;
    return index;
}

// Settings that a resource may set but that change nothing in this class: its class info
// "FormIgnoredProperties" names them, separated by commas. The reader accepts and skips them.
bool ignoredByClass(const QMetaObject *mo, const QString &name)
{
    // The count includes the infos of base classes, so a class adds to the names its bases ignore
    // and does not replace them.
    for (int i = 0; i < mo->classInfoCount(); ++i) {
        const QMetaClassInfo info = mo->classInfo(i);
        if (qstrcmp(info.name(), "FormIgnoredProperties") != 0)
            continue;
        for (const QLatin1StringView ignored : QLatin1StringView(info.value()).tokenize(u','))
            if (ignored.trimmed() == name)
                return true;
    }
    return false;
}

// Runs code of a component on the reader's behalf; an error it throws is named by where.
template <class F> void namedErrors(const QString &where, F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const Zarvel::Error &e) {
        throw Zarvel::Error(where + u": "_s + e.message());
    }
}

QString typeNames(const QList<QMetaType> &types)
{
    QStringList names;
    for (const QMetaType &t : types)
        names.append(QString::fromLatin1(t.name()));
    return names.join(u',');
}

bool takes(const QMetaMethod &method, const QList<QMetaType> &types)
{
    // Stricter than a Qt connection: a slot that leaves out trailing arguments does not match, nor
    // does one whose type would need a conversion.
    if (method.parameterCount() != types.size())
        return false;
    for (int i = 0; i < method.parameterCount(); ++i) {
        if (method.parameterMetaType(i) != types.at(i))
            return false;
    }
    return true;
}
} // namespace

FormReader::FormReader(QObject *form) : m_form(form) {}

QMetaProperty FormReader::resourceProperty(const QMetaObject *mo, const QString &key)
{
    const int index = resourcePropertyIndex(mo, key);
    return index >= 0 && !declaredByQt(mo, index) ? mo->property(index) : QMetaProperty();
}

QString FormReader::pictureSource(const QImage &picture)
{
    return picture.text(pictureSourceKey);
}

void FormReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Zarvel::Error(u"Form resource %1 cannot be read"_s.arg(path));
    read(file.readAll(), QFileInfo(path).path());
}

void FormReader::read(const QByteArray &json, const QString &baseDir)
{
    m_baseDir = baseDir;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Zarvel::Error(
            u"Form resource: %1 at offset %2"_s.arg(parseError.errorString()).arg(parseError.offset));
    const QJsonObject root = doc.object();
    const QString name = root.value("name"_L1).toString();
    const QString className = root.value("class"_L1).toString();
    if (className != QLatin1StringView(m_form->metaObject()->className()))
        throw Zarvel::Error(u"%1: class '%2' is not the form's class %3"_s.arg(
            name, className, QString::fromLatin1(m_form->metaObject()->className())));
    m_form->setObjectName(name);
    m_components.append(m_form);
    readComponent(m_form, root, name);
    resolveReferences();
    checkFields();
    notifyLoaded();
}

// The keys of a JSON object come in no order we can rely on, so no property may depend on
// another being set first: rules that span several properties wait for the completion step.
// An object's settings objects and collection items complete before the object itself.
void FormReader::readComponent(QObject *component, const QJsonObject &json, const QString &where)
{
    // Starts an empty list for this component, so that completePending() finishes just the
    // component and its own parts.
    const QList<Pending> outer = std::exchange(m_pending, {});
    beginLoading(component, where);
    setProperties(component, json, where, true);
    // Runs before the children are read, so componentComplete() cannot count on them. Code that
    // needs the children belongs in loaded().
    completePending();
    m_pending = outer;
    readChildren(component, json.value("children"_L1), where);
}

void FormReader::beginLoading(QObject *object, const QString &where)
{
    if (auto *c = qobject_cast<Zarvel::ComponentComplete *>(object)) {
        namedErrors(where, [c] { c->beginLoading(); });
        m_pending.append({c, where});
    }
}

void FormReader::completePending()
{
    // Last begun, first completed: if a panel, its margins and then a collection item have begun,
    // the item completes first, then the margins, then the panel.
    while (!m_pending.isEmpty()) {
        const Pending p = m_pending.takeLast();
        namedErrors(p.where, [&p] { p.object->componentComplete(); });
    }
}

void FormReader::readChildren(QObject *parent, const QJsonValue &children, const QString &where)
{
    if (children.isUndefined())
        return;
    if (!children.isArray())
        throw Zarvel::Error(where + u".children: must be a list of components"_s);
    const auto &registry = Zarvel::ComponentRegistry::instance();
    const QJsonArray list = children.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.at(i).isObject())
            throw Zarvel::Error(
                u"%1.children[%2]: must be an object, not %3"_s.arg(where).arg(i).arg(describe(list.at(i))));
        const QJsonObject json = list.at(i).toObject();
        const QString name = json.value("name"_L1).toString();
        const QString className = json.value("class"_L1).toString();
        if (name.isEmpty())
            throw Zarvel::Error(u"%1: a component of class '%2' has no name"_s.arg(where, className));
        if (!registry.contains(className))
            throw Zarvel::Error(u"%1: unknown class '%2'"_s.arg(name, className));
        for (QObject *c : std::as_const(m_components)) {
            if (c->objectName() == name)
                throw Zarvel::Error(u"%1: the name is used twice"_s.arg(name));
        }
        const bool visual = registry.isVisual(className);
        if (visual && !parent->isWidgetType())
            throw Zarvel::Error(u"%1: a visual component cannot sit in the non-visual %2"_s.arg(name, where));
        QObject *component = registry.create(className, visual ? parent : m_form);
        component->setObjectName(name);
        m_components.append(component);
        assignField(component);
        readComponent(component, json, name);
    }
}

void FormReader::setProperties(QObject *object, const QJsonObject &json, const QString &where,
                               bool isComponent)
{
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = it.key();
        if (isComponent && (key == u"class"_s || key == u"name"_s || key == u"children"_s))
            continue;
        if (key.startsWith(u"On"_s)) {
            if (auto *host = qobject_cast<Zarvel::EventHost *>(object); host && host->findEvent(key)) {
                bindEvent(host, key, it.value(), where);
                continue;
            }
        }
        setProperty(object, key, it.value(), where);
    }
}

void FormReader::setProperty(QObject *object, const QString &name, const QJsonValue &value,
                             const QString &where)
{
    const QString path = where + u'.' + name;
    const QMetaObject *mo = object->metaObject();
    const int index = resourcePropertyIndex(mo, name);
    if (index < 0 && ignoredByClass(mo, name)) {
        qCDebug(lcZarvelForm) << path << "changes nothing here and is skipped";
        return;
    }
    if (index < 0 || declaredByQt(mo, index)) {
        if (auto *w = qobject_cast<QWidget *>(object); w && isGeometryKey(name)) {
            if (!isIntegral(value) || !inWholeNumberRange(value))
                throw Zarvel::Error(wholeNumberRangeError(path));
            const int v = value.toInt();
            namedErrors(path, [&] {
                if (name == u"Left"_s)
                    w->move(v, w->y());
                else if (name == u"Top"_s)
                    w->move(w->x(), v);
                else if (name == u"Width"_s)
                    w->resize(v, w->height());
                else
                    w->resize(w->width(), v);
            });
            return;
        }
        throw Zarvel::Error(path + u": unknown property"_s);
    }
    const QMetaProperty property = mo->property(index);
    if (pointsToObject(property) && (value.isObject() || (value.isArray() && !property.isWritable()))) {
        QObject *sub = readObject(object, property);
        if (!sub)
            throw Zarvel::Error(path + u": has no settings object"_s);
        if (value.isObject()) {
            beginLoading(sub, path);
            setProperties(sub, value.toObject(), path, false);
        } else {
            readCollection(sub, value, path);
        }
        return;
    }
    if (pointsToObject(property) && value.isString()) {
        m_references.append({object, property, value.toString(), path});
        return;
    }
    const QVariant v = convert(property, value, path);
    bool written = false;
    if (property.isWritable())
        namedErrors(path, [&] { written = property.write(object, v); });
    if (!written)
        throw Zarvel::Error(u"%1: cannot take the value %2"_s.arg(path, describe(value)));
}

// The event hands its arguments to the slot untyped, so the slot must take exactly the
// event's own parameter types; a slot of another signature is refused here, not misread later.
void FormReader::bindEvent(Zarvel::EventHost *host, const QString &event, const QJsonValue &value,
                           const QString &where)
{
    const QString path = where + u'.' + event;
    const QString handler = value.toString();
    if (!value.isString() || handler.isEmpty())
        throw Zarvel::Error(path + u": must name a handler"_s);
    Zarvel::EventBase *ev = host->findEvent(event);
    const QList<QMetaType> types = ev->parameterTypes();
    const QMetaObject *mo = m_form->metaObject();
    QStringList offered;
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (QLatin1StringView(m.name()) != handler || m.methodType() != QMetaMethod::Slot)
            continue;
        if (takes(m, types)) {
            ev->bindSlot(m_form, i);
            return;
        }
        offered.append(u"("_s + QString::fromLatin1(m.parameterTypes().join(',')) + u')');
    }
    if (offered.isEmpty())
        throw Zarvel::Error(u"%1: the form has no handler '%2'"_s.arg(path, handler));
    throw Zarvel::Error(u"%1: handler '%2' takes %3, the event passes (%4)"_s.arg(
        path, handler, offered.join(u" or "_s), typeNames(types)));
}

void FormReader::readCollection(QObject *collection, const QJsonValue &value, const QString &where)
{
    const QJsonArray items = value.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString path = u"%1[%2]"_s.arg(where).arg(i);
        if (!items.at(i).isObject())
            throw Zarvel::Error(path + u": must be an object"_s);
        QObject *item = nullptr;
        bool added = false;
        namedErrors(path, [&] {
            added = QMetaObject::invokeMethod(collection, "add", Qt::DirectConnection,
                                              Q_RETURN_ARG(QObject *, item));
        });
        if (!added || !item)
            throw Zarvel::Error(where + u": is not a collection"_s);
        beginLoading(item, path);
        setProperties(item, items.at(i).toObject(), path, false);
    }
}

QVariant FormReader::convert(const QMetaProperty &property, const QJsonValue &value,
                             const QString &where) const
{
    const auto unfit = [&] {
        return Zarvel::Error(u"%1: cannot take the value %2"_s.arg(where, describe(value)));
    };
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        QByteArray keys;
        if (value.isArray()) {
            if (!e.isFlag())
                throw unfit();
            QByteArrayList parts;
            for (const QJsonValue &k : value.toArray()) {
                if (!k.isString())
                    throw unfit();
                parts.append(k.toString().toLatin1());
            }
            keys = parts.join('|');
        } else if (value.isString()) {
            keys = value.toString().toLatin1();
        } else {
            throw unfit();
        }
        bool ok = true;
        const int v = keys.isEmpty() && e.isFlag()
                          ? 0
                          : (e.isFlag() ? e.keysToValue(keys, &ok) : e.keyToValue(keys, &ok));
        if (!ok)
            throw Zarvel::Error(u"%1: unknown value %2"_s.arg(where, describe(value)));
        QVariant result(v);
        result.convert(property.metaType());
        return result;
    }
    switch (property.metaType().id()) {
    case QMetaType::QColor: {
        const auto color = value.isString() ? colorFromName(value.toString()) : std::nullopt;
        if (!color)
            throw Zarvel::Error(u"%1: unknown colour %2"_s.arg(where, describe(value)));
        return *color;
    }
    case QMetaType::QImage: {
        if (!value.isString())
            throw unfit();
        const QString file = QDir(m_baseDir).filePath(value.toString());
        QImage image(file);
        if (image.isNull())
            throw Zarvel::Error(u"%1: picture %2 cannot be loaded"_s.arg(where, describe(value)));
        image.setText(pictureSourceKey, file);
        return image;
    }
    case QMetaType::QString:
        if (!value.isString())
            throw unfit();
        return value.toString();
    case QMetaType::QStringList: {
        if (!value.isArray())
            throw unfit();
        QStringList list;
        for (const QJsonValue &s : value.toArray()) {
            if (!s.isString())
                throw unfit();
            list.append(s.toString());
        }
        return list;
    }
    case QMetaType::Bool:
        if (!value.isBool())
            throw unfit();
        return value.toBool();
    case QMetaType::Int:
        if (!isIntegral(value))
            throw unfit();
        if (!inWholeNumberRange(value))
            throw Zarvel::Error(wholeNumberRangeError(where));
        return value.toInt();
    case QMetaType::Double:
        if (!value.isDouble())
            throw unfit();
        return value.toDouble();
    default:
        throw Zarvel::Error(u"%1: has a type the form resource cannot set"_s.arg(where));
    }
}

void FormReader::assignField(QObject *component)
{
    const QMetaObject *mo = m_form->metaObject();
    const int index = mo->indexOfProperty(component->objectName().toLatin1().constData());
    if (index < mo->propertyOffset())
        return;
    const QMetaProperty field = mo->property(index);
    if (!pointsToObject(field) || !field.write(m_form, QVariant::fromValue(component)))
        throw Zarvel::Error(u"%1: the form's field of that name is not a %2"_s.arg(
            component->objectName(), QString::fromLatin1(component->metaObject()->className())));
}

void FormReader::resolveReferences()
{
    for (const Reference &ref : std::as_const(m_references)) {
        QObject *found = nullptr;
        for (QObject *c : std::as_const(m_components)) {
            if (c->objectName() == ref.componentName)
                found = c;
        }
        if (!found)
            throw Zarvel::Error(u"%1: no component '%2'"_s.arg(ref.where, ref.componentName));
        bool written = false;
        namedErrors(ref.where, [&] { written = ref.property.write(ref.target, QVariant::fromValue(found)); });
        if (!written)
            throw Zarvel::Error(
                u"%1: component '%2' is of the wrong class"_s.arg(ref.where, ref.componentName));
    }
    m_references.clear();
}

void FormReader::checkFields() const
{
    const QMetaObject *mo = m_form->metaObject();
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty field = mo->property(i);
        if (pointsToObject(field) && !readObject(m_form, field))
            throw Zarvel::Error(u"%1.%2: no component of that name in the form resource"_s.arg(
                m_form->objectName(), QString::fromLatin1(field.name())));
    }
}

void FormReader::notifyLoaded()
{
    // The resource places controls from the left; right to left they stand mirrored before
    // the components hear they are loaded.
    for (QObject *c : std::as_const(m_components)) {
        auto *w = qobject_cast<QWidget *>(c);
        if (w && w->isRightToLeft()) {
            if (AlignLayout *l = AlignLayout::of(w))
                l->mirrorFreeControls();
        }
    }
    for (QObject *c : std::as_const(m_components)) {
        if (auto *l = qobject_cast<Zarvel::FormLoaded *>(c))
            namedErrors(c->objectName(), [l] { l->loaded(); });
    }
}
