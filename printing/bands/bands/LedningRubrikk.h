#pragma once
// The pipe bands. LedningRubrikk ("LERB" 3) is one pipe's row: a 10 mm height line
// at every point of the pipe with the incoming and outgoing pipe heights reading
// upwards beside it, and for every stretch the dimension "Ø", the material and
// (gravity pipes) the gradient in per mille. It is also the row template of a
// category. LedningerRubrikk ("LGRB" 2, band 4) holds a template per category and
// a default one, and stacks a row for every pipe whose category has a template,
// the last pipe at the bottom.
//
// Collection bits: 3 pipes of categories without an entry get the default
// template; 4 the categories' own templates are used (clear: the default one).

#include "core/persistent/ClassDeclaration.h"
#include "printing/bands/base/Rubrikk.h"

#include <map>

class Ledning;

class LedningRubrikk : public Rubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::LERB, 3)
    // A stretch shorter than this on paper (0.1 mm) has no texts.
    static constexpr int kMinStrekning = 160;

    LedningRubrikk(int id = 0, int rad = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    bool HarInnhold() const override;
    std::string GiTittel() const override;
    int GiHoeyde(int, int) const override { return 100; }

    void SettRad(int rad) { rad_ = rad; }
    int GiRad() const { return rad_; }
    void LesObjekt(Persistent::TIStream& in);

    Penn hoeydepenn;
    Skrift skrift;

private:
    const Ledning* GiLedning() const;
    int rad_ = 0;
};

class LedningerRubrikk : public Rubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::LGRB, 2)
    enum Valg { kUspesifiserte = 3, kEgneMaler = 4 };

    struct Oppfoering {
        LedningRubrikk mal;
        bool aktiv = true;
    };

    LedningerRubrikk(int id = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void Tegn(platform::DC& dc, const platform::Rect& r, double startstasjon, const XYMaalestokk& maalestokk,
              int tittelbredde) override;
    void TegnRamme(platform::DC& dc, const platform::Rect& r, int tittelbredde, const Penn& penn,
                   bool lukkBunn) override;
    bool HarInnhold() const override;
    std::string GiTittel() const override;
    int GiHoeyde(int tittelbredde, int tilgjengelig) const override;

    // The row template of a category, or none.
    LedningRubrikk* FinnRubrikk(const std::string& kategori);
    const LedningRubrikk* FinnRubrikk(const std::string& kategori) const;
    // The template becomes the category's (a new entry is active).
    void SettRubrikk(const std::string& kategori, const LedningRubrikk& mal);

    std::map<std::string, Oppfoering>& GiKategorier() { return kategorier_; }
    const std::map<std::string, Oppfoering>& GiKategorier() const { return kategorier_; }
    LedningRubrikk& GiStandardmal() { return standard_; }
    const LedningRubrikk& GiStandardmal() const { return standard_; }

    void LesObjekt(Persistent::TIStream& in);

private:
    // The rows from the last pipe up: (pipe index, its template). Empty when the
    // band cannot draw (no project, pipes, computable alignment).
    std::vector<std::pair<int, LedningRubrikk*>> Rader();
    std::vector<std::pair<int, const LedningRubrikk*>> Rader() const;

    std::map<std::string, Oppfoering> kategorier_;
    LedningRubrikk standard_;
};
