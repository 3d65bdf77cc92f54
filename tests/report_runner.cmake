# Tests of the report runner.
forrax_test(tst_filtros_reporte report_runner/tst_filtros_reporte.cpp)
