# The list extension of the grid: skinned header, in-place editing on request, tips.
target_sources(platform_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EncabezadoPiel.cpp ${CMAKE_CURRENT_LIST_DIR}/EncabezadoPiel.h
  ${CMAKE_CURRENT_LIST_DIR}/GloboAyuda.cpp ${CMAKE_CURRENT_LIST_DIR}/GloboAyuda.h
  ${CMAKE_CURRENT_LIST_DIR}/cSubclassListView.cpp ${CMAKE_CURRENT_LIST_DIR}/cSubclassListView.h
)
