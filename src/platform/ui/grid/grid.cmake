# Sources of the grid widget.
target_sources(platform_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VistaGrilla.h
)
