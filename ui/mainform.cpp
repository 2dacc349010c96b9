#include "mainform.h"

#include "databaseediting.h"
#include "nativefilename.h"
#include "rowstiming.h"
#include "tabledocument.h"
#include "tableediting.h"
#include "tableloader.h"
#include "windowedrows.h"
#include <zarvel/accessibility/accessiblefactory.h>
#include <zarvel/core/componentregistry.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/list/registerlistclasses.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>
#include <zarvel/widgets/registercontrols.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QShortcut>

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using Zarvel::installGroupListAccessibleFactory;
using Zarvel::PGLItem;
using Zarvel::registerListClasses;
using Zarvel::TGLTexts;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

// The destructor resets it when the form it points to goes away, so it is not left dangling.
TForm1 *Form1 = nullptr;

namespace {
// Position of the done flag among a module row's texts.
constexpr int DoneText = 4;
} // namespace

void registerComponentClasses()
{
    registerControlClasses();
    registerListClasses();
    Zarvel::ComponentRegistry::instance().add<TForm1>(u"TForm1"_s);
}

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    registerComponentClasses();
    installAccessibleFactory();
    installGroupListAccessibleFactory();
    loadFromResource(u":/ui/mainform.json"_s);

    m_loader = new TableLoader(this);
    m_editing = new TableEditing(this, GroupList1);
    m_databaseEditing = new DatabaseEditing(this, GroupList1);
    connect(m_loader, &TableLoader::loaded, this, [this] {
        // Before the content is shown: the first rows may be written while it is selected.
        if (WindowedRows *rows = m_loader->windowedRows())
            connect(rows, &WindowedRows::rowsWritten, this, &TForm1::rowsWritten);
        showContent(m_loader->takeContent());
        m_editing->opened(m_loader->takeOrigin());
        m_databaseEditing->opened(m_loader->shownDatabase(), m_loader->windowedRows());
    });
    connect(m_loader, &TableLoader::failed, this,
            [](const QString &message) { TApplication::instance()->showException(message); });
    RowsTiming::watch(GroupList1);
    auto *open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, &TForm1::openFileDialog);
    setAcceptDrops(true);
}

// Builds the form from the bytes given. It sets up neither loader nor shortcut nor drops, so
// openFile and openFileDialog, which use the loader, belong to forms made by the other
// constructor.
TForm1::TForm1(const QByteArray &resource, QWidget *parent) : TForm(parent)
{
    registerComponentClasses();
    installAccessibleFactory();
    installGroupListAccessibleFactory();
    loadFromResource(resource, u":/ui"_s);
}

