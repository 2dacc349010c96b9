// A whole frame of the list with 40 module rows in view whose captions and text cells hold texts of
// a mebibyte of characters each, beside the same frame with ordinary texts. A text far wider than
// its cell should cost a frame no more than one that fits.
#include "casesupport.h"

#include <zarvel/list/tpreviewsettings.h>

#include <QStringList>

using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
constexpr int Groups = 4;
constexpr int RowsPerGroup = 10;
constexpr qsizetype LongSize = 1 << 20;
constexpr int WarmUp = 3;
constexpr int Timed = 100;
// A frame of the list before its texts were bounded took seconds: the case stops timing after this
// long, with at least MinTimed frames.
constexpr double BudgetMs = 10'000;
constexpr int MinTimed = 3;

// words repeated up to LongSize characters, numbered so that no two texts are the same.
QString longText(const QString &words, int n)
{
    QString text = QString::number(n) + u' ';
    text.reserve(LongSize);
    while (text.size() < LongSize)
        text += words;
    text.truncate(LongSize);
    return text;
}

// Which texts are long: none, every caption and text cell, or the descriptions alone (a table
// whose descriptions are huge; the preview line shows them).
enum Texts
{
    Ordinary = 0,
    AllLong = 1,
    LongDescriptions = 2
};

// The rows in view as the program fills them, four groups of ten rows, the preview line on
// (column 6, as in the program's form). The progress and done columns keep their numbers, which
// are read as numbers.
void fill(TGroupList &list, Texts which)
{
    // The names hold a character beyond Latin-1, so they are kept as UTF-16; the other long texts
    // fit Latin-1 and are kept so.
    const QString name = u"Aufgabenmodul für Übersicht – "_s;
    const QString words = u"Verwaltung der Straßen, Gebäude und Grünflächen; "_s;
    const bool all = which == AllLong;
    list.beginUpdate();
    for (int g = 0; g < Groups; ++g) {
        TListGroup *group =
            list.addGroup(all ? longText(u"Produktgruppe Größe "_s, g) : u"Produkt %1"_s.arg(g));
        for (int r = 0; r < RowsPerGroup; ++r) {
            const int n = g * RowsPerGroup + r;
            const QStringList texts{all ? longText(name, n) : u"Aufgabenmodul %1"_s.arg(n),
                                    all ? longText(words, n) : u"01.10.2008"_s,
                                    u"70"_s,
                                    all ? longText(words, n + 100) : u"15.12.2008"_s,
                                    u"1"_s,
                                    which != Ordinary ? longText(words, n + 200)
                                                      : u"Verwaltung von Grünflächen"_s};
            QStringView views[6];
            for (int c = 0; c < 6; ++c)
                views[c] = texts[c];
            list.addRow(group, views);
        }
    }
    list.endUpdate();
}

void BM_Frame_LongTexts(benchmark::State &state)
{
    const Texts which = Texts(state.range(0));
    TGroupList list;
    setUpList(list);
    list.previewSettings()->setColumn(6);
    list.previewSettings()->setHeight(16);
    list.previewSettings()->setActive(true);
    fill(list, which);
    // Every row in view: the header, the group rows and the module rows with their preview lines.
    const int height = 20 + Groups * 34 + Groups * RowsPerGroup * (20 + 16) + 2;
    list.resize(ViewSize.width(), height);
    showAndExpose(list);
    settle();

    QImage image = frameImage(list.size());
    const auto frame = [&] { list.render(&image); };
    runManual(state, [&] {
        for (int i = 0; i < WarmUp; ++i)
            frame();
        Samples samples;
        double spent = 0;
        while (int(samples.size()) < Timed && (spent < BudgetMs || int(samples.size()) < MinTimed)) {
            const double ms = timeMs(frame);
            samples.add(ms);
            spent += ms;
        }
        samples.report(state, "frame");
        state.counters["frames"] = double(samples.size());
        state.counters["painted_rows"] = list.paintedRowCount();
        return samples.median();
    });
}
} // namespace

ZARVEL_CASE(BM_Frame_LongTexts)->ArgName("long")->Arg(Ordinary)->Arg(AllLong)->Arg(LongDescriptions);
