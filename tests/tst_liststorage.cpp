// How the list keeps its data: rows' texts packed in its own storage behind TGLTexts, the sort
// column's keys beside the rows, and the lookup index while the list fills.
#include "support/listerrorof.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

using Zarvel::PGLItem;
using Zarvel::TGLConstTexts;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

using SortType = TGroupListColumn::TSortType;
Q_DECLARE_METATYPE(SortType)

namespace {
// Texts of every shape the storage tells apart: empty, Latin-1 of odd and even length,
// UTF-16 (also after an odd Latin-1 text), surrogate pairs, and now and then one long enough
// that its row needs wide offsets.
QString randomText(QRandomGenerator &random)
{
    static const QString pieces[] = {
        QString(),         u"a"_s,           u"Zeiterfassung"_s, u"Größe"_s, u"\u0100\u017D"_s,
        u"\u65E5\u672C"_s, u"\U0001F600x"_s, u"01.10.2008"_s,    u"-42"_s,   u"ÿ"_s,
    };
    const quint32 pick = random.bounded(100u);
    if (pick == 0)
        return QString(40000 + int(random.bounded(3u)), QChar(pick % 2 ? u'x' : u'\u0416'));
    QString text;
    for (quint32 i = 0, n = random.bounded(4u); i < n; ++i)
        text += pieces[random.bounded(quint32(std::size(pieces)))];
    return text;
}

// Columns 1 to 3 show a name (text, case ignored), a number and a date; column 4 the row's id.
struct SortFixture
{
    TGroupList list;

    SortFixture()
    {
        for (int c = 0; c < 5; ++c)
            list.columns()->add();
        list.columns()->item(2)->setSortType(TGroupListColumn::stNumeric);
        list.columns()->item(3)->setSortType(TGroupListColumn::stDate);
    }

    // Few distinct keys, so that ties are many. wholeRows: each row added with its texts.
    void fill(int groups, int rowsPerGroup, quint32 seed, bool wholeRows = false)
    {
        QRandomGenerator random(seed);
        static const QString names[] = {u"anna"_s, u"Anna"_s, u"bert"_s, u"Bert"_s, u"anna b"_s, QString()};
        static const QString numbers[] = {u"3"_s, u"-1"_s, u"12"_s, u"x"_s, QString(), u" 3 "_s};
        static const QString dates[] = {u"01.10.2008"_s, u"1.10.08"_s, u"31.12.1999"_s, u"30.02.2009"_s,
                                        QString()};
        int id = 0;
        for (int g = 0; g < groups; ++g) {
            TListGroup *group = list.addGroup(u"G%1"_s.arg(g));
            for (int r = 0; r < rowsPerGroup; ++r) {
                const QString &name = names[random.bounded(quint32(std::size(names)))];
                const QString &number = numbers[random.bounded(quint32(std::size(numbers)))];
                const QString &date = dates[random.bounded(quint32(std::size(dates)))];
                if (wholeRows)
                    list.addRow(group, {name, number, date, QString::number(id++)});
                else
                    list.addRow(group) << name << number << date << QString::number(id++);
            }
        }
    }

    std::vector<PGLItem> rows() const
    {
        std::vector<PGLItem> all;
        for (int g = 0; g < list.groupCount(); ++g)
            for (int r = 0; r < list.groupAt(g)->rowCount(); ++r)
                all.push_back(list.groupAt(g)->rowAt(r));
        return all;
    }

    // Rows taken before a sort still tell their places after it: a sort leaves the places
    // stored in the nodes as they were, so the groups search for the first ones asked for and
    // then renumber.
    bool placesHold(const std::vector<PGLItem> &taken) const
    {
        for (PGLItem row : taken) {
            const TListGroup *group = list.groupOfNode(row);
            const int place = group->indexOfRow(row);
            if (place < 0 || group->rowAt(place) != row)
                return false;
        }
        return true;
    }

    QStringList order() const
    {
        QStringList ids;
        for (int g = 0; g < list.groupCount(); ++g) {
            const TListGroup *group = list.groupAt(g);
            QString line;
            for (int r = 0; r < group->rowCount(); ++r)
                line += group->rowTextsAt(r).value(3) + u' ';
            ids << line;
        }
        return ids;
    }
};
} // namespace

