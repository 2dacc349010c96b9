// The list's own words in the languages it carries, loaded by its translator helper.
#include <zarvel/list/grouplisttranslator.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QtTest>

#include <memory>

using Zarvel::installGroupListAccessibleFactory;
using Zarvel::installGroupListTranslator;
using Zarvel::TGroupList;

using namespace Qt::StringLiterals;

// The installed language stays in force after a test ends, so both tests install the one they need
// first and do not depend on the order they run in.
class TestListTranslation : public QObject
{
    Q_OBJECT

private slots:
    // Comes before any list is queried, because groupActionNames() reads the words through the
    // list's accessible table and its cells.
    void initTestCase() { installGroupListAccessibleFactory(); }
    // Ends on English, so the language of the last test does not stay installed.
    void cleanupTestCase() { installGroupListTranslator(QLocale(QLocale::English)); }

    void theListSpeaksTheLanguageInstalled_data();
    void theListSpeaksTheLanguageInstalled();
    void aLanguageWithoutTranslationKeepsTheOneInstalled();
};

namespace {
// The localized names of the group row's actions, collapse first: the group is expanded.
QStringList groupActionNames(TGroupList &list)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&list);
    // Cell (0, 0) belongs to the group row, the first row of a list with one group. Without a
    // table or an action interface the result is an empty list, which fails the comparison by its
    // length.
    QAccessibleInterface *groupCell = table ? table->tableInterface()->cellAt(0, 0) : nullptr;
    if (!groupCell || !groupCell->actionInterface())
        return {};
    QAccessibleActionInterface *actions = groupCell->actionInterface();
    QStringList names;
    const QStringList all = actions->actionNames();
    // The expand or collapse action is taken as the last one offered. Its name is looked up while
    // the group is still open, since the next line changes what the cell offers.
    names << actions->localizedActionName(all.last());
    list.collapse(list.groupAt(0));
    // The action names are read afresh here: the list in "all" dates from before the collapse and
    // would give the first word again.
    names << actions->localizedActionName(actions->actionNames().last());
    return names;
}

std::unique_ptr<TGroupList> smallList()
{
    auto list = std::make_unique<TGroupList>();
    // The first column stays without a caption; the second, "Title", holds the text of the one row
    // under the group "Novels".
    list->columns()->append();
    list->columns()->append()->setCaption(u"Title"_s);
    list->addRow(list->addGroup(u"Novels"_s)) << u"The Quiet Harbour"_s;
    return list;
}
} // namespace

void TestListTranslation::theListSpeaksTheLanguageInstalled_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("words"); // collapse, expand, ascending, descending
    // A regional locale is used on purpose of coverage: Austrian German has to find the general
    // German words, as British English has to find the English ones.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Austria)
                            << QStringList{u"Einklappen"_s, u"Ausklappen"_s, u"aufsteigend"_s,
                                           u"absteigend"_s};
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << QStringList{u"Collapse"_s, u"Expand"_s, u"ascending"_s, u"descending"_s};
}

void TestListTranslation::theListSpeaksTheLanguageInstalled()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, words);
    // The language goes in before the list is built, so the list is made and asked under the same
    // translation.
    QVERIFY(installGroupListTranslator(locale));
    const auto list = smallList();
    QStringList spoken = groupActionNames(*list);
    spoken << list->sortSettings()->accessibleAscendingName()
           << list->sortSettings()->accessibleDescendingName();
    QCOMPARE(spoken, words);
}

void TestListTranslation::aLanguageWithoutTranslationKeepsTheOneInstalled()
{
    QVERIFY(installGroupListTranslator(QLocale(QLocale::German)));
    // A refused language reports false and must not unload the German installed just before; the
    // list built next still says "aufsteigend".
    QVERIFY(!installGroupListTranslator(QLocale(QLocale::Japanese)));
    QCOMPARE(smallList()->sortSettings()->accessibleAscendingName(), u"aufsteigend"_s);
}

QTEST_MAIN(TestListTranslation)
#include "tst_listtranslation.moc"
