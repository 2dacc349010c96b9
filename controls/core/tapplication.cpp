/*
 * Runs the program around one application object, which registers fonts, watches for termination
 * signals, shows the main form and reports errors. An exception caught by guardedCall() reaches
 * guarded::report(), which passes it to the live instance; messageOf() turns it into text for a
 * modal box. Without an instance the text is logged instead.
 */
#include <zarvel/core/tapplication.h>

#include <zarvel/core/corelogging.h>
#include <zarvel/core/error.h>
#include <zarvel/core/fonts.h>
#include <zarvel/core/guardedcall.h>
#include <zarvel/core/terminationsignals.h>

#include <QApplication>
#include <QDebug>

namespace {
TApplication *s_instance = nullptr;

QString messageOf(std::exception_ptr error, bool *abort)
{
    *abort = false;
    // Rethrowing gives access to the exception's type. AbortError derives from Error, so its
    // clause must come first, or an abort would count as an error with an empty message.
    try {
        std::rethrow_exception(error);
    } catch (const AbortError &) {
        *abort = true;
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    return QString();
}
} // namespace

void guarded::report(std::exception_ptr error) noexcept
{
    // This function is noexcept, so an exception thrown while reporting would end the program if
    // it were not caught here.
    try {
        if (auto *app = TApplication::instance()) {
            app->handleException(error);
            return;
        }
        bool abort = false;
        const QString message = messageOf(error, &abort);
        if (!abort)
            qCWarning(lcZarvelCore).noquote() << "Unhandled error in a handler:" << message;
    } catch (...) {
        qCWarning(lcZarvelCore, "An error could not be reported");
    }
}

TApplication::TApplication()
{
    Q_ASSERT_X(!s_instance, "TApplication", "only one application object");
    s_instance = this;
}

TApplication::~TApplication()
{
    delete m_mainForm;
    if (s_instance == this)
        s_instance = nullptr;
}

TApplication *TApplication::instance()
{
    return s_instance;
}

void TApplication::initialize()
{
    registerFonts();
    // A second call keeps the existing watcher, because only one may exist at a time.
    if (!m_terminationSignals) {
        m_terminationSignals = new TerminationSignals(this);
        connect(m_terminationSignals, &TerminationSignals::received, this, &TApplication::terminate);
    }
}

void TApplication::setIdentity(const QString &name)
{
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(name);
    // An empty display name, set on purpose, keeps the platform from appending one to titles.
    QApplication::setApplicationDisplayName(QString());
}

int TApplication::run()
{
    if (m_mainForm)
        m_mainForm->show();
    const int code = QApplication::exec();
    // The QPointer turns null with this delete, so the one in the destructor then does nothing.
    delete m_mainForm;
    return code;
}

void TApplication::terminate()
{
    // Makes exec() in run() return 0, also after SIGTERM or SIGINT. Qt ignores the call while no
    // event loop is running.
    QCoreApplication::exit(0);
}

void TApplication::handleException(std::exception_ptr error)
{
    bool abort = false;
    const QString message = messageOf(error, &abort);
    if (!abort)
        showException(message);
}

void TApplication::showException(const QString &message)
{
    messageBox(withFullStop(message), QMessageBox::Critical);
}

void TApplication::messageBox(const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, m_title, text, QMessageBox::Ok, m_mainForm);
    // Messages carry outside text (a module's name): shown as it is, never read as mark-up.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString TApplication::withFullStop(const QString &message)
{
    // Compares character codes, where '.' is 46: "Failed" ends in 'd' (100) and becomes "Failed.",
    // while "Failed!" ends in '!' (33) and stays. The empty check must come first, as back() needs
    // a character.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}
