/*
 * Saves and loads the drawing list of a program without printing as a UTSB record whose only
 * content is a zero count.
 */
#include "project/drawings/Tegninger.h"

#include "core/persistent/Persistent.h"
#include "core/registration/ClassTags.h"

#include <cstdint>
#include <stdexcept>

namespace {

const std::string& UtsbTag() {
    static const std::string tag(Persistent::tags::UTSB);
    return tag;
}

}  // namespace

Tegninger::~Tegninger() = default;

void TommeTegninger::Skriv(Persistent::TOStream& out) const {
    const Persistent::Header header{UtsbTag(), 1};
    out.BeginObject(header);
    out << 0;
    out.EndObject(header);
}

void TommeTegninger::Les(Persistent::TIStream& in) {
    // Tag and version must match those in Skriv.
    const Persistent::Header header{UtsbTag(), 1};
    in.ReadHeader(header);
    // A count, written without a sign.
    std::uint64_t antall = 0;
    in >> antall;
    // A stored count of 3 throws here, before EndObject, so the stream stays just after the count.
    if (antall != 0)
        throw std::runtime_error("Tegninger: " + std::to_string(antall) +
                                 " lagrede utskriftsjobber kan ikke leses uten utskriftsmodulen");
    in.EndObject(header);
}

DrawingsService::~DrawingsService() = default;
