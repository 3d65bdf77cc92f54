#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace forrax::exchange {

// How the site reaches the cloud service: its MySQL database ("ODBC") or its web script.
enum class ModoNube { Odbc, Web };

// Only the exact word "ODBC" of the company settings selects the database.
ModoNube modoNube(const QString& conexionNube);

// The content of a MySQL string literal: the characters that end or bend a literal
// escaped as the server's own escaping does. The web script cannot bind values, so
// every value it receives goes through here.
QString literalMySql(const QString& valor);

// The forms a value takes in an uploaded row.
QString conPuntoDecimal(double valor);  // 45.5, 12 — never a comma, never an exponent
QString soloDigitos(double kilos);       // the whole kilograms: 12345
QString textoFecha(const QDate& fecha);  // yyyy-MM-dd
QString textoHora(const QTime& hora);    // HH:mm
QString bandera(bool valor);             // "1" or "0"

// The tuple of a row: "('" + client id + "','" + values joined by "','" + "'),", the
// values as given: the caller escapes them where the tuple goes into a statement.
QString tupla(const QString& idCliente, const QStringList& valores);

// One INSERT of many rows into a remote table, every row opened by the client id.
// Each new row goes in front of those added before, as the service has always
// received them; every value is quoted and escaped, but for the positions `sinValor`
// names, which go as NULL.
class InsercionNube {
public:
    InsercionNube(QString tabla, QString columnas, QString cliente);

    void agregar(const QStringList& valores, const QList<int>& sinValor = {});
    bool vacia() const { return filas_.isEmpty(); }
    int filas() const { return int(filas_.size()); }
    const QString& tabla() const { return tabla_; }
    // "INSERT INTO tabla (columnas) values (…),(…)"; empty when no row was added.
    QString sentencia() const;

private:
    QString tabla_;
    QString columnas_;
    QString cliente_;
    QStringList filas_;  // the tuples in the order they were added
};

// The client query of the check: the client id as a number, the password as a literal.
QString consultaCliente(qint64 idCliente, const QString& password);

// The statements that empty the client's plan on the service, in the order each way
// has always sent them.
QStringList borradoPlan(ModoNube modo, qint64 idCliente);

}  // namespace forrax::exchange
