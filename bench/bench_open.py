#!/usr/bin/env python3
"""Opening a table file: the program's load (read to first painted frame) beside pandas'
read_csv of the same file (its plain default, sep=';' only, and every column as text) and beside
dask's multithreaded read_csv into one frame when python3-dask is installed, for files of 1e5,
1e6 (and, asked for, 1e7) rows of distinct texts with umlauts, one row in ten also with a word
beyond Latin-1, written here into a temporary folder.

Memory: each side's peak resident size, whole and above what the process held just before the
read (its modules imported, the program's window shown). Targets checked on every line, the
line saying which it missed: from 1e7 rows on, the first frame within 1.5 s and 0.1x pandas'
default read; the program's peak above its start at most 1.2x what the loaded list holds and
its whole peak at most 1.3x its whole resident size once loaded, and its window never more than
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


PEAK = (
    "import sys, time, resource\n"
    "def rss():\n"
    "    for line in open('/proc/self/status'):\n"
    "        if line.startswith('VmRSS:'):\n"
    "            return int(line.split()[1]) / 1024\n")

READS = {
    # pandas' plain default: sep=';' only, its own type inference.
    "pandas": "import pandas\nread = lambda p: pandas.read_csv(p, sep=';')\n",
    # Every column as text, as the list holds them.
    "pandas_text": "import pandas\n"
                   "read = lambda p: pandas.read_csv(p, sep=';', engine='c', dtype=str, keep_default_na=False)\n",
    # Debian's multithreaded reader: dask splits the file in blocks read by pandas on a thread
    # each, then joins them into one frame.
    "dask": "import dask, dask.dataframe\n"
            "read = lambda p: dask.dataframe.read_csv(p, sep=';', dtype=str, keep_default_na=False, blocksize=32e6)"
            ".compute(scheduler='threads', num_workers=8)\n",
}


def peer_read(path, peer):
    """Seconds of one read by a peer in a fresh interpreter (Debian's own python3), its rows, and
    its peak RSS in MiB: whole, and above its resident size with its modules imported, just before
    the read. None when the peer is not installed."""
    code = (PEAK + READS[peer] +
            "before = rss()\n"
            "t = time.perf_counter()\n"
            "frame = read(sys.argv[1])\n"
            "seconds = time.perf_counter() - t\n"
            "peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024\n"
            "print(seconds, len(frame), peak, peak - before)\n")
    done = subprocess.run(["/usr/bin/python3", "-c", code, path], capture_output=True, text=True)
    if done.returncode != 0:
        if "ModuleNotFoundError" in done.stderr:
            return None
        raise RuntimeError(done.stderr)
    seconds, rows, peak, added = done.stdout.split()
    return float(seconds), int(rows), float(peak), float(added)


def ms(read):
    return f"{read[0] * 1000:.0f}" if read else "–"


def peak(read):
    return f"{read[2]:.0f} ({read[3]:.0f})" if read else "–"


def main():
    binary = sys.argv[1]
    counts = [int(float(a)) for a in sys.argv[2:]] or [100000, 1000000]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    print("| rows | file MiB | pandas ms | pandas all text ms | dask ms | list: read ms | list: first frame ms"
          " | list / pandas | list / pandas all text | list / dask"
          " | pandas peak MiB (above start) | pandas all text peak | dask peak | list: peak MiB (above start)"
          " | list / pandas all text peak | list once loaded MiB (whole) | peak above start / loaded"
          " | peak / once loaded, whole | longest stall ms | targets |")
    print("|---:" * 19 + "|---|")
    with tempfile.TemporaryDirectory() as folder:
        for rows in counts:
            path = os.path.join(folder, f"table-{rows}.csv")
            write_table(path, rows)
            size = os.path.getsize(path) / 2**20
            reads = {peer: peer_read(path, peer) for peer in READS}
            for peer, read in reads.items():
                assert read is None or read[1] == rows, (peer, read)
            out = subprocess.run([binary, path], check=True, capture_output=True, text=True, env=env).stdout
            fields = dict(kv.split("=") for kv in out.split())
            assert int(fields["rows"]) == rows, fields
            frame = int(fields["first_frame_ms"])
            whole, added, loaded, loaded_whole = (float(fields[k]) for k in
                                                  ("peak_mib", "peak_load_mib", "list_mib", "loaded_mib"))
            stall = int(fields["longest_stall_ms"])
            over_loaded = added / loaded if loaded else float("inf")
            whole_over = whole / loaded_whole if loaded_whole else float("inf")
            pandas_ms = reads["pandas"][0] * 1000
            ratio = lambda read: f"{frame / (read[0] * 1000):.3f}x" if read else "–"
            missed = [what for what, bad in (
                ("time", rows >= 10**7 and (frame / pandas_ms > 0.1 or frame > 1500)),
                ("peak above start", over_loaded > 1.2),
                ("peak whole", whole_over > 1.3),
                ("stall", stall > 16)) if bad]
            text = reads["pandas_text"]
            print(f"| {rows:.0e} | {size:.0f} | {ms(reads['pandas'])} | {ms(text)} | {ms(reads['dask'])} | "
                  f"{fields['read_ms']} | {frame} | {ratio(reads['pandas'])} | {ratio(text)} | {ratio(reads['dask'])} | "
                  f"{peak(reads['pandas'])} | {peak(text)} | {peak(reads['dask'])} | {whole:.0f} ({added:.0f}) | "
                  f"{whole / text[2]:.2f}x ({added / text[3]:.2f}x) | {loaded:.0f} ({loaded_whole:.0f}) | "
                  f"{over_loaded:.2f}x | {whole_over:.2f}x | {stall} | "
                  f"{'met' if not missed else 'missed: ' + ', '.join(missed)} |", flush=True)
            os.remove(path)


if __name__ == "__main__":
    main()
