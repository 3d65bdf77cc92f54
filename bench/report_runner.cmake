# Benchmarks (a stored report of 100,000 rows in its window) on the generated farm;
# libxlsxwriter directly too, the baseline of the export.
add_executable(bench_informes ${CMAKE_CURRENT_LIST_DIR}/bench_informes.cpp)
target_link_libraries(bench_informes PRIVATE ui test_support benchmark::benchmark PkgConfig::XLSX)
