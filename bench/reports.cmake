# Benchmarks (feeding reports and the start screen) on the generated farm.
add_executable(bench_reportes ${CMAKE_CURRENT_LIST_DIR}/bench_reportes.cpp)
target_link_libraries(bench_reportes PRIVATE ui test_support benchmark::benchmark)
