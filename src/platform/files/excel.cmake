# The .xlsx workbook writer; the only sources that see libxlsxwriter.
target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LibroExcel.cpp ${CMAKE_CURRENT_LIST_DIR}/LibroExcel.h
)
