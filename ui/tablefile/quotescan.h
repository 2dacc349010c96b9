#pragma once

#include <QtGlobal>

// Fast byte searches for splitting a table file: vectorised where the machine has SSE2.
namespace QuoteScan {

// The number of '"' among size bytes.
qsizetype countQuotes(const char *data, qsizetype size);
// The first line end ('\n') at or after from, before end, that has an even number of quotes
// before it counted from from, given whether the count starts odd; end when there is none.
const char *lineEndOutsideQuotes(const char *from, const char *end, bool odd);

} // namespace QuoteScan
