#include "commandline.h"
#include "displayguard.h"
#include "mainform.h"
#include "nativefilename.h"
#include "sampledatabase.h"
#include "startup.h"
#include <zarvel/core/tapplication.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command line first: --help and --version answer without a display. A file's name keeps
    // every byte it was given, UTF-8 or not.
    QStringList arguments;
    int qtArgc = argc;
    for (int i = 0; i < argc; ++i) {
        arguments.append(NativeFileName::decode(argv[i]));
        if (qtArgc == argc && i > 0 && arguments.last() == u"--")
            qtArgc = i;
    }
    const std::variant<CommandLine::Options, int> options = CommandLine::parse(arguments);
    if (const int *exitCode = std::get_if<int>(&options))
        return *exitCode;
    const CommandLine::Options &run = std::get<CommandLine::Options>(options);
    // Writing the sample database needs no window, nor a display.
    if (!run.sampleDatabase.isEmpty())
        return SampleDatabase::write(run.sampleDatabase, run.sampleRows);

    // Qt takes its own options (-platform, -display, -style, -reverse, ...) out of argv; what
    // follows "--" are files, which Qt never sees.
    DisplayGuard guard(Startup::programName());
    QApplication qtApp(qtArgc, argv);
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
    // Loading starts now and ends once the window runs; an error box names a bad file.
    if (!run.table.isEmpty())
        Form1->openDatabase(run.file, run.table);
    else if (!run.file.isEmpty())
        Form1->openFile(run.file);
    else if (run.sampleRows >= 0)
        Form1->openSample(run.sampleRows);
    return application.run();
}
