/*
 * Builds the list and the tree views that are compared, with the same box and the same six text
 * columns, and fills them from the generated records. Each peer is set up and shown while still
 * empty and filled afterwards; a tree's groups are expanded last, since only rows that exist can
 * be expanded. A tree needs its model, with the columns in place, before the view is set up,
 * because a header takes widths only for sections it has.
 */
#include "peers.h"

#include "celldrawing.h"
#include "sortkeyreading.h"

#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <vector>

using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// The first width is the list's group column, which the trees lack, so they read from index 1 on.
constexpr int ListWidths[] = {50, 200, 80, 100, 100, 50, 50};
} // namespace

Shape shapeOf(const benchmark::State &state)
{
    return {int(state.range(0)), int(state.range(1))};
}

// Meant for a fresh list, as each call appends seven more columns. Text c belongs to column c + 1,
// after the group column: text 1, a date, is sorted through column 2.
void setUpList(TGroupList &list)
{
    for (int w : ListWidths)
        list.columns()->append()->setWidth(w);
    list.columns()->item(0)->setCaption(u"Group Column"_s);
    for (int c = 0; c < 6; ++c)
        list.columns()->item(c + 1)->setCaption(CellDrawing::caption(c));
    list.columns()->item(2)->setSortType(TGroupListColumn::stDate);
    list.columns()->item(3)->setColumnType(TGroupListColumn::ctProgress);
    list.columns()->item(3)->setSortType(TGroupListColumn::stNumeric);
    list.columns()->item(4)->setSortType(TGroupListColumn::stDate);
    list.columns()->item(5)->setColumnType(TGroupListColumn::ctCheckBox);
    list.setGroupColumnDisplay(TGroupList::gdHidden);
    list.setGroupItemHeight(34);
    list.setGroupShowCount(true);
    list.setHideSelection(false);
    // The form's styler gives the header its shade.
    list.applyFormStyle(u"tsOlive"_s);
    list.resize(ViewSize);
}

void fillList(TGroupList &list, const Shape &shape, bool bracketed, bool ownTexts)
{
    const BenchData &data = shape.data();
    // Owned texts come as a reader of a source hands them to a list that copies what it is
    // given: written into one buffer the reader keeps for the next row, and lent as views.
    std::vector<char16_t> buffer;
    QStringView views[6];
    if (bracketed)
        list.beginUpdate();
    for (int g = 0; g < shape.groups; ++g) {
        TListGroup *group = list.addGroup(BenchData::caption(g));
        for (int i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i) {
            const QString(&texts)[6] = data.record(i).texts;
            if (ownTexts) {
                // The whole row is measured before the first view is taken: a resize between two
                // texts could move the buffer and leave the earlier views dangling.
                qsizetype size = 0;
                for (const QString &t : texts)
                    size += t.size();
                if (buffer.size() < size_t(size))
                    buffer.resize(size_t(size));
                char16_t *at = buffer.data();
                for (int c = 0; c < 6; ++c) {
                    // copy_n returns the end of what it wrote, so each view starts one text length
                    // back: texts of 5 and 3 characters give views at offsets 0 and 5.
                    at = std::copy_n(texts[c].utf16(), texts[c].size(), at);
                    views[c] = QStringView(at - texts[c].size(), texts[c].size());
                }
            } else {
                // These views point into the generated records themselves; no characters are
                // copied here.
                for (int c = 0; c < 6; ++c)
                    views[c] = texts[c];
            }
            // With ownTexts the views hold only until the next row overwrites the buffer, so the
            // list must have taken the texts by the time this returns.
            list.addRow(group, views);
        }
    }
    if (bracketed)
        list.endUpdate();
}

std::vector<VectorModel::Group> buildGroups(const Shape &shape, bool ownTexts)
{
    const BenchData &data = shape.data();
    std::vector<VectorModel::Group> groups;
    groups.reserve(size_t(shape.groups));
    for (int g = 0; g < shape.groups; ++g) {
        groups.push_back({BenchData::caption(g), {}});
        std::vector<VectorModel::Row> &rows = groups.back().rows;
        // Reserving the exact count keeps spare capacity from growth out of the heap figures.
        rows.reserve(size_t(shape.groupBegin(g + 1) - shape.groupBegin(g)));
        for (int i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i) {
            const ModuleRecord &r = data.record(i);
            rows.push_back({{textFor(r.texts[0], ownTexts), textFor(r.texts[1], ownTexts),
                             textFor(r.texts[2], ownTexts), textFor(r.texts[3], ownTexts),
                             textFor(r.texts[4], ownTexts), textFor(r.texts[5], ownTexts)}});
        }
    }
    return groups;
}

