# Tests of the shared utilities (grid).
forrax_test(tst_reportgrid_filas platform/tst_reportgrid_filas.cpp)
forrax_test(tst_reportgrid_edicion platform/tst_reportgrid_edicion.cpp)
forrax_test(tst_reportgrid_vista platform/tst_reportgrid_vista.cpp)
forrax_test(tst_reportgrid_totales platform/tst_reportgrid_totales.cpp)
forrax_test(tst_selectorcolumnas platform/tst_selectorcolumnas.cpp)
