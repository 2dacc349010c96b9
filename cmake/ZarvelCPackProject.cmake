# Read by CPack before it installs what it packages (see ZarvelPackageTree.cmake): where the
# build is not configured for /usr, configures and builds the package tree and packages that.
if(NOT CPACK_ZARVEL_PACKAGE_TREE)
    return()
endif()
set(tree ${CPACK_ZARVEL_PACKAGE_TREE})
foreach(step configure build)
    if(step STREQUAL "configure")
        set(command "${CPACK_ZARVEL_CMAKE_COMMAND}" -S "${CPACK_ZARVEL_SOURCE_DIR}" -B "${tree}"
            -G "${CPACK_ZARVEL_GENERATOR}" ${CPACK_ZARVEL_PACKAGE_TREE_OPTIONS})
    else()
        set(command "${CPACK_ZARVEL_CMAKE_COMMAND}" --build "${tree}")
    endif()
    message(STATUS "Zarvel: ${step} the package tree ${tree} (prefix /usr)")
    execute_process(COMMAND ${command} RESULT_VARIABLE result
        OUTPUT_FILE "${tree}-${step}.log" ERROR_FILE "${tree}-${step}.log")
    if(NOT result EQUAL 0)
        file(READ "${tree}-${step}.log" log)
        message(FATAL_ERROR "Zarvel: the package tree's ${step} failed (${tree}-${step}.log):\n${log}")
    endif()
endforeach()
set(CPACK_INSTALL_CMAKE_PROJECTS "${tree};Zarvel;ALL;/")
