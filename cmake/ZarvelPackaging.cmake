# The Debian package: `cmake --build build --target package` (or `cpack -G DEB` in the build
# folder) makes build/zarvel_<version>_<arch>.deb from what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvel)
set(CPACK_PACKAGE_VENDOR "Zarvel")
set(CPACK_PACKAGE_CONTACT "Zarvel developers <zarvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shows how far software modules have come, grouped by product")
set(CPACK_PACKAGE_DESCRIPTION
    "A small German-language desktop program with a grouped list of software modules: their start,\n\
progress, planned finish, done flag and description, grouped under the product they belong to.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# dpkg-shlibdeps reads the program's libraries off the binary: Qt, the C++ runtime, libc.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the window is laid out for; without them it falls back to DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-open-sans")
# Qt's X11 platform lives in a package of its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
