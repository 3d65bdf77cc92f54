#include "platform/db/Conexion.h"

#include <atomic>

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "platform/base/AppError.h"
#include "platform/db/SqliteFunctions.h"

namespace forrax::db {

namespace {

const QString kClosed = QStringLiteral("No se permite realizar la operación si el objeto está cerrado.");
constexpr int kBusyTimeoutMs = 10000;
constexpr int kMaxPrepared = 64;

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("forrax-%1").arg(++counter);
}

// Booleans are stored as -1 and 0 on both engines; dates as ISO text on SQLite.
QVariant bindable(const QVariant& value, Engine engine)
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QDate:
        return engine == Engine::Sqlite ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : value;
    case QMetaType::QDateTime:
        return engine == Engine::Sqlite ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                        : value;
    case QMetaType::QTime:
        return engine == Engine::Sqlite ? QVariant(value.toTime().toString(QStringLiteral("HH:mm:ss"))) : value;
    default:
        return value;
    }
}

DbErrorKind classify(const QSqlError& error, Engine engine)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    if (engine == Engine::Sqlite) {
        if (text.startsWith(QLatin1String("no such table")))
            return DbErrorKind::MissingTable;
        if (text.startsWith(QLatin1String("no such column")) || text.contains(QLatin1String("has no column named")))
            return DbErrorKind::MissingColumn;
        if (code == QLatin1String("19"))
            return DbErrorKind::Constraint;
        return DbErrorKind::None;
    }
    const int number = code.toInt();
    if (number == 1146)
        return DbErrorKind::MissingTable;
    if (number == 1054)
        return DbErrorKind::MissingColumn;
    if (number == 1062 || number == 1451 || number == 1452 || number == 1048)
        return DbErrorKind::Constraint;
    if (number == 1045 || number == 1049 || (number >= 2000 && number < 3000))
        return DbErrorKind::Connection;
    return DbErrorKind::None;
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
    if (settings.engine == Engine::Sqlite && !settings.createIfMissing && !QFileInfo::exists(settings.path))
        throw AppError(AppError::kFileNotFound,
                       QStringLiteral("No se encontró el archivo de base de datos \"%1\".").arg(settings.path),
                       DbErrorKind::Connection);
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
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(settings_.path);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    } else {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
        db_.setHostName(settings_.host);
        db_.setPort(settings_.port);
        db_.setDatabaseName(settings_.database);
        db_.setUserName(settings_.user);
        db_.setPassword(settings_.password);
        db_.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
    }
    db_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db_.open())
        throw AppError(AppError::kDatabaseError, db_.lastError().text(), DbErrorKind::Connection);

    if (settings_.engine == Engine::Sqlite) {
        configureSqlite();
    } else {
        // The anonymous operator is stored with the id 0, which must stay 0.
        execute(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO')"));
    }
}

void Conexion::configureSqlite()
{
    // The first statement also tells a file that is not a database.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        QSqlQuery query(db_);
        if (!query.exec(QString::fromLatin1(pragma)))
            throw AppError(AppError::kDatabaseError, query.lastError().text(), DbErrorKind::Connection);
    }
    registrarFuncionesSqlite(db_);
}

void Conexion::close()
{
    prepared_.clear();
    plain_ = QSqlQuery();
    columns_.clear();
    level_ = 0;
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
}

int Conexion::State() const
{
    return db_.isOpen() ? 1 : 0;
}

QSqlDatabase Conexion::database() const
{
    requireOpen();
    return db_;
}

void Conexion::requireOpen() const
{
    if (State() != 1)
        throw AppError(AppError::kObjectClosed, kClosed, DbErrorKind::Connection);
}

void Conexion::raise(const QSqlError& error, const QString& sql) const
{
    Q_UNUSED(sql);  // statements may hold secrets; the description alone is reported
    const QString description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw AppError(AppError::kDatabaseError, description, classify(error, settings_.engine));
}

