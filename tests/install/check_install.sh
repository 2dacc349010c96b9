#!/usr/bin/env bash
# What the program and the library bring to a system, checked from the outside.
#   install: `cmake --install` into an empty prefix puts exactly the expected files there, the
#            libraries carry the SONAME of the ABI policy, the program starts from the prefix,
#            the desktop entry and the AppStream metadata pass their validators, the bitmap
#            icons have the sizes their folders say, and the logging categories file names
#            every category the libraries declare;
#   package: the Debian packages build with the libraries in /usr/lib/<multiarch>, whatever
#            prefix the build was configured for. The library package, named after the list's
#            SONAME, holds exactly the public shared libraries; zarvel holds the program's files,
#            its window layers in a folder of its own, depends on the library package and on the
#            libraries the program links, carries a stripped and hardened binary, and names one
#            version in its control file, its changelog and its AppStream releases;
#            libzarvel-dev holds exactly the headers, CMake package, pkg-config file and
#            link-time libraries, depends on the library package and not on the program, and
#            installs without it. None gives lintian an error, and none overrides lintian's
#            check of a library package's name against its SONAMEs.
#
# usage: check_install.sh <build folder> install|package
set -u

build=${1:?usage: check_install.sh <build folder> install|package}
mode=${2:?usage: check_install.sh <build folder> install|package}
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
# The exported targets' file is named after the build's configuration (relwithdebinfo, debug, ...);
# a build configured without one gets the project's default, RelWithDebInfo.
build_type=$(cache_value CMAKE_BUILD_TYPE | tr '[:upper:]' '[:lower:]')
build_type=${build_type:-relwithdebinfo}
source_dir=$(cache_value Zarvel_SOURCE_DIR)
# The ABI policy (docs/library.md): before 1.0 the SONAME carries major.minor, from 1.0 on the
# major version alone; the files carry major.minor.patch.
IFS=. read -r major minor patch <<<"$(cache_value CMAKE_PROJECT_VERSION)"
full_version=$major.$minor.${patch:-0}
if ((major == 0)); then soversion=$major.$minor; else soversion=$major; fi
library_package=libzarvel-list$soversion
# An install into a prefix puts the libraries where the build says; the packages put them where
# Debian's multiarch layout does.
if [[ $mode == package ]]; then
    libdir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
else
    libdir=$(cache_value CMAKE_INSTALL_LIBDIR)
