# Tests of the feeding reports.
forrax_test(tst_prescripto_real reports/tst_prescripto_real.cpp)
forrax_excel_test(tst_frminfter reports/tst_frminfter.cpp)
