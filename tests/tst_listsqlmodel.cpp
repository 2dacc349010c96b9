// A QSqlTableModel over an SQLite file shown grouped through the model adapter: the file's rows
// under their products, a done box clicked in the list written to the file, and the list
// following what the model reads again from the file.
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistmodeladapter.h>
#include <zarvel/list/tlistgroup.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListModelAdapter;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
constexpr int DoneColumn = 3; // list column: product groups, then module, progress, done

// One line per group, "caption: row, row", each row its texts up to the last one that is not
// empty, joined by '|'.
QStringList dump(const TGroupList &list)
{
    QStringList lines;
    for (int g = 0; g < list.groupCount(); ++g) {
        const TListGroup *group = list.groupAt(g);
        QStringList rows;
        for (int r = 0; r < group->rowCount(); ++r) {
            QStringList texts = group->rowTextsAt(r).toStringList();
            while (!texts.isEmpty() && texts.last().isEmpty())
                texts.removeLast();
            rows << texts.join(u'|');
        }
        lines << group->caption() + u": "_s + rows.join(u", "_s);
    }
    return lines;
}

bool exec(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qWarning() << statement << query.lastError().text();
        return false;
    }
    return true;
}
} // namespace

class tst_ListSqlModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theTablesRowsShowUnderTheirProducts();
    void aClickedDoneBoxIsWrittenToTheFile();
    void theListFollowsTheModelReadingTheFileAgain();

private:
    // A second connection to the file: what another program reading it would see.
    QVariant doneInFile(const QString &module) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_file;
    std::unique_ptr<QSqlTableModel> m_model;
    std::unique_ptr<TGroupList> m_list;
    std::unique_ptr<TGroupListModelAdapter> m_adapter;
};

void tst_ListSqlModel::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_file = m_folder->filePath(u"modules.sqlite"_s);
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"list"_s);
    db.setDatabaseName(m_file);
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QVERIFY(exec(db, u"CREATE TABLE modules (product TEXT, module TEXT, progress INTEGER, done INTEGER)"_s));
    QVERIFY(exec(
        db, u"INSERT INTO modules VALUES ('Editor', 'Spelling', 80, 0), ('Viewer', 'Thumbnails', 100, 1), "
            u"('Editor', 'Undo', 35, 0), ('Player', 'Playlists', 0, 0)"_s));

    m_model = std::make_unique<QSqlTableModel>(nullptr, db);
    m_model->setTable(u"modules"_s);
    m_model->setEditStrategy(QSqlTableModel::OnFieldChange);
    QVERIFY(m_model->select());

    m_list = std::make_unique<TGroupList>();
    m_adapter = std::make_unique<TGroupListModelAdapter>(m_list.get(), m_model.get());
    m_list->columns()->item(DoneColumn)->setColumnType(TGroupListColumn::ctCheckBox);
    m_list->resize(500, 300);
}

void tst_ListSqlModel::cleanup()
{
    m_adapter.reset();
    m_list.reset();
    m_model.reset();
    QSqlDatabase::database(u"list"_s).close();
    QSqlDatabase::removeDatabase(u"list"_s);
    m_folder.reset();
}

QVariant tst_ListSqlModel::doneInFile(const QString &module) const
{
    QVariant done;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"reader"_s);
        db.setDatabaseName(m_file);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(u"SELECT done FROM modules WHERE module = ?"_s);
            query.addBindValue(module);
            if (query.exec() && query.next())
                done = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(u"reader"_s);
    return done;
}

void tst_ListSqlModel::theTablesRowsShowUnderTheirProducts()
{
    // The groups in the order their products first appear; the columns from the table's fields.
    QCOMPARE(dump(*m_list), (QStringList{u"Editor: Spelling|80|0, Undo|35|0"_s, u"Viewer: Thumbnails|100|1"_s,
                                         u"Player: Playlists|0|0"_s}));
    QCOMPARE(m_list->columns()->count(), 4);
    QCOMPARE(m_list->columns()->item(1)->caption(), u"module"_s);
    QCOMPARE(m_list->columns()->item(DoneColumn)->caption(), u"done"_s);
}

void tst_ListSqlModel::aClickedDoneBoxIsWrittenToTheFile()
{
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    const PGLItem undo = m_adapter->nodeOf(m_model->index(2, 1));
    QVERIFY(undo);
    QSignalSpy flips(m_list.get(), &TGroupList::checkStateChanged);

    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                      m_list->checkBoxRect(undo, DoneColumn).center());
    QCOMPARE(flips.count(), 1);
    QCOMPARE(m_list->nodeTexts(undo).value(DoneColumn - 1), u"1"_s);
    QCOMPARE(doneInFile(u"Undo"_s).toInt(), 1);
    QCOMPARE(doneInFile(u"Spelling"_s).toInt(), 0);

    // Unticked again, back in the file as 0; the model's answer is no second flip.
    const PGLItem again = m_adapter->nodeOf(m_model->index(2, 1));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                      m_list->checkBoxRect(again, DoneColumn).center());
    QCOMPARE(flips.count(), 2);
    QCOMPARE(doneInFile(u"Undo"_s).toInt(), 0);
}

void tst_ListSqlModel::theListFollowsTheModelReadingTheFileAgain()
{
    // Another program changes the file; the model reads it again and the list shows it.
    QVERIFY(exec(QSqlDatabase::database(u"list"_s),
                 u"UPDATE modules SET product = 'Viewer', done = 1 WHERE module = 'Spelling'"_s));
    QVERIFY(exec(QSqlDatabase::database(u"list"_s), u"DELETE FROM modules WHERE product = 'Player'"_s));
    QVERIFY(m_model->select());
    QCOMPARE(dump(*m_list),
             (QStringList{u"Viewer: Spelling|80|1, Thumbnails|100|1"_s, u"Editor: Undo|35|0"_s}));

    // A field written through the model moves its row to the product it names.
    QVERIFY(m_model->setData(m_model->index(2, 0), u"Player"_s));
    QCOMPARE(dump(*m_list),
             (QStringList{u"Viewer: Spelling|80|1, Thumbnails|100|1"_s, u"Player: Undo|35|0"_s}));
}

QTEST_MAIN(tst_ListSqlModel)
#include "tst_listsqlmodel.moc"
