# Benchmarks (milk production).
add_executable(bench_produccion ${CMAKE_CURRENT_LIST_DIR}/bench_produccion.cpp)
target_link_libraries(bench_produccion PRIVATE logic benchmark::benchmark PkgConfig::SQLITE3)
