#include "mainform.h"
#include "tapplication.h"
#include "tstatuspanels.h"

#include <QAccessible>
#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {
struct Found
{
    QAccessibleInterface *iface;
    QAccessibleInterface *parent; // the node the walk came from
};

// Every node below root, depth first, each with the node it was reached from.
QList<Found> walk(QAccessibleInterface *root)
{
    QList<Found> all;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *c = root->child(i);
        if (!c)
            continue;
        all.append(Found{c, root});
        all.append(walk(c));
    }
    return all;
}

QStringList actionsOf(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}
} // namespace

// The real main form as assistive tools see it through Qt's accessibility interfaces.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    QPointer<TForm1> form;

    QAccessibleInterface *formInterface() const { return QAccessible::queryAccessibleInterface(form.data()); }
    // The one node of the tree with this role and name.
    QAccessibleInterface *find(QAccessible::Role role, const QString &name) const
    {
        QAccessibleInterface *match = nullptr;
        for (const Found &f : walk(formInterface())) {
            if (f.iface->role() == role && f.iface->text(QAccessible::Name) == name) {
                if (match)
                    return nullptr; // not unique
                match = f.iface;
            }
        }
        return match;
    }
    QAccessibleInterface *button(const QString &name) const { return find(QAccessible::Button, name); }

private slots:
    void init()
    {
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        TForm1 *created = nullptr;
        app->createForm(created); // the main form, so that Exit can end the loop
        form = created;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        delete form;
        delete app;
        app = nullptr;
    }

    void treeShowsEveryControl_data();
    void treeShowsEveryControl();
    void everyChildKnowsItsParentAndIndex();
    void toolBarListsItsControlsLeftToRight();
    void commandRunsOnceAndNothingWhileDisabled_data();
    void commandRunsOnceAndNothingWhileDisabled();
    void exitActionEndsTheEventLoopWithCodeZero();
    void captionButtonsDoWhatTheirClicksDo();
    void toggleActionTogglesThenRunsOnClickOnce();
    void statusPanelsReadTheirCurrentTexts();
};

void AccessibilityTest::treeShowsEveryControl_data()
{
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QAccessible::Role>("parentRole");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("keyBinding"); // of the first action
    QTest::addColumn<bool>("disabled");

    using R = QAccessible::Role;
    const QStringList none;
    const QStringList press{QAccessibleActionInterface::pressAction()};
    QTest::newRow("pager") << R::Pane << u"Fendrik"_s << 1 << R::Window << none << QString() << false;
    QTest::newRow("minimize") << R::Button << u"Minimieren"_s << 1 << R::Pane << press << QString() << false;
    QTest::newRow("maximize") << R::Button << u"Maximieren"_s << 1 << R::Pane << press << QString() << false;
    QTest::newRow("close") << R::Button << u"Schließen"_s << 1 << R::Pane << press << QString() << false;
    QTest::newRow("tab list") << R::PageTabList << QString() << 1 << R::Pane << none << QString() << false;
    QTest::newRow("tab") << R::PageTab << u"Talvor Gruppen-Liste"_s << 1 << R::PageTabList << press
                         << QString() << false;
    QTest::newRow("page") << R::Pane << u"Talvor Gruppen-Liste"_s << 1 << R::Pane << none << QString() << false;
    QTest::newRow("heading") << R::Heading << u"Talvor Gruppenliste Beispielprogramm"_s << 1 << R::Pane << none
                             << QString() << false;
    QTest::newRow("toolbar") << R::ToolBar << QString() << 1 << R::Pane << none << QString() << false;
    QTest::newRow("New") << R::Button << u"Neu"_s << 1 << R::ToolBar << press << u"Ctrl+N"_s << true;
    QTest::newRow("Edit") << R::Button << u"Bearbeiten"_s << 1 << R::ToolBar << press << u"Ctrl+E"_s << false;
    QTest::newRow("Check") << R::Button << u"Erledigt umschalten"_s << 1 << R::ToolBar << press << u"Ctrl+D"_s
                           << false;
    QTest::newRow("Exit") << R::Button << u"Beenden"_s << 1 << R::ToolBar << press << u"Ctrl+Q"_s << false;
    QTest::newRow("separators") << R::Separator << QString() << 2 << R::ToolBar << none << QString() << false;
    QTest::newRow("check box") << R::CheckBox << u"Vorschauzeile anzeigen?"_s << 1 << R::ToolBar
                               << QStringList{QAccessibleActionInterface::toggleAction(),
                                              QAccessibleActionInterface::setFocusAction()}
                               << QString() << false;
    QTest::newRow("status bar") << R::StatusBar << QString() << 1 << R::Pane << none << QString() << false;
    QTest::newRow("panel 0") << R::StaticText << u"Programm: Norvik.Sendra Plus"_s << 1 << R::StatusBar << none
                             << QString() << false;
    QTest::newRow("panel 1") << R::StaticText << u"Modul Adressbuch"_s << 1 << R::StatusBar << none << QString()
                             << false;
}

