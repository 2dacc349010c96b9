# What makes a layer of the component library a library someone else links: a namespaced
# alias, an export header, hidden symbols unless exported, a version and SONAME, headers under
# <zarvel/LAYER/...> and an install with the exported targets.
#
# Headers are reached as <zarvel/LAYER/name.h>, LAYER being the library's directory name (core,
# appearance, form, styling, widgets, accessibility, list, listaccessibility). In the build tree each library gets
# an include folder of its own, holding a forwarding header for each of its headers, so the
# sources stay where they are and a target sees exactly the headers of the libraries it links:
# an include of a layer above does not compile. An install copies only the public ones
# (PUBLIC_HEADERS) under include/zarvel/LAYER/.
#
# Private headers (PRIVATE_HEADERS, named name_p.h) are not forwarded there: the library's own
# sources include them quoted from their folder. Tests and benchmarks that look inside reach them
# as <zarvel/LAYER/private/name_p.h> by linking the build-only INTERFACE target <target>_private
# (alias Zarvel::<name>Private), which is neither exported nor installed.
include(GenerateExportHeader)

# Shared by default; -DBUILD_SHARED_LIBS=OFF builds the same libraries static.
option(BUILD_SHARED_LIBS "Build the Zarvel libraries shared" ON)

set(ZARVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zarvel)
# The window layers are the program's own: their shared objects lie in a folder of the program's
# beside the public libraries, out of the linker's search path (docs/library.md).
set(ZARVEL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zarvel)

# The ABI promise (docs/library.md). Before 1.0 a minor release may break the interface, so the
# SONAME carries major.minor (libzarvel_list.so.0.1) and find_package() takes the same minor
# version only; from 1.0 on both follow the major version alone.
if(PROJECT_VERSION_PATCH STREQUAL "")
    set(ZARVEL_VERSION_PATCH 0)
