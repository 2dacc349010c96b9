#pragma once

#include "moduletablesource.h"
#include "tablefileorigin.h"
#include "tablejournal.h"
#include <zarvel/list/glitem.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Zarvel {
class TGroupList;
class TListGroup;
} // namespace Zarvel

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

class QUndoStack;
class TableLayout;
class QWidget;

// The table file the list shows, with what the user changed in it since it was read: the
// list's rows in file order (new rows where they were put in), which of them changed, and the
// undo stack of every change. Saving writes the rows back in the file's own form; what the
// user did not change keeps its bytes.
class TableDocument : public QObject, public ModuleTableSource
{
    Q_OBJECT

public:
    // Position of a row's texts: the data columns, then the group.
    static constexpr int GroupText = ColumnCount;
    static constexpr int ProgressText = 2;
    static constexpr int DoneText = 4;

    TableDocument(TGroupList *list, QWidget *dialogParent);
    ~TableDocument() override;

    // The list shows origin's rows now, as read.
    void open(TableFileOrigin &&origin);
    // No file is shown any more: the undo stack goes too.
    void close();
    bool isOpen() const { return !m_origin.path.isEmpty(); }
    // Whether the file has a field for text (GroupText for the group): a text it has no field
    // for could not be saved, so it is not edited.
    bool holdsText(int text) const;
    const QString &path() const { return m_origin.path; }
    bool isModified() const;
    QUndoStack *undoStack() const { return m_undo; }

    // Writes the rows to path (the file's own when empty). Asks when the file changed on the
    // disk since it was read and when its encoding cannot hold a text; a failure is one error
    // box naming the file and the reason. False when nothing was saved.
    bool save(const QString &path = QString());
    // With unsaved changes, asks whether to save them, drop them or stay (Save / Discard /
    // Cancel); true when the caller may go on and leave the file.
    bool maySwitch();

    // The user's changes, each one undoable command. The row keeps its place in its group.
    void setText(PGLItem row, int text, const QString &value);
    // The list wrote the text already (an editor committed, a done box was clicked): recorded
    // for undo and saving.
    void textEdited(PGLItem row, int text, const QString &oldValue, const QString &newValue);
    // A new row with texts below node (a row, or a group: then as its first row); returns it.
    PGLItem insertRowBelow(PGLItem node, const QStringList &texts);
    // A row the list appended to its group already (the New command).
    void rowAppended(PGLItem row);
    void removeRow(PGLItem row);
    // Puts row into the group captioned caption, made at the end when there is none; a group it
    // leaves empty goes.
    void moveToGroup(PGLItem row, const QString &caption);

    // What the unsaved changes come to, for a journal that outlives the program.
    TableJournal journal() const;
    // Applies a journal of this file as it stands on the disk: the rows become what they were
    // when it was written, unsaved. False, and nothing changed, when it is no journal of it.
    bool restore(const TableJournal &journal);

    // ModuleTableSource: the rows in file order.
    qsizetype rowCount() const override { return qsizetype(m_nodes.size()); }
    qsizetype fileRow(qsizetype row) const override { return m_fileRows[size_t(row)]; }
    bool isChanged(qsizetype row) const override { return m_changed[size_t(row)] != 0; }
    void rowTexts(qsizetype row, QString &group, QString (&texts)[ColumnCount]) const override;
    QStringList fileFields(qsizetype row) const override { return m_fileFields.value(m_nodes[size_t(row)]); }
    QByteArray fileBytes(qsizetype row) const override { return m_fileBytes.value(m_nodes[size_t(row)]); }

    // Where focus and selection stand, by rows' places in file order (groups by their index),
    // so that it outlives the handles of rows taken out and put back.
    struct ViewPlace
    {
        qsizetype focusedRow = -1;
        qsizetype selectedRow = -1;
        int focusedGroup = -1;
        int selectedGroup = -1;
    };
    ViewPlace viewPlace() const;
    void restoreViewPlace(const ViewPlace &place);

signals:
    void modifiedChanged(bool modified);

private:
    friend class TableCommand;
    friend class TextCommand;
    friend class RowCommand;
    friend class MoveCommand;

    // Where row stands in file order, -1 for a row the document does not have.
    qsizetype positionOf(PGLItem row) const;
    // The index behind positionOf(): per group, the file position of each of its rows by the
    // row's place in the group. Kept by every change of rows; a lookup it does not answer
    // right is searched for as before, so it can never give a wrong row.
    void rebuildIndex();
    // After m_nodes[position] was put in (shift: the rows behind it moved one back).
    void indexPut(qsizetype position, bool shift);
    // Before m_nodes[position] is taken out of its group (shift: from the file order too).
    void indexTake(qsizetype position, bool shift);
    TListGroup *groupCaptioned(const QString &caption) const;
    void writeText(qsizetype position, int text, const QString &value);
    void showRow(PGLItem row);
    bool writeTo(const QString &path, const std::vector<int> &addedTargets);
    // The data columns the file has no field for in which a row holds a text that reads other
    // than an empty one: saved as the file is, they would be lost.
    std::vector<int> textsWithoutField() const;
    // The texts (bit n for text n) the user set in some row since the file was read: by the
    // changes on the undo stack, and those a restored journal had.
    quint32 setTexts() const;
    // The layout of the file as it stands on the disk, found once; null when it reads as none.
    const TableLayout *fileLayout() const;
    // The texts of every field of a row of the file as it stands on the disk.
    QStringList fieldsOfFileRow(qsizetype fileRow) const;
    // The bytes of that row, without its line end.
    QByteArray bytesOfFileRow(qsizetype fileRow) const;

    TGroupList *m_list;
    QPointer<QWidget> m_dialogParent;
    TableFileOrigin m_origin;
    QUndoStack *m_undo;
    std::vector<PGLItem> m_nodes;
    std::vector<qsizetype> m_fileRows;
    std::vector<char> m_changed;
    // Rows put back after the file they came from was saved without them: their fields.
    QHash<PGLItem, QStringList> m_fileFields;
    // And their bytes, in the encoding of the file on the disk: written as they stand while the
    // row is as it was read.
    QHash<PGLItem, QByteArray> m_fileBytes;
    mutable std::unique_ptr<TableLayout> m_layout; // of the file on the disk, once asked for
    mutable bool m_layoutRead = false;             // and its rows were found
    qsizetype m_fileRowCount = 0;                  // the rows of the file as it stands on the disk
    mutable qsizetype m_lastFound = -1;
    // 4 bytes a row beside the 8 of its handle: the list holds at most INT_MAX rows.
    QHash<const TListGroup *, std::vector<qint32>> m_positions;
    bool m_restored = false;  // the rows hold a journal's changes, not yet saved
    quint64 m_generation = 0; // counts saves: a file row number is of one generation's file
    // The texts a restored journal had as set by the user.
    quint32 m_restoredSetTexts = 0;
};
