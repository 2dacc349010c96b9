#!/usr/bin/env bash
# The example as a user of the library builds it: Zarvel installed into an empty prefix,
# examples/ configured against it with find_package(Zarvel) alone (CMAKE_PREFIX_PATH), built,
# and run offscreen until its window has been shown; then the same program compiled with the
# flags of zarvel.pc alone. Last, a program of someone else's (consumer/) that asks for C++17,
# requires components and reads the version header, built against the prefix alone, with a second
# one that uses the list's Qt interface as a Qt developer would; and what
# find_package answers to a component or a minor version Zarvel does not have.
#
# usage: check_example.sh <build folder> <examples folder> [compiler flags]
#   (a sanitizer build passes its -fsanitize flags: its libraries need the sanitizers' runtime)
set -u

build=${1:?usage: check_example.sh <build folder> <examples folder>}
examples=${2:?usage: check_example.sh <build folder> <examples folder>}
flags=${3:-}

run_name=example
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-example.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

step() { # what log command...: passes when the command succeeds, shows its log when not
    local what=$1 log=$tmp/$2
    shift 2
    if "$@" >"$log" 2>&1; then
        pass "$what"
    else
        fail "$what"
        sed 's/^/    /' "$log"
        finish
        exit
    fi
}

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
IFS=. read -r major minor patch <<<"$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")"
prefix=$tmp/prefix
step "cmake --install into an empty prefix" install.log cmake --install "$build" --prefix "$prefix"
# Only the prefix: the build tree's package registry and Qt's own folders are all it may use.
step "the example configures with find_package(Zarvel)" configure.log \
    cmake -S "$examples" -B "$tmp/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
step "the example builds against the installed headers and libraries" build.log \
    cmake --build "$tmp/example"
source_dir=$(cd "$examples/.." && pwd)
build_dir=$(cd "$build" && pwd)
if grep -q -e "$source_dir/list" -e "$source_dir/controls" -e "$build_dir/" "$tmp/example/build.ninja"; then
    fail "the example's build reaches into Zarvel's source or build tree"
else
    pass "the example's build uses nothing but the prefix and Qt"
fi
step "the example runs offscreen and ends by itself" run.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/example/bookshelf" --quit-after-show
step "the README's first list runs offscreen and ends by itself" run-first.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/example/firstlist" --quit-after-show
step "the two lists over one content run offscreen and end by themselves" run-two.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/example/twolists" --quit-after-show
step "the item model example runs offscreen and ends by itself" run-model.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/example/modellist" --quit-after-show
step "the SQL table example makes its SQLite file, runs offscreen and ends by itself" run-sql.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/example/sqllist" --quit-after-show "$tmp/modules.sqlite"

# Qt's own pkg-config files ask for position-independent code in the program.
# shellcheck disable=SC2016 # the inner shell expands its arguments and pkg-config's words
step "the example compiles and links with pkg-config --cflags --libs zarvel" pkgconfig.log \
    env PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" sh -c \
    'c++ -std=c++20 -fPIC $0 $1 $(pkg-config --cflags --libs zarvel) -Wl,-rpath,$2 -o $3' \
    "$examples/bookshelf.cpp" "$flags" "$prefix/$libdir" "$tmp/bookshelf-pc"
step "that one runs too" run-pc.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/bookshelf-pc" --quit-after-show

consumer() { # folder cmake-options...: configures consumer/ against the prefix alone
    local folder=$1
    shift
    cmake -S "$(dirname "$0")/consumer" -B "$tmp/$folder" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" "$@"
}
# The headers need C++20: the exported targets raise a C++17 program's standard to it.
step "a C++17 program configures with find_package(Zarvel $major.$minor REQUIRED COMPONENTS GroupList GroupListAccessibility)" \
    consumer.log consumer consumer -DCONSUMER_VERSION="$major.$minor" \
    "-DCONSUMER_COMPONENTS=GroupList;GroupListAccessibility" -DCONSUMER_EXPECTED="$major.$minor.${patch:-0}"
if grep -q 'Zarvel_GroupList_FOUND=TRUE' "$tmp/consumer.log" &&
    grep -q 'Zarvel_GroupListAccessibility_FOUND=TRUE' "$tmp/consumer.log"; then
    pass "find_package reports both components found"
else
    fail "find_package does not report the components found"
    sed 's/^/    /' "$tmp/consumer.log"
fi
step "the C++17 program builds: the headers compile, ZARVEL_VERSION >= ZARVEL_VERSION_CHECK(0, 1, 0)" \
    consumer-build.log cmake --build "$tmp/consumer"
if grep -q -e "$source_dir/list" -e "$source_dir/controls" -e "$build_dir/" "$tmp/consumer/build.ninja"; then
    fail "the C++17 program's build reaches into Zarvel's source or build tree"
else
    pass "the C++17 program's build uses nothing but the prefix and Qt"
fi
step "the C++17 program reads the installed version at run time and shows its list" consumer-run.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/consumer/consumer"
# Built with QT_NO_KEYWORDS and _GLIBCXX_DEBUG beside its own Error, EventHost and guardedCall.
step "a program of its own names, without Qt's keywords and with a debug standard library, connects a lambda to every signal, each told once per click, double-click or call, clicks a done box where checkBoxRect() says, and survives calls out of range and null handles" \
    apiconsumer-run.log env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/consumer/apiconsumer"

refused() { # what log folder cmake-options...: passes when configuring fails and names the reason
    local what=$1 log=$tmp/$2 reason=$3
    shift 3
    if consumer "$@" >"$log" 2>&1; then
        fail "$what"
    elif grep -q "$reason" "$log"; then
        pass "$what"
    else
        fail "$what: the message does not say '$reason'"
        sed 's/^/    /' "$log"
    fi
}
# The window layers are the program's own, not components for developers.
refused "a required component Zarvel does not have fails find_package, named" missing.log \
    "no component Widgets" missing "-DCONSUMER_COMPONENTS=GroupList;Widgets" -DCONSUMER_EXPECTED=x
if consumer optional -DCONSUMER_OPTIONAL=Widgets -DCONSUMER_EXPECTED=x >"$tmp/optional.log" 2>&1 &&
    grep -q 'Zarvel_Widgets_FOUND=FALSE' "$tmp/optional.log"; then
    pass "an optional component Zarvel does not have is reported not found, and Zarvel still is"
else
    fail "an optional missing component breaks find_package or is reported found"
    sed 's/^/    /' "$tmp/optional.log"
fi
# Before 1.0 another minor version may have another interface (and SONAME): find_package says so.
if ((major == 0 && minor > 0)); then
    refused "find_package(Zarvel 0.$((minor - 1))) refuses the installed $major.$minor" older.log \
        "considered but not accepted" older -DCONSUMER_VERSION="0.$((minor - 1))" -DCONSUMER_EXPECTED=x
fi

finish
