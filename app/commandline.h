#pragma once

#include <QString>
#include <QStringList>

#include <variant>

// The program's command line. Qt's own options (-platform, -display, -style, -reverse, ...) are
// accepted here and read by the application object from the same arguments.
namespace CommandLine {

// What the command line asks of the program's run beyond Qt's own options.
struct Options
{
    // A table file to open (the one positional argument), empty for none.
    QString file;
    // --sample-rows N: that many generated rows in place of the built-in ones; -1 for none.
    qint64 sampleRows = -1;
    // --table NAME: the table of a database to show; empty for the only one that fits.
    QString table;
    // --sample-db FILE: the --sample-rows are written into this new SQLite file, no window shown.
    QString sampleDatabase;
};

// The most rows --sample-rows makes.
constexpr qint64 MaxSampleRows = 100'000'000;

// Reads the arguments (the program's path first). Returns the options to run with, or the exit
// code where the program is to end at once: after printing the help or the version to stdout
// (code 0), or a one-line error about a wrong argument to stderr (code 2).
std::variant<Options, int> parse(const QStringList &arguments);

} // namespace CommandLine
