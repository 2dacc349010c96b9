/*
 * Builds the actions once and then sets which of them are enabled from the window's state before
 * each show. Restore, minimize, maximize and close act on the window directly, while move and size
 * only emit a signal.
 */
#include <zarvel/widgets/systemmenu.h>

using namespace Qt::StringLiterals;

SystemMenu::SystemMenu(QWidget *window, QWidget *parent) : QMenu(parent), m_window(window)
{
    // The window is held in a QPointer, which turns null when the window is destroyed, so each
    // action tests it first.
    m_entries[Restore] = addAction(u"Wiederherstellen"_s, this, [this] {
        if (m_window)
            m_window->showNormal();
    });
    m_entries[Move] = addAction(u"Verschieben"_s, this, &SystemMenu::moveRequested);
    m_entries[Size] = addAction(u"Größe ändern"_s, this, &SystemMenu::sizeRequested);
    m_entries[Minimize] = addAction(u"Minimieren"_s, this, [this] {
        if (m_window)
            m_window->showMinimized();
    });
    m_entries[Maximize] = addAction(u"Maximieren"_s, this, [this] {
        if (m_window)
            m_window->showMaximized();
    });
    addSeparator();
    m_entries[Close] = addAction(u"Schließen"_s, this, [this] {
        if (m_window)
            m_window->close();
    });
    QFont bold = m_entries[Close]->font();
    bold.setBold(true);
    m_entries[Close]->setFont(bold);
    connect(this, &QMenu::aboutToShow, this, &SystemMenu::updateEntries);
    // Must come after all entries are assigned, since updateEntries() dereferences each of them.
    updateEntries();
}

void SystemMenu::updateEntries()
{
    const Qt::WindowStates state = m_window ? m_window->windowState() : Qt::WindowStates();
    // A window minimized from the maximized state can carry both flags: Restore and Close are then
    // the only entries enabled.
    const bool normal = !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    m_entries[Restore]->setEnabled(!normal);
    m_entries[Move]->setEnabled(normal);
    m_entries[Size]->setEnabled(normal);
    m_entries[Minimize]->setEnabled(!(state & Qt::WindowMinimized));
    m_entries[Maximize]->setEnabled(!(state & Qt::WindowMaximized));
    m_entries[Close]->setEnabled(m_window);
}
