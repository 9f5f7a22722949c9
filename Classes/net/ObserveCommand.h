#pragma once
#include "engine/core/Notifications.h"
#include "net/Command.h"

/// Registers `handler` of `target` for the answers and pushes of `command`
/// (the notification commandName(command), whose object is the body).
/// Main thread; the target forgets it with Notifications::forgetAll.
template <typename T>
void observeCommand(T* target, short command, void (T::*handler)(eng::Object*))
{
    eng::Notifications::shared().observe(target, handler, commandName(command));
}
