# Tests of milk production.
forrax_test(tst_produccion production/tst_produccion.cpp)
forrax_test(tst_sincro_produccion production/tst_sincro_produccion.cpp)
forrax_test(tst_frmcabprod production/tst_frmcabprod.cpp)
