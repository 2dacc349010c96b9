#include "sampledatabase.h"

#include "nativefilename.h"
#include "sampletable.h"
#include "sqlitetablewriter.h"
#include "startup.h"

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace SampleDatabase {

int write(const QString &path, qint64 rows)
{
    const QByteArray program = Startup::programName().toLocal8Bit();
    const QByteArray shown = NativeFileName::shown(path).toLocal8Bit();
    SqliteTableWriter writer;
    if (!writer.create(path)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program.constData(), shown.constData(),
                     writer.error().toLocal8Bit().constData());
        return 1;
    }
    // A bar only where someone watches; a log gets the last line alone.
    const bool terminal = ::isatty(STDERR_FILENO);
    int shownPercent = -1;
    const auto progress = [&](qint64 made, qint64 total) {
        const int percent = total > 0 ? int(made * 100 / total) : 100;
        if (terminal && percent != shownPercent) {
            shownPercent = percent;
            constexpr int Width = 40;
            const int filled = percent * Width / 100;
            std::fprintf(stderr, "\r[%.*s%*s] %3d %%", filled, "########################################",
                         Width - filled, "", percent);
            std::fflush(stderr);
        }
        return true;
    };
    progress(0, rows);
    SampleTable::fill(writer, rows, progress);
    const bool written = writer.finish();
    if (terminal)
        std::fputs("\n", stderr);
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program.constData(), shown.constData(),
                     writer.error().toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s: %lld rows written to %s\n", program.constData(), rows, shown.constData());
    return 0;
}

} // namespace SampleDatabase
