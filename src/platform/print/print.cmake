# Sources of the print layer: a print job on a printer and the sheet it is drawn on in twips.
target_sources(platform_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionHoja.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionHoja.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionTrabajo.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionTrabajo.h
)
