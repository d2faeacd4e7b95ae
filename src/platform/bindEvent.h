#pragma once
// Binds an event to a handler method of an object without keeping the object alive:
//   deleteButton->onAction = bindEvent(this, &mainWindow::deleteButton_Action, deleteButton);
// Leading arguments given here (the control) come before the event's own. Once the object is
// gone, or is a window that has closed, the event reaches no handler (and a handler with a
// result gives its type's default).
#include "Window.h"

#include <QPointer>
#include <type_traits>

template <class Owner, class Result, class... Params, class... Bound>
auto bindEvent(Owner *owner, Result (Owner::*method)(Params...), Bound... bound)
{
    static_assert(std::is_base_of_v<QObject, Owner>, "the owner must be a QObject");
    return [guard = QPointer<Owner>(owner), method, bound...](auto &&...args) -> Result {
        Owner *target = guard.data();
        if (!target)
            return Result();
        if constexpr (std::is_base_of_v<Window, Owner>) {
            if (target->Closed())
                return Result();
        }
        return (target->*method)(bound..., std::forward<decltype(args)>(args)...);
    };
}
