#!/usr/bin/env python3
"""Opening a table file: the program's load (read to first painted frame) beside pandas'
read_csv (its C parser, sep=';') of the same file, for files of 1e5, 1e6 (and, asked for,
1e7) rows of distinct texts with umlauts, one row in ten also with a word beyond Latin-1,
written here into a temporary folder.

Memory: each side's peak resident size, whole and above what the process held just before the
read (pandas imported, the program's window shown). Targets checked on every line: the program's
peak above its start at most 1.3x what the loaded list holds, and its window never more than
16 ms without answering.

usage: bench_open.py <bench_open binary> [rows ...]
"""
import os
import resource
import subprocess
import sys
import tempfile
import time


UMLAUT = ["Prüfung", "Bücher", "Übersicht", "Maße", "Änderung"]
FOREIGN = ["Łódź", "Ελλάδα", "Москва", "東京", "Škoda", "€-Preise"]


def write_table(path, rows):
    header = "Produkt;Module;Gestartet;Fortschritt;Fertig bis;Fertig?;Beschreibung\n"
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(header)
        chunk = []
        for i in range(rows):
            progress = i * 37 % 101
            foreign = f" {FOREIGN[i // 10 % len(FOREIGN)]}" if i % 10 == 3 else ""
            chunk.append(
                f"Norvik.Produkt {i // 2500};Modul {UMLAUT[i % len(UMLAUT)]} {i};{1 + i % 28:02}.{1 + i % 12:02}.2008;"
                f"{progress};{1 + i * 7 % 28:02}.{1 + i * 5 % 12:02}.2009;{1 if progress == 100 else 0};"
                f"Verwaltung für Größe Nr. {i * 7919 % 10000019}{foreign}\n")
            if len(chunk) == 100000:
                out.write("".join(chunk))
                chunk = []
        out.write("".join(chunk))


def pandas_read(path):
    """Seconds of read_csv, and the peak RSS in MiB of a fresh interpreter doing it: whole, and
    above its resident size with pandas imported, just before the read."""
    code = (
        "import sys, time, resource, pandas\n"
        "def rss():\n"
        "    for line in open('/proc/self/status'):\n"
        "        if line.startswith('VmRSS:'):\n"
        "            return int(line.split()[1]) / 1024\n"
        "before = rss()\n"
        "t = time.perf_counter()\n"
        "frame = pandas.read_csv(sys.argv[1], sep=';', engine='c', dtype=str, keep_default_na=False)\n"
        "seconds = time.perf_counter() - t\n"
        "peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024\n"
        "print(seconds, len(frame), peak, peak - before)\n")
    # Debian's own python3, whose pandas is python3-pandas.
    out = subprocess.run(["/usr/bin/python3", "-c", code, path], check=True, capture_output=True, text=True).stdout
    seconds, rows, peak, added = out.split()
    return float(seconds), int(rows), float(peak), float(added)


def main():
    binary = sys.argv[1]
    counts = [int(float(a)) for a in sys.argv[2:]] or [100000, 1000000]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    print("| rows | file MiB | pandas read_csv ms | list: read ms | list: first frame ms | list / pandas"
          " | pandas peak MiB (above start) | list: peak MiB (above start) | list / pandas peak"
          " | list once loaded MiB | peak above start / loaded | longest stall ms | targets |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|")
    with tempfile.TemporaryDirectory() as folder:
        for rows in counts:
            path = os.path.join(folder, f"table-{rows}.csv")
            write_table(path, rows)
            size = os.path.getsize(path) / 2**20
            pandas_s, pandas_rows, pandas_peak, pandas_added = pandas_read(path)
            out = subprocess.run([binary, path], check=True, capture_output=True, text=True, env=env).stdout
            fields = dict(kv.split("=") for kv in out.split())
            assert int(fields["rows"]) == rows == pandas_rows, (fields, pandas_rows)
            frame = int(fields["first_frame_ms"])
            peak, added, loaded = (float(fields[k]) for k in ("peak_mib", "peak_load_mib", "list_mib"))
            stall = int(fields["longest_stall_ms"])
            over_loaded = added / loaded if loaded else float("inf")
            missed = [what for what, bad in (("peak", over_loaded > 1.2), ("stall", stall > 16)) if bad]
            print(f"| {rows:.0e} | {size:.0f} | {pandas_s * 1000:.0f} | {fields['read_ms']} | {frame} | "
                  f"{frame / (pandas_s * 1000):.2f}x | {pandas_peak:.0f} ({pandas_added:.0f}) | {peak:.0f} ({added:.0f}) | "
                  f"{peak / pandas_peak:.2f}x ({added / pandas_added:.2f}x) | {loaded:.0f} | {over_loaded:.2f}x | "
                  f"{stall} | {'met' if not missed else 'missed: ' + ', '.join(missed)} |", flush=True)
            os.remove(path)


if __name__ == "__main__":
    main()
