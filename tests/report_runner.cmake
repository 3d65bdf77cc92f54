# Tests of the report runner.

# Expression columns.
forrax_test(tst_ecuacion_columna report_runner/tst_ecuacion_columna.cpp)
forrax_test(tst_reglas_ecuacion report_runner/tst_reglas_ecuacion.cpp)
forrax_test(tst_ecuaciones_reporte report_runner/tst_ecuaciones_reporte.cpp)

# The query and its result.
forrax_test(tst_filtros_reporte report_runner/tst_filtros_reporte.cpp)
forrax_test(tst_resultado_reporte report_runner/tst_resultado_reporte.cpp)

# The report window.
forrax_test(tst_carga_reporte report_runner/tst_carga_reporte.cpp)
forrax_excel_test(tst_frmreportes report_runner/tst_frmreportes.cpp)
target_link_libraries(tst_frmreportes PRIVATE Qt6::Charts)
