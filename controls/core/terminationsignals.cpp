#include <zarvel/core/terminationsignals.h>

#include <zarvel/core/corelogging.h>

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The write end of the pipe, read by the handler; -1 while no instance exists.
volatile sig_atomic_t s_writeEnd = -1;

extern "C" void onTerminationSignal(int signal)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a request to end; losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &number, 1);
    errno = savedErrno;
}

void install(int signal, struct sigaction *previous)
{
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, previous);
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    Q_ASSERT_X(s_writeEnd == -1, "TerminationSignals", "only one instance at a time");
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcZarvelCore,
                  "TerminationSignals: no pipe, SIGTERM, SIGINT and SIGHUP keep their default action");
        return;
    }
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    s_writeEnd = m_pipe[1];
    install(SIGTERM, &m_previousTerm);
    install(SIGINT, &m_previousInt);
    install(SIGHUP, &m_previousHup);
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] == -1)
        return;
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGHUP, &m_previousHup, nullptr);
    s_writeEnd = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::readPipe()
{
    unsigned char number = 0;
    while (::read(m_pipe[0], &number, 1) == 1)
        emit received(number);
}
