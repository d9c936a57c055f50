#pragma once
// Table documents that hold their elements by value:
//   TDSTabellDocT<X>  kept sorted by the element's key (unique keys)
//   TDTabellDocT<X>   in the order the caller chooses
//   TodeltTabellT<X>  in the caller's order, with a centre element that splits the
//                     table into a part on each side of it

#include "core/psl/XRead.h"
#include "core/tables/BlockedVector.h"
#include "core/tables/TabellDoc.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class X>
class TDTabellDocBaseT : public TabellDocT<X> {
public:
    // A null creator makes the table use its own DefaultSkaper<X>; a given creator
    // is not owned. The default creator holds nothing, so every table of X shares
    // one rather than each making one of its own.
    TDTabellDocBaseT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                     ElementSkaperT<X>* skaper)
        : TabellDocT<X>(parent, hendelsesbase) {
        if (kapasitet > 0) elementer_.reserve(kapasitet);
        this->skaper_ = skaper ? skaper : &EgenSkaper();
    }

    unsigned GiAntall() const override { return static_cast<unsigned>(elementer_.size()); }
    const X& Element(unsigned i) const override { return elementer_.at(i); }
    X& Element(unsigned i) override { return elementer_.at(i); }

    // Replaces the creator (the table's own default one is given up).
    void SettSkaper(ElementSkaperT<X>* skaper) override { this->skaper_ = skaper; }
    // Whether the table uses its own default creator.
    bool EierSkaper() const { return this->skaper_ == &EgenSkaper(); }

    bool Slett(unsigned i) override {
        if (!this->KanSlette(i)) return false;
        this->SkalSlettes(i);
        elementer_.erase(elementer_.begin() + i);
        this->Slettet(i);
        return true;
    }

    bool Toem() override {
        if (elementer_.empty()) return true;
        elementer_.clear();
        this->Toemt();
        return true;
    }

    bool LesAlle(Persistent::TIStream& in) override {
        this->MerkLestAvvisning({});
        tkl::busy::Section whole(100, 100);
        const std::uint64_t count = in.ReadCount();
        const int parts = LesDeler(count);
        std::vector<X> read;
        // Where each element begins, so that one the table refuses among the others
        // is named on its own line.
        std::vector<std::streamoff> starter;
        if (!LesVerdierMed(EierSkaper() ? nullptr : this->skaper_, in, count, parts, read, &starter)) return false;
        if (!LesTillegg(in, count)) return false;
        tkl::busy::Section step(1, parts);
        return Erstatt(read, &starter);
    }

protected:
    // What a variant reads after the elements (before the table changes); false
    // refuses the whole reading.
    virtual bool LesTillegg(Persistent::TIStream&, std::uint64_t) { return true; }

    // Inserts a value as Tilfoey inserts its element (the same checks, place, hooks
    // and notifications); on success the value has been moved into the table, on
    // failure the caller keeps it. index as for Tilfoey.
    virtual bool SettInn(X& element, unsigned& index) = 0;

    // Reads `count` elements into `elements` without touching the table, each in a
    // progress section of one part in `parts`, as LesElementer does. False at the
    // first that fails. `starter`, when given, gets where each element begins.
    bool LesVerdier(Persistent::TIStream& in, std::uint64_t count, int parts, std::vector<X>& elements,
                    std::vector<std::streamoff>* starter = nullptr) {
        return LesVerdierMed(EierSkaper() ? nullptr : this->skaper_, in, count, parts, elements, starter);
    }

public:
    // LesVerdier by `skaper`, or where that is null as the default creator reads: each
    // element in place in the list, not made on the heap first and copied. Needs no
    // table, so that elements no table holds yet are read the same way.
    static bool LesVerdierMed(ElementSkaperT<X>* skaper, Persistent::TIStream& in, std::uint64_t count, int parts,
                              std::vector<X>& elements, std::vector<std::streamoff>* starter = nullptr) {
        // Bounded as in LesElementer: an unchecked count must not reserve a huge block.
        elements.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 4096)));
        for (std::uint64_t i = 0; i < count; ++i) {
            tkl::busy::Section step(1, parts);
            const bool lest = ElementLykkes([&] {
                return PSL::ReadTableRow(i, [&] {
                    if (starter) starter->push_back(Persistent::LesePlass(in));
                    if (!skaper) {
                        elements.emplace_back();
                        elements.back().Read(in);
                    } else {
                        std::unique_ptr<X> element = skaper->Les(in);
                        if (!element) return false;
                        elements.push_back(std::move(*element));
                    }
                    return true;
                });
            });
            if (!lest) return false;
        }
        return true;
    }

