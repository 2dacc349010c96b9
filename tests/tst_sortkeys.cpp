// The list's sort keys: how texts, numbers and dates order a group's rows, and the lookup key.
#include <zarvel/list/private/sortkeys_p.h>
#include <zarvel/list/tgrouplistsortkey.h>

#include <QtTest>

#include <algorithm>
#include <optional>

using Zarvel::lookupKey;
using Zarvel::RowSorter;
using Zarvel::ShortDateReader;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListSortKey;

using namespace Qt::StringLiterals;

using SortType = TGroupListColumn::TSortType;
// Both types travel through QVariant on their way from a table row to QFETCH, so the meta type
// system has to know them.
Q_DECLARE_METATYPE(SortType)
Q_DECLARE_METATYPE(Qt::SortOrder)

namespace {
// Dotted day-month-year texts are this locale's own form, which makes it the locale of the date
// rows and of the generated groups.
const QLocale german(QLocale::German, QLocale::Germany);

// A null QString in a table stands for a row without a text in the sort column.
QList<int> sortRows(SortType type, Qt::SortOrder order, const QStringList &texts, const QLocale &locale)
{
    std::vector<const QString *> pointers;
    // The loop variable must stay a reference: its address is kept past the loop, and a copy's
    // would dangle after each turn. Only a null text becomes nullptr; an empty one still goes in
    // as a pointer.
    for (const QString &text : texts)
        pointers.push_back(text.isNull() ? nullptr : &text);
    RowSorter sorter(type, order, locale);
    // Copied into a QList while the sorter is still alive, so the returned rows don't depend on
    // who owns the vector behind the reference.
    const std::vector<int> &rows = sorter.sort(pointers);
    return QList<int>(rows.begin(), rows.end());
}

QList<int> toList(const std::vector<int> &rows)
{
    return QList<int>(rows.begin(), rows.end());
}
} // namespace

// QtTest runs the private slots in the order of their declaration and calls each test once per row
// of the table that the slot of the same name plus _data has filled. The tables hold inputs and
// expected results; the test functions only fetch a row, run the sorter, the reader or the key,
// and compare.
class TestSortKeys : public QObject
{
    Q_OBJECT

private slots:
    void sortOrdersRowsByTheColumnsKind_data();
    void sortOrdersRowsByTheColumnsKind();
    // Shares the sort's table, so the single keys and RowSorter are held to the same orders; a row
    // added there tests both.
    void keysOfSingleTextsOrderAsTheSortDoes_data() { sortOrdersRowsByTheColumnsKind_data(); }
    void keysOfSingleTextsOrderAsTheSortDoes();
    void oneSorterServesEveryGroup();
    void groupsOfEverySizeSortOnTheirOwn_data();
    void groupsOfEverySizeSortOnTheirOwn();
    void dateReaderFollowsTheLocalesShortFormat_data();
    void dateReaderFollowsTheLocalesShortFormat();
    void theDataFormReadsDayFirstInEveryLocale();
    void lookupKeyIsTheCapitalOfTheFirstCharacter_data();
    void lookupKeyIsTheCapitalOfTheFirstCharacter();
};

