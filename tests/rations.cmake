# Tests of the rations.
forrax_test(tst_lista_recetas rations/tst_lista_recetas.cpp)
forrax_test(tst_recetas rations/tst_recetas.cpp)
forrax_test(tst_frmrecetas rations/tst_frmrecetas.cpp)
forrax_test(tst_reglas_recetas rations/tst_reglas_recetas.cpp)
