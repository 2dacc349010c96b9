#pragma once

#include "benchdata.h"
#include "leancelldelegate.h"
#include "leantreeview.h"
#include "standardcelldelegate.h"
#include "vectormodel.h"
#include <zarvel/list/tgrouplist.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Zarvel::TGroupList;

// Rows and groups of one case, taken from the benchmark's first two arguments.
struct Shape
{
    int rows;
    int groups;
    const BenchData &data() const { return BenchData::ofSize(rows); }
    int groupBegin(int g) const { return BenchData::groupBegin(g, groups, rows); }
};
Shape shapeOf(const benchmark::State &state);

// Every widget peer has the list's box on the page.
inline constexpr QSize ViewSize(685, 356);

// The list configured as the program's form does: seven columns with the form's captions, the
// group column hidden, 34-px group rows with counts, 20-px rows, the form's column types and sort
// types, the header shaded as the form's style shades it.
void setUpList(TGroupList &list);
// ownTexts: every text gets a buffer of its own instead of sharing the generated one.
void fillList(TGroupList &list, const Shape &shape, bool bracketed, bool ownTexts = false);

// The std::vector floor: the same texts in plain vectors of groups of rows, each reserved to its
// final size.
std::vector<VectorModel::Group> buildGroups(const Shape &shape, bool ownTexts = false);

// A tree view with the same rows: 34-px group rows, 20-px rows, no indentation, the list's six
// widths, no stretched last column, Tahoma 8 pt. Call once the model is set.
void setUpTreeView(QTreeView &view);

// Expands every group of a freshly filled view. While
// the view's layout is still pending, each expand only records the state and the one layout at
// the next paint is linear; expandAll() lays the rows out again for each group, in time of rows
// times groups.
void expandGroups(QTreeView &view);

// One row of the standard model: an item per text, each with its sort key in Qt::UserRole.
QList<QStandardItem *> standardItems(const ModuleRecord &r, bool ownTexts);
void fillStandardModel(QStandardItemModel &model, const Shape &shape, bool ownTexts = false);

// Shows the widget and waits until the platform has exposed it.
void showAndExpose(QWidget &widget);

// Filled, shown peers for cases that work on existing rows.
struct ListPeer
{
    explicit ListPeer(const Shape &shape, bool ownTexts = false);
    TGroupList list;
};

// Views are declared first so that they outlive their models: a view that dies first
// unregisters each of its persistent indexes from the model, in time quadratic in the groups.
struct VectorTreePeer
{
    // lean: the lean delegate in a LeanTreeView, else the standard delegate in a plain view.
    VectorTreePeer(const Shape &shape, bool lean, bool ownTexts = false);
    std::unique_ptr<QTreeView> ownedView;
    QTreeView &view;
    std::unique_ptr<QAbstractItemDelegate> delegate;
    VectorModel model;
};

struct StandardTreePeer
{
    explicit StandardTreePeer(const Shape &shape);
    QTreeView view;
    StandardCellDelegate delegate;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};
