# Shared calculations: scores, ration dry matter and its water balancing, concentrate
# compositions, feed and milk prices, delete guards, stock voucher numbers, stored trips.
target_sources(logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AritmeticaRacion.cpp ${CMAKE_CURRENT_LIST_DIR}/AritmeticaRacion.h
  ${CMAKE_CURRENT_LIST_DIR}/Buscar_MS_A.cpp ${CMAKE_CURRENT_LIST_DIR}/Buscar_MS_A.h
  ${CMAKE_CURRENT_LIST_DIR}/Calcular.cpp ${CMAKE_CURRENT_LIST_DIR}/Calcular.h
  ${CMAKE_CURRENT_LIST_DIR}/Calcular_Puntaje.cpp ${CMAKE_CURRENT_LIST_DIR}/Calcular_Puntaje.h
  ${CMAKE_CURRENT_LIST_DIR}/CalculoConcentrado.cpp ${CMAKE_CURRENT_LIST_DIR}/CalculoConcentrado.h
  ${CMAKE_CURRENT_LIST_DIR}/CalculoRacion.cpp ${CMAKE_CURRENT_LIST_DIR}/CalculoRacion.h
  ${CMAKE_CURRENT_LIST_DIR}/Comparar_Guardados.cpp ${CMAKE_CURRENT_LIST_DIR}/Comparar_Guardados.h
  ${CMAKE_CURRENT_LIST_DIR}/Guardar_Precio_Alimento.cpp ${CMAKE_CURRENT_LIST_DIR}/Guardar_Precio_Alimento.h
  ${CMAKE_CURRENT_LIST_DIR}/Guardar_Precio_Leche.cpp ${CMAKE_CURRENT_LIST_DIR}/Guardar_Precio_Leche.h
  ${CMAKE_CURRENT_LIST_DIR}/Modificar_Concentrados.cpp ${CMAKE_CURRENT_LIST_DIR}/Modificar_Concentrados.h
  ${CMAKE_CURRENT_LIST_DIR}/NumerosStock.cpp ${CMAKE_CURRENT_LIST_DIR}/NumerosStock.h
  ${CMAKE_CURRENT_LIST_DIR}/Recalcular_Dietas.cpp ${CMAKE_CURRENT_LIST_DIR}/Recalcular_Dietas.h
  ${CMAKE_CURRENT_LIST_DIR}/Redondeo.cpp ${CMAKE_CURRENT_LIST_DIR}/Redondeo.h
  ${CMAKE_CURRENT_LIST_DIR}/Verificar_Eliminacion.cpp ${CMAKE_CURRENT_LIST_DIR}/Verificar_Eliminacion.h
)
