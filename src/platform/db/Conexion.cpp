#include "platform/db/Conexion.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

#include "platform/base/AppError.h"
#include "platform/db/DbErrors.h"
#include "platform/db/MotorMariaDb.h"
#include "platform/db/MotorSqlite.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/SqliteStatement.h"

namespace forrax::db {

namespace {

const QString kDropped = QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1).%2 "
                                        "Se volverá a conectar en la próxima operación.");
const QString kTransactionUndone = QStringLiteral(" La transacción en curso se deshizo.");
const QString kNoReconnect = QStringLiteral("No se pudo volver a conectar con el servidor de base de datos (%1).");
const QString kNoTransaction = QStringLiteral("Se intentó confirmar o deshacer una transacción sin iniciarla.");
const QString kEndedByEngine = QStringLiteral("La base de datos deshizo la operación en curso (%1). No se guardó nada "
                                              "de ella; puede intentarla de nuevo.");
const QString kSerieSinTransaccion = QStringLiteral("Se tomó un número de %1 fuera de una transacción.");
const QString kSerieOcupada = QStringLiteral("Otro puesto está guardando %1 desde hace demasiado tiempo; no se guardó "
                                             "nada. Intente de nuevo en unos momentos.");
const QString kQuienOcupa = QStringLiteral(" El bloqueo lo tiene la sesión %1 del servidor.");
constexpr int kBusyTimeoutMs = 10000;
// The longest name the server takes for a lock.
constexpr int kLockNameLength = 64;

// The database holds password hashes and the cloud password, so a new one is made its
// owner's alone before SQLite opens it; SQLite gives its -wal and -shm files the
// permissions of the database file.
void crearArchivoPrivado(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw AppError(AppError::kDatabaseError,
                       QStringLiteral("No se puede crear el archivo de base de datos \"%1\": %2").arg(path, file.errorString()),
                       DbErrorKind::Connection);
}

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("forrax-%1").arg(++counter);
}

bool changesSchema(const QString& sql)
{
    for (QChar c : sql) {
        if (c.isSpace())
            continue;
        const char16_t first = c.toUpper().unicode();
        if (first != u'A' && first != u'C' && first != u'D')
            return false;
        const QString head = sql.trimmed().left(6).toUpper();
        return head.startsWith(QLatin1String("ALTER")) || head.startsWith(QLatin1String("CREATE")) ||
               head.startsWith(QLatin1String("DROP"));
    }
    return false;
}

}  // namespace

void pausaTrasConflicto(int intento)
{
    QThread::msleep(QRandomGenerator::global()->bounded(10u, 60u) * unsigned(intento));
}

Conexion::Conexion()
    : name_(nextConnectionName()), dialect_(Dialect::forEngine(Engine::Sqlite))
{
}

Conexion::~Conexion()
{
    close();
}

void Conexion::open(const ConnectionSettings& settings)
{
    close();
    settings_ = settings;
    dialect_ = Dialect::forEngine(settings.engine);
    if (settings.engine == Engine::Sqlite && !QFileInfo::exists(settings.path)) {
        if (!settings.createIfMissing)
            throw AppError(AppError::kFileNotFound,
                           QStringLiteral("No se encontró el archivo de base de datos \"%1\".").arg(settings.path),
                           DbErrorKind::Connection);
        crearArchivoPrivado(settings.path);
    }
    try {
        connect();
    } catch (...) {
        close();
        throw;
    }
}

