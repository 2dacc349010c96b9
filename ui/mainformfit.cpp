// How the main form fits a screen smaller than itself.
#include "mainform.h"

#include <zarvel/list/tgrouplist.h>
#include <zarvel/widgets/ttoolbarpager.h>

#include <algorithm>

namespace {
// The list keeps at least this much, so a row and its header still show.
constexpr QSize SmallestList(120, 80);
} // namespace

// The pager runs down to the strip below it, the page and the status bar at its foot follow it;
// the list, the one box of its own that is large, takes the loss on both axes.
void TForm1::shrinkBy(QSize loss)
{
    const QSize list = GroupList1->size();
    GroupList1->resize((list - loss).expandedTo(SmallestList).boundedTo(list));
    ToolBarPager1->resize(ToolBarPager1->width(), std::max(ToolBarPager1->height() - loss.height(), 1));
    TForm::shrinkBy(loss);
}
