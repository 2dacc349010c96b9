// The list's store on its own, with no widget and no GUI: groups and rows, their texts, the
// groups' expanded flags, the stable sort and its flip, the one-key lookup, and what it tells the
// lists that observe it.
#include <zarvel/list/private/groupliststore_p.h>
#include <zarvel/list/tlistgroup.h>

#include <QtTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <vector>

using Zarvel::GroupListNodeStore;
using Zarvel::GroupListStore;
using Zarvel::GroupListStoreObserver;
using Zarvel::PGLItem;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

using SortType = TGroupListColumn::TSortType;
Q_DECLARE_METATYPE(SortType)

namespace {
QString textOf(PGLItem node, qsizetype index)
{
    return GroupListNodeStore::textOrEmpty(node, index).toString();
}

std::span<const QStringView> viewsOf(std::initializer_list<QStringView> texts)
{
    return std::span<const QStringView>(texts.begin(), texts.size());
}

// Writes down every notice, naming nodes by their text 0.
class Recorder : public GroupListStoreObserver
{
public:
    QStringList heard;

    void storeReset() override { heard << u"reset"_s; }
    void groupInserted(TListGroup *group) override { heard << u"group %1"_s.arg(group->caption()); }
    void rowAppended(PGLItem row) override { heard << u"row in %1"_s.arg(row->group->caption()); }
    void nodeRemoving(PGLItem node, PGLItem successor) override
    {
        heard << u"removing %1 to %2"_s.arg(textOf(node, 0), successor ? textOf(successor, 0) : u"-"_s);
    }
    void layoutChanged() override { heard << u"layout"_s; }
    void textChanging(PGLItem node, qsizetype index) override
    {
        heard << u"changing %1.%2 from %3"_s.arg(textOf(node, 0)).arg(index).arg(textOf(node, 1));
    }
    void textChanged(PGLItem node, qsizetype index) override
    {
        heard << u"changed %1.%2 to %3"_s.arg(textOf(node, 0)).arg(index).arg(textOf(node, 1));
    }
    void groupToggled(TListGroup *group) override
    {
        heard << u"%1 %2"_s.arg(group->isExpanded() ? u"expanded"_s : u"collapsed"_s, group->caption());
    }
    void sorted(int column, Qt::SortOrder order, bool indicatorMoved) override
    {
        heard << u"sorted %1 %2%3"_s.arg(column).arg(int(order)).arg(indicatorMoved ? u" moved"_s : u""_s);
    }
};

// Two groups, A with rows a1 a2, B with row b1; each row's text 1 is its number.
struct Fixture
{
    GroupListStore store;
    Recorder recorder;
    TListGroup *a;
    TListGroup *b;

    Fixture()
    {
        a = store.appendGroup(u"A");
        add(a, {u"a1", u"1"});
        add(a, {u"a2", u"2"});
        b = store.appendGroup(u"B");
        add(b, {u"b1", u"3"});
        store.addObserver(&recorder);
    }
    void add(TListGroup *group, std::initializer_list<QStringView> texts)
    {
        store.appendRow(group, viewsOf(texts));
    }
};

using Change = std::function<void(Fixture &)>;

QStringList textsOfGroup(const TListGroup *group, qsizetype index)
{
    QStringList texts;
    for (int r = 0; r < group->rowCount(); ++r)
        texts << textOf(group->rowAt(r), index);
    return texts;
}
} // namespace

Q_DECLARE_METATYPE(Change)

class ListStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsFollowFillsEditsAndToggles();
    void everyChangeIsToldOnceToEachObserver_data();
    void everyChangeIsToldOnceToEachObserver();
    void anObserverRemovedHearsNothing();
    void sortIsStableWithinEachGroupInBothDirections_data();
    void sortIsStableWithinEachGroupInBothDirections();
    void sortFollowsTextsWrittenSinceTheLastSort();
    void lookupFindsTheFirstShownRowBySortColumn();
    void clearKeepsTheSortColumnAndItsLookupFollowsTheRefill();
    void sortsByManyColumnsFollowEveryChangeInBetween();
    void keptKeysTakeValuesFarOutsideWhatTheyHeld_data();
    void keptKeysTakeValuesFarOutsideWhatTheyHeld();
};

