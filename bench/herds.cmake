# Benchmarks (herds).
add_executable(bench_rodeos ${CMAKE_CURRENT_LIST_DIR}/bench_rodeos.cpp)
target_link_libraries(bench_rodeos PRIVATE logic benchmark::benchmark)
