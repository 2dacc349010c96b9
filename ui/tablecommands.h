#pragma once

#include "tabledocument.h"

#include <QString>
#include <QStringList>
#include <QUndoCommand>

// The changes a user makes to a table, one undo step each. They find their row by its place
// in the document's file order, which every later step gives back before they run again.
class TableCommand : public QUndoCommand
{
public:
    TableCommand(TableDocument *document, const QString &text)
        : QUndoCommand(text), m_document(document), m_before(document->viewPlace())
    {}

protected:
    // After a step is done or undone, focus and selection stand as they did then: as before
    // the change after an undo, as after it after a redo.
    void redone();
    void undone() { m_document->restoreViewPlace(m_before); }

    TableDocument *m_document;

private:
    TableDocument::ViewPlace m_before;
    TableDocument::ViewPlace m_after;
    bool m_haveAfter = false;
};

// One text of one row, or a done flag.
class TextCommand : public TableCommand
{
public:
    TextCommand(TableDocument *document, qsizetype position, int text, QString oldValue, QString newValue,
                bool applied);
    void redo() override;
    void undo() override;
    int text() const { return m_text; }

private:
    qsizetype m_position;
    int m_text;
    QString m_old;
    QString m_new;
    bool m_applied; // the list holds the new text already: the first redo writes nothing
};

// A row put in or taken out; the other direction is its undo.
class RowCommand : public TableCommand
{
public:
    struct Row
    {
        qsizetype position = 0; // in file order
        QString group;          // its group's caption
        int groupIndex = 0;     // where its group stands, for a group made again
        int indexInGroup = 0;
        QStringList texts;
        qsizetype fileRow = -1;
        bool changed = true;
        quint64 generation = 0;
        QStringList fileFields; // every field of its file row, for a put back after a save
        QByteArray fileBytes;   // and its bytes, in the encoding below
        TableFormat::Encoding encoding = TableFormat::Encoding::Utf8;
    };

    // insert: redo puts row in; else redo takes it out. applied: the first redo does nothing.
    RowCommand(TableDocument *document, const Row &row, bool insert, bool applied);
    void redo() override;
    void undo() override;

private:
    void put();
    void take();

    Row m_row;
    bool m_insert;
    bool m_applied;
};

// A row into another group by its "Produkt".
class MoveCommand : public TableCommand
{
public:
    MoveCommand(TableDocument *document, qsizetype position, const QString &from, int fromIndex,
                int fromGroupIndex, const QString &to);
    void redo() override;
    void undo() override;

private:
    void move(const QString &caption, int index, int groupIndex, bool mayMakeGroup);

    qsizetype m_position;
    QString m_from;
    int m_fromIndex;
    int m_fromGroupIndex;
    QString m_to;
    bool m_madeGroup = false; // redo made the group it moved into
};
