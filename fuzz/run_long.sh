#!/usr/bin/env bash
# Runs every fuzz target (or those named) for a while, one after the other, from its seeds and
# what earlier runs found. New inputs collect in <build>/fuzz/found/<target>, findings in
# <build>/fuzz/crashes; the seeds in the repository are left as they are.
#
# usage: fuzz/run_long.sh <fuzz build dir> <seconds per target> [target...]
# e.g.   fuzz/run_long.sh build-fuzz 1800 formreader
set -u
build=${1:?usage: run_long.sh <fuzz build dir> <seconds per target> [target...]}
seconds=${2:?usage: run_long.sh <fuzz build dir> <seconds per target> [target...]}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(formreader sortnumbers sortdates sorttexts statusmarkup tablefile tablefilereference)
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp
failed=0
for t in "${targets[@]}"; do
    binary=$build/fuzz/fuzz_$t
    if [[ ! -x $binary ]]; then
        echo "run_long: no $binary (configure with -DZARVEL_FUZZ=ON and build the target fuzzers)"
        exit 2
    fi
    dict=()
    [[ -f $here/$t.dict ]] && dict=(-dict="$here/$t.dict")
    # The table file's inputs may pass the 1 MiB line bound.
    size=()
    [[ $t == tablefile* ]] && size=(-max_len=4194304)
    mkdir -p "$build/fuzz/found/$t" "$build/fuzz/crashes"
    echo "=== $t, $seconds s ==="
    if ! "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 "${dict[@]}" "${size[@]}" \
        -artifact_prefix="$build/fuzz/crashes/$t-" "$build/fuzz/found/$t" "$here/corpus/$t"; then
        failed=1
    fi
done
exit $failed
