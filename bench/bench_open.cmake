# Opening a table file: the program's own load beside pandas' read_csv (bench/bench_open.py).
add_executable(bench_open ${CMAKE_CURRENT_LIST_DIR}/bench_open.cpp)
target_link_libraries(bench_open PRIVATE zarvel_ui zarvel_options)
