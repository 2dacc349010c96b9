/*
 * Compares a list filled from a table file with a second list over the same rows, held in memory,
 * in SQLite or in PostgreSQL. The rows are generated once and written to all three stores; init
 * then builds both lists afresh for each test and puts them side by side in one window. A test
 * gives both lists the same input, waits until the texts in view agree, and compares places,
 * scroll positions and pixels. As windowed rows can arrive late, comparisons go through
 * waitForView or imagesMatch.
 */
#include "listcontentsink.h"
#include "moduletablereader.h"
#include "postgresrowsource.h"
#include "sqliterowsource.h"
#include "support/postgrescluster.h"
#include "windowedrows.h"
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

// The rows, written to a table file and to both kinds of database: texts that probe each sort
// rule (case, letters beyond a-z, signs and spaces in numbers, two- and four-digit years,
// impossible dates), groups mixed. An empty text is NULL in a database now and then.
struct Row
{
    // The group's caption, stored in the column Produkt ahead of the six texts.
    QString group;
    QString texts[RowSource::ColumnCount];
    // Marks an empty text that the databases store as NULL. The table file has an empty field
    // either way, so a NULL must show and sort like an empty text.
    bool null[RowSource::ColumnCount] = {};
};

// The fixed seed gives the same rows on every run. Adding, removing or reordering a random draw
// changes all the rows after it.
std::vector<Row> makeRows()
{
    const QStringList names{u"abc"_s, u"ABC"_s, u"Abd"_s, u""_s,  u"a"_s,
                            u"äx"_s,  u"Zz"_s,  u"é"_s,   u"É"_s, u"[x"_s};
    const QStringList numbers{u"10"_s, u" 9 "_s, u"-3"_s, u"+4"_s, u"x"_s, u""_s, u"007"_s, u"4"_s};
    const QStringList dates{u"01.10.2008"_s, u"1.1.08"_s, u"31.02.2009"_s, u"29.02.2008"_s,
                            u"nie"_s,        u""_s,       u"01.10.49"_s,   u"01.10.50"_s};
    QRandomGenerator random(47);
    std::vector<Row> rows;
    for (int i = 0; i < 6000; ++i) {
        Row row;
        // The first 15 rows name Produkt 0 to Produkt 14 in turn, so every group exists, has at
        // least one row and first appears in a known order. Later rows fall into any of the 15.
        row.group = u"Produkt %1"_s.arg(i < 15 ? i : int(random.bounded(15)));
        // The number repeats every 97 rows: row 100 ends in #3, as row 3 does. Even an empty name
        // gives a text such as #3, so this column is never empty and the NULL loop can start at
        // column 1.
        row.texts[0] = names.at(int(random.bounded(names.size()))) + u'#' + QString::number(i % 97);
        row.texts[1] = dates.at(int(random.bounded(dates.size())));
        row.texts[2] = numbers.at(int(random.bounded(numbers.size())));
        row.texts[3] = dates.at(int(random.bounded(dates.size())));
        row.texts[4] = random.bounded(2) ? u"1"_s : u"0"_s;
        row.texts[5] = names.at(int(random.bounded(names.size())));
        for (int c = 1; c < RowSource::ColumnCount; ++c)
            row.null[c] = row.texts[c].isEmpty() && random.bounded(2) == 0;
        rows.push_back(row);
    }
    return rows;
}

// In the order of Row::texts. The CREATE TABLE statements for both databases spell the same names
// out again and must be kept in step.
const char *const columnNames[] = {"Module",     "Gestartet", "Fortschritt",
                                   "Fertig bis", "Fertig?",   "Beschreibung"};

// Finds the group by identity, not caption, and returns -1 if the list does not hold it.
int indexOfGroup(const TGroupList &list, const TListGroup *group)
{
    for (int g = 0; g < list.groupCount(); ++g) {
        if (list.groupAt(g) == group)
            return g;
    }
    return -1;
}

} // namespace

