// All peers run in this one process, on the offscreen platform unless another is chosen.
//
// The program's data is German, so the list reads its dates with the German short date format:
// the benchmark runs under de_DE unless --locale=NAME asks for another (C.UTF-8 measures the
// dates read without the locale's help). Qt takes the system locale from the environment, so it
// is set before the application object exists. --scale_rows=N runs the scale cases at N rows
// instead of 1e7.
#include "benchprocess.h"
#include "scalecases.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

int main(int argc, char **argv)
{
    const std::string locale = takeOption(argc, argv, "locale", "de_DE.UTF-8");
    const long long scaleRows = std::stoll(takeOption(argc, argv, "scale_rows", "10000000"));
    qputenv("LC_ALL", locale.c_str());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Numbers in the console tables stay with a decimal point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::AddCustomContext("locale", locale);
    benchmark::AddCustomContext("short_date_format",
                                QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    registerScaleCases(int(scaleRows));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
