// The list's properties as Qt code meets them: camelCase names, a change signal for each that
// can change, told once per change and not for a write of the same value; and the form
// resource's PascalCase keys, which the reader maps onto them.
#include <zarvel/form/formreader.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tgrouplistlookup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/list/tsortsettings.h>
#include <zarvel/list/turlsettings.h>

#include <QColor>
#include <QSignalSpy>
#include <QtTest>

using Zarvel::TGroupList;

using namespace Qt::StringLiterals;

namespace {
// A value of the property's type that differs from value, or an invalid one for a type this
// walk does not know.
QVariant otherValue(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        const int now = value.toInt();
        const int other = e.isFlag() ? now ^ e.value(e.keyCount() - 1) : e.value(e.value(0) == now ? 1 : 0);
        QVariant v(property.metaType(), nullptr);
        *static_cast<int *>(v.data()) = other;
        return v;
    }
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Int:
        return value.toInt() + 1;
    case QMetaType::QString:
        return value.toString() + u'x';
    case QMetaType::QStringList:
        return value.toStringList() << u"x"_s;
    case QMetaType::QColor:
        return QColor(value.value<QColor>() == Qt::red ? Qt::green : Qt::red);
    default:
        return {};
    }
}
} // namespace

class TestListProperties : public QObject
{
    Q_OBJECT

private slots:
    void everyPropertyIsCamelCaseAndToldOncePerChange_data();
    void everyPropertyIsCamelCaseAndToldOncePerChange();
    void resourceKeysFindTheCamelCaseProperties_data();
    void resourceKeysFindTheCamelCaseProperties();
};

void TestListProperties::everyPropertyIsCamelCaseAndToldOncePerChange_data()
{
    QTest::addColumn<QString>("object");
    QTest::newRow("list") << u"list"_s;
    QTest::newRow("column") << u"column"_s;
    QTest::newRow("preview") << u"preview"_s;
    QTest::newRow("sort") << u"sort"_s;
    QTest::newRow("links") << u"links"_s;
    QTest::newRow("lookup") << u"lookup"_s;
}

void TestListProperties::everyPropertyIsCamelCaseAndToldOncePerChange()
{
    QFETCH(QString, object);
    TGroupList list;
    for (int c = 0; c < 3; ++c)
        list.columns()->add();
    // A column of the list, so the preview line can go on.
    list.previewSettings()->setColumn(1);
    QObject *o = object == u"list"_s      ? static_cast<QObject *>(&list)
                 : object == u"column"_s  ? static_cast<QObject *>(list.columns()->item(1))
                 : object == u"preview"_s ? static_cast<QObject *>(list.previewSettings())
                 : object == u"sort"_s    ? static_cast<QObject *>(list.sortSettings())
                 : object == u"links"_s   ? static_cast<QObject *>(list.urlSettings())
                                          : static_cast<QObject *>(list.lookUp());
    const QMetaObject *mo = o->metaObject();
    int written = 0;
    // The class's own properties, and what it shares with its settings base; not Qt's.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.enclosingMetaObject()->className()[0] == 'Q')
            continue;
        const QString name = QString::fromLatin1(p.name());
        QVERIFY2(name.front().isLower(), qPrintable(name));
        if (p.isConstant())
            continue;
        if (name == u"accessibleName"_s) { // QWidget's own, declared again, as QWidget without a signal
            QVERIFY(!p.hasNotifySignal());
            continue;
        }
        QVERIFY2(p.hasNotifySignal(), qPrintable(name));
        const QVariant other = otherValue(p, p.read(o));
        QVERIFY2(other.isValid(), qPrintable(name));
        QSignalSpy told(o, p.notifySignal());
        QVERIFY2(p.write(o, other), qPrintable(name));
        QCOMPARE(told.size(), 1);
        QVERIFY2(p.write(o, other), qPrintable(name));
        QCOMPARE(told.size(), 1);
        ++written;
    }
    QVERIFY(written > 0);
}

void TestListProperties::resourceKeysFindTheCamelCaseProperties_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("property"); // empty: the key sets nothing
    QTest::newRow("words") << u"GroupItemHeight"_s << u"groupItemHeight"_s;
    QTest::newRow("leading capitals") << u"URLSettings"_s << u"urlSettings"_s;
    QTest::newRow("capital inside") << u"LookUp"_s << u"lookUp"_s;
    QTest::newRow("declared again from QWidget") << u"AccessibleName"_s << u"accessibleName"_s;
    QTest::newRow("QWidget's own") << u"Font"_s << QString();
    QTest::newRow("QWidget's, by its own name") << u"width"_s << QString();
    QTest::newRow("unknown") << u"ItemHight"_s << QString();
}

void TestListProperties::resourceKeysFindTheCamelCaseProperties()
{
    QFETCH(QString, key);
    QFETCH(QString, property);
    const QMetaProperty p = FormReader::resourceProperty(&TGroupList::staticMetaObject, key);
    QCOMPARE(QString::fromLatin1(p.isValid() ? p.name() : ""), property);
}

QTEST_MAIN(TestListProperties)
#include "tst_listproperties.moc"
