#pragma once
// Clone with the type the caller already knows: a copy of an object through its one
// Clone, handed back as that type. Null when the class makes no copies (its Clone
// gives null).

#include "core/persistent/Class.h"

#include <memory>
#include <stdexcept>

namespace Persistent {

template <class T>
std::unique_ptr<T> CloneAs(const T& object) {
    std::unique_ptr<Class> copy = object.Clone();
    if (!copy) return nullptr;
    T* typed = dynamic_cast<T*>(copy.get());
    if (!typed) throw std::logic_error("Persistent::CloneAs: Clone gave an object of another class");
    copy.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace Persistent
