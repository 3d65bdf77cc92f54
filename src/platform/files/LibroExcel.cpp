#include "platform/files/LibroExcel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <locale.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <xlsxwriter.h>

#include "platform/base/AppError.h"
#include "platform/base/TiposNumericos.h"

namespace forrax::files {

namespace {

// Excel holds at most this many characters in a cell.
constexpr qsizetype kMaxTexto = 32767;

// The spreadsheet's built-in number forms, which it shows in the reader's own locale.
constexpr uint8_t kFormatoFecha = 14;      // short date
constexpr uint8_t kFormatoHora = 21;       // h:mm:ss
constexpr uint8_t kFormatoFechaHora = 22;  // short date and h:mm

constexpr int kErrorArchivo = 75;
constexpr int kErrorLibro = 1004;
constexpr int kTiposNoCoinciden = 13;

[[noreturn]] void celdaFuera(int fila, int columna)
{
    throw AppError(
        kErrorLibro, QStringLiteral("La hoja no tiene la celda de la fila %1, columna %2.").arg(fila).arg(columna));
}

// The writer's place of a cell, counted from 0.
std::pair<lxw_row_t, lxw_col_t> posicion(int fila, int columna)
{
    if (fila < 1 || fila > LXW_ROW_MAX || columna < 1 || columna > LXW_COL_MAX)
        celdaFuera(fila, columna);
    return {lxw_row_t(fila - 1), lxw_col_t(columna - 1)};
}

[[noreturn]] void noSePuedeCrear(const QString& ruta)
{
    throw AppError(kErrorArchivo, QStringLiteral("No se puede crear el archivo \"%1\".").arg(ruta));
}

lxw_format* formatoNumerico(lxw_workbook* libro, uint8_t indice)
{
    lxw_format* formato = workbook_add_format(libro);
    format_set_num_format_index(formato, indice);
    return formato;
}

// Days since 30/12/1899 as the spreadsheet counts them; it takes 1900 for a leap
// year, so the first two months of 1900 are one day less.
double serialFecha(const QDate& fecha)
{
    static const qint64 cero = QDate(1899, 12, 30).toJulianDay();
    static const QDate marzo1900(1900, 3, 1);
    const double dias = double(fecha.toJulianDay() - cero);
    return fecha < marzo1900 ? dias - 1 : dias;
}

double serialHora(const QTime& hora)
{
    return hora.msecsSinceStartOfDay() / 86400000.0;
}

// The writer prints numbers with the C library, which follows the numeric locale the
// application object took from the environment: under es_AR a cell would hold "-2,2",
// which no spreadsheet reads. While it works, this thread alone uses the point of the
// "C" numeric locale (the file format's own form); the process's locale, which other
// threads use, is left alone.
class FormaDelArchivo {
public:
    FormaDelArchivo() : anterior_(uselocale(numerosC())) {}
    ~FormaDelArchivo() { uselocale(anterior_); }
    FormaDelArchivo(const FormaDelArchivo&) = delete;
    FormaDelArchivo& operator=(const FormaDelArchivo&) = delete;

private:
    // The process's locale with the numbers of "C", made once and kept for the
    // process's life, so that only the numbers the writer prints change.
    static locale_t numerosC()
    {
        static const locale_t local = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        return local;
    }

