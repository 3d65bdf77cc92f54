// The reader of the workbooks the tests write: a program of its own, because QuaZip
// carries its own copy of the minizip functions that libxlsxwriter calls, and the
// two cannot share a process. Prints the first worksheet as JSON (see
// tst_excel_lector.h); exits 1 with the reason on stderr when the file is no workbook.
#include <cmath>
#include <cstdio>

#include <QCoreApplication>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QVector>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

enum class Forma { Numero, Fecha, Hora, FechaHora };

// Gives the bytes of one zip entry. error is written only on failure, so several calls can share
// one string and be checked once; after two failures it holds the later reason. An absent entry
// that is not required gives empty bytes and leaves error alone, but an entry that is there and
// cannot be opened is an error either way.
QByteArray parte(QuaZip& zip, const QString& nombre, bool requerida, QString& error)
{
    if (!zip.setCurrentFile(nombre)) {
        if (requerida)
            error = QStringLiteral("missing part ") + nombre;
        return {};
    }
    QuaZipFile archivo(&zip);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read part ") + nombre;
        return {};
    }
    return archivo.readAll();
}

// The form a number format shows its number in.
Forma formaDe(int numFmtId, const QString& codigo)
{
    // The predefined ids are decided before the code is looked at, because a workbook may use them
    // without a numFmt element of its own, and codigo is then empty. Id 14 is a date even so.
    if ((numFmtId >= 14 && numFmtId <= 17) || (numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 50 && numFmtId <= 58))
        return Forma::Fecha;
    if ((numFmtId >= 18 && numFmtId <= 21) || (numFmtId >= 45 && numFmtId <= 47))
        return Forma::Hora;
    if (numFmtId == 22)
        return Forma::FechaHora;
    QString sinTexto = codigo;
    // Quoted text and bracketed parts go first, since their letters would be taken for date or
    // time fields: both [Red]0.00 and 0 "dias" hold a d and still show plain numbers.
    sinTexto.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
    // The letter m decides nothing, as it stands for months and for minutes; y or d marks a date,
    // h or s a time. So yyyy-mm-dd hh:mm is FechaHora and mm:ss is Hora.
    const bool fecha = sinTexto.contains(QLatin1Char('y'), Qt::CaseInsensitive)
        || sinTexto.contains(QLatin1Char('d'), Qt::CaseInsensitive);
    const bool hora = sinTexto.contains(QLatin1Char('h'), Qt::CaseInsensitive)
        || sinTexto.contains(QLatin1Char('s'), Qt::CaseInsensitive);
    if (fecha && hora)
        return Forma::FechaHora;
    return fecha ? Forma::Fecha : hora ? Forma::Hora : Forma::Numero;
}

// The forms of the cell styles, by style index.
QVector<Forma> leerEstilos(const QByteArray& xml)
{
    // Format codes by id, filled from the numFmt elements, which stand before cellXfs in a styles
    // part and so are known by the time an xf asks for one.
    QHash<int, QString> codigos;
    QVector<Forma> formas;
    QXmlStreamReader r(xml);
    // True between the tags of cellXfs. The xf elements of other lists, such as cellStyleXfs, must
    // not be added: a cell's s attribute is a position in cellXfs alone, and extra entries would
    // shift it.
    bool enXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"numFmt")
            codigos.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                r.attributes().value(QLatin1String("formatCode")).toString());
        else if (r.isStartElement() && r.name() == u"cellXfs")
            enXfs = true;
        else if (r.isEndElement() && r.name() == u"cellXfs")
            enXfs = false;
        else if (enXfs && r.isStartElement() && r.name() == u"xf") {
            const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
            formas.append(formaDe(id, codigos.value(id)));
        }
    }
    return formas;
}

// Every text under the current element, runs of rich text joined.
QString textoDe(QXmlStreamReader& r)
{
    QString texto;
    // The reader must stand on the start tag of the element to collect. Its name is kept because
    // the reader moves on, and the matching end tag is what stops the loop.
    const QString fin = r.name().toString();
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"t")
            texto += r.readElementText();
        else if (r.isEndElement() && r.name() == fin)
            break;
    }
    return texto;
}

// Adds one text per si element, even an empty one, because cells refer to a text by its position.
// Empty input, as from a workbook without this part, gives an empty list.
QStringList leerCompartidos(const QByteArray& xml)
{
    QStringList textos;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            textos.append(textoDe(r));
    }
    return textos;
}

// Turns a serial number into the typed form. The whole part counts days and the fraction is the
// share of a day: 45285.354166667 shown as FechaHora gives dt:2023-12-25 08:30:00.
QString comoForma(double v, Forma forma)
{
    if (forma == Forma::Numero)
        return QStringLiteral("n:") + QString::number(v, 'g', 15);
    double dias = std::floor(v);
    // Rounded, not cut: 08:30 is stored as a fraction that may come out a hair under 30600
    // seconds, and cutting it would give 08:29:59.
    const int segundos = int(std::lround((v - dias) * 86400.0));
    const QTime hora = QTime(0, 0).addSecs(segundos);
    // The spreadsheet counts 29/02/1900, which never was; days before it are one less.
    const QDate fecha = QDate(1899, 12, 30).addDays(qint64(dias < 61 ? dias + 1 : dias));
    const QString textoHora = hora.toString(QStringLiteral("HH:mm:ss"));
    const QString textoFecha = fecha.toString(Qt::ISODate);
    switch (forma) {
    case Forma::Fecha:
        // A time hidden by a date format is still written out, so a test notices a value that
        // should have been a whole day.
        return QStringLiteral("d:") + textoFecha + (segundos ? QLatin1Char(' ') + textoHora : QString());
    case Forma::Hora:
        // 0.5 gives t:12:00:00, while 1.5 keeps its day and gives t:1900-01-01 12:00:00.
        return QStringLiteral("t:") + (dias != 0 ? textoFecha + QLatin1Char(' ') : QString()) + textoHora;
    default:
        return QStringLiteral("dt:") + textoFecha + QLatin1Char(' ') + textoHora;
    }
}

