#include "report_runner/CargaReporte.h"

#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "report_runner/EcuacionColumna.h"

namespace forrax::report_runner {

namespace {

const QString kPrefijoSeteo = QStringLiteral("op");

QStringList textos(const QVector<QVariant>& fila)
{
    QStringList out;
    out.reserve(fila.size());
    for (const QVariant& v : fila)
        out << (v.isNull() ? QString() : v.toString());
    return out;
}

// The evaluator of a listing: each expression is read once, at its first row, however
// many rows it works out.
Evaluador evaluadorDeLectura()
{
    auto leidas = std::make_shared<std::map<QString, EcuacionColumna>>();
    return [leidas](const QString& expresion, const QVector<QVariant>& fila) {
        auto leida = leidas->find(expresion);
        if (leida == leidas->end())
            leida = leidas->emplace(expresion, EcuacionColumna(expresion)).first;
        return leida->second.calcular(textos(fila));
    };
}

// Works out every expression column of a row; an expression that cannot be worked out
// for the row stops the report naming its column.
void calcularEcuaciones(const std::vector<ColumnaReporte>& columnas, const Evaluador& evaluar, QVector<QVariant>& fila)
{
    for (int c = 0; c < int(columnas.size()) && c < fila.size(); ++c) {
        if (columnas[size_t(c)].tipo != TipoColumna::Ecuacion)
            continue;
        try {
            fila[c] = evaluar(columnas[size_t(c)].ecuacion, fila);
        } catch (const AppError& e) {
            throw AppError(e.number(), QStringLiteral("Columna %1: %2").arg(columnas[size_t(c)].titulo, e.description()));
        }
    }
}

}  // namespace

std::vector<BotonOpcion> opcionesVisibles(const report_designer::DefinicionReporte& reporte)
{
    std::vector<BotonOpcion> out;
    for (int i = 0; i < report_designer::kOpcionesPorReporte; ++i) {
        const report_designer::OpcionReporte& o = reporte.opciones[size_t(i)];
        if (o.guardada && !o.nombre.isEmpty())
            out.push_back({i, o.nombre});
    }
    return out;
}

std::optional<int> opcionInicial(const std::vector<BotonOpcion>& opciones, std::optional<int> guardada)
{
    for (const BotonOpcion& b : opciones)
        if (guardada && b.numero == *guardada)
            return b.numero;
    if (opciones.empty())
        return std::nullopt;
    return opciones.front().numero;
}

ListaFiltro listaDeFiltro(const QStringList& valores)
{
    if (valores.isEmpty())
        return {{kNoExistenDatos}, kNoExistenDatos};
    return {valores, kSeleccione};
}

QStringList valoresDeFiltro(db::ConsultaUsuario& consulta, const QString& sql)
{
    QStringList out;
    for (const QVector<QVariant>& fila : consulta.leer(sql).filas)
        out << (fila.isEmpty() || fila.first().isNull() ? QString() : fila.first().toString());
    return out;
}

QString archivoDeSeteos(const QString& carpeta, const QString& titulo)
{
    QString nombre;
    for (const QChar c : titulo)
        nombre += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    if (nombre.startsWith(u'.') || nombre.trimmed().isEmpty())
        nombre.replace(0, 1, u'_');
    return QDir(carpeta).filePath(nombre + QStringLiteral(".ini"));
}

std::optional<int> leerSeteos(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.exists()) {
        if (archivo.open(QIODevice::WriteOnly))
            archivo.close();
        return std::nullopt;
    }
    if (!archivo.open(QIODevice::ReadOnly))
        throw AppError(75, QStringLiteral("No se puede leer %1: %2").arg(ruta, archivo.errorString()));
    const QString linea = QString::fromUtf8(archivo.readLine()).remove(u'\r').remove(u'\n');
    for (int i = 0; i < report_designer::kOpcionesPorReporte; ++i)
        if (linea == kPrefijoSeteo + QString::number(i))
            return i;
    return std::nullopt;
}

void guardarSeteos(const QString& ruta, std::optional<int> opcion)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        throw AppError(75, QStringLiteral("No se puede escribir %1: %2").arg(ruta, archivo.errorString()));
    if (opcion)
        archivo.write((kPrefijoSeteo + QString::number(*opcion) + QStringLiteral("\r\n")).toUtf8());
    if (!archivo.commit())
        throw AppError(75, QStringLiteral("No se puede escribir %1: %2").arg(ruta, archivo.errorString()));
}