void TestSortKeys::sortOrdersRowsByTheColumnsKind_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("expected"); // indices into texts, in their new order

    const auto asc = Qt::AscendingOrder;
    const auto desc = Qt::DescendingOrder;
    const QLocale c = QLocale::c();
    const SortType noCase = TGroupListColumn::stTextNoCase;
    const SortType text = TGroupListColumn::stText;
    const SortType numeric = TGroupListColumn::stNumeric;
    const SortType date = TGroupListColumn::stDate;

    // An empty text is the beginning of every other. Folded, the texts are ABC, AB, A and the
    // empty one, so the order turns round to 3, 2, 1, 0.
    QTest::newRow("no case: a beginning comes first")
        << noCase << asc << c << QStringList{u"Abc"_s, u"ab"_s, u"a"_s, u""_s} << QList<int>{3, 2, 1, 0};
    QTest::newRow("no case: a and A are equal and keep their order")
        << noCase << asc << c << QStringList{u"b"_s, u"B"_s, u"a"_s, u"A"_s} << QList<int>{2, 3, 0, 1};
    // Descending is not the ascending result read backwards. That would be 3, 1, 2, 0; with ties
    // in input order it is B, b, a, A, or 1, 3, 0, 2.
    QTest::newRow("no case descending: ties keep their order")
        << noCase << desc << c << QStringList{u"a"_s, u"B"_s, u"A"_s, u"b"_s} << QList<int>{1, 3, 0, 2};
    QTest::newRow("no case: a diacritic sorts after Z")
        << noCase << asc << c << QStringList{u"\u00C4pfel"_s, u"Zebra"_s, u"apfel"_s} << QList<int>{2, 1, 0};
    QTest::newRow("no case: only a-z fold, so \u00E4 stays after \u00C4")
        << noCase << asc << c << QStringList{u"\u00E4"_s, u"\u00C4"_s} << QList<int>{1, 0};
    // '[' is 91, between Z (90) and a (97). Folding up turns a into 65 and puts it first; folding
    // down would make [ the first of the three.
    QTest::newRow("no case: letters fold up, so a sorts before [")
        << noCase << asc << c << QStringList{u"["_s, u"a"_s, u"Z"_s} << QList<int>{1, 2, 0};
    QTest::newRow("no case: a missing text is the empty text")
        << noCase << asc << c << QStringList{u"a"_s, QString(), u""_s} << QList<int>{1, 2, 0};
    // The texts differ only in their seventh character, so a fold or comparison that stopped early
    // would see ties and leave 0, 1, 2.
    QTest::newRow("no case: folds past the first four letters too")
        << noCase << asc << c << QStringList{u"Modul b"_s, u"Modul A"_s, u"Modul ["_s} << QList<int>{1, 0, 2};
    QTest::newRow("text: code unit order, capitals first")
        << text << asc << c << QStringList{u"b"_s, u"B"_s, u"a"_s, u"["_s} << QList<int>{1, 3, 2, 0};
    QTest::newRow("text: a beginning comes first")
        << text << asc << c << QStringList{u"ab"_s, u"a"_s} << QList<int>{1, 0};
    QTest::newRow("text: whole code units past the first four, not bytes")
        << text << asc << c << QStringList{u"Modul \u0100"_s, u"Modul \u00FF"_s, u"Modul "_s, u"Modulx"_s}
        << QList<int>{2, 1, 0, 3};
    QTest::newRow("text descending: equal texts keep their order")
        << text << desc << c << QStringList{u"x"_s, u"y"_s, u"x"_s} << QList<int>{1, 0, 2};

    // As texts these would sort 100, 70, 9, since only the first characters would count.
    QTest::newRow("numeric: 100 after 70")
        << numeric << asc << c << QStringList{u"100"_s, u"70"_s, u"9"_s} << QList<int>{2, 1, 0};
    QTest::newRow("numeric descending: 100 before 70")
        << numeric << desc << c << QStringList{u"70"_s, u"100"_s, u"9"_s} << QList<int>{1, 0, 2};
    // The values are 5, -10, 3, 0 and 0; the two zeros tie and stay in the order 3, 4.
    QTest::newRow("numeric: signs, and 0 equals -0")
        << numeric << asc << c << QStringList{u"5"_s, u"-10"_s, u"+3"_s, u"0"_s, u"-0"_s}
        << QList<int>{1, 3, 4, 2, 0};
    QTest::newRow("numeric: spaces around a number")
        << numeric << asc << c << QStringList{u" 12 "_s, u"3"_s} << QList<int>{1, 0};
    // A number must fill the whole text. Were 12a read as 12, row 5 would move behind the 5 in row
    // 1; were "1 2" read by its first digit, row 3 would move behind row 8.
    QTest::newRow("numeric: unreadable rows are equal and come first")
        << numeric << asc << c
        << QStringList{u"x"_s, u"5"_s, u""_s, u"1 2"_s, u"-"_s, u"12a"_s, QString(), u"3"_s, u"\uFF11"_s}
        << QList<int>{0, 2, 3, 4, 5, 6, 8, 7, 1};
    QTest::newRow("numeric descending: unreadable rows come last, in order")
        << numeric << desc << c << QStringList{u"x"_s, u"5"_s, QString(), u"3"_s, u"y"_s}
        << QList<int>{1, 3, 0, 2, 4};
    // The first text is clamped to 9223372036854775807, the very value of the second, so they tie
    // as 0, 1. A wrapped value could land anywhere, and an exact one would give 1, 0.
    QTest::newRow("numeric: beyond 64 bits saturates instead of wrapping")
        << numeric << asc << c
        << QStringList{u"99999999999999999999"_s, u"9223372036854775807"_s, u"-99999999999999999999"_s,
                       u"1"_s}
        << QList<int>{2, 3, 0, 1};

    QTest::newRow("date de: by day, month and year")
        << date << asc << german
        << QStringList{u"01.10.2008"_s, u"01.08.2008"_s, u"1.9.2008"_s, u"15.01.2009"_s, u"31.12.2007"_s}
        << QList<int>{4, 1, 2, 0, 3};
    QTest::newRow("date de: equal dates keep their order ascending")
        << date << asc << german << QStringList{u"01.10.2008"_s, u"01.08.2008"_s, u"01.10.2008"_s}
        << QList<int>{1, 0, 2};
    QTest::newRow("date de: equal dates keep their order descending")
        << date << desc << german << QStringList{u"01.10.2008"_s, u"01.08.2008"_s, u"01.10.2008"_s}
        << QList<int>{0, 2, 1};
    // The years read as 1950, 2049, 2000 and 1999, so 49 comes last although it is the smallest
    // number written.
    QTest::newRow("date de: two-digit years 50-99 and 00-49")
        << date << asc << german << QStringList{u"01.01.50"_s, u"01.01.49"_s, u"01.01.2000"_s, u"31.12.99"_s}
        << QList<int>{0, 3, 2, 1};
    QTest::newRow("date de: 08 is 2008")
        << date << asc << german << QStringList{u"01.10.2008"_s, u"01.10.08"_s, u"01.09.2008"_s}
        << QList<int>{2, 0, 1};
    // A day has to exist in its month and year: 29.02.2007 is unreadable, 29.02.2008 is a date. A
    // lone year and dashes for dots don't read either, and all such rows tie with the missing
    // text.
    QTest::newRow("date de: impossible dates are unreadable and come first")
        << date << asc << german
        << QStringList{u"31.02.2008"_s, u"00.00.0000"_s, u"01.10.2008"_s, u"29.02.2007"_s,
                       u"2008"_s,       u"01-10-2008"_s, QString(),       u"29.02.2008"_s}
        << QList<int>{0, 1, 3, 4, 5, 6, 7, 2};
    // C names the month in its short format ("d MMM yyyy"), so only the data's own form reads.
    QTest::newRow("date C: read in the data's form, a month name not at all")
        << date << asc << c << QStringList{u"01.10.2008"_s, u"01.08.2008"_s, u"1 Jan 2008"_s}
        << QList<int>{2, 1, 0};
    QTest::newRow("date C descending: the unreadable one last")
        << date << desc << c << QStringList{u"01.08.2008"_s, u"1 Jan 2008"_s, u"01.10.2008"_s}
        << QList<int>{2, 0, 1};
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Slashes read month first, dots day first: 12/1/2008 and 01.12.2008 are both 1 December 2008
    // and tie as 1, 2, after 12 January 2008 and before 12 January 2009.
    QTest::newRow("date us: its own format and the data's form side by side")
        << date << asc << us << QStringList{u"12.01.2009"_s, u"12/1/2008"_s, u"01.12.2008"_s, u"1/12/2008"_s}
        << QList<int>{3, 1, 2, 0};
}

