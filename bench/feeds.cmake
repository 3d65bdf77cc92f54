# Benchmarks (feeds).
add_executable(bench_stock ${CMAKE_CURRENT_LIST_DIR}/bench_stock.cpp)
target_link_libraries(bench_stock PRIVATE logic benchmark::benchmark)
