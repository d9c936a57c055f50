#pragma once
// The typed table interface: insertion, change, lookup and validity checks over
// elements of type X.

#include "core/psl/Storable.h"
#include "core/psl/XRead.h"
#include "core/tables/ElementSkaper.h"
#include "core/tables/TabellBase.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class X>
class TabellT : public virtual TabellBase {
public:
    using ElementType = X;

    // Takes the element when it succeeds (element becomes null); the caller keeps it
    // on failure. index: in, the position (unsorted tables); out, where it went.
    virtual bool Tilfoey(std::unique_ptr<X>& element, unsigned& index) = 0;
    // Gives element `index` the values of nyeVerdier (which the caller keeps).
    // index: in, the element to change; out, where it went.
    virtual bool Endre(const X& nyeVerdier, unsigned& index) = 0;
    // Throws std::out_of_range for an index not below the count.
    virtual const X& Element(unsigned i) const = 0;
    virtual X& Element(unsigned i) = 0;
    // The index of the element equal to the given one, or kNotFound.
    virtual int Finn(const X& element) const = 0;
    virtual void SettSkaper(ElementSkaperT<X>* skaper) { skaper_ = skaper; }
    virtual bool KanTilfoeye(const X& element, unsigned /*index*/) const {
        return Finn(element) == kNotFound;
    }
    virtual bool KanSlette(unsigned i) const { return i < GiAntall(); }
    virtual bool KanEndre(const X& element, unsigned i) const {
        const int found = Finn(element);
        return (found == kNotFound || found == static_cast<int>(i)) && i < GiAntall();
    }

    // Why the table refuses the element, as a change of element i (`endre`) or as an
    // insertion at i, naming its values and the rule they break: the words after
    // "Endre sviktet: " of a command. A reader asks it of row i (from 0) of a file,
    // refused where it would go among the rows read before it, for the words after
    // "Linje n: " of its read error (see LestAvvisning). Empty when the table has
    // nothing to add to its refusal.
    virtual std::string Avvisning(const X& /*element*/, unsigned /*i*/, bool /*endre*/) const {
        return std::string();
    }

    ElementSkaperT<X>* GiSkaper() const { return skaper_; }

    // Runs `les`, which reads the values that are to become row `rad` of the table (a
    // command's values for a row it changes; nothing for a row it adds). A table whose
    // rows hold different kinds by where they stand (a two-part table's centre row)
    // says which around the reading, so that each value is read as its cell types it.
    virtual void LesTilRad(std::optional<unsigned> /*rad*/, const std::function<void()>& les) const { les(); }

    // False when the element cannot be written; the writer's refusal of a value the
    // file cannot hold goes on as it is, since it names the value and the object.
    bool SkrivElement(Persistent::TOStream& out, unsigned i) const override {
        return ElementLykkes([&] {
            skaper_->Skriv(out, Element(i));
            return true;
        });
    }

    bool LesElement(Persistent::TIStream& in, unsigned i) override {
        return ElementLykkes([&] {
            std::unique_ptr<X> element = skaper_->Les(in);
            if (!element) throw std::runtime_error("OpprettElement sviktet!");
            if (!Tilfoey(element, i)) {
                std::string grunn = LestAvvisning(*element, i);
                const std::string tekst = grunn.empty() ? "Tilfoey sviktet!" : "Tilfoey sviktet: " + grunn;
                MerkLestAvvisning(std::move(grunn));
                throw std::runtime_error(tekst);
            }
            return true;
        });
    }

protected:
    // Why the table refused row `rad` (from 0) read from a file: the table's
    // Avvisning; where it says nothing, a row equal to one read before it is named by
    // its row. Empty when the table cannot tell.
    std::string LestAvvisning(const X& element, unsigned rad) const {
        std::string grunn = Avvisning(element, rad, false);
        if (grunn.empty() && Finn(element) != kNotFound)
            grunn = "rad " + std::to_string(rad + 1) + " i tabellen er lik en rad foran den";
        return grunn;
    }

    // Reads `count` elements into `elements` without touching the table, each in a
    // progress section of one part in `parts`. False at the first that fails.
    // `avvis`, where given, is the refusal (Avvisning) of a row for what it is by
    // itself, asked as soon as the row (from 0) is read: a row it refuses ends the
    // reading with Persistent::XLesefeil naming it, where the row begins (its words
    // also kept for GiLestAvvisning). Rules among the rows wait until all are read,
    // as the table takes them in.
    bool LesElementer(Persistent::TIStream& in, std::uint64_t count, int parts,
                      std::vector<std::unique_ptr<X>>& elements,
                      const std::function<std::string(const X&, unsigned)>& avvis = {},
                      std::vector<std::streamoff>* starter = nullptr) {
        // The count is checked against the input only where the stream can tell how
        // much is left; the reservation is bounded so that an unchecked count cannot
        // ask for a huge block before the first element fails to read.
        elements.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 4096)));
        for (std::uint64_t i = 0; i < count; ++i) {
            tkl::busy::Section step(1, parts);
            const bool lest = ElementLykkes([&] {
                return PSL::ReadTableRow(i, [&] {
                    const std::streamoff start = avvis || starter ? Persistent::LesePlass(in) : -1;
                    if (starter) starter->push_back(start);
                    std::unique_ptr<X> element = skaper_->Les(in);
                    if (!element) return false;
                    if (avvis) {
                        const std::string grunn = avvis(*element, static_cast<unsigned>(i));
                        if (!grunn.empty()) {
                            MerkLestAvvisning(grunn);
                            throw Persistent::XLesefeil(start, grunn);
                        }
                    }
                    elements.push_back(std::move(element));
                    return true;
                });
            });
            if (!lest) return false;
        }
        return true;
    }

    ElementSkaperT<X>* skaper_ = nullptr;
};
