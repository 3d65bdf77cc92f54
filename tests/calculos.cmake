# Tests of the shared calculations.
forrax_test(tst_calculos core/tst_calculos.cpp)
forrax_test(tst_calculos_racion core/tst_calculos_racion.cpp)
forrax_test(tst_calculos_concentrados core/tst_calculos_concentrados.cpp)
forrax_test(tst_calculos_registros core/tst_calculos_registros.cpp)
forrax_test(tst_aritmetica_racion core/tst_aritmetica_racion.cpp)
