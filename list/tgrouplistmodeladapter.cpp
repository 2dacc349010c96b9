#include <zarvel/list/tgrouplistmodeladapter.h>

#include "glitem_p.h"
#include "grouplistrowsource_p.h"
#include "tgrouplist_p.h"
#include <zarvel/list/tgrouplist.h>

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Zarvel {

using namespace Qt::StringLiterals;

namespace {
constexpr int DefaultColumn = -2; // the model's columns in order

struct Mapping
{
    int column = DefaultColumn;
    int role = Qt::DisplayRole;
};

using RowTexts = std::array<QString, TGroupListModelAdapter::TextCount>;

// Reads rows for a fill: the mapping resolved once, and a text the model holds as a QString
// lent in place from its value, without a copy of its own.
class RowReader
{
public:
    RowReader(const QAbstractItemModel &model,
              const std::array<Mapping, TGroupListModelAdapter::TextCount> &mappings)
        : m_model(model), m_mappings(mappings)
    {}
    std::span<const QStringView> read(int row, const QModelIndex &parent, int columns)
    {
        for (size_t c = 0; c < m_mappings.size(); ++c) {
            const Mapping &m = m_mappings[c];
            if (m.column < 0 || m.column >= columns) {
                m_views[c] = {};
                continue;
            }
            m_values[c] = m_model.data(m_model.index(row, m.column, parent), m.role);
            if (m.role != Qt::CheckStateRole && m_values[c].metaType() == QMetaType::fromType<QString>()) {
                m_views[c] = *static_cast<const QString *>(m_values[c].constData());
            } else {
                m_texts[c] = TGroupListModelAdapter::textOf(m_values[c], m.role);
                m_views[c] = m_texts[c];
            }
        }
        return m_views;
    }

private:
    const QAbstractItemModel &m_model;
    const std::array<Mapping, TGroupListModelAdapter::TextCount> &m_mappings;
    std::array<QVariant, TGroupListModelAdapter::TextCount> m_values;
    std::array<QString, TGroupListModelAdapter::TextCount> m_texts;
    std::array<QStringView, TGroupListModelAdapter::TextCount> m_views;
};

bool groupBefore(QStringView a, QStringView b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.compare(b) < 0;
}

// Whether a change of these roles can change a text shown in role.
bool touches(const QList<int> &roles, int role)
{
    return roles.isEmpty() || roles.contains(role) ||
           (role == Qt::DisplayRole && roles.contains(Qt::EditRole));
}
} // namespace

// A fill holds the model's rows as places and reads a row's texts when the list first wants them
// (painted, edited, read through a handle) or all of them when it sorts or looks up: a reset
// then costs the groups and the nodes, not a data() call per cell.
class TGroupListModelAdapterPrivate : public GroupListRowSource
{
public:
    struct TreeGroup
    {
        TListGroup *group = nullptr;
        std::vector<PGLItem> rows; // by the model's child row
    };

    explicit TGroupListModelAdapterPrivate(TGroupListModelAdapter &adapter) : q(&adapter) {}

    // Groups and rows change in place in the store the list shows.
    GroupListStore *listPrivate() const { return TGroupListPrivate::get(list.data())->store.get(); }
    Mapping mapping(int listColumn) const;
    std::array<Mapping, TGroupListModelAdapter::TextCount> resolvedMappings() const;
    QString textAt(int row, int column, int role, const QModelIndex &parent) const;
    RowTexts rowTexts(int row, const QModelIndex &parent) const;
    QString groupText(int row) const;
    void makeColumns();
    // The captions of the columns the adapter made follow the model's header.
    void captionColumns();

    void connectModel();
    void disconnectModel();
    void rebuild();
    // Each fills store with the groups and a place for every row.
    void rebuildGrouped(GroupListStore &store);
    void rebuildTree(GroupListStore &store);
    void forget();

    // --- rows held as places ---
    void readPlace(GroupListStore &store, PGLItem row) override;
    void readPlaces(GroupListStore &store) override;
    // Whether node is a place of the store the list shows.
    bool isPlace(PGLItem node) const
    {
        return list && listPrivate()->isPlace(node) && listPrivate()->rowSource() == this;
    }
    // Reads every place: before a move of a flat model's rows.
    void readAllPlaces();
    // Whether a flat model's places are held: placeRows then follows every change of its rows.
    bool placesHeld() const
    {
        return shape == TGroupListModelAdapter::Grouped && list && listPrivate()->rowSource() == this;
    }
    // The model rows from from on moved by by.
    void shiftPlaceRows(int from, int by);
    // The store filled last reads no more from the adapter.
    void dropSource();
    void forgetPlaceParent()
    {
        placeGroup = -1;
        placeParent = {};
    }

    // --- following the model ---
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    // An editor of the list committed a text: it goes to the model, or back when refused.
    void edited(PGLItem node, int column, const QString &text);
    void rewriteRow(PGLItem node, int row, const QModelIndex &parent, int firstColumn, int lastColumn,
                    const QList<int> &roles);
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowsRemoved(const QModelIndex &parent, int first, int last);
    void rowsMoved(const QModelIndex &from, int start, int end, const QModelIndex &to, int dest);
    void moveTreeRows(int fromGroup, int start, int end, int toGroup, int dest);

    // --- groups of a flat model ---
    TListGroup *groupFor(const QString &text);
    void dropIfEmpty(TListGroup *group);
    // Where the model's row belongs among group's rows (without self, which may be one of
    // them): after the nearest row above it in the model that group holds, or before the nearest
    // below, whichever is nearer. Rows from skipFrom on to skipTo are not placed yet.
    int placeInGroup(int row, TListGroup *group, PGLItem self, int skipFrom = -1, int skipTo = -1) const;
    bool listSorted() const { return list->sortColumn() >= 0; }
    // Whether a change of count rows of a flat model is cheaper as a fill of the whole list: a
    // row placed alone costs about its group's rows, a fill all rows.
    bool wholesaleRows(int count) const
    {
        return count > 64 && size_t(count) > 4 * size_t(groupsByText.size());
    }
    // The same for count groups of a tree: a group placed alone costs about the groups.
    bool wholesaleGroups(int count) const { return count > 64 && size_t(count) > tree.size() / 8; }

    void checkStateChanged(PGLItem node, int column, bool checked);
    void repaint(PGLItem node) const;

    TGroupListModelAdapter *const q;
    QPointer<TGroupList> list;
    QPointer<QAbstractItemModel> model;
    TGroupListModelAdapter::Shape shape = TGroupListModelAdapter::Grouped;
    TGroupListModelAdapter::GroupOrder groupOrder = TGroupListModelAdapter::FirstAppearance;
    int groupColumn = 0;
    std::array<Mapping, TGroupListModelAdapter::TextCount> mappings;

    std::vector<PGLItem> rows; // Grouped: the node of each model row
    // Grouped: each group's text to its slot in groupSlots (the fill's reading of the texts
    // becomes the map whole); a slot whose group went stays, no text leading to it.
    QHash<QString, int> groupsByText;
    std::vector<TListGroup *> groupSlots;
    std::vector<TreeGroup> tree; // Tree: by the model's top-level row
    bool madeColumns = false;
    // The store whose places the adapter reads, with the mapping of the fill that made them and,
    // for a flat model, the model row of each row by its group's index and its place there (of
    // every row while any place is held, so the places can be found after rows come and go).
    std::weak_ptr<GroupListStore> sourced;
    std::array<Mapping, TGroupListModelAdapter::TextCount> placeMappings;
    std::vector<std::vector<int>> placeRows;
    // Reads places one by one: made once per fill, with the parent of the tree group read last,
    // which a change of the model's rows forgets.
    std::optional<RowReader> placeReader;
    int placeGroup = -1;
    QModelIndex placeParent;
    int placeColumns = 0;
    // The adapter is writing to the list: what the list tells meanwhile is its own echo.
    bool applying = false;
    QList<QMetaObject::Connection> modelConnections;
};

// --- reading the model ---

Mapping TGroupListModelAdapterPrivate::mapping(int listColumn) const
{
    Mapping m = mappings[size_t(listColumn - 1)];
    if (m.column == DefaultColumn) {
        m.column = listColumn - 1;
        if (shape == TGroupListModelAdapter::Grouped && m.column >= groupColumn)
            ++m.column;
    }
    return m;
}

std::array<Mapping, TGroupListModelAdapter::TextCount> TGroupListModelAdapterPrivate::resolvedMappings() const
{
    std::array<Mapping, TGroupListModelAdapter::TextCount> resolved;
    for (int c = 1; c <= TGroupListModelAdapter::TextCount; ++c)
        resolved[size_t(c - 1)] = mapping(c);
    return resolved;
}

QString TGroupListModelAdapter::textOf(const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole)
        return value.isValid() && value.toInt() == Qt::Checked ? u"1"_s : u"0"_s;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDate:
        return value.toDate().toString(u"dd.MM.yyyy");
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(u"dd.MM.yyyy");
    case QMetaType::Bool:
        return value.toBool() ? u"1"_s : u"0"_s;
    default:
        return value.toString();
    }
}

