# Benchmarks (grid).
add_executable(bench_reportgrid ${CMAKE_CURRENT_LIST_DIR}/bench_reportgrid.cpp)
target_link_libraries(bench_reportgrid PRIVATE platform_ui benchmark::benchmark)
