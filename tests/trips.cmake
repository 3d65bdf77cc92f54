# Tests of the trip planning.
forrax_test(tst_carga_viaje trips/tst_carga_viaje.cpp)
forrax_test(tst_viajes trips/tst_viajes.cpp)
