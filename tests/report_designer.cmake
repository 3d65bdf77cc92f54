# Tests of the report designer.
forrax_test(tst_almacen_reportes report_designer/tst_almacen_reportes.cpp)
forrax_test(tst_archivo_reportes report_designer/tst_archivo_reportes.cpp)
forrax_test(tst_copia_reportes report_designer/tst_copia_reportes.cpp)
forrax_test(tst_nube_reportes report_designer/tst_nube_reportes.cpp)
forrax_test(tst_prueba_sql report_designer/tst_prueba_sql.cpp)
forrax_test(tst_frmsql report_designer/tst_frmsql.cpp)

# The designer window.
forrax_test(tst_reglas_disenador report_designer/tst_reglas_disenador.cpp)
forrax_test(tst_frmcreacion report_designer/tst_frmcreacion.cpp)
