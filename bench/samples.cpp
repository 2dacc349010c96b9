/*
 * Reads memory figures from glibc and from /proc, so it depends on Linux. A /proc file that cannot
 * be opened or parsed yields 0.
 */
#include "samples.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks, so both are
    // added.
    return double(info.uordblks + info.hblkhd);
}

double residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void releaseFreeHeap()
{
    malloc_trim(0);
}

double availableBytes()
{
    long long kB = 0;
    if (FILE *f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "MemAvailable: %lld kB", &kB) == 1)
                break;
        }
        std::fclose(f);
    }
    return double(kB) * 1024.0;
}
