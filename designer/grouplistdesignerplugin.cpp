/*
 * Answers Designer's questions about TGroupList with fixed values and builds the widget on
 * request. The texts place and describe it in the widget box, icon() fetches the drawn picture,
 * and domXml() supplies the form fragment for a new list. The only state is a flag that
 * initialize() sets and isInitialized() reports.
 */
#include "grouplistdesignerplugin.h"

#include "grouplisticon.h"

#include <zarvel/list/tgrouplist.h>

#include <QIcon>

using namespace Qt::StringLiterals;

GroupListDesignerPlugin::GroupListDesignerPlugin(QObject *parent) : QObject(parent) {}

QString GroupListDesignerPlugin::name() const
{
    return u"TGroupList"_s;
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
    // A list takes no child widgets dropped onto it in a form.
    return false;
}

QWidget *GroupListDesignerPlugin::createWidget(QWidget *parent)
{
    return new TGroupList(parent);
}

bool GroupListDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void GroupListDesignerPlugin::initialize(QDesignerFormEditorInterface *)
{
    // Needs nothing from the form editor, so a repeated call changes nothing.
    m_initialized = true;
}

// What a list dropped on a form starts as; includeFile() above tells uic the header, the
// <include> here marks it as a global one.
QString GroupListDesignerPlugin::domXml() const
{
    // The class written here must stay equal to name() and to the type createWidget() builds, or
    // Designer cannot match them.
    return uR"(<ui language="c++">
  <widget class="TGroupList" name="groupList">
    <property name="geometry">
      <rect><x>0</x><y>0</y><width>320</width><height>200</height></rect>
    </property>
  </widget>
  <customwidgets>
    <customwidget>
      <class>TGroupList</class>
      <extends>QAbstractScrollArea</extends>
      <header location="global">zarvel/list/tgrouplist.h</header>
    </customwidget>
  </customwidgets>
</ui>
)"_s;
}
