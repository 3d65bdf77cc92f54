/*
 * Runs the window that lists the stored reports in a tree and edits one of them. Choosing a row
 * reads its report into the option pages and makes it the current one in Id_Reporte, which saving,
 * deleting and adding a sub-report then work on. The SQL texts live in arrays beside the pages,
 * and saving gathers both into one definition. Modo_Edicion tells saving whether to add or update,
 * and cambios_ tells closing whether to ask. Form_Load puts all of this into its starting state,
 * and changes to the stored reports are followed by a fresh read of the tree.
 */
#include "report_designer/FrmCreacion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/IconosPorId.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/BotonItem.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/ArchivoReportes.h"
#include "report_designer/ColumnasDeGrilla.h"
#include "report_designer/CopiaReportes.h"
#include "report_designer/FrmSQL.h"
#include "report_designer/GrillasDisenador.h"
#include "report_designer/IconosReporte.h"
#include "report_designer/PaginaOpcion.h"

namespace forrax::report_designer {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmCreacion"));
// The values of Modo_Edicion. Saving tests for kModificar and kSub, so a mode added here is stored
// as a new top-level report unless cmdgrabar_Click learns of it.
const QString kAgregar = QStringLiteral("agregar");
const QString kSub = QStringLiteral("sub");
const QString kModificar = QStringLiteral("modificar");
const QString kAdvertenciaReemplazo =
    QStringLiteral("Advertencia no se encontro la informacion de reemplazo para este filtro en la consulta sql");

const QString kFiltroArchivos = QStringLiteral("Archivos de Texto (*.txt)");
constexpr int kLadoIcono = 32;
constexpr int kLetrasNombre = 30;  // a report's name as long as most are

// Adds one report to a list of records, either the top level or the children of another record.
// The items are added by position and fetched again through the col_arbol indexes, so the two
// orders have to agree.
void agregarReporte(ui::ListaRegistros& lista, const EntradaReporte& r)
{
    ui::Registro* fila = lista.add();
    fila->addItems({r.id, r.nombre, r.icono, QString()});
    fila->item(col_arbol::Id)->addButton({.iconoNormal = r.icono, .iconoApretado = r.icono, .ancho = 0});
    fila->item(col_arbol::Subir)->addButton({.ancho = 0});
    fila->setExpanded(true);
}

}  // namespace