void ListStoreTest::countsFollowFillsEditsAndToggles()
{
    Fixture f;
    QCOMPARE(f.store.groupCount(), 2);
    QCOMPARE(f.store.rowCount(), 3);
    QCOMPARE(f.store.shownRowCount(), 3);
    QVERIFY(f.store.setExpanded(f.a, false));
    QVERIFY(!f.store.setExpanded(f.a, false));
    QCOMPARE(f.store.shownRowCount(), 1);
    // Rows added to a collapsed group stay hidden; removed ones leave both counts.
    f.add(f.a, {u"a3"});
    QCOMPARE(f.store.rowCount(), 4);
    QCOMPARE(f.store.shownRowCount(), 1);
    f.store.removeRows(std::vector<PGLItem>{f.a->rowAt(0), f.b->rowAt(0)});
    QCOMPARE(f.store.rowCount(), 2);
    QCOMPARE(f.store.shownRowCount(), 0);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a2"_s, u"a3"_s}));
    f.store.moveRow(f.a->rowAt(0), f.b, 0);
    QCOMPARE(f.store.shownRowCount(), 1);
    QCOMPARE(f.b->rowAt(0)->group, f.b);
    f.store.removeGroup(f.a);
    QCOMPARE(f.store.groupCount(), 1);
    QCOMPARE(f.store.rowCount(), 1);
    QCOMPARE(f.b->node()->index, 0);
    // A group of another store is none of this one's.
    GroupListStore other;
    TListGroup *foreign = other.appendGroup(u"X");
    QVERIFY(!f.store.owns(foreign));
    QCOMPARE(f.store.insertRow(foreign, 0, {}), nullptr);
    QVERIFY(!f.store.setExpanded(foreign, false));
    QCOMPARE(other.rowCount(), 0);
}

void ListStoreTest::everyChangeIsToldOnceToEachObserver_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("group appended") << Change([](Fixture &f) { f.store.appendGroup(u"C"); })
                                    << QStringList{u"group C"_s};
    QTest::newRow("row appended") << Change([](Fixture &f) { f.add(f.b, {u"b2"}); })
                                  << QStringList{u"row in B"_s};
    // Appending a text tells nothing: a fill tells its rows, not each text.
    QTest::newRow("text appended") << Change([](Fixture &f) { f.store.appendText(f.b->rowAt(0), u"x"); })
                                   << QStringList{};
    QTest::newRow("text replaced") << Change([](Fixture &f) { f.store.replaceText(f.a->rowAt(1), 1, u"9"); })
                                   << QStringList{u"changing a2.1 from 2"_s, u"changed a2.1 to 9"_s};
    QTest::newRow("texts assigned") << Change([](Fixture &f) {
        f.store.setTexts(f.a->rowAt(0), {u"a1"_s, u"7"_s});
    }) << QStringList{u"changing a1.-1 from 1"_s, u"changed a1.-1 to 7"_s};
    QTest::newRow("collapsed") << Change([](Fixture &f) { f.store.setExpanded(f.b, false); })
                               << QStringList{u"collapsed B"_s};
    // Told of the groups that changed, in order; nothing of one that was so already.
    QTest::newRow("all collapsed, one already") << Change([](Fixture &f) {
        f.store.setExpanded(f.a, false);
        f.store.setAllExpanded(false);
        f.store.setAllExpanded(false);
        QCOMPARE(f.store.shownRowCount(), 0);
        f.store.setAllExpanded(true);
        QCOMPARE(f.store.shownRowCount(), f.store.rowCount());
    }) << QStringList{u"collapsed A"_s, u"collapsed B"_s, u"expanded A"_s, u"expanded B"_s};
    QTest::newRow("expanded as it is")
        << Change([](Fixture &f) { f.store.setExpanded(f.b, true); }) << QStringList{};
    QTest::newRow("sorted, then again, then flipped") << Change([](Fixture &f) {
        f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
        f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
        f.store.sort(2, TGroupListColumn::stNumeric, Qt::DescendingOrder);
    }) << QStringList{u"sorted 2 0 moved"_s, u"sorted 2 0"_s, u"sorted 2 1 moved"_s};
    QTest::newRow("group inserted") << Change([](Fixture &f) { f.store.insertGroup(1, u"M"); })
                                    << QStringList{u"layout"_s, u"group M"_s};
    QTest::newRow("group removed") << Change([](Fixture &f) {
        f.store.removeGroup(f.a);
    }) << QStringList{u"removing a1 to B"_s, u"removing a2 to B"_s, u"removing A to B"_s, u"layout"_s};
    QTest::newRow("last group removed")
        << Change([](Fixture &f) { f.store.removeGroup(f.b); })
        << QStringList{u"removing b1 to A"_s, u"removing B to A"_s, u"layout"_s};
    QTest::newRow("rows removed in one go") << Change([](Fixture &f) {
        f.store.removeRows(std::vector<PGLItem>{f.a->rowAt(1), f.b->rowAt(0)});
    }) << QStringList{u"removing a2 to A"_s, u"removing b1 to B"_s, u"layout"_s};
    QTest::newRow("no rows removed") << Change([](Fixture &f) { f.store.removeRows(std::vector<PGLItem>{}); })
                                     << QStringList{};
    QTest::newRow("row moved") << Change([](Fixture &f) { f.store.moveRow(f.a->rowAt(0), f.b, 1); })
                               << QStringList{u"layout"_s};
    QTest::newRow("rows inserted") << Change([](Fixture &f) {
        const QStringView texts[] = {u"n"};
        f.store.insertRows(f.b, 0, 3, [&](int) { return std::span<const QStringView>(texts); });
    }) << QStringList{u"layout"_s};
    QTest::newRow("cleared") << Change([](Fixture &f) { f.store.clear(); }) << QStringList{u"reset"_s};
}