TForm1::~TForm1()
{
    // Another form may be the global one; destroying this form must not clear that pointer.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::BtnClick(QObject *)
{
    if (m_editing && !m_editing->mayLeave())
        return;
    TApplication::instance()->terminate();
}

void TForm1::FormCreate(QObject *)
{
    GroupList1->setDoubleBuffered(false);
    FillModuleList();
}

void TForm1::FillModuleList()
{
    struct Module
    {
        QString name, start, progress, finish, done, description;
    };
    const auto addRows = [this](TListGroup *group, std::initializer_list<Module> modules) {
        for (const Module &m : modules)
            GroupList1->addRow(group, {m.name, m.start, m.progress, m.finish, m.done, m.description});
    };

    GroupList1->clear();
    addRows(GroupList1->addGroup(u"Norvik.Glavo 2009"_s),
            {
                {u"Adressbuch"_s, u"01.10.2008"_s, u"70"_s, u"01.07.2009"_s, u"0"_s,
                 u"Verwaltung von Adressdaten"_s},
                {u"Projektmodul"_s, u"01.10.2008"_s, u"60"_s, u"01.07.2009"_s, u"0"_s,
                 u"Verwaltung von Projektdaten"_s},
                {u"Firmenmodul"_s, u"01.08.2008"_s, u"100"_s, u"01.07.2009"_s, u"1"_s,
                 u"Verwaltung von Mitarbeiterdaten"_s},
            });
    addRows(GroupList1->addGroup(u"Norvik.Sendra Plus"_s),
            {
                {u"Adressbuch"_s, u"01.12.2008"_s, u"30"_s, u"01.10.2009"_s, u"0"_s,
                 u"Verwaltung von Adressdaten"_s},
                {u"Aufgabenmodul"_s, u"01.12.2008"_s, u"70"_s, u"01.10.2009"_s, u"0"_s,
                 u"Verwaltung von Aufgaben"_s},
                {u"Firmenmodul"_s, u"01.12.2008"_s, u"100"_s, u"01.10.2009"_s, u"1"_s,
                 u"Verwaltung von Mitarbeiterdaten"_s},
            });

    // The checked forms: a fault here is the error box, not a silent nullptr.
    TListGroup *group = GroupList1->checkedGroupAt(1);
    if (group->rowCount() <= 0)
        return;
    PGLItem item = group->checkedRowAt(0);
    GroupList1->selectNode(item);
    GroupList1->setFocusedNode(item);
    GroupList1ItemClick(this, item, 0);
}

void TForm1::openFile(const QString &path)
{
    if (m_loader->isLoading() || (m_editing && !m_editing->mayLeave()))
        return;
    // The content keeps the keys of the column the list is sorted by now, so that the first
    // key press after the load answers at once.
    m_loader->load(path, GroupList1->sortColumn());
}

void TForm1::openDatabase(const QString &location, const QString &table)
{
    m_loader->loadDatabase(location, table, GroupList1->sortColumn());
}

void TForm1::openSample(qint64 rows)
{
    m_loader->loadSample(rows, GroupList1->sortColumn());
}

void TForm1::openFileDialog()
{
    if (m_loader->isLoading())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, u"Tabelle öffnen"_s, QString(),
                                     u"Tabellen (*.csv *.tsv *.txt *.sqlite *.db);;Alle Dateien (*)"_s);
    if (!path.isEmpty())
        openFile(path);
}

// Takes exactly one local file, and none while a load is running; several files or a web address
// are left unaccepted.
void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile() && !m_loader->isLoading())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    openFile(NativeFileName::fromLocalFileUrl(urls.first()));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_editing && !m_editing->mayLeave()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void TForm1::showContent(TGroupListContent &&content)
{
    GroupList1->beginUpdate();
    GroupList1->setContent(std::move(content));
    selectAsAtStart();
    RowsTiming::expect(GroupList1, "table rows painted");
    GroupList1->endUpdate();
#ifdef __GLIBC__
    // The old rows' memory goes back to the system: the C library keeps freed pages of a big
    // table otherwise, hundreds of megabytes after a small file took its place.
    malloc_trim(0);
#endif
}

// Prefers the first row of the second group, as FillModuleList does, and falls back step by step:
// with one group that group is used, and if the chosen group has no rows the first group's own
// node gets the focus. With no groups at all both panels are emptied.
void TForm1::selectAsAtStart()
{
    const int groups = GroupList1->groupCount();
    TListGroup *group = groups > 1 ? GroupList1->groupAt(1) : groups == 1 ? GroupList1->groupAt(0) : nullptr;
    if (group && group->rowCount() > 0) {
        PGLItem item = group->rowAt(0);
        GroupList1->selectNode(item);
        GroupList1->setFocusedNode(item);
        GroupList1ItemClick(this, item, 0);
        return;
    }
    if (groups > 0) {
        // The focus is set before the handler runs, because GroupList1GroupClick returns early
        // when the list has no focused node.
        GroupList1->setFocusedNode(GroupList1->groupAt(0)->node());
        GroupList1GroupClick(this, GroupList1->groupAt(0)->node());
        return;
    }
    setPanelText(0, QString());
    setPanelText(1, QString());
}

// The resource decides how many panels the bar has; a text for a panel it lacks is dropped.
void TForm1::setPanelText(int index, const QString &text)
{
    if (TStatusPanel *panel = StatusBar1->panels()->item(index))
        panel->setText(text);
}

