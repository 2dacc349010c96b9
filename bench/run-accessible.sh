#!/usr/bin/env bash
# Runs the accessibility case twice on one virtual X server inside a private D-Bus session: once
# with the accessibility bus forced on, once without. Usage: bench/run-accessible.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
bench="$build/bench/bench_grouplist"
exec dbus-run-session -- bash -s "$bench" <<'INNER'
set -euo pipefail
bench=$1
/usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp & xvfb=$!
trap 'kill $xvfb $bus 2>/dev/null || true' EXIT
sleep 1
for on in 1 0; do
    if [ "$on" = 1 ]; then
        DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bench" --benchmark_filter=BM_Accessible
    else
        DISPLAY=$display QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=BM_Accessible
    fi
done
INNER
