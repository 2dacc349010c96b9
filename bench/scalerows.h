#pragma once

#include "benchdata.h"

#include <QStringView>

// Rows made one at a time from their index alone, for row counts no generated table could hold:
// the kinds of texts BenchData makes (names from word parts and a number, day.month.year dates,
// progress 0 to 100, done flags, descriptions of three to five words). The number in a name is
// the row's index, so no two names are equal and a row tells where it was made.
namespace ScaleRows {
// Writes the texts of row into record's strings, in their own buffers where nobody else holds
// them; whoever takes them may keep the strings (the next row then gets new ones).
void make(qint64 row, ModuleRecord &record);
// The index a name was made with; -1 for a name not made here.
qint64 indexOfName(QStringView name);
} // namespace ScaleRows
