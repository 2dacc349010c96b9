#pragma once

#include <QApplication>

#include <cstdlib>

// The one application object of a fuzz target, on the offscreen platform, created once before
// the first input. Qt's messages are dropped (a faulty input makes the reader warn on every
// run) unless ZARVEL_FUZZ_VERBOSE is set.
inline void startFuzzApplication()
{
    static int argc = 1;
    static char name[] = "zarvel-fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ZARVEL_FUZZ_VERBOSE"))
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg) {
                fprintf(stderr, "%s\n", qUtf8Printable(message));
                std::abort();
            }
        });
    static QApplication app(argc, argv);
}
