#pragma once

/// \file
/// The exception types of the component library: Error and AbortError.

#include <zarvel/core/zarvel_core_export.h>

#include <QString>

#include <exception>

namespace Zarvel {

/// The one exception type of the component library. A handler that throws it (or any
/// std::exception) is caught around the handler call and reported by the application object.
class ZARVEL_CORE_EXPORT Error : public std::exception
{
public:
    /// An error that reports \a message (shown as it is in the error box).
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    /// The message as given, for the error box.
    const QString &message() const noexcept { return m_message; }
    /// The message in UTF-8, valid as long as the error.
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/// Abandons the running handler without showing any box.
class ZARVEL_CORE_EXPORT AbortError : public Error
{
public:
    /// An error without a message; the application object shows no box for it.
    AbortError() : Error(QString()) {}
};

} // namespace Zarvel
