#pragma once

#include <QIcon>
#include <QString>

class TApplication;

// The program's start-up steps before its window is created, in their order. main() runs them;
// the tests run them to see the program as it starts.
namespace Startup {

// The program's name on the desktop: application name, window class, desktop entry, icon.
QString programName();
// The caption of the program's message boxes.
QString title();
// The program's icon in its bitmap sizes, built into the program: the one its desktop entry names.
QIcon icon();

void prepare(TApplication &application);

} // namespace Startup
