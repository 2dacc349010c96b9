// Opening a table file in the real main form, offscreen: the time from the start of the read to
// the list's first painted frame, the process's peak resident memory (whole, and above what it
// held before the load) beside the list's memory once loaded, and the longest the user-interface thread went
// without answering while the file was read and shown. Prints one line of key=value pairs.
//
// usage: bench_open FILE [--over]
// --over: the list already shows the file's rows when the measured load starts, so the stall
// includes freeing the old content (the memory figures then count the old content as before).
#include "benchprocess.h"
#include "mainform.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tgrouplistcontent.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    const bool over = argc == 3 && qstrcmp(argv[2], "--over") == 0;
    if (argc != 2 && !over) {
        std::fprintf(stderr, "usage: bench_open FILE [--over]\n");
        return 2;
    }
    QApplication qtApp(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    TApplication application;
    application.initialize();
    application.createForm(Form1);
    Form1->show();
    QCoreApplication::processEvents();
    TableLoader *loader = Form1->tableLoader();
    if (over) {
        QEventLoop loop;
        QObject::connect(loader, &TableLoader::finished, &loop, &QEventLoop::quit);
        loader->setDialogDelay(1 << 30);
        loader->load(path);
        loop.exec();
    }
    Form1->GroupList1->viewport()->repaint();

    const double before = statusMiB("VmRSS:");
    // The peak from here on: writing 5 resets the high-water mark to the current size.
    if (QFile clear(u"/proc/self/clear_refs"_s); clear.open(QIODevice::WriteOnly))
        clear.write("5");

    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0, readMs = 0, frameMs = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    bool ok = false;
    // In place of the form's own handler, so the read's end is timed before the list fills.
    QObject::disconnect(loader, &TableLoader::loaded, Form1, nullptr);
    QObject::connect(loader, &TableLoader::loaded, Form1, [&] {
        readMs = clock.elapsed();
        Form1->showContent(loader->takeContent());
        Form1->GroupList1->viewport()->repaint();
        frameMs = clock.elapsed();
        ok = true;
    });
    QObject::connect(loader, &TableLoader::failed,
                     [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    QObject::connect(loader, &TableLoader::finished, &qtApp, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        QCoreApplication::quit();
    });
    clock.start();
    ticker.start();
    loader->setDialogDelay(1 << 30); // no dialog: the bench measures the read and the fill
    loader->load(path);
    qtApp.exec();
    if (!ok)
        return 1;
    const double peak = statusMiB("VmHWM:");
    const double after = statusMiB("VmRSS:");
    std::printf("rows=%d read_ms=%lld first_frame_ms=%lld peak_mib=%.1f peak_load_mib=%.1f list_mib=%.1f "
                "loaded_mib=%.1f longest_stall_ms=%lld\n",
                Form1->GroupList1->shownRowCount(), static_cast<long long>(readMs),
                static_cast<long long>(frameMs), peak, peak - before, after - before, after,
                static_cast<long long>(longestGap));
    return 0;
}