void setUpTreeView(QTreeView &view)
{
    // Group rows are taller than module rows, as in the list.
    view.setUniformRowHeights(false);
    view.setIndentation(0);
    view.setRootIsDecorated(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFont(CellDrawing::style().cellFont);
    QHeaderView *header = view.header();
    // The six sections add up to 580 px in a box 685 px wide; a stretched last one would take up
    // the rest and no longer match the list.
    header->setStretchLastSection(false);
    header->setFixedHeight(20);
    for (int c = 0; c < 6; ++c)
        header->resizeSection(c, ListWidths[c + 1]);
    view.resize(ViewSize);
}

// The indexes come from the view's own model, which for the standard tree is the proxy; an index
// of the source model would not be valid in the view.
void expandGroups(QTreeView &view)
{
    const QAbstractItemModel *model = view.model();
    for (int g = 0, n = model->rowCount(); g < n; ++g)
        view.expand(model->index(g, 0));
}

// The returned items have no owner yet: the caller must hand them to a parent item or a model.
// Date and number columns get their key from intKey(), the others use the text itself.
QList<QStandardItem *> standardItems(const ModuleRecord &r, bool ownTexts)
{
    QList<QStandardItem *> cells;
    cells.reserve(6);
    for (int c = 0; c < 6; ++c) {
        auto *item = new QStandardItem(textFor(r.texts[c], ownTexts));
        // Sort keys read once, for the proxy's sort role.
        if (isDateColumn(c) || isNumberColumn(c))
            item->setData(intKey(c, r.texts[c]), Qt::UserRole);
        else
            item->setData(item->text(), Qt::UserRole);
        cells.append(item);
    }
    return cells;
}

void fillStandardModel(QStandardItemModel &model, const Shape &shape, bool ownTexts)
{
    const BenchData &data = shape.data();
    for (int g = 0; g < shape.groups; ++g) {
        // Rows go under the group before it joins the model: one insert notification per group.
        auto *group = new QStandardItem(BenchData::caption(g));
        for (int i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i)
            group->appendRow(standardItems(data.record(i), ownTexts));
        // The model takes ownership of the group and, through it, of the rows below.
        model.appendRow(group);
    }
}

// A timeout only logs a warning and the case goes on, so its frames may then be those of a window
// that was never exposed.
void showAndExpose(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("window not exposed");
}

ListPeer::ListPeer(const Shape &shape, bool ownTexts)
{
    setUpList(list);
    showAndExpose(list);
    fillList(list, shape, true, ownTexts);
    QCoreApplication::processEvents();
}

// ownedView is declared before view, so it is already filled when the reference is bound to it.
// The view takes ownership of neither delegate nor model; both are members here and are destroyed
// before it.
VectorTreePeer::VectorTreePeer(const Shape &shape, bool lean, bool ownTexts)
    : ownedView(lean ? std::make_unique<LeanTreeView>() : std::make_unique<QTreeView>()), view(*ownedView)
{
    if (lean)
        delegate = std::make_unique<LeanCellDelegate>();
    else
        delegate = std::make_unique<StandardCellDelegate>();
    view.setItemDelegate(delegate.get());
    view.setModel(&model);
    setUpTreeView(view);
    showAndExpose(view);
    model.assign(buildGroups(shape, ownTexts));
    expandGroups(view);
    QCoreApplication::processEvents();
}

StandardTreePeer::StandardTreePeer(const Shape &shape)
{
    // Until this is set the empty model has no columns, and the header, which sees it through the
    // proxy, would have no sections for setUpTreeView() to size.
    model.setColumnCount(6);
    model.setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("Gestartet"),
                                     QStringLiteral("Fortschritt"), QStringLiteral("Fertig bis"),
                                     QStringLiteral("Fertig?"), QStringLiteral("Beschreibung")});
    proxy.setSortRole(Qt::UserRole);
    // Affects only the columns whose key is a string.
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    view.setItemDelegate(&delegate);
    view.setModel(&proxy);
    setUpTreeView(view);
    showAndExpose(view);
    // The rows go into the source model and reach the view through the proxy, whose indexes
    // expandGroups() then uses.
    fillStandardModel(model, shape);
    expandGroups(view);
    QCoreApplication::processEvents();
}
