#pragma once

#include <memory>

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QGroupBox;

namespace forrax::db {
class ConsultaUsuario;
struct ResultadoConsulta;
}

namespace forrax::ui {
class ComboColor;
class ReportGrid;
}

namespace forrax::report_designer {

// "Creador de Consultas SQL": the author edits a query of a report (an option, a
// drill-down, a filter's choice list) and tries it on the read-only path as often as
// wanted; the grid lists its rows with the apostrophe columns totalled. Whatever the
// SQL box holds when the window closes, by "Salir" or by its close box, goes back.
class FrmSQL : public QDialog {
    Q_OBJECT
public:
    explicit FrmSQL(QWidget* parent = nullptr);
    ~FrmSQL() override;

    // The window's load: the view settings, then the text to try.
    void Form_Load(const QString& sqlPrueba);
    // The text the window hands back, as it stood when the window closed.
    const QString& sqlDevuelto() const { return sqlDevuelto_; }

    void cmdProbar_Click();
    void Listar_Reporte(const QString& sql);
    void cmdcer_Click();
    void Abrir_Seteos();

    QPlainTextEdit* TxtSql = nullptr;
    QPushButton* cmdProbar = nullptr;
    QPushButton* cmdsalir = nullptr;
    QPushButton* cmdcer = nullptr;
    QPushButton* CmdDetener = nullptr;
    ui::ReportGrid* Report = nullptr;
    QGroupBox* FrOp = nullptr;
    ui::ComboColor* CmbCol = nullptr;
    ui::ComboColor* CmbColF = nullptr;
    QComboBox* CmbFont = nullptr;
    QWidget* FrEspere = nullptr;

    // "EXITOSA" or "ERRONEA" after a listing, empty while one runs.
    QString Resultado_Prueba;
    // 1 while the SQL box has the grid's room.
    int Sql_Ampliado = 0;

protected:
    // The unload, whichever way the window closes.
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Guardar_Seteos();
    void aplicarFuente(const QString& texto);
    void aplicarColores();
    // Runs the query with the wait frame and its stop button shown, the test button off.
    db::ResultadoConsulta leerConEspera(const QString& sql);
    void mostrarListado(const QStringList& columnas, const QVector<QVector<QVariant>>& filas);

    std::unique_ptr<db::ConsultaUsuario> consulta_;
    QString sqlDevuelto_;
    bool corriendo_ = false;
};

// Opens the SQL test window modally with `sql` and gives back the text its SQL box
// holds when it closes: what the designer keeps as the query it came from.
QString abrirFrmSQL(QWidget* parent, const QString& sql);

}  // namespace forrax::report_designer
