#include "tableediting.h"

#include "tabledocument.h"
#include <zarvel/form/tform.h>
#include <zarvel/list/tgrouplist.h>

#include <QFileDialog>
#include <QShortcut>
#include <QUndoStack>

using namespace Qt::StringLiterals;

TableEditing::TableEditing(TForm *form, TGroupList *list)
    : QObject(form), m_form(form), m_list(list), m_document(new TableDocument(list, form))
{
    const auto add = [this](const QKeySequence &keys, auto slot) {
        auto *shortcut = new QShortcut(keys, m_form);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, slot);
        m_shortcuts.push_back(shortcut);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_document->undoStack()->undo(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { m_document->undoStack()->redo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_document->undoStack()->redo(); });
    add(QKeySequence(Qt::Key_Delete), [this] { removeSelected(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { insertBelowFocused(); });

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
}

bool TableEditing::mayLeave()
{
    return m_document->maySwitch();
}

bool TableEditing::save()
{
    return m_document->save();
}

bool TableEditing::saveAs()
{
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
    // Column 0 of a row is its "Produkt": a new one moves the row to that group.
    for (int column = 0; column < m_list->columns()->count(); ++column)
        m_list->setColumnEditable(column, open);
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
