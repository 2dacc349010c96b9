#include "benchdata.h"

#include <map>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {
const QString firstParts[] = {u"Adress"_s,   u"Firmen"_s,   u"Projekt"_s,   u"Aufgaben"_s,
                              u"Kunden"_s,   u"Lager"_s,    u"Rechnungs"_s, u"Termin"_s,
                              u"Personal"_s, u"Berichts"_s, u"Zeit"_s,      u"Vertrags"_s,
                              u"Artikel"_s,  u"Kassen"_s,   u"Mahn"_s,      u"Bestell"_s};
const QString lastParts[] = {u"buch"_s,   u"modul"_s, u"verwaltung"_s, u"planer"_s,
                             u"archiv"_s, u"liste"_s, u"kontrolle"_s,  u"export"_s};
const QString words[] = {u"Verwaltung"_s, u"von"_s,        u"Adressdaten"_s, u"Kunden"_s,     u"und"_s,
                         u"Projekten"_s,  u"Planung"_s,    u"der"_s,         u"Aufgaben"_s,   u"im"_s,
                         u"Team"_s,       u"Abrechnung"_s, u"Termine"_s,     u"Lieferanten"_s};

QString dateText(std::mt19937 &random)
{
    const int day = int(random() % 28) + 1;
    const int month = int(random() % 12) + 1;
    const int year = 2000 + int(random() % 25);
    QString text(10, u'0');
    text[0] = QChar(u'0' + day / 10);
    text[1] = QChar(u'0' + day % 10);
    text[2] = u'.';
    text[3] = QChar(u'0' + month / 10);
    text[4] = QChar(u'0' + month % 10);
    text[5] = u'.';
    for (int i = 9, y = year; i >= 6; --i, y /= 10)
        text[i] = QChar(u'0' + y % 10);
    return text;
}
} // namespace

BenchData::BenchData(int rows)
{
    std::mt19937 random(20240601u + unsigned(rows));
    m_records.resize(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        ModuleRecord &r = m_records[size_t(i)];
        r.texts[0] = firstParts[random() % std::size(firstParts)] +
                     lastParts[random() % std::size(lastParts)] + u' ' + QString::number(random() % 100000);
        r.texts[1] = dateText(random);
        r.texts[2] = QString::number(random() % 101);
        r.texts[3] = dateText(random);
        r.texts[4] = QString::number(random() % 2);
        QString description = words[random() % std::size(words)];
        for (int w = 0, n = 2 + int(random() % 3); w < n; ++w)
            description += u' ' + words[random() % std::size(words)];
        r.texts[5] = description;
    }
}

const BenchData &BenchData::ofSize(int rows)
{
    static std::map<int, std::unique_ptr<BenchData>> cache;
    std::unique_ptr<BenchData> &data = cache[rows];
    if (!data)
        data.reset(new BenchData(rows));
    return *data;
}

QString BenchData::caption(int group)
{
    return u"Produkt "_s + QString::number(group + 1);
}