FrmCreacion::FrmCreacion(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCreacion"));
    setWindowTitle(QStringLiteral("Crear Reportes"));
    cmdagregar = new QPushButton(QStringLiteral("Nuevo"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    CmdSub = new QPushButton(QStringLiteral("Sub- Reporte"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    FrTodos = new QGroupBox(this);
    Report = new ui::ReportGrid(FrTodos);
    CmdExpor = new QPushButton(QStringLiteral("Exportar"), FrTodos);
    CmdImpo = new QPushButton(QStringLiteral("Importar"), FrTodos);
    CmdEnviar = new QPushButton(QStringLiteral("Servidor"), FrTodos);
    auto* todos = new QVBoxLayout(FrTodos);
    todos->addWidget(Report, 1);
    todos->addLayout(ui::filaBotones({CmdExpor, CmdImpo}, {CmdEnviar}));

    FrAdd = new QGroupBox(QStringLiteral("Nuevo Reporte"), this);
    TxtNombre = new QLineEdit(FrAdd);
    TxtNombre->setMinimumWidth(TxtNombre->fontMetrics().averageCharWidth() * kLetrasNombre);
    Scrol = new QScrollBar(Qt::Horizontal, FrAdd);
    // The scroll bar's value is itself the icon's id, which Scrol_Change looks up and saving
    // stores, so the range starts at 1 and not at 0.
    Scrol->setRange(1, kIconosReporte);
    PicIco = new QLabel(FrAdd);
    PicIco->setFixedSize(kLadoIcono, kLadoIcono);
    cmdgrabar = new QPushButton(QStringLiteral("Guardar Reporte"), FrAdd);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), FrAdd);
    TabControl1 = new QTabWidget(FrAdd);
    for (int i = 0; i < kOpcionesPorReporte; ++i) {
        Opciones[i] = new PaginaOpcion(TabControl1);
        TabControl1->addTab(Opciones[i], QStringLiteral("Opcion %1").arg(i + 1));
    }
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Nombre del Reporte:"), FrAdd));
    cabecera->addWidget(TxtNombre, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Icono del Reporte"), FrAdd));
    cabecera->addWidget(Scrol);
    cabecera->addWidget(PicIco);
    cabecera->addWidget(cmdgrabar);
    cabecera->addWidget(cmdcancelar);
    auto* editor = new QVBoxLayout(FrAdd);
    editor->addLayout(cabecera);
    editor->addWidget(TabControl1, 1);

    FrReemp = new QGroupBox(this);
    TxtSql = new QPlainTextEdit(FrReemp);
    CmdSel = new QPushButton(QStringLiteral("Seleccionar"), FrReemp);
    PushButton2 = new QPushButton(FrReemp);
    PushButton2->setIcon(ui::iconoPorId(kIconoEliminar));
    auto* reemplazo = new QVBoxLayout(FrReemp);
    reemplazo->addWidget(TxtSql, 1);
    reemplazo->addLayout(ui::filaBotones({CmdSel}, {PushButton2}));

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(FrTodos, 1);
    cuerpo->addWidget(FrAdd, 3);
    cuerpo->addWidget(crearPanelNube(), 3);
    cuerpo->addWidget(FrReemp, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::filaBotones({cmdagregar, cmdborrar, CmdModificar, CmdSub}, {cmdsalir}));
    layout->addLayout(cuerpo, 1);
    ui::sinBotonPorDefecto(this);
    // Unsaved changes count only while the editor is showing; with it hidden the window closes
    // without a question.
    ui::preguntarAlCerrar(this, [this] { return FrAdd->isVisible() && cambios_; });

    mnu = new QMenu(QStringLiteral("Cortar y Pegar"), this);
    mnuCopiar = mnu->addAction(QStringLiteral("Copiar"));
    MnuPegar = mnu->addAction(QStringLiteral("Pegar"));
    MnuPegarN = mnu->addAction(QStringLiteral("Pegar como nuevo reporte"));

    Report->setIcons(iconosReporte());
    agregarColumnasDeArbol(*Report, columnasArbol(), col_arbol::Nombre);
    Report->setMultipleSelection(true);  // several reports go into one text file

    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, int) { Report_ItemButtonClick(fila, columna); });
    // A mouse click and a released key both reload the chosen report, so moving through the tree
    // with the arrow keys keeps the editor in step.
    connect(Report, &ui::ReportGrid::itemClicked, this, [this] { Click(); });
    connect(Report, &ui::ReportGrid::keyReleased, this, [this] { Click(); });
    connect(Report, &ui::ReportGrid::mouseReleased, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint punto) {
        if (boton == Qt::RightButton)
            mnu->popup(Report->mapToGlobal(punto));
    });
    connect(CmdExpor, &QPushButton::clicked, this, &FrmCreacion::CmdExpor_Click);
    connect(CmdImpo, &QPushButton::clicked, this, &FrmCreacion::CmdImpo_Click);
    connect(mnuCopiar, &QAction::triggered, this, &FrmCreacion::mnuCopiar_Click);
    connect(MnuPegar, &QAction::triggered, this, &FrmCreacion::MnuPegar_Click);
    connect(MnuPegarN, &QAction::triggered, this, &FrmCreacion::MnuPegarN_Click);
    connect(cmdagregar, &QPushButton::clicked, this, &FrmCreacion::cmdagregar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmCreacion::cmdborrar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmCreacion::CmdModificar_Click);
    connect(CmdSub, &QPushButton::clicked, this, &FrmCreacion::CmdSub_Click);
    // Leaves through close(), so this button meets the same question about unsaved changes as the
    // window's own close button.
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmCreacion::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmCreacion::cmdcancelar_Click);
    connect(CmdSel, &QPushButton::clicked, this, &FrmCreacion::CmdSel_Click);
    connect(PushButton2, &QPushButton::clicked, FrReemp, &QWidget::hide);
    connect(Scrol, &QScrollBar::valueChanged, this, &FrmCreacion::Scrol_Change);
    // valueChanged also fires when code sets the value, as loading a report does. actionTriggered
    // comes from the user's handling of the bar, so only that marks a change; textEdited is used
    // for the name for the same reason.
    connect(Scrol, &QScrollBar::actionTriggered, this, [this] { cambios_ = true; });
    connect(TxtNombre, &QLineEdit::textEdited, this, [this] { cambios_ = true; });
    for (int i = 0; i < kOpcionesPorReporte; ++i) {
        PaginaOpcion* p = Opciones[i];
        connect(p, &PaginaOpcion::cambiado, this, [this] { cambios_ = true; });
        // The page's index is captured by value, so each handler keeps its own option number after
        // the loop has moved on.
        connect(p, &PaginaOpcion::botonFiltro, this, [this, i](int fila, int columna) { botonFiltro(i, fila, columna); });
        connect(p->CmdProbar1, &QPushButton::clicked, this, [this, i] { CmdProbar1_Click(i); });
        connect(p->CmdProbar2, &QPushButton::clicked, this, [this, i] { CmdProbar2_Click(i); });
        connect(p->CmdUp, &QPushButton::clicked, this, [this, i] { CmdUp_Click(i); });
        connect(p->CmdDown, &QPushButton::clicked, this, [this, i] { CmdDown_Click(i); });
    }
}

