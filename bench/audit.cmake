# Benchmarks (trip audit): the views read and put into the audit grid.
add_executable(bench_auditoria ${CMAKE_CURRENT_LIST_DIR}/bench_auditoria.cpp)
target_link_libraries(bench_auditoria PRIVATE ui benchmark::benchmark)