void ListStoreTest::everyChangeIsToldOnceToEachObserver()
{
    QFETCH(Change, change);
    QFETCH(QStringList, heard);
    Fixture f;
    Recorder second;
    f.store.addObserver(&second);
    change(f);
    QCOMPARE(f.recorder.heard, heard);
    QCOMPARE(second.heard, heard);
}

void ListStoreTest::anObserverRemovedHearsNothing()
{
    Fixture f;
    f.store.addObserver(&f.recorder); // once is enough: a second add changes nothing
    f.store.setExpanded(f.a, false);
    QCOMPARE(f.recorder.heard, QStringList{u"collapsed A"_s});
    f.store.removeObserver(&f.recorder);
    f.store.setExpanded(f.a, true);
    f.store.clear();
    QCOMPARE(f.recorder.heard, QStringList{u"collapsed A"_s});
}

void ListStoreTest::sortIsStableWithinEachGroupInBothDirections_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<QStringList>("keys");
    // Ties everywhere; a number column's empty and unreadable texts go before every number.
    QTest::newRow("text") << TGroupListColumn::stText
                          << QStringList{u"b"_s, u"a"_s, u"B"_s, u"a"_s, QString(), u"b"_s, u"ab"_s};
    QTest::newRow("text, case ignored")
        << TGroupListColumn::stTextNoCase << QStringList{u"b"_s, u"a"_s, u"B"_s, u"A"_s, u"b"_s, u"ab"_s};
    QTest::newRow("number") << TGroupListColumn::stNumeric
                            << QStringList{u"12"_s, u"3"_s, u"-1"_s, u"3"_s, QString(), u"12"_s, u"0"_s};
}

