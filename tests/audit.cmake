# Tests of the trip audit.
forrax_test(tst_puntuacion audit/tst_puntuacion.cpp)
forrax_test(tst_lecturas_auditadas audit/tst_lecturas_auditadas.cpp)
forrax_test(tst_limpieza audit/tst_limpieza.cpp)
forrax_test(tst_prescripciones audit/tst_prescripciones.cpp)
forrax_excel_test(tst_frmprescripciones audit/tst_frmprescripciones.cpp)
forrax_test(tst_grafico audit/tst_grafico.cpp)
target_link_libraries(tst_grafico PRIVATE Qt6::Charts)
