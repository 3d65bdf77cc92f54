# Tests of the report designer.
forrax_test(tst_prueba_sql report_designer/tst_prueba_sql.cpp)
forrax_test(tst_frmsql report_designer/tst_frmsql.cpp)