// The list's behaviour over each kind of store it can show, against the same rows held in
// memory (read from a table file) as the reference: the rows in view paint the same pixels,
// scrolling, the keys, collapse and expand, header clicks in every column's sort rule and the
// done box leave both lists alike. The store kinds are the global data: every check runs over
// each.
class TestStoreKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rowsInViewPaintAsFromMemory();
    void keysMoveFocusAndSelectionAlike();
    void collapseAndExpandAlike();
    void headerClicksSortInEveryRule_data();
    void headerClicksSortInEveryRule();
    void theDoneBoxTogglesAlike();

private:
    std::unique_ptr<TGroupList> makeList() const;
    TGroupListContent fromFile() const;
    std::unique_ptr<RowSource> openSource(const QString &kind) const;
    // Whether every row the list shows holds the reference's texts in its place.
    bool viewMatches() const;
    // Repeats the check while events are processed, for up to ten seconds, so rows fetched in the
    // background have time to arrive.
    bool waitForView() const
    {
        return QTest::qWaitFor([this] { return viewMatches(); }, 10000);
    }
    // The rows in view filled, both lists paint the same pixels.
    void compareImages() const;
    // A failed QVERIFY or QCOMPARE only leaves the function it stands in. This turns a failure
    // inside compareImages into a result the calling test can verify, so that it stops too.
    bool imagesMatch() const
    {
        compareImages();
        return !QTest::currentTestFailed();
    }
    // The same place in both lists, as group and row (-1 for a group's own line).
    static QPoint placeOf(const TGroupList &list, PGLItem node);
    void sendKey(int key, Qt::KeyboardModifiers modifiers = {});

    std::vector<Row> m_rows;
    QTemporaryDir m_dir;
    QString m_tablePath;
    QString m_sqlitePath;
    PostgresCluster m_cluster;
    // Why the server could not be started; init skips the postgres kind with this text. It is
    // empty when the server runs.
    QString m_postgresUnavailable;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<TGroupList> m_reference;
    // Stays null for the in-memory kind. It is declared before m_list so that the list showing its
    // content is destroyed first.
    std::unique_ptr<WindowedRows> m_windowed;
    std::unique_ptr<TGroupList> m_list;
};

void TestStoreKinds::initTestCase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("in memory") << u"memory"_s;
    QTest::newRow("sqlite, windowed") << u"sqlite"_s;
    QTest::newRow("postgres, windowed") << u"postgres"_s;
}

