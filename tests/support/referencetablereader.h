#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

class ModuleTable;

// The table file read as plainly as its rules allow: the whole input decoded to one text first,
// then split into records and fields, with no buffering, chunks or second pass. The streaming
// reader is held against it by the random tables' test and the differential fuzz target, so it
// stays free of every trick the streaming reader plays for speed.
//
// Where a file holds several faults, the one reported is the first the file shows read from its
// start, in the encoding the whole file has. A byte Windows-1252 leaves undefined shows only
// where the bytes stop being UTF-8 (before, it may be part of a UTF-8 character): once the
// header line has ended before that place, it is refused on that place's line. A file of NUL
// bytes at every other place from its start and no byte order mark is refused as UTF-16 without
// one, on line 1.
class ReferenceTableReader
{
public:
    static constexpr qsizetype MaxLineBytes = 1024 * 1024;
    static constexpr int ColumnCount = 6;

    enum class Error
    {
        None,
        Encoding,      // a UTF-16 or UTF-32 file that does not decode, or a lone half of a pair
        Control,       // a control character other than tab and the line ends
        Undefined,     // a byte Windows-1252 leaves undefined, in a file read as Windows-1252
        UnclosedQuote, // the line is where the quote opened
        LineTooLong,   // the line is where the record began
        NoCaption,     // the header names no known column
        TooManyFields, // a row with a non-empty field past the header's
    };

    using Texts = std::array<QString, ColumnCount>;
    struct Group
    {
        QString caption;
        std::vector<Texts> rows;
    };
    struct Result
    {
        Error error = Error::None;
        qint64 line = 0;
        std::vector<Group> groups;
    };

    static Result read(QByteArrayView bytes);
    static const char *errorName(Error error);
    // Empty when table holds exactly the result's groups and rows in their order, else the
    // first difference, for a failure message.
    static QString difference(const Result &result, const ModuleTable &table);
};