class TestListStorage : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void textsReadBackAsWrittenThroughEveryKindOfWrite();
    void rowsAddedWithTheirTextsReadBackAndTakeLaterWrites();
    void rowsAtTheEdgesOfTheirRecordsFormsReadBackThroughWrites_data();
    void rowsAtTheEdgesOfTheirRecordsFormsReadBackThroughWrites();
    void textListBehavesLikeAStringList();
    void aConstListHandsOutTextsThatOnlyRead();
    void outOfRangeAccessesThrowAndValueFallsBack();
    void aHandleKeptAcrossClearListIsNamed();
    void sortsWithKeptKeysEqualAFreshStableSort_data();
    void sortsWithKeptKeysEqualAFreshStableSort();
    void numberSortsEqualAStableSortInGroupsOfEverySize();
    void lookUpAfterClearListAndRefillFindsTheNewRows();
};

// A seeded walk of appends, replaces, assignments and clears over rows of several groups,
// against a shadow of QStringLists: rows grow in place, move, and the store compacts itself.
void TestListStorage::textsReadBackAsWrittenThroughEveryKindOfWrite()
{
    QRandomGenerator random(18);
    TGroupList list;
    std::vector<PGLItem> rows;
    QHash<PGLItem, QStringList> shadow;
    for (int g = 0; g < 4; ++g) {
        TListGroup *group = list.addGroup(u"G%1"_s.arg(g));
        for (int r = 0; r < 300; ++r) {
            TGLTexts texts = list.addRow(group);
            QStringList &expected = shadow[group->rowAt(r)];
            for (quint32 t = 0, n = random.bounded(7u); t < n; ++t) {
                const QString text = randomText(random);
                texts << text;
                expected << text;
            }
            rows.push_back(group->rowAt(r));
        }
    }
    for (int step = 0; step < 40000; ++step) {
        const PGLItem row = rows[random.bounded(quint32(rows.size()))];
        TGLTexts texts = list.nodeTexts(row);
        QStringList &expected = shadow[row];
        const quint32 kind = random.bounded(10u);
        if (kind < 4) {
            const QString text = randomText(random);
            texts.append(text);
            expected.append(text);
        } else if (kind < 8 && !expected.isEmpty()) {
            const auto index = qsizetype(random.bounded(quint32(expected.size())));
            const QString text = randomText(random);
            texts[index] = text;
            expected[index] = text;
        } else if (kind == 8) {
            QStringList replacement;
            for (quint32 t = 0, n = random.bounded(8u); t < n; ++t)
                replacement << randomText(random);
            texts = replacement;
            expected = replacement;
        } else {
            texts.clear();
            expected.clear();
        }
        if (step % 5000 == 0 || step == 39999) {
            for (PGLItem r : rows)
                QVERIFY2(list.nodeTexts(r) == shadow.value(r), qPrintable(u"step %1"_s.arg(step)));
        }
    }
    // Group captions share the store.
    list.nodeTexts(list.groupAt(1)->node())[0] = u"Größe \u65E5"_s;
    QCOMPARE(list.groupAt(1)->caption(), u"Größe \u65E5"_s);
    QCOMPARE(list.groupAt(2)->caption(), u"G2"_s);
}

