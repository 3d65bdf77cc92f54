/*
 * Reads one named sheet of an Excel workbook into a HojaLeida, choosing by the file's first bytes
 * between a zip of XML parts, read with minizip and QXmlStreamReader, and the old binary form,
 * read with FreeXL. In the zip form the workbook part leads to the sheet's part through its
 * relations, and the shared texts and the styles are loaded before the cells, which refer to them
 * by index. Both readers count rows and columns from 1 and give numbers as double, so the caller
 * need not know the format. A sheet that is not found gives none, while a file that neither
 * library can open throws AppError.
 */
#include "production/LibroExcelLectura.h"

#include <algorithm>
#include <memory>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <freexl.h>
#include <minizip/unzip.h>

#include "platform/base/AppError.h"

namespace forrax::production {

namespace {

// Spreadsheet day numbers count from 30 December 1899, or from 1 January 1904 in a
// workbook of the 1904 date system (made on old Macs).
QDate fechaDeSerial(double serial, bool sistema1904)
{
    // The conversion drops the time of day: 45000.75 is 45000 days after the base, 15 March 2023,
    // a day that a 1904 workbook holds as 43538. The 1899 base agrees with Excel from 1 March 1900
    // on, since Excel counts a 29 February 1900 that never existed.
    return (sistema1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(qint64(serial));
}

[[noreturn]] void ilegible(const QString& ruta, const QString& motivo)
{
    throw AppError(AppError::kFileAccess,
        QStringLiteral("No se pudo leer el libro %1: %2").arg(QFileInfo(ruta).fileName(), motivo));
}

// ---- .xlsx: a zip of XML parts ----

struct CerrarZip {
    // minizip's handle is a plain void pointer, so the unique_ptr needs its own way to close it.
    void operator()(void* zip) const { unzClose(zip); }
};

// Keeps the archive open while its parts are read. Though const, parte() moves the archive's
// current file, so its calls must follow one another and not overlap.
class Zip {
public:
    explicit Zip(const QString& ruta)
        : ruta_(ruta)
        , zip_(unzOpen64(QFile::encodeName(ruta).constData()))
    {
        if (!zip_)
            ilegible(ruta, QStringLiteral("no es un libro de Excel"));
    }
    // The part's bytes; empty when the workbook lacks it.
    QByteArray parte(const QString& nombre) const
    {
        // The 0 leaves letter case to the platform's default. An absent part is no error here,
        // because a workbook without texts may have no shared strings; an XML reader over no bytes
        // simply finds no elements.
        if (unzLocateFile(zip_.get(), nombre.toUtf8().constData(), 0) != UNZ_OK)
            return {};
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(zip_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(zip_.get()) != UNZ_OK)
            ilegible(ruta_, nombre);
        QByteArray datos(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        const int leidos = unzReadCurrentFile(zip_.get(), datos.data(), unsigned(datos.size()));
        unzCloseCurrentFile(zip_.get());
        // A negative count is a read error and a short one a cut part; either differs from the
        // size the archive declares.
        if (leidos != datos.size())
            ilegible(ruta_, nombre);
        return datos;
    }

private:
    QString ruta_;
    std::unique_ptr<void, CerrarZip> zip_;
};

// Where a sheet of the workbook is, and how the workbook counts its days.
struct HojaDelLibro {
    QString parte;  // empty when the workbook has no sheet of that name
    bool sistema1904 = false;
};

// The part of the sheet of that name, from the workbook and its relations.
HojaDelLibro parteDeHoja(const Zip& zip, const QString& nombre)
{
    HojaDelLibro hoja;
    QString relacion;
    QXmlStreamReader libro(zip.parte(QStringLiteral("xl/workbook.xml")));
    while (!libro.atEnd()) {
        libro.readNext();
        if (libro.isStartElement() && libro.name() == QLatin1String("workbookPr")) {
            const QStringView valor = libro.attributes().value(QLatin1String("date1904"));
            // XML booleans may be written as a digit or as a word, so both forms are accepted.
            hoja.sistema1904 = valor == QLatin1String("1") || valor.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (libro.isStartElement() && libro.name() == QLatin1String("sheet")
            && libro.attributes().value(QLatin1String("name")).compare(nombre, Qt::CaseInsensitive) == 0) {
            // The attribute is written r:id, and name() leaves the prefix out, so it is found
            // whatever prefix the writer chose; sheetId does not match.
            for (const QXmlStreamAttribute& a : libro.attributes())
                if (a.name() == QLatin1String("id"))
                    relacion = a.value().toString();
            // workbookPr comes before the sheets in a workbook part, so the date system is already
            // known when the search stops.
            break;
        }
    }
    if (relacion.isEmpty())
        return hoja;
    QXmlStreamReader relaciones(zip.parte(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relaciones.atEnd()) {
        relaciones.readNext();
        if (relaciones.isStartElement() && relaciones.attributes().value(QLatin1String("Id")) == relacion) {
            const QString destino = relaciones.attributes().value(QLatin1String("Target")).toString();
            // A target is relative to xl/ unless it starts with a slash: "worksheets/sheet1.xml"
            // becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" just loses its
            // slash, as zip entries have none.
            hoja.parte = destino.startsWith(QLatin1Char('/')) ? destino.mid(1) : QStringLiteral("xl/") + destino;
            break;
        }
    }
    return hoja;
}

// Cells point to these texts by position, so each si element must add one entry, even an empty
// one. A text with mixed formatting is split into several t elements, joined here: "Ro" and "deo"
// give "Rodeo".
QStringList textosCompartidos(const Zip& zip)
{
    QStringList textos;
    QXmlStreamReader xml(zip.parte(QStringLiteral("xl/sharedStrings.xml")));
    QString actual;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            actual.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            actual += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
            textos << actual;
    }
    return textos;
}

// Whether a number format shows a date: the built-in date forms, or a code with a day,
// month or year outside quoted text and brackets.
bool formatoDeFecha(int id, const QString& codigo)
{
    // Built-in formats are known by their number alone and usually have no code in the styles
    // part, so they are settled before the code is looked at.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    bool literal = false;
    bool corchete = false;
    // "dd/mm/yyyy" is a date at its first letter, and "hh:mm" counts as one through its m. The d
    // of [Red]0 or of a quoted "dias" does not count.
    for (const QChar c : codigo) {
        if (c == QLatin1Char('"'))
            literal = !literal;
        else if (c == QLatin1Char('['))
            corchete = true;
        else if (c == QLatin1Char(']'))
            corchete = false;
        else if (!literal && !corchete && QStringLiteral("dmyDMY").contains(c))
            return true;
    }
    return false;
}

// For each cell style (the "s" of a cell), whether it shows a date.
QVector<bool> estilosDeFecha(const Zip& zip)
{
    QHash<int, QString> codigos;
    QVector<bool> fechas;
    // xf elements also appear under cellStyleXfs, but a cell's style counts those of cellXfs
    // alone; taking both would shift the indexes.
    bool enCeldas = false;
    QXmlStreamReader xml(zip.parte(QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codigos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.name() == QLatin1String("cellXfs"))
            enCeldas = xml.isStartElement();
        else if (enCeldas && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            // The format codes are complete by now, since numFmts comes before cellXfs in the
            // styles part. An id without a code gives an empty one, which leaves the decision to
            // the built-in numbers.
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            fechas << formatoDeFecha(id, codigos.value(id));
        }
    }
    return fechas;
}

// "AB12" as row 12, column 28.
std::pair<int, int> posicion(QStringView referencia)
{
    int columna = 0;
    qsizetype i = 0;
    // Letters count in base 26 without a zero, A being 1 and Z 26: for "AB", 1 * 26 + 2 = 28. The
    // loop stops at the first digit, where the row begins.
    for (; i < referencia.size() && referencia[i].isLetter(); ++i)
        columna = columna * 26 + (referencia[i].toUpper().unicode() - 'A' + 1);
    return { referencia.mid(i).toInt(), columna };
}

std::optional<HojaLeida> leerXlsx(const QString& ruta, const QString& nombre, int filas, int columnas)
{
    const Zip zip(ruta);
    const HojaDelLibro hojaDelLibro = parteDeHoja(zip, nombre);
    const QString& parte = hojaDelLibro.parte;
    if (parte.isEmpty())
        return std::nullopt;
    const QStringList compartidos = textosCompartidos(zip);
    const QVector<bool> fechas = estilosDeFecha(zip);
    HojaLeida hoja;
    QXmlStreamReader xml(zip.parte(parte));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("c"))
            continue;
        const auto [fila, columna] = posicion(xml.attributes().value(QLatin1String("r")));
        const QString tipo = xml.attributes().value(QLatin1String("t")).toString();
        const int estilo = xml.attributes().value(QLatin1String("s")).toInt();
        QString valor;
        bool hay = false;
        bool formula = false;
        // Walks the children of the cell and stops at its end tag, so each child has to be
        // consumed whole, by reading its text or by skipping it.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("is")) {
                // An inline text sits in elements nested under "is", where a plain readElementText
                // would raise an error at the first child.
                valor = xml.name() == QLatin1String("v") ? xml.readElementText()
                                                         : xml.readElementText(QXmlStreamReader::IncludeChildElements);
                hay = true;
            } else {
                formula = formula || xml.name() == QLatin1String("f");
                xml.skipCurrentElement();
            }
        }
        if (fila > filas || columna > columnas)
            continue;
        // A writer that does not calculate leaves a formula without its value, or with
        // an empty one.
        if (formula && valor.isEmpty()) {
            hoja.ponerSinCalcular(fila, columna);
            continue;
        }
        // A cell that carries just a style has no value; not storing it makes it read as empty.
        if (!hay)
            continue;
        // For type "s" the value is an index from 0, so 3 means the fourth shared text. Errors
        // such as "#DIV/0!" are kept as text, so they do not pass for a number. What remains is
        // numeric and becomes a date by its style alone, except booleans, which stay 1 or 0.
        if (tipo == QLatin1String("s"))
            hoja.poner(fila, columna, compartidos.value(valor.toInt()));
        else if (tipo == QLatin1String("str") || tipo == QLatin1String("inlineStr") || tipo == QLatin1String("e"))
            hoja.poner(fila, columna, valor);
        else if (estilo < fechas.size() && fechas[estilo] && tipo != QLatin1String("b"))
            hoja.poner(fila, columna, fechaDeSerial(valor.toDouble(), hojaDelLibro.sistema1904));
        else
            hoja.poner(fila, columna, valor.toDouble());
    }
    // Malformed XML merely ends the loop above; without this test a sheet cut short would be
    // returned as if it were whole.
    if (xml.hasError())
        ilegible(ruta, xml.errorString());
    return hoja;
}

// ---- .xls: the old binary workbook ----

struct CerrarXls {
    void operator()(const void* xls) const { freexl_close(xls); }
};

QVariant valorXls(const FreeXL_CellValue& celda)
{
    switch (celda.type) {
    case FREEXL_CELL_INT:
        // Widened to double so that callers testing for QMetaType::Double see one kind of number
        // from both formats.
        return double(celda.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return celda.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(celda.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // FreeXL gives dates as text, with the time after the day: the first ten characters of
        // "2026-03-05 06:30:00" are the day.
        return QDate::fromString(QString::fromLatin1(celda.value.text_value).left(10), Qt::ISODate);
    case FREEXL_CELL_TIME:
        return QString::fromLatin1(celda.value.text_value);
    default:
        // Invalid, so the caller does not store the cell and it reads as empty.
        return {};
    }
}

std::optional<HojaLeida> leerXls(const QString& ruta, const QString& nombre, int filas, int columnas)
{
    const void* abierto = nullptr;
    if (freexl_open(QFile::encodeName(ruta).constData(), &abierto) != FREEXL_OK)
        ilegible(ruta, QStringLiteral("no es un libro de Excel"));
    // Owned from here on, so that each return and throw below closes the workbook.
    const std::unique_ptr<const void, CerrarXls> xls(abierto);
    unsigned int hojas = 0;
    freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &hojas);
    for (unsigned short i = 0; i < hojas; ++i) {
        const char* nombreHoja = nullptr;
        if (freexl_get_worksheet_name(xls.get(), i, &nombreHoja) != FREEXL_OK
            || QString::fromUtf8(nombreHoja).compare(nombre, Qt::CaseInsensitive) != 0)
            continue;
        unsigned int ultimaFila = 0;
        unsigned short ultimaColumna = 0;
        if (freexl_select_active_worksheet(xls.get(), i) != FREEXL_OK
            || freexl_worksheet_dimensions(xls.get(), &ultimaFila, &ultimaColumna) != FREEXL_OK)
            ilegible(ruta, QStringLiteral("la hoja %1").arg(nombre));
        // The dimensions are read as the last row and column; a cell past the sheet is no cell.
        HojaLeida hoja;
        // FreeXL counts from 0 and HojaLeida from 1: with filas 64999 the last f is 64998, stored
        // as row 64999. Both limits must be at least 1, since 0 - 1 made unsigned would become a
        // huge bound.
        for (unsigned int f = 0; f <= std::min(ultimaFila, unsigned(filas - 1)); ++f) {
            for (unsigned c = 0; c <= std::min<unsigned>(ultimaColumna, unsigned(columnas - 1)); ++c) {
                FreeXL_CellValue celda {};
                if (freexl_get_cell_value(xls.get(), f, static_cast<unsigned short>(c), &celda) == FREEXL_OK)
                    if (const QVariant v = valorXls(celda); v.isValid())
                        hoja.poner(int(f) + 1, int(c) + 1, v);
            }
        }
        return hoja;
    }
    return std::nullopt;
}

} // namespace

std::optional<HojaLeida> leerHojaExcel(const QString& ruta, const QString& nombre, int filas, int columnas)
{
    // Opened here first so that a file that cannot be opened is told apart from one that is no
    // workbook; it is closed again because the libraries open it by its path.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw AppError(
            AppError::kFileNotFound, QStringLiteral("No se encontro el libro %1").arg(QFileInfo(ruta).fileName()));
    const QByteArray inicio = archivo.read(4);
    archivo.close();
    // A zip starts "PK"; anything else is taken for the old binary form.
    if (inicio.startsWith("PK"))
        return leerXlsx(ruta, nombre, filas, columnas);
    return leerXls(ruta, nombre, filas, columnas);
}

} // namespace forrax::production
