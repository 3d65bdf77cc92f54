# Tests of milk production.
forrax_test(tst_produccion production/tst_produccion.cpp)
forrax_test(tst_sincro_produccion production/tst_sincro_produccion.cpp)
add_library(archivos_ordene STATIC production/ArchivosOrdene.cpp production/ArchivosOrdene.h)
target_link_libraries(archivos_ordene PUBLIC test_support)

function(forrax_production_test name source)
  forrax_test(${name} ${source})
  target_link_libraries(${name} PRIVATE archivos_ordene)
endfunction()

forrax_production_test(tst_frmcabprod production/tst_frmcabprod.cpp)
forrax_production_test(tst_importacion_csv production/tst_importacion_csv.cpp)
forrax_production_test(tst_importacion_carpeta production/tst_importacion_carpeta.cpp)
forrax_production_test(tst_cabezas_ordene production/tst_cabezas_ordene.cpp)
# Workbooks of other writers are made by the system's Python: the old .xls by xlwt, an
# .xlsx by openpyxl, both of which scripts/install-deps installs.
forrax_production_test(tst_importacion_excel production/tst_importacion_excel.cpp)
target_compile_definitions(tst_importacion_excel PRIVATE PYTHON3="${FORRAX_PYTHON3}")
# A folder run that dies at one commit, in a process of its own.
add_executable(carpeta_interrumpida production/carpeta_interrumpida.cpp)
target_link_libraries(carpeta_interrumpida PRIVATE ui PkgConfig::SQLITE3)
target_compile_definitions(tst_importacion_carpeta PRIVATE
  CARPETA_INTERRUMPIDA="$<TARGET_FILE:carpeta_interrumpida>")
add_dependencies(tst_importacion_carpeta carpeta_interrumpida)
