#include "ui/scale/Maalestokk.h"


#include <algorithm>
#include <cmath>

namespace {
// Of the larger of the two: a window's scales run from 1e-11 to 2, so that a bound in
// absolute terms would make every scale beyond 1:1,000,000 one scale, and 1:7512 and
// 1:7513 typed into the scale dialog one too (the typed one was then never taken).
constexpr double kLikeGrense = 1e-6;
}

// ------------------------------------------------------------------ Maalestokk

bool Maalestokk::operator==(const Maalestokk& other) const {
    return verdi == other.verdi ||
           std::fabs(verdi - other.verdi) < kLikeGrense * std::max(std::fabs(verdi), std::fabs(other.verdi));
}

void Maalestokk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << verdi;
    out.EndObject(header);
}

void Maalestokk::Read(Persistent::TIStream& in) { Les(in, std::nullopt); }

void Maalestokk::LesSom(Persistent::TIStream& in, PSL::RoadQuantity art) { Les(in, art); }

void Maalestokk::Les(Persistent::TIStream& in, std::optional<PSL::RoadQuantity> art) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    double ny = 0.0;
    in >> ny;
    // Every drawing divides by the scale and every zoom multiplies it: a scale of
    // zero, below zero or not a number cannot be used or zoomed out of, so a file
    // that holds one is damaged. The value is kept as it was.
    if (!std::isfinite(ny) || !(ny > 0.0)) in.ThrowInputError("en m\xE5lestokk er st\xF8rre enn 0");
    if (art) PSL::CheckReadRoadValue(in, *art, ny, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    verdi = ny;
}

// ---------------------------------------------------------------- XYMaalestokk

void XYMaalestokk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << x << y;
    out.EndObject(header);
}

void XYMaalestokk::Read(Persistent::TIStream& in) { Les(in, std::nullopt); }

void XYMaalestokk::LesSom(Persistent::TIStream& in, PSL::RoadQuantity art) { Les(in, art); }

void XYMaalestokk::Les(Persistent::TIStream& in, std::optional<PSL::RoadQuantity> art) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    // Both scales or neither: a damaged second scale leaves the pair as it was.
    Maalestokk nyX, nyY;
    if (art) {
        nyX.LesSom(in, *art);
        nyY.LesSom(in, *art);
    } else {
        in >> nyX >> nyY;
    }
    in.EndObject(header);
    x = nyX;
    y = nyY;
}

// ------------------------------------------------------------- MaalestokkCache

void MaalestokkCache::Tilfoey(const XYMaalestokk& xy) {
    for (auto it = liste.begin(); it != liste.end(); ++it) {
        if (*it == xy) {
            liste.erase(it);
            break;
        }
    }
    // A list that holds more than its capacity (read that way from a file) is cut
    // back too, and an empty list is never popped.
    while (!liste.empty() && static_cast<long long>(liste.size()) >= kapasitet) liste.pop_back();
    liste.push_front(xy);
}

void MaalestokkCache::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << kapasitet << static_cast<std::uint64_t>(liste.size());
    for (const XYMaalestokk& xy : liste) out << xy;
    out.EndObject(header);
}

void MaalestokkCache::Read(Persistent::TIStream& in) { Les(in, std::nullopt); }

void MaalestokkCache::LesSom(Persistent::TIStream& in, PSL::RoadQuantity art) { Les(in, art); }

void MaalestokkCache::Les(Persistent::TIStream& in, std::optional<PSL::RoadQuantity> art) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    int nyKapasitet = 0;
    in >> nyKapasitet;
    // An XYMS object with its two MSTK objects takes well over 16 bytes.
    const std::uint64_t n = in.ReadCount(16);
    std::deque<XYMaalestokk> ny;
    for (std::uint64_t i = 0; i < n; ++i) {
        ny.emplace_back();
        if (art)
            ny.back().LesSom(in, *art);
        else
            in >> ny.back();
    }
    in.EndObject(header);
    kapasitet = nyKapasitet;
    liste = std::move(ny);
}
