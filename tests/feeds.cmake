# Tests of the feeds.
forrax_test(tst_precioleche feeds/tst_precioleche.cpp)
