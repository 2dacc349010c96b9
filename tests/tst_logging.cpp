// What the libraries log goes out under their own categories, which the logging rules switch.
#include <zarvel/appearance/tgradientcolors.h>
#include <zarvel/appearance/ttabappearance.h>
#include <zarvel/core/guardedcall.h>
#include <zarvel/styling/ttoolbarstyler.h>

#include <QLoggingCategory>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

using Emitter = std::function<void()>;
// Makes the function type known to Qt's meta-type system, through which the data table stores a
// value and QFETCH takes it out again.
Q_DECLARE_METATYPE(Emitter)

namespace {
struct Logged
{
    QString category;
    QString message;
};
// Shared by collect() and the test, because a Qt message handler is a plain function pointer and
// cannot capture a local list.
QList<Logged> logged;

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The context is only lent for the duration of the call, so the category is copied into a
    // string of its own.
    logged.append({QString::fromUtf8(context.category), message});
}
} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void warningsCarryTheirLibrarysCategory_data()
    {
        QTest::addColumn<Emitter>("warn");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::newRow("a handler's error without an application object") << Emitter([] {
            Zarvel::guarded::report(std::make_exception_ptr(std::runtime_error("disk full")));
        }) << u"zarvel.core"_s << u"Unhandled error in a handler: disk full"_s;
        QTest::newRow("a change to the built-in defaults") << Emitter([] {
            const TToolBarStyler &defaults = TToolBarStyler::defaults();
            // The attempted change is itself the trigger: setting a colour on the shared defaults
            // logs the warning this row expects.
            defaults.property("TabAppearance").value<TTabAppearance *>()->backGround()->setColor(Qt::red);
        }) << u"zarvel.appearance"_s << u"TGradientColors: the built-in defaults cannot be changed"_s;
    }
    void warningsCarryTheirLibrarysCategory()
    {
        QFETCH(Emitter, warn);
        QFETCH(QString, category);
        QFETCH(QString, message);

        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        warn();
        // For the first row the rule reads "zarvel.core.warning=false". The second warn() must
        // then add nothing, so a final count of 1 proves both the category and the switch.
        QLoggingCategory::setFilterRules(category + u".warning=false"_s);
        warn();
        // Filter rules hold for the whole process; left in place, this one would silence the
        // category in whatever runs later.
        QLoggingCategory::setFilterRules(QString());
        // The handler is put back before the comparisons, since a failing QCOMPARE returns at once
        // and would leave collect() installed.
        qInstallMessageHandler(previous);

        // Once while the category is on, not at all once a rule switches it off.
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged.first().category, category);
        QCOMPARE(logged.first().message, message);
    }
};

QTEST_MAIN(TestLogging)
#include "tst_logging.moc"
