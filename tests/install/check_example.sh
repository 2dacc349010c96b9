#!/usr/bin/env bash
# The example as a user of the library builds it: Zarvel installed into an empty prefix,
# examples/ configured against it with find_package(Zarvel) alone (CMAKE_PREFIX_PATH), built,
# and run offscreen until its window has been shown; then the same program compiled with the
# flags of zarvel.pc alone.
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

# Qt's own pkg-config files ask for position-independent code in the program.
# shellcheck disable=SC2016 # the inner shell expands its arguments and pkg-config's words
step "the example compiles and links with pkg-config --cflags --libs zarvel" pkgconfig.log \
    env PKG_CONFIG_PATH="$prefix/lib/pkgconfig" sh -c \
    'c++ -std=c++20 -fPIC $0 $1 $(pkg-config --cflags --libs zarvel) -Wl,-rpath,$2/lib -o $3' \
    "$examples/bookshelf.cpp" "$flags" "$prefix" "$tmp/bookshelf-pc"
step "that one runs too" run-pc.log \
    env QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/bookshelf-pc" --quit-after-show

finish
