// What the list tells the one who listens to it (its accessibility, a library above it), seen
// through a recording notifier: which notices come, with what, and which never reach a maker.
#include <zarvel/list/private/grouplistnotifier_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QtTest>

#include <memory>

using Zarvel::GroupListNotifier;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// Writes each notice as one line, nodes by their first text.
class RecordingNotifier : public GroupListNotifier
{
public:
    explicit RecordingNotifier(TGroupList &list) : m_list(list) {}

    QStringList log;

    void reset() override { log << u"reset"_s; }
    void focusMoved() override { log << u"focus %1"_s.arg(name(m_list.focusedNode())); }
    void selectionMoved(PGLItem previous) override
    {
        log << u"selection %1 -> %2"_s.arg(name(previous), name(m_list.selectedNode()));
    }
    void textWritten(PGLItem row, qsizetype index) override
    {
        log << u"text %1 %2"_s.arg(name(row)).arg(index);
    }
    void groupToggled(TListGroup *group, int rowCount) override
    {
        log << u"toggled %1 %2 %3"_s.arg(group->caption())
                   .arg(rowCount)
                   .arg(group->isExpanded() ? u"open"_s : u"closed"_s);
    }
    void rowsAdded(PGLItem first, int count, bool scattered) override
    {
        log << u"added %1 %2%3"_s.arg(name(first)).arg(count).arg(scattered ? u" scattered"_s : QString());
    }
    void listDestroyed() override { log << u"destroyed"_s; }

private:
    QString name(PGLItem node) const
    {
        return node ? std::as_const(m_list).nodeTexts(node).value(0, u"?"_s) : u"none"_s;
    }

    TGroupList &m_list;
};

RecordingNotifier *s_made = nullptr;
GroupListNotifier *giveMade(TGroupList *)
{
    return s_made;
}

// Two groups: A with rows a0, a1 and B with row b0.
struct Fixture
{
    std::unique_ptr<TGroupList> list = std::make_unique<TGroupList>();
    RecordingNotifier notifier{*list};
    TListGroup *a = nullptr;
    TListGroup *b = nullptr;

    explicit Fixture(bool registered = true)
    {
        if (registered)
            TGroupListPrivate::get(list.get())->setNotifier(&notifier);
        a = list->addGroup(u"A"_s);
        list->addRow(a) << u"a0"_s;
        list->addRow(a) << u"a1"_s;
        b = list->addGroup(u"B"_s);
        list->addRow(b) << u"b0"_s;
    }
    ~Fixture()
    {
        if (list)
            TGroupListPrivate::get(list.get())->setNotifier(nullptr);
    }
};
} // namespace

class TestListNotifier : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GroupListNotifier::setMaker(nullptr); }

    // A fill announces its rows once, on the next turn of the event loop; rows of one run at the
    // end of a group are told as that run, rows of several groups as scattered.
    void addedRowsAreToldInOneBatch_data()
    {
        QTest::addColumn<bool>("secondGroup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one group") << false << u"added x0 2"_s;
        QTest::newRow("two groups") << true << u"added x0 3 scattered"_s;
    }
    void addedRowsAreToldInOneBatch()
    {
        QFETCH(bool, secondGroup);
        QFETCH(QString, expected);
        Fixture f;
        QCoreApplication::processEvents();
        f.notifier.log.clear();
        f.list->addRow(f.a) << u"x0"_s;
        f.list->addRow(f.a) << u"x1"_s;
        if (secondGroup)
            f.list->addRow(f.b) << u"x2"_s;
        QVERIFY(!f.notifier.log.join(u'|').contains(u"added"_s));
        QTRY_VERIFY(f.notifier.log.join(u'|').contains(u"added"_s));
        QCOMPARE(f.notifier.log.filter(u"added"_s), QStringList{expected});
    }

    // A reset stands for what was added before it: those rows are not told again.
    void aResetTakesThePendingRowsAlong()
    {
        Fixture f;
        f.list->clear();
        QCOMPARE(f.notifier.log, QStringList{u"reset"_s});
        QCoreApplication::processEvents();
        QCOMPARE(f.notifier.log, QStringList{u"reset"_s});
    }

    void changesAreToldWithWhatChanged()
    {
        Fixture f;
        QCoreApplication::processEvents();
        f.notifier.log.clear();
        const PGLItem a0 = f.a->rowAt(0);
        const PGLItem a1 = f.a->rowAt(1);
        f.list->selectNode(a0);
        f.list->selectNode(a1);
        f.list->setFocusedNode(a1);
        f.a->rowTextsAt(0).replace(0, u"y0"_s);
        f.list->nodeTexts(a1).replace(0, u"z1"_s);
        f.list->setGroupExpanded(f.a, false);
        f.list->columns()->append();
        QCOMPARE(f.notifier.log.join(u" | "_s), u"selection none -> a0 | selection a0 -> a1 | focus a1 | "
                                                u"text y0 0 | text z1 0 | toggled A 2 closed | reset"_s);
        f.list.reset();
        QCOMPARE(f.notifier.log.last(), u"destroyed"_s);
    }

    // Without a registered notifier the fill's path asks nobody; the other notices go to the one
    // the maker gives (a tool listens before it has asked for the list's interface).
    void aMakerHearsAllButTheFillsPath()
    {
        Fixture f(false);
        s_made = &f.notifier;
        GroupListNotifier::setMaker(&giveMade);
        f.list->addRow(f.a) << u"x0"_s;
        f.list->nodeTexts(f.a->rowAt(0)).replace(0, u"y0"_s);
        f.list->selectNode(f.a->rowAt(0));
        f.list->setGroupExpanded(f.b, false);
        f.list->clear();
        QCoreApplication::processEvents();
        QCOMPARE(f.notifier.log.join(u" | "_s), u"selection none -> y0 | toggled B 1 closed | reset"_s);
        s_made = nullptr;
    }
};

QTEST_MAIN(TestListNotifier)
#include "tst_listnotifier.moc"