// Rows written whole, in one record, among rows filled text by text: every shape of text reads
// back, and later appends and replaces grow or move those records like any other.
void TestListStorage::rowsAddedWithTheirTextsReadBackAndTakeLaterWrites()
{
    QRandomGenerator random(23);
    TGroupList list;
    list.columns()->add();
    list.columns()->add();
    // The lookup index of an empty sorted list follows the fill.
    list.sort(1, Qt::AscendingOrder);
    std::vector<std::pair<PGLItem, QStringList>> rows;
    TListGroup *group = list.addGroup(u"G"_s);
    for (int r = 0; r < 2000; ++r) {
        QStringList texts;
        for (quint32 t = 0, n = random.bounded(8u); t < n; ++t)
            texts << randomText(random);
        // Latin-1 but for one code unit, at every place of texts read four, eight or one at a time.
        if (r % 7 == 0) {
            const int length = std::array{19, 5, 3}[size_t(r / 7 % 3)];
            texts << QString(length, u'x').replace(r % length, 1, u"\u0101"_s);
        }
        if (r % 3 == 0) {
            list.addRow(group) << texts;
        } else {
            const std::vector<QStringView> views(texts.begin(), texts.end());
            list.addRow(group, views);
        }
        rows.emplace_back(group->rowAt(r), texts);
    }
    for (auto &[row, expected] : rows)
        QVERIFY2(list.nodeTexts(row) == expected, qPrintable(expected.join(u'|').left(80)));
    for (int step = 0; step < 4000; ++step) {
        auto &[row, expected] = rows[random.bounded(quint32(rows.size()))];
        TGLTexts texts = list.nodeTexts(row);
        const QString text = randomText(random);
        if (expected.isEmpty() || step % 2) {
            texts << text;
            expected << text;
        } else {
            const auto index = qsizetype(random.bounded(quint32(expected.size())));
            texts[index] = text;
            expected[index] = text;
        }
    }
    for (auto &[row, expected] : rows)
        QVERIFY(list.nodeTexts(row) == expected);
    const auto firstWith = [&](QChar key) {
        for (const auto &[row, expected] : rows) {
            if (!expected.isEmpty() && expected[0].startsWith(key, Qt::CaseInsensitive))
                return row;
        }
        return PGLItem(nullptr);
    };
    for (QChar key : {u'x', u'z', u'\u0101', u'g', u'q'}) {
        const PGLItem expected = firstWith(key);
        QCOMPARE(list.lookUpRow(key), expected != nullptr);
        if (expected)
            QCOMPARE(list.focusedNode(), expected);
    }
}

void TestListStorage::rowsAtTheEdgesOfTheirRecordsFormsReadBackThroughWrites_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length"); // of each text
    QTest::addColumn<bool>("wide");  // the last text beyond Latin-1
    // Records change form past 127 bytes of characters, 255 texts and 16 KiB.
    QTest::newRow("127 bytes") << 1 << 127 << false;
    QTest::newRow("128 bytes") << 2 << 64 << false;
    QTest::newRow("past 127 bytes by a wide text") << 3 << 40 << true;
    QTest::newRow("255 texts") << 255 << 1 << false;
    QTest::newRow("256 texts") << 256 << 1 << true;
    QTest::newRow("below 16 KiB") << 2 << 8180 << false;
    QTest::newRow("past 16 KiB") << 2 << 8200 << true;
}

// Each such row added whole and text by text, then written smaller in place, added to and
// rewritten: every form reads back what was written, odd lengths before wide texts included.
void TestListStorage::rowsAtTheEdgesOfTheirRecordsFormsReadBackThroughWrites()
{
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(bool, wide);
    QStringList texts;
    for (int t = 0; t < count; ++t)
        texts << QString(length + (t % 2), QChar(u'a' + t % 26));
    if (wide)
        texts.back()[0] = QChar(u'\u0416');
    TGroupList list;
    TListGroup *group = list.addGroup(u"G"_s);
    const std::vector<QStringView> views(texts.begin(), texts.end());
    list.addRow(group, views);
    list.addRow(group) << texts;
    list.addRow(group, views); // the last record, which grows where it is
    for (int r = 0; r < 3; ++r) {
        QStringList expected = texts;
        TGLTexts row = list.nodeTexts(group->rowAt(r));
        QVERIFY(row == expected);
        row[0] = u"x"_s;
        expected[0] = u"x"_s;
        QVERIFY(row == expected);
        row << u"\u65E5"_s << u"ab"_s;
        expected << u"\u65E5"_s << u"ab"_s;
        QVERIFY(row == expected);
        row[count - 1] = texts[0];
        expected[count - 1] = texts[0];
        QVERIFY(row == expected);
    }
}

void TestListStorage::textListBehavesLikeAStringList()
{
    TGroupList list;
    TListGroup *group = list.addGroup(u"G"_s);
    TGLTexts texts = list.addRow(group);
    texts << u"Adressbuch"_s << QStringList{u"Größe"_s, u"\u65E5"_s};
    texts.append(QString());

    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.toStringList(), (QStringList{u"Adressbuch"_s, u"Größe"_s, u"\u65E5"_s, QString()}));
    QStringList seen;
    for (const QString &text : texts)
        seen << text;
    QCOMPARE(seen, texts.toStringList());
    QCOMPARE(texts.join(u'|'), u"Adressbuch|Größe|\u65E5|"_s);
    QVERIFY(texts.contains(u"größe"_s, Qt::CaseInsensitive));
    QCOMPARE(texts.indexOf(u"\u65E5"_s), 2);
    QCOMPARE(texts.mid(1, 2), (QStringList{u"Größe"_s, u"\u65E5"_s}));
    QVERIFY(texts.view(1) == QAnyStringView(u"Größe"));

    // The handle is a reference: a copy writes the same row, assignment copies texts.
    TGLTexts same = group->rowTextsAt(0);
    same[0] = u"Kalender"_s;
    QCOMPARE(texts.at(0), u"Kalender"_s);
    QVERIFY(texts[0] == u"Kalender"_s);
    TGLTexts other = list.addRow(group);
    other = texts;
    other.replace(1, u"x"_s);
    QCOMPARE(texts.at(1), u"Größe"_s);
    QCOMPARE(other.toStringList(), (QStringList{u"Kalender"_s, u"x"_s, u"\u65E5"_s, QString()}));
    QVERIFY(other != texts);
}

