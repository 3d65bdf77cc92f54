// libgcab's headers come first: they use words that Qt defines as macros.
#include <libgcab.h>

#include "platform/files/Cabinet.h"

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "platform/base/AppError.h"

namespace forrax::files {

namespace {

// Gives up one reference instead of deleting, so an object that a library container also holds
// outlives the pointer.
struct GObjectDeleter {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectDeleter>;

// Takes ownership of the error: its message is copied before the error is freed, and callers must
// not touch it afterwards. A null error leaves the reason empty.
[[noreturn]] void raise(GError* error, const QString& what)
{
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    throw AppError(75, what + QStringLiteral(": ") + reason);
}

// The caller owns the returned reference and has to wrap it in a GPtr.
GFile* archivoG(const QString& path)
{
    return g_file_new_for_path(QFile::encodeName(path).constData());
}

GPtr<GCabCabinet> cargar(const QString& cab)
{
    GError* error = nullptr;
    GPtr<GFile> file(archivoG(cab));
    GPtr<GFileInputStream> in(g_file_read(file.get(), nullptr, &error));
    if (!in)
        raise(error, QStringLiteral("No se puede leer el archivo \"%1\"").arg(cab));
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    if (!gcab_cabinet_load(cabinet.get(), G_INPUT_STREAM(in.get()), nullptr, &error))
        raise(error, QStringLiteral("El archivo \"%1\" no es un backup válido").arg(cab));
    return cabinet;
}

}  // namespace

// The cabinet is put together before the target is opened, so a failure while adding the file or
// the folder leaves an existing cabinet at that path untouched.
void empaquetarCab(const QString& cab, const QString& archivo, const QString& nombreEnCab)
{
    GError* error = nullptr;
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);  // owned by the cabinet once added
    GPtr<GFile> source(archivoG(archivo));
    GPtr<GCabFile> entry(gcab_file_new_with_file(nombreEnCab.toUtf8().constData(), source.get()));
    if (!gcab_folder_add_file(folder, entry.get(), FALSE, nullptr, &error)) {
        // The folder is a plain pointer and raise() throws, so its reference must be dropped by
        // hand first.
        g_object_unref(folder);
        raise(error, QStringLiteral("No se puede agregar \"%1\" al backup").arg(archivo));
    }
    if (!gcab_cabinet_add_folder(cabinet.get(), folder, &error)) {
        g_object_unref(folder);
        raise(error, QStringLiteral("No se puede crear el backup \"%1\"").arg(cab));
    }
    // Drops the reference gcab_folder_new gave; the one the cabinet took on adding keeps the
    // folder alive for the write below.
    g_object_unref(folder);

    GPtr<GFile> target(archivoG(cab));
    GPtr<GFileOutputStream> out(g_file_replace(target.get(), nullptr, FALSE, G_FILE_CREATE_PRIVATE, nullptr, &error));
    if (!out)
        raise(error, QStringLiteral("No se puede escribir el backup \"%1\"").arg(cab));
    const bool written = gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(out.get()), nullptr, nullptr, nullptr, &error);
    // Closing runs even after a failed write and needs its own error variable, because GLib does
    // not allow setting an error over one already set.
    GError* closeError = nullptr;
    const bool closed = g_output_stream_close(G_OUTPUT_STREAM(out.get()), nullptr, &closeError);
    if (!written || !closed) {
        // When both steps failed, the write error is the one reported and the closing error is
        // freed here; raise() frees whichever it receives.
        if (closeError && error)
            g_error_free(closeError);
        QFile::remove(cab);
        raise(error ? error : closeError, QStringLiteral("No se puede escribir el backup \"%1\"").arg(cab));
    }
}

QStringList contenidoCab(const QString& cab)
{
    GPtr<GCabCabinet> cabinet = cargar(cab);
    QStringList names;
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet.get());
    for (guint i = 0; i < folders->len; ++i) {
        GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
        for (GSList* f = files; f; f = f->next)
            names << QString::fromUtf8(gcab_file_get_name(GCAB_FILE(f->data)));
        // Frees only the list's nodes; the file objects still belong to their folder.
        g_slist_free(files);
    }
    return names;
}

// Loading comes first, so a cabinet that cannot be read throws before the destination folder is
// created.
void extraerCab(const QString& cab, const QString& carpeta)
{
    GPtr<GCabCabinet> cabinet = cargar(cab);
    QDir().mkpath(carpeta);
    GError* error = nullptr;
    GPtr<GFile> folder(archivoG(carpeta));
    if (!gcab_cabinet_extract_simple(cabinet.get(), folder.get(), nullptr, nullptr, nullptr, &error))
        raise(error, QStringLiteral("No se puede extraer el backup \"%1\"").arg(cab));
}

}  // namespace forrax::files
