#pragma once

#include "moduletable.h"

// A made-up module table for trying the list at any size without a file: rows of distinct,
// plausible texts in groups of a few hundred to a few thousand rows, the same for the same
// number of rows on every run.
namespace SampleTable {

// Appends the rows to sink.
void fill(ModuleTableSink &sink, qsizetype rows);
ModuleTable generate(qsizetype rows);

} // namespace SampleTable
