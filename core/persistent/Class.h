#pragma once
// Persistent objects: everything the program saves, copies or keeps as undo state.
//
// A persistent class is named by a class tag of four characters and carries a class
// version. It writes itself to an object stream (TOStream) and reads itself back in
// place from one (TIStream), following one protocol:
//
//   void Foo::Write(Persistent::TOStream& out) const {
//       const Persistent::Header header{Tag(), Version()};
//       out.BeginObject(header);
//       out << a_ << b_;                 // fields in a fixed order
//       out.EndObject(header);
//   }
//   void Foo::Read(Persistent::TIStream& in) {
//       const Persistent::Header header{Tag(), Version()};
//       const int stored = in.ReadHeader(header);  // never above Version()
//       in >> a_;
//       if (stored >= 2) in >> b_; else b_ = default;   // every older layout
//       in.EndObject(header);
//   }
//
// A base part may be written as a nested object with a header of its own; an owned
// persistent member is written with `out << member`, an optional or polymorphic one
// with Persistent::WritePointer and read with Persistent::ReadObject (Master.h).

#include <memory>
#include <string>

namespace Persistent {

class TOStream;
class TIStream;

// Frames every object in a stream. "NULL" stands for a null object.
struct Header {
    std::string tag;
    int version = 0;
};

// A key and value attached to the next item written to an output stream. The PSL
// text form writes nothing for it.
struct Attribute {
    std::string key;
    std::string value;
};

class Class {
public:
    virtual ~Class() = default;

    // The class tag: a reference to the class's one tag string, the same string its
    // creator is registered under (the class's static StaticTag(), which
    // ClassDeclaration.h declares with Tag, Version and Clone in one line).
    virtual const std::string& Tag() const = 0;
    // The class version this build writes.
    virtual int Version() const = 0;
    virtual void Write(TOStream& out) const;
    // Reads the object in place.
    virtual void Read(TIStream& in);
    // A new object equal to this one.
    virtual std::unique_ptr<Class> Clone() const = 0;

protected:
    Class() = default;
    Class(const Class&) = default;
    Class& operator=(const Class&) = default;
};

}  // namespace Persistent