void TestSortKeys::sortOrdersRowsByTheColumnsKind()
{
    QFETCH(SortType, type);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, expected);

    QCOMPARE(sortRows(type, order, texts, locale), expected);
}

void TestSortKeys::oneSorterServesEveryGroup()
{
    // One sorter sorts group after group; nothing of a bigger group may linger in a smaller one.
    RowSorter sorter(TGroupListColumn::stTextNoCase, Qt::AscendingOrder);
    // The arrays below hold addresses of these strings, so they need names that outlive the calls.
    // Leftover rows of the group of three would show up in the size or the indices of the group of
    // two.
    const QString a = u"a"_s, b = u"B"_s, c = u"c"_s;
    const QString *big[] = {&c, &b, &a};
    const QString *small[] = {&b, &a};
    QCOMPARE(toList(sorter.sort(big)), (QList<int>{2, 1, 0}));
    QCOMPARE(toList(sorter.sort(small)), (QList<int>{1, 0}));
    QVERIFY(sorter.sort({}).empty());
}

void TestSortKeys::groupsOfEverySizeSortOnTheirOwn_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<qint64>("span"); // values (days for dates) run from 0 to span

    const SortType numeric = TGroupListColumn::stNumeric;
    const SortType date = TGroupListColumn::stDate;
    for (const auto order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const char *dir = order == Qt::AscendingOrder ? "ascending" : "descending";
        QTest::addRow("numeric, many ties, %s", dir) << numeric << order << qint64(100);
        // The values 0 to 0xFFFFFFFE are 2^32 - 1 different ones; with one more place for the
        // unreadable rows they just fill 32 bits.
        QTest::addRow("numeric, widest span by ranks, %s", dir) << numeric << order << qint64(0xFFFFFFFE);
        QTest::addRow("numeric, span beyond 32 bits, %s", dir)
            << numeric << order << qint64(1'000'000'000'000);
        QTest::addRow("numeric, span beyond 60 bits, %s", dir) << numeric << order << (qint64(1) << 62);
        // 20,000 days from the start of 1990 reach into October 2044; the texts carry four-digit
        // years, so no century has to be guessed.
        QTest::addRow("date, %s", dir) << date << order << qint64(20'000);
    }
}