fi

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
# The library package: the shared libraries (below) and what comes with them.
library_files=(
    "share/doc/$library_package/changelog.gz"
    "share/doc/$library_package/copyright"
    "share/lintian/overrides/$library_package"
    share/qlogging-categories6/zarvel.categories
)
# Designer plugins go where this Qt looks for them, below the prefix as below Qt's own.
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qt_plugins=${qt_plugins#"$(qtpaths6 --query QT_INSTALL_PREFIX)/"}
# The developers' package.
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
    include/zarvel/list/grouplisttranslator.h
    include/zarvel/list/listerror.h
    include/zarvel/list/registerlistclasses.h
    include/zarvel/list/tgltexts.h
    include/zarvel/list/tgrouplist.h
    include/zarvel/list/tgrouplistcolumn.h
    include/zarvel/list/tgrouplistcolumns.h
    include/zarvel/list/tgrouplistcontent.h
    include/zarvel/list/tgrouplistlookup.h
    include/zarvel/list/tgrouplistmodeladapter.h
    include/zarvel/list/tgrouplistrowprovider.h
    include/zarvel/list/tgrouplistsortkey.h
    include/zarvel/list/tlistgroup.h
    include/zarvel/list/tpreviewsettings.h
    include/zarvel/list/tsortsettings.h
    include/zarvel/list/turlsettings.h
    include/zarvel/list/zarvel_list_export.h
    include/zarvel/listaccessibility/grouplistaccessiblefactory.h
    include/zarvel/listaccessibility/zarvel_listaccessibility_export.h
    include/zarvel/version.h
    "$libdir/cmake/Zarvel/ZarvelConfig.cmake"
    "$libdir/cmake/Zarvel/ZarvelConfigVersion.cmake"
    "$libdir/cmake/Zarvel/ZarvelTargets-$build_type.cmake"
    "$libdir/cmake/Zarvel/ZarvelTargets.cmake"
    "$libdir/pkgconfig/zarvel.pc"
    "$qt_plugins/designer/libzarvel_designer.so"
    share/doc/libzarvel-dev/changelog.gz
    share/doc/libzarvel-dev/copyright
    share/doc/libzarvel-dev/reference/html/index.html
    share/doc/libzarvel-dev/reference/zarvel.qch
    share/doc/libzarvel-dev/reference/zarvel.tags
    share/lintian/overrides/libzarvel-dev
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
# The reference's HTML pages are as many as doxygen makes: they count as its index page.
reference_pages() {
    awk '!/^share\/doc\/libzarvel-dev\/reference\/html\// || /\/html\/index\.html$/'
}
package_files() { # deb: its files and links under /usr, without the folders (they end in a slash)
    dpkg-deb --contents "$1" | sed 's/ -> .*//' | awk '{print $NF}' | grep -v '/$' | sed 's|^\./usr/||' |
        reference_pages | LC_ALL=C sort
}
same_list() { # what expected-file actual-file
    if diff -u "$2" "$3" >"$tmp/diff"; then
        pass "$1"
    else
        fail "$1"
        sed 's/^/    /' "$tmp/diff"
    fi
}
has_word() { # field package: whether a control field's comma-separated list names the package
    [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]
}

# The libraries: shared ones run the program and link through their .so; a static build (the
# build's BUILD_SHARED_LIBS off) has nothing to run, installs the archives for developers and
# has no library package: the program carries what it would. Developers get the list, its
# accessibility and the layers it stands on; the window layers above them are the program's
# alone, in a folder of its own (a static build links them into it).
libraries=(appearance core list list_accessibility)
internal_libraries=(accessibility form styling widgets)
shared=true
if grep -q '^BUILD_SHARED_LIBS:BOOL=OFF$' "$build/CMakeCache.txt"; then
    shared=false
    for lib in "${libraries[@]}"; do dev_files+=("$libdir/libzarvel_$lib.a"); done
    runtime_files+=(share/qlogging-categories6/zarvel.categories)
    library_files=()
else
    for lib in "${libraries[@]}"; do
        library_files+=("$libdir/libzarvel_$lib.so.$soversion" "$libdir/libzarvel_$lib.so.$full_version")
        dev_files+=("$libdir/libzarvel_$lib.so")
    done
    for lib in "${internal_libraries[@]}"; do
        runtime_files+=("$libdir/zarvel/libzarvel_$lib.so.$soversion" "$libdir/zarvel/libzarvel_$lib.so.$full_version")
    done
fi

printf '%s\n' "${runtime_files[@]}" | LC_ALL=C sort >"$tmp/expected_runtime"
printf '%s\n' "${library_files[@]}" | sed '/^$/d' | LC_ALL=C sort >"$tmp/expected_library"
printf '%s\n' "${dev_files[@]}" | LC_ALL=C sort >"$tmp/expected_dev"
LC_ALL=C sort "$tmp/expected_runtime" "$tmp/expected_library" "$tmp/expected_dev" >"$tmp/expected"

case $mode in
install)
    for tool in desktop-file-validate appstreamcli identify readelf; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup-debian.sh)"; exit 1; }
    done
    prefix=$tmp/prefix
    if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
        fail "cmake --install"
        sed 's/^/    /' "$tmp/install.log"
    else
        (cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | reference_pages | LC_ALL=C sort) >"$tmp/installed"
        same_list "the prefix holds exactly the expected files" "$tmp/expected" "$tmp/installed"
        if $shared; then
            for lib in "${libraries[@]}" "${internal_libraries[@]}"; do
                file=$(find "$prefix/$libdir" -name "libzarvel_$lib.so.$full_version" | head -n 1)
                soname=$(readelf -dW "$file" 2>/dev/null | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
                if [[ $soname == "libzarvel_$lib.so.$soversion" ]]; then
                    pass "libzarvel_$lib's SONAME is $soname"
                else
                    fail "libzarvel_$lib's SONAME is '$soname', not libzarvel_$lib.so.$soversion"
                fi
            done
        fi
        # The program finds its libraries, the public ones and its own, from the prefix alone.
        check "the installed program starts from the prefix" env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen \
            "$prefix/bin/zarvel" --version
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
        # Every category a library logs under, and nothing else, with a description.
        grep -rhoE --include='*.cpp' 'Q_LOGGING_CATEGORY\([A-Za-z]+, *"[^"]+"' "$source_dir/controls" "$source_dir/list" |
            sed 's/.*"\(.*\)"/\1/' | LC_ALL=C sort -u >"$tmp/declared_categories"
        categories=$prefix/share/qlogging-categories6/zarvel.categories
        grep -v '^#' "$categories" | awk '{print $1}' | LC_ALL=C sort >"$tmp/listed_categories"
        same_list "the logging categories file lists every category the libraries declare" \
            "$tmp/declared_categories" "$tmp/listed_categories"
        if grep -v '^#' "$categories" | awk 'NF < 2 { exit 1 }'; then
            pass "each category has a description"
        else
            fail "a category has no description: $(grep -v '^#' "$categories" | awk 'NF < 2')"
        fi
    fi
    ;;
package)
    for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog dpkg-architecture apt-get lintian readelf file; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup-debian.sh)"; exit 1; }
    done
    # A build not configured for /usr builds its package tree here first (build/package-tree/).
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1; then
        fail "cpack -G DEB"
        sed 's/^/    /' "$tmp/cpack.log"
        finish
    fi
    deb=$(find "$tmp/package" -maxdepth 1 -name 'zarvel_*.deb' | head -n 1)
    dev=$(find "$tmp/package" -maxdepth 1 -name 'libzarvel-dev_*.deb' | head -n 1)
    lib=$(find "$tmp/package" -maxdepth 1 -name "${library_package}_*.deb" | head -n 1)
    if [[ -z $deb || -z $dev ]] || { $shared && [[ -z $lib ]]; }; then
        fail "cpack made no zarvel_*.deb, libzarvel-dev_*.deb and ${library_package}_*.deb: $(ls "$tmp/package")"
        finish
    fi
    debs=("$deb" "$dev")
    $shared && debs+=("$lib")
    pass "cpack made $(for d in "${debs[@]}"; do basename "$d"; done | xargs)"
    version=$(dpkg-deb --field "$deb" Version)

    package_files "$deb" >"$tmp/packaged"
    same_list "zarvel holds exactly the program's files under /usr" "$tmp/expected_runtime" "$tmp/packaged"
    package_files "$dev" >"$tmp/packaged_dev"
    same_list "libzarvel-dev holds exactly the headers, CMake and pkg-config files and .so links" \
        "$tmp/expected_dev" "$tmp/packaged_dev"
    if $shared; then
        package_files "$lib" >"$tmp/packaged_library"
        same_list "$library_package holds exactly the public shared libraries, in /usr/$libdir" \
            "$tmp/expected_library" "$tmp/packaged_library"
        # Debian's rule, as lintian applies it: the name is that of a SONAME in the package.
        dpkg-deb --extract "$lib" "$tmp/library"
        soname=$(readelf -dW "$tmp/library/usr/$libdir/libzarvel_list.so.$full_version" 2>/dev/null |
            sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
        expected_name=$(sed -E 's/([0-9])\.so\./\1-/; s/\.so(\.|$)//; y/_/-/' <<<"$soname")
        if [[ -n $soname && $expected_name == "$library_package" ]]; then
            pass "the library package is named after the list's SONAME $soname"
        else
            fail "the library package $library_package does not follow the list's SONAME '$soname' ($expected_name)"
        fi
    fi

    depends=$(dpkg-deb --field "$deb" Depends)
    wanted=(libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins)
    $shared && wanted+=("$library_package")
    for want in "${wanted[@]}"; do
        if has_word "$depends" "$want"; then
            pass "zarvel depends on $want"
        else
            fail "zarvel does not depend on $want (Depends: $depends)"
        fi
    done
    recommends=$(dpkg-deb --field "$deb" Recommends)
    if [[ $recommends == *qt6-wayland* ]]; then
        pass "zarvel recommends qt6-wayland"
    else
        fail "zarvel does not recommend qt6-wayland (Recommends: $recommends)"
    fi

    dev_depends=$(dpkg-deb --field "$dev" Depends)
    if has_word "$dev_depends" zarvel; then
        fail "libzarvel-dev depends on the program (Depends: $dev_depends)"
    else
        pass "libzarvel-dev does not depend on the program"
    fi
    if $shared; then
        if [[ $dev_depends == *"$library_package (= $version)"* ]]; then
            pass "libzarvel-dev depends on $library_package of the same version"
        else
            fail "libzarvel-dev does not depend on $library_package (= $version) (Depends: $dev_depends)"
        fi
        # The package manager's own answer: the two install on this system, the program not with
        # them. Qt's development files come from the system (tools/setup-debian.sh).
        if apt-get install --simulate -q "$dev" "$lib" >"$tmp/apt.log" 2>&1; then
            if grep -q '^Inst zarvel ' "$tmp/apt.log"; then
                fail "installing libzarvel-dev brings the program along"
                sed 's/^/    /' "$tmp/apt.log"
            else
                pass "libzarvel-dev installs with $library_package, without the program"
            fi
        else
            fail "libzarvel-dev and $library_package do not install (apt-get --simulate)"
            sed 's/^/    /' "$tmp/apt.log"
        fi
    fi

    # Errors fail; warnings and the rest are shown. The overrides the packages carry give their
    # reasons; none may hide a library package's name that does not follow its SONAMEs.
    if lintian --fail-on error --info "${debs[@]}" >"$tmp/lintian.log" 2>&1; then
        pass "lintian reports no error"
    else
        fail "lintian reports errors"
    fi
    grep -E '^[EWIP]: ' "$tmp/lintian.log" | sed 's/^/    lintian: /'
    for d in "${debs[@]}"; do
        dpkg-deb --fsys-tarfile "$d" | tar -xO --wildcards './usr/share/lintian/overrides/*'
    done >"$tmp/overrides"
    if grep -q 'package-name-doesnt-match-sonames' "$tmp/lintian.log" "$tmp/overrides"; then
        fail "a package's name does not match its SONAMEs, or its lintian overrides hide that"
    else
        pass "every package's name matches its SONAMEs, with no lintian override saying otherwise"
    fi

    mkdir "$tmp/unpacked"
    dpkg-deb --extract "$deb" "$tmp/unpacked"
    binary=$tmp/unpacked/usr/bin/zarvel
    if file -b "$binary" | grep -q ', stripped'; then
        pass "the binary is stripped"
    else
        fail "the binary is not stripped: $(file -b "$binary")"
    fi
    # What dpkg-buildflags' hardening leaves in a binary: read-only relocations resolved at
    # start-up, position independence, the stack protector's check.
    readelf -lW "$binary" | grep -q GNU_RELRO && pass "the binary has read-only relocations" ||
        fail "the binary has no GNU_RELRO segment"
    readelf -dW "$binary" | grep -q 'BIND_NOW' && pass "the binary binds at start-up (now)" ||
        fail "the binary lacks BIND_NOW"
    readelf -hW "$binary" | grep -q 'DYN (Position-Independent Executable' &&
        pass "the binary is position independent" || fail "the binary is not position independent"
    readelf --dyn-syms -W "$binary" | grep -q '__stack_chk_fail' && pass "the binary has the stack protector" ||
        fail "the binary does not call the stack protector's check"

    changelog=$(gzip -dc "$tmp/unpacked/usr/share/doc/zarvel/changelog.gz" >"$tmp/changelog" &&
        dpkg-parsechangelog -l "$tmp/changelog" -S Version)
    release=$(grep -o '<release version="[^"]*"' "$tmp/unpacked/usr/share/metainfo/zarvel.metainfo.xml" |
        head -n 1 | cut -d'"' -f2)
    if [[ $changelog == "$version" && $release == "$version" ]]; then
        pass "the changelog and the AppStream releases begin with the package's version $version"
    else
        fail "versions: package $version, changelog '$changelog', AppStream release '$release'"
    fi
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

finish
