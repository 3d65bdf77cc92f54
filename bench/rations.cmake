# Benchmarks (rations).
add_executable(bench_recetas ${CMAKE_CURRENT_LIST_DIR}/bench_recetas.cpp)
target_link_libraries(bench_recetas PRIVATE logic benchmark::benchmark)
