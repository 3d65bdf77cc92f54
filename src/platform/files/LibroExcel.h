#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace forrax::files {

// A new .xlsx workbook with one worksheet, written cell by cell. Rows and columns
// are counted from 1, as the spreadsheet counts them, and cells are written row by
// row from the top (a row left behind cannot be written again), which keeps a large
// sheet out of memory. Nothing appears at the path until guardar() succeeds: the
// workbook is written beside it under a temporary name and then put in its place,
// so a failure leaves whatever was there before. Every failure throws AppError.
class LibroExcel {
public:
    enum class Anchos { Predeterminados, AjustadosAlContenido };

    // `hoja` is the worksheet's name; an empty one gives "Hoja1".
    LibroExcel(const QString& ruta, const QString& hoja, Anchos anchos = Anchos::Predeterminados);
    ~LibroExcel();
    LibroExcel(const LibroExcel&) = delete;
    LibroExcel& operator=(const LibroExcel&) = delete;

    // An empty text leaves the cell empty.
    void texto(int fila, int columna, const QString& texto);
    void numero(int fila, int columna, double numero);
    void logico(int fila, int columna, bool valor);
    // Dates and times are stored as spreadsheet date numbers, shown in the
    // spreadsheet's own short date and time forms.
    void fecha(int fila, int columna, const QDate& fecha);
    void hora(int fila, int columna, const QTime& hora);
    void fechaHora(int fila, int columna, const QDateTime& fechaHora);
    // By the value's type: numbers, booleans, dates, times and texts as above; an
    // empty value leaves the cell empty. Error 13 for a value that is none of these.
    void valor(int fila, int columna, const QVariant& valor);

    // Writes the workbook and puts it at the path, replacing a file that was there.
    void guardar();

private:
    void descartar();
    void comprobar(int error, int fila, int columna) const;
    void medir(int columna, qsizetype caracteres);
    void fechaSerial(int fila, int columna, double serial, lxw_format* formato, int caracteres);

    QString ruta_;
    QString temporal_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* formatoFecha_ = nullptr;
    lxw_format* formatoHora_ = nullptr;
    lxw_format* formatoFechaHora_ = nullptr;
    bool ajustar_ = false;
    std::vector<qsizetype> anchos_;  // the widest content of each column, in characters
};

}  // namespace forrax::files
