/*
 * Creates the parameters of both sides and reads stored sets of several layouts into them.
 * Parametre owns the parameters in one list while each Side_ keeps pointers by id, so reading
 * fills existing objects and replaces none. Control goes from Parametre::Read through its POpen to
 * each side's Read and POpen, and from there to the single parameter. Stored parameters are
 * recognised by position alone, so the order of the reads is the file format: what an old layout
 * holds must be consumed, even when it is dropped. The set and the sides carry separate version
 * numbers.
 */
#include "typical_section/model/NormalprofilParametre.h"

#include "core/persistent/Master.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"

#include <stdexcept>

// --- Side_ -------------------------------------------------------------------

Normalprofil::Parametre::Side_::Side_() = default;

// Fills the slots of one side and appends the parameters to `eier`, which must outlive the side
// because the slots are plain pointers. They stay valid when the vector grows, since only the
// owning pointers move, not the parameters.
Normalprofil::Parametre::Side_::Side_(int side, platform::Document* parent,
                                      std::vector<std::unique_ptr<Parameter>>& eier, bool sender)
    : side_(NormalisertSide(side)) {
    const std::string sidenavn = VegSideNavn(side_);
    auto lag = [&](const VegParameterRad& rad) {
        auto parameter = std::make_unique<Parameter>(parent, rad.standardverdi,
                                                     VegParameterNavn(static_cast<int>(rad.id)),
                                                     sidenavn, rad.enhet, sender);
        parameter->SettVerdiOmfang(VegParameterOmfang(static_cast<VegParameterId>(rad.id)));
        // Takes the address before the move below, which leaves `parameter` empty.
        slots_[static_cast<std::size_t>(rad.id)] = parameter.get();
        eier.push_back(std::move(parameter));
    };
    for (const VegParameterRad& rad : TosidigeVegParametre()) lag(rad);
    // Side-independent parameters exist once, on the left; the same slots on the right stay null,
    // and the loops over slots must allow for that.
    if (side_ == 0) {
        for (const VegParameterRad& rad : SideuavhengigeVegParametre()) lag(rad);
    }
}

void Normalprofil::Parametre::Side_::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    // Writes in id order without storing any id. Empty slots leave no trace in the file, and `les`
    // in POpen skips the same slots, which keeps the two in step.
    for (Parameter* parameter : slots_) {
        if (parameter) out << *parameter;
    }
    out.EndObject(header);
}

void Normalprofil::Parametre::Side_::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int v = in.ReadHeader(header);
    POpen(in, v);
    in.EndObject(header);
}

