# The cloud report store: list, upload, download and deletion of report definitions.
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NubeReportes.cpp ${CMAKE_CURRENT_LIST_DIR}/NubeReportes.h
)
