#pragma once

// What a benchmark program reads of its own process: options of its own on the command line,
// and its memory as the kernel counts it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <string>

// Takes --name=value out of argv, so that the benchmark library does not see it.
inline std::string takeOption(int &argc, char **argv, const char *name, std::string fallback)
{
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            std::string value = argv[i] + prefix.size();
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return value;
        }
    }
    return fallback;
}

// A line of /proc/self/status in MiB (VmRSS, VmHWM).
inline double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}