void TestSortKeys::groupsOfEverySizeSortOnTheirOwn()
{
    // Groups small and large, sorted in one call, must each come out as a stable sort of their own
    // rows would order them; unreadable rows (every seventh) are the smallest.
    QFETCH(SortType, type);
    QFETCH(Qt::SortOrder, order);
    QFETCH(qint64, span);

    const QDate epoch(1990, 1, 1);
    // A fixed seed gives the same rows in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // An empty optional compares less than any value, which is just the rank of an unreadable row,
    // so the expected order needs no special case.
    std::vector<std::optional<qint64>> values;
    std::vector<QString> texts;
    // Group g covers the rows from begins[g] up to, but not including, begins[g + 1], so there is
    // one entry more than groups. Sizes 0, 1, 2, 3 give 0, 0, 1, 3, 6.
    std::vector<int> begins{0};
    // Each size up to 17 occurs, then larger ones; empty groups stand at the front and between
    // others, where two neighbouring begins are equal.
    for (const int size : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25, 0, 300, 5000}) {
        for (int i = 0; i < size; ++i) {
            std::optional<qint64> value;
            // Rows 3, 10, 17 and so on stay without a value. The first two rows take both ends of
            // the range, so any group of two or more has the full span; bounded() excludes its
            // limit, hence the + 1.
            if (i % 7 != 3)
                value = i == 0 ? 0 : i == 1 ? span : qint64(random.bounded(quint64(span) + 1));
            values.push_back(value);
            // Both kinds of unreadable row occur: row 3 gets a text that is no number or date, row
            // 10 a null one. Numbers are shifted down by half the span to include negative ones (0
            // to 100 becomes -50 to 50), which leaves their order as it is in values.
            if (!value)
                texts.push_back(i % 2 ? u"x"_s : QString());
            else if (type == TGroupListColumn::stDate)
                texts.push_back(epoch.addDays(*value).toString(u"dd.MM.yyyy"_s));
            else
                texts.push_back(QString::number(*value - span / 2));
        }
        begins.push_back(int(values.size()));
    }
    // Addresses are taken only now that texts has stopped growing; an earlier push_back could have
    // moved the strings.
    std::vector<const QString *> pointers;
    for (const QString &text : texts)
        pointers.push_back(text.isNull() ? nullptr : &text);

    std::vector<int> expected(values.size());
    for (size_t g = 0; g + 1 < begins.size(); ++g) {
        const auto first = expected.begin() + begins[g], last = expected.begin() + begins[g + 1];
        // Rows are numbered through all groups, not from 0 in each: the group of two holds rows 1
        // and 2. sortGroups has to return the same numbering.
        std::iota(first, last, begins[g]);
        const auto less = [&](int a, int b) { return values[size_t(a)] < values[size_t(b)]; };
        // Descending swaps the arguments instead of reversing the result, so equal rows stay in
        // input order both ways.
        if (order == Qt::AscendingOrder)
            std::stable_sort(first, last, less);
        else
            std::stable_sort(first, last, [&](int a, int b) { return less(b, a); });
    }

    RowSorter sorter(type, order, german);
    QCOMPARE(toList(sorter.sortGroups(pointers, begins)), toList(expected));
}

