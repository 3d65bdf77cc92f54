# Tests of the feeding reports.
forrax_test(tst_prescripto_real reports/tst_prescripto_real.cpp)
forrax_excel_test(tst_frminfter reports/tst_frminfter.cpp)
forrax_test(tst_horarios reports/tst_horarios.cpp)
forrax_excel_test(tst_frmgrafhor reports/tst_frmgrafhor.cpp)
