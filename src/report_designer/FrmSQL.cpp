/*
 * Edits a SQL text in a modal dialog and runs it on demand, listing the rows and their totals in a
 * grid. abrirFrmSQL builds the window, calls Form_Load and then runs the dialog; Form_Load has to
 * come before the first test, as it creates consulta_. A test goes from cmdProbar_Click through
 * Listar_Reporte to leerConEspera and mostrarListado, and leaves its outcome in Resultado_Prueba.
 * While a query runs corriendo_ is set, and done then stops the query instead of closing.
 * Otherwise done saves the view settings and settles sqlDevuelto_, the text that abrirFrmSQL
 * returns.
 */
#include "report_designer/FrmSQL.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/ComboColor.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ModeloGrilla.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/FinesDeLinea.h"
#include "report_designer/PruebaSql.h"
#include "report_designer/SeteosSql.h"
#include "reports/ConsultaLibre.h"

namespace forrax::report_designer {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmSQL"));
constexpr int kAnchoColumna = 50;
// A query the server runs longer than this is stopped: while the server works the window
// cannot take the stop button.
constexpr int kSegundosMaximos = 300;

QString rutaSeteos()
{
    return files::rutaDatos(kArchivoSeteosSql);
}

}  // namespace

FrmSQL::FrmSQL(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSQL"));
    setWindowTitle(QStringLiteral("Creador de Consultas SQL"));
    setModal(true);

    auto* etiqueta = new QLabel(QStringLiteral("Escriba la consulta sql que desee probar para el reporte en cuestion:"), this);
    TxtSql = new QPlainTextEdit(this);
    TxtSql->setObjectName(QStringLiteral("TxtSql"));

    FrOp = new QGroupBox(QStringLiteral("Opciones de vista"), this);
    CmbCol = new ui::ComboColor(FrOp);
    CmbColF = new ui::ComboColor(FrOp);
    CmbFont = new QComboBox(FrOp);
    CmbFont->setEditable(true);
    auto* opciones = new QHBoxLayout(FrOp);
    opciones->addWidget(new QLabel(QStringLiteral("Color del Texto:"), FrOp));
    opciones->addWidget(CmbCol);
    opciones->addWidget(new QLabel(QStringLiteral("Color de Fondo:"), FrOp));
    opciones->addWidget(CmbColF);
    opciones->addWidget(new QLabel(QStringLiteral("Tamaño Fuente:"), FrOp));
    opciones->addWidget(CmbFont);

    cmdcer = new QPushButton(this);
    cmdcer->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    cmdcer->setToolTip(QStringLiteral("Ampliar o achicar la consulta"));
    cmdProbar = new QPushButton(QStringLiteral("Probar..."), this);
    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();

    FrEspere = new QWidget(this);
    CmdDetener = new QPushButton(QStringLiteral("Detener"), FrEspere);
    auto* espera = new QHBoxLayout(FrEspere);
    espera->setContentsMargins(0, 0, 0, 0);
    espera->addWidget(new QLabel(QStringLiteral("Probando la consulta... ESPERE"), FrEspere));
    espera->addWidget(CmdDetener);
    FrEspere->hide();
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* fila = new QHBoxLayout;
    fila->addWidget(FrOp, 1);
    fila->addWidget(cmdcer);
    fila->addWidget(cmdProbar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(etiqueta);
    capa->addWidget(TxtSql, 1);
    capa->addLayout(fila);
    capa->addWidget(Report, 1);
    capa->addLayout(ui::filaBotones({FrEspere}, {cmdsalir}));

    connect(cmdProbar, &QPushButton::clicked, this, &FrmSQL::cmdProbar_Click);
    // QDialog turns its close box and Escape into reject as well, so these ways out all pass
    // through done.
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdcer, &QPushButton::clicked, this, &FrmSQL::cmdcer_Click);
    connect(CmdDetener, &QPushButton::clicked, this, [this] {
        if (consulta_)
            consulta_->detener();
    });
    connect(CmbCol, &ui::ComboColor::colorChanged, this, &FrmSQL::aplicarColores);
    connect(CmbColF, &ui::ComboColor::colorChanged, this, &FrmSQL::aplicarColores);
    connect(CmbFont, &QComboBox::currentTextChanged, this, &FrmSQL::aplicarFuente);
}

