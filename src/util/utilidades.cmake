# Sources of the shared utilities (utilidades): the JSON command script, the registry store and
# the web map of a recorded position.
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cJSONScript.cpp ${CMAKE_CURRENT_LIST_DIR}/cJSONScript.h
  ${CMAKE_CURRENT_LIST_DIR}/cRegistro.cpp ${CMAKE_CURRENT_LIST_DIR}/cRegistro.h
  ${CMAKE_CURRENT_LIST_DIR}/PosicionGps.cpp ${CMAKE_CURRENT_LIST_DIR}/PosicionGps.h
)
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AbrirMapa.cpp ${CMAKE_CURRENT_LIST_DIR}/AbrirMapa.h
)