QString TGroupListModelAdapterPrivate::textAt(int row, int column, int role, const QModelIndex &parent) const
{
    if (column < 0 || column >= model->columnCount(parent))
        return {};
    return TGroupListModelAdapter::textOf(model->data(model->index(row, column, parent), role), role);
}

RowTexts TGroupListModelAdapterPrivate::rowTexts(int row, const QModelIndex &parent) const
{
    RowTexts texts;
    const int columns = model->columnCount(parent);
    for (int c = 1; c <= TGroupListModelAdapter::TextCount; ++c) {
        const Mapping m = mapping(c);
        if (m.column >= 0 && m.column < columns)
            texts[size_t(c - 1)] = TGroupListModelAdapter::textOf(
                model->data(model->index(row, m.column, parent), m.role), m.role);
    }
    return texts;
}

QString TGroupListModelAdapterPrivate::groupText(int row) const
{
    return textAt(row, groupColumn, Qt::DisplayRole, {});
}

void TGroupListModelAdapterPrivate::makeColumns()
{
    TGroupListColumns *columns = list->columns();
    if (columns->count() > 0 || !model)
        return;
    columns->append()->setWidth(120);
    const int modelColumns = model->columnCount();
    for (int c = 1; c <= TGroupListModelAdapter::TextCount; ++c) {
        const Mapping m = mapping(c);
        if (m.column < 0 || m.column >= modelColumns)
            break;
        TGroupListColumn *column = columns->append();
        column->setWidth(m.role == Qt::CheckStateRole ? 50 : 120);
        if (m.role == Qt::CheckStateRole)
            column->setColumnType(TGroupListColumn::ctCheckBox);
    }
    madeColumns = true;
    captionColumns();
}

