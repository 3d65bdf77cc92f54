# Tests of the trip planning.
forrax_test(tst_carga_viaje trips/tst_carga_viaje.cpp)
forrax_test(tst_viajes trips/tst_viajes.cpp)
forrax_test(tst_listas_planificador trips/tst_listas_planificador.cpp)
forrax_test(tst_frmviajes trips/tst_frmviajes.cpp)
forrax_test(tst_viajes_en_pantalla trips/tst_viajes_en_pantalla.cpp)
forrax_test(tst_planilla_viajes trips/tst_planilla_viajes.cpp)
forrax_test(tst_precio_sobrante trips/tst_precio_sobrante.cpp)