FrmCreacion::~FrmCreacion() = default;

// Brings the window to its opening state: editor and side panels hidden, no current or copied
// report, and the buttons that need one disabled. The tree is read last.
void FrmCreacion::Form_Load()
{
    FrAdd->hide();
    FrReemp->hide();
    Modo_Edicion.clear();
    Id_Reporte = 0;
    Id_Copiado = 0;
    cambios_ = false;
    habilitarReporte(false);
    MnuPegar->setEnabled(false);
    MnuPegarN->setEnabled(false);
    FrReportes->hide();
    Scrol->setValue(1);
    // Called directly because setValue emits nothing when the bar already stands at 1, and the
    // picture would stay empty.
    Scrol_Change();
    Cargar_Reportes();
}

// Reads the whole tree again and replaces the records. The rows are new after this, so row
// pointers and the selection from before must not be used again.
void FrmCreacion::Cargar_Reportes()
{
    Report->clearRecords();
    try {
        const ui::WaitCursor cursor;
        for (const RamaReporte& rama : arbolReportes(core::conexion(), OrdenReportes::PorNombre)) {
            agregarReporte(Report->records(), rama.reporte);
            // The sub-reports go under the last record of the top level, which is the one just
            // added for this branch; adding the parent first is what makes this work.
            for (const EntradaReporte& sub : rama.subreportes)
                agregarReporte(Report->records().at(Report->records().count() - 1)->children(), sub);
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Reportes"), QStringLiteral("Error en Cargar_Reportes "));
    }
    // Runs after a failed read too, so that the grid shows the emptied or partly filled records
    // and not the earlier rows.
    Report->populate();
}

QVector<const ui::Fila*> FrmCreacion::filasElegidas() const
{
    QVector<const ui::Fila*> filas;
    // Rows without a record are left out because idDeFila reads the record without checking for
    // one.
    for (int i = 0; i < Report->rowCount(); ++i)
        if (Report->row(i)->isSelected() && Report->row(i)->record())
            filas.append(Report->row(i));
    return filas;
}

qint64 FrmCreacion::idDeFila(const ui::Fila* fila) const
{
    return fila->record()->item(col_arbol::Id)->value().toLongLong();
}

// The editor is emptied first, so that with nothing chosen, or after a failed read, no earlier
// report stays on show. With several rows selected for export, the last in row order is the one
// loaded.
void FrmCreacion::Click()
{
    vaciarEditor();
    const QVector<const ui::Fila*> filas = filasElegidas();
    if (!filas.isEmpty())
        cargarReporte(idDeFila(filas.last()));
}

void FrmCreacion::Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    if (!fila->record())
        return;
    // This button does in one step what choosing the row and pressing "Modificar" do in two.
    if (columna->itemIndex() == col_arbol::Id) {
        vaciarEditor();
        cargarReporte(idDeFila(fila));
        CmdModificar_Click();
    } else if (columna->itemIndex() == col_arbol::Subir) {
        // Uploading to the cloud store makes the row's report the current one.
        Id_Reporte = idDeFila(fila);
        CmdSubir_Click();
    }
}

void FrmCreacion::vaciarEditor()
{
    // An option with no values in it is shown on each page, which also empties its two SQL texts.
    // Id_Reporte is left as it was.
    TxtNombre->clear();
    for (int i = 0; i < kOpcionesPorReporte; ++i)
        mostrarOpcion(i, OpcionEditada{});
}

