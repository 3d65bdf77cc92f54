#pragma once

#include <stdexcept>

#include <QString>

namespace forrax {

// What kind of database failure an error stands for, so that callers can tell
// "the table or column is not there" apart from every other refusal. Conflict: the
// statement met what another connection holds (a deadlock the engine broke, a lock
// it waited for too long); the same work may succeed when tried again.
enum class DbErrorKind { None, MissingTable, MissingColumn, Constraint, Connection, Conflict };

// The one error type of the program: a number and a description, as the
// messages shown to the user carry them.
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description, DbErrorKind kind = DbErrorKind::None);

    // An error whose description is the database engine's own words, as the engine gave
    // them (in English): the box that tells it says first in Spanish what went wrong.
    static AppError delMotor(int number, const QString& text, DbErrorKind kind = DbErrorKind::None);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    DbErrorKind kind() const { return kind_; }
    bool esDelMotor() const { return delMotor_; }

    // Error numbers the data layer raises for the same causes as the old platform.
    static constexpr int kDivisionByZero = 11;
    // A failure that is not the program's own error type (a standard library exception).
    static constexpr int kInternalError = 51;
    static constexpr int kFileNotFound = 53;
    static constexpr int kFileAccess = 75;
    static constexpr int kInvalidPropertyValue = 380;
    static constexpr int kItemNotFound = 3265;
    static constexpr int kObjectClosed = 3709;
    static constexpr int kDatabaseError = -2147217900;

private:
    int number_;
    QString description_;
    DbErrorKind kind_;
    bool delMotor_ = false;
};

// "Error 13 (Tipos no coinciden) en procedimiento Cargar_Rodeos de Formulario FrmViajes"
QString mensajeError(int number, const QString& description, const QString& routine, const QString& owner);
QString mensajeError(const AppError& error, const QString& routine, const QString& owner);

}  // namespace forrax