void Normalprofil::Parametre::Side_::POpen(Persistent::TIStream& in, int v) {
    using namespace vegparameter;
    // The helpers touch only slots that hold a parameter.
    auto les = [&](int o) {
        if (Parameter* p = slots_[static_cast<std::size_t>(o)]) in >> *p;
    };
    auto toem = [&](int o) {
        if (Parameter* p = slots_[static_cast<std::size_t>(o)]) p->Toem();
    };
    // Copies points and constant as they are at this moment, with no lasting link, so the source
    // must have been read before the call.
    auto tilordne = [&](int o, int p) {
        Parameter* til = slots_[static_cast<std::size_t>(o)];
        Parameter* fra = slots_[static_cast<std::size_t>(p)];
        if (til && fra) *til = *fra;
    };
    // A parameter the road no longer has is read past whole; it has no unit, so
    // no range of the road's quantities holds it back, and its value is dropped.
    auto forkast = [&]() {
        Parameter midlertidig(nullptr, 0.0, "", "", "", false);
        in >> midlertidig;
    };
    // Both ends are included, and the result depends on the order of the ids: inserting an id
    // inside such a range changes what the old layouts read or empty.
    auto mellom = [](int id, Id fra, Id til) { return id >= fra && id <= til; };

    // Puts the base values in before anything is read, so that stored values come on top of them.
    // A parameter without a base value keeps the constant it had.
    for (int id = 0; id < kAntallVegParametre; ++id) {
        const std::optional<double> basis = VegParameterBasisverdi(id);
        Parameter* p = slots_[static_cast<std::size_t>(id)];
        if (p && basis) p->SettVerdi(*basis);
    }

    // The layout that Write produces. Returning here also skips the crossfall copies at the end,
    // which would overwrite values the file stores itself.
    if (v >= 16) {
        for (int id = 0; id < kAntallVegParametre; ++id) les(id);
        return;
    }

    if (v == 15) {
        // The layers of the median and of the footway verge were not stored; after the
        // ditch bottom came four parameters and after the deep blasting crossfall one
        // that are no more.
        for (int id = 0; id < kAntallVegParametre; ++id) {
            if (mellom(id, MidtrabattDekkeTykkelse, MidtrabattForsterkningslag2Tykkelse) ||
                id == MidtrabattSkulderDekkeTykkelse ||
                mellom(id, FortauRabattDekkeTykkelse, FortauRabattForsterkningslag2Tykkelse)) {
                toem(id);
            } else if (id == SidegroeftBunnBredde) {
                les(SidegroeftBunnBredde);
                // Together with the line above, five stored parameters are consumed and only the
                // first is kept; skipping fewer would shift every later value into the wrong slot.
                for (int k = 0; k < 4; ++k) forkast();
            } else if (id == DypsprengningTverrfall) {
                les(DypsprengningTverrfall);
                forkast();
            } else {
                les(id);
            }
        }
        return;
    }

    // v <= 14: no median, no footway verge and no embankment-foot type yet.
    for (int id = MidtrabattBredde; id <= MidtrabattSkulderDekkeTykkelse; ++id) toem(id);
    for (int id = FortauRabatt1Bredde; id <= FortauRabattKantsteinAvfasing; ++id) toem(id);
    toem(FyllingsfotType);

    // Versions 9 to 14 share one sequence, which is not the id order, with single parameters
    // joining by version. A version 12 file, for example, has both second footway layers and the
    // deep blasting crossfall, has one parameter dropped after the footway kerb, and gets its
    // drainage surface crossfall emptied.
    if (v >= 9) {
        for (int id : {KjoerebaneBredde, Breddeutvidelse, KjoerebaneTverrfall, SkulderBredde, SkulderTverrfall,
                       SkulderDekkeTykkelse})
            les(id);
        if (v >= 10) les(RekkverksromBredde); else toem(RekkverksromBredde);
        for (int id : {FortauKantsteinVis, FortauKantsteinHoeyde, FortauKantsteinBredde, FortauKantsteinAvfasing})
            les(id);
        if (v <= 13) forkast();
        for (int id : {FortauBredde, FortauTverrfall, FortauDekkeTykkelse, FortauBaerelag1Tykkelse}) les(id);
        if (v >= 11) les(FortauBaerelag2Tykkelse); else toem(FortauBaerelag2Tykkelse);
        les(FortauForsterkningslag1Tykkelse);
        if (v >= 11) les(FortauForsterkningslag2Tykkelse); else toem(FortauForsterkningslag2Tykkelse);
        for (int id : {FortauSkulderBredde, FortauSkulderTverrfall, FortauSkulderDekkeTykkelse}) les(id);
        if (v >= 10) les(FortauRekkverksromBredde); else toem(FortauRekkverksromBredde);
        for (int id : {OverbygningHelling, FyllingHelling, SidegroeftKantsteinVis, SidegroeftKantsteinHoeyde,
                       SidegroeftKantsteinBredde, SidegroeftKantsteinAvfasing, SidegroeftType, SidegroeftDybde,
                       SidegroeftHelling, SidegroeftBunnBredde, SkjaeringJordHelling, SkjaeringFjellHelling,
                       FjellhylleBredde})
            les(id);
        if (v >= 12) les(DypsprengningTverrfall); else toem(DypsprengningTverrfall);
        if (v >= 13) les(DypsprengningDreneringsflateTverrfall); else toem(DypsprengningDreneringsflateTverrfall);
        les(AvbruddAvstand);
    } else {
        // a. The carriageway width, a bare constant before version 7.
        if (v >= 7) {
            les(KjoerebaneBredde);
        } else {
            // The number is read before the slot is looked up, so the stream moves on whether or
            // not the slot holds a parameter.
            double bredde = 0.0;
            in >> bredde;
            if (Parameter* p = slots_[KjoerebaneBredde]) p->SettVerdi(bredde);
        }
        // b.
        les(Breddeutvidelse);
        // c. Crossfall, shoulder and footway.
        if (v == 8) {
            // Version 8 stores the shoulder before the footway, while versions 5 to 7 store it
            // after; the two branches cannot be merged by conditions on single parameters alone.
            for (int id : {KjoerebaneTverrfall, SkulderBredde, SkulderTverrfall, SkulderDekkeTykkelse,
                           FortauKantsteinVis, FortauBredde, FortauTverrfall})
                les(id);
            forkast();
            for (int id : {FortauDekkeTykkelse, FortauBaerelag1Tykkelse, FortauForsterkningslag1Tykkelse,
                           SidegroeftKantsteinVis})
                les(id);
            for (int id : {FortauSkulderBredde, FortauSkulderTverrfall, FortauSkulderDekkeTykkelse,
                           FortauKantsteinHoeyde, FortauKantsteinBredde, FortauKantsteinAvfasing,
                           SidegroeftKantsteinHoeyde, SidegroeftKantsteinBredde, SidegroeftKantsteinAvfasing})
                toem(id);
        } else if (v >= 5) {
            for (int id : {KjoerebaneTverrfall, FortauKantsteinVis, FortauBredde, FortauTverrfall}) les(id);
            forkast();
            for (int id : {FortauDekkeTykkelse, FortauBaerelag1Tykkelse, FortauForsterkningslag1Tykkelse}) les(id);
            if (v >= 6) les(SidegroeftKantsteinVis); else toem(SidegroeftKantsteinVis);
            les(SkulderBredde);
            les(SkulderTverrfall);
            // Within this branch only version 7 stores the shoulder's wearing course; versions 5
            // and 6 go straight on to the slopes.
            if (v == 7) les(SkulderDekkeTykkelse); else toem(SkulderDekkeTykkelse);
            for (int id : {FortauSkulderBredde, FortauSkulderTverrfall, FortauSkulderDekkeTykkelse,
                           FortauKantsteinHoeyde, FortauKantsteinBredde, FortauKantsteinAvfasing,
                           SidegroeftKantsteinHoeyde, SidegroeftKantsteinBredde, SidegroeftKantsteinAvfasing})
                toem(id);
        } else {
            // No footway yet; the shoulder had the carriageway's crossfall.
            les(SkulderBredde);
            toem(FortauKantsteinVis);
            if (v == 4) les(SidegroeftKantsteinVis); else toem(SidegroeftKantsteinVis);
            les(KjoerebaneTverrfall);
            toem(FortauBredde);
            // Sets the width to zero, over any base value given above, so that a road stored
            // without a footway does not gain one.
            if (Parameter* p = slots_[FortauBredde]) p->SettVerdi(0.0);
            for (int id : {FortauTverrfall, FortauDekkeTykkelse, FortauBaerelag1Tykkelse,
                           FortauForsterkningslag1Tykkelse, FortauSkulderBredde, FortauSkulderTverrfall,
                           FortauSkulderDekkeTykkelse})
                toem(id);
            // Has to follow the reading of the carriageway crossfall above, or the shoulder would
            // get the value from before the read.
            tilordne(SkulderTverrfall, KjoerebaneTverrfall);
            for (int id : {SkulderDekkeTykkelse, FortauKantsteinHoeyde, FortauKantsteinBredde,
                           FortauKantsteinAvfasing, SidegroeftKantsteinHoeyde, SidegroeftKantsteinBredde,
                           SidegroeftKantsteinAvfasing})
                toem(id);
        }
        // d. Slopes; before version 3 the superstructure had the embankment's slope.
        if (v >= 3) {
            for (int id : {OverbygningHelling, FyllingHelling, SkjaeringJordHelling, SkjaeringFjellHelling})
                les(id);
        } else {
            // Here the cut slopes come before the embankment slope, the reverse of the later
            // layouts, and the copy to the superstructure must wait until the embankment slope is
            // in.
            les(SkjaeringJordHelling);
            les(SkjaeringFjellHelling);
            les(FyllingHelling);
            tilordne(OverbygningHelling, FyllingHelling);
        }
        // e. The ditch slope, before version 2 the embankment's.
        if (v >= 2) les(SidegroeftHelling); else tilordne(SidegroeftHelling, FyllingHelling);
        // f.
        les(SidegroeftBunnBredde);
        les(SidegroeftDybde);
        // g. The ditch type, a bare number before version 7.
        if (v >= 7) {
            les(SidegroeftType);
        } else {
            // The bare number becomes a single point at station 0, after the old points are
            // cleared. Any non-zero number counts as 1.0: a stored 3 gives one point with value
            // 1.0, a stored 0 gives 0.0.
            int type = 0;
            in >> type;
            if (Parameter* p = slots_[SidegroeftType]) {
                p->Toem();
                auto punkt = std::make_unique<VariabelPunkt>();
                punkt->Profilnummer = 0.0;
                punkt->Verdi = type != 0 ? 1.0 : 0.0;
                unsigned indeks = 0;
                // A point that is not accepted stops the whole read, rather than leaving the ditch
                // type without its stored value.
                if (!p->Tilfoey(punkt, indeks)) {
                    throw std::runtime_error(
                        "Normalprofil::Parametre::Side_::POpen: Klarer ikke oppdatere vegparameter!");
                }
            }
        }
        // h.
        les(FjellhylleBredde);
        les(AvbruddAvstand);
        toem(DypsprengningTverrfall);
        toem(DypsprengningDreneringsflateTverrfall);
    }
    // The widening, the guard-rail space and the footway guard-rail space took the
    // crossfall of their neighbours.
    tilordne(BreddeutvidelseTverrfall, KjoerebaneTverrfall);
    // These copies come last because their sources may be copies themselves: up to version 4 the
    // carriageway crossfall goes to the shoulder first and from there to the guard-rail space.
    tilordne(RekkverksromTverrfall, SkulderTverrfall);
    tilordne(FortauRekkverksromTverrfall, FortauSkulderTverrfall);
}

