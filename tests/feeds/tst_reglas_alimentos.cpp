/*
 * Checks the rules behind the feed grid without a window or a database. One group passes a typed
 * text through Report_ValueChanging and compares the verdict, another asks loteElegidoAntes
 * whether the selected rows block a change, and the last turns a row of cell texts back into a
 * record with filaDesdeCeldas. All three are table driven. Where numbers are parsed or formatted,
 * the program locale is set first, because the same text can be read or shown differently under
 * another one.
 */
#include <QTest>

#include "core/Formato.h"
#include "feeds/GrillaAlimentos.h"
#include "feeds/ReglasAlimentos.h"

using namespace forrax;
using namespace forrax::feeds;

class TestReglasAlimentos : public QObject {
    Q_OBJECT
private slots:
    // The first five columns are the input and the rest the expected result. Refusing and marking
    // are separate answers: letters in a number are refused and still mark the row, while a new
    // name for water is refused and leaves it unmarked.
    void typedValues_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("enLotes");
        QTest::addColumn<bool>("esAgua");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<bool>("rechazar");
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");

        const QString numeros = QStringLiteral("Solo puede ingresar numeros");
        const QString rigor = QStringLiteral("Solo puede ingresar valores de 0 a 10 siendo el 0 el valor de descarte, 1 "
                                             "el valor mas riguroso y 10 el valor menos riguroso");
        using namespace col_alimentos;
        // Above 1 the figure is taken as a percentage and divided by 100, so 35 becomes 0,350.
        QTest::newRow("dry matter as a percentage") << "es_AR" << Ms << false << false << "35" << false << true << "0,350" << "" << "";
        QTest::newRow("dry matter as a fraction, point typed") << "es_AR" << Ms << false << false << "0.35" << false << true << "0,350" << "" << "";
        // The limit belongs to the fraction side: 1 means the whole, 1,000, and not one percent.
        QTest::newRow("dry matter of one stays") << "es_AR" << Ms << false << false << "1" << false << true << "1,000" << "" << "";
        // As a percentage 150 would be 1.5, more than the whole, so it is refused.
        QTest::newRow("dry matter over 100 %") << "es_AR" << Ms << false << false << "150" << true << true << "" << "La Materia Seca no puede ser mayor al 100 %" << "";
        QTest::newRow("nutrient, point on a comma locale") << "es_AR" << PrimerNutriente << false << false << "12.5" << false << true << "12,500" << "" << "";
        QTest::newRow("nutrient, comma") << "es_AR" << UltimoNutriente << false << false << "12,5" << false << true << "12,500" << "" << "";
        // With both signs present the point can only be grouping, so 1.234,5 is 1234.5 and is
        // shown again with three decimals.
        QTest::newRow("grouped price keeps its points") << "es_AR" << Precio << false << false << "1.234,5" << false << true << "1.234,500" << "" << "";
        QTest::newRow("price on a point locale") << "en_US" << Precio << false << false << "1234.5" << false << true << "1,234.500" << "" << "";
        // A lone point is decimal however many digits follow it, so 1.235 is a little over one and
        // not 1235.
        QTest::newRow("three decimals after a point are no thousands") << "es_AR" << PrimerNutriente << false << false << "1.235" << false << true << "1,235" << "" << "";
        QTest::newRow("a share with three decimals") << "es_AR" << Precio << false << false << "33.333" << false << true << "33,333" << "" << "";
        // A cell's own shown text has to survive being typed back: 2.800,000 is read as 2800 and
        // formatted to the same text.
        QTest::newRow("a shown nutrient typed back") << "es_AR" << PrimerNutriente << false << false << "2.800,000" << false << true << "2.800,000" << "" << "";
        // The lone comma is decimal here too, and the result is written with the point of the
        // locale.
        QTest::newRow("point locale, comma typed") << "C" << PrimerNutriente << false << false << "12,5" << false << true << "12.500" << "" << "";
        QTest::newRow("point locale, shown nutrient typed back") << "C" << PrimerNutriente << false << false << "2,800.000" << false << true << "2,800.000" << "" << "";
        QTest::newRow("point locale, dry matter") << "C" << Ms << false << false << "35" << false << true << "0.350" << "" << "";
        QTest::newRow("letters refused, row marked") << "es_AR" << PrimerNutriente << false << false << "abc" << true << true << "" << numeros << "";
        QTest::newRow("empty number refused") << "es_AR" << Precio << false << false << "" << true << true << "" << numeros << "";
        // Only the comma goes; the space after it stays, so the words do not run together.
        QTest::newRow("name loses commas") << "es_AR" << Descripcion << false << false << QStringLiteral("Maíz, partido") << false << true << QStringLiteral("Maíz partido") << "" << "";
        QTest::newRow("water's name") << "es_AR" << Descripcion << false << true << "Agüita" << true << false << "" << "No se puede modificar la descripcion del agua" << "";
        // The water flag protects the name only, so its dry matter can be edited like that of
        // another feed, even to 0.
        QTest::newRow("water's dry matter") << "es_AR" << Ms << false << true << "0" << false << true << "0,000" << "" << "";
        QTest::newRow("strictness 10") << "es_AR" << Rigurosidad << false << false << "10" << false << true << "10" << "" << "";
        QTest::newRow("strictness 0") << "es_AR" << Rigurosidad << false << false << "0" << false << true << "0" << "" << "";
        // The fraction is cut off, not rounded: 7,9 gives 7 and not 8.
        QTest::newRow("strictness fraction dropped") << "es_AR" << Rigurosidad << false << false << "7,9" << false << true << "7" << "" << "";
        QTest::newRow("strictness 11") << "es_AR" << Rigurosidad << false << false << "11" << true << true << "" << rigor << "";
        QTest::newRow("strictness -1") << "es_AR" << Rigurosidad << false << false << "-1" << true << true << "" << rigor << "";
        // Typing an empty score is refused, although a cell that was saved empty is read back as 0
        // in cellsReadBack.
        QTest::newRow("strictness empty") << "es_AR" << Rigurosidad << false << false << "" << true << true << "" << rigor << "";
        // This column is free text, so no number check or reformatting applies.
        QTest::newRow("consumption code as typed") << "es_AR" << CodConsumo << false << false << "A-7" << false << true << "A-7" << "" << "";
        // The lot flag refuses the edit with a message of its own, and this is the one row here
        // that expects a title.
        QTest::newRow("purchase lot") << "es_AR" << Descripcion << true << false << "x" << true << false << "" << "No se pueden modificar estos datos" << "Modificar";
    }
    void typedValues()
    {
        QFETCH(QString, locale);
        QFETCH(int, columna);
        QFETCH(bool, enLotes);
        QFETCH(bool, esAgua);
        QFETCH(QString, nuevo);
        core::fijarLocalePrograma(QLocale(locale));
        const ResultadoCelda r = Report_ValueChanging(columna, enLotes, esAgua, nuevo);
        QTEST(r.rechazar, "rechazar");
        QTEST(r.marcar, "marcar");
        // The value is compared only for accepted input, since a refused one has no new cell text
        // to show.
        if (!r.rechazar)
            QTEST(r.valor, "valor");
        QTEST(r.mensaje, "mensaje");
        QTEST(r.titulo, "titulo");
    }

    // From the top down to the first selected feed, a selected lot under a feed that is
    // not selected stops every change.
    void lotsChosenBeforeAFeed_data()
    {
        QTest::addColumn<QVector<SeleccionAlimento>>("filas");
        QTest::addColumn<bool>("bloquea");
        // The first flag says that the feed is selected, the second that a lot under it is.
        const SeleccionAlimento nada{false, false};
        const SeleccionAlimento alimento{true, false};
        const SeleccionAlimento lote{false, true};
        const SeleccionAlimento ambos{true, true};
        QTest::newRow("nothing selected") << QVector<SeleccionAlimento>{nada, nada} << false;
        QTest::newRow("feeds only") << QVector<SeleccionAlimento>{nada, alimento, alimento} << false;
        // The scan meets the lot in row 1 before it reaches the feed in row 3, so the change is
        // blocked.
        QTest::newRow("a lot above the first feed") << QVector<SeleccionAlimento>{nada, lote, nada, alimento} << true;
        // With no feed selected the scan runs over all the rows, and the lot still blocks.
        QTest::newRow("a lot alone") << QVector<SeleccionAlimento>{lote, nada} << true;
        // The feed in row 0 ends the scan, so the lot below it is not looked at.
        QTest::newRow("a lot below the first feed") << QVector<SeleccionAlimento>{alimento, lote} << false;
        // A row with both flags counts as a selected feed: it ends the scan without blocking, and
        // the lot in the next row is not reached.
        QTest::newRow("a lot under its selected feed") << QVector<SeleccionAlimento>{nada, ambos, lote} << false;
        QTest::newRow("empty grid") << QVector<SeleccionAlimento>{} << false;
    }
    void lotsChosenBeforeAFeed()
    {
        QFETCH(QVector<SeleccionAlimento>, filas);
        QTEST(loteElegidoAntes(filas), "bloquea");
    }

    // What a save reads back from the cells the grid shows.
    void cellsReadBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<QDate>("desde");
        const QDate hoy = QDate::currentDate();
        // A date cell of "0" means that no day was chosen, and the price then counts from today.
        QTest::newRow("grouped, comma locale") << "es_AR" << "1.234,500" << "0" << 1234.5 << hoy;
        QTest::newRow("grouped, point locale") << "en_US" << "1,234.500" << "0" << 1234.5 << hoy;
        QTest::newRow("blank price is 0") << "es_AR" << " " << "0" << 0.0 << hoy;
        // The day comes first in the text: 05/03/2026 is the fifth of March.
        QTest::newRow("chosen day") << "es_AR" << "10,000" << "05/03/2026" << 10.0 << QDate(2026, 3, 5);
    }
    void cellsReadBack()
    {
        QFETCH(QString, locale);
        QFETCH(QString, precio);
        QFETCH(QString, fecha);
        core::fijarLocalePrograma(QLocale(locale));
        // Starts from the cells of a new row, so the columns not set below keep their defaults;
        // the consumption check at the end depends on that.
        QStringList celdas = celdasNuevas();
        celdas[col_alimentos::Id] = QStringLiteral("12");
        celdas[col_alimentos::Precio] = precio;
        celdas[col_alimentos::FechaModificacion] = fecha;
        // Formatted after the locale is set, so the text carries the separator that the reader
        // expects and 0.355 comes back unchanged.
        celdas[col_alimentos::Ms] = core::formatoNumero(0.355, 3);
        celdas[col_alimentos::Rigurosidad] = QString();
        const FilaAlimento f = filaDesdeCeldas(celdas);
        QCOMPARE(f.id, 12);
        QTEST(f.precio, "esperado");
        QTEST(f.fechaPrecio, "desde");
        QCOMPARE(f.ms, 0.355);
        QCOMPARE(f.rigurosidad, 0);  // saved empty: not scored
        QCOMPARE(f.consumo, core::formatoNumero(0, 2));
    }
};

// No widget is created here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestReglasAlimentos)
#include "tst_reglas_alimentos.moc"
