#pragma once

#include <QString>
#include <QStringView>

namespace forrax::util {

// A text assembled piece by piece. Its capacity grows by whole chunks (8192
// characters unless set otherwise), so that Capacity, HeapMinimize and the
// overflow limits behave as the old builder's did; the storage itself is a
// QString that grows geometrically, so an append never copies the whole text.
// Lengths, indexes and capacities count UTF-16 code units; the limits are
// those of 32-bit byte counts (two bytes per character).
class cStringBuilder {
public:
    enum class Comparacion { Binaria, Texto };  // exact code units, or letters without regard to case

    int Length() const { return int(contenido_.size()); }
    int Capacity() const { return capacidadBytes_ / 2; }
    int ChunkSize() const { return chunkBytes_ / 2; }
    // Raises error 6 when the chunk in bytes would not fit 32 bits, error 5 when below one character.
    void setChunkSize(int caracteres);

    // The content; the empty text when there is none.
    QString toString() const { return contenido_; }
    // Replaces the whole content; the empty text also gives back the capacity.
    void setTheString(QStringView texto);
    // Empties the content and the capacity; the chunk stays.
    void Clear();

    void Append(QStringView texto);
    void AppendNL(QStringView texto);
    // Puts the text before the character at a 0-based index (Length appends);
    // raises error 9 past the content, and nothing changes.
    void Insert(int indice, QStringView texto);
    // Removes characters from a 0-based index; raises error 9 past the content.
    void Remove(int indice, int cantidad);
    // The 1-based position of the first occurrence from a 1-based start, 0 when
    // there is none (an empty text is found nowhere).
    int Find(QStringView texto, int inicio = 1, Comparacion modo = Comparacion::Binaria) const;
    // Gives back spare capacity by whole chunks, keeping at most one chunk of room.
    void HeapMinimize();

private:
    qint64 usadosBytes() const { return qint64(contenido_.size()) * 2; }
    // Raises the capacity by whole chunks until it holds the given bytes.
    void crecer(qint64 necesarios);

    QString contenido_;
    qint32 chunkBytes_ = 16384;
    qint32 capacidadBytes_ = 0;
};

}  // namespace forrax::util
