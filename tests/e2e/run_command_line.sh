#!/usr/bin/env bash
# The program's command line, as a shell or a launcher meets it: --help and --version answer
# without a display, a wrong argument gets one line and a non-zero code, Qt's own options reach
# Qt, and with no display to open (none set, a dead X server, Wayland without a compositor) the
# program says so in one line and ends with code 1 instead of aborting.
#
# usage: run_command_line.sh <zarvel binary> <version>
set -u

binary=${1:?usage: run_command_line.sh <zarvel binary> <version>}
version=${2:?usage: run_command_line.sh <zarvel binary> <version>}

run_name=command-line
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
xvfb_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-cli.XXXXXX")

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "command-line: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for tool in Xvfb xdotool xprop timeout; do
    command -v "$tool" >/dev/null || { echo "command-line: $tool is not installed"; exit 1; }
done
[[ -x $binary ]] || { echo "command-line: no program at $binary"; exit 1; }

mkdir -m 700 "$tmp/runtime"
# No window system unless a check gives one; the program must not find the caller's.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE QT_SCALE_FACTOR
export XDG_RUNTIME_DIR="$tmp/runtime" LC_ALL=C.UTF-8
# What the program keeps in the cache folder goes into the run's own.
export XDG_CACHE_HOME="$tmp/cache"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp}

code=0
with_env=() # VAR=value words for the next runs
run() { # runs the program with the arguments given, in the environment with_env adds to
    timeout 20 env "${with_env[@]}" "$binary" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
    code=$?
}
lines() { grep -c '' "$1"; }
show() { sed 's/^/    /' "$tmp/out" "$tmp/err" | head -n 20; }

# --- answers that need no display ---
for option in --help -h; do
    run "$option"
    if ((code == 0)) && grep -q '^Usage: zarvel \[options\]' "$tmp/out" && grep -q -- '--version' "$tmp/out" &&
        [[ ! -s $tmp/err ]]; then
        pass "$option prints the usage and exits with code 0"
    else
        fail "$option: exit code $code"
        show
    fi
done
for option in --version -v; do
    run "$option"
    if ((code == 0)) && [[ $(cat "$tmp/out") == "zarvel $version" && ! -s $tmp/err ]]; then
        pass "$option prints 'zarvel $version' and exits with code 0"
    else
        fail "$option: exit code $code, expected 'zarvel $version'"
        show
    fi
done

# A wrong argument: one line on stderr naming it, nothing on stdout, a code other than 0 and 1
# (1 is the missing display's), and no window system asked.
wrong_arguments=("--frobnicate" "-x" "--style" "--sample-rows=lots" "" "--table" "--sample-db")
for argument in "${wrong_arguments[@]}"; do
    run "$argument"
    err=$(cat "$tmp/err") name=${argument#--}
    name=${name#-}
    if ((code == 2)) && (($(lines "$tmp/err") == 1)) && [[ ! -s $tmp/out && $err == *"$name"* ]]; then
        pass "'$argument' is refused in one line ($err) with code 2"
    else
        fail "'$argument': exit code $code"
        show
    fi
done

# --- the sample database: written without a display, never over a file ---
run --sample-rows 5000 --sample-db "$tmp/sample.sqlite"
if ((code == 0)) && [[ $(head -c 16 "$tmp/sample.sqlite" | tr -d '\0') == "SQLite format 3" ]] &&
    grep -q '5000 rows written' "$tmp/out" && [[ ! -s $tmp/err ]]; then
    pass "--sample-db writes an SQLite file with no display, exit code 0"
else
    fail "--sample-db: exit code $code"
    show
fi
side=("$tmp"/cache/zarvel/sqlite/*.sqlite)
if [[ -f ${side[0]} && $(stat -c %a "$tmp/cache/zarvel/sqlite") == 700 ]] &&
    [[ $(head -c 16 "${side[0]}" | tr -d '\0') == "SQLite format 3" ]]; then
    pass "--sample-db keeps the file's side data in the cache folder, readable by the user alone"
else
    fail "--sample-db: no side data in $tmp/cache/zarvel/sqlite"
fi
before=$(md5sum <"$tmp/sample.sqlite")
run --sample-rows 10 --sample-db "$tmp/sample.sqlite"
if ((code == 1)) && (($(lines "$tmp/err") == 1)) && [[ $(md5sum <"$tmp/sample.sqlite") == "$before" ]]; then
    pass "--sample-db refuses an existing file in one line ($(cat "$tmp/err")), code 1"
else
    fail "--sample-db over an existing file: exit code $code"
    show
fi

# --- no display to open ---
no_display() { # what: passes on one line naming the display problem, code 1, no abort
    local what=$1
    if ((code == 1)) && (($(lines "$tmp/err") == 1)) && grep -q '^zarvel: cannot open a display' "$tmp/err"; then
        pass "$what: '$(cat "$tmp/err")', exit code 1"
    else
        fail "$what: exit code $code"
        show
    fi
}
run
no_display "no DISPLAY"

# A dead server: Xvfb's display, once Xvfb has ended.
start_xvfb() {
    # Emptied here, not by the background job's own redirection, so the poll below never reads
    # the number of a server started before.
    : >"$tmp/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    if ! poll 10 grep -q '[0-9]' "$tmp/display"; then
        fail "Xvfb did not start"
        cat "$tmp/xvfb.log"
        finish
    fi
    display=:$(tr -dc '0-9' <"$tmp/display")
}
start_xvfb
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
with_env=(DISPLAY="$display")
run
no_display "a dead X server at $display"
if grep -q -F "$display" "$tmp/err"; then
    pass "the line names the display $display"
else
    fail "the line does not name the display $display"
fi

with_env=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor)
run
no_display "Wayland without a compositor"
with_env=()

# --- Qt's own options reach Qt ---
# -display alone tells the X platform where to go; -name sets the window's instance name; -style
# and -reverse must not be taken for the program's own.
start_xvfb
"$binary" -display "$display" -name zarvel-cli -style fusion -reverse >"$tmp/run.log" 2>&1 &
app_pid=$!
window=
window_or_gone() {
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
    [[ -n $window ]] || ! kill -0 "$app_pid" 2>/dev/null
}
poll 20 window_or_gone
if [[ -n $window ]]; then
    pass "-display $display opens the window there, with -style and -reverse given"
    wm_class=$(DISPLAY=$display xprop -id "$window" WM_CLASS 2>&1)
    if [[ $wm_class == 'WM_CLASS(STRING) = "zarvel-cli", "zarvel"' ]]; then
        pass "-name sets the window's instance name"
    else
        fail "-name: $wm_class"
    fi
else
    fail "no window on $display with Qt's options"
    sed 's/^/    /' "$tmp/run.log"
fi
kill -TERM "$app_pid" 2>/dev/null
wait "$app_pid"
code=$?
app_pid=
((code == 0)) && pass "SIGTERM ends it with code 0" || fail "SIGTERM: exit code $code"

# -platform overrides the platform a live display would give: a platform that does not exist
# ends the program, where without the option the window would open.
with_env=(DISPLAY="$display")
run -platform no-such-platform
no_display "-platform no-such-platform beside a live X server"
if grep -q 'no-such-platform' "$tmp/err"; then
    pass "the line names the platform asked for"
else
    fail "the line does not name the platform asked for"
fi

finish