std::vector<ColumnaReporte> columnasDeOpcion(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                                             const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                                             const db::Dialect& dialect)
{
    ValoresElegidos nada{{}, valores.desde, valores.hasta};
    return columnasReporte(consulta.columnas(textoConsulta(preparada, nada, dialect)), opcion);
}

QVector<QVector<QVariant>> filasDeDetalle(db::ConsultaUsuario& consulta, const ConsultaPreparada& preparada,
                                          const ValoresElegidos& valores, const QVector<QVariant>& fila,
                                          const db::Dialect& dialect)
{
    if (preparada.subSql.empty())
        return {};
    return consulta.leer(textoDetalle(preparada, valores, fila, dialect)).filas;
}

LecturaReporte::LecturaReporte(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                               const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                               const db::Dialect& dialect)
    : lectura_(consulta.abrir(textoConsulta(preparada, valores, dialect))),
      columnas_(columnasReporte(lectura_.columnas(), opcion)),
      evaluar_(evaluadorDeLectura()),
      fusion_(lectura_.columnas(), opcion.agrupa, evaluar_)
{
    conDetalle_ = !preparada.subSql.empty() && !fusion_.agrupa();
}

QVector<QVector<QVariant>> LecturaReporte::siguientes(int cuantas)
{
    QVector<QVector<QVariant>> leidas = lectura_.leer(cuantas);
    const bool fin = lectura_.terminada();
    if (!fusion_.agrupa()) {
        for (QVector<QVariant>& fila : leidas)
            calcularEcuaciones(columnas_, evaluar_, fila);
        terminada_ = fin;
        return leidas;
    }
    QVector<QVector<QVariant>> out;
    for (const QVector<QVariant>& fila : leidas)
        if (std::optional<QVector<QVariant>> cerrada = fusion_.agregar(fila))
            out << *cerrada;
    if (fin)
        if (std::optional<QVector<QVariant>> ultima = fusion_.terminar())
            out << *ultima;
    terminada_ = fin;
    return out;
}

ResultadoReporte ejecutarReporte(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                                 const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                                 const db::Dialect& dialect)
{
    LecturaReporte lectura(consulta, opcion, preparada, valores, dialect);
    ResultadoReporte out{lectura.columnas(), {}, false};
    while (!lectura.terminada())
        out.filas += lectura.siguientes(consulta.opciones().topeFilas + 1);
    out.recortada = lectura.recortada();
    return out;
}

QStringList captionsDeGrilla(const std::vector<ColumnaReporte>& columnas)
{
    QStringList out;
    for (const ColumnaReporte& c : columnas) {
        switch (c.tipo) {
        case TipoColumna::Suma:
            out << c.titulo + u'\'';
            break;
        case TipoColumna::Promedio:
            out << c.titulo + u'^';
            break;
        default:
            out << c.titulo;
        }
    }
    return out;
}

QString tituloDeImpresion(const QString& reporte, const std::optional<std::pair<QDate, QDate>>& fechas,
                          const std::vector<FiltroElegido>& filtros)
{
    QString titulo = reporte;
    if (fechas)
        titulo += QStringLiteral(" - Desde: ") + core::formatoFecha(fechas->first) + QStringLiteral(" Hasta: ") +
                  core::formatoFecha(fechas->second);
    for (const FiltroElegido& f : filtros)
        if (!f.texto.isEmpty() && f.texto != kSeleccione)
            titulo += u'\n' + f.nombre + u' ' + f.texto;
    return titulo;
}

QDate diaDeFila(const QStringList& titulos, const QVector<QVariant>& fila, const QDate& hoy)
{
    const int columna = titulos.indexOf(QRegularExpression(QStringLiteral("^fecha$"), QRegularExpression::CaseInsensitiveOption));
    if (columna < 0)
        return hoy;
    const QVariant valor = fila.value(columna);
    const QDate dia = diaDeValor(valor);
    if (!dia.isValid())
        throw AppError(13, QStringLiteral("No coinciden los tipos: \"%1\" no es una fecha.").arg(valor.toString()));
    return dia;
}

}  // namespace forrax::report_runner