void TGroupListModelAdapterPrivate::captionColumns()
{
    if (!madeColumns || !list || !model)
        return;
    TGroupListColumns *columns = list->columns();
    for (int c = 0; c < columns->count(); ++c) {
        const int modelColumn = c == 0 ? groupColumn : mapping(c).column;
        if (modelColumn >= 0)
            columns->item(c)->setCaption(model->headerData(modelColumn, Qt::Horizontal).toString());
    }
}

// --- filling the list ---

void TGroupListModelAdapterPrivate::forget()
{
    rows.clear();
    groupsByText.clear();
    groupSlots.clear();
    tree.clear();
}

void TGroupListModelAdapterPrivate::rebuild()
{
    if (!list)
        return;
    const QScopedValueRollback<bool> own(applying, true);
    dropSource();
    forget();
    if (!model) {
        list->clear();
        return;
    }
    makeColumns();
    auto store = std::make_shared<GroupListStore>();
    placeMappings = resolvedMappings();
    if (shape == TGroupListModelAdapter::Grouped)
        rebuildGrouped(*store);
    else
        rebuildTree(*store);
    store->setRowSource(this);
    sourced = store;
    placeReader.emplace(*model, placeMappings);
    placeColumns = model->columnCount();
    const int sortColumn = list->sortColumn();
    const Qt::SortOrder sortOrder = list->sortOrder();
    store->takeSortIndicator(sortColumn, sortOrder);
    TGroupListPrivate::get(list.data())->swapStore(std::move(store));
    // The list kept its sort column: the new rows stand in it too.
    if (sortColumn >= 0)
        list->sort(sortColumn, sortOrder);
}

void TGroupListModelAdapterPrivate::rebuildGrouped(GroupListStore &store)
{
    const int count = model->rowCount();
    const bool grouped = groupColumn >= 0 && groupColumn < model->columnCount();
    // First each row's group, so the groups can be added in their order, each with its rows. A
    // text the model holds as a QString is compared where it stands, and kept only when it
    // starts a run of rows of another group.
    std::vector<int> groupOfRow(static_cast<size_t>(count));
    QHash<QString, int> known;
    std::vector<QString> texts;
    std::vector<int> sizes;
    QString last;
    int lastGroup = -1;
    for (int r = 0; r < count; ++r) {
        const QVariant value = grouped ? model->data(model->index(r, groupColumn)) : QVariant();
        QString read;
        const QString &text = value.metaType() == QMetaType::fromType<QString>()
                                  ? *static_cast<const QString *>(value.constData())
                                  : (read = TGroupListModelAdapter::textOf(value));
        if (lastGroup < 0 || text != last) {
            auto it = known.constFind(text);
            if (it == known.constEnd()) {
                it = known.insert(text, int(texts.size()));
                texts.push_back(text);
                sizes.push_back(0);
            }
            lastGroup = *it;
            last = text;
        }
        groupOfRow[size_t(r)] = lastGroup;
        ++sizes[size_t(lastGroup)];
    }
    std::vector<int> order(texts.size());
    for (size_t g = 0; g < order.size(); ++g)
        order[g] = int(g);
    if (groupOrder == TGroupListModelAdapter::SortedByText)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return groupBefore(texts[size_t(a)], texts[size_t(b)]); });
    std::vector<int> placeOf(texts.size());
    placeRows.assign(texts.size(), {});
    for (size_t g = 0; g < order.size(); ++g) {
        placeOf[size_t(order[g])] = int(g);
        placeRows[g].reserve(size_t(sizes[size_t(order[g])]));
    }
    for (int r = 0; r < count; ++r)
        placeRows[size_t(placeOf[size_t(groupOfRow[size_t(r)])])].push_back(r);
    // Group by group, as the store fills fastest.
    groupsByText = std::move(known);
    groupSlots.resize(texts.size());
    rows.resize(size_t(count));
    for (size_t g = 0; g < order.size(); ++g) {
        TListGroup *group = store.appendGroup(texts[size_t(order[g])]);
        groupSlots[size_t(order[g])] = group;
        for (const int r : placeRows[g])
            rows[size_t(r)] = store.appendRow(group, std::span<const QStringView>());
    }
}

void TGroupListModelAdapterPrivate::rebuildTree(GroupListStore &store)
{
    const int groups = model->rowCount();
    tree.resize(size_t(groups));
    for (int g = 0; g < groups; ++g) {
        TreeGroup &treeGroup = tree[size_t(g)];
        treeGroup.group = store.appendGroup(groupText(g));
        const int count = model->rowCount(model->index(g, 0));
        treeGroup.rows.resize(size_t(count));
        for (PGLItem &row : treeGroup.rows)
            row = store.appendRow(treeGroup.group, std::span<const QStringView>());
    }
}

