# Benchmarks (trips).
add_executable(bench_viajes ${CMAKE_CURRENT_LIST_DIR}/bench_viajes.cpp)
target_link_libraries(bench_viajes PRIVATE logic benchmark::benchmark)
