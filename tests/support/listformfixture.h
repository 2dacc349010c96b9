#pragma once

// The real main form on screen with its module list, for the list's input tests: clicks and
// keys at points the list's own geometry gives, and the list's events recorded as text.

#include "mainform.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QStringList>
#include <QtTest>

#include <memory>

using Zarvel::GroupListGeometry;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

class ListFormFixture
{
public:
    std::unique_ptr<TApplication> app;
    std::unique_ptr<TForm1> form;
    TGroupList *list = nullptr;
    // "item <name> <column>" and "group <caption>", in the order raised.
    QStringList events;

    // Shows the form; with record, the list's events are recorded instead of handled.
    bool show(bool record = true)
    {
        app = std::make_unique<TApplication>();
        app->initialize();
        app->setTitle(QStringLiteral("Fendrik - Arbeiten mit Talvor Komponenten"));
        form = std::make_unique<TForm1>();
        list = form->GroupList1;
        if (record) {
            list->OnItemClick.setHandler([this](QObject *, PGLItem item, int column) {
                events << QStringLiteral("item %1 %2").arg(name(item)).arg(column);
            });
            list->OnGroupClick.setHandler(
                [this](QObject *, PGLItem item) { events << QStringLiteral("group %1").arg(name(item)); });
        }
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    ~ListFormFixture()
    {
        form.reset();
        app.reset();
    }

    const GroupListGeometry &geo() const { return TGroupListPrivate::get(list)->geometry; }
    PGLItem row(int group, int index) const { return list->groupAt(group)->rowAt(index); }
    PGLItem groupRow(int group) const { return list->groupAt(group)->node(); }
    QRect rectOf(PGLItem node) const { return geo().rowOf(node).rect; }
    QRect cell(PGLItem node, int column) const { return geo().cellRect(rectOf(node), column); }
    QString name(PGLItem node) const
    {
        return node ? list->nodeTexts(node).value(0) : QStringLiteral("none");
    }
    // "selected=<name> focused=<name>"
    QString state() const
    {
        return QStringLiteral("selected=%1 focused=%2")
            .arg(name(list->selectedNode()), name(list->focusedNode()));
    }
    // Row names of a group in their order, joined by blanks.
    QString order(int group) const
    {
        QStringList names;
        const TListGroup *g = list->groupAt(group);
        for (int i = 0; i < g->rowCount(); ++i)
            names << name(g->rowAt(i));
        return names.join(u' ');
    }

    void click(QPoint viewportPoint, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(list->viewport(), button, {}, viewportPoint);
    }
    // As a real double-click arrives: press, release, double-click press, release.
    void doubleClick(QPoint viewportPoint)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, viewportPoint);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, viewportPoint);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, viewportPoint);
    }
    void clickHeader(int x) { QTest::mouseClick(list->header(), Qt::LeftButton, {}, QPoint(x, 10)); }
    // Presses at from, moves in steps to to, releases there, all on the header.
    void dragHeader(int from, int to)
    {
        QWidget *header = list->header();
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(from, 10));
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(header, QPoint(from + (to - from) * i / steps, 10));
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(to, 10));
    }
};