// Finds the zip path of the first sheet in two steps: workbook.xml gives the sheet's relationship
// id, and the relationships part gives the target of that id. The names of all the sheets are
// added to hojas on the way. Empty when no relationship matches.
QString destinoPrimeraHoja(const QByteArray& libro, const QByteArray& relaciones, QStringList& hojas)
{
    QString id;
    QXmlStreamReader r(libro);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"sheet") {
            hojas.append(r.attributes().value(QLatin1String("name")).toString());
            // Once an id is found, later sheets add just their names. The attribute is matched by
            // its local name, so its namespace prefix does not matter, and sheetId is not mistaken
            // for it.
            if (id.isEmpty())
                for (const QXmlStreamAttribute& a : r.attributes())
                    if (a.name() == u"id")
                        id = a.value().toString();
        }
    }
    QXmlStreamReader rel(relaciones);
    while (!rel.atEnd()) {
        rel.readNext();
        if (rel.isStartElement() && rel.name() == u"Relationship"
            && rel.attributes().value(QLatin1String("Id")) == id) {
            const QString destino = rel.attributes().value(QLatin1String("Target")).toString();
            // Zip entries have no leading slash. A target of /xl/worksheets/sheet1.xml loses its
            // slash, and worksheets/sheet1.xml, relative to the workbook's folder, gets xl/ in
            // front; both name the same entry.
            return destino.startsWith(QLatin1Char('/')) ? destino.mid(1) : QStringLiteral("xl/") + destino;
        }
    }
    return {};
}


// The first worksheet of the workbook, or the reason it cannot be read.
QJsonObject leer(const QString& ruta, QString& error)
{
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdUnzip)) {
        error = QStringLiteral("not a zip file: ") + ruta;
        return {};
    }
    const QByteArray libro = parte(zip, QStringLiteral("xl/workbook.xml"), true, error);
    const QByteArray relaciones = parte(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), true, error);
    const QVector<Forma> estilos = leerEstilos(parte(zip, QStringLiteral("xl/styles.xml"), true, error));
    // The one part that may be missing: a workbook with no shared texts need not carry it.
    const QStringList compartidos = leerCompartidos(parte(zip, QStringLiteral("xl/sharedStrings.xml"), false, error));
    QStringList hojas;
    const QString destino = destinoPrimeraHoja(libro, relaciones, hojas);
    if (destino.isEmpty() && error.isEmpty())
        error = QStringLiteral("no worksheet");
    const QByteArray hoja = parte(zip, destino, true, error);
    if (!error.isEmpty())
        return {};

    QJsonObject anchos;
    QJsonArray celdas;
    QXmlStreamReader r(hoja);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"col") {
            const int desde = r.attributes().value(QLatin1String("min")).toInt();
            const int hasta = r.attributes().value(QLatin1String("max")).toInt();
            // One col element can cover a range: min 2 and max 4 give the keys "2", "3" and "4"
            // the same width. The keys are texts because JSON allows no others, and LibroLeido
            // turns them back into numbers.
            for (int c = desde; c <= hasta; ++c)
                anchos.insert(QString::number(c), r.attributes().value(QLatin1String("width")).toDouble());
            continue;
        }
        if (r.name() != u"c")
            continue;
        const QString referencia = r.attributes().value(QLatin1String("r")).toString();
        const QString t = r.attributes().value(QLatin1String("t")).toString();
        // A cell without the attribute gets 0, which is the first style.
        const int estilo = r.attributes().value(QLatin1String("s")).toInt();
        QString valor;
        bool conValor = false;
        if (t == u"inlineStr") {
            valor = textoDe(r);
            conValor = true;
        } else {
            // Reads up to the cell's end tag, passing over other children such as a formula, so
            // the outer loop goes on from the next cell.
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") {
                    valor = r.readElementText();
                    conValor = true;
                } else if (r.isEndElement() && r.name() == u"c") {
                    break;
                }
            }
        }
        // A cell that has a style but no value is left out, and LibroLeido::celda() then gives the
        // same empty text as for a cell that does not exist.
        if (!conValor)
            continue;
        QString forma;
        if (t == u"s")
            forma = QStringLiteral("s:") + compartidos.value(valor.toInt());
        else if (t == u"inlineStr" || t == u"str")
            forma = QStringLiteral("s:") + valor;
        else if (t == u"b")
            forma = QStringLiteral("b:") + valor;
        else
            forma = comoForma(valor.toDouble(), estilos.value(estilo, Forma::Numero));
        celdas.append(QJsonObject{{QStringLiteral("r"), referencia},
                                  {QStringLiteral("t"), t.isEmpty() ? QStringLiteral("n") : t},
                                  {QStringLiteral("v"), forma}});
    }
    // Broken or cut-off XML also ends the loop above, so without this check half a sheet would
    // pass for a whole one.
    if (r.hasError()) {
        error = r.errorString();
        return {};
    }
    return {{QStringLiteral("hojas"), QJsonArray::fromStringList(hojas)},
            {QStringLiteral("anchos"), anchos},
            {QStringLiteral("celdas"), celdas}};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: excel_lector WORKBOOK.xlsx\n");
        // A wrong number of arguments has its own exit code, apart from the 1 of an unreadable
        // workbook.
        return 2;
    }
    QString error;
    const QJsonObject libro = leer(app.arguments().at(1), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QByteArray json = QJsonDocument(libro).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
