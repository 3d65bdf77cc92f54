# Sources of the shared utilities (impresion): the wait window, the table printer, list and tree printing.
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmBack.cpp ${CMAKE_CURRENT_LIST_DIR}/frmBack.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionVistaPrevia.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionVistaPrevia.h
  ${CMAKE_CURRENT_LIST_DIR}/clsTablePrintL.cpp ${CMAKE_CURRENT_LIST_DIR}/clsTablePrintL.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionTablaDibujo.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionTablaDibujo.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionAjuste.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionAjuste.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionTablaLista.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionTablaLista.h
  ${CMAKE_CURRENT_LIST_DIR}/AjustesHoja.h
  ${CMAKE_CURRENT_LIST_DIR}/PrintListView.cpp ${CMAKE_CURRENT_LIST_DIR}/PrintListView.h
  ${CMAKE_CURRENT_LIST_DIR}/PrinterFlex.cpp ${CMAKE_CURRENT_LIST_DIR}/PrinterFlex.h
  ${CMAKE_CURRENT_LIST_DIR}/ClassImtree.cpp ${CMAKE_CURRENT_LIST_DIR}/ClassImtree.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpresionGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/ImpresionGrilla.h
)