// Spreads one option over the places that hold it: name, filters and lists go to the page, the two
// SQL texts to the arrays. opcionesEditadas gathers them from the same places, so a new field
// needs a line in both.
void FrmCreacion::mostrarOpcion(int i, const OpcionEditada& opcion)
{
    PaginaOpcion* p = Opciones[i];
    p->TxtNomOp->setText(opcion.nombre);
    p->mostrarFiltros(opcion.filtros);
    p->mostrarListas(opcion.listas);
    SQL_Opcion[i] = opcion.sql;
    SubSQL_Opcion[i] = opcion.subSql;
}

// The stored report into the editor, its options' lists from the columns their queries
// return; an option whose query no longer runs still loads whole.
void FrmCreacion::cargarReporte(qint64 id)
{
    std::optional<DefinicionReporte> d;
    try {
        const ui::WaitCursor cursor;
        d = leerReporte(core::conexion(), id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Click"), QStringLiteral(" Error ") + QString::number(e.number()));
        return;
    }
    // No report came back for this id: the current report and the buttons stay as they were.
    if (!d)
        return;
    // The current report changes only once the read has succeeded.
    Id_Reporte = d->id;
    TxtNombre->setText(d->nombre);
    Scrol->setValue(d->icono);
    // Needed when the new report has the same icon number as the one before, since setValue then
    // sends no signal.
    Scrol_Change();
    for (int i = 0; i < kOpcionesPorReporte; ++i) {
        const OpcionReporte& o = d->opciones[std::size_t(i)];
        QStringList columnas;
        // An option without SQL has no query to ask, so its lists are made from no columns.
        if (!o.sql.isEmpty()) {
            try {
                const ui::WaitCursor cursor;
                // Each option's query is tried on its own, so one that fails does not keep the
                // others from loading.
                columnas = columnasDe(o.sql);
            } catch (const AppError&) {
                // Loaded to be mended: its lists as stored, so that saving keeps them.
                columnas = columnasGuardadas(o);
            }
        }
        mostrarOpcion(i, opcionParaEditar(o, columnas));
    }
    habilitarReporte(true);
    // Has to follow habilitarReporte, which enables this button along with the other two. A report
    // that already hangs from another cannot take sub-reports.
    CmdSub->setEnabled(!d->hijo);  // reports keep two levels
}

void FrmCreacion::habilitarReporte(bool on)
{
    CmdModificar->setEnabled(on);
    cmdborrar->setEnabled(on);
    CmdSub->setEnabled(on);
}

// Opens the editor over whatever the fields hold; the callers decide whether to empty them first.
void FrmCreacion::mostrarEditor(const QString& modo)
{
    Modo_Edicion = modo;
    // Shown before the size is worked out, because a layout leaves hidden widgets out of its size
    // hint.
    FrAdd->show();
    // The window opened for the tree alone: it grows to hold the editor, within the screen.
    resize(size().expandedTo(sizeHint()));
    // Cleared last, so that filling the fields before this point does not count as a change by the
    // user.
    cambios_ = false;
}

void FrmCreacion::cmdagregar_Click()
{
    vaciarEditor();
    mostrarEditor(kAgregar);
    TxtNombre->setFocus();
}

// The fields are not emptied, so the sub-report starts from the values of the loaded report.
// Id_Reporte stays on that report, which becomes the parent when the sub-report is saved.
void FrmCreacion::CmdSub_Click()
{
    mostrarEditor(kSub);
}

void FrmCreacion::CmdModificar_Click()
{
    mostrarEditor(kModificar);
}

void FrmCreacion::cmdcancelar_Click()
{
    FrAdd->hide();
    Modo_Edicion.clear();
    cambios_ = false;
}

OpcionesEditadas FrmCreacion::opcionesEditadas() const
{
    OpcionesEditadas opciones;
    // The values follow the field order of OpcionEditada. The first three are all texts, so
    // swapping two of them would still compile and store them in the wrong place.
    for (int i = 0; i < kOpcionesPorReporte; ++i)
        opciones[std::size_t(i)] = {Opciones[i]->TxtNomOp->text(), SQL_Opcion[i], SubSQL_Opcion[i], Opciones[i]->filtros(),
                                    Opciones[i]->listas()};
    return opciones;
}

// Checks the name, asks, builds the definition and stores it. Each early return leaves the editor
// open with its contents, so the user can correct them and save again.
void FrmCreacion::cmdgrabar_Click()
{
    if (TxtNombre->text().isEmpty()) {
        dialogs().message(QStringLiteral("El campo Nombre no puede ser nulo"), QStringLiteral("Guardar Reporte"),
                          MsgIcon::Information, MsgButtons::Ok);
        TxtNombre->setFocus();
        return;
    }
    // Both "agregar" and "sub" store a new report; only "modificar" writes over an existing one.
    const bool nuevo = Modo_Edicion != kModificar;
    const MsgResult respuesta =
        nuevo ? dialogs().message(QStringLiteral("Desea Agregar el Reporte actual"), QStringLiteral("Agregar"),
                                  MsgIcon::Question, MsgButtons::YesNo)
              : dialogs().message(QStringLiteral("Desea modificar el reporte"), QStringLiteral("Modificar"), MsgIcon::Question,
                                  MsgButtons::YesNo);
    if (respuesta != MsgResult::Yes)
        return;
    DefinicionReporte d = definicionEditada(TxtNombre->text(), Scrol->value(), opcionesEditadas());
    try {
        const ui::WaitCursor cursor;
        if (nuevo) {
            // A sub-report hangs from the report that was current when it was saved.
            if (Modo_Edicion == kSub)
                d.hijo = Id_Reporte;
            // The new id replaces the current one, so the parent has to be taken from Id_Reporte
            // before this line.
            Id_Reporte = guardarComoNuevo(core::conexion(), d);
        } else {
            // The definition is built from the fields alone and carries no id, so the report to
            // overwrite is named here.
            d.id = Id_Reporte;
            actualizarReporte(core::conexion(), d);
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdgrabar_Click"), QStringLiteral("Error en cmdgrabar_Click "));
        return;
    }
    // Reached only after the store has succeeded; after an error the changes still count as
    // unsaved and closing asks about them.
    cambios_ = false;
    Cargar_Reportes();
    FrAdd->hide();
}

void FrmCreacion::cmdborrar_Click()
{
    if (dialogs().message(QStringLiteral("Desea eliminar el registro actual"), QStringLiteral("Eliminar"), MsgIcon::Question,
                          MsgButtons::YesNo) != MsgResult::Yes)
        return;
    try {
        // Acts on the current report alone, even when several rows are selected in the tree.
        eliminarReporte(core::conexion(), Id_Reporte);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdborrar_Click"), QStringLiteral("Error en cmdborrar_Click "));
        return;
    }
    Cargar_Reportes();
}

// Lets the user edit the option's query and then brings its lists into line with the columns it
// returns. The edited text is kept even if the query fails, while the lists stay as they were.
void FrmCreacion::CmdProbar1_Click(int i)
{
    editarSql(SQL_Opcion[i]);
    // A blank query is not run, and the lists are left alone.
    if (SQL_Opcion[i].trimmed().isEmpty())
        return;
    QStringList columnas;
    try {
        const ui::WaitCursor cursor;
        columnas = columnasDe(SQL_Opcion[i]);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdProbar1_Click"), QStringLiteral("Error en CmdProbar1_Click "));
        return;
    }
    // The present lists are read from the page at this moment and passed on with the new columns,
    // so that choices already made can carry over.
    Opciones[i]->mostrarListas(conservarElecciones(Opciones[i]->listas(), columnas));
}

void FrmCreacion::CmdProbar2_Click(int i)
{
    // The drill-down query feeds no lists, so it is edited without being run for its columns.
    editarSql(SubSQL_Opcion[i]);
}

void FrmCreacion::CmdUp_Click(int i)
{
    PaginaOpcion* p = Opciones[i];
    // Row order matters because the filters are stored in the order shown. The last argument gives
    // the direction: true here for up, false in CmdDown_Click for down.
    p->mostrarFiltros(moverFiltros(p->filtros(), p->filtrosElegidos(), true));
    cambios_ = true;
}

void FrmCreacion::CmdDown_Click(int i)
{
    PaginaOpcion* p = Opciones[i];
    p->mostrarFiltros(moverFiltros(p->filtros(), p->filtrosElegidos(), false));
    cambios_ = true;
}

// Answers the buttons inside a filter row. It works on a copy of the rows, which has to be shown
// again for a change to take hold.
void FrmCreacion::botonFiltro(int i, int fila, int columna)
{
    PaginaOpcion* p = Opciones[i];
    QVector<FilaFiltro> filas = p->filtros();
    if (fila < 0 || fila >= filas.size())
        return;
    // Only opens the panel; the row is changed later by CmdSel_Click, so there is nothing to write
    // back yet.
    if (columna == col_filtros::Reemplazo) {
        abrirReemplazo(i, fila);
        return;
    }
    // The SQL window edits the text in the copied row. Removing a row moves the later ones up, so
    // after row 2 goes, the former row 3 takes its place. Other columns return without marking a
    // change.
    if (columna == col_filtros::Sql)
        editarSql(filas[fila].sql);
    else if (columna == col_filtros::Elim)
        filas.remove(fila);
    else
        return;
    p->mostrarFiltros(filas);
    cambios_ = true;
}

void FrmCreacion::abrirReemplazo(int i, int fila)
{
    // The text offered comes from the option's query as it stands now. Without a where clause or a
    // text to choose from, the panel is not opened.
    const TextoParaReemplazo t = textoParaReemplazo(SQL_Opcion[i]);
    if (t.estado == TextoParaReemplazo::Estado::SinWhere) {
        dialogs().warning(QStringLiteral("la consulta no posee filtros, agrege la clausula where a la misma"), {});
        return;
    }
    if (t.estado == TextoParaReemplazo::Estado::SinTexto) {
        dialogs().warning(kAdvertenciaReemplazo, QStringLiteral("Advertencia de reemplazo"));
        return;
    }
    // The box shows every line end as LF; the texts are compared and placed in that form.
    reemplazoMostrado_ = TextoConFines(t.texto);
    TxtSql->setPlainText(reemplazoMostrado_.normal());
    FrReemp->show();
    // The panel does not block the window, so the option and row it was opened for are remembered
    // until CmdSel_Click uses them.
    Opcion_Reemplazo = i;
    Fila_Reemplazo = fila;
    TxtSql->setFocus();
    const QString actual = conFinesLF(Opciones[i]->filtros()[fila].reemplazo);
    QTextCursor cursor(TxtSql->document());
    // An empty text is found at position 0 by indexOf, so it is treated here as no match.
    const qsizetype desde = actual.isEmpty() ? -1 : reemplazoMostrado_.normal().indexOf(actual);
    if (desde >= 0) {
        // The first call sets the anchor and the second stretches the selection from it. In "a =
        // 1\nb = 2" the text "b = 2" is found at 6 and selected from 6 to 11.
        cursor.setPosition(int(desde));
        cursor.setPosition(int(desde + actual.size()), QTextCursor::KeepAnchor);
    }
    TxtSql->setTextCursor(cursor);
    // A filter with no replacement text yet raises no warning. When the stored text is not found
    // the panel stays open, so another can be selected.
    if (!actual.isEmpty() && desde < 0)
        dialogs().warning(kAdvertenciaReemplazo, QStringLiteral("Advertencia de reemplazo"));
}

// Writes the selected text into the filter row the panel was opened for, along with the type
// tipoPropuesto gives for it. Without a selection the panel simply stays open.
void FrmCreacion::CmdSel_Click()
{
    const QTextCursor cursor = TxtSql->textCursor();
    if (!cursor.hasSelection())
        return;
    // The selection as it stands in the query, its own line ends included; a text the
    // author typed into the box gives the selection as shown.
    const Tramo tramo{cursor.selectionStart(), cursor.selectionEnd()};
    // Cursor positions match the LF form only while the box still holds that text. For a query
    // "a\r\nb" the full selection runs from 0 to 3 and gives back all four original characters.
    // Otherwise selectedText is used, where Qt marks line ends with a paragraph separator.
    const QString elegido =
        TxtSql->toPlainText() == reemplazoMostrado_.normal()
            ? reemplazoMostrado_.textoDe(tramo)
            : cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    PaginaOpcion* p = Opciones[Opcion_Reemplazo];
    // The rows are read again now, so edits made while the panel was open are kept.
    QVector<FilaFiltro> filas = p->filtros();
    // Rows may have been removed since the panel opened; if the remembered one no longer exists,
    // nothing is written and the panel closes.
    if (Fila_Reemplazo < filas.size()) {
        filas[Fila_Reemplazo].tipo = tipoPropuesto(elegido);
        filas[Fila_Reemplazo].reemplazo = elegido;
        p->mostrarFiltros(filas);
        cambios_ = true;
    }
    FrReemp->hide();
}

void FrmCreacion::CmdExpor_Click()
{
    // The ids are collected before the file dialog opens, so the export does not depend on the row
    // pointers afterwards.
    std::vector<qint64> ids;
    for (const ui::Fila* fila : filasElegidas())
        ids.push_back(idDeFila(fila));
    const QString archivo = dialogs().saveFile({}, {}, kFiltroArchivos);
    // Cancelling the dialog gives an empty name, which stops the export before anything is read.
    if (archivo.isEmpty()) {
        dialogs().warning(QStringLiteral("No se selecciono el destino del archivo"), {});
        return;
    }
    try {
        const ui::WaitCursor cursor;
        exportarReportes(core::conexion(), ids, archivo);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdExpor_Click"), QStringLiteral("Error en CmdExpor_Click "));
        return;
    }
    dialogs().info(QStringLiteral("El archivo se exportó correctamente"), {});
}

void FrmCreacion::CmdImpo_Click()
{
    const QString archivo = dialogs().openFile({}, {}, kFiltroArchivos);
    if (archivo.isEmpty())
        return;
    try {
        const ui::WaitCursor cursor;
        importarReportes(core::conexion(), archivo);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdImpo_Click"));
    }
    // The tree is read again after an error as well, so it shows what the database holds whatever
    // the import got done.
    Cargar_Reportes();
}

void FrmCreacion::mnuCopiar_Click()
{
    const QVector<const ui::Fila*> filas = filasElegidas();
    if (filas.isEmpty())
        return;
    // Only the id is remembered, so a later paste copies the report as it is stored at that time.
    // With several rows selected, the first one is taken.
    Id_Copiado = idDeFila(filas.first());
    // The paste entries stay disabled until a first copy, which keeps Pegar from running with an
    // Id_Copiado of 0.
    MnuPegar->setEnabled(true);
    MnuPegarN->setEnabled(true);
}

// With no report chosen there is nowhere to paste under: nothing is pasted.
void FrmCreacion::MnuPegar_Click()
{
    const QVector<const ui::Fila*> filas = filasElegidas();
    if (!filas.isEmpty())
        Pegar(idDeFila(filas.first()));
}

void FrmCreacion::MnuPegarN_Click()
{
    Pegar(0);
}

void FrmCreacion::Pegar(qint64 padre)
{
    std::optional<qint64> copia;
    try {
        const ui::WaitCursor cursor;
        // A parent of 0 is turned into an empty optional, which asks for a copy at the top level.
        copia = pegarReporte(core::conexion(), Id_Copiado, padre ? std::optional<qint64>(padre) : std::nullopt);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Pegar"), QStringLiteral("Error en Pegar"));
        return;
    }
    // No id back means no copy was made, and then no success message appears.
    if (copia)
        dialogs().info(QStringLiteral("reporte copiado correctamente en la ubicacion seleccionada"), {});
    Cargar_Reportes();
}

// Takes the caller's text by reference and writes the result back into it, whether it is an
// option's query or a filter row in a local copy. The caller decides whether that counts as a
// change.
void FrmCreacion::editarSql(QString& sql)
{
    Sql_Prueba = sql;
    Sql_Prueba = abrirFrmSQL(this, Sql_Prueba);
    sql = Sql_Prueba;
}

QStringList FrmCreacion::columnasDe(const QString& sql)
{
    // The session is opened at the first query and reused, so a window that runs none opens none.
    // Errors pass to the caller: loading falls back on the stored columns, testing shows a
    // message.
    if (!consulta_)
        consulta_ = std::make_unique<db::ConsultaUsuario>(core::conexion());
    return consulta_->columnas(sql);
}

void FrmCreacion::Scrol_Change()
{
    // The picture is drawn from the bar's value alone, so this can be called at any time to bring
    // the two into line.
    PicIco->setPixmap(ui::iconoPorId(Scrol->value()).pixmap(kLadoIcono, kLadoIcono));
}

}  // namespace forrax::report_designer
