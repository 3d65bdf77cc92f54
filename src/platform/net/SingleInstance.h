#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace forrax::net {

// One running copy per data folder: the first copy listens on a local socket
// named after the folder; a later copy finds it there and can ask it to come forward.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);

    bool otherRunning() const;
    // Asks the running copy to bring its window forward; false when it did not answer.
    bool activateOther() const;
    // Lets later copies find this one.
    void listen();

signals:
    void activationRequested();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace forrax::net