// Defined here, where ConsultaUsuario is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
FrmSQL::~FrmSQL() = default;

void FrmSQL::Form_Load(const QString& sqlPrueba)
{
    CmbFont->clear();
    CmbFont->addItems(tamanosFuente());
    // The defaults go in first, because Abrir_Seteos starts from what the controls show at that
    // moment.
    CmbFont->setCurrentText(SeteosSql().fuente);
    CmbCol->setColor(SeteosSql().colorTexto);
    CmbColF->setColor(SeteosSql().colorFondo);
    Abrir_Seteos();
    TxtSql->setPlainText(sqlPrueba);
    // Kept with its own line ends, so a window closed without a real change gives back exactly
    // this text.
    sqlDevuelto_ = sqlPrueba;
    Sql_Ampliado = 0;
    TxtSql->setFocus();
    // The tests of this window share this one object. Its callback lets the event loop run during
    // a query, which is how Detener and the close box are heard, so their handlers must cope with
    // a query in progress.
    consulta_ = std::make_unique<db::ConsultaUsuario>(
        core::conexion(),
        db::OpcionesConsulta {.topeFilas = reports::kTopeFilas,
                              .segundosMaximos = kSegundosMaximos,
                              .mientrasCorre = [] { QCoreApplication::processEvents(); }});
}

void FrmSQL::Abrir_Seteos()
{
    SeteosSql seteos {CmbFont->currentText(), CmbCol->color(), CmbColF->color()};
    // Applied on the way out in either case: after a failure the message comes first, and then the
    // controls take seteos as it stands.
    const auto aplicar = qScopeGuard([&] {
        CmbFont->setCurrentText(seteos.fuente);
        CmbCol->setColor(seteos.colorTexto);
        CmbColF->setColor(seteos.colorFondo);
    });
    try {
        abrirSeteosSql(rutaSeteos(), seteos);
    } catch (const AppError& e) {
        // The routine's own short form of the message, as the program words it.
        kErrores.show(e, QStringLiteral("Abrir_Seteos"));
    }
}

void FrmSQL::Guardar_Seteos()
{
    try {
        guardarSeteosSql(rutaSeteos(), {CmbFont->currentText(), CmbCol->color(), CmbColF->color()});
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Guardar_Seteos"), QStringLiteral("Error en Guardar_Seteos "));
    }
}

void FrmSQL::done(int result)
{
    // Returning without QDialog::done leaves the window open, as leerConEspera is still running
    // beneath this call and will yet touch its widgets.
    if (corriendo_) {
        // The query stops first; the window closes at the next press.
        consulta_->detener();
        return;
    }
    Guardar_Seteos();
    // The box writes every line end as LF: a text the author did not change goes back
    // with its own, so that the replacement texts cut out of it still match it.
    const QString enCaja = TxtSql->toPlainText();
    // If the text given was A, CR LF, B and nobody touched it, the box yields A, LF, B: equal but
    // for line ends, so the first text is kept. One changed letter makes the whole boxed text, LF
    // ends included, the answer.
    if (!igualesSalvoFinesDeLinea(enCaja, sqlDevuelto_))
        sqlDevuelto_ = enCaja;
    QDialog::done(result);
}

void FrmSQL::cmdProbar_Click()
{
    Listar_Reporte(TxtSql->toPlainText());
    if (Resultado_Prueba == kPruebaExitosa)
        dialogs().message(QStringLiteral("FELICITACIONES LA PRUEBA CONCLUYO EXITOSAMENTE"), {}, MsgIcon::Information,
                          MsgButtons::Ok);
}

