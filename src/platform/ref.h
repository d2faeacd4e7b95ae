#pragma once
// Objects of the program are shared by reference and go when their last reference goes.
// Sockets, timers and other QObjects held this way are deleted with deleteLater, so that
// dropping the last reference from inside one of the object's own events is safe.
#include <QObject>
#include <memory>
#include <type_traits>

template <class T> using Ref = std::shared_ptr<T>;

template <class T, class... Args> Ref<T> makeRef(Args &&...args)
{
    if constexpr (std::is_base_of_v<QObject, T>) {
        return Ref<T>(new T(std::forward<Args>(args)...), [](T *object) { object->deleteLater(); });
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}
