#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace forrax::test {

// Takes the place of the desktop's application for files: install it with
// QDesktopServices::setUrlHandler("file", &escritorio, "abrir").
class Escritorio : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertos;
public slots:
    void abrir(const QUrl& url) { abiertos.append(url); }
};

}  // namespace forrax::test
