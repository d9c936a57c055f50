/*
 * Keeps a table's elements as pointers, so a row can move without its element changing address.
 * Insertions, deletions and edits run through hooks on the table: a Kan call may refuse, a Skal
 * call precedes a deletion or edit, and Tilfoeyd, Slettet or Endret follows once the list has its
 * new form. The base class handles deletion, emptying and reading, while the derived classes
 * decide where Tilfoey and Endre place an element. A stored table is first read into a separate
 * list, then fed through that same Tilfoey.
 */
#pragma once
// Table documents that hold pointers to their elements:
//   TISTabellDocT<X>  kept sorted by the key of the pointed-to element (unique keys)
//   TITabellDocT<X>   in the order the caller chooses; elements can be moved
// With eierElementer the table deletes an element when it is deleted, when the table
// is emptied and when the table is destroyed; without it the elements belong to
// someone else.

#include "core/tables/BlockedVector.h"
#include "core/tables/TabellDoc.h"

#include <algorithm>
#include <memory>
#include <vector>

template <class X>
class TITabellDocBaseT : public TabellDocT<X> {
public:
    // The creator is required (polymorphic elements bring their own) and not owned.
    TITabellDocBaseT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                     ElementSkaperT<X>* skaper, bool eierElementer)
        : TabellDocT<X>(parent, hendelsesbase), eierElementer_(eierElementer) {
        if (kapasitet > 0) elementer_.reserve(kapasitet);
        this->skaper_ = skaper;
    }

    // Frees owned elements without calling Toemt, unlike Toem.
    ~TITabellDocBaseT() override { SlettElementer(elementer_); }

    unsigned GiAntall() const override { return static_cast<unsigned>(elementer_.size()); }
    const X& Element(unsigned i) const override { return *elementer_.at(i); }
    X& Element(unsigned i) override { return *elementer_.at(i); }
    bool EierElementer() const { return eierElementer_; }

    bool Slett(unsigned i) override {
        // The indexing below has no range check of its own, so KanSlette must refuse a row outside
        // the table.
        if (!this->KanSlette(i)) return false;
        this->SkalSlettes(i);
        X* element = elementer_[i];
        elementer_.erase(elementer_.begin() + i);
        if (eierElementer_) delete element;
        this->Slettet(i);
        return true;
    }

    bool Toem() override {
        if (elementer_.empty()) return true;
        BlockedVector<X*> old;
        // Swapped out first, so the table already counts zero rows while the elements are
        // destroyed and when Toemt runs.
        old.swap(elementer_);
        SlettElementer(old);
        this->Toemt();
        return true;
    }

    bool LesAlle(Persistent::TIStream& in) override {
        this->MerkLestAvvisning({});
        tkl::busy::Section whole(100, 100);
        const std::uint64_t count = in.ReadCount();
        const int parts = LesDeler(count);
        std::vector<std::unique_ptr<X>> read;
        // Where each element begins, so that one the table refuses among the others
        // is named on its own line.
        std::vector<std::streamoff> starter;
        // The elements belong to `read` until Erstatt inserts them, so a failed reading frees them
        // and leaves the present rows alone.
        if (!this->LesElementer(in, count, parts, read, {}, &starter)) return false;
        tkl::busy::Section step(1, parts);
        return Erstatt(read, &starter);
    }

protected:
    // Deletes the elements of a list of them when the table owns its elements, and
    // empties the list.
    template <class List>
    void SlettElementer(List& elements) {
        if (eierElementer_) {
            for (X* element : elements) delete element;
        }
        elements.clear();
    }

    // As TDTabellDocBaseT::Erstatt: all or nothing through the ordinary insertion.
    bool Erstatt(std::vector<std::unique_ptr<X>>& read, const std::vector<std::streamoff>* starter = nullptr) {
        // The old pointers are kept undeleted until every new element is accepted, since a refusal
        // has to put them back.
        BlockedVector<X*> old;
        old.swap(elementer_);
        if (!old.empty()) this->Toemt();
        elementer_.reserve(read.size());
        for (std::size_t k = 0; k < read.size(); ++k) {
            unsigned index = static_cast<unsigned>(k);
            if (!this->Tilfoey(read[k], index)) {
                // A refused Tilfoey leaves the element with its unique_ptr, so read[k] can still
                // be described here.
                this->MerkLestAvvisning(this->LestAvvisning(*read[k], static_cast<unsigned>(k)),
                                        starter && k < starter->size() ? (*starter)[k] : std::streamoff(-1));
                // The elements read are ours whoever owns the table's elements.
                for (X* element : elementer_) delete element;
                elementer_.clear();
                // With k at 0 nothing was inserted after the first emptying, so there is no second
                // one to report.
                if (k > 0) this->Toemt();
                for (std::size_t j = 0; j < old.size(); ++j) {
                    std::unique_ptr<X> element(old[j]);
                    unsigned at = static_cast<unsigned>(j);
                    // An old element that is refused on its way back is appended without hooks
                    // rather than lost.
                    if (!this->Tilfoey(element, at)) elementer_.push_back(element.release());
                }
                return false;
            }
        }
        SlettElementer(old);
        return true;
    }

    // The first row whose key is not less than `key`, or the row count when there is none: with
    // keys 100, 200, 300, key 200 gives 1, 250 gives 2 and 400 gives 3. Meaningful only while the
    // rows are in key order.
    std::size_t NedreGrense(double key) const {
        auto it = std::lower_bound(elementer_.begin(), elementer_.end(), key,
                                   [](const X* e, double k) { return TableElementTraits<X>::Key(*e) < k; });
        return static_cast<std::size_t>(it - elementer_.begin());
    }

    // Tilfoey refuses null, and lookups dereference these pointers unchecked, so code that adds to
    // the list directly must keep null out too.
    BlockedVector<X*> elementer_;