namespace {
template <typename Texts>
concept Writable = requires(Texts texts)
{
    texts.append(QString());
    texts.replace(0, QString());
    texts.clear();
    texts = QStringList();
    texts[0] = QString();
};
} // namespace

void TestListStorage::aConstListHandsOutTextsThatOnlyRead()
{
    // No write compiles through what a const list or a const group hands out, nor does such a
    // handle turn back into a writable one.
    static_assert(
        std::is_same_v<decltype(std::declval<const TGroupList &>().nodeTexts(nullptr)), TGLConstTexts>);
    static_assert(std::is_same_v<decltype(std::declval<const TGroupList &>().checkedNodeTexts(nullptr)),
                                 TGLConstTexts>);
    static_assert(std::is_same_v<decltype(std::declval<const TListGroup &>().rowTextsAt(0)), TGLConstTexts>);
    static_assert(
        std::is_same_v<decltype(std::declval<const TListGroup &>().checkedRowTextsAt(0)), TGLConstTexts>);
    static_assert(Writable<TGLTexts> && !Writable<TGLConstTexts>);
    static_assert(!std::is_convertible_v<TGLConstTexts, TGLTexts>);

    TGroupList list;
    TListGroup *group = list.addGroup(u"G"_s);
    TGLTexts texts = list.addRow(group);
    texts << u"Kasse"_s << u"1"_s;
    // It reads the live texts: a write through the list shows in it.
    const TGLConstTexts read = std::as_const(list).nodeTexts(group->rowAt(0));
    texts[1] = u"0"_s;
    QCOMPARE(read.toStringList(), (QStringList{u"Kasse"_s, u"0"_s}));
    QVERIFY(read == texts);
    QVERIFY(read == (QStringList{u"Kasse"_s, u"0"_s}));
    QCOMPARE(read[0], u"Kasse"_s);
    // A writable handle reads as one, and takes its texts by assignment.
    TGLTexts copy = list.addRow(group);
    copy = read;
    QCOMPARE(copy.toStringList(), read.toStringList());
}

void TestListStorage::outOfRangeAccessesThrowAndValueFallsBack()
{
    TGroupList list;
    TGLTexts texts = list.addRow(list.addGroup(u"G"_s));
    texts << u"a"_s;
    const QString outOfBounds = u"Index out of bounds"_s;
    QCOMPARE(listErrorOf([&] { (void)texts.at(1); }), outOfBounds);
    QCOMPARE(listErrorOf([&] { (void)texts.at(-1); }), outOfBounds);
    QCOMPARE(listErrorOf([&] { texts.replace(1, u"b"_s); }), outOfBounds);
    QCOMPARE(listErrorOf([&] { texts[1] = u"b"_s; }), outOfBounds);
    QCOMPARE(texts.value(1, u"none"_s), u"none"_s);
    QVERIFY(texts.view(5).isEmpty());
    QCOMPARE(texts.toStringList(), QStringList{u"a"_s});
}

void TestListStorage::aHandleKeptAcrossClearListIsNamed()
{
#ifdef NDEBUG
    QSKIP("only debug builds tell a node from before Clear list");
#else
    TGroupList list;
    TGLTexts kept = list.addRow(list.addGroup(u"G"_s));
    kept << u"a"_s;
    list.clear();
    list.addRow(list.addGroup(u"H"_s)) << u"b"_s;
    QCOMPARE(listErrorOf([&] { (void)kept.size(); }), u"Node used after Clear list"_s);
    QCOMPARE(listErrorOf([&] { kept.append(u"c"_s); }), u"Node used after Clear list"_s);
#endif
}

