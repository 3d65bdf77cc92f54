# Benchmarks (report designer) on the generated farm.
add_executable(bench_disenador ${CMAKE_CURRENT_LIST_DIR}/bench_disenador.cpp)
target_link_libraries(bench_disenador PRIVATE logic benchmark::benchmark PkgConfig::SQLITE3)
