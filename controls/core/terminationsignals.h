#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (the terminal or session went away) into a Qt signal on the event loop's
// thread, so a request from outside to end the program ends it the same orderly way as a click on Exit. The
// signal handler itself only writes the signal's number into a pipe (write() may be called from a handler);
// the event loop reads it. One instance at a time; the previous handlers come back when it is destroyed.
class ZARVEL_CORE_EXPORT TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received(int signal);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previousTerm = {};
    struct sigaction m_previousInt = {};
    struct sigaction m_previousHup = {};
};
