/*
 * Registers the grouped list with Qt Designer and builds the instances placed on forms.
 * initialize() stores Designer's form editor, and createWidget() tests that pointer: when it is
 * set, the new list gets sample rows and a connection that refills them after column changes; when
 * it is null, the list is returned without rows. The refill state is kept on each list, not in the
 * plugin, so several lists can wait for a refill independently.
 */
#include "grouplistdesignerplugin.h"

#include "grouplisticon.h"

#include <zarvel/list/tgrouplist.h>

#include <QIcon>

using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListColumns;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

GroupListDesignerPlugin::GroupListDesignerPlugin(QObject *parent) : QObject(parent) {}

QString GroupListDesignerPlugin::name() const
{
    // Must match the class attribute in domXml(), namespace included.
    return u"Zarvel::TGroupList"_s;
}

QString GroupListDesignerPlugin::group() const
{
    return u"Zarvel"_s;
}

QString GroupListDesignerPlugin::toolTip() const
{
    return u"Grouped list"_s;
}

QString GroupListDesignerPlugin::whatsThis() const
{
    return u"A two-level list: groups, each with rows of texts shown in columns."_s;
}

QString GroupListDesignerPlugin::includeFile() const
{
    return u"zarvel/list/tgrouplist.h"_s;
}

QIcon GroupListDesignerPlugin::icon() const
{
    return groupListIcon();
}

bool GroupListDesignerPlugin::isContainer() const
{
    return false;
}

namespace {
constexpr char SamplesPending[] = "zarvelSampleRowsPending";

// Two groups of rows whose texts suit each column's type, so a list on a form looks like one.
void fillSampleRows(TGroupList &list)
{
    list.beginUpdate();
    // Refills run on the same list, so the old groups go first or they would pile up.
    list.clear();
    const TGroupListColumns *columns = list.columns();
    // Runs on across both groups, 0 to 5: progress goes 25, 40, 55 and then 70, 85, 100, and the
    // boxes alternate 0 and 1.
    int n = 0;
    for (const QString &caption : {u"Group 1"_s, u"Group 2"_s}) {
        TListGroup *group = list.addGroup(caption);
        for (int r = 0; r < 3; ++r, ++n) {
            TGLTexts texts = list.addRow(group);
            for (int c = 1; c < columns->count(); ++c) {
                // Texts land in columns by order, so each case appends exactly one; a skipped
                // column would shift the later texts left.
                switch (columns->item(c)->columnType()) {
                case TGroupListColumn::ctProgress:
                    texts << QString::number(25 + 15 * n);
                    break;
                case TGroupListColumn::ctCheckBox:
                    texts << QString::number(n % 2);
                    break;
                case TGroupListColumn::ctText:
                case TGroupListColumn::ctURL:
                    texts << u"%1 %2"_s.arg(columns->item(c)->caption()).arg(n + 1);
                    break;
                }
            }
        }
    }
    list.endUpdate();
}
} // namespace

QWidget *GroupListDesignerPlugin::createWidget(QWidget *parent)
{
    auto *list = new TGroupList(parent);
    if (m_core) {
        fillSampleRows(*list);
        QObject::connect(list->columns(), &TGroupListColumns::changed, list, [list] {
            // A change of the layout comes column by column: the rows are made again once, after
            // the last.
            if (list->property(SamplesPending).toBool())
                return;
            list->setProperty(SamplesPending, true);
            // Queued, so it runs once control is back in the event loop; with the list as context,
            // the call is dropped if the list is deleted first.
            QMetaObject::invokeMethod(
                list,
                [list] {
                    // Reset before refilling, so a later column change can queue another refill.
                    list->setProperty(SamplesPending, false);
                    fillSampleRows(*list);
                },
                Qt::QueuedConnection);
        });
    }
    return list;
}

bool GroupListDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void GroupListDesignerPlugin::initialize(QDesignerFormEditorInterface *core)
{
    m_initialized = true;
    m_core = core;
}

// What a list dropped on a form starts as; includeFile() above tells uic the header, the
// <include> here marks it as a global one.
QString GroupListDesignerPlugin::domXml() const
{
    // Each column text is caption, width and type. "Name" is column 0, the groups' own, so the
    // first sample row holds just 25 and 0.
    return uR"(<ui language="c++">
  <widget class="Zarvel::TGroupList" name="groupList">
    <property name="geometry">
      <rect><x>0</x><y>0</y><width>320</width><height>200</height></rect>
    </property>
    <property name="columnLayout">
      <stringlist>
        <string>Name;150;ctText</string>
        <string>Progress;100;ctProgress</string>
        <string>Done;50;ctCheckBox</string>
      </stringlist>
    </property>
  </widget>
  <customwidgets>
    <customwidget>
      <class>Zarvel::TGroupList</class>
      <extends>QAbstractScrollArea</extends>
      <header location="global">zarvel/list/tgrouplist.h</header>
    </customwidget>
  </customwidgets>
</ui>
)"_s;
}