void AccessibilityTest::treeShowsEveryControl()
{
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QAccessible::Role, parentRole);
    QFETCH(QStringList, actions);
    QFETCH(QString, keyBinding);
    QFETCH(bool, disabled);

    QAccessibleInterface *root = formInterface();
    QVERIFY(root);
    QCOMPARE(root->role(), QAccessible::Window);
    QCOMPARE(root->text(QAccessible::Name), u"Form1"_s);

    QList<Found> matches;
    for (const Found &f : walk(root)) {
        if (f.iface->role() == role && f.iface->text(QAccessible::Name) == name)
            matches.append(f);
    }
    QCOMPARE(matches.size(), count);
    for (const Found &f : std::as_const(matches)) {
        QCOMPARE(f.parent->role(), parentRole);
        QCOMPARE(actionsOf(f.iface), actions);
        if (!actions.isEmpty())
            QCOMPARE(f.iface->actionInterface()->keyBindingsForAction(actions.first()).value(0), keyBinding);
        const QAccessible::State state = f.iface->state();
        QCOMPARE(bool(state.disabled), disabled);
        QVERIFY(!state.invisible);
        // Each node stands where the control is drawn, inside the window.
        QVERIFY(!f.iface->rect().isEmpty());
        QVERIFY(root->rect().contains(f.iface->rect()));
    }
    if (role == QAccessible::PageTab)
        QVERIFY(matches.first().iface->state().selected);
    if (role == QAccessible::CheckBox) {
        QVERIFY(matches.first().iface->state().checkable);
        QVERIFY(!matches.first().iface->state().checked);
    }
}

void AccessibilityTest::everyChildKnowsItsParentAndIndex()
{
    const QList<Found> all = walk(formInterface());
    QVERIFY(all.size() > 20);
    for (const Found &f : all) {
        const QString what = f.iface->text(QAccessible::Name) + u" under "_s + f.parent->text(QAccessible::Name);
        QVERIFY2(f.iface->isValid(), qPrintable(what));
        QVERIFY2(f.iface->parent() == f.parent, qPrintable(what));
        const int index = f.parent->indexOfChild(f.iface);
        QVERIFY2(index >= 0 && f.parent->child(index) == f.iface, qPrintable(what));
    }
    // The caption buttons are found where they are drawn.
    QAccessibleInterface *close = button(u"Schließen"_s);
    const QPoint middle = close->rect().center();
    QCOMPARE(close->parent()->childAt(middle.x(), middle.y()), close);
}

void AccessibilityTest::toolBarListsItsControlsLeftToRight()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form->ToolBar1);
    QStringList order;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *c = bar->child(i);
        order.append(c->role() == QAccessible::Separator ? u"|"_s : c->text(QAccessible::Name));
    }
    QCOMPARE(order, (QStringList{u"Neu"_s, u"Bearbeiten"_s, u"Erledigt umschalten"_s, u"|"_s, u"Beenden"_s, u"|"_s,
                                 u"Vorschauzeile anzeigen?"_s}));
}

void AccessibilityTest::commandRunsOnceAndNothingWhileDisabled_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("byShortcut"); // else by the press action

    const struct
    {
        const char *label;
        QString button, name;
        QKeySequence keys;
    } commands[] = {
        {"New", u"BtnNeu"_s, u"Neu"_s, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Edit", u"BtnEdit"_s, u"Bearbeiten"_s, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"Check", u"BtnCheck"_s, u"Erledigt umschalten"_s, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Exit", u"Btn"_s, u"Beenden"_s, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto &c : commands) {
        QTest::addRow("%s, press action", c.label) << c.button << c.name << c.keys << false;
        QTest::addRow("%s, shortcut", c.label) << c.button << c.name << c.keys << true;
    }
}

