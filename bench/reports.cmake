# Benchmarks (feeding reports) on the generated farm.
add_executable(bench_prescripto_real ${CMAKE_CURRENT_LIST_DIR}/bench_prescripto_real.cpp)
target_link_libraries(bench_prescripto_real PRIVATE logic benchmark::benchmark)
