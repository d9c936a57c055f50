#pragma once
// The two-part point tables of the slope-measurement and water-level-rod boundaries:
// measurements chained out from the centre line, kept in list order (left side
// outermost first, the centre row with the centre-line height, right side innermost
// first) in the core's two-part table. A point's offset depends on every point
// between it and the centre line.
//
// Unlike the sorted tables, a two-part table tells its views first and then
// announces the change (LagskilleEndring, 200) from the changed point's inner
// neighbour out to the open end of its side, also while the channel is paused or
// stopped. It is a sending Komponent that does not join the channel. The tables of
// the two kinds, SkraamaalLagskilleTabell (base 180) and WaterstangLagskilleTabell
// (base 170), are at the end.
//
// X supplies FirstValue (the centre row: the centre-line height, kNotGiven when not
// given), HorizontalStep and Rise (the step from the point before it), IsFinite and
// the static Senter(height) that makes a centre row.

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/persistent/TIStream.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "core/tables/TDTabellDoc.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/Skillelinje.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KorrigertLagskille;

namespace detail {
// Announces a change of the table of `lagskille` from its sender (kept out of the
// template, which does not see the boundary's class).
void SendLagskilleEndring(Komponent& sender, KorrigertLagskille* lagskille, double fra, double til);
}  // namespace detail

template <class X>
class TodeltLagskilleTabellT : public TodeltTabellT<X>, public Komponent {
public:
    // The smallest first value of a point off the centre row: one centimetre.
    static constexpr double kMinsteSteg = 0.01;

    // A table with the centre row only, without a centre-line height; room for 8.
    TodeltLagskilleTabellT(KorrigertLagskille* lagskille, int hendelsesbase, platform::Document* parent)
        : TodeltTabellT<X>(parent, hendelsesbase, 8, X::Senter(kNotGiven)), Komponent(false, true),
          lagskille_(lagskille) {}
    ~TodeltLagskilleTabellT() override { Avregistrer(); }

    KorrigertLagskille* GiLagskille() const { return lagskille_; }

    // The centre-line height (kNotGiven when not given).
    double GiSenterhoeyde() const {
        const X* senter = this->GiSenter();
        return senter ? senter->FirstValue() : kNotGiven;
    }

    // The offset of row k from the centre line: minus the steps from row k in to the
    // centre on the left, the steps from the centre out to row k on the right.
    double GiAvstand(unsigned k) const {
        const unsigned s = static_cast<unsigned>(this->GiSenterindeks());
        const X& rad = this->Element(k);  // range check
        (void)rad;
        double sum = 0.0;
        if (k < s) {
            for (unsigned r = k; r < s; ++r) sum -= this->Element(r).HorizontalStep();
        } else {
            for (unsigned r = s + 1; r <= k; ++r) sum += this->Element(r).HorizontalStep();
        }
        return sum;
    }

    // Where the point of row k lies: its offset, and the centre-line height plus the
    // rises from the centre line out to it. Nothing without a centre-line height.
    std::optional<tkl::linear_algebra::Point> Position(unsigned k) const {
        const double h = GiSenterhoeyde();
        const double x = GiAvstand(k);
        if (h == kNotGiven) return std::nullopt;
        const unsigned s = static_cast<unsigned>(this->GiSenterindeks());
        double y = h;
        if (k < s) {
            for (unsigned r = k; r < s; ++r) y += this->Element(r).Rise();
        } else {
            for (unsigned r = s + 1; r <= k; ++r) y += this->Element(r).Rise();
        }
        return tkl::linear_algebra::Point(x, y);
    }

    // The values of a change of the centre row are read as the centre row's
    // (KjedetForsteVerdiArt).
    void LesTilRad(std::optional<unsigned> rad, const std::function<void()>& les) const override {
        std::optional<KjedetLesing> senter;
        if (rad && static_cast<int>(*rad) == this->GiSenterindeks()) senter.emplace(KjedetLesing::Rad::Senter);
        les();
    }

    // Finite values only (kNotGiven is finite); the position is not checked.
    bool KanTilfoeye(const X& punkt, unsigned i) const override {
        return punkt.IsFinite() && TodeltTabellT<X>::KanTilfoeye(punkt, i);
    }
    // Any finite centre-line height; off the centre row a first value of at least a
    // centimetre (a NaN fails the comparison).
    bool KanEndre(const X& punkt, unsigned i) const override {
        if (i >= this->GiAntall() || !punkt.IsFinite()) return false;
        return !ForKortSteg(punkt, i);
    }
    // "skråmålpunktet med skråmålet 0.005 og stigningen 0.2 kan ikke brukes, fordi et
    // punkt utenfor senterlinja må ligge minst 0.01 fra punktet innenfor".
    std::string Avvisning(const X& punkt, unsigned i, bool endre) const override {
        std::string feil = PunktFeil(punkt);
        if (feil.empty() && endre && i < this->GiAntall() && ForKortSteg(punkt, i))
            feil = "et punkt utenfor senterlinja m\xE5 ligge minst " +
                   PSL::RoadValueText(KjedetForsteVerdiArt(false), kMinsteSteg) + " fra punktet innenfor";
        // An added point is never the centre row, which every table has.
        return Avvist(punkt, endre && static_cast<int>(i) == this->GiSenterindeks(), feil);
    }