protected:
    // Puts the read elements in place of the present ones through the ordinary
    // insertion (hooks and notifications as for an emptying and insertions), into
    // storage reserved for exactly their number. When one is refused, the old
    // elements are put back the same way and the answer is false.
    bool Erstatt(std::vector<X>& read, const std::vector<std::streamoff>* starter = nullptr) {
        BlockedVector<X> old;
        old.swap(elementer_);
        if (!old.empty()) this->Toemt();
        elementer_.reserve(read.size());
        for (std::size_t k = 0; k < read.size(); ++k) {
            unsigned index = static_cast<unsigned>(k);
            if (!SettInn(read[k], index)) {
                this->MerkLestAvvisning(this->LestAvvisning(read[k], static_cast<unsigned>(k)),
                                        starter && k < starter->size() ? (*starter)[k] : std::streamoff(-1));
                Toem();
                for (std::size_t j = 0; j < old.size(); ++j) {
                    X element = std::move(old[j]);
                    unsigned at = static_cast<unsigned>(j);
                    if (!SettInn(element, at)) elementer_.push_back(std::move(element));
                }
                return false;
            }
        }
        return true;
    }

    // The lower bound of a key among the elements.
    std::size_t NedreGrense(double key) const {
        auto it = std::lower_bound(elementer_.begin(), elementer_.end(), key,
                                   [](const X& e, double k) { return TableElementTraits<X>::Key(e) < k; });
        return static_cast<std::size_t>(it - elementer_.begin());
    }

    BlockedVector<X> elementer_;

private:
    static DefaultSkaper<X>& EgenSkaper() {
        static DefaultSkaper<X> skaper;
        return skaper;
    }
};

// Sorted by ascending key; keys are unique and compared exactly.
template <class X>
class TDSTabellDocT : public TDTabellDocBaseT<X> {
public:
    TDSTabellDocT(platform::Document* parent, int hendelsesbase, unsigned kapasitet = 0,
                  ElementSkaperT<X>* skaper = nullptr)
        : TDTabellDocBaseT<X>(parent, hendelsesbase, kapasitet, skaper) {}

    int Finn(const X& element) const override {
        const double key = TableElementTraits<X>::Key(element);
        const std::size_t at = this->NedreGrense(key);
        if (at < this->elementer_.size() && TableElementTraits<X>::Key(this->elementer_[at]) == key)
            return static_cast<int>(at);
        return kNotFound;
    }

    bool Tilfoey(std::unique_ptr<X>& element, unsigned& index) override {
        if (!element || !SettInn(*element, index)) return false;
        element.reset();
        return true;
    }

    bool Endre(const X& nyeVerdier, unsigned& index) override {
        const unsigned i = index;
        if (!this->KanEndre(nyeVerdier, i)) return false;
        this->SkalEndres(i);
        if (!this->skaper_->Tilordne(this->elementer_[i], nyeVerdier)) return false;
        std::unique_ptr<X> moved = this->skaper_->Kopier(this->elementer_[i]);
        this->elementer_.erase(this->elementer_.begin() + i);
        const std::size_t at = this->NedreGrense(TableElementTraits<X>::Key(*moved));
        this->elementer_.insert(this->elementer_.begin() + at, std::move(*moved));
        this->Endret(i, static_cast<unsigned>(at));
        index = static_cast<unsigned>(at);
        return true;
    }

protected:
    // At the element's key.
    bool SettInn(X& element, unsigned& index) override {
        if (!this->KanTilfoeye(element, index)) return false;
        const std::size_t at = this->NedreGrense(TableElementTraits<X>::Key(element));
        this->elementer_.insert(this->elementer_.begin() + at, std::move(element));
        this->Tilfoeyd(static_cast<unsigned>(at));
        index = static_cast<unsigned>(at);
        return true;
    }
};

// In the caller's order; no two elements equal.
template <class X>
class TDTabellDocT : public TDTabellDocBaseT<X> {
public:
    TDTabellDocT(platform::Document* parent, int hendelsesbase, unsigned kapasitet = 0,
                 ElementSkaperT<X>* skaper = nullptr)
        : TDTabellDocBaseT<X>(parent, hendelsesbase, kapasitet, skaper) {}

    int Finn(const X& element) const override {
        for (std::size_t i = 0; i < this->elementer_.size(); ++i) {
            if (TableElementTraits<X>::Equal(this->elementer_[i], element)) return static_cast<int>(i);
        }
        return kNotFound;
    }

    bool Tilfoey(std::unique_ptr<X>& element, unsigned& index) override {
        if (!element || !SettInn(*element, index)) return false;
        element.reset();
        return true;
    }

    bool Endre(const X& nyeVerdier, unsigned& index) override {
        const unsigned i = index;
        if (!this->KanEndre(nyeVerdier, i)) return false;
        this->SkalEndres(i);
        if (!this->skaper_->Tilordne(this->elementer_[i], nyeVerdier)) return false;
        this->Endret(i, i);
        return true;
    }

    // Value tables do not move elements.
    virtual bool Flytt(unsigned /*fra*/, unsigned /*til*/) { return false; }

protected:
    // At index.
    bool SettInn(X& element, unsigned& index) override {
        if (index > this->GiAntall() || !this->KanTilfoeye(element, index)) return false;
        this->elementer_.insert(this->elementer_.begin() + index, std::move(element));
        this->Tilfoeyd(index);
        return true;
    }
};

