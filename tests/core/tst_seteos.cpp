/*
 * Checks that the look settings kept in a program folder fall back to defaults, survive a save and
 * cope with a bad number.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/Seteos.h"
#include "platform/files/TextFile.h"

using namespace forrax;

class TestSeteos : public QObject {
    Q_OBJECT
private slots:
    void missingFilesGiveTheDefaultLook()
    {
        QTemporaryDir dir;
        const core::Apariencia a = core::Seteos(dir.path());
        QCOMPARE(a.Estilo_Visual, 1);
        QCOMPARE(a.Tipo, QStringLiteral("Standar"));
        QCOMPARE(a.Esquema_Colores, 1);
        // Reading also writes: the defaults end up in a new Seteos.ini.
        QCOMPARE(files::leerLineas(dir.filePath(QStringLiteral("Seteos.ini"))),
                 (QStringList{QStringLiteral("Colores:1"), QStringLiteral("Tipo:Standar")}));
    }

    void savedLookIsReadBack()
    {
        QTemporaryDir dir;
        core::Apariencia a;
        a.Estilo_Visual = 4;
        a.Esquema_Colores = 2;
        core::Guardar_Seteos(dir.path(), a);
        // Colores.txt holds Esquema_Colores, while the Colores line of Seteos.ini holds
        // Estilo_Visual.
        QCOMPARE(files::leerLineas(dir.filePath(QStringLiteral("Colores.txt"))), QStringList{QStringLiteral("2")});
        const core::Apariencia back = core::Seteos(dir.path());
        QCOMPARE(back.Estilo_Visual, 4);
        QCOMPARE(back.Esquema_Colores, 2);
    }

    void unreadableSkinNumberMeansNoSkin()
    {
        QTemporaryDir dir;
        files::escribirLineas(dir.filePath(QStringLiteral("Seteos.ini")), {QStringLiteral("Colores: azul")});
        // The text azul is no number and gives -1, whereas a missing file gives 1.
        QCOMPARE(core::Seteos(dir.path()).Estilo_Visual, -1);
    }
};

QTEST_GUILESS_MAIN(TestSeteos)
#include "tst_seteos.moc"