void TestStoreKinds::initTestCase()
{
    // All three stores are written once from the same m_rows, and the tests only read them
    // afterwards.
    m_rows = makeRows();
    m_tablePath = m_dir.filePath(u"rows.csv"_s);
    QFile file(m_tablePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringList header{u"Produkt"_s};
    for (const char *name : columnNames)
        header.append(QString::fromUtf8(name));
    file.write(header.join(u';').toUtf8() + "\n");
    for (const Row &row : m_rows) {
        QStringList fields{row.group};
        fields.append(QStringList(std::begin(row.texts), std::end(row.texts)));
        // The fields are written without quoting, which holds as long as no generated text
        // contains a semicolon, a quote or a line break.
        file.write(fields.join(u';').toUtf8() + "\n");
    }
    file.close();

    m_sqlitePath = m_dir.filePath(u"rows.db"_s);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(m_sqlitePath).constData(), &db), SQLITE_OK);
    // The columns have no declared type, so SQLite keeps texts such as " 9 " or "007" exactly as
    // bound instead of turning them into numbers. BEGIN puts all the inserts into one transaction,
    // ended by the COMMIT below.
    QCOMPARE(
        sqlite3_exec(db,
                     "BEGIN; CREATE TABLE module(Produkt, Module, Gestartet, Fortschritt, \"Fertig bis\","
                     " \"Fertig?\", Beschreibung)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO module VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &insert, nullptr);
    for (const Row &row : m_rows) {
        const QByteArray group = row.group.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The column texts below need it, as
        // each QByteArray is gone before the statement is stepped.
        sqlite3_bind_text(insert, 1, group.constData(), int(group.size()), SQLITE_TRANSIENT);
        // Parameter 1 is the group, so text c goes to parameter c + 2: text 0 to ?2 and text 5 to
        // ?7.
        for (int c = 0; c < RowSource::ColumnCount; ++c) {
            const QByteArray text = row.texts[c].toUtf8();
            if (row.null[c])
                sqlite3_bind_null(insert, c + 2);
            else
                sqlite3_bind_text(insert, c + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    // The statement has to be finalized first, or sqlite3_close would refuse to close the
    // connection.
    sqlite3_finalize(insert);
    QCOMPARE(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // A server that does not start is no failure: the other kinds still run.
    if (!m_cluster.start(&m_postgresUnavailable))
        return;
    PGconn *conn = PQconnectdb(m_cluster.url().toUtf8().constData());
    // The names are quoted because PostgreSQL folds unquoted ones to lower case, and because two
    // of them hold a space or a question mark.
    PGresult *result =
        PQexec(conn, "CREATE TABLE module(\"Produkt\" text, \"Module\" text, \"Gestartet\" text,"
                     " \"Fortschritt\" text, \"Fertig bis\" text, \"Fertig?\" text,"
                     " \"Beschreibung\" text)");
    QCOMPARE(PQresultStatus(result), PGRES_COMMAND_OK);
    PQclear(result);
    result = PQexec(conn, "COPY module FROM STDIN");
    QCOMPARE(PQresultStatus(result), PGRES_COPY_IN);
    PQclear(result);
    // COPY's text format: tabs between fields, a newline after each row and \N for NULL. No
    // generated text contains a tab, newline or backslash, so nothing needs escaping.
    QByteArray copy;
    for (const Row &row : m_rows) {
        copy += row.group.toUtf8();
        for (int c = 0; c < RowSource::ColumnCount; ++c)
            copy += '\t' + (row.null[c] ? QByteArray("\\N") : row.texts[c].toUtf8());
        copy += '\n';
    }
    QCOMPARE(PQputCopyData(conn, copy.constData(), int(copy.size())), 1);
    QCOMPARE(PQputCopyEnd(conn, nullptr), 1);
    // The outcome of the COPY itself comes only with this result; a row the server rejects shows
    // up here, not in the calls above.
    result = PQgetResult(conn);
    QCOMPARE(PQresultStatus(result), PGRES_COMMAND_OK);
    PQclear(result);
    PQfinish(conn);
}

void TestStoreKinds::cleanupTestCase()
{
    m_cluster.stop();
}

std::unique_ptr<TGroupList> TestStoreKinds::makeList() const
{
    auto list = std::make_unique<TGroupList>();
    // The group's column comes first, so list column c shows text c - 1: the progress bar in
    // column 3 shows text 2 and the check box in column 5 shows text 4.
    const TGroupListColumn::TColumnType types[] = {TGroupListColumn::ctText, TGroupListColumn::ctText,
                                                   TGroupListColumn::ctText, TGroupListColumn::ctProgress,
                                                   TGroupListColumn::ctText, TGroupListColumn::ctCheckBox,
                                                   TGroupListColumn::ctText};
    for (const TGroupListColumn::TColumnType type : types) {
        TGroupListColumn *column = list->columns()->append();
        column->setWidth(90);
        column->setColumnType(type);
    }
    // Both lists get the same size and column widths, without which neither pixels nor scroll
    // positions could be compared.
    list->resize(640, 420);
    // Neither list takes the focus, so both paint it alike; keys go to each straight.
    list->setFocusPolicy(Qt::NoFocus);
    for (QWidget *part : list->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    return list;
}

// Reads the file anew on each call, so in the in-memory case the two lists do not share one
// content. A read error ends the program, since QVERIFY cannot be used in a function that returns
// a value.
TGroupListContent TestStoreKinds::fromFile() const
{
    TGroupListContent content;
    ListContentSink sink(content);
    ModuleTableReader reader;
    if (reader.read(m_tablePath, sink) != ModuleTableReader::Status::Done)
        qFatal("%s", qPrintable(reader.error().message()));
    return content;
}

// Opens the store and selects the table module. Any kind other than sqlite is taken as postgres,
// so the in-memory kind must not get here.
std::unique_ptr<RowSource> TestStoreKinds::openSource(const QString &kind) const
{
    std::unique_ptr<RowSource> source;
    RowSource::Status status;
    if (kind == u"sqlite"_s) {
        auto file = std::make_unique<SqliteRowSource>();
        status = file->open(m_sqlitePath);
        source = std::move(file);
    } else {
        auto server = std::make_unique<PostgresRowSource>();
        status = server->open(m_cluster.url());
        source = std::move(server);
    }
    // The table is chosen only if opening succeeded; otherwise the message is that of the failed
    // open.
    if (status != RowSource::Status::Done || source->chooseTable(u"module"_s) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

void TestStoreKinds::init()
{
    QFETCH_GLOBAL(QString, kind);
    if (kind == u"postgres"_s && !m_postgresUnavailable.isEmpty())
        QSKIP(qPrintable(m_postgresUnavailable));
    m_reference = makeList();
    m_reference->setContent(fromFile());
    m_list = makeList();
    if (kind == u"memory"_s) {
        m_list->setContent(fromFile());
    } else {
        m_windowed = std::make_unique<WindowedRows>(openSource(kind));
        // The spy is set up before the event loop runs again, so a signal sent from there is not
        // missed. The content is taken only after ready has come.
        QSignalSpy ready(m_windowed.get(), &WindowedRows::ready);
        QVERIFY(ready.wait(20000));
        m_list->setContent(m_windowed->content());
    }
    // Side by side in one window: both active alike.
    m_host = std::make_unique<QWidget>();
    // Wide enough for both lists: the second starts at 650 and ends at 1290.
    m_host->resize(1300, 440);
    // The host becomes the parent of both lists, but the unique pointers still own them, so
    // cleanup has to destroy the lists before the host.
    m_reference->setParent(m_host.get());
    m_list->setParent(m_host.get());
    m_list->move(650, 0);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QVERIFY(waitForView());
}

void TestStoreKinds::cleanup()
{
    // The order matters: the list goes before the windowed rows whose content it shows, and both
    // lists go before the host, which would otherwise delete its children a second time.
    m_list.reset();
    m_windowed.reset();
    m_reference.reset();
    m_host.reset();
}

bool TestStoreKinds::viewMatches() const
{
    // Painting first and then running pending events gives rows delivered through the event loop a
    // chance to be there before the texts are read.
    m_list->repaint();
    QCoreApplication::processEvents();
    int rows = 0;
    // Probes the middle of the view every 3 pixels, so any line at least that high is hit, usually
    // several times.
    for (int y = 1; y < m_list->viewport()->height(); y += 3) {
        const PGLItem node = m_list->itemAt(QPoint(m_list->viewport()->width() / 2, y));
        if (!node || m_list->isGroup(node))
            continue;
        const TListGroup *group = m_list->groupOfNode(node);
        const int g = indexOfGroup(*m_list, group);
        const int r = group->indexOfRow(node);
        // The reference row is looked up by position, so this is false both while a text has not
        // arrived and when the two lists are ordered differently.
        if (group->rowTextsAt(r).toStringList() != m_reference->groupAt(g)->rowTextsAt(r).toStringList())
            return false;
        ++rows;
    }
    // With all groups closed no row is probed; an item at the top is then enough. A view with
    // nothing in it does not match.
    return rows > 0 || m_list->itemAt(QPoint(1, 1)) != nullptr;
}

void TestStoreKinds::compareImages() const
{
    // Waiting comes first, so that rows still on their way are not taken for a painting error.
    QVERIFY(waitForView());
    QCOMPARE(m_list->verticalScrollBar()->value(), m_reference->verticalScrollBar()->value());
    const QImage shown = m_list->grab().toImage();
    const QImage expected = m_reference->grab().toImage();
    QCOMPARE(shown.size(), expected.size());
    // With the variable set, a mismatch leaves both images behind for a look by eye.
    if (shown != expected && qEnvironmentVariableIsSet("STOREKINDS_DUMP")) {
        shown.save(u"/tmp/dbk-shown.png"_s);
        expected.save(u"/tmp/dbk-expected.png"_s);
    }
    QVERIFY(shown == expected);
}

// Nodes of two lists cannot be compared directly, so they are turned into positions: the second
// row of the third group is (2, 1), that group's own line (2, -1). No node gives (-2, -2), which
// no real line can have.
QPoint TestStoreKinds::placeOf(const TGroupList &list, PGLItem node)
{
    if (!node)
        return {-2, -2};
    const TListGroup *group = list.groupOfNode(node);
    return {indexOfGroup(list, group), list.isGroup(node) ? -1 : group->indexOfRow(node)};
}

void TestStoreKinds::sendKey(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_reference.get(), Qt::Key(key), modifiers);
    QTest::keyClick(m_list.get(), Qt::Key(key), modifiers);
}

void TestStoreKinds::rowsInViewPaintAsFromMemory()
{
    QVERIFY(imagesMatch());
    // Eighths of the scroll range, in jumps rather than steps: for a maximum of 1000 the lists go
    // to 125, 250, 625, 1000 and back to 500. The way back reaches rows that were jumped over.
    for (const int share : {1, 2, 5, 8, 4}) {
        for (TGroupList *list : {m_reference.get(), m_list.get()})
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() * share / 8);
        QVERIFY(imagesMatch());
    }
}

void TestStoreKinds::keysMoveFocusAndSelectionAlike()
{
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Down, {}},     {Qt::Key_Down, {}}, {Qt::Key_PageDown, {}},
        {Qt::Key_PageDown, {}}, {Qt::Key_End, {}},  {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_PageUp, {}},   {Qt::Key_Up, {}},   {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_PageDown, {}}, {Qt::Key_Home, {}}, {Qt::Key_Down, Qt::ShiftModifier}};
    for (const auto &[key, modifiers] : keys) {
        sendKey(key, modifiers);
        // Places are compared before pixels, so a wrong move is reported as a position and not
        // just as a differing image.
        QCOMPARE(placeOf(*m_list, m_list->focusedNode()), placeOf(*m_reference, m_reference->focusedNode()));
        QCOMPARE(placeOf(*m_list, m_list->selectedNode()),
                 placeOf(*m_reference, m_reference->selectedNode()));
        QVERIFY(imagesMatch());
    }
}

void TestStoreKinds::collapseAndExpandAlike()
{
    // Through the keys on a group's line, and all at once.
    sendKey(Qt::Key_Home, Qt::ControlModifier);
    sendKey(Qt::Key_Left);
    QVERIFY(imagesMatch());
    // With the first group closed, three steps down lead past the next group's line onto its rows,
    // so the following Left starts from a row.
    for (int i = 0; i < 3; ++i)
        sendKey(Qt::Key_Down);
    sendKey(Qt::Key_Left);
    sendKey(Qt::Key_Left);
    QVERIFY(imagesMatch());
    m_reference->collapseAll();
    m_list->collapseAll();
    QVERIFY(imagesMatch());
    // With 15 groups this is index 7, the only group open after collapseAll. Its last row exists
    // because makeRows gives each group at least one.
    const int middle = m_list->groupCount() / 2;
    m_reference->expand(m_reference->groupAt(middle));
    m_list->expand(m_list->groupAt(middle));
    m_reference->scrollTo(m_reference->groupAt(middle)->rowAt(m_reference->groupAt(middle)->rowCount() - 1));
    m_list->scrollTo(m_list->groupAt(middle)->rowAt(m_list->groupAt(middle)->rowCount() - 1));
    QVERIFY(imagesMatch());
    m_reference->expandAll();
    m_list->expandAll();
    QVERIFY(imagesMatch());
    QCOMPARE(placeOf(*m_list, m_list->focusedNode()), placeOf(*m_reference, m_reference->focusedNode()));
}

void TestStoreKinds::headerClicksSortInEveryRule_data()
{
    // Column counts as the list does, from 1 for the name, as 0 is the group's column. One click
    // sorts upwards, a second on the same header turns the order round.
    QTest::addColumn<int>("column");
    QTest::addColumn<TGroupListColumn::TSortType>("type");
    QTest::addColumn<int>("clicks");
    QTest::newRow("name, case folded") << 1 << TGroupListColumn::stTextNoCase << 1;
    QTest::newRow("name, case kept, down") << 1 << TGroupListColumn::stText << 2;
    QTest::newRow("dates") << 2 << TGroupListColumn::stDate << 1;
    QTest::newRow("numbers, down") << 3 << TGroupListColumn::stNumeric << 2;
    QTest::newRow("dates, down") << 4 << TGroupListColumn::stDate << 2;
    // There are only the values 0 and 1 here, so nearly all rows tie; the images agree only if
    // both lists also order equal rows alike.
    QTest::newRow("done flags as numbers") << 5 << TGroupListColumn::stNumeric << 1;
    QTest::newRow("description, case folded, down") << 6 << TGroupListColumn::stTextNoCase << 2;
}

void TestStoreKinds::headerClicksSortInEveryRule()
{
    QFETCH(int, column);
    QFETCH(TGroupListColumn::TSortType, type);
    QFETCH(int, clicks);
    for (TGroupList *list : {m_reference.get(), m_list.get()}) {
        // The sort type must be set before the click that sorts by it.
        list->columns()->item(column)->setSortType(type);
        // The click position comes from the list's own geometry: the middle of the column's header
        // section, 10 pixels down.
        const QRect section = TGroupListPrivate::get(list)->geometry.sectionRect(column);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(list->header(), Qt::LeftButton, {}, QPoint(section.center().x(), 10));
    }
    // Checked against the column itself, not the reference, so the test cannot pass when the
    // clicks sorted neither list.
    QCOMPARE(m_list->sortColumn(), column);
    QCOMPARE(m_list->sortOrder(), m_reference->sortOrder());
    for (const int share : {0, 3, 8}) {
        for (TGroupList *list : {m_reference.get(), m_list.get()})
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() * share / 8);
        QVERIFY(imagesMatch());
    }
}

void TestStoreKinds::theDoneBoxTogglesAlike()
{
    sendKey(Qt::Key_Down);
    sendKey(Qt::Key_Down);
    // The row's texts must have arrived before the flag is read, or the value before the click
    // would be wrong.
    QVERIFY(waitForView());
    const PGLItem row = m_list->focusedNode();
    QVERIFY(row && !m_list->isGroup(row));
    // Text 4 belongs to list column 5, the check box column.
    const QString before = m_list->nodeTexts(row).value(4);
    for (TGroupList *list : {m_reference.get(), m_list.get()}) {
        // Each list is asked for the box of its own focused row; the same keys have put both on
        // the same row. An empty rectangle would mean there is no box to click.
        const QRect box = list->checkBoxRect(list->focusedNode(), 5);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
    QCOMPARE(placeOf(*m_list, m_list->selectedNode()), placeOf(*m_reference, m_reference->selectedNode()));
    // The click must flip the flag: a ticked "1" becomes "0", an unticked "0" becomes "1". The
    // whole row is then compared, so a change to any other text would show as well.
    QCOMPARE(m_list->nodeTexts(row).value(4), TGroupListColumn::isTicked(before) ? u"0"_s : u"1"_s);
    QCOMPARE(m_list->nodeTexts(row).toStringList(),
             m_reference->nodeTexts(m_reference->focusedNode()).toStringList());
    // The box paints the same where the geometry puts it: the box, not the whole list, as the
    // list clicked last alone shows its selection as the mouse left it. Painted at once: rows
    // fetched later are the source's, which keeps the flag only where the program writes it
    // back.
    const QRect box = m_list->checkBoxRect(row, 5);
    // Both rectangles are relative to their own viewport, so they are equal although the lists
    // stand 650 pixels apart.
    QCOMPARE(m_reference->checkBoxRect(m_reference->focusedNode(), 5), box);
    QCOMPARE(m_list->viewport()->grab(box).toImage(), m_reference->viewport()->grab(box).toImage());
}

QTEST_MAIN(TestStoreKinds)
#include "tst_storekinds.moc"
