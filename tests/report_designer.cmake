# Tests of the report designer.

# The designer window.
forrax_test(tst_reglas_disenador report_designer/tst_reglas_disenador.cpp)
