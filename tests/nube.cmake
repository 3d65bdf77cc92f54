# Tests of the exchange with the cloud service.
forrax_test(tst_nube_canal exchange/tst_nube_canal.cpp)
