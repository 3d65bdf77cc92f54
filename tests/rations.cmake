# Tests of the rations.
forrax_test(tst_lista_recetas rations/tst_lista_recetas.cpp)
