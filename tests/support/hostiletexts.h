#pragma once

// Texts a user's data could hold that the module list must still draw and sort safely: broken
// numbers and dates, huge, right-to-left, combined and broken Unicode, control characters, and
// mark-up, which must show as typed wherever the text goes.

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace hostile {

// Where in a module row's texts a value goes (the row's other texts stay ordinary).
enum Text
{
    Name = 0,
    Start = 1,
    Progress = 2,
    Finish = 3,
    Done = 4,
    Description = 5
};

struct Case
{
    const char *what;
    Text text;
    QString value;
    // A progress or date text from which no number or date can be read (German dates).
    bool unreadable = false;
};

inline QString loneHighSurrogate()
{
    return QString(QChar(char16_t(0xD83D)));
}

inline QString loneLowSurrogate()
{
    return QString(QChar(char16_t(0xDE00)));
}

// A red picture in a local file that exists while the program runs: a text naming it in an
// image tag would show red wherever the tag were read as mark-up.
inline QString localImagePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("rot.png"));
        QImage image(40, 12, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(file);
        return file;
    }();
    return path;
}

inline QList<Case> cases()
{
    const QString longName = QString(10000, u'M');
    return {
        {"empty name", Name, QString()},
        {"empty progress", Progress, QString(), true},
        {"progress -", Progress, QStringLiteral("-"), true},
        {"progress 70 %", Progress, QStringLiteral("70 %"), true},
        {"progress 1e9", Progress, QStringLiteral("1e9"), true},
        {"progress beyond 64 bits", Progress, QStringLiteral("99999999999999999999")},
        {"progress below -2^63", Progress, QStringLiteral("-99999999999999999999")},
        {"progress -5", Progress, QStringLiteral("-5")},
        {"progress 2^31", Progress, QStringLiteral("2147483648")},
        {"progress in Arabic-Indic digits", Progress, QStringLiteral(u"\u0667\u0660"), true},
        {"progress in Devanagari digits", Progress, QStringLiteral(u"\u096F\u0669"), true},
        {"progress in full-width digits", Progress, QStringLiteral(u"\uFF18\uFF10"), true},
        {"date 31.02.2008", Start, QStringLiteral("31.02.2008"), true},
        {"date 00.00.0000", Start, QStringLiteral("00.00.0000"), true},
        {"date 1.1.08", Start, QStringLiteral("1.1.08")},
        {"date 2008-10-01", Start, QStringLiteral("2008-10-01"), true},
        {"date as words", Finish, QStringLiteral("irgendwann"), true},
        {"empty date", Finish, QString(), true},
        {"done 2", Done, QStringLiteral("2")},
        {"done empty", Done, QString()},
        {"done 01", Done, QStringLiteral("01")},
        {"name of 10000 characters", Name, longName},
        {"right-to-left name", Name,
         QStringLiteral(u"\u05DE\u05D5\u05D3\u05D5\u05DC \u0645\u0648\u062F\u064A\u0648\u0644")},
        {"emoji name", Name,
         QStringLiteral(u"\U0001F680\U0001F469\u200D\U0001F4BB Modul \U0001F1E9\U0001F1EA")},
        {"combining marks", Name,
         QStringLiteral(u"Z\u0351\u036B\u0343a\u0352\u0310l\u0300\u0301\u0302\u0303g\u0327o")},
        {"line breaks and tabs", Description, QStringLiteral("eins\nzwei\r\ndrei\tvier\u2028f\u00FCnf")},
        {"lone high surrogate", Name, loneHighSurrogate() + QStringLiteral("Modul")},
        {"lone low surrogate", Description, loneLowSurrogate()},
        {"reversed surrogate pair", Name, loneLowSurrogate() + loneHighSurrogate()},
        {"NUL and bidi controls", Description, QStringLiteral(u"a\u0000b\u202Ec\u202Dd")},
        {"mark-up tags", Name, QStringLiteral("<b>fett</b> <i>kursiv</i>")},
        {"mark-up entities", Name, QStringLiteral("&amp; &lt;b&gt; &#65; &nbsp;")},
        {"image tag naming a local file", Name, QStringLiteral("<img src=\"%1\">").arg(localImagePath())},
        {"style with a huge font", Name, QStringLiteral("<span style=\"font-size:200pt\">Riesig</span>")},
        {"mark-up in a description", Description, QStringLiteral("<h1>Verwaltung</h1> <u>von</u> Daten")},
        {"date in mark-up", Start, QStringLiteral("<b>01.10.2008</b>"), true},
    };
}

} // namespace hostile
