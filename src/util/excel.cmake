# Sources of the shared utilities (excel).
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExportarxlsValor.cpp ${CMAKE_CURRENT_LIST_DIR}/ExportarxlsValor.h
)
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Exportarxls.cpp ${CMAKE_CURRENT_LIST_DIR}/Exportarxls.h
)
