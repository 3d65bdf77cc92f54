# Tests of the trip audit.
forrax_test(tst_puntuacion audit/tst_puntuacion.cpp)
forrax_test(tst_lecturas_auditadas audit/tst_lecturas_auditadas.cpp)
