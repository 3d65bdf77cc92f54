# Tests of the feeding reports.
forrax_test(tst_consumo_rodeos reports/tst_consumo_rodeos.cpp)
forrax_test(tst_frmconsxrod reports/tst_frmconsxrod.cpp)
forrax_test(tst_bonificacion reports/tst_bonificacion.cpp)
forrax_test(tst_frmbonif reports/tst_frmbonif.cpp)
forrax_test(tst_prescripto_real reports/tst_prescripto_real.cpp)
forrax_excel_test(tst_frminfter reports/tst_frminfter.cpp)
forrax_test(tst_horarios reports/tst_horarios.cpp)
forrax_excel_test(tst_frmgrafhor reports/tst_frmgrafhor.cpp)