// Whatever the list kept from earlier sorts (keys, the order of a sorted column), a sort gives
// what a stable sort of a freshly filled list with the same rows in the same order gives.
void TestListStorage::sortsWithKeptKeysEqualAFreshStableSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("rowsPerGroup");
    QTest::addColumn<bool>("wholeRows");
    for (bool whole : {false, true}) {
        const char *added = whole ? ", whole rows" : "";
        for (int column : {1, 2, 3}) {
            const char *name = column == 1 ? "name" : column == 2 ? "number" : "date";
            // Number and date groups of up to 16 rows sort by a network, of up to 24 rows by
            // insertion, bigger ones by ranks or merging.
            QTest::addRow("%s, groups of ten%s", name, added) << column << 5 << 10 << whole;
            QTest::addRow("%s, small groups%s", name, added) << column << 5 << 20 << whole;
            QTest::addRow("%s, big groups%s", name, added) << column << 2 << 3000 << whole;
        }
    }
}

void TestListStorage::sortsWithKeptKeysEqualAFreshStableSort()
{
    QFETCH(int, column);
    QFETCH(int, groups);
    QFETCH(int, rowsPerGroup);
    QFETCH(bool, wholeRows);
    const auto descending = Qt::DescendingOrder;
    const auto ascending = Qt::AscendingOrder;

    // The rows as they stand before the last sort, filled into a new list and sorted once.
    const auto fresh = [&](const SortFixture &from, Qt::SortOrder order) {
        SortFixture f;
        for (int g = 0; g < from.list.groupCount(); ++g) {
            const TListGroup *group = from.list.groupAt(g);
            TListGroup *copy = f.list.addGroup(group->caption());
            for (int r = 0; r < group->rowCount(); ++r)
                f.list.addRow(copy) << group->rowTextsAt(r).toStringList();
        }
        f.list.sort(column, order);
        return f.order();
    };

    SortFixture f;
    f.fill(groups, rowsPerGroup, 7, wholeRows);
    f.list.sort(column, ascending);

    // Flips of a sorted column, back and forth.
    for (Qt::SortOrder order : {descending, ascending, descending, descending}) {
        const QStringList expected = fresh(f, order);
        f.list.sort(column, order);
        QCOMPARE(f.order(), expected);
    }

    // A write to the column's text, then a flip: the kept key follows the write.
    TListGroup *first = f.list.groupAt(0);
    f.list.nodeTexts(first->rowAt(1))[column - 1] = column == 3 ? u"02.01.1990"_s : u"-7"_s;
    f.list.nodeTexts(first->rowAt(rowsPerGroup - 1)) =
        QStringList{u"Bert"_s, u"0"_s, u"01.01.2000"_s, u"new"_s};
    const std::vector<PGLItem> taken = f.rows();
    QStringList expected = fresh(f, ascending);
    f.list.sort(column, ascending);
    QVERIFY(f.placesHold(taken)); // before order(), which hands every row out by its place
    QCOMPARE(f.order(), expected);

    // Rows added to the last group, then a flip.
    TListGroup *last = f.list.groupAt(groups - 1);
    if (wholeRows) {
        f.list.addRow(last, {u"bert", u"12", u"31.12.1999", u"added1"});
        f.list.addRow(last, {u"", u"", u"", u"added2"});
    } else {
        f.list.addRow(last) << u"bert"_s << u"12"_s << u"31.12.1999"_s << u"added1"_s;
        f.list.addRow(last) << QString() << QString() << QString() << u"added2"_s;
    }
    expected = fresh(f, descending);
    f.list.sort(column, descending);
    QCOMPARE(f.order(), expected);

    // A row added to an earlier group, a sort by another column and back.
    f.list.addRow(first) << u"Anna"_s << u"3"_s << u"01.10.2008"_s << u"added3"_s;
    const int other = column == 1 ? 2 : 1;
    f.list.sort(other, ascending);
    expected = fresh(f, descending);
    f.list.sort(column, descending);
    QCOMPARE(f.order(), expected);

    // Clear list and a refill drop what was kept.
    f.list.clear();
    f.fill(groups, rowsPerGroup, 8, wholeRows);
    const std::vector<PGLItem> refilled = f.rows();
    expected = fresh(f, descending);
    f.list.sort(column, descending);
    QVERIFY(f.placesHold(refilled));
    QCOMPARE(f.order(), expected);
}

