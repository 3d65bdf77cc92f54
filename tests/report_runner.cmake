# Tests of the report runner.

# Expression columns.
forrax_test(tst_ecuacion_columna report_runner/tst_ecuacion_columna.cpp)
