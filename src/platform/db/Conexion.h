#pragma once

#include <memory>

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Dialect.h"
#include "platform/db/Motor.h"
#include "platform/db/NuevaFila.h"
#include "platform/db/Recordset.h"

namespace forrax::db {

// One connection to the local database file or to the server. Every value a user
// typed or a peer sent goes in as a bound parameter ("?" in the SQL text).
// Failures raise AppError: 3709 on a closed connection, the engine's refusal otherwise.
class Conexion {
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    void open(const ConnectionSettings& settings);
    void close();
    // 1 when open, 0 when closed.
    int State() const;
    bool isOpen() const { return State() == 1; }

    Engine engine() const { return settings_.engine; }
    const Dialect& dialect() const { return dialect_; }
    const ConnectionSettings& settings() const { return settings_; }

    Recordset query(const QString& sql, const QVariantList& params = {});
    // Runs a statement without rows; returns the number of rows it touched.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first field of the first row, null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Nested transactions: each level commits or rolls back only its own work.
    int BeginTrans();  // returns the new nesting level
    void CommitTrans();
    void RollbackTrans();
    int transactionLevel() const { return level_; }

    // The id the database gave the row last added on this connection.
    QVariant lastInsertId() const;

    // A row to be added to a table, its fields set by position or by name.
    NuevaFila newRow(const QString& table);
    // The columns of a table, in their order.
    QStringList columns(const QString& table);
    bool tableExists(const QString& table);

    // The underlying Qt connection, for engine-specific work (backups).
    QSqlDatabase database() const;

private:
    Motor& motor();
    void connect();
    void configureSqlite();

    QString name_;
    QSqlDatabase db_;
    std::unique_ptr<Motor> motor_;
    ConnectionSettings settings_;
    Dialect dialect_;
    int level_ = 0;
    QHash<QString, QStringList> columns_;
};

}  // namespace forrax::db
