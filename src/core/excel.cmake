# Export of a result set to a workbook, and the opening of a file on the desktop.
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Exportar_Excel.cpp ${CMAKE_CURRENT_LIST_DIR}/Exportar_Excel.h
)
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Abrir_Archivo.cpp ${CMAKE_CURRENT_LIST_DIR}/Abrir_Archivo.h
)
