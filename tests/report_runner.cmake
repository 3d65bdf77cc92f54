# Tests of the report runner.
forrax_test(tst_filtros_reporte report_runner/tst_filtros_reporte.cpp)
forrax_test(tst_resultado_reporte report_runner/tst_resultado_reporte.cpp)
