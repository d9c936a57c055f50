#pragma once
// The class registry: class tag -> creator of an empty object of that class.
//
// Objects of unknown class are read through it (ReadObject). Classes are put into it
// by the explicit start-up registration (core/registration/Registration.h), never by
// static initialisers. Master::Instance() is the program's registry; tests may make
// their own MasterImplementation.

#include "core/persistent/Class.h"
#include "core/persistent/Errors.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Persistent {

// Families: the classes that a reader accepts at one place (any command inside a
// history, any element kind inside an alignment). The root class of a family
// declares the family by the tag of the base part that every member writes:
//
//   class Command : public Persistent::Class {
//   public:
//       static constexpr std::string_view kFamily = Persistent::tags::CMND;
//
// and every class derived from it belongs to the family. FamilyOf<X>() is that tag,
// empty for a class of no family. It is known from the creator, so that a reader can
// refuse a stored class before an object of it is made (ReadObjectOf).
template <class X>
constexpr std::string_view FamilyOf() {
    if constexpr (requires { std::string_view(X::kFamily); })
        return X::kFamily;
    else
        return {};
}

class Creator {
public:
    virtual ~Creator() = default;
    // A new, default-constructed object of the class.
    virtual std::unique_ptr<Class> Create() const = 0;
    // The class's tag string.
    virtual const std::string& Tag() const = 0;
    // The family of the class (FamilyOf), empty for none.
    virtual std::string_view Family() const = 0;
};

// The creator of class X. X is default-constructible and has a static
// `const std::string& StaticTag()` returning its tag string.
template <class X>
class CreatorT final : public Creator {
public:
    constexpr CreatorT() = default;
    std::unique_ptr<Class> Create() const override { return std::make_unique<X>(); }
    const std::string& Tag() const override { return X::StaticTag(); }
    std::string_view Family() const override { return FamilyOf<X>(); }
};

// The one creator object of class X.
template <class X>
const Creator& CreatorOf() {
    static const CreatorT<X> creator;
    return creator;
}

class Master {
public:
    // The process-wide registry, created on the first call.
    static Master& Instance();

    virtual ~Master() = default;
    // An empty object of the tag's class, or null when no creator has the tag.
    virtual std::unique_ptr<Class> Create(const std::string& tag) const = 0;
    // A non-null object writes itself; null is written as the "NULL" header.
    virtual void WriteObject(TOStream& out, const Class* object) const = 0;
    // The next object, made by its creator and read by itself; null for "NULL".
    virtual std::unique_ptr<Class> ReadObject(TIStream& in) const = 0;
    // As ReadObject, for a place where only members of one family (see FamilyOf)
    // may stand: the stored tag of any other class is refused with XType (the tag
    // found, no expected tag) before an object is made; the stream is then after
    // that header. An empty family admits no class.
    virtual std::unique_ptr<Class> ReadObjectOf(TIStream& in, std::string_view family) const = 0;
    // The first creator of a tag stays; a second one is ignored silently.
    virtual void Register(const std::string& tag, const Creator* creator) = 0;
    virtual void Unregister(const std::string& tag) = 0;
};

class MasterImplementation final : public Master {
public:
    std::unique_ptr<Class> Create(const std::string& tag) const override;
    void WriteObject(TOStream& out, const Class* object) const override;
    std::unique_ptr<Class> ReadObject(TIStream& in) const override;
    std::unique_ptr<Class> ReadObjectOf(TIStream& in, std::string_view family) const override;
    void Register(const std::string& tag, const Creator* creator) override;
    void Unregister(const std::string& tag) override;

    // The registered creator of a tag, or null.
    const Creator* Find(const std::string& tag) const;
    // The registered tags in their (byte-wise) order.
    std::vector<std::string> Tags() const;
    std::size_t Size() const { return creators_.size(); }

private:
    // ReadObject, refusing a class outside the family when one is given.
    std::unique_ptr<Class> Read(TIStream& in, const std::string_view* family) const;

    std::map<std::string, const Creator*> creators_;  // not owned
};

// Writes an owned member object (its Write frames it).
TOStream& operator<<(TOStream& out, const Class& object);
// Reads an owned member object in place.
TIStream& operator>>(TIStream& in, Class& object);

// Writes an optional or polymorphic member through the program's registry.
TOStream& WritePointer(TOStream& out, const Class* object);
// Reads what WritePointer wrote; null for a null pointer.
std::unique_ptr<Class> ReadObject(TIStream& in);

// Reads what WritePointer wrote where only members of the family may stand.
std::unique_ptr<Class> ReadObjectOf(TIStream& in, std::string_view family);

// Reads a polymorphic member that must be a T (or null): throws XType with the
// object's tag and an empty expected tag when it is of another kind. When T
// belongs to a family, a stored class outside it is refused before it is made.
template <class T>
std::unique_ptr<T> ReadObjectAs(TIStream& in) {
    constexpr std::string_view family = FamilyOf<T>();
    std::unique_ptr<Class> object = family.empty() ? ReadObject(in) : ReadObjectOf(in, family);
    if (!object) return nullptr;
    T* typed = dynamic_cast<T*>(object.get());
    if (!typed) throw XType(object->Tag(), std::string());
    object.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace Persistent
