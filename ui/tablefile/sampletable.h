#pragma once

#include "moduletable.h"

#include <functional>

// A made-up module table for trying the list at any size without a file: rows of distinct,
// plausible texts in groups of a few hundred to a few thousand rows, the same for the same
// number of rows on every run.
namespace SampleTable {

// Called now and then with the rows made so far; returning false stops the making.
using Progress = std::function<bool(qint64 rowsMade, qint64 rowsTotal)>;

// Appends the rows to sink. False when progress stopped it; the sink is cleared then.
bool fill(ModuleTableSink &sink, qsizetype rows, const Progress &progress = {});
ModuleTable generate(qsizetype rows);

} // namespace SampleTable
