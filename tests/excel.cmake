# Tests of the shared utilities (excel).
# The workbooks are read back with QuaZip by a program of their own: QuaZip carries
# its own copy of the minizip functions that libxlsxwriter calls, so the two cannot
# share a process.
pkg_check_modules(QUAZIP REQUIRED IMPORTED_TARGET quazip1-qt6)
add_executable(excel_lector util/tst_excel_lector.cpp)
target_link_libraries(excel_lector PRIVATE Qt6::Core PkgConfig::QUAZIP)

function(forrax_excel_test name source)
  forrax_test(${name} ${source})
  target_compile_definitions(${name} PRIVATE EXCEL_LECTOR="$<TARGET_FILE:excel_lector>")
  add_dependencies(${name} excel_lector)
endfunction()

forrax_excel_test(tst_excel util/tst_excel.cpp)
forrax_excel_test(tst_exportar_excel core/tst_exportar_excel.cpp)

# A workbook written under a decimal-comma locale, read back by openpyxl in the system's
# Python, for which scripts/install-deps installs it.
set(FORRAX_PYTHON3 /usr/bin/python3 CACHE FILEPATH "Python with openpyxl, which reads the test workbooks")
forrax_test(tst_excel_coma core/tst_excel_coma.cpp)
target_compile_definitions(tst_excel_coma PRIVATE PYTHON3="${FORRAX_PYTHON3}")