// --- rows held as places ---

void TGroupListModelAdapterPrivate::readPlace(GroupListStore &store, PGLItem row)
{
    if (!model || !placeReader || !row->group)
        return;
    const int group = row->group->node()->index;
    const int place = row->group->indexOfRow(row);
    if (group < 0 || place < 0)
        return;
    int modelRow = place;
    if (shape == TGroupListModelAdapter::Grouped) {
        if (size_t(group) >= placeRows.size() || size_t(place) >= placeRows[size_t(group)].size())
            return;
        modelRow = placeRows[size_t(group)][size_t(place)];
    } else if (group != placeGroup) {
        placeParent = model->index(group, 0);
        placeColumns = model->columnCount(placeParent);
        placeGroup = group;
    }
    store.fillPlace(row, placeReader->read(modelRow, placeParent, placeColumns));
}

void TGroupListModelAdapterPrivate::readPlaces(GroupListStore &store)
{
    if (store.rowSource() != this)
        return;
    store.setRowSource(nullptr);
    sourced.reset();
    if (model) {
        RowReader reader(*model, placeMappings);
        if (shape == TGroupListModelAdapter::Grouped) {
            const int columns = model->columnCount();
            for (size_t r = 0; r < rows.size(); ++r)
                if (!rows[r]->texts)
                    store.fillPlace(rows[r], reader.read(int(r), {}, columns));
        } else {
            for (size_t g = 0; g < tree.size(); ++g) {
                const QModelIndex parent = model->index(int(g), 0);
                const int columns = model->columnCount(parent);
                const std::vector<PGLItem> &groupRows = tree[g].rows;
                for (size_t r = 0; r < groupRows.size(); ++r)
                    if (!groupRows[r]->texts)
                        store.fillPlace(groupRows[r], reader.read(int(r), parent, columns));
            }
        }
    }
    placeRows = {};
    placeReader.reset();
    forgetPlaceParent();
}

void TGroupListModelAdapterPrivate::readAllPlaces()
{
    if (list && listPrivate()->rowSource() == this)
        readPlaces(*listPrivate());
}

void TGroupListModelAdapterPrivate::shiftPlaceRows(int from, int by)
{
    for (std::vector<int> &groupRows : placeRows)
        for (int &row : groupRows)
            if (row >= from)
                row += by;
}

void TGroupListModelAdapterPrivate::dropSource()
{
    if (const std::shared_ptr<GroupListStore> store = sourced.lock(); store && store->rowSource() == this)
        store->setRowSource(nullptr);
    sourced.reset();
    placeRows = {};
    placeReader.reset();
    forgetPlaceParent();
}

// --- following the model ---

void TGroupListModelAdapterPrivate::connectModel()
{
    if (!model)
        return;
    QAbstractItemModel *m = model;
    const auto again = [this] { rebuild(); };
    modelConnections = {
        QObject::connect(m, &QAbstractItemModel::dataChanged, q,
                         [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                const QList<int> &roles) { dataChanged(topLeft, bottomRight, roles); }),
        QObject::connect(
            m, &QAbstractItemModel::rowsInserted, q,
            [this](const QModelIndex &parent, int first, int last) { rowsInserted(parent, first, last); }),
        QObject::connect(
            m, &QAbstractItemModel::rowsRemoved, q,
            [this](const QModelIndex &parent, int first, int last) { rowsRemoved(parent, first, last); }),
        QObject::connect(m, &QAbstractItemModel::rowsMoved, q,
                         [this](const QModelIndex &from, int start, int end, const QModelIndex &to,
                                int dest) { rowsMoved(from, start, end, to, dest); }),
        // Places are read by the model's rows: a tree's stay where the model has them, a flat
        // model's are followed (placeRows) as rows come and go, and read all before rows move.
        QObject::connect(m, &QAbstractItemModel::rowsAboutToBeInserted, q, [this] { forgetPlaceParent(); }),
        QObject::connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, q, [this] { forgetPlaceParent(); }),
        QObject::connect(m, &QAbstractItemModel::rowsAboutToBeMoved, q,
                         [this](const QModelIndex &from, int start, int end, const QModelIndex &to) {
                             forgetPlaceParent();
                             if (shape == TGroupListModelAdapter::Grouped && !from.isValid() &&
                                 !to.isValid() && !wholesaleRows(end - start + 1))
                                 readAllPlaces();
                         }),
        QObject::connect(m, &QAbstractItemModel::layoutChanged, q, again),
        QObject::connect(m, &QAbstractItemModel::modelReset, q, again),
        QObject::connect(m, &QAbstractItemModel::columnsInserted, q, again),
        QObject::connect(m, &QAbstractItemModel::columnsRemoved, q, again),
        QObject::connect(m, &QAbstractItemModel::columnsMoved, q, again),
        QObject::connect(m, &QAbstractItemModel::headerDataChanged, q,
                         [this](Qt::Orientation orientation) {
                             if (orientation == Qt::Horizontal)
                                 captionColumns();
                         }),
        QObject::connect(m, &QObject::destroyed, q, [this] { q->setModel(nullptr); }),
    };
}