// --- Parametre ---------------------------------------------------------------

Normalprofil::Parametre::Parametre() : Parametre(nullptr) {}

// The initialisers depend on eier_ being declared before the two sides in the class: members are
// built in declaration order, and both sides append to it while they are constructed.
Normalprofil::Parametre::Parametre(platform::Document* parent, bool sender)
    : parent_(parent),
      sender_(sender),
      venstre_(0, parent, eier_, sender),
      hoeyre_(1, parent, eier_, sender) {}

Normalprofil::Parametre::~Parametre() = default;

Normalprofil::Parameter* Normalprofil::Parametre::GiParameter(VegParameterId id, int side) const {
    // Checks the id before it is used for the side rule and as a slot index.
    if (id < 0 || id >= kAntallVegParametre)
        throw std::out_of_range("Normalprofil::Parametre::GiParameter: ugyldig parameter-id");
    return GiSide(EffektivSide(id, side))[id];
}

// Skipping null slots makes each side-independent parameter appear once, among those of the left
// side. The pointers remain owned by the set and must not be deleted or kept beyond it.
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

void Normalprofil::Parametre::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out << venstre_ << hoeyre_;
    // Mode, start and end follow the sides in the order that POpen reads them from version 11 on.
    // The station table `profilinndeling` is not stored.
    out << modus << start << slutt;
    out.EndObject(header);
}

