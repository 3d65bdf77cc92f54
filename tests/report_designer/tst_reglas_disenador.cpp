/*
 * Exercises the report designer's rules as plain functions over value types, so it needs neither a
 * window nor a database. A stored option becomes its editable form through opcionParaEditar, which
 * fits the stored choices to the columns a query returns, and definicionEditada turns edited
 * options back into a definition; several tests run that circle and compare its two ends. The
 * remaining tests take one rule at a time, mostly from tables of named rows: column marks, the
 * filter grid, the text after a WHERE, and a search that treats all line ends alike. No data is
 * shared between the tests, so they may run in any order.
 */
#include <QTest>

#include "report_designer/DefinicionReporte.h"
#include "report_designer/EdicionReporte.h"
#include "report_designer/FinesDeLinea.h"
#include "report_designer/ReglasDisenador.h"
#include "report_designer/ReglasFiltros.h"

using namespace forrax::report_designer;

namespace {

// Gives the numbers as the texts the rows hold, so a comparison also notices an empty number that
// a conversion to int would turn into 0.
QStringList ordenes(const QVector<FilaFiltro>& filas)
{
    QStringList l;
    for (const FilaFiltro& f : filas)
        l << f.orden;
    return l;
}

QStringList nombres(const QVector<FilaFiltro>& filas)
{
    QStringList l;
    for (const FilaFiltro& f : filas)
        l << f.nombre;
    return l;
}

// Ten numbered rows named by their first number, less the numbers in `sin`.
QVector<FilaFiltro> filasNumeradas(const QList<int>& sin = {})
{
    // filtrosVacios supplies the rows with their numbers, counted from 1. Leaving one out makes a
    // gap in the numbers but none in the vector: without 3, index 2 holds f4, still numbered 4.
    QVector<FilaFiltro> filas;
    for (const FilaFiltro& f : filtrosVacios())
        if (!sin.contains(f.orden.toInt()))
            filas.append({QStringLiteral("f") + f.orden, {}, {}, {}, f.orden});
    return filas;
}

}  // namespace

