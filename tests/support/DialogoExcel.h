#pragma once

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "core/Globales.h"
#include "support/ScriptedDialogs.h"

namespace forrax::test {

// The save dialog of a window's Excel export: under "Seleccione la carpeta de destino",
// proposing `nombre` in the user's documents folder, never in the program's, and offering
// the .xlsx workbooks the export writes.
inline void comprobarDialogoExcel(const ScriptedDialogs& dialogs, const QString& nombre)
{
    const auto dialogo = std::find_if(dialogs.shown.rbegin(), dialogs.shown.rend(),
                                      [](const ScriptedDialogs::Shown& s) { return s.kind == QStringLiteral("saveFile"); });
    QVERIFY(dialogo != dialogs.shown.rend());
    QCOMPARE(dialogo->title, QStringLiteral("Seleccione la carpeta de destino"));
    const QFileInfo propuesto(dialogo->start);
    QCOMPARE(propuesto.fileName(), nombre);
    QCOMPARE(propuesto.absoluteDir(), QDir(Dialogs::startingPlace(QString())));
    QVERIFY(propuesto.absoluteDir() != QDir(core::globales().carpeta));
    QVERIFY2(dialogo->filter.contains(QStringLiteral("(*.xlsx)")), qPrintable(dialogo->filter));
}

// Presses a window's Excel export button twice: the first time the user changes their mind
// in the save dialog, which must be comprobarDialogoExcel's; the second time they choose
// `elegido`.
inline void exportarComoElija(ScriptedDialogs& dialogs, QPushButton* exportar, const QString& nombre, const QString& elegido)
{
    dialogs.queuePath(QString());
    QTest::mouseClick(exportar, Qt::LeftButton);
    comprobarDialogoExcel(dialogs, nombre);
    QCOMPARE(dialogs.shown.last().kind, QStringLiteral("saveFile"));
    dialogs.queuePath(elegido);
    QTest::mouseClick(exportar, Qt::LeftButton);
}

}  // namespace forrax::test