void TestSortKeys::dateReaderFollowsTheLocalesShortFormat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // A date is the number year * 10000 + month * 100 + day, so 1 October 2008 is 20081001 and
    // comparing numbers compares dates; -1 means unreadable.
    QTest::addColumn<int>("expected");

    // With German these cover three orders of the fields: day first, month first and year first.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const QLocale hungary(QLocale::Hungarian, QLocale::Hungary);

    QTest::newRow("de four-digit year") << german << u"01.10.2008"_s << 20081001;
    QTest::newRow("de one-digit day and month, two-digit year") << german << u"1.10.08"_s << 20081001;
    QTest::newRow("de spaces around") << german << u" 01.10.2008 "_s << 20081001;
    // 2000 is divisible by 400 and keeps its 29 February; 1900 and 2100, divisible by 100 only,
    // don't; 2004 is the plain case of every fourth year.
    QTest::newRow("de 29 February of a leap year") << german << u"29.02.2000"_s << 20000229;
    QTest::newRow("de 1900 was no leap year") << german << u"29.02.1900"_s << -1;
    QTest::newRow("de 2100 will be no leap year") << german << u"29.02.2100"_s << -1;
    QTest::newRow("de 29 February 2004") << german << u"29.02.2004"_s << 20040229;
    QTest::newRow("de 30 February of a leap year") << german << u"30.02.2000"_s << -1;
    QTest::newRow("de day 0") << german << u"00.10.2008"_s << -1;
    // Characters next to the digits: ':' has a digit's high bits, '/' is just below '0'.
    QTest::newRow("de colon for a digit") << german << u"0:.10.2008"_s << -1;
    // Without a range check '/' would count as -1 and turn 200/ into the year 1999, and ':' in the
    // row above would count as 10 and make a valid day 10.
    QTest::newRow("de slash for a digit") << german << u"01.10.200/"_s << -1;
    QTest::newRow("de letter in the year") << german << u"01.10.2O08"_s << -1;
    QTest::newRow("de accented letter for a dot") << german << u"01\u00e410.2008"_s << -1;
    QTest::newRow("de 31 April") << german << u"31.04.2008"_s << -1;
    QTest::newRow("de month 13") << german << u"01.13.2008"_s << -1;
    QTest::newRow("de year 0") << german << u"01.10.0000"_s << -1;
    // A year has two or four digits and nothing between or beyond, while day and month have one or
    // two.
    QTest::newRow("de three-digit year") << german << u"01.10.208"_s << -1;
    QTest::newRow("de five-digit year") << german << u"01.10.20080"_s << -1;
    QTest::newRow("de three-digit day") << german << u"001.10.2008"_s << -1;
    QTest::newRow("de other separator") << german << u"01/10/2008"_s << -1;
    QTest::newRow("de two fields") << german << u"01.10"_s << -1;
    QTest::newRow("de text after the year") << german << u"01.10.2008 x"_s << -1;
    QTest::newRow("de empty") << german << QString() << -1;
    QTest::newRow("us month first") << us << u"10/1/2008"_s << 20081001;
    // The day-first form is no way out here, because it wants dots.
    QTest::newRow("us day 13 is no month") << us << u"13/1/2008"_s << -1;
    QTest::newRow("japan year first") << japan << u"2008/10/01"_s << 20081001;
    QTest::newRow("hungary spaced separators and a trailing one")
        << hungary << u"2008. 10. 01."_s << 20081001;
    QTest::newRow("C month name") << QLocale::c() << u"1 Oct 2008"_s << -1;
    QTest::newRow("C data form") << QLocale::c() << u"01.10.2008"_s << 20081001;
    QTest::newRow("C data form, impossible date") << QLocale::c() << u"31.02.2008"_s << -1;
    QTest::newRow("C data form, other separator") << QLocale::c() << u"01/10/2008"_s << -1;
    QTest::newRow("us data form is day first") << us << u"13.01.2009"_s << 20090113;
    QTest::newRow("us own format before the data form") << us << u"1/13/2009"_s << 20090113;
    QTest::newRow("japan data form") << japan << u"01.10.2008"_s << 20081001;
    // Year first with dots: the data's four-digit year cannot be a day, so the data form reads.
    QTest::newRow("hungary data form") << hungary << u"01.10.2008"_s << 20081001;
    // The space after each dot and the dot at the end may be missing. The four-digit first field
    // marks the text as year first, unlike the row above with the same separators.
    QTest::newRow("hungary own format with the separator of the data")
        << hungary << u"2008.10.01"_s << 20081001;
}