void TGroupListModelAdapterPrivate::disconnectModel()
{
    for (const QMetaObject::Connection &connection : std::as_const(modelConnections))
        QObject::disconnect(connection);
    modelConnections.clear();
}

void TGroupListModelAdapterPrivate::repaint(PGLItem node) const
{
    const QRect rect = list->visualRect(node);
    if (!rect.isEmpty())
        list->viewport()->update(rect);
}

void TGroupListModelAdapterPrivate::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                                const QList<int> &roles)
{
    if (!list || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QScopedValueRollback<bool> own(applying, true);
    const QModelIndex parent = topLeft.parent();
    const int firstColumn = topLeft.column();
    const int lastColumn = bottomRight.column();
    const bool groupTouched =
        groupColumn >= firstColumn && groupColumn <= lastColumn && touches(roles, Qt::DisplayRole);
    if (shape == TGroupListModelAdapter::Grouped) {
        if (parent.isValid())
            return;
        for (int r = topLeft.row(); r <= bottomRight.row() && size_t(r) < rows.size(); ++r) {
            PGLItem node = rows[size_t(r)];
            if (groupTouched) {
                const QString text = groupText(r);
                TListGroup *from = list->groupOfNode(node);
                if (from->caption() != text) {
                    const bool places = placesHeld();
                    if (places) {
                        std::vector<int> &fromRows = placeRows[size_t(from->node()->index)];
                        fromRows.erase(fromRows.begin() + from->indexOfRow(node));
                    }
                    TListGroup *to = groupFor(text);
                    const int place = placeInGroup(r, to, node);
                    listPrivate()->moveRow(node, to, place);
                    if (places) {
                        std::vector<int> &toRows = placeRows[size_t(to->node()->index)];
                        toRows.insert(toRows.begin() + place, r);
                    }
                    dropIfEmpty(from);
                }
            }
            rewriteRow(node, r, parent, firstColumn, lastColumn, roles);
        }
        return;
    }
    if (!parent.isValid()) {
        if (!groupTouched)
            return;
        for (int g = topLeft.row(); g <= bottomRight.row() && size_t(g) < tree.size(); ++g) {
            TListGroup *group = tree[size_t(g)].group;
            TGLTexts caption = list->nodeTexts(group->node());
            const QString text = groupText(g);
            if (caption.value(0) != text) {
                caption.replace(0, text);
                repaint(group->node());
            }
        }
        return;
    }
    if (parent.parent().isValid() || size_t(parent.row()) >= tree.size())
        return;
    const std::vector<PGLItem> &groupRows = tree[size_t(parent.row())].rows;
    for (int r = topLeft.row(); r <= bottomRight.row() && size_t(r) < groupRows.size(); ++r)
        rewriteRow(groupRows[size_t(r)], r, parent, firstColumn, lastColumn, roles);
}

void TGroupListModelAdapterPrivate::rewriteRow(PGLItem node, int row, const QModelIndex &parent,
                                               int firstColumn, int lastColumn, const QList<int> &roles)
{
    // A place reads the model as it is when first wanted; nothing has shown it yet.
    if (isPlace(node))
        return;
    TGLTexts texts = list->nodeTexts(node);
    bool changed = false;
    for (int c = 1; c <= TGroupListModelAdapter::TextCount; ++c) {
        const Mapping m = mapping(c);
        if (m.column < firstColumn || m.column > lastColumn || !touches(roles, m.role))
            continue;
        const QString text = textAt(row, m.column, m.role, parent);
        if (texts.view(c - 1) == QAnyStringView(text))
            continue;
        texts.replace(c - 1, text);
        changed = true;
    }
    if (changed)
        repaint(node);
}

TListGroup *TGroupListModelAdapterPrivate::groupFor(const QString &text)
{
    if (const auto slot = groupsByText.constFind(text); slot != groupsByText.constEnd())
        return groupSlots[size_t(*slot)];
    int index = list->groupCount();
    if (groupOrder == TGroupListModelAdapter::SortedByText) {
        int low = 0;
        while (low < index) {
            const int middle = (low + index) / 2;
            if (groupBefore(list->groupAt(middle)->caption(), text))
                low = middle + 1;
            else
                index = middle;
        }
    }
    TListGroup *group = listPrivate()->insertGroup(index, text);
    groupsByText.insert(text, int(groupSlots.size()));
    groupSlots.push_back(group);
    if (placesHeld())
        placeRows.insert(placeRows.begin() + index, std::vector<int>());
    return group;
}

void TGroupListModelAdapterPrivate::dropIfEmpty(TListGroup *group)
{
    if (group->rowCount() > 0)
        return;
    groupsByText.remove(group->caption());
    if (placesHeld())
        placeRows.erase(placeRows.begin() + group->node()->index);
    listPrivate()->removeGroup(group);
}

int TGroupListModelAdapterPrivate::placeInGroup(int row, TListGroup *group, PGLItem self, int skipFrom,
                                                int skipTo) const
{
    const int selfAt = self && self->group == group ? group->indexOfRow(self) : -1;
    const int others = group->rowCount() - (selfAt >= 0 ? 1 : 0);
    // A sorted list takes a new row at the end of its group, as one added by hand.
    if (others == 0 || listSorted())
        return others;
    const auto inGroup = [&](int r) {
        if (r >= skipFrom && r < skipTo)
            return false;
        const PGLItem node = rows[size_t(r)];
        return node && node != self && node->group == group;
    };
    const int count = int(rows.size());
    for (int distance = 1; row - distance >= 0 || row + distance < count; ++distance) {
        int at = -1;
        bool after = false;
        if (row - distance >= 0 && inGroup(row - distance)) {
            at = group->indexOfRow(rows[size_t(row - distance)]);
            after = true;
        } else if (row + distance < count && inGroup(row + distance)) {
            at = group->indexOfRow(rows[size_t(row + distance)]);
        }
        if (at < 0)
            continue;
        if (selfAt >= 0 && selfAt < at)
            --at; // places are counted without self
        return after ? at + 1 : at;
    }
    return others;
}

void TGroupListModelAdapterPrivate::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (!list)
        return;
    const QScopedValueRollback<bool> own(applying, true);
    if (shape == TGroupListModelAdapter::Grouped) {
        if (parent.isValid())
            return;
        if (wholesaleRows(last - first + 1)) {
            rebuild();
            return;
        }
        const bool places = placesHeld();
        if (places)
            shiftPlaceRows(first, last - first + 1);
        rows.insert(rows.begin() + first, size_t(last - first + 1), nullptr);
        for (int r = first; r <= last; ++r) {
            TListGroup *group = groupFor(groupText(r));
            const RowTexts texts = rowTexts(r, parent);
            std::array<QStringView, TGroupListModelAdapter::TextCount> views;
            for (size_t c = 0; c < views.size(); ++c)
                views[c] = texts[c];
            const int place = placeInGroup(r, group, nullptr);
            rows[size_t(r)] = listPrivate()->insertRow(group, place, views);
            if (places) {
                std::vector<int> &groupRows = placeRows[size_t(group->node()->index)];
                groupRows.insert(groupRows.begin() + place, r);
            }
        }
        return;
    }
    const auto addRows = [&](TreeGroup &treeGroup, const QModelIndex &groupIndex, int from, int to) {
        const auto resolved = resolvedMappings();
        RowReader reader(*model, resolved);
        const int columns = model->columnCount(groupIndex);
        const int place = listSorted() ? treeGroup.group->rowCount() : from;
        const std::vector<PGLItem> made =
            listPrivate()->insertRows(treeGroup.group, place, to - from + 1,
                                      [&](int i) { return reader.read(from + i, groupIndex, columns); });
        treeGroup.rows.insert(treeGroup.rows.begin() + from, made.begin(), made.end());
    };
    if (!parent.isValid()) {
        if (wholesaleGroups(last - first + 1)) {
            rebuild();
            return;
        }
        for (int g = first; g <= last; ++g) {
            TreeGroup treeGroup;
            treeGroup.group = listPrivate()->insertGroup(g, groupText(g));
            tree.insert(tree.begin() + g, std::move(treeGroup));
            const QModelIndex groupIndex = model->index(g, 0);
            // A top-level row may come with its children.
            if (const int children = model->rowCount(groupIndex); children > 0)
                addRows(tree[size_t(g)], groupIndex, 0, children - 1);
        }
        return;
    }
    if (parent.parent().isValid() || size_t(parent.row()) >= tree.size())
        return;
    addRows(tree[size_t(parent.row())], parent, first, last);
}

