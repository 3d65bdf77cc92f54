#pragma once

#include <memory>
#include <utility>

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Dialect.h"
#include "platform/db/Motor.h"
#include "platform/db/NuevaFila.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFileUse.h"

namespace forrax::db {

// Values of columns named one by one, for a write by name.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// How many times in all work undone by the engine to end a deadlock with another
// workstation runs before the failure is reported: a busy office's saves can meet
// several times in a row, and each try costs only a short wait.
inline constexpr int kIntentosTrasConflicto = 8;
// A short wait, longer at each attempt and never the same for two workstations, before
// work that met another workstation's locks is tried again, so that both do not meet again.
void pausaTrasConflicto(int intento);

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
    // 1 when open, 0 when closed or when the server dropped the connection. A drop
    // fails the action that met it (and the open transaction, whose levels are
    // reset); the next action opens the connection again with the same settings.
    int State() const;
    bool isOpen() const { return State() == 1; }

    Engine engine() const { return settings_.engine; }
    const Dialect& dialect() const { return dialect_; }
    const ConnectionSettings& settings() const { return settings_; }

    Recordset query(const QString& sql, const QVariantList& params = {});
    // The rows read one at a time as the cursor moves, for reads too large to hold at once.
    Cursor stream(const QString& sql, const QVariantList& params = {});
    // The same for a text that must stay one statement: on the server it is sent
    // prepared, and a second statement in it is an error instead of being run.
    Cursor streamPrepared(const QString& sql);
    // Runs a statement without rows; returns the number of rows it touched.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first field of the first row, null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Nested transactions: each level commits or rolls back only its own work. On the
    // local file the outer level takes the write lock at once, so that two programs
    // saving at the same time take turns instead of failing halfway. When the engine
    // undoes the whole transaction itself (a deadlock with another workstation, a full
    // disk), the failure that met it says so, once, and the levels are gone: the next
    // BeginTrans starts afresh.
    int BeginTrans();  // returns the new nesting level
    void CommitTrans();
    void RollbackTrans();
    int transactionLevel() const { return level_; }
    // Tells the outer transactions apart: a new number for each one begun, so that a
    // guard knows a level of a later transaction from its own.
    quint64 transactionNumber() const { return transaction_; }

    // Numbers taken as "the highest stored + 1" of a series (or the lowest - 1): the
    // save that takes one holds the series until its transaction ends, so another
    // workstation taking a number of the same series waits and then reads the number
    // this one stored. On the local file the write transaction already keeps every other
    // writer out; on the server a lock named after the database and the series does.
    // Only inside a transaction.
    void bloquearSerie(const QString& serie);
    // bloquearSerie(serie), then the first field of `sql` as the rows stand committed now
    // (on the server a locking read, never the transaction's earlier snapshot).
    QVariant scalarDeSerie(const QString& serie, const QString& sql, const QVariantList& params = {});

    // The id the database gave the row last added on this connection; null when the last
    // insert on the server gave none (its key was written by the statement).
    QVariant lastInsertId() const;
    // How many statements this connection has sent to its engine, retries included: what
    // the benchmarks check does not grow with the days or rows a report covers.
    quint64 sentenciasEnviadas() const { return sentencias_; }

    // A row to be added to a table, its fields set by position or by name.
    NuevaFila newRow(const QString& table);
    // Writes the named columns of the rows whose `keyColumn` holds `key`, with bound
    // values; returns the rows that matched (on both engines, changed or not). A column
    // the table lacks raises error 3265 before anything is written.
    int updateRow(const QString& table, const QString& keyColumn, const QVariant& key, const ColumnValues& columns);
    // The same for every row of the table: for the tables that hold a single row.
    int updateAllRows(const QString& table, const ColumnValues& columns);
    // The columns of a table, in their order.
    QStringList columns(const QString& table);
    bool tableExists(const QString& table);

    // The underlying Qt connection, for engine-specific work (backups).
    QSqlDatabase database() const;

private:
    // The open motor, opened again first when the server dropped the connection.
    Motor& motor();
    // Runs the action, telling a dropped connection apart from every other failure.
    template <typename Action>
    auto onMotor(Action&& action);
    void connect();
    void disconnect();
    void reconnect();
    void configureSqlite();
    void requireCaseFreeTableNames();
    // The outer transaction is over (committed, undone, or ended by the engine).
    void endTransaction();
    int update(const QString& table, const ColumnValues& columns, const QString& keyColumn, const QVariant& key);
    QString checkedColumn(const QString& table, const QString& column);

    QString name_;
    QSqlDatabase db_;
    std::unique_ptr<Motor> motor_;
    std::unique_ptr<SqliteFileUse> fileUse_;  // while a local database file is open
    ConnectionSettings settings_;
    Dialect dialect_;
    int level_ = 0;
    quint64 transaction_ = 0;
    QStringList series_;  // the series locked by the open transaction, on the server
    bool dropped_ = false;
    quint64 sentencias_ = 0;
    QHash<QString, QStringList> columns_;
};

}  // namespace forrax::db
