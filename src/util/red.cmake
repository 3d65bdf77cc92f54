# Sources of the shared utilities (red).
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CarpetaFtp.cpp ${CMAKE_CURRENT_LIST_DIR}/CarpetaFtp.h
  ${CMAKE_CURRENT_LIST_DIR}/ClassFTP.cpp ${CMAKE_CURRENT_LIST_DIR}/ClassFTP.h
  ${CMAKE_CURRENT_LIST_DIR}/ClassFTPListView.h
  ${CMAKE_CURRENT_LIST_DIR}/cStringBuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/cStringBuilder.h
  ${CMAKE_CURRENT_LIST_DIR}/Json.cpp ${CMAKE_CURRENT_LIST_DIR}/Json.h
  ${CMAKE_CURRENT_LIST_DIR}/JsonLector.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonLector.h
  ${CMAKE_CURRENT_LIST_DIR}/JsonLista.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonLista.h
  ${CMAKE_CURRENT_LIST_DIR}/JsonObjeto.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonObjeto.h
  ${CMAKE_CURRENT_LIST_DIR}/JsonValor.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonValor.h
)
