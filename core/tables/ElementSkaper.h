#pragma once
// Element creators: how a table makes, copies, reads and writes its elements, and how
// it reaches an element's key and equality.

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

#include <memory>

// How the tables reach an element's key (sorted tables: the station, compared
// exactly) and equality (unsorted tables). Give the element type a member
// `double TableKey() const` and operator==, or specialise this template.
template <class X>
struct TableElementTraits {
    static double Key(const X& x) { return x.TableKey(); }
    static bool Equal(const X& a, const X& b) { return a == b; }
};

template <class X>
class ElementSkaperT {
public:
    virtual ~ElementSkaperT() = default;
    // A new element read from the stream (owned by the caller), or null.
    virtual std::unique_ptr<X> Les(Persistent::TIStream& in) = 0;
    virtual std::unique_ptr<X> Kopier(const X& element) = 0;
    // A new element with default values.
    virtual std::unique_ptr<X> Ny() = 0;
    // Copies the values of source into target.
    virtual bool Tilordne(X& target, const X& source) = 0;
    virtual void Skriv(Persistent::TOStream& out, const X& element) = 0;
};

// The creator of a plain element type: default construction, copy construction and
// assignment, and the element's own Read and Write.
template <class X>
class DefaultSkaper : public ElementSkaperT<X> {
public:
    std::unique_ptr<X> Les(Persistent::TIStream& in) override {
        auto element = std::make_unique<X>();
        element->Read(in);
        return element;
    }
    std::unique_ptr<X> Kopier(const X& element) override { return std::make_unique<X>(element); }
    std::unique_ptr<X> Ny() override { return std::make_unique<X>(); }
    bool Tilordne(X& target, const X& source) override {
        target = source;
        return true;
    }
    void Skriv(Persistent::TOStream& out, const X& element) override { element.Write(out); }
};