void FrmSQL::Listar_Reporte(const QString& sql)
{
    Resultado_Prueba.clear();
    db::ResultadoConsulta resultado;
    // Reading and showing share one try, so a query that runs but fails in mostrarListado counts
    // as failed as well.
    try {
        resultado = leerConEspera(sql);
        mostrarListado(resultado.columnas, resultado.filas);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Listar_Reporte"), QStringLiteral("Error en Listar_Reporte "));
        Resultado_Prueba = kPruebaErronea;
        return;
    }
    Resultado_Prueba = kPruebaExitosa;
    if (resultado.recortada)
        dialogs().message(QStringLiteral("La consulta tiene más de %1 filas: se muestran las primeras %1.")
                              .arg(core::formatoNumero(reports::kTopeFilas, 0)),
                          windowTitle(), MsgIcon::Information, MsgButtons::Ok);
}

db::ResultadoConsulta FrmSQL::leerConEspera(const QString& sql)
{
    const ui::WaitCursor cursor;
    // corriendo_ keeps the window open and the disabled test button keeps a second query out while
    // events run inside leer. The guard undoes all of it on return and on a throw, so a failed
    // query leaves the window ready for the next.
    corriendo_ = true;
    FrEspere->show();
    cmdProbar->setEnabled(false);
    const auto fin = qScopeGuard([this] {
        corriendo_ = false;
        FrEspere->hide();
        cmdProbar->setEnabled(true);
    });
    return consulta_->leer(sql);
}

// The columns first, then the rows, then the footer: a failure leaves what was shown so far.
void FrmSQL::mostrarListado(const QStringList& columnas, const QVector<QVector<QVariant>>& filas)
{
    Report->clearColumns();
    Report->clearRecords();
    Report->setFooterVisible(true);
    for (int i = 0; i < columnas.size(); ++i) {
        ui::Columna* c = Report->addColumn(i, columnas[i], kAnchoColumna);
        if (columnaTotalizada(columnas[i]))
            c->setAlignment(Qt::AlignRight);
    }
    // Drawn once before comprobarCampos looks at the names, so if that fails the headings are
    // already on screen.
    Report->populate();
    comprobarCampos(columnas);
    Report->records().reserve(int(filas.size()));
    for (const QVector<QVariant>& valores : filas)
        Report->records().add()->addItems(valores);
    Report->populate();
    // pie is read by column number, so pieDePrueba has to give one text for each column.
    const QStringList pie = pieDePrueba(columnas, filas);
    for (int i = 0; i < columnas.size(); ++i) {
        Report->column(i)->setFooterText(pie[i]);
        if (columnaTotalizada(columnas[i]))
            Report->column(i)->setFooterAlignment(Qt::AlignRight);
    }
    Report->populate();
}

void FrmSQL::cmdcer_Click()
{
    Sql_Ampliado = Sql_Ampliado == 0 ? 1 : 0;
    Report->setVisible(Sql_Ampliado == 0);
    TxtSql->setFocus();
}

void FrmSQL::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A new size brings back the normal arrangement.
    Sql_Ampliado = 0;
    Report->setVisible(true);
    TxtSql->setFocus();
}

void FrmSQL::aplicarFuente(const QString& texto)
{
    // CmbFont can be typed in, so this runs on half-written sizes too; a text that gives no size
    // leaves the font as it is.
    const std::optional<int> tamano = tamanoFuente(texto);
    if (!tamano)
        return;
    QFont fuente = TxtSql->font();
    fuente.setPointSize(*tamano);
    TxtSql->setFont(fuente);
}

void FrmSQL::aplicarColores()
{
    QPalette paleta = TxtSql->palette();
    paleta.setColor(QPalette::Text, ui::colorDeBgr(quint32(CmbCol->color())));
    paleta.setColor(QPalette::Base, ui::colorDeBgr(quint32(CmbColF->color())));
    TxtSql->setPalette(paleta);
}

QString abrirFrmSQL(QWidget* parent, const QString& sql)
{
    FrmSQL ventana(parent);
    ventana.Form_Load(sql);
    ventana.exec();
    // The text is copied into the return value before ventana is destroyed, so the reference from
    // sqlDevuelto does not outlive its window.
    return ventana.sqlDevuelto();
}

}  // namespace forrax::report_designer
