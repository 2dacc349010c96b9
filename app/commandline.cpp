/*
 * Checks the argument list in one pass and ends in either a filled Options or an exit code. Qt's
 * own options are registered beside the program's, so the parser accepts them, but their values
 * are not read here. Help and version are answered first, then the file, the row count, the table
 * and the sample database are checked in that order, because later checks read fields that earlier
 * ones filled. A failed check prints one line and returns 2 at once.
 */
#include "commandline.h"

#include "startup.h"

#include <QCommandLineParser>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace CommandLine {

namespace {

// Qt's own options, which the application object takes out of the arguments itself: the
// platform's, the widgets' and those of the X11 platform. Hidden from the help, which names them
// once; the man page lists them.
const QStringList qtOptionsWithValue{u"platform"_s,      u"platformpluginpath"_s,
                                     u"platformtheme"_s, u"plugin"_s,
                                     u"qmljsdebugger"_s, u"qwindowgeometry"_s,
                                     u"qwindowicon"_s,   u"qwindowtitle"_s,
                                     u"session"_s,       u"style"_s,
                                     u"stylesheet"_s,    u"display"_s,
                                     u"geometry"_s,      u"name"_s,
                                     u"title"_s,         u"visual"_s,
                                     u"dialogs"_s,       u"fontengine"_s};
const QStringList qtSwitches{u"reverse"_s, u"widgetcount"_s, u"nograb"_s, u"dograb"_s, u"sync"_s};

void print(std::FILE *stream, const QString &text)
{
    // The converted bytes are a temporary that lives until the end of this statement, long enough
    // for fputs. Text goes out as it is, so a percent sign in a user's argument is not taken as a
    // format.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::variant<Options, int> parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -reverse); so are ours, as -help and -version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(u"Shows how far software modules have come, grouped by product."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption sampleRows(
        u"sample-rows"_s, u"Shows N generated rows in groups instead of the built-in ones."_s, u"N"_s);
    parser.addOption(sampleRows);
    const QCommandLineOption sampleDatabase(
        u"sample-db"_s,
        u"Writes the --sample-rows into a new SQLite file FILE and ends, showing no window."_s, u"FILE"_s);
    parser.addOption(sampleDatabase);
    const QCommandLineOption table(u"table"_s, u"The table of the database to show, where it has several."_s,
                                   u"NAME"_s);
    parser.addOption(table);
    parser.addPositionalArgument(u"FILE"_s,
                                 u"A table to show: delimited text (; , or tab) whose first line names the "
                                 u"columns, an SQLite file, or a "
                                 "PostgreSQL database as postgresql://user@host/db?table=NAME."_s,
                                 u"[FILE]"_s);
    // A value name makes the parser take the next word as the option's value. Without it,
    // "-platform xcb data.csv" would leave both xcb and data.csv as positional arguments and be
    // refused as one file too many.
    for (const QString &name : qtOptionsWithValue) {
        QCommandLineOption option(name, QString(), u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Registered without a value name, so the word after a switch stays positional: in "-reverse
    // data.csv" the file is still found.
    for (const QString &name : qtSwitches) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = Startup::programName();
    // parse() only reports failure, where process() would end the program itself. An unknown
    // option or a missing value ends here, even if --help was given too.
    if (!parser.parse(arguments)) {
        // Both texts are put in by a single arg() call, so a "%1" inside the user's own argument
        // is not replaced in turn.
        print(stderr, u"%1: %2 Try '%1 --help'.\n"_s.arg(program, parser.errorText()));
        return 2;
    }
    // addHelpOption() also registers --help-all, but the option it returns stands for --help, so
    // this one is asked for by name.
    const bool helpAll = parser.isSet(u"help-all"_s);
    if (parser.isSet(help) || helpAll) {
        // Parsed before the application object exists, so the parser does not know the name.
        QString text = parser.helpText().replace(u"<executable_name>"_s, program);
        text +=
            u"\nQt's standard options are accepted as well, among them -platform NAME, -display DISPLAY,\n"
            "-style NAME and -reverse; see the manual page.\n"_s;
        // The parser leaves hidden options out of its help text, so their names are listed from
        // the same two lists that registered them.
        if (helpAll) {
            QStringList names;
            for (const QString &name : qtOptionsWithValue)
                names.append(u'-' + name + u" VALUE"_s);
            for (const QString &name : qtSwitches)
                names.append(u'-' + name);
            text += u"\nQt's options: "_s + names.join(u", "_s) + u".\n"_s;
        }
        print(stdout, text);
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, u"%1 %2\n"_s.arg(program, QStringLiteral(ZARVEL_VERSION)));
        return 0;
    }
    Options options;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        print(stderr, u"%1: Unexpected argument '%2'. Try '%1 --help'.\n"_s.arg(program, positional.at(1)));
        return 2;
    }
    if (!positional.isEmpty()) {
        // An empty Options::file means that no file was given, so an empty argument must be
        // refused here or it would pass unnoticed.
        if (positional.first().isEmpty()) {
            print(stderr, u"%1: An empty file name names no file. Try '%1 --help'.\n"_s.arg(program));
            return 2;
        }
        options.file = positional.first();
    }
    if (parser.isSet(sampleRows)) {
        bool ok = false;
        const QString value = parser.value(sampleRows);
        options.sampleRows = value.toLongLong(&ok);
        // Both ends of the range are allowed. Refusing negative numbers also keeps -1 free to mean
        // "not given": --sample-rows=-1 converts well but stops here, while "12x" fails in the
        // conversion.
        if (!ok || options.sampleRows < 0 || options.sampleRows > MaxSampleRows) {
            print(stderr, u"%1: --sample-rows=%2 is not a number of rows from 0 to %3.\n"_s.arg(
                              program, value, QString::number(MaxSampleRows)));
            return 2;
        }
        if (!options.file.isEmpty()) {
            print(stderr,
                  u"%1: A file and --sample-rows exclude each other. Try '%1 --help'.\n"_s.arg(program));
            return 2;
        }
    }
    if (parser.isSet(table)) {
        options.table = parser.value(table);
        // Relies on options.file being set above; a table name without a file has nothing to apply
        // to.
        if (options.table.isEmpty() || options.file.isEmpty()) {
            print(stderr,
                  u"%1: --table names a table of the database given as FILE. Try '%1 --help'.\n"_s.arg(
                      program));
            return 2;
        }
    }
    if (parser.isSet(sampleDatabase)) {
        options.sampleDatabase = parser.value(sampleDatabase);
        // A negative sampleRows means --sample-rows was not given, while 0 is accepted and writes
        // no rows. Since --sample-rows excludes a file, --sample-db excludes one too, and with it
        // --table.
        if (options.sampleDatabase.isEmpty() || options.sampleRows < 0) {
            print(stderr,
                  u"%1: --sample-db FILE writes the rows --sample-rows N makes. Try '%1 --help'.\n"_s.arg(
                      program));
            return 2;
        }
    }
    return options;
}

} // namespace CommandLine
