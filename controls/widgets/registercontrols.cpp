/*
 * Fills the shared component registry with the control and styler classes, each under a string
 * equal to its C++ class name. A static flag lets the first call do the work and makes later calls
 * return at once.
 */
#include <zarvel/widgets/registercontrols.h>

#include <zarvel/core/componentregistry.h>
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

using namespace Qt::StringLiterals;

void registerControlClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the first add, so a nested call made during registration would return here
    // instead of adding the classes again.
    registered = true;
    auto &r = Zarvel::ComponentRegistry::instance();
    // The string is written by hand beside the type, so renaming a class means changing both.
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
