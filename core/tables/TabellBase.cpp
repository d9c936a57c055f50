#include "core/tables/TabellBase.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/tables/DiscardingStream.h"
#include "toolkit/busy/Busy.h"

#include <sstream>
#include <stdexcept>

TabellBase::~TabellBase() = default;

bool SkrivElementer(Persistent::TOStream& out, unsigned count,
                    const std::function<bool(Persistent::TOStream&, unsigned)>& skriv) {
    tkl::busy::Section whole(100, 100);
    if (!out.DiscardedOnFailure()) {
        // Every element must be writable before the count goes out.
        DiscardingStream trial;
        for (unsigned i = 0; i < count; ++i) {
            if (!ElementLykkes([&] { return skriv(trial, i); })) return false;
        }
    }
    out << static_cast<std::uint64_t>(count);
    for (unsigned i = 0; i < count; ++i) {
        tkl::busy::Section step(1, static_cast<int>(count));
        if (!ElementLykkes([&] { return skriv(out, i); })) return false;
    }
    return true;
}

bool TabellBase::SkrivAlle(Persistent::TOStream& out) const {
    return SkrivElementer(out, GiAntall(), [this](Persistent::TOStream& o, unsigned i) { return SkrivElement(o, i); });
}

bool TabellBase::LesAlle(Persistent::TIStream& in) {
    // Untyped tables read in place: the present elements are kept as text first, so
    // that a failure can put them back. (The storage variants read everything before
    // they change the table.)
    MerkLestAvvisning({});
    tkl::busy::Section whole(100, 100);
    const std::uint64_t count = in.ReadCount();
    const int parts = LesDeler(count);
    std::ostringstream snapshot;
    const unsigned oldCount = GiAntall();
    {
        PSL::TOStream_PSL out(snapshot);
        for (unsigned i = 0; i < oldCount; ++i) {
            if (!SkrivElement(out, i)) return false;
        }
    }
    {
        tkl::busy::Section step(1, parts);
        if (!Toem()) return false;
    }
    const auto restore = [&] {
        // The refusal of the row read is the one to tell, whatever putting back says.
        const std::string grunn = lestAvvisning_;
        Toem();
        std::istringstream text(snapshot.str());
        PSL::TIStream_PSL back(text);
        for (unsigned j = 0; j < oldCount; ++j) LesElement(back, j);
        lestAvvisning_ = grunn;
    };
    try {
        for (std::uint64_t i = 0; i < count; ++i) {
            tkl::busy::Section step(1, parts);
            if (!PSL::ReadTableRow(i, [&] { return LesElement(in, static_cast<unsigned>(i)); })) {
                restore();
                return false;
            }
        }
    } catch (...) {
        // A cancelled progress section (or any other error on the way) must not
        // leave the table half read either.
        restore();
        throw;
    }
    return true;
}

void TabellBase::Tilfoeyd(unsigned) {}
void TabellBase::SkalSlettes(unsigned) {}
void TabellBase::Slettet(unsigned) {}
void TabellBase::SkalEndres(unsigned) {}
void TabellBase::Endret(unsigned, unsigned) {}
void TabellBase::Toemt() {}

Persistent::XLesefeil TabellBase::LestAvvisningsfeil(Persistent::TIStream& in) const {
    if (lestAvvisningPlass_ >= 0) return Persistent::XLesefeil(lestAvvisningPlass_, lestAvvisning_);
    return Persistent::XLesefeil(in, lestAvvisning_);
}
