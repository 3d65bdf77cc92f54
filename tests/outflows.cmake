# Tests of the feed outflows: saving them as trips and templates, the templates' list, the window.
forrax_test(tst_egresos outflows/tst_egresos.cpp)
forrax_test(tst_frmegresoxalim outflows/tst_frmegresoxalim.cpp)
