# Benchmarks (trip audit).
add_executable(bench_auditoria ${CMAKE_CURRENT_LIST_DIR}/bench_auditoria.cpp)
target_link_libraries(bench_auditoria PRIVATE logic benchmark::benchmark)
