#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <QMenu>
#include <QPointer>

// The window menu of a window without a system title bar: restore, move, size, minimize,
// maximize and close, each enabled as the window's state allows. Move and Size are handed to
// the owner, which knows how to follow the mouse.
class ZARVEL_WIDGETS_EXPORT SystemMenu : public QMenu
{
    Q_OBJECT

public:
    enum Entry
    {
        Restore,
        Move,
        Size,
        Minimize,
        Maximize,
        Close,
        EntryCount
    };

    explicit SystemMenu(QWidget *window, QWidget *parent = nullptr);

    QAction *entry(Entry e) const { return m_entries[e]; }
    // Enables the entries for the window's state now; runs before the menu shows.
    void updateEntries();

Q_SIGNALS:
    void moveRequested();
    void sizeRequested();

private:
    QPointer<QWidget> m_window;
    QAction *m_entries[EntryCount];
};