void TGroupListModelAdapterPrivate::rowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (!list)
        return;
    const QScopedValueRollback<bool> own(applying, true);
    if (shape == TGroupListModelAdapter::Grouped) {
        if (parent.isValid())
            return;
        if (wholesaleRows(last - first + 1)) {
            rebuild();
            return;
        }
        const std::vector<PGLItem> gone(rows.begin() + first, rows.begin() + last + 1);
        if (placesHeld()) {
            // Last place first, so each erase leaves the places still to erase where they were.
            std::vector<std::pair<int, int>> at;
            for (PGLItem node : gone)
                at.emplace_back(node->group->node()->index, node->group->indexOfRow(node));
            std::sort(at.begin(), at.end(), std::greater<>());
            for (const auto &[group, place] : at)
                placeRows[size_t(group)].erase(placeRows[size_t(group)].begin() + place);
            shiftPlaceRows(last + 1, -(last - first + 1));
        }
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        std::vector<TListGroup *> left;
        for (PGLItem node : gone)
            left.push_back(node->group);
        std::sort(left.begin(), left.end());
        left.erase(std::unique(left.begin(), left.end()), left.end());
        listPrivate()->removeRows(gone);
        for (TListGroup *group : left)
            dropIfEmpty(group);
        return;
    }
    if (!parent.isValid()) {
        if (wholesaleGroups(last - first + 1)) {
            rebuild();
            return;
        }
        for (int g = last; g >= first; --g)
            listPrivate()->removeGroup(tree[size_t(g)].group);
        tree.erase(tree.begin() + first, tree.begin() + last + 1);
        return;
    }
    if (parent.parent().isValid() || size_t(parent.row()) >= tree.size())
        return;
    std::vector<PGLItem> &groupRows = tree[size_t(parent.row())].rows;
    listPrivate()->removeRows(std::span<const PGLItem>(groupRows.data() + first, size_t(last - first + 1)));
    groupRows.erase(groupRows.begin() + first, groupRows.begin() + last + 1);
}

