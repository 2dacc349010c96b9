#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QString>
#include <QStringView>

// How many characters a message quotes of an outside text.
inline constexpr qsizetype DefaultExcerptChars = 80;

// A short, single-line excerpt of a text that came from outside (a file's name, a column's
// caption, a cell), for quoting it in a message: up to the first line break and at most
// maxChars characters, with "…" where anything was left out. A box that quotes a text whole
// would grow as large as the text, or take seconds to lay it out.
ZARVEL_CORE_EXPORT QString textExcerpt(QStringView text, qsizetype maxChars = DefaultExcerptChars);
