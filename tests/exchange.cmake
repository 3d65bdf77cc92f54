# Tests of the trip exchange with the wagons' tablets.
forrax_test(tst_prescripcion exchange/tst_prescripcion.cpp)
forrax_test(tst_lecturas exchange/tst_lecturas.cpp)
forrax_test(tst_lecturas_json exchange/tst_lecturas_json.cpp)
forrax_test(tst_enlace_tableta exchange/tst_enlace_tableta.cpp)
forrax_test(tst_descarga_grilla exchange/tst_descarga_grilla.cpp)
forrax_test(tst_frmsucesos exchange/tst_frmsucesos.cpp)
forrax_test(tst_envio_tableta exchange/tst_envio_tableta.cpp)
