# Sources of the chart layer: charts described as plain values, drawn on screen, as
# pictures and on paper.
target_sources(platform_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChartBuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartBuilder.h
  ${CMAKE_CURRENT_LIST_DIR}/ChartPicture.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/ChartDesign.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartDesign.h
  ${CMAKE_CURRENT_LIST_DIR}/ChartView.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartView.h
  ${CMAKE_CURRENT_LIST_DIR}/ChartPrint.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartPrint.h
)
target_link_libraries(platform_ui PUBLIC Qt6::Charts)
