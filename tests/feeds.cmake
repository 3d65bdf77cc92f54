# Tests of the feeds.
forrax_test(tst_comprobar_stock feeds/tst_comprobar_stock.cpp)
forrax_test(tst_precioleche feeds/tst_precioleche.cpp)
