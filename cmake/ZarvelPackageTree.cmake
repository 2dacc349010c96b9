# Debian's libraries lie in /usr/lib/<multiarch>, the folder GNUInstallDirs gives the prefix /usr
# alone; the install rules fix the folders when the build is configured. A build configured for
# another prefix therefore makes its packages from a tree of its own below it, package-tree/,
# configured for /usr with the build's own options (tests, benchmarks and fuzzers left out),
# built and installed when CPack runs (ZarvelCPackProject.cmake). A build configured with
# -DCMAKE_INSTALL_PREFIX=/usr packages itself.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/ZarvelCPackProject.cmake)
if(CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
    set(CPACK_ZARVEL_PACKAGE_TREE "")
    return()
endif()
set(CPACK_ZARVEL_PACKAGE_TREE ${PROJECT_BINARY_DIR}/package-tree)
set(CPACK_ZARVEL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_ZARVEL_CMAKE_COMMAND ${CMAKE_COMMAND})
set(CPACK_ZARVEL_GENERATOR ${CMAKE_GENERATOR})
set(CPACK_ZARVEL_PACKAGE_TREE_OPTIONS
    -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}
    -DZARVEL_BUILD_TESTS=OFF -DZARVEL_BUILD_BENCH=OFF -DZARVEL_FUZZ=OFF)
foreach(option IN ITEMS CMAKE_BUILD_TYPE BUILD_SHARED_LIBS ZARVEL_SANITIZE ZARVEL_HARDENING ZARVEL_WERROR
        ZARVEL_BUILD_DESIGNER_PLUGIN CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
        CMAKE_SHARED_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS CMAKE_MAKE_PROGRAM CMAKE_PREFIX_PATH Qt6_DIR)
    if(DEFINED ${option})
        list(APPEND CPACK_ZARVEL_PACKAGE_TREE_OPTIONS "-D${option}=${${option}}")
    endif()
endforeach()
# dpkg-shlibdeps finds the libraries the packaged binaries link in the tree they come from.
list(TRANSFORM CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    REPLACE "^${PROJECT_BINARY_DIR}" "${CPACK_ZARVEL_PACKAGE_TREE}")
