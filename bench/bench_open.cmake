# Opening a table file: the program's own load beside pandas' read_csv (bench/bench_open.py).
add_executable(bench_open ${CMAKE_CURRENT_LIST_DIR}/bench_open.cpp)
target_link_libraries(bench_open PRIVATE zarvel_ui zarvel_options)

# Saving a table file: the program's save beside pandas' to_csv (bench/bench_save.py).
add_executable(bench_save ${CMAKE_CURRENT_LIST_DIR}/bench_save.cpp)
target_link_libraries(bench_save PRIVATE zarvel_tablefile zarvel_options)
target_include_directories(bench_save PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# The window's record of an edit at 1e7 rows: finding the edited row among the file's rows.
add_executable(bench_tableedit ${CMAKE_CURRENT_LIST_DIR}/bench_tableedit.cpp)
target_link_libraries(bench_tableedit PRIVATE zarvel_ui zarvel_options)
