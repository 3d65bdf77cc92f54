# Benchmarks (trip exchange with the tablets).
add_executable(bench_lecturas ${CMAKE_CURRENT_LIST_DIR}/bench_lecturas.cpp)
target_link_libraries(bench_lecturas PRIVATE logic benchmark::benchmark PkgConfig::SQLITE3)
