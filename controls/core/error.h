#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QString>

#include <exception>

// The one exception type of the component library. A handler that throws it (or any
// std::exception) is caught around the handler call and reported by the application object.
class ZARVEL_CORE_EXPORT Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Abandons the running handler without showing any box.
class ZARVEL_CORE_EXPORT AbortError : public Error
{
public:
    AbortError() : Error(QString()) {}
};
