# What find_package(Zarvel) and pkg-config read from an install: the exported targets
# (Zarvel::GroupList and the layers below it), the version file, and zarvel.pc.
include(CMakePackageConfigHelpers)

install(EXPORT ZarvelTargets NAMESPACE Zarvel:: DESTINATION ${ZARVEL_CMAKE_DIR} COMPONENT dev)
# The components find_package(Zarvel COMPONENTS ...) knows: every exported library's name.
get_property(ZARVEL_COMPONENTS GLOBAL PROPERTY ZARVEL_EXPORTED_NAMES)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZarvelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/ZarvelConfig.cmake
    INSTALL_DESTINATION ${ZARVEL_CMAKE_DIR})
# The same promise as the SONAME's (ZarvelLibrary.cmake): the same minor version before 1.0.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZarvelConfigVersion.cmake
    VERSION ${ZARVEL_VERSION_FULL}
    COMPATIBILITY ${ZARVEL_VERSION_COMPATIBILITY})
install(FILES ${PROJECT_BINARY_DIR}/ZarvelConfig.cmake ${PROJECT_BINARY_DIR}/ZarvelConfigVersion.cmake
    DESTINATION ${ZARVEL_CMAKE_DIR} COMPONENT dev)

# Relative to where it lies, so the same file serves any prefix, a package's /usr included.
file(RELATIVE_PATH zarvel_pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" zarvel_pc_to_prefix "${zarvel_pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zarvel.pc.in ${PROJECT_BINARY_DIR}/zarvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zarvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
