# Tests of the stock vouchers.
forrax_test(tst_vales stock/tst_vales.cpp)
forrax_test(tst_frmstock stock/tst_frmstock.cpp)
