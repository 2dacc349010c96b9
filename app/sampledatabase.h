#pragma once

#include "rowsource.h"

#include <QString>

#include <vector>

// --sample-rows N --sample-db FILE: the sample rows written into a new SQLite file, with a
// progress bar on a terminal, and what the program's view of the file needs ahead (the groups,
// each row's place, every column's sort keys) into the program's cache folder, so that the
// file opens and sorts without a scan.
namespace SampleDatabase {

// Writes the rows and returns the program's exit code: 0, or 1 after one line on stderr
// saying why not.
int write(const QString &path, qint64 rows);
// The same with the side data in sideDirectory (none when it is empty).
int write(const QString &path, qint64 rows, const QString &sideDirectory);
// The orders the window's columns sort by, descending (which makes both directions' indexes).
std::vector<RowSource::Order> windowOrders();

} // namespace SampleDatabase
