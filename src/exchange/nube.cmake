target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GrillaMixers.cpp ${CMAKE_CURRENT_LIST_DIR}/GrillaMixers.h
  ${CMAKE_CURRENT_LIST_DIR}/ImportacionAutomatica.cpp ${CMAKE_CURRENT_LIST_DIR}/ImportacionAutomatica.h
  ${CMAKE_CURRENT_LIST_DIR}/Mezcladoras.cpp ${CMAKE_CURRENT_LIST_DIR}/Mezcladoras.h
  ${CMAKE_CURRENT_LIST_DIR}/MezcladorasNube.cpp ${CMAKE_CURRENT_LIST_DIR}/MezcladorasNube.h
  ${CMAKE_CURRENT_LIST_DIR}/NubeCanal.cpp ${CMAKE_CURRENT_LIST_DIR}/NubeCanal.h
  ${CMAKE_CURRENT_LIST_DIR}/NubePlan.cpp ${CMAKE_CURRENT_LIST_DIR}/NubePlan.h
  ${CMAKE_CURRENT_LIST_DIR}/NubeSql.cpp ${CMAKE_CURRENT_LIST_DIR}/NubeSql.h
  ${CMAKE_CURRENT_LIST_DIR}/NubeViajes.cpp ${CMAKE_CURRENT_LIST_DIR}/NubeViajes.h
)
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FrmMixers.cpp ${CMAKE_CURRENT_LIST_DIR}/FrmMixers.h
)
