# Tests of the shared utilities (red).
forrax_test(tst_stringbuilder util/tst_stringbuilder.cpp)
forrax_test(tst_json util/tst_json.cpp)
forrax_test(tst_ftp util/tst_ftp.cpp)
