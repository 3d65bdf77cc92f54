# Tests of the feeding reports.
forrax_test(tst_consulta_libre reports/tst_consulta_libre.cpp)
forrax_test(tst_frmreportd reports/tst_frmreportd.cpp)
forrax_test(tst_viajes_faltantes reports/tst_viajes_faltantes.cpp)
forrax_excel_test(tst_frmviafalt reports/tst_frmviafalt.cpp)
target_link_libraries(tst_frmviafalt PRIVATE Qt6::Charts)
