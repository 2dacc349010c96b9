/*
 * Fills a sink with invented rows, group after group, by drawing words, dates and numbers from a
 * generator with a fixed seed. The groups' names follow from a running number alone, while their
 * sizes and the rows' texts come from the draws. generate() is the same run into a table of its
 * own, without progress and so without a way to stop it.
 */
#include "sampletable.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace SampleTable {

bool fill(ModuleTableSink &sink, qsizetype rows, const Progress &report)
{
    // Often enough for a bar and a Cancel that answers at once, rarely enough to cost nothing.
    constexpr qsizetype ProgressRows = 1 << 16;
    static const QStringList products{u"Glavo"_s, u"Sendra"_s, u"Tarvo"_s, u"Mireth"_s,
                                      u"Oskel"_s, u"Brandt"_s, u"Velan"_s, u"Quorra"_s};
    static const QStringList editions{u"Plus"_s, u"Pro"_s, u"Basis"_s, u"Server"_s, u"Mobil"_s};
    static const QStringList subjects{u"Adress"_s,   u"Projekt"_s,   u"Firmen"_s, u"Aufgaben"_s,
                                      u"Termin"_s,   u"Rechnungs"_s, u"Lager"_s,  u"Kunden"_s,
                                      u"Vertrags"_s, u"Personal"_s,  u"Zeit"_s,   u"Dokumenten"_s,
                                      u"Berichts"_s, u"Kassen"_s,    u"Mahn"_s};
    static const QStringList kinds{u"modul"_s,  u"verwaltung"_s, u"archiv"_s,
                                   u"import"_s, u"export"_s,     u"planer"_s};
    static const QStringList objects{u"Adressdaten"_s, u"Projektdaten"_s, u"Mitarbeiterdaten"_s,
                                     u"Aufgaben"_s,    u"Rechnungen"_s,   u"Lagerbeständen"_s,
                                     u"Verträgen"_s,   u"Terminen"_s};
    static const QStringList verbs{u"Verwaltung von"_s, u"Erfassung von"_s, u"Auswertung von"_s,
                                   u"Abgleich von"_s, u"Archivierung von"_s};

    // The fixed seed makes the runs repeat. All draws come from this one generator, so one more or
    // one fewer changes every row after it.
    QRandomGenerator random(20090701);
    const QDate origin(2008, 1, 1);
    qsizetype row = 0;
    for (int groupNumber = 0; row < rows; ++groupNumber) {
        // The product changes with each group, the edition every 8 groups and the year every 40,
        // so no name comes twice: group 0 is "Norvik.Glavo Plus 2009", group 8 "Norvik.Glavo Pro
        // 2009" and group 40 "Norvik.Glavo Plus 2010".
        const QString group = u"Norvik.%1 %2 %3"_s
                                  .arg(products.at(groupNumber % products.size()),
                                       editions.at(groupNumber / products.size() % editions.size()))
                                  .arg(2009 + groupNumber / (products.size() * editions.size()));
        // A group has 200 to 3199 rows; the last one is cut to what is still wanted.
        const qsizetype size = std::min<qsizetype>(rows - row, 200 + random.bounded(3000));
        for (qsizetype i = 0; i < size; ++i, ++row) {
            // The row number makes every name distinct; the rest varies like real data.
            const QString name = subjects.at(random.bounded(subjects.size())) +
                                 kinds.at(random.bounded(kinds.size())) + u' ' + QString::number(row + 1);
            // bounded() leaves out its upper limit: 0 to 699 days give starts from 1 January 2008
            // to 30 November 2009. The second date lies 90 to 489 days later, so it never comes
            // before the start.
            const QDate start = origin.addDays(random.bounded(700));
            const int progress = random.bounded(101);
            const QString description = verbs.at(random.bounded(verbs.size())) + u' ' +
                                        objects.at(random.bounded(objects.size())) + u", Stufe "_s +
                                        QString::number(1 + random.bounded(9));
            const QString texts[ModuleTable::ColumnCount] = {
                name,
                start.toString(u"dd.MM.yyyy"_s),
                QString::number(progress),
                start.addDays(90 + random.bounded(400)).toString(u"dd.MM.yyyy"_s),
                progress == 100 ? u"1"_s : u"0"_s,
                description};
            // The views point into texts, so they hold only until this pass of the loop ends.
            const QStringView views[ModuleTable::ColumnCount] = {texts[0], texts[1], texts[2],
                                                                 texts[3], texts[4], texts[5]};
            sink.appendRow(group, views);
            // The first call comes after 65536 rows. The callback is asked only after the row is
            // in the sink, so the count it gets includes that row.
            if (report && (row + 1) % ProgressRows == 0 && !report(row + 1, rows)) {
                sink.clear();
                return false;
            }
        }
    }
    // Reports the full count even when rows is no multiple of 65536, or is 0; the answer no longer
    // matters, as all rows are made.
    if (report)
        report(rows, rows);
    return true;
}

ModuleTable generate(qsizetype rows)
{
    ModuleTable table;
    fill(table, rows);
    return table;
}

} // namespace SampleTable