// Each command's OnClick is replaced by a recorder, so the rows see which handler ran, and how
// often, without what the commands do.
void AccessibilityTest::commandRunsOnceAndNothingWhileDisabled()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, accessibleName);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, byShortcut);

    QStringList ran;
    for (TToolBarButton *b : {form->BtnNeu, form->BtnEdit, form->BtnCheck, form->Btn}) {
        b->OnClick.setHandler([&ran](QObject *sender) { ran.append(sender->objectName()); });
    }
    auto *target = form->findChild<TToolBarButton *>(buttonName);
    QAccessibleInterface *iface = button(accessibleName);
    QVERIFY(target && iface);
    QCOMPARE(iface->object(), target);

    // The list has the keyboard, as it has while the user works in it.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->GroupList1->setFocus();
    QTRY_VERIFY(form->GroupList1->hasFocus());
    const auto run = [&] {
        if (byShortcut)
            QTest::keySequence(form->GroupList1, keys);
        else
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };

    target->setEnabled(true);
    run();
    QCOMPARE(ran, QStringList{buttonName});

    target->setEnabled(false);
    QVERIFY(iface->state().disabled);
    run();
    QCOMPARE(ran, QStringList{buttonName});
}

void AccessibilityTest::exitActionEndsTheEventLoopWithCodeZero()
{
    QAccessibleInterface *exit = button(u"Beenden"_s);
    QVERIFY(exit);
    QTimer::singleShot(0, app, [exit] { exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
    // Should the action not end the loop, the test still ends, with a wrong code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, app, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(app->run(), 0);
    QVERIFY(!form); // run() destroys the main form once the loop has ended
}

void AccessibilityTest::captionButtonsDoWhatTheirClicksDo()
{
    QAccessibleInterface *minimize = button(u"Minimieren"_s);
    QAccessibleInterface *maximize = button(u"Maximieren"_s);
    QAccessibleInterface *close = button(u"Schließen"_s);
    QVERIFY(minimize && maximize && close);
    const auto press = [](QAccessibleInterface *iface) {
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(maximize);
    QTRY_VERIFY(form->isMaximized());
    // The same button, now named after what it does next.
    QCOMPARE(maximize->text(QAccessible::Name), u"Wiederherstellen"_s);
    QCOMPARE(button(u"Wiederherstellen"_s), maximize);

    press(maximize);
    QTRY_VERIFY(!form->isMaximized());
    QCOMPARE(maximize->text(QAccessible::Name), u"Maximieren"_s);

    press(minimize);
    QTRY_VERIFY(form->isMinimized());
    form->showNormal();
    QTRY_VERIFY(!form->isMinimized());

    press(close);
    QTRY_VERIFY(!form->isVisible());
}

void AccessibilityTest::toggleActionTogglesThenRunsOnClickOnce()
{
    TStyledCheckBox *box = form->chkVorschauaktiv;
    QList<bool> seen; // Checked as each OnClick found it
    box->OnClick.setHandler([&](QObject *sender) {
        QCOMPARE(sender, box);
        seen.append(box->checked());
    });
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(seen, QList<bool>{true});
    QVERIFY(iface->state().checked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(seen, (QList<bool>{true, false}));
    QVERIFY(!iface->state().checked);

    // Checked set from code raises nothing, and the tree follows it.
    box->setChecked(true);
    QVERIFY(iface->state().checked);
    QCOMPARE(seen.size(), 2);
}

void AccessibilityTest::statusPanelsReadTheirCurrentTexts()
{
    TStatusPanels *panels = form->StatusBar1->panels();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form->StatusBar1);
    QCOMPARE(bar->childCount(), 2);
    panels->item(1)->setText(u"Modul Zeiterfassung"_s);
    panels->item(0)->setText(QString());
    QCOMPARE(bar->child(0)->text(QAccessible::Name), QString());
    QCOMPARE(bar->child(1)->text(QAccessible::Name), u"Modul Zeiterfassung"_s);
    // Panel 1 reaches to the bar's right end, and so does its node.
    const QRect barRect = bar->rect();
    QCOMPARE(bar->child(1)->rect().right(), barRect.right() - 1);
    QCOMPARE(bar->child(0)->rect().width(), 350);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