// A function with a _data partner runs once for each row of that partner's table, and the row's
// name is what a failure reports.
class TestReglasDisenador : public QObject {
    Q_OBJECT
private slots:
    // A quote, a caret or a tilde at the end makes a value column. In the grouping grid such a
    // column goes to the right, unless the tilde is its only mark: Orden~ is hidden, while Kg'~ is
    // shown like any summed column.
    void columnsAreSortedByTheirMarks_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valor");
        // Carried as an int, so the table needs no meta-type for the enum and a failed comparison
        // can print both values.
        QTest::addColumn<int>("aspecto");
        QTest::newRow("plain") << "Rodeo" << false << int(AspectoColumna::Izquierda);
        QTest::newRow("summed") << "Real'" << true << int(AspectoColumna::Derecha);
        QTest::newRow("averaged") << "Cabezas^" << true << int(AspectoColumna::Derecha);
        QTest::newRow("tilde only: hidden") << "Orden~" << true << int(AspectoColumna::Oculta);
        QTest::newRow("tilde and quote") << "Kg'~" << true << int(AspectoColumna::Derecha);
    }
    void columnsAreSortedByTheirMarks()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valor);
        QFETCH(int, aspecto);
        QCOMPARE(esColumnaDeValor(nombre), valor);
        QCOMPARE(int(aspectoEnAgrupa(nombre)), aspecto);
    }

    // Categories keep their place in the result; every column is in the grouping grid.
    void listsOfAFreshQuery()
    {
        const ListasOpcion l = listasDeColumnas({QStringLiteral("Fecha"), QStringLiteral("Rodeo"), QStringLiteral("Real'"),
                                                 QStringLiteral("Cab^")});
        // The number in a category or a totals row is the column's zero-based place in the whole
        // result, not in its own list: Real' is the first total but has place 2.
        QCOMPARE(l.categorias, (QVector<ColumnaCategoria>{{QStringLiteral("Fecha"), 0}, {QStringLiteral("Rodeo"), 1}}));
        QCOMPARE(l.totales, (QVector<FilaTotales>{{2, QStringLiteral("Real'"), false, {}}, {3, QStringLiteral("Cab^"), false, {}}}));
        QCOMPARE(l.agrupa.size(), 4);
        // A query with no choices yet starts as a line chart without an X column.
        QCOMPARE(l.tipoGrafico, QStringLiteral("Lineas"));
        QVERIFY(l.columnaX.isEmpty());
    }

    // The new column list decides which rows exist and in what order; the old lists only supply
    // choices for names that match. Rodeo goes from place 0 to 2 and takes its tick along, Nuevo
    // at Rodeo's old place starts unticked, and Viejo^ disappears together with its operation.
    void choicesAreKeptByName()
    {
        ListasOpcion antes = listasDeColumnas({QStringLiteral("Rodeo"), QStringLiteral("Real'"), QStringLiteral("Viejo^"),
                                               QStringLiteral("Dia")});
        antes.agrupa[0].agrupa = true;
        antes.agrupa[1].operacion = QStringLiteral("Promedia");
        antes.agrupa[2].operacion = QStringLiteral("Suma");
        // Only marked names get a totals row, so Real' and Viejo^ are rows 0 and 1 here, while the
        // places they carry, 1 and 2, are those in the query.
        antes.totales[0] = {1, QStringLiteral("Real'"), true, QStringLiteral("Suma")};
        antes.totales[1] = {2, QStringLiteral("Viejo^"), true, QStringLiteral("Promedia")};
        antes.columnaX = QStringLiteral("Rodeo");
        antes.tipoGrafico = QStringLiteral("Torta");
        antes.agrupar = true;

        // The columns move, one is renamed, one is new.
        const ListasOpcion l = conservarElecciones(
            antes, {QStringLiteral("Nuevo"), QStringLiteral("Real'"), QStringLiteral("Rodeo"), QStringLiteral("Otro^")});
        QCOMPARE(l.agrupa, (QVector<ColumnaAgrupa>{{QStringLiteral("Nuevo"), false, {}},
                                                    {QStringLiteral("Real'"), false, QStringLiteral("Promedia")},
                                                    {QStringLiteral("Rodeo"), true, {}},
                                                    {QStringLiteral("Otro^"), false, {}}}));
        // Places are taken from the new result, so Otro^ gets 3; the tick and operation of Real'
        // come from the old list.
        QCOMPARE(l.totales, (QVector<FilaTotales>{{1, QStringLiteral("Real'"), true, QStringLiteral("Suma")},
                                                   {3, QStringLiteral("Otro^"), false, {}}}));
        QCOMPARE(l.columnaX, QStringLiteral("Rodeo"));
        QCOMPARE(l.tipoGrafico, QStringLiteral("Torta"));
        QVERIFY(l.agrupar);
    }

    // The new query returns the same name in lower case. That is enough to make it another column,
    // so the chosen X must not survive.
    void aChosenXColumnThatIsGoneIsCleared()
    {
        ListasOpcion antes = listasDeColumnas({QStringLiteral("Rodeo")});
        antes.columnaX = QStringLiteral("Rodeo");
        QVERIFY(conservarElecciones(antes, {QStringLiteral("rodeo")}).columnaX.isEmpty());  // names compare exactly
    }

    // One stored text carries both the tick and the operation. The tick wins over a chosen
    // operation and is written as agrupa; a row with neither is written as Suma, so once stored an
    // empty choice can't be told from a chosen Suma.
    void groupingRowsStoreTheirOperation_data()
    {
        QTest::addColumn<bool>("agrupa");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("ticked") << true << "Promedia" << "agrupa";
        QTest::newRow("chosen") << false << "Promedia" << "Promedia";
        QTest::newRow("nothing chosen") << false << "" << "Suma";
    }
    void groupingRowsStoreTheirOperation()
    {
        QFETCH(bool, agrupa);
        QFETCH(QString, operacion);
        QFETCH(QString, guardada);
        QCOMPARE(operacionAgrupa({QStringLiteral("c"), agrupa, operacion}), guardada);
    }

    // The empty text has to pass, because that is how a total without an operation is stored.
    void aTotalIsOneOfTheOperations_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("sum") << "Suma" << true;
        QTest::newRow("average") << "Promedia" << true;
        QTest::newRow("none") << "" << true;
        QTest::newRow("anything else") << "Cuenta" << false;
    }
    void aTotalIsOneOfTheOperations()
    {
        QFETCH(QString, valor);
        QFETCH(bool, acepta);
        QCOMPARE(aceptaOperacion(valor), acepta);
    }

    // A stored option shown in the editor and saved again comes back as it was.
    void anOptionComesBackAsStored()
    {
        OpcionReporte o;
        o.guardada = true;
        o.nombre = QStringLiteral("Por rodeo");
        o.sql = QStringLiteral("select ...");
        o.subSql = QStringLiteral("select detalle");
        // This filter sits at index 1 behind an unused one at index 0. The editor gets all ten
        // rows, so the unused row holds its place and the filter returns to index 1; only a
        // deleted row closes up.
        o.filtros[1] = {QStringLiteral("Desde"), QStringLiteral("Fecha"), QStringLiteral("f >= '2024-01-01'"), QString()};
        // The chart is stored as one row per axis, each repeating the chart type. The editor takes
        // its X column from the X row.
        o.grafico = {{QStringLiteral("Torta"), QStringLiteral("X"), QStringLiteral("Rodeo")},
                     {QStringLiteral("Torta"), QStringLiteral("Y"), QStringLiteral("Kg'")}};
        o.agrupa = {{QStringLiteral("Rodeo"), QStringLiteral("agrupa")}, {QStringLiteral("Kg'"), QStringLiteral("Promedia")},
                    {QStringLiteral("Cab^"), QStringLiteral("Suma")}};
        // A total without an operation is still a stored row. Dropping it on the way through the
        // editor would fail the comparison of the whole option below.
        o.totaliza = {{1, QStringLiteral("Kg'"), QStringLiteral("Suma")}, {2, QStringLiteral("Cab^"), QString()}};
        const QStringList columnas{QStringLiteral("Rodeo"), QStringLiteral("Kg'"), QStringLiteral("Cab^")};

        const OpcionEditada e = opcionParaEditar(o, columnas);
        QCOMPARE(e.filtros.size(), 10);
        QCOMPARE(e.filtros[1].orden, QStringLiteral("2"));
        // Nothing set above says outright that grouping is on; it is worked out from the stored
        // agrupa rows.
        QVERIFY(e.listas.agrupar);
        OpcionesEditadas opciones;
        opciones[0] = e;
        const DefinicionReporte d = definicionEditada(QStringLiteral("R"), 4, opciones);
        // The whole option is compared, guardada included, so saving has to set that flag for an
        // option that has SQL.
        QCOMPARE(d.opciones[0], o);
        QCOMPARE(d.icono, 4);
        QVERIFY(!d.hijo);
    }

    // What an option without SQL keeps is its lists' rows; its texts and filters go.
    void anOptionWithoutSqlKeepsNoTexts()
    {
        // The SQL stays empty here. That is what leaves guardada false on saving, although a name
        // and a filter were typed.
        OpcionesEditadas opciones;
        opciones[1].nombre = QStringLiteral("Sin consulta");
        opciones[1].filtros[0].nombre = QStringLiteral("Desde");
        const DefinicionReporte d = definicionEditada(QStringLiteral("R"), 1, opciones);
        QVERIFY(!d.opciones[1].guardada);
        QVERIFY(d.opciones[1].nombre.isEmpty());
        QVERIFY(!d.opciones[1].filtros[0].enUso());
    }

    // Filters are stored in the order shown, gaps closed by the rows deleted.
    void filtersAreStoredInTheOrderShown()
    {
        // Two rows numbered 1 and 3 stand for a grid whose second row was deleted. The place in
        // the vector decides the stored index, so A lands at index 1 in spite of its 3, and the
        // slot after it comes out unused. The names run against the alphabet, so sorting by name
        // would fail too.
        OpcionesEditadas opciones;
        opciones[0].sql = QStringLiteral("select 1");
        opciones[0].filtros = {{QStringLiteral("B"), {}, {}, {}, QStringLiteral("1")},
                               {QStringLiteral("A"), {}, {}, {}, QStringLiteral("3")}};
        const DefinicionReporte d = definicionEditada(QStringLiteral("R"), 1, opciones);
        QCOMPARE(d.opciones[0].filtros[0].nombre, QStringLiteral("B"));
        QCOMPARE(d.opciones[0].filtros[1].nombre, QStringLiteral("A"));
        QVERIFY(!d.opciones[0].filtros[2].enUso());
    }

    // A stored choice is applied only if the query returns its column. With Viejo gone, both the X
    // column and the grouping fall away, while the chart type depends on no column and stays.
    void storedChoicesOfColumnsNoLongerReturnedAreDropped()
    {
        OpcionReporte o;
        o.guardada = true;
        o.sql = QStringLiteral("select ...");
        o.grafico = {{QStringLiteral("Barras"), QStringLiteral("X"), QStringLiteral("Viejo")}};
        o.agrupa = {{QStringLiteral("Viejo"), QStringLiteral("agrupa")}};
        const OpcionEditada e = opcionParaEditar(o, {QStringLiteral("Nuevo")});
        QVERIFY(e.listas.columnaX.isEmpty());
        QVERIFY(!e.listas.agrupar);
        QCOMPARE(e.listas.tipoGrafico, QStringLiteral("Barras"));
    }

    // With grouping rows, their order is the column order: Cab^ comes fourth although its total
    // says place 1. Without them the list is pieced together: the totals take their stored places
    // 1 and 2 whatever order they are stored in, and X fills the free place 0, which gives Rodeo,
    // Cab^, Kg'.
    void theStoredListsNameTheColumnsOfAQueryThatNoLongerRuns_data()
    {
        QTest::addColumn<bool>("agrupada");
        QTest::addColumn<QStringList>("columnas");
        QTest::newRow("grouped: every column") << true << QStringList{"Rodeo", "Dia", "Kg'", "Cab^"};
        QTest::newRow("not grouped: X and totals in their places") << false << QStringList{"Rodeo", "Cab^", "Kg'"};
    }
    void theStoredListsNameTheColumnsOfAQueryThatNoLongerRuns()
    {
        QFETCH(bool, agrupada);
        QFETCH(QStringList, columnas);
        OpcionReporte o;
        o.grafico = {{QStringLiteral("Lineas"), QStringLiteral("X"), QStringLiteral("Rodeo")}};
        o.totaliza = {{2, QStringLiteral("Kg'"), QStringLiteral("Suma")}, {1, QStringLiteral("Cab^"), QString()}};
        if (agrupada)
            o.agrupa = {{QStringLiteral("Rodeo"), QStringLiteral("agrupa")}, {QStringLiteral("Dia"), QStringLiteral("Suma")},
                        {QStringLiteral("Kg'"), QStringLiteral("Suma")}, {QStringLiteral("Cab^"), QStringLiteral("Suma")}};
        QCOMPARE(columnasGuardadas(o), columnas);
        // Shown and saved again, nothing is lost.
        o.guardada = true;
        // Nothing runs this text, but it must not be empty, or saving would treat the option as
        // not stored.
        o.sql = QStringLiteral("select roto");
        OpcionesEditadas opciones;
        opciones[0] = opcionParaEditar(o, columnas);
        const OpcionReporte guardada = definicionEditada(QStringLiteral("R"), 1, opciones).opciones[0];
        // Only the count is compared, because the totals were stored with Kg' before Cab^, an
        // order that a list built from the columns need not keep.
        QCOMPARE(guardada.totaliza.size(), o.totaliza.size());
        QCOMPARE(guardada.agrupa, o.agrupa);
        QCOMPARE(guardada.grafico, o.grafico);
    }

    // `borradas` holds row numbers counted from 1, while `elegida` is an index counted from 0 into
    // the rows that are left.
    void filterRowsMove_data()
    {
        QTest::addColumn<QList<int>>("borradas");
        QTest::addColumn<int>("elegida");
        QTest::addColumn<bool>("arriba");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QStringList>("numeros");
        const QStringList diez{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};
        const QStringList uno_a_diez{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        // At either end the rows must come back untouched, numbers included; a wrap-around or a
        // row numbered 0 or 11 would show here.
        QTest::newRow("first cannot go up") << QList<int>{} << 0 << true << diez << uno_a_diez;
        QTest::newRow("last cannot go down") << QList<int>{} << 9 << false << diez << uno_a_diez;
        QTest::newRow("second goes up") << QList<int>{} << 1 << true
                                        << QStringList{"f2", "f1", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"}
                                        << uno_a_diez;
        QTest::newRow("third goes down") << QList<int>{} << 2 << false
                                         << QStringList{"f1", "f2", "f4", "f3", "f5", "f6", "f7", "f8", "f9", "f10"}
                                         << uno_a_diez;
        // The row numbered 3 deleted, the row numbered 4 moved up: it takes its
        // neighbour's place whatever the gap.
        QTest::newRow("over a gap") << QList<int>{3} << 2 << true
                                    << QStringList{"f1", "f4", "f2", "f5", "f6", "f7", "f8", "f9", "f10"}
                                    << QStringList{"1", "3", "4", "5", "6", "7", "8", "9", "10"};
    }
    void filterRowsMove()
    {
        QFETCH(QList<int>, borradas);
        QFETCH(int, elegida);
        QFETCH(bool, arriba);
        QFETCH(QStringList, nombres);
        QFETCH(QStringList, numeros);
        const QVector<FilaFiltro> filas = filasNumeradas(borradas);
        // One flag for each row left, so the size follows `filas`: nine when a row was deleted.
        QVector<bool> elegidas(filas.size(), false);
        elegidas[elegida] = true;
        const QVector<FilaFiltro> movidas = moverFiltros(filas, elegidas, arriba);
        // The fetched variable hides the helper of the same name, so the helper has to be called
        // with the leading colons.
        QCOMPARE(::nombres(movidas), nombres);
        // A row moved up gets its own number less one, and the neighbour gets the number the moved
        // row had. Over the gap, f4 goes from 4 to 3 and f2 from 2 to 4, so the numbers stay in
        // ascending order and the gap moves to 2.
        QCOMPARE(ordenes(movidas), numeros);
    }

    // The last of ten rows has no number and counts as 10. Moved up, it gets 10 - 1 = 9 and goes
    // to index 8.
    void anEmptyNumberCountsAsTheRowCount()
    {
        QVector<FilaFiltro> filas = filasNumeradas();
        filas[9].orden.clear();
        QVector<bool> elegidas(10, false);
        elegidas[9] = true;
        const QVector<FilaFiltro> movidas = moverFiltros(filas, elegidas, true);
        QCOMPARE(movidas[8].nombre, QStringLiteral("f10"));
        QCOMPARE(movidas[8].orden, QStringLiteral("9"));
    }

    // A type must match a known one exactly, letter case included, or be empty. An order must be a
    // whole number from 1 up. Names and replacement texts are free, quotes and empty text
    // included.
    void whatTheFilterGridAccepts_data()
    {
        QTest::addColumn<int>("celda");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("a type of the list") << int(CeldaFiltro::Tipo) << "Numerico" << true;
        QTest::newRow("a type left empty") << int(CeldaFiltro::Tipo) << "" << true;
        QTest::newRow("a type the runner does not know") << int(CeldaFiltro::Tipo) << "Lista" << false;
        QTest::newRow("a type in another case") << int(CeldaFiltro::Tipo) << "fecha" << false;
        QTest::newRow("an order number") << int(CeldaFiltro::Orden) << "7" << true;
        QTest::newRow("order zero") << int(CeldaFiltro::Orden) << "0" << false;
        QTest::newRow("order not a number") << int(CeldaFiltro::Orden) << "x" << false;
        QTest::newRow("order with decimals") << int(CeldaFiltro::Orden) << "1,5" << false;
        QTest::newRow("any name") << int(CeldaFiltro::Nombre) << "Desde: 'fecha'" << true;
        QTest::newRow("any replacement text") << int(CeldaFiltro::Reemplazo) << "" << true;
    }
    void whatTheFilterGridAccepts()
    {
        QFETCH(int, celda);
        QFETCH(QString, valor);
        QFETCH(bool, acepta);
        QCOMPARE(aceptaValorFiltro(CeldaFiltro(celda), valor), acepta);
    }

    // Exactly one character after WHERE is skipped, whatever it is, and the rest is given as
    // written. So a WHERE with one blank after it is Listo with an empty text, a WHERE at the very
    // end is SinTexto, and after a CR LF only the CR goes, leaving a text that starts with LF.
    void theTextToPickFrom_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("texto");
        using E = TextoParaReemplazo::Estado;
        QTest::newRow("one blank after the keyword") << "select a from t where a = 1" << int(E::Listo) << "a = 1";
        QTest::newRow("upper case") << "SELECT a FROM t WHERE a = 1" << int(E::Listo) << "a = 1";
        QTest::newRow("line break after") << "select a from t Where\r\nb = 2" << int(E::Listo) << "\nb = 2";
        QTest::newRow("no where") << "select a from t" << int(E::SinWhere) << "";
        QTest::newRow("ends at the keyword") << "select a from t where" << int(E::SinTexto) << "";
        QTest::newRow("one character after") << "select a from t where " << int(E::Listo) << "";
        // A name that holds the letters is not the clause.
        QTest::newRow("inside a column name") << "select somewhere from t where x > 2" << int(E::Listo) << "x > 2";
        // The word stands whole here, so a check of word boundaries alone would take it for the
        // clause; the brackets make it a name.
        QTest::newRow("bracketed name") << "select [where] from t" << int(E::SinWhere) << "";
    }
    void theTextToPickFrom()
    {
        QFETCH(QString, sql);
        QFETCH(int, estado);
        QFETCH(QString, texto);
        const TextoParaReemplazo t = textoParaReemplazo(sql);
        QCOMPARE(int(t.estado), estado);
        QCOMPARE(t.texto, texto);
    }

    // The type follows from how the value is written. Hashes or quotes around a date propose
    // Fecha, with the year or the day first and with or without a time; other quoted values
    // propose Texto, even '12'; a bare number proposes Numerico.
    void theProposedType_data()
    {
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("old program's dates") << "fecha between #01 31 2024# and #02 28 2024#" << "Fecha";
        QTest::newRow("quoted date") << "fecha >= '2024-01-31'" << "Fecha";
        QTest::newRow("quoted date and time") << "fecha >= '2024-01-31 06:00:00'" << "Fecha";
        QTest::newRow("quoted day first") << "fecha = '31/01/2024'" << "Fecha";
        QTest::newRow("quoted text") << "descripcion = 'Novillos'" << "Texto";
        QTest::newRow("text like a number") << "codigo = '12'" << "Texto";
        QTest::newRow("number") << "id_rodeo = 4" << "Numerico";
    }
    void theProposedType()
    {
        QFETCH(QString, seleccion);
        QFETCH(QString, tipo);
        QCOMPARE(tipoPropuesto(seleccion), tipo);
    }

    // A text is found whatever line ends either side was written with, and each place
    // found is the stretch of the text as written, its line ends whole.
    void aTextIsFoundWithItsLineEndsTakenAlike_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QStringList>("hallados");  // each place as its characters in `texto`
        QTest::newRow("CR LF found with LF") << "a\r\nb = 1\r\nc" << "b = 1\nc" << QStringList{"b = 1\r\nc"};
        QTest::newRow("LF found with CR LF") << "a\nb = 1\nc" << "= 1\r\nc" << QStringList{"= 1\nc"};
        QTest::newRow("CR alone") << "a\rb" << "a\r\nb" << QStringList{"a\rb"};
        // In the LF-only text the match runs from 1 to 4, in the text as written from 1 to 6.
        // Starting at the first LF instead would leave its CR behind when the place is replaced.
        QTest::newRow("a line end at either edge taken whole") << "x\r\ny\r\n" << "\ny\n" << QStringList{"\r\ny\r\n"};
        // The two places differ in their line ends and both count. The last "p q" doesn't, since a
        // blank is no line end.
        QTest::newRow("every place, one after the other") << "p\r\nq p\nq p q" << "p\nq" << QStringList{"p\r\nq", "p\nq"};
        // A CR LF pair is one line end, so the text holds two in a row and a single LF can't match
        // them.
        QTest::newRow("two line ends are not one") << "a\r\n\r\nb" << "a\nb" << QStringList{};
        // An empty search gives no places, rather than one at each position of the text.
        QTest::newRow("nothing sought") << "abc" << "" << QStringList{};
    }
    void aTextIsFoundWithItsLineEndsTakenAlike()
    {
        QFETCH(QString, texto);
        QFETCH(QString, buscado);
        const TextoConFines t(texto);
        QCOMPARE(t.normal(), conFinesLF(texto));
        QVERIFY(!t.normal().contains(QLatin1Char('\r')));
        QStringList hallados;
        // `desde` and `hasta` count characters of the text as written, with `hasta` one past the
        // end, so the stretch cut out keeps its own line ends.
        for (const Tramo& m : t.ocurrencias(buscado))
            hallados << texto.mid(m.desde, m.hasta - m.desde);
        // QTEST reads the expected list straight from the table's column, which leaves the name
        // `hallados` free for the local list.
        QTEST(hallados, "hallados");
        // replace changes the string it is called on, hence the copy. Only CR LF pairs are
        // changed, so in rows without one both sides are the same text.
        QCOMPARE(igualesSalvoFinesDeLinea(texto, QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))), true);
    }
};

// A core application is enough, as nothing here draws. The moc file has to be included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestReglasDisenador)
#include "tst_reglas_disenador.moc"
