# The Debian packages: `cmake --build build --target package` (or `cpack -G DEB` in the build
# folder) makes, from what `cmake --install` puts in place,
#   build/zarvel_<version>_<arch>.deb      the program and the shared libraries it runs on;
#   build/zarvel-dev_<version>_<arch>.deb  headers, CMake package, zarvel.pc and the .so links,
#                                          for building against the grouped list.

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
# dpkg-shlibdeps reads the program's libraries off the binary: Qt, the C++ runtime, libc.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the window is laid out for (without them it falls back to DejaVu Sans), and Qt's
# Wayland platform, without which a Wayland session shows the window through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-open-sans, qt6-wayland")
# Qt's X11 platform lives in a package of its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zarvel)
# Each package's description begins with its own summary line. CPack would put the one summary
# of the project before both, so the project's summary stays CPack's default, which it leaves out.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
# The shared libraries get a shlibs file (a program built against them needs this very
# version until the interface settles) and the trigger that runs ldconfig.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME zarvel-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "zarvel (= ${PROJECT_VERSION}), qt6-base-dev")
# Its one binary, the Designer plugin, links the list of exactly that zarvel (named above), which
# dpkg-shlibdeps finds in the build tree; the rest of its dependencies it reads off the plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/list ${PROJECT_BINARY_DIR}/controls/core ${PROJECT_BINARY_DIR}/controls/appearance)
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Development files of the grouped list control of Zarvel
The headers, the CMake package (find_package(Zarvel) and Zarvel::GroupList),\n\
the pkg-config file and the link-time libraries for building Qt Widgets\n\
programs with the grouped list TGroupList.")
include(CPack)
