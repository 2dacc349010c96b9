#pragma once

#include <vector>

// How a table file is written, as its reader found it: what a writer needs to write the file
// again in its own form.
struct TableFormat
{
    enum class Encoding
    {
        Utf8,
        Windows1252,
        Utf16LE,
        Utf16BE,
        Utf32LE,
        Utf32BE
    };

    Encoding encoding = Encoding::Utf8;
    // The file starts with a byte order mark (UTF-16 and UTF-32 always do; a file read as
    // Windows-1252 may start with UTF-8's).
    bool byteOrderMark = false;
    char delimiter = ';';
    // Per field of the header line: the data column it fills (0 .. 5), 6 for the group, -1 for
    // a column the list does not know (or one named a second time).
    std::vector<int> targets;
};