    void Tilfoeyd(unsigned i) override {
        TodeltTabellT<X>::Tilfoeyd(i);
        const int s = this->GiSenterindeks();
        const int r = static_cast<int>(i);
        if (r < s)
            Meld(-kNotGiven, r == s - 1 ? 0.0 : GiAvstand(i + 1));
        else if (r == s)
            Meld(0.0, kNotGiven);
        else
            Meld(GiAvstand(i - 1), kNotGiven);
    }
    void Slettet(unsigned i) override {
        TodeltTabellT<X>::Slettet(i);
        const int s = this->GiSenterindeks();
        const int r = static_cast<int>(i);
        if (r < s)
            Meld(-kNotGiven, GiAvstand(i));
        else if (r == s)
            Meld(-kNotGiven, 0.0);
        else
            Meld(GiAvstand(i - 1), kNotGiven);
    }
    void Endret(unsigned i, unsigned j) override {
        TodeltTabellT<X>::Endret(i, j);
        Meld(-kNotGiven, kNotGiven);
    }
    void Toemt() override {
        TodeltTabellT<X>::Toemt();
        Meld(-kNotGiven, kNotGiven);
    }

    // The body: the element count, every element, the centre row. Checked as a whole
    // before the table changes: no elements, an element that cannot be read or is
    // not finite, or a centre row outside the table refuse it (false, nothing
    // changed, nothing announced).
    bool LesAlle(Persistent::TIStream& in) override {
        this->MerkLestAvvisning({});
        tkl::busy::Section whole(100, 100);
        const std::uint64_t count = in.ReadCount();
        const int parts = LesDeler(count);
        std::vector<X> read;
        // The centre row is named after the rows: their first values are checked
        // once it is known.
        KjedetLesing lesing(KjedetLesing::Rad::Utsatt);
        if (!this->LesVerdier(in, count, parts, read)) return false;
        int senter = 0;
        try {
            in >> senter;
        } catch (const std::runtime_error&) {
            return false;
        }
        lesing.Sjekk(in, read, senter);
        if (!AlleEndelige(read, senter)) return false;
        tkl::busy::Section step(1, parts);
        return this->ErstattMedSenter(read, senter);
    }

    // The older body, an object of its own (tag, version 1): the element count, the
    // centre row, the elements, the object end. Checked as a whole like LesAlle; a
    // wrong tag or a newer version raises the stream's header errors.
    bool LesGammelForm(Persistent::TIStream& in, const std::string& tag) {
        const Persistent::Header header{tag, 1};
        this->MerkLestAvvisning({});
        in.ReadHeader(header);
        const std::uint64_t count = in.ReadCount();
        int senter = 0;
        in >> senter;
        const int parts = LesDeler(count);
        std::vector<X> read;
        KjedetLesing lesing(KjedetLesing::Rad::Utsatt);
        if (!this->LesVerdier(in, count, parts, read)) return false;
        lesing.Sjekk(in, read, senter);
        in.EndObject(header);
        if (!AlleEndelige(read, senter)) return false;
        return this->ErstattMedSenter(read, senter);
    }

private:
    // Whether every point read is finite; the first that is not is the refusal of the
    // reading, row `senter` named as the centre row.
    bool AlleEndelige(const std::vector<X>& read, int senter) {
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (!read[i].IsFinite()) {
                this->MerkLestAvvisning(Avvist(read[i], static_cast<int>(i) == senter, PunktFeil(read[i])));
                return false;
            }
        }
        return true;
    }

    // Whether the point, as row i, lies off the centre row closer than a centimetre to
    // the point inside it (a NaN fails the comparison).
    bool ForKortSteg(const X& punkt, unsigned i) const {
        return static_cast<int>(i) != this->GiSenterindeks() && !(punkt.FirstValue() >= kMinsteSteg);
    }

    // The refusal of a point for the rule `feil` it breaks, the point named as the
    // centre row or as another; empty when it breaks none.
    static std::string Avvist(const X& punkt, bool senterrad, const std::string& feil) {
        return RadAvvisning(PunktTekst(punkt, senterrad), feil);
    }

    void Meld(double fra, double til) { detail::SendLagskilleEndring(*this, lagskille_, fra, til); }

    KorrigertLagskille* lagskille_;
};

// The tables of the two kinds.
class SkraamaalLagskilleTabell : public TodeltLagskilleTabellT<SkraamaalLagskillePunkt> {
public:
    static constexpr int kHendelsesbase = 180;

    SkraamaalLagskilleTabell(KorrigertLagskille* lagskille, platform::Document* parent)
        : TodeltLagskilleTabellT<SkraamaalLagskillePunkt>(lagskille, kHendelsesbase, parent) {}
};

class WaterstangLagskilleTabell : public TodeltLagskilleTabellT<WaterstangLagskillePunkt> {
public:
    static constexpr int kHendelsesbase = 170;

    WaterstangLagskilleTabell(KorrigertLagskille* lagskille, platform::Document* parent)
        : TodeltLagskilleTabellT<WaterstangLagskillePunkt>(lagskille, kHendelsesbase, parent) {}
};
