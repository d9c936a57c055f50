#pragma once
// The untyped interface of every element table: what commands and file code use by
// index. Element tables report a refused change by a false result and stay unchanged.

#include "core/persistent/PersistentReference.h"
#include "core/persistent/ReadField.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/XRead.h"
#include "toolkit/busy/Busy.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace Persistent {
class TOStream;
class TIStream;
}  // namespace Persistent

// What TabellT::Finn answers when no equal element exists.
inline constexpr int kNotFound = 0x7fffffff;

// The progress parts of reading `count` elements: one for emptying the table and one
// per element. Bounded, so that a count the stream could not check against its
// length never turns into a part count of zero or below.
inline int LesDeler(std::uint64_t count) {
    constexpr std::uint64_t kMost = 0x7ffffffe;
    return static_cast<int>((count < kMost ? count : kMost) + 1);
}

// Reads or writes one element by `steg` (true when it could) and tells whether it
// could: an element that throws std::runtime_error cannot be read or written, which
// the table says as its own read or write error. What says more than that goes on as
// it is: the user's cancel, the writer's refusals of what a file cannot hold (they
// name the value and the object), the reader's refusals of the input (a field that
// cannot be read, a value outside its kind, a line longer than a project holds, a
// control character an import refuses, the end of the input: each names the field
// it stops at, on its own line, or the end), the persistence layer's refusals of an
// object's header where the stream told which, and a table inside the element that
// refused one of its rows naming it and why. Every element read and write of the
// tables passes through here.
template <class Steg>
bool ElementLykkes(Steg&& steg) {
    try {
        return steg();
    } catch (const tkl::busy::Cancellation&) {
        throw;
    } catch (const PSL::XWriteRefused&) {
        throw;
    } catch (const PSL::XRead&) {
        throw;
    } catch (const Persistent::XLesefeil& e) {
        // The refusal of a row of a table the element holds (a pipe's points) names
        // that row and why, on the row's own line; a bare one is the element's.
        if (!e.Grunn().empty()) throw;
        return false;
    } catch (const std::runtime_error& e) {
        if (const auto* header = dynamic_cast<const Persistent::FieldError*>(&e); header && header->Field().Known())
            throw;
        return false;
    }
}

// What SkrivAlle writes, for elements no table holds: the count, then element i by
// skriv(out, i), which answers false (or throws std::runtime_error) for one that
// cannot be written. The same refusal (false, nothing written) where the stream is
// kept on failure.
bool SkrivElementer(Persistent::TOStream& out, unsigned count,
                    const std::function<bool(Persistent::TOStream&, unsigned)>& skriv);

class TabellBase : public virtual PersistentReference::Object {
public:
    ~TabellBase() override;

    virtual unsigned GiAntall() const = 0;
    virtual bool Slett(unsigned i) = 0;
    // Empties the table; an empty table answers true and reports nothing.
    virtual bool Toem() = 0;

    // Writes the element count and every element. Refuses (false, nothing written)
    // when an element cannot be written, so that a stream never holds a count that
    // disagrees with the elements after it.
    virtual bool SkrivAlle(Persistent::TOStream& out) const;
    // Reads a count and that many elements in place of the present ones. All or
    // nothing: on false the table holds what it held before.
    virtual bool LesAlle(Persistent::TIStream& in);

    // Why the last LesAlle that failed refused an element, naming its values (see
    // TabellT::Avvisning); empty when it could not tell. A reader throws it
    // with its read error (Persistent::XLesefeil).
    const std::string& GiLestAvvisning() const { return lestAvvisning_; }
    // The read error a reader throws when LesAlle failed: the refusal, at the place
    // where the refused element begins when the table knows it (so that the message
    // names that element's line, not the place reading has reached), else at the
    // field the stream read last.
    Persistent::XLesefeil LestAvvisningsfeil(Persistent::TIStream& in) const;

    virtual bool SkrivElement(Persistent::TOStream& out, unsigned i) const = 0;
    // Reads one element and inserts it at i (a sorted table at its key's place).
    virtual bool LesElement(Persistent::TIStream& in, unsigned i) = 0;

    // Hooks the storage variants call around every change.
    virtual void Tilfoeyd(unsigned i);
    virtual void SkalSlettes(unsigned i);
    virtual void Slettet(unsigned i);
    virtual void SkalEndres(unsigned i);
    virtual void Endret(unsigned i, unsigned j);
    virtual void Toemt();

protected:
    // `plass`: where the refused element begins in the stream (-1: not known).
    void MerkLestAvvisning(std::string grunn, std::streamoff plass = -1) {
        lestAvvisning_ = std::move(grunn);
        lestAvvisningPlass_ = plass;
    }

private:
    std::string lestAvvisning_;
    std::streamoff lestAvvisningPlass_ = -1;
};
