#pragma once

// The real main form on screen, for tests that open a user's table or database in it: made
// and shown before each test, gone after it, with what the user reads of it as text.

#include "mainform.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>

#include <QStringList>
#include <QTest>

#include <initializer_list>

class OpenFormFixture
{
protected:
    TApplication *app = nullptr;
    TForm1 *form = nullptr;

    // False when the window did not show.
    bool showForm()
    {
        app = new TApplication;
        app->initialize();
        app->setTitle(QStringLiteral("Fendrik - Arbeiten mit Talvor Komponenten"));
        app->createForm(form);
        form->show();
        return QTest::qWaitForWindowExposed(form);
    }
    void closeForm()
    {
        delete form;
        delete app;
        form = nullptr;
        app = nullptr;
    }

    QString panel(int i) const { return form->StatusBar1->panels()->item(i)->text(); }
    bool loadDone() const { return !form->tableLoader()->isLoading(); }
    // Every group's caption with its rows, each row its texts in columns joined by ':'.
    QString shownTexts(std::initializer_list<int> columns) const
    {
        QStringList groups;
        for (int g = 0; g < form->GroupList1->groupCount(); ++g) {
            const Zarvel::TListGroup *group = form->GroupList1->groupAt(g);
            QStringList rows{group->caption()};
            for (int r = 0; r < group->rowCount(); ++r) {
                QStringList texts;
                for (const int column : columns)
                    texts.append(group->rowTextsAt(r).value(column));
                rows.append(texts.join(u':'));
            }
            groups.append(rows.join(u','));
        }
        return groups.join(u'|');
    }
};
