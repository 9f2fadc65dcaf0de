#pragma once
// A database error: the engine's own message and the statement as written, with bound values
// shown in place. The data layer never shows a message itself; the shared routines do.

#include <QString>
#include <stdexcept>

namespace zev {

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement) {}

    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }
    void setStatement(const QString& s) { m_statement = s; }

private:
    QString m_message;
    QString m_statement;
};

// Reading a field from a closed query or a field that is not there: the data-access layer's own
// error, not a database error; it reaches the application-wide error display.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace zev