void ListStoreTest::sortIsStableWithinEachGroupInBothDirections()
{
    QFETCH(SortType, type);
    QFETCH(QStringList, keys);
    // The plain order of the keys: what a reader of the texts would say by hand.
    const auto less = [type](const QString &x, const QString &y) {
        if (type == TGroupListColumn::stNumeric) {
            bool xIsNumber = false, yIsNumber = false;
            const int xv = x.toInt(&xIsNumber), yv = y.toInt(&yIsNumber);
            return xIsNumber != yIsNumber ? yIsNumber : xIsNumber && xv < yv;
        }
        return x.compare(y, type == TGroupListColumn::stTextNoCase ? Qt::CaseInsensitive
                                                                   : Qt::CaseSensitive) < 0;
    };
    // Groups of every size the sort treats apart: none, one row, a few, many (past the runs of
    // a few thousand), each row named by its place.
    GroupListStore store;
    std::vector<QStringList> added;
    for (const int rows : {0, 1, int(keys.size()), 40000}) {
        TListGroup *group = store.appendGroup(u"G");
        QStringList groupKeys;
        for (int r = 0; r < rows; ++r) {
            const QString key = keys.at((r * 7 + rows) % keys.size());
            const QString name = QString::number(r);
            store.appendRow(group, viewsOf({name, key}));
            groupKeys << key;
        }
        added.push_back(groupKeys);
    }
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
        store.sort(2, type, order);
        for (int g = 0; g < store.groupCount(); ++g) {
            std::vector<int> expected(size_t(added[size_t(g)].size()));
            std::iota(expected.begin(), expected.end(), 0);
            const QStringList &k = added[size_t(g)];
            std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
                return order == Qt::AscendingOrder ? less(k.at(x), k.at(y)) : less(k.at(y), k.at(x));
            });
            QStringList expectedNames;
            for (int row : expected)
                expectedNames << QString::number(row);
            QCOMPARE(textsOfGroup(store.group(size_t(g)), 0), expectedNames);
        }
    }
}

void ListStoreTest::sortFollowsTextsWrittenSinceTheLastSort()
{
    Fixture f;
    f.add(f.a, {u"a3", u"0"});
    f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a3"_s, u"a1"_s, u"a2"_s}));
    // The kept keys follow each write: the flip after it sorts by the new numbers.
    f.store.replaceText(f.a->rowAt(0), 1, u"5");
    f.store.setTexts(f.a->rowAt(1), {u"a1"_s, u"-4"_s});
    f.store.sort(2, TGroupListColumn::stNumeric, Qt::DescendingOrder);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a3"_s, u"a2"_s, u"a1"_s}));
    // A row inserted in place is read on the next sort too.
    f.store.insertRow(f.a, 0, viewsOf({u"a4", u"3"}));
    f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a1"_s, u"a2"_s, u"a4"_s, u"a3"_s}));
    // Every row still knows its place after all that.
    for (int r = 0; r < f.a->rowCount(); ++r)
        QCOMPARE(f.a->indexOfRow(f.a->rowAt(r)), r);
}

void ListStoreTest::lookupFindsTheFirstShownRowBySortColumn()
{
    Fixture f;
    QCOMPARE(f.store.lookUp(u'A'), nullptr); // no sort column yet
    f.store.sort(1, TGroupListColumn::stText, Qt::DescendingOrder);
    QCOMPARE(textOf(f.store.lookUp(u'A'), 0), u"a2"_s);
    QCOMPARE(textOf(f.store.lookUp(u'B'), 0), u"b1"_s);
    QCOMPARE(f.store.lookUp(u'Z'), nullptr);
    // A collapsed group's rows are passed over; a text written is found by its new key.
    f.store.setExpanded(f.a, false);
    QCOMPARE(f.store.lookUp(u'A'), nullptr);
    f.store.replaceText(f.b->rowAt(0), 0, u"zeta");
    QCOMPARE(textOf(f.store.lookUp(u'Z'), 0), u"zeta"_s);
}

void ListStoreTest::clearKeepsTheSortColumnAndItsLookupFollowsTheRefill()
{
    Fixture f;
    f.store.sort(1, TGroupListColumn::stText, Qt::AscendingOrder);
    f.store.clear();
    QCOMPARE(f.store.groupCount(), 0);
    QCOMPARE(f.store.rowCount(), 0);
    QCOMPARE(f.store.sortColumn(), 1);
    TListGroup *group = f.store.appendGroup(u"N");
    f.store.appendText(f.store.appendRow(group, 1), u"neu");
    QCOMPARE(textOf(f.store.lookUp(u'N'), 0), u"neu"_s);
}