void Normalprofil::Parametre::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int v = in.ReadHeader(header);
    POpen(in, v);
    in.EndObject(header);
}

// Makes a holder for a value stored ahead of the sides. Such a value cannot go straight to its
// slot, because reading the sides afterwards applies the base values and empties or overwrites
// parameters.
std::unique_ptr<Normalprofil::Parameter> Normalprofil::Parametre::LagMidlertidig(double verdi) const {
    return std::make_unique<Parameter>(parent_, verdi, "", "", "m", sender_);
}

void Normalprofil::Parametre::POpen(Persistent::TIStream& in, int v) {
    using namespace vegparameter;
    if (v >= 11) {
        in >> venstre_ >> hoeyre_;
        modus = LesUtstrekningsmodus(in);
        LesUtstrekning(in);
        return;
    }

    // Older layouts stored the side-independent parameters beside the two sides.
    Side_& V = venstre_;
    Side_& H = hoeyre_;

    // a.
    bool avbrudd = true;
    // Only version 4 stores this flag; for the others it stays true and the break distances are
    // left as the sides read them.
    if (v == 4) in >> avbrudd;
    // b. The carriageway's wearing course (two bare numbers before version 6).
    std::unique_ptr<Parameter> t0;
    double d0 = 0.0;
    double d1 = 0.0;
    if (v >= 6) {
        t0 = LagMidlertidig(0.0);
        in >> *t0;
    } else {
        in >> d0 >> d1;
    }
    // c. The carriageway's layers.
    auto t1 = LagMidlertidig(0.25);
    in >> *t1;
    // Stays null before version 9, and so does t4; the copies after the sides are read must keep
    // the same version test, or they would dereference null.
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
    // Version 2 alone stores one superstructure slope beside the sides; it later replaces what
    // both sides got for it.
    std::unique_ptr<Parameter> t5;
    if (v == 2) {
        t5 = LagMidlertidig(0.0);
        in >> *t5;
    }
    // d.
    in >> venstre_ >> hoeyre_;
    // e.
    if (v < 6) {
        // The first number is for the carriageway, which only the left side holds, and the second
        // for both shoulders: 0.04 and 0.03 give a carriageway of 0.04 and 0.03 on each shoulder.
        V[KjoerebaneDekkeTykkelse]->Toem();
        V[KjoerebaneDekkeTykkelse]->SettVerdi(d0);
        V[SkulderDekkeTykkelse]->Toem();
        V[SkulderDekkeTykkelse]->SettVerdi(d1);
        H[SkulderDekkeTykkelse]->Toem();
        H[SkulderDekkeTykkelse]->SettVerdi(d1);
    } else {
        *V[KjoerebaneDekkeTykkelse] = *t0;
    }
    // f.
    *V[KjoerebaneBaerelag1Tykkelse] = *t1;
    if (v >= 9) *V[KjoerebaneBaerelag2Tykkelse] = *t2;
    *V[KjoerebaneForsterkningslag1Tykkelse] = *t3;
    if (v >= 9) *V[KjoerebaneForsterkningslag2Tykkelse] = *t4;
    if (v == 2) {
        *V[OverbygningHelling] = *t5;
        *H[OverbygningHelling] = *t5;
    }
    // g. No break.
    if (!avbrudd) {
        // Both sides lose their stored break distances and get the constant 1000.0 along the whole
        // road.
        for (Side_* side : {&V, &H}) {
            (*side)[AvbruddAvstand]->Toem();
            (*side)[AvbruddAvstand]->SettVerdi(1000.0);
        }
    }
    // h.
    if (v >= 10) {
        in >> *V[DypsprengningDybde];
        in >> *V[FlaasprengningDybde];
    } else {
        // Neither depth is stored before version 10, so nothing may be read from the stream here.
        V[DypsprengningDybde]->SettVerdi(0.0);
        V[DypsprengningDybde]->Toem();
        V[FlaasprengningDybde]->Toem();
    }
    // i.
    if (v >= 7) in >> *V[Sideforskyvning]; else V[Sideforskyvning]->Toem();
    // j.
    if (v >= 8) {
        // Versions 8 to 10 hold the extent at the very end. Older ones have none, and mode, start
        // and end keep the values the set had before the read.
        modus = LesUtstrekningsmodus(in);
        LesUtstrekning(in);
    }
}

void Normalprofil::Parametre::LesUtstrekning(Persistent::TIStream& in) {
    // Each end a station, or the open end.
    start = PSL::ReadRoadValueOrUnbounded(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
    // The end follows the start, in the same order as Write puts them out.
    slutt = PSL::ReadRoadValueOrUnbounded(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
}