void TGroupListModelAdapterPrivate::rowsMoved(const QModelIndex &from, int start, int end,
                                              const QModelIndex &to, int dest)
{
    if (!list)
        return;
    const QScopedValueRollback<bool> own(applying, true);
    const int count = end - start + 1;
    if (shape == TGroupListModelAdapter::Grouped) {
        if (from.isValid() || to.isValid())
            return;
        if (wholesaleRows(count)) {
            rebuild();
            return;
        }
        // The rows' new places in the model; dest counts the rows before the move.
        const int newStart = dest > end ? dest - count : dest;
        const std::vector<PGLItem> moved(rows.begin() + start, rows.begin() + end + 1);
        rows.erase(rows.begin() + start, rows.begin() + end + 1);
        rows.insert(rows.begin() + newStart, moved.begin(), moved.end());
        if (listSorted())
            return;
        for (int i = 0; i < count; ++i) {
            PGLItem node = moved[size_t(i)];
            const int r = newStart + i;
            listPrivate()->moveRow(node, node->group,
                                   placeInGroup(r, node->group, node, r + 1, newStart + count));
        }
        return;
    }
    if (!from.isValid() || !to.isValid()) {
        rebuild(); // groups moved: rare enough to fill again
        return;
    }
    if (from.parent().isValid() || to.parent().isValid())
        return;
    moveTreeRows(from.row(), start, end, to.row(), dest);
}

void TGroupListModelAdapterPrivate::moveTreeRows(int fromGroup, int start, int end, int toGroup, int dest)
{
    if (size_t(fromGroup) >= tree.size() || size_t(toGroup) >= tree.size())
        return;
    const int count = end - start + 1;
    std::vector<PGLItem> &source = tree[size_t(fromGroup)].rows;
    const std::vector<PGLItem> moved(source.begin() + start, source.begin() + end + 1);
    source.erase(source.begin() + start, source.begin() + end + 1);
    const bool sameGroup = fromGroup == toGroup;
    const int newStart = sameGroup && dest > end ? dest - count : dest;
    TreeGroup &target = tree[size_t(toGroup)];
    target.rows.insert(target.rows.begin() + newStart, moved.begin(), moved.end());
    GroupListStore *edits = listPrivate();
    if (listSorted()) {
        if (!sameGroup)
            for (PGLItem node : moved)
                edits->moveRow(node, target.group, target.group->rowCount());
        return;
    }
    // One by one to their places: rows moving down go last first, so each place counts the
    // rows already where they end.
    if (sameGroup && newStart > start) {
        for (int i = count - 1; i >= 0; --i)
            edits->moveRow(moved[size_t(i)], target.group, newStart + i);
    } else {
        for (int i = 0; i < count; ++i)
            edits->moveRow(moved[size_t(i)], target.group, newStart + i);
    }
}

// --- the done boxes ---

void TGroupListModelAdapterPrivate::checkStateChanged(PGLItem node, int column, bool checked)
{
    if (applying || !model || column < 1 || column > TGroupListModelAdapter::TextCount)
        return;
    const QModelIndex index = q->indexOf(node, column);
    if (!index.isValid())
        return;
    const Mapping m = mapping(column);
    bool written;
    if (m.role == Qt::CheckStateRole) {
        written = model->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    } else {
        // The value in the type the model holds, so a model of bools or numbers takes it.
        const QVariant current = model->data(index, Qt::EditRole);
        QVariant value = checked ? u"1"_s : u"0"_s;
        switch (current.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            value = checked ? 1 : 0;
            value.convert(current.metaType());
            break;
        default:
            break;
        }
        written = model->setData(index, value, Qt::EditRole);
    }
    if (written)
        return;
    // Refused: the list shows the model's value again.
    const QScopedValueRollback<bool> own(applying, true);
    TGLTexts texts = list->nodeTexts(node);
    texts.replace(column - 1, textAt(index.row(), m.column, m.role, index.parent()));
    repaint(node);
}

void TGroupListModelAdapterPrivate::edited(PGLItem node, int column, const QString &text)
{
    // A done box goes by checkStateChanged().
    const TGroupListColumn *item = list->columns()->item(column);
    if (applying || !model || !item || item->columnType() == TGroupListColumn::ctCheckBox)
        return;
    const QModelIndex index = q->indexOf(node, column);
    if (!index.isValid())
        return;
    const Mapping m = mapping(column);
    // The value in the type the model holds, so a model of numbers takes "42" as 42.
    const QVariant current = model->data(index, m.role == Qt::DisplayRole ? int(Qt::EditRole) : m.role);
    QVariant value = text;
    if (current.isValid() && current.metaType() != value.metaType() && !value.convert(current.metaType()))
        value = text;
    if (model->setData(index, value, m.role == Qt::DisplayRole ? int(Qt::EditRole) : m.role))
        return;
    const QScopedValueRollback<bool> own(applying, true);
    TGLTexts texts = list->nodeTexts(node);
    texts.replace(column - 1, textAt(index.row(), m.column, m.role, index.parent()));
    repaint(node);
}

