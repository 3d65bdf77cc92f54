# Tests of the shared utilities (impresion).
forrax_test(tst_frmback util/tst_frmback.cpp)
forrax_test(tst_impresion_tabla util/tst_impresion_tabla.cpp)
forrax_test(tst_impresion_lista util/tst_impresion_lista.cpp)
forrax_test(tst_printerflex util/tst_printerflex.cpp)
forrax_test(tst_classimtree util/tst_classimtree.cpp)
