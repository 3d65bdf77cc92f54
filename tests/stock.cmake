# Tests of the feed stock: vouchers, the purge's stock adjustment, the ledger and the projection.
forrax_test(tst_vales stock/tst_vales.cpp)
forrax_test(tst_ajuste_stock stock/tst_ajuste_stock.cpp)
forrax_test(tst_frmstock stock/tst_frmstock.cpp)
forrax_test(tst_reglas_proyeccion stock/tst_reglas_proyeccion.cpp)
forrax_test(tst_proyeccion_stock stock/tst_proyeccion_stock.cpp)
# it looks at the transaction SQLite holds
target_link_libraries(tst_proyeccion_stock PRIVATE PkgConfig::SQLITE3)
forrax_test(tst_libro_stock stock/tst_libro_stock.cpp)
forrax_test(tst_frmconstock stock/tst_frmconstock.cpp)
forrax_test(tst_frmproystk stock/tst_frmproystk.cpp)
forrax_test(tst_alarma_stock stock/tst_alarma_stock.cpp)
forrax_test(tst_pantalla_stock stock/tst_pantalla_stock.cpp)