// --- the adapter ---

TGroupListModelAdapter::TGroupListModelAdapter(TGroupList *list, QAbstractItemModel *model, QObject *parent)
    : QObject(parent), d(std::make_unique<TGroupListModelAdapterPrivate>(*this))
{
    d->list = list;
    if (list) {
        connect(list, &TGroupList::checkStateChanged, this, [this](PGLItem node, int column, bool checked) {
            d->checkStateChanged(node, column, checked);
        });
        connect(list, &TGroupList::edited, this,
                [this](PGLItem node, int column, const QString &, const QString &text) {
                    d->edited(node, column, text);
                });
        // Someone else replaced the content: the list shows the model again.
        connect(list, &TGroupList::contentReset, this, [this] {
            if (!d->applying && d->model)
                d->rebuild();
        });
    }
    setModel(model);
}

TGroupListModelAdapter::~TGroupListModelAdapter()
{
    d->disconnectModel();
    // The list goes on showing the rows whole. Reached through the store: a list being destroyed
    // destroys its children after its own parts.
    if (const std::shared_ptr<GroupListStore> store = d->sourced.lock())
        d->readPlaces(*store);
    d->dropSource();
}

TGroupList *TGroupListModelAdapter::list() const
{
    return d->list;
}

QAbstractItemModel *TGroupListModelAdapter::model() const
{
    return d->model;
}

void TGroupListModelAdapter::setModel(QAbstractItemModel *model)
{
    if (d->model == model && (model || d->modelConnections.isEmpty()))
        return;
    d->disconnectModel();
    d->model = model;
    d->connectModel();
    d->rebuild();
}

TGroupListModelAdapter::Shape TGroupListModelAdapter::shape() const
{
    return d->shape;
}

void TGroupListModelAdapter::setShape(Shape shape)
{
    if (d->shape == shape)
        return;
    d->shape = shape;
    d->rebuild();
}

int TGroupListModelAdapter::groupColumn() const
{
    return d->groupColumn;
}

void TGroupListModelAdapter::setGroupColumn(int column)
{
    if (d->groupColumn == column)
        return;
    d->groupColumn = column;
    d->rebuild();
}

TGroupListModelAdapter::GroupOrder TGroupListModelAdapter::groupOrder() const
{
    return d->groupOrder;
}

void TGroupListModelAdapter::setGroupOrder(GroupOrder order)
{
    if (d->groupOrder == order)
        return;
    d->groupOrder = order;
    d->rebuild();
}

void TGroupListModelAdapter::setColumn(int listColumn, int modelColumn, int role)
{
    if (listColumn < 1 || listColumn > TextCount)
        return;
    Mapping &m = d->mappings[size_t(listColumn - 1)];
    modelColumn = std::max(modelColumn, -1);
    if (m.column == modelColumn && m.role == role)
        return;
    m = {modelColumn, role};
    d->rebuild();
}

int TGroupListModelAdapter::modelColumn(int listColumn) const
{
    return listColumn >= 1 && listColumn <= TextCount ? d->mapping(listColumn).column : -1;
}

int TGroupListModelAdapter::role(int listColumn) const
{
    return listColumn >= 1 && listColumn <= TextCount ? d->mapping(listColumn).role : int(Qt::DisplayRole);
}

PGLItem TGroupListModelAdapter::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != d->model)
        return nullptr;
    const auto row = size_t(index.row());
    if (d->shape == Grouped)
        return !index.parent().isValid() && row < d->rows.size() ? d->rows[row] : nullptr;
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return row < d->tree.size() ? d->tree[row].group->node() : nullptr;
    if (parent.parent().isValid() || size_t(parent.row()) >= d->tree.size())
        return nullptr;
    const std::vector<PGLItem> &rows = d->tree[size_t(parent.row())].rows;
    return row < rows.size() ? rows[row] : nullptr;
}

QModelIndex TGroupListModelAdapter::indexOf(PGLItem node, int listColumn) const
{
    if (!node || !d->model || !d->list || listColumn < 1 || listColumn > TextCount)
        return {};
    const int column = d->mapping(listColumn).column;
    if (d->shape == Grouped) {
        if (node->isGroup || column < 0)
            return {};
        // Asked on a flip of a done box: one pass over the map.
        const auto it = std::find(d->rows.begin(), d->rows.end(), node);
        return it == d->rows.end() ? QModelIndex() : d->model->index(int(it - d->rows.begin()), column);
    }
    // The list holds the tree's groups alone, in the model's order.
    const TListGroup *group = node->group;
    const int groupRow = group ? group->node()->index : -1;
    if (groupRow < 0 || size_t(groupRow) >= d->tree.size() || d->tree[size_t(groupRow)].group != group)
        return {};
    const auto g = d->tree.begin() + groupRow;
    if (node->isGroup)
        return d->model->index(groupRow, d->groupColumn);
    if (column < 0)
        return {};
    const auto it = std::find(g->rows.begin(), g->rows.end(), node);
    return it == g->rows.end()
               ? QModelIndex()
               : d->model->index(int(it - g->rows.begin()), column, d->model->index(groupRow, 0));
}

} // namespace Zarvel