void TForm1::GroupList1ItemClick(QObject *, PGLItem Item, int)
{
    if (!Item)
        return;
    BtnNeu->setEnabled(GroupList1->isGroup(Item));
    TListGroup *group = GroupList1->groupOfNode(Item);
    const TGLTexts texts = GroupList1->nodeTexts(Item);
    // Panels read mark-up; names and captions must show as typed.
    setPanelText(0, TStatusPanel::verbatim(u"Programm: "_s + group->caption()));
    setPanelText(1, TStatusPanel::verbatim(u"Modul "_s + texts.value(0)));
    // A row of a database not fetched yet is named again once it is.
    m_awaitedRow = {};
    if (texts.isEmpty() && group && group->holdsPlaces())
        m_awaitedRow = {group, group->indexOfRow(Item)};
}

void TForm1::rowsWritten(int group, int first, int count)
{
    if (!m_awaitedRow.group || group >= GroupList1->groupCount() ||
        GroupList1->groupAt(group) != m_awaitedRow.group || m_awaitedRow.row < first ||
        m_awaitedRow.row >= first + count)
        return;
    TListGroup *named = GroupList1->groupAt(group);
    const int row = std::exchange(m_awaitedRow, {}).row;
    setPanelText(1, TStatusPanel::verbatim(u"Modul "_s + named->rowTextsAt(row).value(0)));
}

void TForm1::GroupList1GroupClick(QObject *, PGLItem Item)
{
    // The guard asks the list, not the argument; a missing item is refused as well, since
    // there would be no group to name.
    if (!GroupList1->focusedNode() || !Item)
        return;
    BtnNeu->setEnabled(GroupList1->isGroup(Item));
    m_awaitedRow = {};
    setPanelText(0, TStatusPanel::verbatim(u"Programm: "_s + GroupList1->groupOfNode(Item)->caption()));
    setPanelText(1, QString());
}

void TForm1::BtnNeuClick(QObject *)
{
    // The button's state comes from the last left click; the focus may have moved since, so
    // the focused node decides.
    PGLItem node = GroupList1->focusedNode();
    if (!node)
        return;
    if (!GroupList1->isGroup(node))
        return;
    TListGroup *group = GroupList1->groupOfNode(node);
    TGLTexts texts = GroupList1->addRow(group);
    texts.append(u"Zeiterfassung"_s);
    texts.append(u"01.10.2008"_s);
    texts.append(u"40"_s);
    texts.append(u"01.07.2009"_s);
    texts.append(u"0"_s);
    texts.append(u"Erfassung von Zeitdaten"_s);
    if (m_editing)
        m_editing->document()->rowAppended(group->rowAt(group->rowCount() - 1));
}

// Shows the name of the focused row; without a focus, or with a group focused, nothing happens.
void TForm1::BtnEditClick(QObject *)
{
    PGLItem node = GroupList1->focusedNode();
    if (!node)
        return;
    if (GroupList1->isGroup(node))
        return;
    TApplication::instance()->messageBox(GroupList1->nodeTexts(node).value(0));
}

void TForm1::BtnCheckClick(QObject *)
{
    PGLItem node = GroupList1->focusedNode();
    if (!node)
        return;
    if (GroupList1->isGroup(node))
        return;
    GroupList1->beginUpdate();
    const TGLTexts texts = GroupList1->nodeTexts(node);
    TListGroup *group = GroupList1->groupOfNode(node);
    const int index = group->indexOfRow(node);
    // Toggled by the reading the box is drawn by: "01" and " 1" show ticked, so they untick.
    const QString done = TGroupListColumn::isTicked(texts.value(DoneText)) ? u"0"_s : u"1"_s;
    TGLTexts row = group->checkedRowTextsAt(index);
    // A row written by other code may lack the done text; the list draws missing texts as
    // empty cells and an empty box, so padding with empty texts changes nothing but the flag.
    while (row.size() <= DoneText)
        row.append(QString());
    if (m_editing && m_editing->document()->isOpen())
        m_editing->document()->setText(node, DoneText, done);
    else if (m_databaseEditing && m_databaseEditing->isOpen())
        m_databaseEditing->setText(node, DoneText, done);
    else
        row[DoneText] = done;
    GroupList1->refresh();
    GroupList1->endUpdate();
}

void TForm1::chkVorschauaktivClick(QObject *)
{
    // A preview column outside the list is the error box.
    GroupList1->previewSettings()->checkedSetActive(chkVorschauaktiv->checked());
}
