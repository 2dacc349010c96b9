#pragma once

#include <QString>

// Stands guard while the application object opens the window system. With no display to open
// (no DISPLAY, a dead X server, Wayland without a compositor) Qt aborts inside QApplication's
// constructor, after several lines of warnings and the advice to reinstall; under the guard the
// program prints one line saying why, and ends with exit code 1 instead.
//
// Qt's messages while the guard stands are held back; release() passes them on as they came.
// With QT_FATAL_WARNINGS or QT_FATAL_CRITICALS set the guard stands aside, and Qt aborts as usual.
class DisplayGuard
{
public:
    explicit DisplayGuard(const QString &program);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The window system is open: stop guarding and pass on what Qt said meanwhile.
    void release();
};