void TestSortKeys::theDataFormReadsDayFirstInEveryLocale()
{
    // Whatever the locale's own format, a date in the data's form means the same day: no
    // locale may read day and month the other way round, or not at all.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards the loop: with an empty list of locales it would pass without testing anything.
    QVERIFY(locales.size() > 100);
    for (const QLocale &locale : locales) {
        const ShortDateReader reader(locale);
        // Names the locale and its format in a failure message. It is a variable because
        // constData() points into it.
        const QByteArray name =
            locale.name().toLatin1() + ' ' + locale.dateFormat(QLocale::ShortFormat).toUtf8();
        QVERIFY2(reader.read(u"13.01.2009") == 20090113, name.constData());
        // This one would read in either order, so it alone shows a swap: month first would give
        // 20080110. The text after it has no month 13 and must not be rescued as 13 January.
        QVERIFY2(reader.read(u"01.10.2008") == 20081001, name.constData());
        QVERIFY2(reader.read(u"01.13.2008") == -1, name.constData());
    }
}

void TestSortKeys::dateReaderFollowsTheLocalesShortFormat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, expected);

    const ShortDateReader reader(locale);
    QCOMPARE(reader.read(text), expected);
    // The list stores such texts in Latin-1, which is read by a way of its own.
    const QByteArray latin1 = text.toLatin1();
    QCOMPARE(reader.read(QLatin1String(latin1)), expected);
}

void TestSortKeys::lookupKeyIsTheCapitalOfTheFirstCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("small letter") << u"adressbuch"_s << int(u'A');
    QTest::newRow("capital letter") << u"Adressbuch"_s << int(u'A');
    // Unlike the sort's fold, which stops at a-z, the lookup key has a capital for the umlaut as
    // well.
    QTest::newRow("small umlaut") << u"\u00E4rger"_s << int(u'\u00C4');
    QTest::newRow("digit") << u"1a"_s << int(u'1');
    // 0 stands for no key.
    QTest::newRow("empty") << QString() << 0;
}

void TestSortKeys::lookupKeyIsTheCapitalOfTheFirstCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    QCOMPARE(int(lookupKey(text)), expected);
    // A typed key finds the text: the same fold on both sides.
    if (!text.isEmpty()) {
        // front() needs a character, hence the check for an empty text. Either case of it must
        // lead to the same key: a and A both to A.
        QCOMPARE(int(lookupKey(text.front().toLower())), expected);
        QCOMPARE(int(lookupKey(text.front().toUpper())), expected);
    }
}

// Rows kept elsewhere (a database's) come in the list's order by TGroupListSortKey's keys
// alone: a stable sort by them, descending keys with equal ones in their order.
void TestSortKeys::keysOfSingleTextsOrderAsTheSortDoes()
{
    QFETCH(SortType, type);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, expected);
    // The keys know the type and the locale but not the direction; that is left to the sort using
    // them.
    const TGroupListSortKey keys(type, locale);
    // Text columns compare by textKey(), numbers and dates by value(). Missing texts are passed as
    // null strings here, not as null pointers, and must still rank as they do in RowSorter.
    const bool byText = type == TGroupListColumn::stText || type == TGroupListColumn::stTextNoCase;
    QList<int> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.append(i);
    const auto less = [&](int a, int b) {
        if (byText)
            return keys.textKey(texts.at(a)) < keys.textKey(texts.at(b));
        return keys.value(texts.at(a)) < keys.value(texts.at(b));
    };
    // Equal keys make less() false both ways, so the stable sort leaves such rows in input order,
    // descending too.
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&less](int a, int b) { return less(b, a); });
    QCOMPARE(rows, expected);
}

// The tests need no window system, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestSortKeys)
#include "tst_sortkeys.moc"
