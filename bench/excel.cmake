# Benchmarks (excel).
add_executable(bench_excel bench_excel.cpp)
# libxlsxwriter directly too: the baseline the export is measured against.
target_link_libraries(bench_excel PRIVATE ui benchmark::benchmark PkgConfig::XLSX)
