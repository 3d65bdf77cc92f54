# Tests of the trip exchange with the wagons' tablets.
forrax_test(tst_prescripcion exchange/tst_prescripcion.cpp)
