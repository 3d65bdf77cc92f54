# Tests of the stock vouchers and of the purge's stock adjustment.
forrax_test(tst_vales stock/tst_vales.cpp)
forrax_test(tst_ajuste_stock stock/tst_ajuste_stock.cpp)
forrax_test(tst_frmstock stock/tst_frmstock.cpp)
