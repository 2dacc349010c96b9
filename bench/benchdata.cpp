/*
 * Makes the rows of sample texts and keeps one finished set per row count. ofSize() finds the set
 * for a count or has the constructor build it, and the constructor fills the records in order from
 * a single random sequence.
 */
#include "benchdata.h"

#include "textparts.h"

#include <map>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {
using namespace textparts;

QString dateText(std::mt19937 &random)
{
    // Days stop at 28, so the date exists in every month, February included.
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
    // The row count is part of the seed, so a smaller set is not the beginning of a larger one.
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
        // n is drawn once, before the loop: 2 to 4 more entries follow the first.
        for (int w = 0, n = 2 + int(random() % 3); w < n; ++w)
            description += u' ' + words[random() % std::size(words)];
        if (hasForeignWord(unsigned(random())))
            description += u' ' + foreignWords[random() % std::size(foreignWords)];
        r.texts[5] = description;
    }
}

const BenchData &BenchData::ofSize(int rows)
{
    static std::map<int, std::unique_ptr<BenchData>> cache;
    // A new count gets a null pointer here, which the next lines fill; entries are never removed,
    // so returned references stay valid.
    std::unique_ptr<BenchData> &data = cache[rows];
    if (!data)
        data.reset(new BenchData(rows));
    return *data;
}

QString BenchData::caption(int group)
{
    return u"Produkt "_s + QString::number(group + 1);
}
