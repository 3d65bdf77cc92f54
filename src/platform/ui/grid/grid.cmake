# Sources of the grid widget.
target_sources(platform_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ArbolGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/ArbolGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/BotonItem.h
  ${CMAKE_CURRENT_LIST_DIR}/CajaAgrupar.cpp ${CMAKE_CURRENT_LIST_DIR}/CajaAgrupar.h
  ${CMAKE_CURRENT_LIST_DIR}/CambioValor.h
  ${CMAKE_CURRENT_LIST_DIR}/Columna.cpp ${CMAKE_CURRENT_LIST_DIR}/Columna.h
  ${CMAKE_CURRENT_LIST_DIR}/DatosGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/DatosGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/DelegadoGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/DelegadoGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/Fila.cpp ${CMAKE_CURRENT_LIST_DIR}/Fila.h
  ${CMAKE_CURRENT_LIST_DIR}/FilasGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/FilasGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/Item.cpp ${CMAKE_CURRENT_LIST_DIR}/Item.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaRegistros.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaRegistros.h
  ${CMAKE_CURRENT_LIST_DIR}/ModeloGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/ModeloGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/PieGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/PieGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/Registro.cpp ${CMAKE_CURRENT_LIST_DIR}/Registro.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportGrid.cpp ${CMAKE_CURRENT_LIST_DIR}/ReportGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/TotalesGrilla.cpp ${CMAKE_CURRENT_LIST_DIR}/TotalesGrilla.h
  ${CMAKE_CURRENT_LIST_DIR}/SelectorColumnas.cpp ${CMAKE_CURRENT_LIST_DIR}/SelectorColumnas.h
  ${CMAKE_CURRENT_LIST_DIR}/ValorCelda.cpp ${CMAKE_CURRENT_LIST_DIR}/ValorCelda.h
  ${CMAKE_CURRENT_LIST_DIR}/VistaGrilla.h
)