namespace {
// What the sort of a number or date text is by hand: -1 for unreadable, the number or
// year * 10000 + month * 100 + day otherwise (numbers stay within ±2^62 here, so -1 is free).
qint64 plainKey(const QString &text, SortType type, bool monthFirst)
{
    bool ok = false;
    if (type == TGroupListColumn::stNumeric) {
        const qint64 v = text.toLongLong(&ok);
        return ok && text.trimmed() == text ? v + (qint64(1) << 62) : -1;
    }
    // day.month.year, or under a month-first locale month/day/two-digit year as well.
    QStringList parts = text.split(u'.');
    int day = 0, month = 0, year = 0;
    if (parts.size() == 3 && parts[2].size() == 4) {
        day = parts[0].toInt();
        month = parts[1].toInt();
        year = parts[2].toInt();
    } else if (monthFirst && (parts = text.split(u'/')).size() == 3 && parts[2].size() == 2) {
        month = parts[0].toInt();
        day = parts[1].toInt();
        year = parts[2].toInt();
        year += year < 50 ? 2000 : 1900;
    }
    return year >= 1 && QDate(year, month, day).isValid() ? year * 10000 + month * 100 + day : -1;
}
} // namespace

// Sorts by number, date and text columns one after the other, with texts written, rows added and
// the locale changed in between, each checked against a plain stable sort of what the rows hold:
// the keys kept from one sort to the next must follow every change, also when a written value
// lies far outside what the column held or the columns no longer fit beside each other.
void ListStoreTest::sortsByManyColumnsFollowEveryChangeInBetween()
{
    const QLocale before;
    QLocale::setDefault(QLocale(u"de_DE"_s));
    // Texts 1 and 3: numbers, small or now and then far apart; 2: dates, in either form;
    // 4: text. Text 0 names the row.
    QRandomGenerator random(7);
    // Rows are added with values in a narrow range; writes now and then bring one far outside it.
    const auto numberText = [&](bool wide, bool far) -> QString {
        switch (random.bounded(8)) {
        case 0:
            return QString();
        case 1:
            return u"x"_s;
        case 2:
            if (far) {
                const qint64 reach = qint64(1) << (wide ? 52 : 30);
                return QString::number(random.bounded(-reach, reach));
            }
            [[fallthrough]];
        default:
            return QString::number(wide ? random.bounded(-(qint64(1) << 40), qint64(1) << 40)
                                        : random.bounded(-3, 20));
        }
    };
    const auto dateText = [&](bool far) -> QString {
        const int day = random.bounded(1, 31), month = random.bounded(1, 13);
        switch (random.bounded(6)) {
        case 0:
            return u"%1/%2/%3"_s.arg(month).arg(day).arg(random.bounded(100), 2, 10, QChar(u'0'));
        case 1:
            if (far)
                return u"%1.%2.%3"_s.arg(day).arg(month).arg(random.bounded(1, 10000), 4, 10, QChar(u'0'));
            [[fallthrough]];
        default:
            return u"%1.%2.%3"_s.arg(day).arg(month).arg(random.bounded(2000, 2010));
        }
    };
    const auto rowTexts = [&](int id, bool far) {
        return QStringList{QString::number(id), numberText(false, far), dateText(far), numberText(true, far),
                           QString(QChar(u'a' + random.bounded(4)))};
    };
    GroupListStore store;
    std::vector<std::vector<QStringList>> model; // every group's rows as they should stand
    int nextId = 0;
    const auto append = [&](size_t g) {
        const QStringList texts = rowTexts(nextId++, false);
        std::vector<QStringView> views(texts.begin(), texts.end());
        store.appendRow(store.group(g), views);
        model[g].push_back(texts);
    };
    for (const int rows : {0, 1, 5, 16, 17, 40, 3}) {
        store.appendGroup(u"G");
        model.emplace_back();
        for (int r = 0; r < rows; ++r)
            append(model.size() - 1);
    }
    bool monthFirst = false;
    for (int step = 0; step < 600; ++step) {
        const size_t g = size_t(random.bounded(int(model.size())));
        const auto r = int(model[g].empty() ? 0 : random.bounded(int(model[g].size())));
        switch (random.bounded(7)) {
        case 0: // a text written where a sort column reads
            if (!model[g].empty()) {
                const int index = random.bounded(1, 5);
                const QString text = index == 2   ? dateText(true)
                                     : index == 4 ? u"b"_s
                                                  : numberText(index == 3, true);
                store.replaceText(store.group(g)->rowAt(r), index, text);
                model[g][size_t(r)][index] = text;
            }
            break;
        case 1: // a row's texts all written
            if (!model[g].empty()) {
                QStringList texts = rowTexts(0, true);
                texts[0] = model[g][size_t(r)][0];
                store.setTexts(store.group(g)->rowAt(r), texts);
                model[g][size_t(r)] = texts;
            }
            break;
        case 2: // a row added, mostly at the end of the last group
            append(random.bounded(4) ? model.size() - 1 : g);
            break;
        case 3:
            monthFirst = !monthFirst;
            QLocale::setDefault(QLocale(monthFirst ? u"en_US"_s : u"de_DE"_s));
            break;
        default: {
            const int column = random.bounded(2, 6);
            const SortType type = column == 3   ? TGroupListColumn::stDate
                                  : column == 5 ? TGroupListColumn::stText
                                                : TGroupListColumn::stNumeric;
            const Qt::SortOrder order = random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder;
            store.sort(column, type, order);
            for (size_t k = 0; k < model.size(); ++k) {
                std::vector<QStringList> &rows = model[k];
                std::stable_sort(rows.begin(), rows.end(), [&](const QStringList &x, const QStringList &y) {
                    const QString &a = order == Qt::AscendingOrder ? x[column - 1] : y[column - 1];
                    const QString &b = order == Qt::AscendingOrder ? y[column - 1] : x[column - 1];
                    if (type == TGroupListColumn::stText)
                        return a < b;
                    return plainKey(a, type, monthFirst) < plainKey(b, type, monthFirst);
                });
                QStringList expected;
                for (const QStringList &row : rows)
                    expected << row[0];
                QCOMPARE(textsOfGroup(store.group(k), 0), expected);
            }
        }
        }
    }
    QLocale::setDefault(before);
}

