#pragma once
// What the cross-section drawers share: cloning an owned sub-drawer as the class the
// owner holds, and reading one from a stream where only that class may stand.

#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"

#include <memory>
#include <string>

namespace tegnerstoette {

// A clone of the drawer as a T; Persistent::XType (found, expected) when the
// drawer is no T.
template <class T, class Kilde>
std::unique_ptr<T> KlonSom(const Kilde& kilde) {
    std::unique_ptr<Persistent::Class> kopi = kilde.Clone();
    T* typed = dynamic_cast<T*>(kopi.get());
    if (!typed) throw Persistent::XType(kilde.Tag(), T::StaticTag());
    kopi.release();
    return std::unique_ptr<T>(typed);
}

// The clone of an owned sub-drawer, null for null.
template <class T>
std::unique_ptr<T> Klon(const std::unique_ptr<T>& eid) {
    return eid ? KlonSom<T>(*eid) : nullptr;
}

// An object pointer that must be a T; a null pointer gives `standard()`.
template <class T, class Standard>
std::unique_ptr<T> LesSom(Persistent::TIStream& in, Standard standard) {
    // Where the object's header stands, for a refusal made once it is read.
    const std::streamoff sted = Persistent::LesePlass(in);
    std::unique_ptr<Persistent::Class> objekt = Persistent::ReadObject(in);
    if (!objekt) return standard();
    T* typed = dynamic_cast<T*>(objekt.get());
    if (!typed) throw Persistent::XType(objekt->Tag(), T::StaticTag(), Persistent::ReadField{sted, objekt->Tag()});
    objekt.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace tegnerstoette
