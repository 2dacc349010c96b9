#include "registercontrols.h"

#include "componentregistry.h"
#include "tappstyler.h"
#include "tdockpanel.h"
#include "tformstyler.h"
#include "tpagerpage.h"
#include "tsmoothlabel.h"
#include "tstatusbarstyler.h"
#include "tstyledcheckbox.h"
#include "tstyledstatusbar.h"
#include "ttoolbar.h"
#include "ttoolbarbutton.h"
#include "ttoolbarpager.h"
#include "ttoolbarseparator.h"
#include "ttoolbarstyler.h"

using namespace Qt::StringLiterals;

void registerControlClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    auto &r = ComponentRegistry::instance();
    r.add<TToolBarPager>(u"TToolBarPager"_s);
    r.add<TPagerPage>(u"TPagerPage"_s);
    r.add<TSmoothLabel>(u"TSmoothLabel"_s);
    r.add<TDockPanel>(u"TDockPanel"_s);
    r.add<TToolBar>(u"TToolBar"_s);
    r.add<TToolBarButton>(u"TToolBarButton"_s);
    r.add<TToolBarSeparator>(u"TToolBarSeparator"_s);
    r.add<TStyledCheckBox>(u"TStyledCheckBox"_s);
    r.add<TStyledStatusBar>(u"TStyledStatusBar"_s);
    r.add<TFormStyler>(u"TFormStyler"_s);
    r.add<TAppStyler>(u"TAppStyler"_s);
    r.add<TToolBarStyler>(u"TToolBarStyler"_s);
    r.add<TStatusBarStyler>(u"TStatusBarStyler"_s);
}
