#pragma once

#include <QString>
#include <stdexcept>

// Failures travel as exceptions, never as error codes: a conversion error for a text
// that is not a number (or a bets file that cannot be read), a network error for any failed
// request. The message is the user's: Polish, and naming what went wrong.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

class ConversionError : public AppError
{
public:
    using AppError::AppError;
};

class NetworkError : public AppError
{
public:
    using AppError::AppError;
};

// A setting whose value the program cannot use; the message names the value and where it was set
// (the environment variable, or the file and the key), so that the user knows what to change.
class SettingsError : public AppError
{
public:
    using AppError::AppError;
};
