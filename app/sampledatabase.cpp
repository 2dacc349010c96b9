/*
 * Writes generated rows into an SQLite file and then, given a side directory, opens that file
 * again to prepare the sort keys of the window's columns. The columns come from the form resource,
 * so the prepared orders follow what the window declares. One progress callback serves both
 * stages. Failing to write the file gives exit code 1, while failing to prepare the side data only
 * adds a note and still gives 0.
 */
#include "sampledatabase.h"

#include "columnorder.h"
#include "nativefilename.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"
#include "startup.h"
#include "tableloader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The first "Columns" array of the form resource, depth first.
QJsonArray columnsOf(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // An object's own "Columns" wins over those nested deeper. If it is empty, the caller
        // takes that as not found and goes on with the next sibling.
        if (object.value(u"Columns"_s).isArray())
            return object.value(u"Columns"_s).toArray();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (const QJsonArray found = columnsOf(*it); !found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            if (const QJsonArray found = columnsOf(item); !found.isEmpty())
                return found;
        }
    }
    return {};
}

} // namespace

namespace SampleDatabase {

std::vector<RowSource::Order> windowOrders()
{
    QFile form(u":/ui/mainform.json"_s);
    // Without the form there are no orders, and write() then makes the file without preparing
    // keys.
    if (!form.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray columns = columnsOf(QJsonDocument::fromJson(form.readAll()).object());
    const QMetaEnum types = QMetaEnum::fromType<TGroupListColumn::TSortType>();
    std::vector<RowSource::Order> orders;
    // The position in the array becomes the column number, so it must match the window's columns.
    // Column 0 gets no order.
    for (qsizetype column = 1; column < columns.size(); ++column) {
        const QString name = columns.at(column).toObject().value(u"SortType"_s).toString();
        bool known = false;
        // A missing or unknown SortType leaves known false, and the column falls back to
        // stTextNoCase below; the -1 is never used as a type.
        const int type = name.isEmpty() ? -1 : types.keyToValue(name.toLatin1().constData(), &known);
        const RowSource::Order order = columnOrder(
            int(column), known ? TGroupListColumn::TSortType(type) : TGroupListColumn::stTextNoCase,
            Qt::DescendingOrder);
        if (order.kind != RowSource::Order::Unsorted)
            orders.push_back(order);
    }
    return orders;
}

int write(const QString &path, qint64 rows, const QString &sideDirectory)
{
    // Kept in variables because the constData() pointers are used in messages down to the end of
    // the function.
    const QByteArray program = Startup::programName().toLocal8Bit();
    const QByteArray shown = NativeFileName::shown(path).toLocal8Bit();
    SqliteTableWriter writer;
    writer.setSideDirectory(sideDirectory);
    if (!writer.create(path)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program.constData(), shown.constData(),
                     writer.error().toLocal8Bit().constData());
        return 1;
    }
    // An empty side directory leaves this list empty, so the bar covers the rows alone and the
    // second stage is skipped.
    const std::vector<RowSource::Order> orders =
        sideDirectory.isEmpty() ? std::vector<RowSource::Order>() : windowOrders();
    // One bar over all of the work: the rows, then each column's keys, about as long each.
    const qint64 parts = 1 + qint64(orders.size());
    // Counts the finished parts. With four orders there are five parts; halfway through the second
    // order part is 2 and share is 50, giving (200 + 50) / 5 = 50 percent.
    qint64 part = 0;
    // A bar only where someone watches; a log gets the last line alone.
    const bool terminal = ::isatty(STDERR_FILENO);
    int shownPercent = -1;
    const auto progress = [&](qint64 made, qint64 total) {
        // A total of 0 counts as complete, which avoids dividing by zero, and made is capped so
        // that the share stays within 100.
        const qint64 share = total > 0 ? std::min(made, total) * 100 / total : 100;
        const int percent = int((part * 100 + share) / parts);
        if (terminal && percent != shownPercent) {
            shownPercent = percent;
            constexpr int Width = 40;
            const int filled = percent * Width / 100;
            // The carriage return redraws the bar in place. At 50 percent, 20 characters of the
            // literal are printed and an empty string is padded to 20 blanks, so the literal must
            // be at least Width long.
            std::fprintf(stderr, "\r[%.*s%*s] %3d %%", filled, "########################################",
                         Width - filled, "", percent);
            std::fflush(stderr);
        }
        return true;
    };
    progress(0, rows);
    SampleTable::fill(writer, rows, progress);
    const bool written = writer.finish();
    QString sideError = writer.sideError();
    // Keys are prepared only for a file that was finished and whose side data has had no error so
    // far.
    if (written && sideError.isEmpty() && !orders.empty()) {
        // Every column's keys made now, so that a sort of the file is an index lookup from the
        // first click on.
        SqliteRowSource source;
        source.setSideDirectory(sideDirectory);
        RowSource::Status status = source.open(path);
        if (status == RowSource::Status::Done)
            status = source.chooseTable(SqliteTableWriter::tableName());
        // The first status other than Done, be it from opening, choosing the table or an order,
        // stops the remaining work, and its message is fetched once after the loop.
        for (const RowSource::Order &order : orders) {
            if (status != RowSource::Status::Done)
                break;
            // Raised before the call, since part 0 was the writing of the rows.
            ++part;
            status = source.prepareOrder(order, progress);
        }
        if (status != RowSource::Status::Done)
            sideError = source.errorMessage();
    }
    // Ends the bar's line, so that the messages below start on a line of their own.
    if (terminal)
        std::fputs("\n", stderr);
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program.constData(), shown.constData(),
                     writer.error().toLocal8Bit().constData());
        return 1;
    }
    // The file is whole: without its side data it is counted on its first opening instead.
    if (!sideError.isEmpty())
        std::fprintf(stderr, "%s: %s opens without its groups counted ahead: %s\n", program.constData(),
                     shown.constData(), sideError.toLocal8Bit().constData());
    std::printf("%s: %lld rows written to %s\n", program.constData(), rows, shown.constData());
    return 0;
}

int write(const QString &path, qint64 rows)
{
    // The cache folder is the program's, as when it shows the file.
    QCoreApplication::setApplicationName(Startup::programName());
    // The application name has to be set before the default directory is asked for: main() comes
    // here before Startup::prepare() has run.
    return write(path, rows, TableLoader::defaultSideDirectory());
}

} // namespace SampleDatabase
