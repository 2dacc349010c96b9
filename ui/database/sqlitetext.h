#pragma once

#include "rowtexts.h"

#include <sqlite3.h>

// A column's value as the list's text: NULL is the empty text, a number its decimal form, a blob
// read as UTF-8 text.
inline QString sqliteText(sqlite3_stmt *statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL)
        return {};
    const auto *bytes = type == SQLITE_BLOB
                            ? static_cast<const char *>(sqlite3_column_blob(statement, column))
                            : reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return bytes ? databaseText(bytes, sqlite3_column_bytes(statement, column)) : QString();
}
