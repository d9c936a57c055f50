#pragma once
// The declaration block of a persistent class, written once. A class names its tag
// and version in one line of its public part and writes only Write and Read by hand:
//
//   class Stikkrenne : public Persistent::Class {
//   public:
//       TAVO_PERSISTENT(Persistent::tags::STKR, 2)
//       void Write(Persistent::TOStream& out) const override;
//       void Read(Persistent::TIStream& in) override;
//
// The line gives the class
//
//   static const std::string& StaticTag();   its one tag string, made from the tag
//                                            constant (ClassTags.h); the creator
//                                            registers the class under it
//   static constexpr int kVersion = 2;       the version this build writes
//   Tag(), Version()                         the two above, through the object
//   Clone()                                  a new object made by the copy constructor
//
// Two other forms differ only in Clone:
//
//   TAVO_PERSISTENT_NOT_COPIED(tag, version)   Clone gives null: a class whose objects
//                                              are never copied (documents and the
//                                              parts they own; CloneAs gives null)
//   TAVO_PERSISTENT_CLONE_BY_HAND(tag, version) no Clone: the class declares its own,
//                                              or leaves it to its derived classes
//
// The macro leaves the access where it found it, so it belongs after `public:`. Every
// class of a hierarchy writes its own line: a derived class that left it out would
// report its base's tag and clone into its base's class.
//
// A small value that tables hold by the thousand (a measured point) need not carry a
// pointer to a class table in every copy. It is a plain class with the line
//
//   TAVO_PERSISTENT_VALUE(tag, version)        StaticTag, kVersion, Tag and Version,
//                                              none of them virtual
//
// and non-virtual Write and Read of the same protocol; the tables write and read it
// through those directly. The registry makes and reads it as Persistent::ValueClass<V>,
// a persistent class that is a V, so the stored form is the same either way.

#include "core/persistent/Class.h"
#include "core/registration/ClassTags.h"

#include <memory>
#include <string>
#include <type_traits>

// The tag and version a class has without an object: shared by both kinds below.
#define TAVO_PERSISTENT_STATIC_TAG(tag, version)                 \
    static const std::string& StaticTag() {                     \
        static const std::string text(tag);                     \
        return text;                                            \
    }                                                           \
    static constexpr int kVersion = version;                    \
    static_assert(kVersion >= 1, "a class version starts at 1");

#define TAVO_PERSISTENT_CLONE_BY_HAND(tag, version)                  \
    TAVO_PERSISTENT_STATIC_TAG(tag, version)                        \
    const std::string& Tag() const override { return StaticTag(); } \
    int Version() const override { return kVersion; }

// The copy is made with new rather than std::make_unique so that a class may keep its
// copy constructor private and let only Clone copy it.
#define TAVO_PERSISTENT(tag, version)                                     \
    TAVO_PERSISTENT_CLONE_BY_HAND(tag, version)                           \
    std::unique_ptr<Persistent::Class> Clone() const override {           \
        using Self = std::remove_cvref_t<decltype(*this)>;                \
        return std::unique_ptr<Persistent::Class>(new Self(*this));       \
    }

#define TAVO_PERSISTENT_NOT_COPIED(tag, version) \
    TAVO_PERSISTENT_CLONE_BY_HAND(tag, version)  \
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

#define TAVO_PERSISTENT_VALUE(tag, version)                 \
    TAVO_PERSISTENT_STATIC_TAG(tag, version)               \
    const std::string& Tag() const { return StaticTag(); } \
    int Version() const { return kVersion; }

namespace Persistent {

// The persistent class of a plain value V (TAVO_PERSISTENT_VALUE): what the registry
// makes under V's tag, and what code that needs a Persistent::Class of the value uses.
template <class V>
class ValueClass final : public V, public Class {
public:
    ValueClass() = default;
    explicit ValueClass(const V& value) : V(value) {}

    static const std::string& StaticTag() { return V::StaticTag(); }
    const std::string& Tag() const override { return V::StaticTag(); }
    int Version() const override { return V::kVersion; }
    void Write(TOStream& out) const override { V::Write(out); }
    void Read(TIStream& in) override { V::Read(in); }
    std::unique_ptr<Class> Clone() const override { return std::make_unique<ValueClass>(*this); }
};

}  // namespace Persistent
