// The stored form of the horizontal alignment ("HKRV") and the older forms it reads:
// document version 1 with "ELEM" records, and the station-to-radius table of project
// files up to format 5.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/persistence/HKElement.h"
#include "alignment/horizontal/persistence/Konstruksjonsutstrekning.h"
#include "core/persistent/XLesefeil.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/RoadRange.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>

// --- HKElement -------------------------------------------------------------------

void HKElement::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << fra << til;
    PersistentVektor::SkrivVerdi(out, start);
    PersistentVektor::SkrivVerdi(out, slutt);
    out << r1 << r2 << a;
    out.EndObject(header);
}

void HKElement::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int stored = in.ReadHeader(header);
    using Q = PSL::RoadQuantity;
    // Every value fixes the element's geometry, as the present form's do.
    constexpr PSL::RoadValueRole g = PSL::RoadValueRole::Geometry;
    fra = PSL::ReadRoadValue(in, Q::Station, g);
    til = PSL::ReadRoadValue(in, Q::Station, g);
    PersistentVektor::LesVerdi(in, start);
    PSL::CheckReadRoadValue(in, Q::Coordinate, start.x, g);
    PSL::CheckReadRoadValue(in, Q::Coordinate, start.y, g);
    PersistentVektor::LesVerdi(in, slutt);
    PSL::CheckReadRoadValue(in, Q::Coordinate, slutt.x, g);
    PSL::CheckReadRoadValue(in, Q::Coordinate, slutt.y, g);
    r1 = PSL::ReadRoadValue(in, Q::Radius, g);
    r2 = PSL::ReadRoadValue(in, Q::Radius, g);
    a = 0.0;
    if (stored >= 2) a = PSL::ReadRoadValue(in, Q::ClothoidParameter, g);
    in.EndObject(header);
}

// --- Horisontalkurvatur ------------------------------------------------------------

bool Horisontalkurvatur::LesAlle(Persistent::TIStream& in) {
    MerkLestAvvisning({});
    tkl::busy::Section whole(100, 100);
    const std::uint64_t count = in.ReadCount();
    const int parts = LesDeler(count);
    std::vector<std::unique_ptr<hkurv::Element>> read;
    // The elements go in as a whole, past the insertion: each is held to the table's
    // rule for a new element as it is read, so that a file cannot put in what a
    // typed or replayed element cannot, and the refusal names it where it begins.
    const auto avvis = [this](const hkurv::Element& e, unsigned rad) { return Avvisning(e, rad, false); };
    if (!LesElementer(in, count, parts, read, avvis)) return false;
    tkl::busy::Section step(1, parts);
    if (read.empty() && GiAntall() == 0) return true;
    SettInnBeregnet(std::move(read));
    return true;
}

void Horisontalkurvatur::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!SkrivAlle(out)) throw XWrite();
    out.EndObject(header);
}

void Horisontalkurvatur::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int stored = in.ReadHeader(header);
    if (stored >= 2) {
        // Said as every table of the project says an element it cannot read: where
        // the reading stopped, so that the message names the line.
        if (!LesAlle(in)) throw LestAvvisningsfeil(in);
    } else {
        // Read every record before the table changes: a damaged file leaves the
        // alignment as it was.
        tkl::busy::Section whole(100, 100);
        const std::uint64_t count = in.ReadCount();
        const int parts = LesDeler(count);
        std::vector<std::unique_ptr<hkurv::Element>> elementer;
        // Bounded: the count is checked against the input only where the stream can
        // tell what remains.
        elementer.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 4096)));
        for (std::uint64_t i = 0; i < count; ++i) {
            tkl::busy::Section step(1, parts);
            const std::streamoff start = Persistent::LesePlass(in);
            HKElement record;
            record.Read(in);
            elementer.push_back(hkurv::makeElement(record.start, record.slutt, record.fra, record.til, record.r1,
                                                   record.r2, record.a));
            const std::string grunn = Avvisning(*elementer.back(), static_cast<unsigned>(i), false);
            if (!grunn.empty()) throw Persistent::XLesefeil(start, grunn);
        }
        SettInnBeregnet(std::move(elementer));
    }
    in.EndObject(header);
}

void Horisontalkurvatur::LesGammeltFormat(Persistent::TIStream& in) {
    // The variable is read into a scratch table first (starting from the present
    // constant, which a stored variable without one keeps): a damaged file leaves the
    // elements and the variable as they were.
    FlatVariabelDoc lest(nullptr, krumning_.GiKonstant(), "", "", "m", 10);
    lest.Read(in);
    if (!Toem()) throw XRead();
    krumning_.Toem();
    for (unsigned i = 0; i < lest.GiAntall(); ++i) {
        auto punkt = std::make_unique<VariabelPunkt>(lest.Element(i));
        unsigned indeks = i;
        // The points come sorted and with distinct stations from the scratch table.
        if (!krumning_.Tilfoey(punkt, indeks)) throw XRead();
    }
    krumning_.SettVerdi(lest.GiKonstant());
    SetDirty(true);
}

void Horisontalkurvatur::FullfoerGammeltFormat(const hkurv::Konstruksjonsutstrekning& utstrekning) {
    if (krumning_.GiAntall() == 0) return;
    OpprettFraKrumning(utstrekning.GiStartprofil(), utstrekning.GiSluttprofil(), hkurv::Point(0, 0),
                       hkurv::Vector(0, 1));
}
