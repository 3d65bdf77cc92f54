# Tests of the feeding reports.
forrax_test(tst_consumo_rodeos reports/tst_consumo_rodeos.cpp)
forrax_test(tst_frmconsxrod reports/tst_frmconsxrod.cpp)
forrax_test(tst_bonificacion reports/tst_bonificacion.cpp)
forrax_test(tst_frmbonif reports/tst_frmbonif.cpp)
