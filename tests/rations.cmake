# Tests of the rations.
forrax_test(tst_lista_recetas rations/tst_lista_recetas.cpp)
forrax_test(tst_recetas rations/tst_recetas.cpp)
