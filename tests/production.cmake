# Tests of milk production.
forrax_test(tst_sincro_produccion production/tst_sincro_produccion.cpp)
