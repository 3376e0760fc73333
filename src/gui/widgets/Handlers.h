#pragma once

#include "core/base/Errors.h"
#include "core/base/Platform.h"

#include <QObject>

#include <exception>
#include <utility>

// The title the program's own message boxes carry when no caption is given (the error display).
inline QString ApplicationTitle()
{
    return QStringLiteral("Sprawdź wyniki lotto");
}

// Shows an error the way the platform's default handler did: the error's own message in a box.
inline void ShowError(const std::exception& e)
{
    const auto* app = dynamic_cast<const AppError*>(&e);
    const QString text = app ? app->message() : QString::fromUtf8(e.what());
    ShowMessageBox(ApplicationTitle(), text, MB_ICONERROR | MB_OK);
}

// Every event handler that can throw runs through this: an error is shown and the program goes
// on, so no exception ever crosses the Qt event loop.
template <class F> void RunHandler(F&& handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& e) {
        ShowError(e);
    } catch (...) {
        ShowMessageBox(ApplicationTitle(), QString(), MB_ICONERROR | MB_OK);
    }
}

// Runs a step whose failure is to be swallowed without a word (the prize steps of a check).
template <class F> void Guarded(F&& step) noexcept
{
    try {
        std::forward<F>(step)();
    } catch (...) {
    }
}

// Connects `signal` of `sender` to `handler`, a member of `receiver` without arguments, run through
// RunHandler.
template <class Sender, class Signal, class Receiver>
void ConnectHandler(const Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver,
                     [receiver, handler] { RunHandler([receiver, handler] { (receiver->*handler)(); }); });
}
