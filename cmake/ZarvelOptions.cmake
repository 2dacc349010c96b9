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
