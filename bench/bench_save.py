#!/usr/bin/env python3
"""Saving a table file: the program's save (its writer through a safe replace, synced to the
disk) of the file unchanged and with every row edited, beside pandas' to_csv (sep=';', no
index) of the same table, for files of 1e5 and 1e6 (or the given) rows, written here into a
temporary folder as bench_open.py writes them.

usage: bench_save.py <bench_save binary> [rows ...]
"""
import os
import subprocess
import sys
import tempfile

from bench_open import write_table


def pandas_write(path, target):
    """Seconds of to_csv of the table read_csv read, the fastest of three."""
    code = (
        "import sys, time, pandas\n"
        "frame = pandas.read_csv(sys.argv[1], sep=';', engine='c', dtype=str, keep_default_na=False)\n"
        "best = min((lambda t: (frame.to_csv(sys.argv[2], sep=';', index=False), time.perf_counter() - t)[1])"
        "(time.perf_counter()) for _ in range(3))\n"
        "print(best, len(frame))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", code, path, target], check=True, capture_output=True,
                         text=True).stdout
    seconds, rows = out.split()
    return float(seconds), int(rows)


def main():
    binary = sys.argv[1]
    counts = [int(float(a)) for a in sys.argv[2:]] or [100000, 1000000]
    print("| rows | file MiB | pandas to_csv ms | save unchanged ms | save, every row edited ms | ratio (edited) |")
    print("|---:|---:|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as folder:
        for rows in counts:
            path = os.path.join(folder, f"table-{rows}.csv")
            target = os.path.join(folder, f"saved-{rows}.csv")
            write_table(path, rows)
            size = os.path.getsize(path) / 2**20
            pandas_s, pandas_rows = pandas_write(path, target)
            out = subprocess.run([binary, path, target], check=True, capture_output=True, text=True).stdout
            fields = dict(kv.split("=") for kv in out.split())
            assert int(fields["rows"]) == rows == pandas_rows, (fields, pandas_rows)
            edited = float(fields["all_edited_ms"])
            print(f"| {rows:.0e} | {size:.0f} | {pandas_s * 1000:.0f} | {fields['unchanged_ms']} | {edited:.0f} | "
                  f"{edited / (pandas_s * 1000):.2f}x |", flush=True)
            os.remove(path)


if __name__ == "__main__":
    main()
