# Tests of the herds' lists and bunk readings.
forrax_test(tst_listas_simples herds/tst_listas_simples.cpp)
forrax_test(tst_frmagregar herds/tst_frmagregar.cpp)
forrax_test(tst_sobrantes herds/tst_sobrantes.cpp)
forrax_test(tst_frmsobrantes herds/tst_frmsobrantes.cpp)
forrax_test(tst_lecturas_comederos herds/tst_lecturas_comederos.cpp)
forrax_test(tst_frmcomederos herds/tst_frmcomederos.cpp)
# Tests of the herd window, saving and deleting herds.
forrax_test(tst_guardado_rodeo herds/tst_guardado_rodeo.cpp)
forrax_test(tst_lista_rodeos herds/tst_lista_rodeos.cpp)
forrax_test(tst_rodeos herds/tst_rodeos.cpp)
forrax_test(tst_viajes_rodeo herds/tst_viajes_rodeo.cpp)
forrax_test(tst_grilla_rodeos herds/tst_grilla_rodeos.cpp)
forrax_test(tst_frmrodeos herds/tst_frmrodeos.cpp)
