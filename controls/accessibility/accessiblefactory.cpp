/*
 * Maps class names to accessible interfaces and registers that mapping with Qt. After
 * installAccessibleFactory() has run, Qt calls createAccessibleInterface() when it needs an
 * interface it hasn't cached yet, and stops at the first class that yields one. Classes that need
 * their own names, children, states or actions get an interface class of their own; the others get
 * a plain QAccessibleWidget with a fitting role.
 */
#include <zarvel/accessibility/accessiblefactory.h>

#include <zarvel/accessibility/accessiblecheckbox.h>
#include <zarvel/accessibility/accessibleform.h>
#include <zarvel/accessibility/accessiblepagerpage.h>
#include <zarvel/accessibility/accessiblesmoothlabel.h>
#include <zarvel/accessibility/accessiblestatusbar.h>
#include <zarvel/accessibility/accessiblestatuspanel.h>
#include <zarvel/accessibility/accessibletoolbar.h>
#include <zarvel/accessibility/accessibletoolbarbutton.h>
#include <zarvel/accessibility/accessibletoolbarpager.h>
#include <zarvel/form/tform.h>
#include <zarvel/widgets/floatingtoolwindow.h>
#include <zarvel/widgets/tdockpanel.h>
#include <zarvel/widgets/ttoolbarseparator.h>

using namespace Qt::StringLiterals;

QAccessibleInterface *createAccessibleInterface(const QString &className, QObject *object)
{
    // Qt asks for each class of the object's ancestry in turn, so object is of className.
    if (className == "TForm"_L1)
        return new AccessibleForm(static_cast<TForm *>(object));
    // Names are compared exactly and no two tests share one, so their order doesn't matter.
    if (className == "TToolBarPager"_L1)
        return new AccessibleToolBarPager(static_cast<TToolBarPager *>(object));
    if (className == "TPagerPage"_L1)
        return new AccessiblePagerPage(static_cast<TPagerPage *>(object));
    // The stock interface is enough here; just the role has to be given.
    if (className == "TDockPanel"_L1)
        return new QAccessibleWidget(static_cast<TDockPanel *>(object), QAccessible::Pane);
    if (className == "FloatingToolWindow"_L1)
        return new QAccessibleWidget(static_cast<FloatingToolWindow *>(object), QAccessible::Window);
    if (className == "TToolBar"_L1)
        return new AccessibleToolBar(static_cast<TToolBar *>(object));
    if (className == "TToolBarButton"_L1)
        return new AccessibleToolBarButton(static_cast<TToolBarButton *>(object));
    if (className == "TToolBarSeparator"_L1)
        return new QAccessibleWidget(static_cast<TToolBarSeparator *>(object), QAccessible::Separator);
    if (className == "TStyledCheckBox"_L1)
        return new AccessibleCheckBox(static_cast<TStyledCheckBox *>(object));
    if (className == "TSmoothLabel"_L1)
        return new AccessibleSmoothLabel(static_cast<TSmoothLabel *>(object));
    if (className == "TStyledStatusBar"_L1)
        return new AccessibleStatusBar(static_cast<TStyledStatusBar *>(object));
    if (className == "TStatusPanel"_L1)
        return new AccessibleStatusPanel(static_cast<TStatusPanel *>(object));
    // A subclass of TToolBar without an entry of its own ends here first; Qt then asks again with
    // "TToolBar", and the object gets the toolbar's interface after all.
    return nullptr;
}

void installAccessibleFactory()
{
    static bool installed = false;
    if (installed)
        return;
    // The flag lasts as long as the process and is never cleared.
    installed = true;
    QAccessible::installFactory(&createAccessibleInterface);
}
