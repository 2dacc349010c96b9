#pragma once

#include <QString>

// --sample-rows N --sample-db FILE: the sample rows written into a new SQLite file, with a
// progress bar on a terminal.
namespace SampleDatabase {

// Writes the rows and returns the program's exit code: 0, or 1 after one line on stderr
// saying why not.
int write(const QString &path, qint64 rows);

} // namespace SampleDatabase
