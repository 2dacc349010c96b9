#include "mainform.h"
#include "startup.h"
#include "tapplication.h"

#include <QApplication>

int main(int, char *argv[])
{
    // The program reads no command line: Qt gets only the program's name.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication qtApp(qtArgc, qtArgv);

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
