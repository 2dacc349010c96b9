#include "tableediting.h"

#include "tabledocument.h"
#include <zarvel/form/tform.h>
#include <zarvel/list/tgrouplist.h>

#include "nativefilename.h"
#include "tablejournal.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/core/textexcerpt.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>

using Zarvel::PGLItem;
using Zarvel::TGroupList;

using namespace Qt::StringLiterals;

TableEditing::TableEditing(TForm *form, TGroupList *list)
    : QObject(form), m_form(form), m_list(list), m_document(new TableDocument(list, form)),
      m_journalTimer(new QTimer(this))
{
    m_journalTimer->setSingleShot(true);
    m_journalTimer->setInterval(JournalDelayMs);
    connect(m_journalTimer, &QTimer::timeout, this, &TableEditing::writeJournal);
    connect(m_document->undoStack(), &QUndoStack::indexChanged, this, [this] {
        if (!m_journalTimer->isActive())
            m_journalTimer->start();
    });
    // However the event loop ends (Exit, the window closed, SIGTERM), nothing unsaved is lost.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_document->isModified())
            writeJournal();
    });
    // Saving and undo answer anywhere in the window; the row keys only in the list.
    const auto add = [this](const QKeySequence &keys, auto slot, QWidget *where = nullptr) {
        auto *shortcut = new QShortcut(keys, where ? where : m_form);
        if (where)
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, slot);
        m_shortcuts.push_back(shortcut);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_document->undoStack()->undo(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { m_document->undoStack()->redo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_document->undoStack()->redo(); });
    add(
        QKeySequence(Qt::Key_Delete), [this] { removeSelected(); }, list);
    add(
        QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { insertBelowFocused(); }, list);

    // What the list changed itself (a done box clicked, an editor committed) is recorded.
    connect(list, &TGroupList::edited, this,
            [this](PGLItem row, int column, const QString &oldText, const QString &newText) {
                if (m_document->isOpen())
                    m_document->textEdited(row, column == 0 ? TableDocument::GroupText : column - 1, oldText,
                                           newText);
            });
    connect(m_document, &TableDocument::modifiedChanged, this, &TableEditing::updateState);
}

void TableEditing::opened(TableFileOrigin &&origin)
{
    if (origin.path.isEmpty())
        m_document->close();
    else
        m_document->open(std::move(origin));
    updateState();
    if (m_document->isOpen())
        offerJournal();
}

void TableEditing::offerJournal()
{
    const QString path = m_document->path();
    const std::optional<TableJournal> journal = TableJournal::read(path);
    if (!journal)
        return;
    // Changes to another version of the file fit no row of this one.
    if (journal->stamp != TableFileOrigin::stampOf(path)) {
        TableJournal::remove(path);
        return;
    }
    QMessageBox box(
        QMessageBox::Question, TApplication::instance()->title(),
        u"Für „%1“ gibt es ungespeicherte Änderungen vom %2, die beim letzten Mal nicht mehr "
        u"gespeichert wurden. Sollen sie wiederhergestellt werden?"_s.arg(
            textExcerpt(NativeFileName::shown(QFileInfo(path).fileName())),
            QLocale(QLocale::German)
                .toString(QDateTime::fromMSecsSinceEpoch(journal->savedAtMs), u"dd.MM.yyyy HH:mm"_s)),
        QMessageBox::Yes | QMessageBox::No, m_form);
    box.setDefaultButton(QMessageBox::Yes);
    box.setTextFormat(Qt::PlainText);
    if (box.exec() == QMessageBox::Yes && m_document->restore(*journal))
        return;
    TableJournal::remove(path);
}

void TableEditing::writeJournal()
{
    m_journalTimer->stop();
    if (!m_document->isOpen())
        return;
    if (m_document->isModified())
        m_document->journal().write();
    else
        TableJournal::remove(m_document->path());
}

bool TableEditing::mayLeave()
{
    return m_document->maySwitch();
}

bool TableEditing::save()
{
    // What is typed in an open editor is saved too; a date that reads as none keeps it open.
    return m_list->commitEdit() && m_document->save();
}

bool TableEditing::saveAs()
{
    if (!m_list->commitEdit())
        return false;
    const QString path =
        QFileDialog::getSaveFileName(m_form, u"Tabelle speichern unter"_s, m_document->path(),
                                     u"Tabellen (*.csv *.tsv *.txt);;Alle Dateien (*)"_s);
    return !path.isEmpty() && m_document->save(path);
}

void TableEditing::updateState()
{
    const bool open = m_document->isOpen();
    for (QShortcut *shortcut : m_shortcuts)
        shortcut->setEnabled(open);
    // F2 edits a cell of a file's row; a double-click keeps its meaning.
    m_list->setEditTriggers(open ? TGroupList::EditKeyPressed : TGroupList::NoEditTriggers);
    // Column 0 of a row is its "Produkt": a new one moves the row to that group. A column the
    // file has no field for is not edited: what was typed there could not be saved.
    for (int column = 0; column < m_list->columns()->count(); ++column)
        m_list->setColumnEditable(
            column, open && m_document->holdsText(column == 0 ? TableDocument::GroupText : column - 1));
    if (!open)
        m_list->cancelEdit();
    // The title as the form resource gave it, marked while changes are unsaved.
    if (m_title.isNull())
        m_title = m_form->windowTitle();
    m_form->setWindowTitle(m_document->isModified() ? u"*"_s + m_title : m_title);
}

void TableEditing::removeSelected()
{
    PGLItem row = m_list->selectedNode();
    if (row && !m_list->isGroup(row))
        m_document->removeRow(row);
}

void TableEditing::insertBelowFocused()
{
    PGLItem node = m_list->focusedNode();
    if (!node)
        return;
    // An empty row to type into: its first cell's editor opens.
    PGLItem row = m_document->insertRowBelow(
        node, QStringList{QString(), QString(), u"0"_s, QString(), u"0"_s, QString()});
    if (row)
        m_list->editCell(row, 1);
}
