#pragma once

// The component fields are Qt properties, so their classes must be complete here.
#include <zarvel/form/tform.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/styling/tappstyler.h>
#include <zarvel/styling/tformstyler.h>
#include <zarvel/styling/tstatusbarstyler.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/tdockpanel.h>
#include <zarvel/widgets/tpagerpage.h>
#include <zarvel/widgets/tsmoothlabel.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>
#include <zarvel/widgets/ttoolbarpager.h>
#include <zarvel/widgets/ttoolbarseparator.h>

namespace Zarvel {
class TGroupListContent;
class TListGroup;
} // namespace Zarvel

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListContent;
using Zarvel::TListGroup;

class TableEditing;
class DatabaseEditing;
class TableLoader;

// The program's one window. Its components come from ui/mainform.json; the form reader fills
// the fields below by name and binds the resource's events to the slots of the same names.
class TForm1 : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TToolBarPager *ToolBarPager1 MEMBER ToolBarPager1)
    Q_PROPERTY(TPagerPage *ToolBarPager11 MEMBER ToolBarPager11)
    Q_PROPERTY(TFormStyler *FormStyler1 MEMBER FormStyler1)
    Q_PROPERTY(TAppStyler *AppStyler1 MEMBER AppStyler1)
    Q_PROPERTY(TToolBarStyler *ToolBarStyler1 MEMBER ToolBarStyler1)
    Q_PROPERTY(TSmoothLabel *SmoothLabel1 MEMBER SmoothLabel1)
    Q_PROPERTY(TDockPanel *DockPanel1 MEMBER DockPanel1)
    Q_PROPERTY(TToolBar *ToolBar1 MEMBER ToolBar1)
    Q_PROPERTY(TToolBarButton *BtnNeu MEMBER BtnNeu)
    Q_PROPERTY(TToolBarButton *BtnEdit MEMBER BtnEdit)
    Q_PROPERTY(TToolBarSeparator *ToolBarSeparator1 MEMBER ToolBarSeparator1)
    Q_PROPERTY(TToolBarButton *Btn MEMBER Btn)
    Q_PROPERTY(TGroupList *GroupList1 MEMBER GroupList1)
    Q_PROPERTY(TStyledCheckBox *chkVorschauaktiv MEMBER chkVorschauaktiv)
    Q_PROPERTY(TToolBarSeparator *ToolBarSeparator2 MEMBER ToolBarSeparator2)
    Q_PROPERTY(TToolBarButton *BtnCheck MEMBER BtnCheck)
    Q_PROPERTY(TStatusBarStyler *StatusBarStyler1 MEMBER StatusBarStyler1)
    Q_PROPERTY(TStyledStatusBar *StatusBar1 MEMBER StatusBar1)

public:
    // Reads the form resource; throws Error when it is faulty.
    explicit TForm1(QWidget *parent = nullptr);
    // Reads the given resource instead of the program's own, its pictures from the program's;
    // for feeding the reader resources from elsewhere.
    explicit TForm1(const QByteArray &resource, QWidget *parent = nullptr);
    ~TForm1() override;

    TToolBarPager *ToolBarPager1 = nullptr;
    TPagerPage *ToolBarPager11 = nullptr;
    TFormStyler *FormStyler1 = nullptr;
    TAppStyler *AppStyler1 = nullptr;
    TToolBarStyler *ToolBarStyler1 = nullptr;
    TSmoothLabel *SmoothLabel1 = nullptr;
    TDockPanel *DockPanel1 = nullptr;
    TToolBar *ToolBar1 = nullptr;
    TToolBarButton *BtnNeu = nullptr;
    TToolBarButton *BtnEdit = nullptr;
    TToolBarSeparator *ToolBarSeparator1 = nullptr;
    TToolBarButton *Btn = nullptr;
    TGroupList *GroupList1 = nullptr;
    TStyledCheckBox *chkVorschauaktiv = nullptr;
    TToolBarSeparator *ToolBarSeparator2 = nullptr;
    TToolBarButton *BtnCheck = nullptr;
    TStatusBarStyler *StatusBarStyler1 = nullptr;
    TStyledStatusBar *StatusBar1 = nullptr;

    // Reads a table file off the user-interface thread and shows it once it is read whole; a
    // bad file gets the application's error box, Cancel and errors leave the list as it was.
    // Ctrl+O and a file dropped on the window come here. An SQLite file (known by its first
    // bytes) or a postgresql:// URL is read as a database's table. Nothing starts while a read
    // runs.
    void openFile(const QString &path);
    // Reads a database's table (--table NAME) the same way.
    void openDatabase(const QString &location, const QString &table);
    // Shows that many generated rows (--sample-rows), made off the user-interface thread as a
    // file is read, with the same progress dialog after half a second and Cancel.
    void openSample(qint64 rows);
    // Replaces the list's rows by content's, every group expanded. Selection, focus and status
    // bar then follow the start-up rule: the first row of the second group (of the first when
    // there is one group) is selected and focused and the status bar shows it as after a click
    // on it; without a row there, the first group is focused and the status bar names it.
    void showContent(TGroupListContent &&content);
    TableLoader *tableLoader() const { return m_loader; }
    // Saving, undo and the edits of a file the list shows.
    TableEditing *tableEditing() const { return m_editing; }
    DatabaseEditing *databaseEditing() const { return m_databaseEditing; }

public Q_SLOTS:
    void BtnClick(QObject *Sender);
    void FormCreate(QObject *Sender);
    void chkVorschauaktivClick(QObject *Sender);
    void BtnCheckClick(QObject *Sender);
    void BtnEditClick(QObject *Sender);
    void GroupList1ItemClick(QObject *Sender, PGLItem Item, int Column);
    void GroupList1GroupClick(QObject *Sender, PGLItem Item);
    void BtnNeuClick(QObject *Sender);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A window too big for the screen: the list gives up the room, the frame around it shrinks.
    void shrinkBy(QSize loss) override;

private:
    void FillModuleList();
    void setPanelText(int index, const QString &text);
    void selectAsAtStart();
    void openFileDialog();
    // A row of a database came in: the status bar names it if it named the row before its
    // texts were there.
    void rowsWritten(int group, int first, int count);

    TableLoader *m_loader = nullptr;
    TableEditing *m_editing = nullptr;
    DatabaseEditing *m_databaseEditing = nullptr;
    // The row the status bar names while its texts are still to come; group nullptr for none.
    struct AwaitedRow
    {
        const TListGroup *group = nullptr;
        int row = -1;
    } m_awaitedRow;
};

// The main form, set when it is created.
extern TForm1 *Form1;

// Registers the component classes the form resource uses.
void registerComponentClasses();
