#include "samepicture.h"

#include "casesupport.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace {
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
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}
} // namespace

bool checkSamePicture(benchmark::State &state, QAbstractScrollArea &a, QAbstractScrollArea &b)
{
    const QString folder = qEnvironmentVariable("ZARVEL_BENCH_PICTURES");
    double worst = 0;
    for (const bool bottom : {false, true}) {
        for (QAbstractScrollArea *peer : {&a, &b}) {
            QScrollBar *bar = peer->verticalScrollBar();
            bar->setValue(bottom ? bar->maximum() : 0);
        }
        settle();
        const QImage first = rendered(a), second = rendered(b);
        worst = std::max(worst, differingShare(first, second));
        if (!folder.isEmpty()) {
            const QString place = bottom ? QStringLiteral("bottom") : QStringLiteral("top");
            first.save(QDir(folder).filePath(place + QStringLiteral("-a.png")));
            second.save(QDir(folder).filePath(place + QStringLiteral("-b.png")));
        }
    }
    for (QAbstractScrollArea *peer : {&a, &b})
        peer->verticalScrollBar()->setValue(0);
    settle();
    state.counters["pixel_diff_pct"] = worst * 100;
    if (worst <= MaxDifferingShare)
        return true;
    state.SkipWithError(
        ("not the same picture: " + std::to_string(worst * 100) + " % of the pixels differ").c_str());
    return false;
}