// Groups of a few rows, sorted each on its own, between bigger ones sorted in runs; values that
// span all of 64 bits; the first sort, a flip and a sort again from the kept keys, each against
// a stable sort of the numbers read here.
void TestListStorage::numberSortsEqualAStableSortInGroupsOfEverySize()
{
    static const QString numbers[] = {
        u"-9223372036854775807"_s, u"9223372036854775807"_s, u"0"_s, u"7"_s, u"7"_s, u"x"_s, QString()};
    SortFixture f;
    QRandomGenerator random(21);
    std::vector<std::vector<std::pair<QString, QString>>> groups; // (number, id) per row
    int id = 0;
    // Up to 40 rows, the few numbers above. The big groups have runs of ties of a few rows (700)
    // or of hundreds (1200), or both (70 000, so many that a flip takes the runs in place); a
    // group after the biggest one is flipped with what is left of its buffers.
    for (const int size : {3, 0, 16, 17, 1, 40, 2, 5, 70000, 200, 700, 1200}) {
        TListGroup *group = f.list.addGroup(u"G"_s);
        auto &rows = groups.emplace_back();
        for (int r = 0; r < size; ++r) {
            const bool many = size == 700 || (size == 70000 && r % 2);
            const QString number = many ? QString::number(random.bounded(size == 700 ? 150 : 10000))
                                        : numbers[random.bounded(quint32(std::size(numbers)))];
            // Padded, so that a sort by the ids puts the rows back in their first order.
            rows.emplace_back(number, QString::number(id++).rightJustified(5, u'0'));
            f.list.addRow(group, {u"name", number, u"", rows.back().second});
        }
    }
    const auto expected = [&](Qt::SortOrder order) {
        QStringList ids;
        for (auto rows : groups) {
            const auto key = [](const QString &text) {
                bool ok = false;
                const qint64 value = text.toLongLong(&ok);
                return ok ? value : std::numeric_limits<qint64>::min();
            };
            std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
                return order == Qt::AscendingOrder ? key(a.first) < key(b.first)
                                                   : key(b.first) < key(a.first);
            });
            QString line;
            for (const auto &row : rows)
                line += row.second + u' ';
            ids << line;
        }
        return ids;
    };

    f.list.sort(2, Qt::AscendingOrder);
    QCOMPARE(f.order(), expected(Qt::AscendingOrder));
    f.list.sort(2, Qt::DescendingOrder);
    QCOMPARE(f.order(), expected(Qt::DescendingOrder));
    // Sorted by the ids meanwhile, so the kept numbers are sorted again from the rows' first order.
    const std::vector<PGLItem> taken = f.rows();
    f.list.sort(4, Qt::AscendingOrder);
    f.list.sort(2, Qt::DescendingOrder);
    QVERIFY(f.placesHold(taken)); // before order(), which hands every row out by its place
    QCOMPARE(f.order(), expected(Qt::DescendingOrder));
}

// After Clear list the index follows the refill row by row, writes after the append included.
void TestListStorage::lookUpAfterClearListAndRefillFindsTheNewRows()
{
    SortFixture f;
    f.fill(3, 10, 1);
    f.list.sort(1, Qt::AscendingOrder);
    QVERIFY(f.list.lookUpRow(u'b'));

    f.list.clear();
    TListGroup *a = f.list.addGroup(u"A"_s);
    f.list.addRow(a) << u"Zeiterfassung"_s;
    TGLTexts late = f.list.addRow(a);
    late << u"Adressbuch"_s;
    TListGroup *b = f.list.addGroup(u"B"_s);
    f.list.addRow(b) << u"Kalender"_s;
    f.list.addRow(b) << u"kasse"_s;

    QVERIFY(!f.list.lookUpRow(u'b'));
    QVERIFY(f.list.lookUpRow(u'k'));
    QCOMPARE(f.list.focusedNode(), b->rowAt(0));
    late[0] = u"Bilanz"_s;
    QVERIFY(f.list.lookUpRow(u'B'));
    QCOMPARE(f.list.focusedNode(), a->rowAt(1));
    QVERIFY(!f.list.lookUpRow(u'a'));
}

QTEST_MAIN(TestListStorage)
#include "tst_liststorage.moc"
