# Benchmarks (feed stock).
add_executable(bench_proyeccion ${CMAKE_CURRENT_LIST_DIR}/bench_proyeccion.cpp)
target_link_libraries(bench_proyeccion PRIVATE ui benchmark::benchmark)
