#include "commandline.h"
#include "displayguard.h"
#include "mainform.h"
#include "startup.h"
#include "tapplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command line first: --help and --version answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const std::variant<CommandLine::Options, int> options = CommandLine::parse(arguments);
    if (const int *exitCode = std::get_if<int>(&options))
        return *exitCode;

    // Qt takes its own options (-platform, -display, -style, -reverse, ...) out of argv.
    DisplayGuard guard(Startup::programName());
    QApplication qtApp(argc, argv);
    guard.release();

    TApplication application;
    Startup::prepare(application);
    try {
        application.createForm(Form1);
    } catch (...) {
        // A faulty form resource: say what is wrong and end, there is no window to show.
        application.handleException(std::current_exception());
        return 1;
    }
    return application.run();
}
