# The Debian packages: `cmake --build build --target package` (or `cpack -G DEB` in the build
# folder) makes, from what `cmake --install` puts in place under /usr,
#   build/libzarvel-list<soversion>_<version>_<arch>.deb
#       the shared libraries a program of the grouped list runs on (the list, its accessibility,
#       core and appearance), named after the list's SONAME as Debian names library packages;
#   build/libzarvel-dev_<version>_<arch>.deb
#       headers, CMake package, zarvel.pc, the .so links and the Designer plugin;
#   build/zarvel_<version>_<arch>.deb
#       the program, its window layers (private to it), desktop entry, icon, manual page.
# The libraries go to Debian's multiarch folder, which GNUInstallDirs picks for the prefix /usr
# only: a build configured for another prefix (the default /usr/local) makes its packages from a
# tree of its own, configured for /usr (ZarvelPackageTree.cmake).

# The hardening Debian's own packages get from dpkg-buildflags (with hardening=+bindnow): a
# stack protector, checked string and memory calls, read-only relocations resolved at start-up,
# and format strings checked. Every target, tests included, builds with them, so the tests run
# the code as shipped.
option(ZARVEL_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(ZARVEL_HARDENING)
    target_compile_options(zarvel_options INTERFACE -fstack-protector-strong -Wformat -Werror=format-security)
    # The checked calls need an optimised build; the sanitizers check the same calls themselves
    # and see less through the checked variants, so a sanitizer build goes without.
    if(NOT ZARVEL_SANITIZE)
        target_compile_options(zarvel_options INTERFACE
            $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    endif()
    target_link_options(zarvel_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvel)
set(CPACK_PACKAGE_VENDOR "Zarvel")
# The project has no mail domain yet: the package's lintian overrides say so (dist/).
set(CPACK_PACKAGE_CONTACT "Zarvel developers <zarvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shows how far software modules have come, grouped by product")
# Lines of the long description stay under 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "A small German-language desktop program with a grouped list of software\n\
modules: their start, progress, planned finish, done flag and description,\n\
grouped under the product they belong to.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# dpkg-shlibdeps reads each package's dependencies off its binaries: Qt, the C++ runtime, libc.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
# A static build has no library package: the program and the archives carry the libraries.
if(BUILD_SHARED_LIBS)
    set(CPACK_COMPONENTS_ALL library runtime dev)
    set(zarvel_library_depends "${ZARVEL_LIBRARY_PACKAGE} (= ${PROJECT_VERSION}), ")
else()
    set(CPACK_COMPONENTS_ALL runtime dev)
    set(zarvel_library_depends "")
endif()

# The libraries. Their SONAMEs change together (one version for all), so one package carries
# them, named after the list's; lintian accepts the name of any SONAME in it. A shlibs file makes
# a program built against them need this very version until the interface settles (1.0), and the
# trigger runs ldconfig.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${ZARVEL_LIBRARY_PACKAGE})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "Grouped list control for Qt Widgets programs
The shared libraries of Zarvel's grouped list TGroupList: the list with its\n\
columns, groups, sorting and preview, what assistive tools see of it, and\n\
the runtime and appearance layers it stands on.")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
# Control files get Debian's modes whatever the checkout's umask gave the source file.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")

# The program. Its window layers lie in its own folder, out of the linker's path: no SONAME of
# theirs is a public one, so they need neither a package of their own nor ldconfig.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zarvel)
# Qt's X11 platform lives in a package of its own.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${zarvel_library_depends}qt6-qpa-plugins")
# The fonts the window is laid out for (without them it falls back to DejaVu Sans), and Qt's
# Wayland platform, without which a Wayland session shows the window through Xwayland.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-wine, fonts-open-sans, qt6-wayland")
# Each package's description begins with its own summary line. CPack would put the one summary
# of the project before each, so the project's summary stays CPack's default, which it leaves out.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)

# For developers: it needs the libraries and Qt's development files, never the program. It
# takes over from the package of the same files under its former name.
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzarvel-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${zarvel_library_depends}qt6-base-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_DEV_PACKAGE_CONFLICTS zarvel-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_REPLACES zarvel-dev)
set(CPACK_DEBIAN_DEV_DESCRIPTION "Development files of the grouped list control of Zarvel
The headers, the CMake package (find_package(Zarvel) and Zarvel::GroupList),\n\
the pkg-config file and the link-time libraries for building Qt Widgets\n\
programs with the grouped list TGroupList, and its Qt Designer plugin.")
# The program and the Designer plugin link libraries of the library package, which
# dpkg-shlibdeps finds in the build tree; the packages name it themselves (above).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/list ${PROJECT_BINARY_DIR}/list/listaccessibility
    ${PROJECT_BINARY_DIR}/controls/core ${PROJECT_BINARY_DIR}/controls/appearance)

include(cmake/ZarvelPackageTree.cmake)
include(CPack)
