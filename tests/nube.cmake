# Tests of the exchange with the cloud service.
forrax_test(tst_nube_canal exchange/tst_nube_canal.cpp)
forrax_test(tst_mixers exchange/tst_mixers.cpp)
forrax_test(tst_importacion_automatica exchange/tst_importacion_automatica.cpp)
forrax_test(tst_viajes_automaticos exchange/tst_viajes_automaticos.cpp)
forrax_test(tst_nube_plan exchange/tst_nube_plan.cpp)
forrax_test(tst_frmmixers exchange/tst_frmmixers.cpp)
forrax_test(tst_nube_viajes exchange/tst_nube_viajes.cpp)
forrax_test(tst_envio_nube exchange/tst_envio_nube.cpp)
