# Tests of the feeding reports.
forrax_test(tst_consulta_libre reports/tst_consulta_libre.cpp)
forrax_test(tst_frmreportd reports/tst_frmreportd.cpp)
forrax_test(tst_viajes_faltantes reports/tst_viajes_faltantes.cpp)
