# Tests of the trip audit.
forrax_test(tst_puntuacion audit/tst_puntuacion.cpp)
forrax_test(tst_lecturas_auditadas audit/tst_lecturas_auditadas.cpp)
forrax_test(tst_limpieza audit/tst_limpieza.cpp)
forrax_test(tst_prescripciones audit/tst_prescripciones.cpp)
forrax_excel_test(tst_frmprescripciones audit/tst_frmprescripciones.cpp)
forrax_test(tst_grafico audit/tst_grafico.cpp)
forrax_test(tst_correcciones audit/tst_correcciones.cpp)
forrax_test(tst_explicaciones audit/tst_explicaciones.cpp)
forrax_test(tst_frmauditoria audit/tst_frmauditoria.cpp)
forrax_test(tst_grilla_auditoria audit/tst_grilla_auditoria.cpp)
# Both look into the chart the audit draws.
target_link_libraries(tst_grafico PRIVATE Qt6::Charts)
target_link_libraries(tst_frmauditoria PRIVATE Qt6::Charts)
