#include "displayguard.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QMessageLogger>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// One guard at a time, before the event loop: Qt calls the handler on the main thread.
QString guardedProgram;
QList<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;
bool guarding = false;

// Why the window system did not open, from what the platform plugins said before Qt gave up: the
// plugins' own reasons ("could not connect to display :1"), else the plugin loader's, else Qt's.
QString reason(const QString &fatal)
{
    QStringList own, loader;
    for (const HeldMessage &m : std::as_const(held)) {
        if (m.type == QtDebugMsg || m.type == QtInfoMsg)
            continue;
        (m.category == "qt.qpa.plugin" ? loader : own).append(m.text.trimmed());
    }
    if (!own.isEmpty())
        return own.join(u"; "_s);
    if (!loader.isEmpty())
        return loader.join(u"; "_s);
    return fatal.section(u'\n', 0, 0).trimmed();
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.append({type, QByteArray(context.category), text});
        return;
    }
    const QString line = u"%1: cannot open a display: %2\n"_s.arg(guardedProgram, reason(text));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Returning would abort; nothing of the program runs yet that needs an orderly end.
    std::_Exit(1);
}

} // namespace

DisplayGuard::DisplayGuard(const QString &program)
{
    // Asked to abort on a warning, Qt would abort after a held one, silently: no guard then.
    if (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") || qEnvironmentVariableIsSet("QT_FATAL_CRITICALS"))
        return;
    guardedProgram = program;
    held.clear();
    guarding = true;
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard()
{
    release();
}

void DisplayGuard::release()
{
    if (!guarding)
        return;
    guarding = false;
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> messages = std::exchange(held, {});
    for (const HeldMessage &m : messages) {
        const QMessageLogger logger(nullptr, 0, nullptr,
                                    m.category.isEmpty() ? nullptr : m.category.constData());
        switch (m.type) {
        case QtDebugMsg:
            logger.debug().noquote() << m.text;
            break;
        case QtInfoMsg:
            logger.info().noquote() << m.text;
            break;
        case QtWarningMsg:
            logger.warning().noquote() << m.text;
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical().noquote() << m.text;
            break;
        }
    }
}
