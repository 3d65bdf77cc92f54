/*
 * Holds a text in a QString next to a separate capacity figure in bytes; the figure is bookkeeping
 * and reserves no memory. Operations that add text work out the total they need and go through
 * crecer before they touch the content, so an overflow error leaves the text as it was. Removing
 * characters keeps the capacity, which falls in Clear and HeapMinimize.
 */
#include "util/cStringBuilder.h"

#include <limits>

#include "platform/base/AppError.h"

namespace forrax::util {

namespace {

constexpr qint64 kMaxBytes = std::numeric_limits<qint32>::max();

[[noreturn]] void desbordamiento()
{
    throw AppError(6, QStringLiteral("Desbordamiento"));
}

[[noreturn]] void fueraDeIntervalo()
{
    throw AppError(9, QStringLiteral("El subíndice está fuera del intervalo"));
}

}  // namespace

void cStringBuilder::setChunkSize(int caracteres)
{
    const qint64 bytes = qint64(caracteres) * 2;
    if (bytes > kMaxBytes)
        desbordamiento();
    // A chunk of nothing would make growth loop forever.
    if (caracteres < 1)
        throw AppError(5, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    // The present capacity stays, so it need not be a multiple of the new chunk.
    chunkBytes_ = qint32(bytes);
}

void cStringBuilder::setTheString(QStringView texto)
{
    if (texto.isEmpty()) {
        Clear();
        return;
    }
    crecer(qint64(texto.size()) * 2);
    contenido_ = texto.toString();
}

void cStringBuilder::Clear()
{
    contenido_ = QString();
    capacidadBytes_ = 0;
}

void cStringBuilder::Append(QStringView texto)
{
    if (texto.isEmpty())
        return;
    crecer(usadosBytes() + qint64(texto.size()) * 2);
    contenido_.append(texto);
}

void cStringBuilder::AppendNL(QStringView texto)
{
    Append(texto);
    Append(u"\r\n");
}

void cStringBuilder::Insert(int indice, QStringView texto)
{
    if (indice < 0 || qint64(indice) * 2 > usadosBytes())
        fueraDeIntervalo();
    crecer(usadosBytes() + qint64(texto.size()) * 2);
    contenido_.insert(indice, texto);
}

void cStringBuilder::Remove(int indice, int cantidad)
{
    if (indice < 0 || cantidad < 0 || (qint64(indice) + cantidad) * 2 > usadosBytes())
        fueraDeIntervalo();
    contenido_.remove(indice, cantidad);
}

int cStringBuilder::Find(QStringView texto, int inicio, Comparacion modo) const
{
    if (texto.isEmpty())
        return 0;
    const qsizetype desde = inicio > 0 ? inicio - 1 : 0;
    const Qt::CaseSensitivity cs = modo == Comparacion::Texto ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return int(QStringView(contenido_).indexOf(texto, desde, cs) + 1);
}

void cStringBuilder::HeapMinimize()
{
    // With chunks of 16384 bytes, a capacity of 49152 and 10000 used, 22768 bytes are in excess;
    // rounded up that is 2 chunks, which leaves 16384.
    const qint64 sobra = qint64(capacidadBytes_) - usadosBytes() - chunkBytes_;
    if (sobra > 0) {
        const qint64 chunks = (sobra + chunkBytes_ - 1) / chunkBytes_;
        capacidadBytes_ = qint32(capacidadBytes_ - chunks * chunkBytes_);
    }
    contenido_.squeeze();
}

void cStringBuilder::crecer(qint64 necesarios)
{
    if (necesarios <= capacidadBytes_)
        return;
    // Rounds up to whole chunks: from 16384 bytes, a need of 20000 adds one chunk and gives 32768.
    // The sum is 64-bit so that the limit is tested before narrowing.
    const qint64 chunks = (necesarios - capacidadBytes_ + chunkBytes_ - 1) / chunkBytes_;
    const qint64 nueva = capacidadBytes_ + chunks * chunkBytes_;
    if (nueva > kMaxBytes)
        desbordamiento();
    capacidadBytes_ = qint32(nueva);
}

}  // namespace forrax::util