private:
    bool eierElementer_;
};

template <class X>
class TISTabellDocT : public TITabellDocBaseT<X> {
public:
    TISTabellDocT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                  ElementSkaperT<X>* skaper, bool eierElementer)
        : TITabellDocBaseT<X>(parent, hendelsesbase, kapasitet, skaper, eierElementer) {}

    int Finn(const X& element) const override {
        const double key = TableElementTraits<X>::Key(element);
        const std::size_t at = this->NedreGrense(key);
        // The lower bound may be past the end or a row with a larger key, so both are ruled out
        // before it counts as found.
        if (at < this->elementer_.size() && TableElementTraits<X>::Key(*this->elementer_[at]) == key)
            return static_cast<int>(at);
        return kNotFound;
    }

    bool Tilfoey(std::unique_ptr<X>& element, unsigned& index) override {
        if (!element || !this->KanTilfoeye(*element, index)) return false;
        const std::size_t at = this->NedreGrense(TableElementTraits<X>::Key(*element));
        // release() hands the pointer over even when the table does not own its elements; someone
        // else must then delete it. The index passed in reaches KanTilfoeye but does not choose
        // the place, and it is overwritten with the actual row.
        this->elementer_.insert(this->elementer_.begin() + at, element.release());
        this->Tilfoeyd(static_cast<unsigned>(at));
        index = static_cast<unsigned>(at);
        return true;
    }

    bool Endre(const X& nyeVerdier, unsigned& index) override {
        const unsigned i = index;
        if (!this->KanEndre(nyeVerdier, i)) return false;
        this->SkalEndres(i);
        if (!this->skaper_->Tilordne(*this->elementer_[i], nyeVerdier)) return false;
        X* moved = this->elementer_[i];
        // The edited element is taken out before the search, because its new key may break the
        // order the binary search relies on. With keys 100, 200, 300, changing row 0 to 250 leaves
        // 200, 300, gives place 1, and reports Endret(0, 1).
        this->elementer_.erase(this->elementer_.begin() + i);
        const std::size_t at = this->NedreGrense(TableElementTraits<X>::Key(*moved));
        this->elementer_.insert(this->elementer_.begin() + at, moved);
        this->Endret(i, static_cast<unsigned>(at));
        index = static_cast<unsigned>(at);
        return true;
    }
};

template <class X>
class TITabellDocT : public TITabellDocBaseT<X> {
public:
    TITabellDocT(platform::Document* parent, int hendelsesbase, unsigned kapasitet,
                 ElementSkaperT<X>* skaper, bool eierElementer)
        : TITabellDocBaseT<X>(parent, hendelsesbase, kapasitet, skaper, eierElementer) {}

    int Finn(const X& element) const override {
        for (std::size_t i = 0; i < this->elementer_.size(); ++i) {
            if (TableElementTraits<X>::Equal(*this->elementer_[i], element)) return static_cast<int>(i);
        }
        return kNotFound;
    }

    bool Tilfoey(std::unique_ptr<X>& element, unsigned& index) override {
        // An index equal to the row count appends; a larger one is refused before KanTilfoeye is
        // asked. On refusal the caller still owns the element.
        if (!element || index > this->GiAntall() || !this->KanTilfoeye(*element, index)) return false;
        this->elementer_.insert(this->elementer_.begin() + index, element.release());
        this->Tilfoeyd(index);
        return true;
    }

    bool Endre(const X& nyeVerdier, unsigned& index) override {
        const unsigned i = index;
        if (!this->KanEndre(nyeVerdier, i)) return false;
        this->SkalEndres(i);
        if (!this->skaper_->Tilordne(*this->elementer_[i], nyeVerdier)) return false;
        // The element is edited where it stands, so the old and new row are the same.
        this->Endret(i, i);
        return true;
    }

    // Moves the element at fra to til (counted after taking it out).
    virtual bool Flytt(unsigned fra, unsigned til) {
        if (fra == til) return true;
        const unsigned count = this->GiAntall();
        // `til` may be at most count - 1, which is the end of the list once the element is out.
        // Moving row 0 to 2 in A, B, C, D gives B, C, A, D.
        if (fra >= count || til >= count) return false;
        X* element = this->elementer_[fra];
        this->elementer_.erase(this->elementer_.begin() + fra);
        this->elementer_.insert(this->elementer_.begin() + til, element);
        this->Endret(fra, til);
        return true;
    }
};
