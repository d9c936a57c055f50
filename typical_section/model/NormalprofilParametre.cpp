#include "typical_section/model/NormalprofilParametre.h"

#include "core/persistent/Master.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/registration/ClassTags.h"

#include <stdexcept>

// --- Side_ -------------------------------------------------------------------

Normalprofil::Parametre::Side_::Side_() = default;

Normalprofil::Parametre::Side_::Side_(int side, platform::Document* parent,
                                      std::vector<std::unique_ptr<Parameter>>& eier, bool sender)
    : side_(NormalisertSide(side)) {
    const std::string sidenavn = VegSideNavn(side_);
    auto lag = [&](const VegParameterRad& rad) {
        auto parameter = std::make_unique<Parameter>(parent, rad.standardverdi,
                                                     VegParameterNavn(static_cast<int>(rad.id)),
                                                     sidenavn, rad.enhet, sender);
        slots_[static_cast<std::size_t>(rad.id)] = parameter.get();
        eier.push_back(std::move(parameter));
    };
    for (const VegParameterRad& rad : TosidigeVegParametre()) lag(rad);
    if (side_ == 0) {
        for (const VegParameterRad& rad : SideuavhengigeVegParametre()) lag(rad);
    }
}

const std::string& Normalprofil::Parametre::Side_::StaticTag() {
    static const std::string tag(Persistent::tags::VEGS);
    return tag;
}

void Normalprofil::Parametre::Side_::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersjon};
    out.BeginObject(header);
    for (Parameter* parameter : slots_) {
        if (parameter) out << *parameter;
    }
    out.EndObject(header);
}

void Normalprofil::Parametre::Side_::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersjon};
    const int v = in.ReadHeader(header);
    POpen(in, v);
    in.EndObject(header);
}

std::unique_ptr<Persistent::Class> Normalprofil::Parametre::Side_::Clone() const { return nullptr; }

void Normalprofil::Parametre::Side_::POpen(Persistent::TIStream& in, int v) {
    // The helpers touch only slots that hold a parameter.
    auto les = [&](int o) {
        if (Parameter* p = slots_[static_cast<std::size_t>(o)]) in >> *p;
    };
    auto toem = [&](int o) {
        if (Parameter* p = slots_[static_cast<std::size_t>(o)]) p->Toem();
    };
    auto tilordne = [&](int o, int p) {
        Parameter* til = slots_[static_cast<std::size_t>(o)];
        Parameter* fra = slots_[static_cast<std::size_t>(p)];
        if (til && fra) *til = *fra;
    };
    auto forkast = [&]() {
        Parameter midlertidig(nullptr, 0.0, "", "", "m", false);
        in >> midlertidig;
    };

    for (int id = 0; id < kAntallVegParametre; ++id) {
        const std::optional<double> basis = VegParameterBasisverdi(id);
        Parameter* p = slots_[static_cast<std::size_t>(id)];
        if (p && basis) p->SettVerdi(*basis);
    }

    if (v >= 16) {
        for (int id = 0; id < kAntallVegParametre; ++id) les(id);
        return;
    }

    if (v == 15) {
        for (int id = 0; id < kAntallVegParametre; ++id) {
            if ((id >= 2 && id <= 6) || id == 15 || (id >= 38 && id <= 42)) {
                toem(id);
            } else if (id == 66) {
                les(66);
                for (int k = 0; k < 4; ++k) forkast();
            } else if (id == 74) {
                les(74);
                forkast();
            } else {
                les(id);
            }
        }
        return;
    }

    // v <= 14
    for (int id = 0; id <= 15; ++id) toem(id);
    for (int id = 34; id <= 46; ++id) toem(id);
    toem(69);

    if (v >= 9) {
        for (int id : {16, 23, 17, 25, 26, 27}) les(id);
        if (v >= 10) les(28); else toem(28);
        for (int id : {30, 31, 32, 33}) les(id);
        if (v <= 13) forkast();
        for (int id : {47, 48, 49, 50}) les(id);
        if (v >= 11) les(51); else toem(51);
        les(52);
        if (v >= 11) les(53); else toem(53);
        for (int id : {54, 55, 56}) les(id);
        if (v >= 10) les(57); else toem(57);
        for (int id : {67, 68, 59, 60, 61, 62, 63, 64, 65, 66, 70, 71, 72}) les(id);
        if (v >= 12) les(74); else toem(74);
        if (v >= 13) les(75); else toem(75);
        les(77);
    } else {
        // a. id 16
        if (v >= 7) {
            les(16);
        } else {
            double bredde = 0.0;
            in >> bredde;
            if (Parameter* p = slots_[16]) p->SettVerdi(bredde);
        }
        // b.
        les(23);
        // c.
        if (v == 8) {
            for (int id : {17, 25, 26, 27, 30, 47, 48}) les(id);
            forkast();
            for (int id : {49, 50, 52, 59}) les(id);
            for (int id : {54, 55, 56, 31, 32, 33, 60, 61, 62}) toem(id);
        } else if (v >= 5) {
            for (int id : {17, 30, 47, 48}) les(id);
            forkast();
            for (int id : {49, 50, 52}) les(id);
            if (v >= 6) les(59); else toem(59);
            les(25);
            les(26);
            if (v == 7) les(27); else toem(27);
            for (int id : {54, 55, 56, 31, 32, 33, 60, 61, 62}) toem(id);
        } else {
            les(25);
            toem(30);
            if (v == 4) les(59); else toem(59);
            les(17);
            toem(47);
            if (Parameter* p = slots_[47]) p->SettVerdi(0.0);
            for (int id : {48, 49, 50, 52, 54, 55, 56}) toem(id);
            tilordne(26, 17);
            for (int id : {27, 31, 32, 33, 60, 61, 62}) toem(id);
        }
        // d.
        if (v >= 3) {
            for (int id : {67, 68, 70, 71}) les(id);
        } else {
            les(70);
            les(71);
            les(68);
            tilordne(67, 68);
        }
        // e.
        if (v >= 2) les(65); else tilordne(65, 68);
        // f.
        les(66);
        les(64);
        // g.
        if (v >= 7) {
            les(63);
        } else {
            int type = 0;
            in >> type;
            if (Parameter* p = slots_[63]) {
                p->Toem();
                auto punkt = std::make_unique<VariabelPunkt>();
                punkt->Profilnummer = 0.0;
                punkt->Verdi = type != 0 ? 1.0 : 0.0;
                unsigned indeks = 0;
                if (!p->Tilfoey(punkt, indeks)) {
                    throw std::runtime_error(
                        "Normalprofil::Parametre::Side_::POpen: Klarer ikke oppdatere vegparameter!");
                }
            }
        }
        // h.
        les(72);
        les(77);
        toem(74);
        toem(75);
    }
    tilordne(24, 17);
    tilordne(29, 26);
    tilordne(58, 55);
}

