// The window's record of an edit in a large table: the first edit of rows all over the file,
// each one found among the file's rows, beside a search through every row's handle; and a
// row put in at the top, which moves every row behind it. Prints key=value pairs.
#include "tabledocument.h"
#include "tablefileorigin.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <vector>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

constexpr int Groups = 100;
constexpr int Edits = 1000;

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10'000'000;
    TGroupList list;
    TableFileOrigin origin;
    origin.path = u"tabelle.csv"_s;
    origin.format.targets = {6, 0, 4};
    list.beginUpdate();
    std::vector<TListGroup *> groups;
    for (int g = 0; g < Groups; ++g)
        groups.push_back(list.insertGroup(g, u"Produkt %1"_s.arg(g)));
    // Rows of the groups in turn, as a file sorted by anything but its product reads.
    const QString texts[] = {u"Modul"_s, QString(), QString(), QString(), u"0"_s, QString()};
    const std::vector<QStringView> views(std::begin(texts), std::end(texts));
    origin.rowGroups.reserve(size_t(rows));
    for (qsizetype p = 0; p < rows; ++p) {
        const int g = int(p % Groups);
        list.insertRow(groups[size_t(g)], groups[size_t(g)]->rowCount(), views);
        origin.rowGroups.push_back(g);
    }
    list.endUpdate();
    TableDocument document(&list, nullptr);
    document.open(std::move(origin));

    // The last rows of the file first: where a search through the handles takes longest.
    std::vector<PGLItem> edited;
    for (int i = 0; i < Edits; ++i) {
        TListGroup *group = groups[size_t(i % Groups)];
        edited.push_back(group->rowAt(group->rowCount() - 1 - i / Groups));
    }
    std::vector<double> editMs;
    for (PGLItem row : edited) {
        QElapsedTimer clock;
        clock.start();
        document.textEdited(row, 4, u"0"_s, u"1"_s);
        editMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // The same rows searched for through every handle in file order.
    std::vector<PGLItem> handles;
    handles.reserve(size_t(rows));
    {
        std::vector<int> next(Groups, 0);
        for (qsizetype p = 0; p < rows; ++p) {
            const int g = int(p % Groups);
            handles.push_back(groups[size_t(g)]->rowAt(next[size_t(g)]++));
        }
    }
    std::vector<double> searchMs;
    qsizetype sum = 0;
    for (PGLItem row : edited) {
        QElapsedTimer clock;
        clock.start();
        sum += std::find(handles.begin(), handles.end(), row) - handles.begin();
        searchMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    QElapsedTimer clock;
    clock.start();
    document.insertRowBelow(groups.front()->rowAt(0), QStringList{u"Neu"_s});
    const double insertMs = double(clock.nsecsElapsed()) / 1e6;
    clock.start();
    document.textEdited(edited.front(), 4, u"1"_s, u"0"_s);
    const double editAfterInsertMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("rows=%lld\nedit_median_ms=%.4f\nedit_max_ms=%.4f\nsearch_median_ms=%.4f\n"
                "insert_top_ms=%.2f\nedit_after_insert_ms=%.4f\nchecksum=%lld\n",
                static_cast<long long>(rows), medianOf(editMs),
                *std::max_element(editMs.begin(), editMs.end()), medianOf(searchMs), insertMs,
                editAfterInsertMs, static_cast<long long>(sum));
    return document.undoStack()->count() == Edits + 2 ? 0 : 1;
}
