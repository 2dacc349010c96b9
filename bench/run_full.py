#!/usr/bin/env python3
"""One full run of the list's benchmark: every case at 1e4 to 1e7 rows, the date sorts again under
C.UTF-8, and the scale case at 1e8 rows, in three processes one after the other on the same cores,
written as one JSON file for report.py. The 1e8 pass needs about 14 GB; it is left out, and says
so, when the system has less than 18 GB available.

usage: bench/run_full.py BUILD OUT.json [--cores=8-13]
"""
import json
import os
import subprocess
import sys
import tempfile

PASSES = [
    ("main", []),
    ("dates under C.UTF-8", ["--locale=C.UTF-8", "--benchmark_filter=BM_Sort_(List|KeyFloor)/.*text:1"]),
    ("1e8 rows", ["--scale_rows=100000000", "--benchmark_filter=BM_Scale"]),
]


def available_gb():
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) / 2**20
    return 0


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--cores=")]
    cores = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--cores=")), "8-13")
    if len(args) != 2:
        sys.exit(__doc__)
    build, out = args
    binary = os.path.join(build, "bench", "bench_grouplist")
    merged = {"context": None, "passes": [], "benchmarks": []}
    with tempfile.TemporaryDirectory() as folder:
        for name, extra in PASSES:
            if name == "1e8 rows" and available_gb() < 18:
                merged["passes"].append({"name": name, "skipped": f"{available_gb():.1f} GB available"})
                print(f"{name}: left out, {available_gb():.1f} GB available", file=sys.stderr)
                continue
            path = os.path.join(folder, "pass.json")
            command = ["taskset", "-c", cores, binary, *extra, f"--benchmark_out={path}",
                       "--benchmark_out_format=json"]
            subprocess.run(command, check=True)
            with open(path) as f:
                data = json.load(f)
            locale = data["context"].get("locale", "")
            if merged["context"] is None:
                merged["context"] = data["context"]
            merged["passes"].append({"name": name, "command": " ".join(["taskset", "-c", cores, "bench_grouplist", *extra]),
                                     "date": data["context"].get("date"), "load_avg": data["context"].get("load_avg")})
            for run in data["benchmarks"]:
                run["locale"] = locale
                merged["benchmarks"].append(run)
    with open(out, "w") as f:
        json.dump(merged, f, indent=1)


if __name__ == "__main__":
    main()
