#pragma once
// The undoable commands of the horizontal alignment.
//
// Element table: add ("CHKT"), change ("CHKE") and delete ("CHKS") one element, the
// program's table commands over hkurv::Element (common part "CHKB", element memento
// "CTMD").
//
// Calculations over the whole alignment, each keeping the alignment as it was before
// its last Do in a memento ("HKMO") that Undo restores:
//   BeregnSirkelbue    ("CHKF")  an arc of a given radius between two straights;
//   BeregnProfilnummer ("CHKP")  order, orient and re-station from a start point;
//   BeregnKoordinater  ("CHKK")  coordinates from the lengths and a start direction.
// A calculation that fails keeps no memento; the calculations themselves change the
// alignment only when they succeed.
//
// Every command names the alignment by its text reference and resolves it each time
// it runs; a reference that names nothing, or something else, fails the command with
// its failure text. IsValid resolves it in the same way and answers false for
// stored values that no alignment could take (numbers that are not finite, a
// negative element index).

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/registration/ClassTags.h"
#include "core/tables/TabellHandling.h"

#include <string>

namespace Persistent {
class Registration;
}

template <>
struct TabellHandling::ElementKommandoer<hkurv::Element> {
    static constexpr std::string_view kBase = Persistent::tags::CHKB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CHKT;
    static constexpr std::string_view kEndre = Persistent::tags::CHKE;
    static constexpr std::string_view kSlett = Persistent::tags::CHKS;
    static constexpr int kSubstantiv = 16500;  // "horisontalkurvaturelement"
};

namespace HorisontalkurvaturHandling {

using ElementMemento = TabellHandling::DynamicMemento<hkurv::Element>;
using ElementRedigering = TabellHandling::Redigering<hkurv::Element, ElementMemento>;

using TilfoeyElement =
    TabellHandling::TilfoeyElement<hkurv::Element, ElementRedigering::TilfoeyElementTraits, ElementMemento>;
using EndreElement =
    TabellHandling::EndreElement<hkurv::Element, ElementRedigering::EndreElementTraits, ElementMemento>;
using SlettElement =
    TabellHandling::SlettElement<hkurv::Element, ElementRedigering::SlettElementTraits, ElementMemento>;

// The failure texts of the calculation commands.
inline constexpr const char* kBeregningSviktet = "Beregning av horisontalkurvatur sviktet";
inline constexpr const char* kAngreBeregningSviktet = "Angre beregning av horisontalkurvatur sviktet";

// The whole alignment as PSL text ("HKRV"); the empty text stands for nothing.
class Memento : public Persistent::Class {
public:
    Memento() = default;
    // A snapshot of the alignment.
    explicit Memento(const Horisontalkurvatur& kurvatur);

    TAVO_PERSISTENT(Persistent::tags::HKMO, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Reads the snapshot into the alignment, replacing all its elements; an
    // unreadable text leaves the alignment as it was and throws.
    void Gjenopprett(Horisontalkurvatur& kurvatur) const;

    const std::string& Tekst() const { return tekst_; }
    bool ErTom() const { return tekst_.empty(); }

private:
    std::string tekst_;
};

// The common part of the calculation commands: the reference, the memento and the
// Do and Undo around the calculation.
class Beregning : public Action::Command {
public:
    void Do() override;
    void Undo() override;
    // The alignment must be there (kBeregningSviktet otherwise).
    bool IsValid() override;

    const std::string& Referanse() const { return referanse_; }
    const Memento& GiMemento() const { return memento_; }

protected:
    Beregning() = default;
    explicit Beregning(const Horisontalkurvatur& kurvatur);

    // The calculation itself.
    virtual void Beregn(Horisontalkurvatur& kurvatur) = 0;

    std::string referanse_;
    Memento memento_;
};

class BeregnSirkelbue : public Beregning {
public:
    BeregnSirkelbue() = default;
    BeregnSirkelbue(const Horisontalkurvatur& kurvatur, int indeks, double radius);

    TAVO_PERSISTENT(Persistent::tags::CHKF, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    bool IsValid() override;
    std::string Description() override;

    int Indeks() const { return indeks_; }
    double Radius() const { return radius_; }

protected:
    void Beregn(Horisontalkurvatur& kurvatur) override;

private:
    int indeks_ = 0;
    double radius_ = 0.0;
};

class BeregnProfilnummer : public Beregning {
public:
    BeregnProfilnummer() = default;
    BeregnProfilnummer(const Horisontalkurvatur& kurvatur, double startProfilnummer, const hkurv::Point& startpunkt);

    TAVO_PERSISTENT(Persistent::tags::CHKP, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    bool IsValid() override;
    std::string Description() override;

    double StartProfilnummer() const { return startProfilnummer_; }
    const hkurv::Point& Startpunkt() const { return startpunkt_; }

protected:
    void Beregn(Horisontalkurvatur& kurvatur) override;

private:
    double startProfilnummer_ = 0.0;
    hkurv::Point startpunkt_;
};

class BeregnKoordinater : public Beregning {
public:
    BeregnKoordinater() = default;
    // The direction is kept as given; the calculation normalises it.
    BeregnKoordinater(const Horisontalkurvatur& kurvatur, const hkurv::Point& startpunkt, const hkurv::Vector& retning);

    TAVO_PERSISTENT(Persistent::tags::CHKK, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    bool IsValid() override;
    std::string Description() override;

    const hkurv::Point& Startpunkt() const { return startpunkt_; }
    const hkurv::Vector& Retning() const { return retning_; }

protected:
    void Beregn(Horisontalkurvatur& kurvatur) override;

private:
    hkurv::Point startpunkt_;
    hkurv::Vector retning_;
};

}  // namespace HorisontalkurvaturHandling

// Offers the creators of the commands and the memento.
void RegisterHorizontalCommandClasses(Persistent::Registration& registration);
