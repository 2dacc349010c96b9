/*
 * Compares the list's rendering with a tree's, pixel by pixel, at two scroll positions. The tree
 * is scrolled first and the list is then moved to the row the tree shows at its top, so both must
 * hold the same groups and rows in the same order. The worse of the two shares decides the
 * verdict.
 */
#include "samepicture.h"

#include "casesupport.h"

#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QDir>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <string>

using Zarvel::GroupListGeometry;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

namespace {
// Exact comparison of 32-bit pixels, alpha included. At 685 x 356 there are 243,860 pixels, so a
// limit of 0.01 lets 2438 differ and fails at 2439.
double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += p[x] != q[x];
    }
    return double(differing) / double(qint64(a.width()) * a.height());
}

QImage rendered(QWidget &widget)
{
    QImage image = frameImage(widget.size());
    // Gives pixels the widget leaves unpainted one known value, so that they compare equal in both
    // images.
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}
} // namespace

bool checkSamePicture(benchmark::State &state, TGroupList &list, QTreeView &tree)
{
    const QString folder = qEnvironmentVariable("ZARVEL_BENCH_PICTURES");
    const GroupListGeometry &geometry = TGroupListPrivate::get(&list)->geometry;
    double worst = 0;
    for (const bool middle : {false, true}) {
        QScrollBar *treeBar = tree.verticalScrollBar();
        treeBar->setValue(middle ? treeBar->maximum() / 2 : 0);
        settle();
        // The tree's first row in view, as the list's node.
        const QModelIndex first = tree.indexAt(QPoint(1, 1));
        // Only group rows lack a parent. For row 3 of group 5 the parent's row gives the group, 5,
        // and first.row() the row in it, 3.
        const bool group = !first.parent().isValid();
        TListGroup *listGroup = list.groupAt(group ? first.row() : first.parent().row());
        const PGLItem node = group ? listGroup->node() : listGroup->rowAt(first.row());
        // The two bars do not share a scale, so the row's top in the list's content is converted
        // into a value of the list's bar.
        list.verticalScrollBar()->setValue(geometry.barValueOfScrollTop(geometry.rowOf(node).top));
        settle();
        const QImage a = rendered(list), b = rendered(tree);
        worst = std::max(worst, differingShare(a, b));
        if (!folder.isEmpty()) {
            const QString place = middle ? QStringLiteral("middle") : QStringLiteral("top");
            a.save(QDir(folder).filePath(place + QStringLiteral("-list.png")));
            b.save(QDir(folder).filePath(place + QStringLiteral("-tree.png")));
        }
    }
    // Done before the verdict, so both widgets are back at the top whether or not the check
    // passes.
    list.verticalScrollBar()->setValue(0);
    tree.verticalScrollBar()->setValue(0);
    settle();
    state.counters["pixel_diff_pct"] = worst * 100;
    if (worst <= MaxDifferingShare)
        return true;
    // This marks the run as failed but does not leave the caller's function; the caller has to
    // stop on false.
    state.SkipWithError(
        ("not the same picture: " + std::to_string(worst * 100) + " % of the pixels differ").c_str());
    return false;
}