// An unsorted value table with a centre element: the elements before it form the
// left part (outermost first), those after it the right part (innermost first). The
// table always holds its centre element between operations: it cannot be deleted,
// and a stored table without elements or with its centre outside the table is
// refused.
template <class X>
class TodeltTabellT : public TDTabellDocT<X> {
public:
    TodeltTabellT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                  const X& senterElement)
        : TDTabellDocT<X>(parent, hendelsesbase, kapasitet, nullptr) {
        this->elementer_.push_back(senterElement);  // placed without notification
    }

    bool KanTilfoeye(const X&, unsigned index) const override { return index <= this->GiAntall(); }
    bool KanSlette(unsigned i) const override {
        return i < this->GiAntall() && static_cast<int>(i) != senterindeks_;
    }
    bool KanEndre(const X&, unsigned i) const override { return i < this->GiAntall(); }

    void Tilfoeyd(unsigned i) override {
        if (this->GiAntall() == 1)
            senterindeks_ = 0;
        else if (senterindeks_ >= static_cast<int>(i))
            ++senterindeks_;
        TDTabellDocT<X>::Tilfoeyd(i);
    }
    void Slettet(unsigned i) override {
        if (static_cast<int>(i) < senterindeks_) --senterindeks_;
        TDTabellDocT<X>::Slettet(i);
    }

    // The row of the centre element, which is also the number of left elements.
    virtual int GiSenterindeks() const { return senterindeks_; }
    virtual unsigned GiAntallHoeyre() const {
        const int n = static_cast<int>(this->GiAntall());
        return n - senterindeks_ >= 2 ? static_cast<unsigned>(n - senterindeks_ - 1) : 0u;
    }
    // Left element i, counted outward from the centre; null beyond the last.
    const X* GiVenstre(unsigned i) const {
        if (static_cast<int>(i) >= senterindeks_) return nullptr;
        return &this->elementer_[static_cast<std::size_t>(senterindeks_ - 1 - static_cast<int>(i))];
    }
    X* GiVenstre(unsigned i) { return const_cast<X*>(std::as_const(*this).GiVenstre(i)); }
    // Right element i, counted outward from the centre; null beyond the last.
    const X* GiHoeyre(unsigned i) const {
        if (i >= GiAntallHoeyre()) return nullptr;
        return &this->elementer_[static_cast<std::size_t>(senterindeks_ + 1) + i];
    }
    X* GiHoeyre(unsigned i) { return const_cast<X*>(std::as_const(*this).GiHoeyre(i)); }
    // The centre element; null only while an emptied table waits for its refill.
    const X* GiSenter() const {
        if (senterindeks_ < 0 || static_cast<unsigned>(senterindeks_) >= this->GiAntall()) return nullptr;
        return &this->elementer_[static_cast<std::size_t>(senterindeks_)];
    }
    X* GiSenter() { return const_cast<X*>(std::as_const(*this).GiSenter()); }

    // The elements, then the centre row.
    bool SkrivAlle(Persistent::TOStream& out) const override {
        if (!TDTabellDocT<X>::SkrivAlle(out)) return false;
        out << senterindeks_;
        return true;
    }

    // The elements and the centre row, all or nothing; a table without elements or
    // with its centre row outside the table read is refused.
    bool LesAlle(Persistent::TIStream& in) override {
        const int saved = senterindeks_;
        if (!TDTabellDocT<X>::LesAlle(in)) {
            senterindeks_ = saved;
            return false;
        }
        senterindeks_ = lestSenterindeks_;
        return true;
    }

    // Whether `count` elements with the centre at row `senter` make a table.
    static bool GyldigSenter(std::uint64_t count, std::int64_t senter) {
        return count > 0 && senter >= 0 && static_cast<std::uint64_t>(senter) < count;
    }

protected:
    bool LesTillegg(Persistent::TIStream& in, std::uint64_t count) override {
        try {
            in >> lestSenterindeks_;
        } catch (const std::runtime_error&) {
            return false;
        }
        if (GyldigSenter(count, lestSenterindeks_)) return true;
        this->MerkLestAvvisning(SenterFeil(count, lestSenterindeks_));
        return false;
    }

    // Why `count` elements with the centre at row `senter` make no table.
    static std::string SenterFeil(std::uint64_t count, std::int64_t senter) {
        if (count == 0) return "tabellen har ingen rader, men m\xE5 ha en midtrad";
        return "midtraden " + std::to_string(senter) + " er ikke en rad i tabellen (rad 0 til " +
               std::to_string(count - 1) + ")";
    }

    // Puts elements read elsewhere (an older stored form) in place of the present
    // ones, with the centre at row `senter`, as LesAlle does. False, with the table
    // as it was, when they do not make a table or one is refused.
    bool ErstattMedSenter(std::vector<X>& read, int senter) {
        if (!GyldigSenter(read.size(), senter)) {
            this->MerkLestAvvisning(SenterFeil(read.size(), senter));
            return false;
        }
        const int saved = senterindeks_;
        if (!this->Erstatt(read)) {
            senterindeks_ = saved;
            return false;
        }
        senterindeks_ = senter;
        return true;
    }

private:
    int senterindeks_ = 0;
    int lestSenterindeks_ = 0;
};
