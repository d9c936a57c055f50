#pragma once
// Element types, a recording view and PSL helpers shared by the table tests.

#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/tables/TabellT.h"
#include "platform/Document.h"
#include "tests/support/RecordingView.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabletest {

// A point of a table: a station (the key) and a value. A value of -999 cannot be
// written, and reading one fails, to exercise the failure paths.
struct Punkt {
    double stasjon = 0.0;
    double verdi = 0.0;

    double TableKey() const { return stasjon; }
    bool operator==(const Punkt& o) const { return stasjon == o.stasjon && verdi == o.verdi; }

    void Write(Persistent::TOStream& out) const {
        if (verdi == -999) throw std::runtime_error("cannot write");
        const Persistent::Header header{"TPKT", 1};
        out.BeginObject(header);
        out << stasjon << verdi;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) {
        const Persistent::Header header{"TPKT", 1};
        in.ReadHeader(header);
        in >> stasjon >> verdi;
        in.EndObject(header);
        if (verdi == -999) throw std::runtime_error("bad value");
    }
};

inline std::unique_ptr<Punkt> P(double profilnummer, double verdi = 0.0) {
    return std::make_unique<Punkt>(Punkt{profilnummer, verdi});
}

// Records every notification as "offset:item" (base+4 as "4:old>new").
using testsupport::RecordingView;

// The table's elements written with SkrivAlle as PSL text.
inline std::string PslOf(const TabellBase& table) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    if (!table.SkrivAlle(out)) throw std::runtime_error("SkrivAlle failed");
    return text.str();
}

inline bool ReadPsl(TabellBase& table, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    return table.LesAlle(in);
}

template <class X>
std::vector<double> Keys(const TabellT<X>& table) {
    std::vector<double> keys;
    for (unsigned i = 0; i < table.GiAntall(); ++i) keys.push_back(table.Element(i).stasjon);
    return keys;
}

}  // namespace tabletest
