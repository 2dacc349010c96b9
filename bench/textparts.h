#pragma once

#include <QString>

// The pieces the benchmarks' row texts are made of: module names from a first and a last part,
// descriptions from words, German with its umlauts and ß. One row in ten has a word beyond
// Latin-1 in its description, as a table of a company with foreign customers does. Shared, so
// rows made in bulk and rows made one at a time read alike.
namespace textparts {
using namespace Qt::StringLiterals;

inline const QString firstParts[] = {u"Adress"_s,  u"Firmen"_s,    u"Projekt"_s, u"Aufgaben"_s, u"Kunden"_s,
                                     u"Lager"_s,   u"Rechnungs"_s, u"Termin"_s,  u"Personal"_s, u"Berichts"_s,
                                     u"Zeit"_s,    u"Vertrags"_s,  u"Artikel"_s, u"Kassen"_s,   u"Mahn"_s,
                                     u"Bestell"_s, u"Prüf"_s,      u"Bücher"_s,  u"Größen"_s,   u"Übungs"_s};
inline const QString lastParts[] = {u"buch"_s,  u"modul"_s,     u"verwaltung"_s, u"planer"_s,    u"archiv"_s,
                                    u"liste"_s, u"kontrolle"_s, u"export"_s,     u"übersicht"_s, u"maß"_s};
inline const QString words[] = {u"Verwaltung"_s, u"von"_s,         u"Adressdaten"_s, u"Kunden"_s,
                                u"und"_s,        u"Projekten"_s,   u"Planung"_s,     u"der"_s,
                                u"Aufgaben"_s,   u"im"_s,          u"Team"_s,        u"Abrechnung"_s,
                                u"Termine"_s,    u"Lieferanten"_s, u"für"_s,         u"Prüfung"_s,
                                u"Änderungen"_s, u"Größe"_s,       u"Maßnahmen"_s};
inline const QString foreignWords[] = {u"Łódź"_s,  u"Ελλάδα"_s,   u"Москва"_s, u"東京"_s,
                                       u"Škoda"_s, u"€-Preise"_s, u"İzmir"_s,  u"Kraków"_s};
// Whether a row's description gets a foreign word, from 8 random bits of the row.
inline bool hasForeignWord(unsigned bits)
{
    return (bits & 0xff) < 26; // 26 of 256: about one row in ten
}
} // namespace textparts
