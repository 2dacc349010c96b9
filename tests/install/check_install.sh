#!/usr/bin/env bash
# What the program brings to a desktop, checked from the outside.
#   install: `cmake --install` into an empty prefix puts exactly the expected files there, the
#            desktop entry and the AppStream metadata pass their validators, the bitmap icons
#            have the sizes their folders say;
#   package: the Debian packages build: zarvel holds the program's files and shared libraries
#            under /usr, depends on the libraries the program links, carries a stripped and
#            hardened binary, and names one version in its control file, its changelog and its
#            AppStream releases; zarvel-dev holds exactly the headers, CMake package, pkg-config
#            file and link-time libraries, and depends on that very zarvel. Neither gives
#            lintian an error.
#
# usage: check_install.sh <build folder> install|package
set -u

build=${1:?usage: check_install.sh <build folder> install|package}
# The exported targets' file is named after the build's configuration (relwithdebinfo, debug, ...);
# a build configured without one gets the project's default, RelWithDebInfo.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" | tr '[:upper:]' '[:lower:]')
build_type=${build_type:-relwithdebinfo}
mode=${2:?usage: check_install.sh <build folder> install|package}

runtime_files=(
    bin/zarvel
    share/applications/zarvel.desktop
    share/doc/zarvel/changelog.gz
    share/doc/zarvel/copyright
    share/icons/hicolor/128x128/apps/zarvel.png
    share/icons/hicolor/16x16/apps/zarvel.png
    share/icons/hicolor/256x256/apps/zarvel.png
    share/icons/hicolor/32x32/apps/zarvel.png
    share/icons/hicolor/48x48/apps/zarvel.png
    share/icons/hicolor/64x64/apps/zarvel.png
    share/icons/hicolor/scalable/apps/zarvel.svg
    share/lintian/overrides/zarvel
    share/man/man1/zarvel.1.gz
    share/metainfo/zarvel.metainfo.xml
)
# Designer plugins go where this Qt looks for them, below the prefix as below Qt's own.
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qt_plugins=${qt_plugins#"$(qtpaths6 --query QT_INSTALL_PREFIX)/"}
# The developers' package. The targets file is named after the build type (RelWithDebInfo unless
# the build says otherwise).
dev_files=(
    include/zarvel/appearance/tfont.h
    include/zarvel/appearance/tsettings.h
    include/zarvel/appearance/zarvel_appearance_export.h
    include/zarvel/core/componentcomplete.h
    include/zarvel/core/error.h
    include/zarvel/core/event.h
    include/zarvel/core/guardedcall.h
    include/zarvel/core/styleaware.h
    include/zarvel/core/zarvel_core_export.h
    include/zarvel/list/glitem.h
    include/zarvel/list/listerror.h
    include/zarvel/list/tgltexts.h
    include/zarvel/list/tgrouplist.h
    include/zarvel/list/tgrouplistcolumn.h
    include/zarvel/list/tgrouplistcolumns.h
    include/zarvel/list/tgrouplistcontent.h
    include/zarvel/list/tgrouplistlookup.h
    include/zarvel/list/tlistgroup.h
    include/zarvel/list/tpreviewsettings.h
    include/zarvel/list/tsortsettings.h
    include/zarvel/list/turlsettings.h
    include/zarvel/list/zarvel_list_export.h
    include/zarvel/listaccessibility/grouplistaccessiblefactory.h
    include/zarvel/listaccessibility/zarvel_listaccessibility_export.h
    include/zarvel/version.h
    lib/cmake/Zarvel/ZarvelConfig.cmake
    lib/cmake/Zarvel/ZarvelConfigVersion.cmake
    "lib/cmake/Zarvel/ZarvelTargets-$build_type.cmake"
    lib/cmake/Zarvel/ZarvelTargets.cmake
    lib/pkgconfig/zarvel.pc
    "$qt_plugins/designer/libzarvel_designer.so"
    share/doc/zarvel-dev/changelog.gz
    share/doc/zarvel-dev/copyright
    share/lintian/overrides/zarvel-dev
)

run_name=$mode
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

check() { # what command...: passes when the command succeeds, shows its output when not
    local what=$1 out
    shift
    if out=$("$@" 2>&1); then
        pass "$what"
    else
        fail "$what"
        sed 's/^/    /' <<<"$out"
    fi
}
package_files() { # deb: its files and links under /usr, without the folders (they end in a slash)
    dpkg-deb --contents "$1" | sed 's/ -> .*//' | awk '{print $NF}' | grep -v '/$' | sed 's|^\./usr/||' |
        LC_ALL=C sort
}
same_list() { # what expected-file actual-file
    if diff -u "$2" "$3" >"$tmp/diff"; then
        pass "$1"
    else
        fail "$1"
        sed 's/^/    /' "$tmp/diff"
    fi
}

# The libraries: shared ones run the program and link through their .so; a static build (the
# build's BUILD_SHARED_LIBS off) has nothing to run and installs the archives for developers.
# Developers get the list, its accessibility and the layers it stands on; the window layers
# above them are the program's alone (a static build links them into it).
libraries=(appearance core list list_accessibility)
internal_libraries=(accessibility form styling widgets)
if grep -q '^BUILD_SHARED_LIBS:BOOL=OFF$' "$build/CMakeCache.txt"; then
    for lib in "${libraries[@]}"; do dev_files+=("lib/libzarvel_$lib.a"); done
else
    for lib in "${libraries[@]}" "${internal_libraries[@]}"; do
        runtime_files+=("lib/libzarvel_$lib.so.0.1" "lib/libzarvel_$lib.so.0.1.0")
    done
    for lib in "${libraries[@]}"; do dev_files+=("lib/libzarvel_$lib.so"); done
fi

printf '%s\n' "${runtime_files[@]}" | LC_ALL=C sort >"$tmp/expected_runtime"
printf '%s\n' "${dev_files[@]}" | LC_ALL=C sort >"$tmp/expected_dev"
LC_ALL=C sort "$tmp/expected_runtime" "$tmp/expected_dev" >"$tmp/expected"

case $mode in
install)
    for tool in desktop-file-validate appstreamcli identify; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup-debian.sh)"; exit 1; }
    done
    prefix=$tmp/prefix
    if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
        fail "cmake --install"
        sed 's/^/    /' "$tmp/install.log"
    else
        (cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/installed"
        same_list "the prefix holds exactly the expected files" "$tmp/expected" "$tmp/installed"
        check "the desktop entry is valid" desktop-file-validate "$prefix/share/applications/zarvel.desktop"
        # The id is the program's name, like its desktop entry, icon and window class: it has no
        # domain to build a reverse-DNS id from, so that one hint is taken as information only.
        check "the AppStream metadata is valid" appstreamcli validate --no-net \
            --override=cid-desktopapp-is-not-rdns=info "$prefix/share/metainfo/zarvel.metainfo.xml"
        for png in "$prefix"/share/icons/hicolor/*x*/apps/zarvel.png; do
            folder=$(basename "$(dirname "$(dirname "$png")")")
            size=$(identify -format '%wx%h' "$png")
            if [[ $size == "$folder" ]]; then
                pass "the $folder icon is $size"
            else
                fail "the $folder icon is $size"
            fi
        done
    fi
    ;;
package)
    for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian readelf file; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup-debian.sh)"; exit 1; }
    done
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1; then
        fail "cpack -G DEB"
        sed 's/^/    /' "$tmp/cpack.log"
    else
        deb=$(find "$tmp/package" -maxdepth 1 -name 'zarvel_*.deb' | head -n 1)
        dev=$(find "$tmp/package" -maxdepth 1 -name 'zarvel-dev_*.deb' | head -n 1)
        if [[ -z $deb || -z $dev ]]; then
            fail "cpack made no zarvel_*.deb and zarvel-dev_*.deb: $(ls "$tmp/package")"
        else
            pass "cpack made $(basename "$deb") and $(basename "$dev")"
            package_files "$dev" >"$tmp/packaged_dev"
            same_list "the -dev package holds exactly the headers, CMake and pkg-config files and .so links" \
                "$tmp/expected_dev" "$tmp/packaged_dev"
            dev_depends=$(dpkg-deb --field "$dev" Depends)
            if [[ $dev_depends == *"zarvel (= $(dpkg-deb --field "$deb" Version))"* ]]; then
                pass "the -dev package depends on the same version of zarvel"
            else
                fail "the -dev package does not depend on this zarvel (Depends: $dev_depends)"
            fi
            package_files "$deb" >"$tmp/packaged"
            same_list "the package holds exactly the expected files under /usr" "$tmp/expected_runtime" "$tmp/packaged"
            depends=$(dpkg-deb --field "$deb" Depends)
            for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
                if [[ $depends == *"$lib"* ]]; then
                    pass "the package depends on $lib"
                else
                    fail "the package does not depend on $lib (Depends: $depends)"
                fi
            done
            recommends=$(dpkg-deb --field "$deb" Recommends)
            if [[ $recommends == *qt6-wayland* ]]; then
                pass "the package recommends qt6-wayland"
            else
                fail "the package does not recommend qt6-wayland (Recommends: $recommends)"
            fi

            # Errors fail; warnings and the rest are shown. The overrides the package carries
            # give their reasons.
            if lintian --fail-on error --info "$deb" "$dev" >"$tmp/lintian.log" 2>&1; then
                pass "lintian reports no error"
            else
                fail "lintian reports errors"
            fi
            grep -E '^[EWIP]: ' "$tmp/lintian.log" | sed 's/^/    lintian: /'

            mkdir "$tmp/unpacked"
            dpkg-deb --extract "$deb" "$tmp/unpacked"
            binary=$tmp/unpacked/usr/bin/zarvel
            if file -b "$binary" | grep -q ', stripped'; then
                pass "the binary is stripped"
            else
                fail "the binary is not stripped: $(file -b "$binary")"
            fi
            # What dpkg-buildflags' hardening leaves in a binary: read-only relocations resolved
            # at start-up, position independence, the stack protector's check.
            readelf -lW "$binary" | grep -q GNU_RELRO && pass "the binary has read-only relocations" ||
                fail "the binary has no GNU_RELRO segment"
            readelf -dW "$binary" | grep -q 'BIND_NOW' && pass "the binary binds at start-up (now)" ||
                fail "the binary lacks BIND_NOW"
            readelf -hW "$binary" | grep -q 'DYN (Position-Independent Executable' &&
                pass "the binary is position independent" || fail "the binary is not position independent"
            readelf --dyn-syms -W "$binary" | grep -q '__stack_chk_fail' && pass "the binary has the stack protector" ||
                fail "the binary does not call the stack protector's check"

            version=$(dpkg-deb --field "$deb" Version)
            changelog=$(gzip -dc "$tmp/unpacked/usr/share/doc/zarvel/changelog.gz" >"$tmp/changelog" &&
                dpkg-parsechangelog -l "$tmp/changelog" -S Version)
            release=$(grep -o '<release version="[^"]*"' "$tmp/unpacked/usr/share/metainfo/zarvel.metainfo.xml" |
                head -n 1 | cut -d'"' -f2)
            if [[ $changelog == "$version" && $release == "$version" ]]; then
                pass "the changelog and the AppStream releases begin with the package's version $version"
            else
                fail "versions: package $version, changelog '$changelog', AppStream release '$release'"
            fi
        fi
    fi
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

finish