else()
    set(ZARVEL_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
set(ZARVEL_VERSION_FULL ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${ZARVEL_VERSION_PATCH})
if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(ZARVEL_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
    set(ZARVEL_VERSION_COMPATIBILITY SameMinorVersion)
else()
    set(ZARVEL_SOVERSION ${PROJECT_VERSION_MAJOR})
    set(ZARVEL_VERSION_COMPATIBILITY SameMajorVersion)
endif()
# The Debian package of the public libraries is named after the list's SONAME, as Debian names a
# library package: libzarvel_list.so.0.1 gives libzarvel-list0.1. What it carries besides the
# libraries (the logging categories, its copyright) goes with the program in a static build.
set(ZARVEL_LIBRARY_PACKAGE libzarvel-list${ZARVEL_SOVERSION})
if(BUILD_SHARED_LIBS)
    set(ZARVEL_LIBRARY_COMPONENT library)
else()
    set(ZARVEL_LIBRARY_COMPONENT runtime)
endif()

# zarvel_library(<target> <exported name> [INTERNAL] [PUBLIC_HEADERS headers...]
#                [PRIVATE_HEADERS headers...])
# An INTERNAL library is one the program runs on but nobody else builds against: an install
# puts its shared object in place for the program and nothing for developers (no headers, no
# link, no exported target).
function(zarvel_library target name)
    cmake_parse_arguments(ARG "INTERNAL" "" "PUBLIC_HEADERS;PRIVATE_HEADERS" ${ARGN})
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    string(TOUPPER ${layer} upper)
    set(include_root ${PROJECT_BINARY_DIR}/include/${layer})
    set(layer_dir ${include_root}/zarvel/${layer})

    add_library(Zarvel::${name} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        EXPORT_NAME ${name}
        VERSION ${ZARVEL_VERSION_FULL}
        SOVERSION ${ZARVEL_SOVERSION}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    generate_export_header(${target}
        BASE_NAME zarvel_${layer}
        EXPORT_MACRO_NAME ZARVEL_${upper}_EXPORT
        EXPORT_FILE_NAME ${layer_dir}/zarvel_${layer}_export.h)
    # Calls inside a library stay direct and may be inlined, as in a static build: nobody
    # interposes the library's own exported functions.
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    # The headers use C++20 (std::span, concepts): a program that asks for an older standard gets
    # C++20 from CMake when it links a library rather than failing inside our headers.
    target_compile_features(${target} PUBLIC cxx_std_20)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        target_compile_definitions(${target} PUBLIC ZARVEL_${upper}_STATIC_DEFINE)
    endif()

    set(private_root ${PROJECT_BINARY_DIR}/include/${layer}_private)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(source IN_LIST ARG_PRIVATE_HEADERS)
            file(CONFIGURE OUTPUT ${private_root}/zarvel/${layer}/private/${source}
                CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${source}\"\n")
        elseif(source MATCHES "_p\\.h$")
            message(FATAL_ERROR "${target}: ${source} is a private header missing from PRIVATE_HEADERS")
        elseif(source MATCHES "\\.h$")
            file(CONFIGURE OUTPUT ${layer_dir}/${source}
                CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${source}\"\n")
        endif()
    endforeach()
    # A header renamed, made private or removed must not stay reachable through an old forward.
    file(GLOB forwards ${layer_dir}/*.h)
    foreach(forward IN LISTS forwards)
        get_filename_component(header ${forward} NAME)
        if((NOT header IN_LIST sources OR header IN_LIST ARG_PRIVATE_HEADERS)
           AND NOT header STREQUAL "zarvel_${layer}_export.h")
            file(REMOVE ${forward})
        endif()
    endforeach()
    file(GLOB forwards ${private_root}/zarvel/${layer}/private/*.h)
    foreach(forward IN LISTS forwards)
        get_filename_component(header ${forward} NAME)
        if(NOT header IN_LIST ARG_PRIVATE_HEADERS)
            file(REMOVE ${forward})
        endif()
    endforeach()
    if(ARG_PRIVATE_HEADERS)
        add_library(${target}_private INTERFACE)
        add_library(Zarvel::${name}Private ALIAS ${target}_private)
        target_include_directories(${target}_private INTERFACE ${private_root})
        target_link_libraries(${target}_private INTERFACE ${target})
    endif()

    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${include_root}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    if(ARG_PUBLIC_HEADERS)
        # The reference documentation (docs/) covers exactly the installed headers.
        list(TRANSFORM ARG_PUBLIC_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE public_paths)
        set_property(GLOBAL APPEND PROPERTY ZARVEL_PUBLIC_HEADERS ${public_paths})
        install(FILES ${ARG_PUBLIC_HEADERS} ${layer_dir}/zarvel_${layer}_export.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zarvel/${layer} COMPONENT dev)
    endif()

    if(ARG_INTERNAL)
        if(NOT type STREQUAL "STATIC_LIBRARY")
            # They find one another beside them and the public libraries one folder up.
            set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN;$ORIGIN/..")
            install(TARGETS ${target} LIBRARY DESTINATION ${ZARVEL_PRIVATE_LIBDIR} COMPONENT runtime NAMELINK_SKIP)
        endif()
        return()
    endif()
    # A library's RUNPATH serves its own dependencies only: the public ones find each other in
    # their own folder, whatever the prefix.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    set_property(GLOBAL APPEND PROPERTY ZARVEL_EXPORTED_NAMES ${name})
    install(TARGETS ${target} EXPORT ZarvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
endfunction()

# zarvel_version_header(<target>): generates <zarvel/version.h> into the include folder of the
# target (the bottom layer, so every library and program sees it) and installs it for developers.
function(zarvel_version_header target)
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(header ${PROJECT_BINARY_DIR}/include/${layer}/zarvel/version.h)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${header} @ONLY)
    set_property(GLOBAL APPEND PROPERTY ZARVEL_PUBLIC_HEADERS ${header})
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zarvel COMPONENT dev)
endfunction()
