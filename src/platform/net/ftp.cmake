# The FTP client's layer on libcurl.
target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClienteFtp.cpp ${CMAKE_CURRENT_LIST_DIR}/ClienteFtp.h
  ${CMAKE_CURRENT_LIST_DIR}/EntradaFtp.h
  ${CMAKE_CURRENT_LIST_DIR}/ListadoFtp.cpp ${CMAKE_CURRENT_LIST_DIR}/ListadoFtp.h
)
