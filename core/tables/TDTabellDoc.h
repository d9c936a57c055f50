#pragma once
// Table documents that hold their elements by value:
//   TDSTabellDocT<X>  kept sorted by the element's key (unique keys)
//   TDTabellDocT<X>   in the order the caller chooses
//   TodeltTabellT<X>  in the caller's order, with a middle element that splits the
//                     table into a part on each side of it

#include "core/tables/BlockedVector.h"
#include "core/tables/TabellDoc.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class X>
class TDTabellDocBaseT : public TabellDocT<X> {
public:
    // A null creator makes the table use (and own) a DefaultSkaper<X>; a given creator
    // is not owned.
    TDTabellDocBaseT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                     ElementSkaperT<X>* skaper)
        : TabellDocT<X>(parent, hendelsesbase) {
        if (kapasitet > 0) elementer_.reserve(kapasitet);
        if (!skaper) {
            egenSkaper_ = std::make_unique<DefaultSkaper<X>>();
            skaper = egenSkaper_.get();
        }
        this->skaper_ = skaper;
    }

    unsigned GiAntall() const override { return static_cast<unsigned>(elementer_.size()); }
    const X& Element(unsigned i) const override { return elementer_.at(i); }
    X& Element(unsigned i) override { return elementer_.at(i); }

    // Replaces the creator; one the table made itself is deleted.
    void SettSkaper(ElementSkaperT<X>* skaper) override {
        egenSkaper_.reset();
        this->skaper_ = skaper;
    }
    bool EierSkaper() const { return egenSkaper_ != nullptr; }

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
        tkl::busy::Section whole(100, 100);
        const std::uint64_t count = in.ReadCount();
        const int parts = LesDeler(count);
        std::vector<std::unique_ptr<X>> read;
        if (!this->LesElementer(in, count, parts, read)) return false;
        if (!LesTillegg(in, count)) return false;
        tkl::busy::Section step(1, parts);
        return Erstatt(read);
    }

protected:
    // What a variant reads after the elements (before the table changes); false
    // refuses the whole reading.
    virtual bool LesTillegg(Persistent::TIStream&, std::uint64_t) { return true; }

    // Puts the read elements in place of the present ones through the ordinary
    // insertion (hooks and notifications as for an emptying and insertions). When one
    // is refused, the old elements are put back the same way and the answer is false.
    bool Erstatt(std::vector<std::unique_ptr<X>>& read) {
        BlockedVector<X> old;
        old.swap(elementer_);
        if (!old.empty()) this->Toemt();
        for (std::size_t k = 0; k < read.size(); ++k) {
            unsigned index = static_cast<unsigned>(k);
            if (!this->Tilfoey(read[k], index)) {
                Toem();
                for (std::size_t j = 0; j < old.size(); ++j) {
                    auto element = std::make_unique<X>(std::move(old[j]));
                    unsigned at = static_cast<unsigned>(j);
                    if (!this->Tilfoey(element, at)) elementer_.push_back(std::move(*element));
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
    std::unique_ptr<DefaultSkaper<X>> egenSkaper_;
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
        if (!element || !this->KanTilfoeye(*element, index)) return false;
        const std::size_t at = this->NedreGrense(TableElementTraits<X>::Key(*element));
        this->elementer_.insert(this->elementer_.begin() + at, std::move(*element));
        element.reset();
        this->Tilfoeyd(static_cast<unsigned>(at));
        index = static_cast<unsigned>(at);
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
        if (!element || index > this->GiAntall() || !this->KanTilfoeye(*element, index)) return false;
        this->elementer_.insert(this->elementer_.begin() + index, std::move(*element));
        element.reset();
        this->Tilfoeyd(index);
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
};

// An unsorted value table with a middle element: the elements before it form the
// first part (counted outward from the middle), those after it the second.
template <class X>
class TodeltTabellT : public TDTabellDocT<X> {
public:
    TodeltTabellT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                  const X& midtElement)
        : TDTabellDocT<X>(parent, hendelsesbase, kapasitet, nullptr) {
        this->elementer_.push_back(midtElement);  // placed without notification
    }

    bool KanTilfoeye(const X&, unsigned index) const override { return index <= this->GiAntall(); }
    bool KanSlette(unsigned i) const override {
        return i < this->GiAntall() && static_cast<int>(i) != midtindeks_;
    }
    bool KanEndre(const X&, unsigned i) const override { return i < this->GiAntall(); }

    void Tilfoeyd(unsigned i) override {
        if (this->GiAntall() == 1)
            midtindeks_ = 0;
        else if (midtindeks_ >= static_cast<int>(i))
            ++midtindeks_;
        TDTabellDocT<X>::Tilfoeyd(i);
    }
    void Slettet(unsigned i) override {
        if (static_cast<int>(i) < midtindeks_) --midtindeks_;
        TDTabellDocT<X>::Slettet(i);
    }

    // The index of the middle element, which is also the number in the first part.
    virtual int GiMidtindeks() const { return midtindeks_; }
    virtual unsigned AntallHoeyre() const {
        const int n = static_cast<int>(this->GiAntall());
        return n - midtindeks_ >= 2 ? static_cast<unsigned>(n - midtindeks_ - 1) : 0u;
    }
    // Element i of the first part, counted outward from the middle; null beyond it.
    virtual X* VenstreElement(unsigned i) {
        if (static_cast<int>(i) >= midtindeks_) return nullptr;
        return &this->elementer_[static_cast<std::size_t>(midtindeks_ - 1 - static_cast<int>(i))];
    }
    virtual X* HoeyreElement(unsigned i) {
        if (i >= AntallHoeyre()) return nullptr;
        return &this->elementer_[static_cast<std::size_t>(midtindeks_ + 1) + i];
    }
    virtual X* MidtElement() {
        if (midtindeks_ < 0 || static_cast<unsigned>(midtindeks_) >= this->GiAntall()) return nullptr;
        return &this->elementer_[static_cast<std::size_t>(midtindeks_)];
    }

    // The elements, then the middle index.
    bool SkrivAlle(Persistent::TOStream& out) const override {
        if (!TDTabellDocT<X>::SkrivAlle(out)) return false;
        out << midtindeks_;
        return true;
    }

    // The elements and the middle index, all or nothing; a middle index outside the
    // table read is refused.
    bool LesAlle(Persistent::TIStream& in) override {
        const int saved = midtindeks_;
        if (!TDTabellDocT<X>::LesAlle(in)) {
            midtindeks_ = saved;
            return false;
        }
        midtindeks_ = lestMidtindeks_;
        return true;
    }

protected:
    bool LesTillegg(Persistent::TIStream& in, std::uint64_t count) override {
        try {
            in >> lestMidtindeks_;
        } catch (const std::runtime_error&) {
            return false;
        }
        if (count == 0) return lestMidtindeks_ == 0;
        return lestMidtindeks_ >= 0 && static_cast<std::uint64_t>(lestMidtindeks_) < count;
    }

private:
    int midtindeks_ = 0;
    int lestMidtindeks_ = 0;
};
