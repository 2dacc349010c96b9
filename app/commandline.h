#pragma once

#include <QStringList>

#include <variant>

// The program's command line. Qt's own options (-platform, -display, -style, -reverse, ...) are
// accepted here and read by the application object from the same arguments.
namespace CommandLine {

// What the command line asks of the program's run; nothing yet beyond Qt's own options.
struct Options
{};

// Reads the arguments (the program's path first). Returns the options to run with, or the exit
// code where the program is to end at once: after printing the help or the version to stdout
// (code 0), or a one-line error about a wrong argument to stderr (code 2).
std::variant<Options, int> parse(const QStringList &arguments);

} // namespace CommandLine
