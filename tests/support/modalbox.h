#pragma once

// Modal message boxes in tests: every box that shows is read and closed at once, so a box that
// comes late, or one nobody expected, can never leave a test waiting in its event loop.
//
//     const modalbox::Seen box = modalbox::expect([&] { run(form->BtnEdit); }, Title, u"Projektmodul"_s);
//     QVERIFY2(box.ok(), qPrintable(box.failure));
//
// expect() wants exactly one box from the action, with that caption and text. A modalbox::Closer
// alone closes whatever shows while it lives and lists it, for runs that count boxes.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace modalbox {

// What a box showed before it was closed.
struct Seen
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    Qt::TextFormat textFormat = Qt::AutoText;  // the box's own setting
    Qt::TextFormat labelFormat = Qt::AutoText; // how its label reads the text
    QString detailedText;                      // behind the details button
    QRect geometry;                            // where the box was once shown, its frame left out
    QRect available;                           // its screen's available area
    bool closedByKey = true;                   // false when the close key left the box open and OK closed it
    QString failure; // expect(): why the box was not the one expected; empty when it was

    bool ok() const { return failure.isEmpty(); }
};

// While it lives, closes every message box as soon as its dialog loop runs: with closeKey, or
// with its OK button when closeKey is 0 or does not close it.
class Closer : public QObject
{
public:
    explicit Closer(int closeKey = 0) : m_closeKey(closeKey) { qApp->installEventFilter(this); }
    ~Closer() override { qApp->removeEventFilter(this); }

    const QList<Seen> &boxes() const { return m_boxes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box)
            return false;
        Seen seen;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = int(box->buttons().size());
        seen.textFormat = box->textFormat();
        seen.detailedText = box->detailedText();
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.labelFormat = label->textFormat();
        m_boxes.append(seen);
        const qsizetype index = m_boxes.size() - 1;
        // The box shows before exec() enters its loop; closed right now, that loop would never end.
        QTimer::singleShot(0, box, [this, index, box = QPointer<QMessageBox>(box)] {
            if (!box || !box->isVisible())
                return;
            m_boxes[index].geometry = box->geometry();
            if (box->screen())
                m_boxes[index].available = box->screen()->availableGeometry();
            if (m_closeKey) {
                QTest::keyClick(box, Qt::Key(m_closeKey));
                m_boxes[index].closedByKey = !box->isVisible();
            }
            if (box->isVisible())
                box->button(QMessageBox::Ok)->click();
        });
        return false;
    }

private:
    int m_closeKey;
    QList<Seen> m_boxes;
};

// Runs action, which must bring up one message box with this caption and text; closes it and
// returns what it showed. The test fails rather than hangs when no box comes within timeoutMs:
// if the action waits in an event loop of its own, that loop is ended then.
inline Seen expect(const std::function<void()> &action, const QString &caption, const QString &text,
                   int closeKey = 0, int timeoutMs = 10000)
{
    Closer closer(closeKey);
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (closer.boxes().isEmpty()) {
            timedOut = true;
            QCoreApplication::exit(1);
        }
    });
    deadline.start(timeoutMs);
    action();
    deadline.stop();
    if (timedOut) {
        // exit() leaves every later event loop of the thread to return at once; a loop of the
        // application's own clears that again.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    using namespace Qt::StringLiterals;
    const QString wanted = u"a box \"%1\" under \"%2\""_s.arg(text, caption);
    Seen seen = closer.boxes().value(0);
    if (closer.boxes().isEmpty())
        seen.failure = timedOut ? u"%1 did not come within %2 ms"_s.arg(wanted).arg(timeoutMs)
                                : u"%1 was expected, none came"_s.arg(wanted);
    else if (closer.boxes().size() > 1)
        seen.failure = u"%1 boxes came, the last \"%2\"; expected %3"_s.arg(closer.boxes().size())
                           .arg(closer.boxes().last().text, wanted);
    else if (seen.caption != caption || seen.text != text)
        seen.failure = u"a box \"%1\" under \"%2\" came; expected %3"_s.arg(seen.text, seen.caption, wanted);
    return seen;
}

} // namespace modalbox