void Conexion::connect()
{
    if (settings_.engine == Engine::Sqlite) {
        fileUse_ = std::make_unique<SqliteFileUse>(settings_.path);
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(settings_.path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
        if (settings_.readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db_.setConnectOptions(options);
    } else {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
        db_.setHostName(settings_.host);
        db_.setPort(settings_.port);
        db_.setDatabaseName(settings_.database);
        db_.setUserName(settings_.user);
        db_.setPassword(settings_.password);
        // Found rows: an update reports the rows it matched, as SQLite does, not only those it changed.
        db_.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;CLIENT_FOUND_ROWS"));
    }
    db_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db_.open())
        throw AppError::delMotor(AppError::kDatabaseError, db_.lastError().text(), DbErrorKind::Connection);

    if (settings_.engine == Engine::Sqlite) {
        configureSqlite();
    } else {
        motor_ = std::make_unique<MotorMariaDb>(db_);
        requireCaseFreeTableNames();
        // The anonymous operator is stored with the id 0, which must stay 0.
        execute(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO')"));
    }
}

// The program's SQL names a table in varying case ("Alimentos", "alimentos"): on a server
// that tells them apart some statements would find the table and others would not, so
// such a server is refused before anything is read or written.
void Conexion::requireCaseFreeTableNames()
{
    if (scalar(QStringLiteral("SELECT @@lower_case_table_names")).toInt() != 0)
        return;
    throw AppError(AppError::kDatabaseError,
                   QStringLiteral("El servidor de base de datos distingue mayúsculas de minúsculas en los nombres de "
                                  "las tablas (lower_case_table_names=0), y el programa no puede trabajar así. "
                                  "Agregue la línea \"lower_case_table_names=1\" en la sección [mysqld] de la "
                                  "configuración del servidor (en Debian, /etc/mysql/mariadb.conf.d/50-server.cnf) "
                                  "y reinícielo antes de crear la base de datos del programa."),
                   DbErrorKind::Connection);
}

void Conexion::configureSqlite()
{
    sqlite3* sqlite = sqliteHandle(db_);
    if (!sqlite)
        throw AppError(AppError::kDatabaseError, QStringLiteral("La conexión no es de SQLite."), DbErrorKind::Connection);
    motor_ = std::make_unique<MotorSqlite>(sqlite);
    // Read before anything is written: a file that is not a database stays as it was.
    try {
        execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const AppError& error) {
        throw AppError(error.number(),
                       QStringLiteral("El archivo \"%1\" no es una base de datos o no se puede leer (%2).")
                           .arg(settings_.path, error.description()),
                       DbErrorKind::Connection);
    }
    if (!settings_.readOnly) {
        // Said now rather than at the first save, which would fail.
        if (sqlite3_db_readonly(sqlite, "main") == 1)
            throw AppError(AppError::kDatabaseError,
                           QStringLiteral("La base de datos \"%1\" es de solo lectura: no se podría guardar ningún cambio. "
                                          "Compruebe los permisos del archivo y de su carpeta.")
                               .arg(settings_.path),
                           DbErrorKind::Connection);
        try {
            for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
                execute(QString::fromLatin1(pragma));
        } catch (const AppError& error) {
            throw AppError(error.number(), error.description(), DbErrorKind::Connection);
        }
    }
    execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    registrarFuncionesSqlite(sqlite);
}

void Conexion::close()
{
    dropped_ = false;
    disconnect();
}

void Conexion::disconnect()
{
    if (motor_)
        motor_->release();
    motor_.reset();
    columns_.clear();
    level_ = 0;
    series_.clear();  // the server lets go of a closed session's locks
    if (db_.isValid()) {
        if (fileUse_ && db_.isOpen())
            fileUse_->beforeClose(sqliteHandle(db_));
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    fileUse_.reset();
}

// Opened again with the saved settings and session setup; while the server stays
// away each action fails with the reason and the next one tries again.
void Conexion::reconnect()
{
    disconnect();
    dropped_ = false;
    try {
        connect();
    } catch (const AppError& error) {
        disconnect();
        dropped_ = true;
        throw AppError(error.number(), kNoReconnect.arg(error.description()), DbErrorKind::Connection);
    }
}

int Conexion::State() const
{
    return !dropped_ && motor_ && db_.isOpen() ? 1 : 0;
}

QSqlDatabase Conexion::database() const
{
    if (State() != 1)
        raiseObjectClosed();
    return db_;
}

Motor& Conexion::motor()
{
    if (dropped_)
        reconnect();
    if (State() != 1)
        raiseObjectClosed();
    return *motor_;
}

template <typename Action>
auto Conexion::onMotor(Action&& action)
{
    for (int attempt = 1;; ++attempt) {
        Motor& m = motor();
        ++sentencias_;
        try {
            return action(m);
        } catch (const AppError& error) {
            if (m.dropped()) {
                // The server undid the open transaction when the connection dropped: its
                // levels are gone, and the next action starts afresh on a new connection.
                const bool inTransaction = level_ > 0;
                m.release();
                level_ = 0;
                series_.clear();
                dropped_ = true;
                throw AppError(error.number(),
                               kDropped.arg(error.description(), inTransaction ? kTransactionUndone : QString()),
                               DbErrorKind::Connection);
            }
            if (level_ == 0) {
                if (error.kind() == DbErrorKind::Conflict && attempt < kIntentosTrasConflicto) {
                    pausaTrasConflicto(attempt);
                    continue;
                }
                throw;
            }
            if (m.transactionOpen())
                throw;
            endTransaction();
            throw AppError(error.number(), kEndedByEngine.arg(error.description()), error.kind());
        }
    }
}

Recordset Conexion::query(const QString& sql, const QVariantList& params)
{
    return onMotor([&](Motor& m) { return m.query(sql, params); });
}

Cursor Conexion::stream(const QString& sql, const QVariantList& params)
{
    return onMotor([&](Motor& m) { return m.stream(sql, params); });
}

Cursor Conexion::streamPrepared(const QString& sql)
{
    return onMotor([&](Motor& m) { return m.streamPrepared(sql); });
}

int Conexion::execute(const QString& sql, const QVariantList& params)
{
    if (changesSchema(sql))
        columns_.clear();
    return onMotor([&](Motor& m) { return m.execute(sql, params); });
}

QVariant Conexion::scalar(const QString& sql, const QVariantList& params)
{
    const Recordset rows = query(sql, params);
    return rows.empty() || rows.fieldCount() == 0 ? QVariant() : rows.at(0, 0);
}

QVariant Conexion::lastInsertId() const
{
    return State() == 1 ? motor_->lastInsertId() : QVariant();
}

// Both engines nest with savepoints inside one outer transaction.
int Conexion::BeginTrans()
{
    if (level_ > 0)
        execute(QStringLiteral("SAVEPOINT nivel_%1").arg(level_ + 1));
    else if (engine() == Engine::Sqlite && !settings_.readOnly)
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("BEGIN"));
    if (level_ == 0)
        ++transaction_;
    return ++level_;
}

void Conexion::CommitTrans()
{
    motor();
    if (level_ == 0)
        throw AppError(3034, kNoTransaction);
    if (level_ > 1) {
        execute(QStringLiteral("RELEASE SAVEPOINT nivel_%1").arg(level_));
        --level_;
        return;
    }
    execute(QStringLiteral("COMMIT"));
    endTransaction();
}

void Conexion::RollbackTrans()
{
    motor();
    if (level_ == 0)
        throw AppError(3034, kNoTransaction);
    if (level_ > 1) {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT nivel_%1").arg(level_));
        execute(QStringLiteral("RELEASE SAVEPOINT nivel_%1").arg(level_));
        --level_;
        return;
    }
    // The transaction is over whether or not the engine takes the word.
    try {
        execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        endTransaction();
        throw;
    }
    endTransaction();
}

void Conexion::endTransaction()
{
    level_ = 0;
    const QStringList series = std::exchange(series_, {});
    if (!motor_)
        return;
    for (const QString& name : series) {
        try {
            motor_->query(QStringLiteral("SELECT RELEASE_LOCK(?)"), {name});
        } catch (const AppError&) {
            // A session that cannot release its locks is ending: the server releases them.
        }
    }
}

void Conexion::bloquearSerie(const QString& serie)
{
    motor();
    if (level_ == 0)
        throw AppError(3034, kSerieSinTransaccion.arg(serie));
    if (engine() == Engine::Sqlite)
        return;
    const QString name = QStringLiteral("forrax.%1.%2").arg(settings_.database, serie).left(kLockNameLength);
    if (series_.contains(name))
        return;
    const QVariant taken = scalar(QStringLiteral("SELECT GET_LOCK(?, ?)"), {name, settings_.seriesWaitSeconds});
    if (taken.toInt() != 1) {
        // Not a conflict to try again at once: the save already waited long enough. The
        // session that holds the series is named, so that a lock left behind can be found.
        const QVariant holder = scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {name});
        throw AppError(AppError::kDatabaseError,
                       kSerieOcupada.arg(serie) + (holder.isNull() ? QString() : kQuienOcupa.arg(holder.toLongLong())));
    }
    series_ << name;
}

QVariant Conexion::scalarDeSerie(const QString& serie, const QString& sql, const QVariantList& params)
{
    bloquearSerie(serie);
    return scalar(engine() == Engine::Sqlite ? sql : sql + QStringLiteral(" FOR UPDATE"), params);
}

QStringList Conexion::columns(const QString& table)
{
    motor();
    const QString key = table.toLower();
    auto it = columns_.constFind(key);
    if (it != columns_.constEnd())
        return it.value();
    // Read through a query so that the name is matched as the engine matches it in SQL.
    const Recordset empty = query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    QStringList names;
    for (int i = 0; i < empty.fieldCount(); ++i)
        names << empty.fieldName(i);
    columns_.insert(key, names);
    return names;
}

bool Conexion::tableExists(const QString& table)
{
    const QStringList tables = database().tables();
    return std::any_of(tables.begin(), tables.end(),
                       [&](const QString& name) { return name.compare(table, Qt::CaseInsensitive) == 0; });
}

NuevaFila Conexion::newRow(const QString& table)
{
    return NuevaFila(*this, table, columns(table));
}

int Conexion::updateRow(const QString& table, const QString& keyColumn, const QVariant& key, const ColumnValues& columns)
{
    return update(table, columns, checkedColumn(table, keyColumn), key);
}

int Conexion::updateAllRows(const QString& table, const ColumnValues& columns)
{
    return update(table, columns, QString(), QVariant());
}

// The table's own spelling of a column: only names the table has reach the SQL text.
QString Conexion::checkedColumn(const QString& table, const QString& column)
{
    for (const QString& name : columns(table))
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return name;
    raiseItemNotFound(column, DbErrorKind::MissingColumn);
}

int Conexion::update(const QString& table, const ColumnValues& columns, const QString& keyColumn, const QVariant& key)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : columns) {
        assignments << checkedColumn(table, column) + QStringLiteral(" = ?");
        params << value;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QStringLiteral(", ")));
    if (!keyColumn.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(keyColumn);
        params << key;
    }
    return execute(sql, params);
}

}  // namespace forrax::db