QSqlQuery& Conexion::run(const QString& sql, const QVariantList& params)
{
    requireOpen();
    if (changesSchema(sql)) {
        columns_.clear();
        prepared_.clear();
    }
    if (params.isEmpty()) {
        // Statements without parameters run once; only parameterised ones are worth keeping.
        plain_ = QSqlQuery(db_);
        plain_.setForwardOnly(true);
        if (!plain_.exec(sql)) {
            const QSqlError error = plain_.lastError();
            plain_.finish();
            raise(error, sql);
        }
        return plain_;
    }

    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        if (prepared_.size() >= kMaxPrepared)
            prepared_.clear();
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            raise(query.lastError(), sql);
        it = prepared_.insert(sql, query);
    }
    QSqlQuery& query = it.value();
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindable(params[i], settings_.engine));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        prepared_.erase(it);
        raise(error, sql);
    }
    return query;
}

Recordset Conexion::query(const QString& sql, const QVariantList& params)
{
    QSqlQuery& query = run(sql, params);
    const QSqlRecord record = query.record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    std::vector<QVariant> values;
    const int columns = record.count();
    while (query.next())
        for (int i = 0; i < columns; ++i)
            values.push_back(query.value(i));
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        raise(error, sql);
    return Recordset(std::move(names), std::move(values));
}

int Conexion::execute(const QString& sql, const QVariantList& params)
{
    QSqlQuery& query = run(sql, params);
    const int affected = query.numRowsAffected();
    const QVariant id = query.lastInsertId();
    if (id.isValid())
        lastInsertId_ = id;
    query.finish();
    return affected;
}

QVariant Conexion::scalar(const QString& sql, const QVariantList& params)
{
    const Recordset rows = query(sql, params);
    return rows.empty() || rows.fieldCount() == 0 ? QVariant() : rows.at(0, 0);
}

int Conexion::BeginTrans()
{
    requireOpen();
    if (level_ == 0) {
        if (!db_.transaction())
            raise(db_.lastError(), {});
    } else {
        savepoint(QStringLiteral("SAVEPOINT nivel_%1").arg(level_ + 1));
    }
    return ++level_;
}

void Conexion::CommitTrans()
{
    requireOpen();
    if (level_ == 0)
        throw AppError(3034, QStringLiteral("Se intentó confirmar o deshacer una transacción sin iniciarla."));
    if (level_ == 1) {
        if (!db_.commit())
            raise(db_.lastError(), {});
    } else {
        savepoint(QStringLiteral("RELEASE SAVEPOINT nivel_%1").arg(level_));
    }
    --level_;
}

void Conexion::RollbackTrans()
{
    requireOpen();
    if (level_ == 0)
        throw AppError(3034, QStringLiteral("Se intentó confirmar o deshacer una transacción sin iniciarla."));
    if (level_ == 1) {
        --level_;
        if (!db_.rollback())
            raise(db_.lastError(), {});
        return;
    }
    savepoint(QStringLiteral("ROLLBACK TO SAVEPOINT nivel_%1").arg(level_));
    savepoint(QStringLiteral("RELEASE SAVEPOINT nivel_%1").arg(level_));
    --level_;
}

void Conexion::savepoint(const QString& statement)
{
    QSqlQuery query(db_);
    if (!query.exec(statement))
        raise(query.lastError(), statement);
}

QStringList Conexion::columnas(const QString& table)
{
    requireOpen();
    const QString key = table.toLower();
    auto it = columns_.constFind(key);
    if (it != columns_.constEnd())
        return it.value();
    // Read through a query so that the name is matched as the engine matches it in SQL.
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)))
        raise(query.lastError(), {});
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    columns_.insert(key, names);
    return names;
}

bool Conexion::existeTabla(const QString& table)
{
    requireOpen();
    const QStringList tables = db_.tables();
    for (const QString& name : tables)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

NuevaFila Conexion::nuevaFila(const QString& table)
{
    return NuevaFila(*this, table, columnas(table));
}

}  // namespace forrax::db
