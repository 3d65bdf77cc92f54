# Tests of the chart layer.
forrax_test(tst_chart platform/tst_chart.cpp)
