#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>

class TerminationSignals;

// The application object: title, main form, event loop and the default error box. Needs a
// QApplication to exist; one TApplication at a time.
class ZARVEL_CORE_EXPORT TApplication : public QObject
{
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    static TApplication *instance();

    // Registers the fonts the window needs and prepares the runtime; from then on SIGTERM,
    // SIGINT and SIGHUP end the event loop as terminate() does.
    void initialize();

    // The name the desktop knows the program by: the application name (and so the window
    // class the task bar groups by) and the desktop entry's name. Window titles stay as the
    // forms set them: no application name is appended to them.
    void setIdentity(const QString &name);

    bool mainFormOnTaskBar() const { return m_mainFormOnTaskBar; }
    void setMainFormOnTaskBar(bool on) { m_mainFormOnTaskBar = on; }
    // The caption of the application's message boxes; shown nowhere else.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Creates a form; the first form created becomes the main form. An error while the form
    // reads its resource propagates to the caller.
    template <class T> void createForm(T *&ref)
    {
        ref = new T();
        if (!m_mainForm)
            m_mainForm = ref;
    }

    QWidget *mainForm() const { return m_mainForm; }

    // Shows the main form and runs the event loop until terminate(); the main form is
    // destroyed before it returns. Returns the exit code.
    int run();
    void terminate();

    // The default error box: message with the full-stop rule, error icon, one OK button,
    // captioned with the title. A Zarvel::AbortError shows nothing.
    void handleException(std::exception_ptr error);
    void showException(const QString &message);
    // A modal message box captioned with the title; its text shows as plain text. A text too long
    // for a box on the screen (a name of thousands of characters or lines) shows its first lines,
    // each cut to its beginning, and the whole text behind the box's details button.
    void messageBox(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);

    // Appends a full stop when the last character's code lies above that of '.'.
    static QString withFullStop(const QString &message);

private:
    QString m_title;
    bool m_mainFormOnTaskBar = false;
    QPointer<QWidget> m_mainForm;
    TerminationSignals *m_terminationSignals = nullptr;
};
