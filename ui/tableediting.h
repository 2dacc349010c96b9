#pragma once

#include <zarvel/list/glitem.h>

#include <QObject>
#include <QString>

#include <vector>

class QShortcut;
class TableDocument;
class TableFileOrigin;
class TGroupList;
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

private:
    void updateState();
    void removeSelected();
    void insertBelowFocused();

    TForm *m_form;
    TGroupList *m_list;
    TableDocument *m_document;
    QString m_title;
    std::vector<QShortcut *> m_shortcuts;
};
