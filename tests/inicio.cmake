# Tests of the start screen's week: operators' scores and charts.
forrax_test(tst_inicio reports/tst_inicio.cpp)
