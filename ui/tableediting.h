#pragma once

#include <zarvel/list/glitem.h>

#include <QObject>
#include <QString>

#include <vector>

namespace Zarvel {
class TGroupList;
} // namespace Zarvel

using Zarvel::TGroupList;

class QShortcut;
class QTimer;
class TableDocument;
struct TableFileOrigin;
class TForm;

// What the window does with a table file the user opened: saving it (Ctrl+S, Ctrl+Shift+S),
// undo and redo (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y), deleting the selected row (Delete), putting a
// row in below the focused one (Ctrl+Insert), the list's own edits recorded, and the modified
// mark in the title. Every key here is live only while a file is shown, so the window without
// one behaves as it always did.
class TableEditing : public QObject
{
    Q_OBJECT

public:
    TableEditing(TForm *form, TGroupList *list);

    TableDocument *document() const { return m_document; }
    // The list shows a file's rows now, or (no path) rows of no file.
    void opened(TableFileOrigin &&origin);
    // Before the file is left (another one opened, the window closed, Exit): asks about unsaved
    // changes; true when the caller may go on.
    bool mayLeave();

    bool save();
    bool saveAs();
    // Writes the journal of the unsaved changes now (it goes when there are none). It is also
    // written a few seconds after a change, and when the program ends with changes unsaved
    // (SIGTERM among the ways), so that a crash or a kill loses none of them.
    void writeJournal();
    static constexpr int JournalDelayMs = 2000;

private:
    void updateState();
    void removeSelected();
    void insertBelowFocused();
    // Offers the unsaved changes a journal kept for the file just opened.
    void offerJournal();

    TForm *m_form;
    TGroupList *m_list;
    TableDocument *m_document;
    QString m_title;
    std::vector<QShortcut *> m_shortcuts;
    QTimer *m_journalTimer;
};
