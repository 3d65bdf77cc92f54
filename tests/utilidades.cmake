# Tests of the shared utilities (utilidades).
forrax_test(tst_jsonscript util/tst_jsonscript.cpp)
forrax_test(tst_registro util/tst_registro.cpp)
forrax_test(tst_posicion_gps util/tst_posicion_gps.cpp)
forrax_test(tst_listview platform/tst_listview.cpp)
