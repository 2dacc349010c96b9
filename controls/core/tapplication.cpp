#include <zarvel/core/tapplication.h>

#include <zarvel/core/corelogging.h>
#include <zarvel/core/error.h>
#include <zarvel/core/fonts.h>
#include <zarvel/core/guardedcall.h>
#include <zarvel/core/terminationsignals.h>
#include <zarvel/core/textexcerpt.h>

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
TApplication *s_instance = nullptr;

// A box shows at most this much of its text; a longer text shows its beginning, the whole of it
// (up to DetailChars) behind the box's details button, so the box stays on the screen.
constexpr int BoxLines = 12;
constexpr qsizetype BoxLineChars = 300;
constexpr qsizetype BoxChars = 1000;
constexpr qsizetype DetailChars = 64 * 1024;
// Beside its title a drawn caption holds the window's icon, three buttons and their margins.
constexpr int CaptionReserve = 160;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text as the box can show it whole, or, when it is too long for that, its first lines, each
// cut to its beginning, a line that is one word no wider than width.
QString boxText(const QString &text, const QFontMetrics &metrics, int width)
{
    QString shown;
    qsizetype begin = 0;
    bool cut = text.size() > BoxChars;
    for (int line = 0; line < BoxLines && begin <= text.size(); ++line) {
        qsizetype end = begin;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        const QStringView whole = QStringView(text).sliced(begin, end - begin);
        QString part = textExcerpt(whole, BoxLineChars);
        // The box wraps a line between words; a line that is one word goes only as wide as width.
        if (!part.contains(u' ') && metrics.horizontalAdvance(part) > width) {
            part = metrics.elidedText(part, Qt::ElideRight, width, Qt::TextSingleLine);
            if (!part.endsWith(u'…'))
                part += u'…';
        }
        cut = cut || part != whole;
        if (line > 0)
            shown += u'\n';
        shown += part;
        // CRLF is one break.
        begin = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        if (line == BoxLines - 1 && begin <= text.size()) {
            cut = true;
            shown += u"\n…"_s;
        }
    }
    return cut ? shown : text;
}

QString messageOf(std::exception_ptr error, bool *abort)
{
    *abort = false;
    try {
        std::rethrow_exception(error);
    } catch (const Zarvel::AbortError &) {
        *abort = true;
    } catch (const Zarvel::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    return QString();
}
} // namespace

void Zarvel::guarded::report(std::exception_ptr error) noexcept
{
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
    QMessageBox box(icon, m_title, QString(), QMessageBox::Ok, m_mainForm);
    // Messages carry outside text (a module's name): shown as it is, never read as mark-up.
    box.setTextFormat(Qt::PlainText);
    // Half the screen's width leaves the box room for its icon and margins on any screen.
    const QScreen *screen = m_mainForm ? m_mainForm->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() / 2 : 600;
    const QString shown = boxText(text, box.fontMetrics(), width);
    box.setText(shown);
    if (shown != text)
        box.setDetailedText(text.size() > DetailChars ? text.first(DetailChars) + u'…' : text);
    // Where the program draws its windows' captions itself (Wayland, unless the compositor
    // decorates them), a box as narrow as a short text cuts its title: it is made wide enough
    // for the title beside the caption's icon and buttons, within the same half screen.
    if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
        QFont captionFont = box.font();
        captionFont.setBold(true);
        const int room = QFontMetrics(captionFont).horizontalAdvance(m_title) + CaptionReserve;
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(std::min(room, width), 0), grid->rowCount(), 0, 1,
                          grid->columnCount());
    }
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
