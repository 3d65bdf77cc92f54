# Sources of the shared utilities (utilidades): the JSON command script and the registry store.
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cJSONScript.cpp ${CMAKE_CURRENT_LIST_DIR}/cJSONScript.h
  ${CMAKE_CURRENT_LIST_DIR}/cRegistro.cpp ${CMAKE_CURRENT_LIST_DIR}/cRegistro.h
)
