#!/usr/bin/env python3
"""Opening a table file: the program's load (read to first painted frame) beside pandas'
read_csv (its C parser, sep=';') of the same file, for files of 1e5, 1e6 (and, asked for,
1e7) rows of distinct texts written here into a temporary folder.

usage: bench_open.py <bench_open binary> [rows ...]
"""
import os
import resource
import subprocess
import sys
import tempfile
import time


def write_table(path, rows):
    header = "Produkt;Module;Gestartet;Fortschritt;Fertig bis;Fertig?;Beschreibung\n"
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(header)
        chunk = []
        for i in range(rows):
            progress = i * 37 % 101
            chunk.append(
                f"Norvik.Produkt {i // 2500};Modul {i};{1 + i % 28:02}.{1 + i % 12:02}.2008;{progress};"
                f"{1 + i * 7 % 28:02}.{1 + i * 5 % 12:02}.2009;{1 if progress == 100 else 0};"
                f"Verwaltung von Daten Nr. {i * 7919 % 10000019}\n")
            if len(chunk) == 100000:
                out.write("".join(chunk))
                chunk = []
        out.write("".join(chunk))


def pandas_read(path):
    """Seconds of read_csv and the peak RSS of a fresh interpreter doing it."""
    code = (
        "import sys, time, resource, pandas\n"
        "t = time.perf_counter()\n"
        "frame = pandas.read_csv(sys.argv[1], sep=';', engine='c', dtype=str, keep_default_na=False)\n"
        "print(time.perf_counter() - t, len(frame), resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024)\n")
    # Debian's own python3, whose pandas is python3-pandas.
    out = subprocess.run(["/usr/bin/python3", "-c", code, path], check=True, capture_output=True, text=True).stdout
    seconds, rows, peak = out.split()
    return float(seconds), int(rows), float(peak)


def main():
    binary = sys.argv[1]
    counts = [int(float(a)) for a in sys.argv[2:]] or [100000, 1000000]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    print("| rows | file MiB | pandas read_csv ms | list: read ms | list: first frame ms | ratio | "
          "peak during load MiB | list once loaded MiB | longest stall ms |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as folder:
        for rows in counts:
            path = os.path.join(folder, f"table-{rows}.csv")
            write_table(path, rows)
            size = os.path.getsize(path) / 2**20
            pandas_s, pandas_rows, _ = pandas_read(path)
            out = subprocess.run([binary, path], check=True, capture_output=True, text=True, env=env).stdout
            fields = dict(kv.split("=") for kv in out.split())
            assert int(fields["rows"]) == rows == pandas_rows, (fields, pandas_rows)
            frame = int(fields["first_frame_ms"])
            print(f"| {rows:.0e} | {size:.0f} | {pandas_s * 1000:.0f} | {fields['read_ms']} | {frame} | "
                  f"{frame / (pandas_s * 1000):.2f}x | {float(fields['peak_load_mib']):.0f} | "
                  f"{float(fields['list_mib']):.0f} | {fields['longest_stall_ms']} |", flush=True)
            os.remove(path)


if __name__ == "__main__":
    main()
