# Tests of the report runner.

# Expression columns.
forrax_test(tst_ecuacion_columna report_runner/tst_ecuacion_columna.cpp)
forrax_test(tst_reglas_ecuacion report_runner/tst_reglas_ecuacion.cpp)
forrax_test(tst_ecuaciones_reporte report_runner/tst_ecuaciones_reporte.cpp)
