# One target that carries the warning flags and Qt defines; every target links it.
add_library(zarvel_options INTERFACE)
target_compile_options(zarvel_options INTERFACE -Wall -Wextra -pedantic -Wshadow -Wnon-virtual-dtor)
target_compile_definitions(zarvel_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)

# CI turns every warning into an error; local builds stay lenient so work in progress compiles.
option(ZARVEL_WERROR "Treat compiler warnings as errors" OFF)
if(ZARVEL_WERROR)
    target_compile_options(zarvel_options INTERFACE -Werror)
endif()

# Memory errors and undefined behaviour end the run at the first finding, so a test that
# triggers one fails instead of printing a warning nobody reads.
option(ZARVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZARVEL_SANITIZE)
    set(zarvel_sanitizers -fsanitize=address,undefined)
    target_compile_options(zarvel_options INTERFACE
        ${zarvel_sanitizers} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(zarvel_options INTERFACE ${zarvel_sanitizers})
endif()