void ListStoreTest::keptKeysTakeValuesFarOutsideWhatTheyHeld_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<QStringList>("keys");    // of rows r0, r1, ... in their order added
    QTest::addColumn<QStringList>("written"); // then written over r0, r1, ... (a null text: left)
    QTest::addColumn<QString>("expected");    // the rows' order sorted ascending afterwards
    QTest::newRow("numbers, far above and below")
        << TGroupListColumn::stNumeric << QStringList{u"3"_s, u"1"_s, u"2"_s}
        << QStringList{u"4000000000000"_s, u"-9000000000000000000"_s} << u"r1 r2 r0"_s;
    QTest::newRow("numbers, unreadable and back")
        << TGroupListColumn::stNumeric << QStringList{u"x"_s, u"1"_s, u"2"_s}
        << QStringList{u"-7"_s, QString(), u"x"_s} << u"r2 r0 r1"_s;
    QTest::newRow("dates, years far apart")
        << TGroupListColumn::stDate << QStringList{u"02.01.2009"_s, u"01.01.2009"_s, u"03.01.2009"_s}
        << QStringList{u"01.01.9999"_s, QString(), u"01.01.0001"_s} << u"r2 r1 r0"_s;
}

// A sort by a column, one by another, writes far outside the first column's values, and a sort by
// the first again, from its kept keys.
void ListStoreTest::keptKeysTakeValuesFarOutsideWhatTheyHeld()
{
    QFETCH(SortType, type);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, written);
    QFETCH(QString, expected);
    const QLocale before;
    QLocale::setDefault(QLocale(u"de_DE"_s));
    GroupListStore store;
    TListGroup *group = store.appendGroup(u"G");
    for (int r = 0; r < keys.size(); ++r)
        store.appendRow(group, viewsOf({u"r%1"_s.arg(r), keys[r], QString::number(r)}));
    store.sort(2, type, Qt::AscendingOrder);
    store.sort(3, TGroupListColumn::stNumeric, Qt::AscendingOrder);
    for (int r = 0; r < written.size(); ++r) {
        if (!written[r].isNull())
            store.replaceText(group->rowAt(r), 1, written[r]);
    }
    store.sort(2, type, Qt::AscendingOrder);
    QCOMPARE(textsOfGroup(group, 0).join(u' '), expected);
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(ListStoreTest)
#include "tst_liststore.moc"