// --- Parametre ---------------------------------------------------------------

Normalprofil::Parametre::Parametre() : Parametre(nullptr) {}

Normalprofil::Parametre::Parametre(platform::Document* parent, bool sender)
    : parent_(parent),
      sender_(sender),
      venstre_(0, parent, eier_, sender),
      hoeyre_(1, parent, eier_, sender) {}

Normalprofil::Parametre::~Parametre() = default;

Normalprofil::Parameter* Normalprofil::Parametre::GiParameter(VegParameterId id, int side) const {
    if (id < 0 || id >= kAntallVegParametre)
        throw std::out_of_range("Normalprofil::Parametre::GiParameter: ugyldig parameter-id");
    return GiSide(EffektivSide(id, side))[id];
}

std::vector<Normalprofil::Parameter*> Normalprofil::Parametre::AlleParametre() const {
    std::vector<Parameter*> alle;
    alle.reserve(eier_.size());
    for (int side = 0; side <= 1; ++side) {
        for (int id = 0; id < kAntallVegParametre; ++id) {
            if (Parameter* p = GiSide(side)[id]) alle.push_back(p);
        }
    }
    return alle;
}

const std::string& Normalprofil::Parametre::StaticTag() {
    static const std::string tag(Persistent::tags::NRMP);
    return tag;
}

void Normalprofil::Parametre::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersjon};
    out.BeginObject(header);
    out << venstre_ << hoeyre_;
    out << modus << start << slutt;
    out.EndObject(header);
}

void Normalprofil::Parametre::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersjon};
    const int v = in.ReadHeader(header);
    POpen(in, v);
    in.EndObject(header);
}

std::unique_ptr<Persistent::Class> Normalprofil::Parametre::Clone() const { return nullptr; }

std::unique_ptr<Normalprofil::Parameter> Normalprofil::Parametre::LagMidlertidig(double verdi) const {
    return std::make_unique<Parameter>(parent_, verdi, "", "", "m", sender_);
}

void Normalprofil::Parametre::POpen(Persistent::TIStream& in, int v) {
    if (v >= 11) {
        in >> venstre_ >> hoeyre_;
        in >> modus >> start >> slutt;
        return;
    }

    Side_& V = venstre_;
    Side_& H = hoeyre_;

    // a.
    bool avbrudd = true;
    if (v == 4) in >> avbrudd;
    // b.
    std::unique_ptr<Parameter> t0;
    double d0 = 0.0;
    double d1 = 0.0;
    if (v >= 6) {
        t0 = LagMidlertidig(0.0);
        in >> *t0;
    } else {
        in >> d0 >> d1;
    }
    // c.
    auto t1 = LagMidlertidig(0.25);
    in >> *t1;
    std::unique_ptr<Parameter> t2;
    if (v >= 9) {
        t2 = LagMidlertidig(0.0);
        in >> *t2;
    }
    auto t3 = LagMidlertidig(0.5);
    in >> *t3;
    std::unique_ptr<Parameter> t4;
    if (v >= 9) {
        t4 = LagMidlertidig(0.0);
        in >> *t4;
    }
    std::unique_ptr<Parameter> t5;
    if (v == 2) {
        t5 = LagMidlertidig(0.0);
        in >> *t5;
    }
    // d.
    in >> venstre_ >> hoeyre_;
    // e.
    if (v < 6) {
        V[18]->Toem();
        V[18]->SettVerdi(d0);
        V[27]->Toem();
        V[27]->SettVerdi(d1);
        H[27]->Toem();
        H[27]->SettVerdi(d1);
    } else {
        *V[18] = *t0;
    }
    // f.
    *V[19] = *t1;
    if (v >= 9) *V[20] = *t2;
    *V[21] = *t3;
    if (v >= 9) *V[22] = *t4;
    if (v == 2) {
        *V[67] = *t5;
        *H[67] = *t5;
    }
    // g.
    if (!avbrudd) {
        for (Side_* side : {&V, &H}) {
            (*side)[77]->Toem();
            (*side)[77]->SettVerdi(1000.0);
        }
    }
    // h.
    if (v >= 10) {
        in >> *V[73];
        in >> *V[76];
    } else {
        V[73]->SettVerdi(0.0);
        V[73]->Toem();
        V[76]->Toem();
    }
    // i.
    if (v >= 7) in >> *V[78]; else V[78]->Toem();
    // j.
    if (v >= 8) in >> modus >> start >> slutt;
}