    locale_t anterior_;
};

}  // namespace

LibroExcel::LibroExcel(const QString& ruta, const QString& hoja, Anchos anchos)
    : ruta_(ruta), ajustar_(anchos == Anchos::AjustadosAlContenido)
{
    const QFileInfo destino(ruta);
    // The temporary file is created now, so that a folder that cannot be written is
    // told before any cell is filled; the writer replaces its content on saving.
    temporal_ = destino.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(destino.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    QFile reserva(temporal_);
    if (!reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        noSePuedeCrear(ruta);
    reserva.close();

    const FormaDelArchivo forma;
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    const QByteArray nombreTemporal = QFile::encodeName(temporal_);
    libro_ = workbook_new_opt(nombreTemporal.constData(), &opciones);
    if (!libro_) {
        descartar();
        noSePuedeCrear(ruta);
    }
    const QByteArray nombreHoja = (hoja.isEmpty() ? QStringLiteral("Hoja1") : hoja).toUtf8();
    if (workbook_validate_sheet_name(libro_, nombreHoja.constData()) != LXW_NO_ERROR) {
        descartar();
        throw AppError(kErrorLibro, QStringLiteral("El nombre de hoja \"%1\" no es válido.").arg(hoja));
    }
    hoja_ = workbook_add_worksheet(libro_, nombreHoja.constData());
    if (!hoja_) {
        descartar();
        noSePuedeCrear(ruta);
    }
    formatoFecha_ = formatoNumerico(libro_, kFormatoFecha);
    formatoHora_ = formatoNumerico(libro_, kFormatoHora);
    formatoFechaHora_ = formatoNumerico(libro_, kFormatoFechaHora);
}

LibroExcel::~LibroExcel()
{
    descartar();
}

void LibroExcel::descartar()
{
    // Closing, not freeing: only closing lets go of the rows already spilled to the
    // writer's own temporary file. What it writes goes to our temporary name, removed below.
    if (libro_) {
        const FormaDelArchivo forma;
        workbook_close(libro_);
    }
    libro_ = nullptr;
    if (!temporal_.isEmpty())
        QFile::remove(temporal_);
    temporal_.clear();
}

void LibroExcel::comprobar(int error, int fila, int columna) const
{
    if (error != LXW_NO_ERROR)
        throw AppError(kErrorLibro,
            QStringLiteral("No se puede escribir la celda de la fila %1, columna %2.").arg(fila).arg(columna));
}

void LibroExcel::medir(int columna, qsizetype caracteres)
{
    if (!ajustar_)
        return;
    if (anchos_.size() < std::size_t(columna))
        anchos_.resize(std::size_t(columna), 0);
    anchos_[std::size_t(columna - 1)] = std::max(anchos_[std::size_t(columna - 1)], caracteres);
}

void LibroExcel::texto(int fila, int columna, const QString& texto)
{
    if (texto.isEmpty())
        return;
    QString cabe = texto.left(kMaxTexto);
    if (cabe.size() < texto.size() && cabe.back().isHighSurrogate())
        cabe.chop(1);
    const QByteArray utf8 = cabe.toUtf8();
    const auto [f, c] = posicion(fila, columna);
    const FormaDelArchivo forma;  // a new row prints the numbers of the one before
    comprobar(worksheet_write_string(hoja_, f, c, utf8.constData(), nullptr), fila, columna);
    medir(columna, cabe.size());
}

void LibroExcel::numero(int fila, int columna, double numero)
{
    // A spreadsheet number cannot be infinite or undefined; its text keeps what it was.
    if (!std::isfinite(numero)) {
        texto(fila, columna, QString::number(numero));
        return;
    }
    const auto [f, c] = posicion(fila, columna);
    const FormaDelArchivo forma;
    comprobar(worksheet_write_number(hoja_, f, c, numero, nullptr), fila, columna);
    if (ajustar_)
        medir(columna, QString::number(numero, 'g', 10).size());
}

void LibroExcel::logico(int fila, int columna, bool valor)
{
    const auto [f, c] = posicion(fila, columna);
    const FormaDelArchivo forma;
    comprobar(worksheet_write_boolean(hoja_, f, c, valor, nullptr), fila, columna);
    medir(columna, 9);  // "VERDADERO"
}

void LibroExcel::fechaSerial(int fila, int columna, double serial, lxw_format* formato, int caracteres)
{
    const auto [f, c] = posicion(fila, columna);
    const FormaDelArchivo forma;
    comprobar(worksheet_write_number(hoja_, f, c, serial, formato), fila, columna);
    medir(columna, caracteres);
}

void LibroExcel::fecha(int fila, int columna, const QDate& fecha)
{
    if (!fecha.isValid())
        return;
    // The spreadsheet has no dates before 1900; such a date is kept as its text.
    if (fecha.year() < 1900) {
        texto(fila, columna, fecha.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    fechaSerial(fila, columna, serialFecha(fecha), formatoFecha_, 10);
}

void LibroExcel::hora(int fila, int columna, const QTime& hora)
{
    if (hora.isValid())
        fechaSerial(fila, columna, serialHora(hora), formatoHora_, 8);
}

void LibroExcel::fechaHora(int fila, int columna, const QDateTime& fechaHora)
{
    if (!fechaHora.isValid())
        return;
    if (fechaHora.date().year() < 1900) {
        texto(fila, columna, fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        return;
    }
    fechaSerial(fila, columna, serialFecha(fechaHora.date()) + serialHora(fechaHora.time()), formatoFechaHora_, 16);
}

void LibroExcel::valor(int fila, int columna, const QVariant& valor)
{
    if (valor.isNull())
        return;
    if (esTipoNumerico(valor.typeId())) {
        numero(fila, columna, valor.toDouble());
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Bool:
        logico(fila, columna, valor.toBool());
        return;
    case QMetaType::QDate:
        fecha(fila, columna, valor.toDate());
        return;
    case QMetaType::QTime:
        hora(fila, columna, valor.toTime());
        return;
    case QMetaType::QDateTime:
        fechaHora(fila, columna, valor.toDateTime());
        return;
    case QMetaType::QByteArray:
        texto(fila, columna, QString::fromUtf8(valor.toByteArray()));
        return;
    default:
        if (!valor.canConvert<QString>())
            throw AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
        texto(fila, columna, valor.toString());
    }
}

void LibroExcel::guardar()
{
    const FormaDelArchivo forma;  // the widths, and the rows still held, are printed now
    for (std::size_t c = 0; c < anchos_.size(); ++c)
        if (anchos_[c] > 0)
            worksheet_set_column(hoja_, lxw_col_t(c), lxw_col_t(c), double(std::min<qsizetype>(anchos_[c] + 2, 255)),
                                 nullptr);
    const lxw_error cerrado = workbook_close(libro_);  // frees the workbook whatever happens
    libro_ = nullptr;
    if (cerrado != LXW_NO_ERROR) {
        descartar();
        throw AppError(kErrorArchivo, QStringLiteral("No se puede escribir el archivo \"%1\".").arg(ruta_));
    }
    // rename() puts the new file in place in one step, replacing an older one.
    if (std::rename(QFile::encodeName(temporal_).constData(), QFile::encodeName(ruta_).constData()) != 0) {
        descartar();
        noSePuedeCrear(ruta_);
    }
    temporal_.clear();
}

}  // namespace forrax::files
