#include "toolkit/sosi/GraphicElement.h"

#include "toolkit/geometry/Geometry.h"
#include "toolkit/sosi/IStream.h"
#include "toolkit/sosi/SosiTexts.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

namespace tkl::sosi {

// A name is compared by its length first: most of the names tried are not the one.
using namespace std::string_view_literals;

using linear_algebra::Point;
using linear_algebra::Point3;

namespace {

// Whether another coordinate row follows, the white space before it skipped: one does
// unless the next thing is an element (a '.' not followed by a digit, as ".5" would
// be) or the end of the input. Comments are passed over. A row that begins with a
// sign, or with anything that is no number, is read as a row too: "-3000 3500" is a
// sound coordinate, and "nan" or "x" makes ReadDouble refuse the file on its line.
bool MoreRows(IStream& stream) {
    for (;;) {
        const int c = stream.Peek();
        if (c >= '0' && c <= '9') return true;
        if (c == IStream::kEof) return false;
        if (c == '!') {
            stream.SkipLine();
            stream.SkipWhite();
            continue;
        }
        if (c != '.') return true;
        const int next = stream.PeekSecond();
        return next >= '0' && next <= '9';
    }
}

}  // namespace

void GraphicElement::ReadBody(IStream& stream) {
    const Head& head = stream.GetHead();
    originEast = head.originEast;
    originNorth = head.originNorth;
    unit = head.unit;

    const std::int64_t bodyStart = stream.Tell();
    Element element;
    for (;;) {
        const std::int64_t here = stream.Tell();
        // The input may end with the last object, without ".SLUTT".
        if (!element.ReadIfAny(stream)) {
            stream.Seek(here);
            break;
        }
        if (element.Level() <= 1) {
            stream.ClearState();
            stream.Seek(here);
            break;
        }
        // Deeper levels and attributes nobody handles: their values are skipped by
        // the next element read.
        if (element.Level() == 2) ReadAttribute(stream, element);
    }
    if (featureCode == 0) featureCode = stream.GetRegister().GetCode(objectType);
    Finish(bodyStart);
}

bool GraphicElement::ReadAttribute(IStream& stream, const Element& element) {
    const std::string& name = element.Name();
    if (name == "N\xD8"sv) {
        ReadPoints(stream, false);
    } else if (name == "N\xD8H"sv) {
        ReadPoints(stream, true);
    } else if (name == "OBJTYPE"sv) {
        std::string word;
        stream.ReadWord(word);
        stream.CheckRead();
        objectType = ConvertString(std::move(word), static_cast<CharacterSet>(stream.GetHead().characterSet));
    } else if (name == "LTEMA"sv) {
        stream.ReadInt(featureCode);
    } else if (name == "H\xD8YDE"sv) {
        stream.ReadDouble(height);
    } else if (name == "ENHET"sv) {
        stream.ReadDouble(unit);
        stream.CheckRead();
        // As in the head: only a positive unit places the points.
        if (!(unit > 0.0)) stream.Throw(kTextFileError);
    } else {
        return false;
    }
    stream.CheckRead();
    return true;
}

void GraphicElement::ReadPoints(IStream& stream, bool withHeight) {
    const int count = withHeight ? 3 : 2;
    // Lines of plain numbers are read many at a time, the rest one number at a time.
    constexpr std::size_t kRows = 256;
    double values[kRows * 3];
    std::int64_t ends[kRows];
    // Filled row by row; no need to clear it first.
    alignas(Point3) unsigned char storage[kRows * sizeof(Point3)];
    auto* const points = reinterpret_cast<Point3*>(storage);
    // A coordinate is the origin plus the number read times the unit: the decimal
    // the file states, which the point takes as the nearest double. In a unit that
    // is a whole part of a metre (0.01, 0.001) with whole numbers, that is one
    // division of two whole numbers (10011 / 100 for 0.01 times 10011), correctly
    // rounded, where the product with the unit rounds twice and can miss it in the
    // last bit (0.01 * 10011 is not 100.11); the project written with it then reads
    // back as another number. Any other unit or number takes the product.
    const double deler = 1.0 / unit;
    const bool helDel = deler >= 1.0 && deler <= 1e15 && deler == std::nearbyint(deler) && 1.0 / deler == unit;
    const auto hel = [](double v) { return v == std::nearbyint(v) && std::fabs(v) < 0x1p53; };
    const auto koordinat = [&](double v, double origo) {
        if (helDel) {
            const double o = origo * deler;
            if (hel(o) && hel(v) && std::fabs(o) + std::fabs(v) < 0x1p53) return (o + v) / deler;
        }
        return unit * v + origo;
    };
    // A height has no origin (and keeps the sign of a zero).
    const auto hoeyde = [&](double v) { return helDel && hel(v) ? v / deler : unit * v; };
    const auto place = [&](const double* v) {
        return Point3(koordinat(v[1], originEast), koordinat(v[0], originNorth), withHeight ? hoeyde(v[2]) : height);
    };
    // A huge unit or origin can overflow; no infinite coordinate enters the model.
    const auto finite = [](const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    for (;;) {
        const std::size_t rows = stream.ReadPlainRows(values, count, kRows, ends);
        if (rows == 0) {
            values[2] = 0.0;
            stream.ReadDouble(values[0]);
            stream.CheckRead();
            stream.ReadDouble(values[1]);
            stream.CheckRead();
            if (withHeight) {
                stream.ReadDouble(values[2]);
                stream.CheckRead();
            }
            stream.SkipWhite();
            const Point3 point = place(values);
            if (!finite(point)) stream.Throw(kTextFileError);
            AddPoint(stream, point);
        } else {
            for (std::size_t i = 0; i < rows; ++i) {
                new (points + i) Point3(place(values + static_cast<std::ptrdiff_t>(i) * count));
                if (!finite(points[i])) {
                    // The points before it are taken, and the error stands where reading
                    // this line ended, as if the lines had been read one by one.
                    AddPoints(stream, points, i);
                    stream.Seek(ends[i]);
                    stream.SkipWhite();
                    stream.Throw(kTextFileError);
                }
            }
            AddPoints(stream, points, rows);
            stream.SkipWhite();
        }
        if (!MoreRows(stream)) break;
    }
}

void GraphicElement::AddPoints(IStream& stream, const Point3* points, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) AddPoint(stream, points[i]);
}

void GraphicElement::Finish(std::int64_t) {}

void PointSet::AddPoint(IStream&, const Point3& point) { points.push_back(point); }

void PointSet::AddPoints(IStream&, const Point3* first, std::size_t count) {
    points.insert(points.end(), first, first + count);
}

bool Arc::ReadAttribute(IStream& stream, const Element& element) {
    const std::string& name = element.Name();
    if (name == "RADIUS"sv) {
        stream.ReadDouble(radius);
    } else if (name == "STORBUE"sv) {
        int value = 0;
        stream.ReadInt(value);
        large = value == 1;
    } else {
        return GraphicElement::ReadAttribute(stream, element);
    }
    stream.CheckRead();
    return true;
}

void Arc::AddPoint(IStream&, const Point3& point) {
    if (++pointCount == 1) {
        start = point;
    } else {
        end = point;
    }
}

void Arc::Finish(std::int64_t position) {
    const double chord = std::hypot(end.x - start.x, end.y - start.y);
    if (pointCount < 2 || !(chord > 0.0)) throw Error(kTextArcTooFewPoints, position);
    const double diameter = 2.0 * std::fabs(radius);
    if (chord <= diameter) return;
    // Coordinates rounded to the file's unit can make a half circle's chord a little
    // longer than its diameter; within that rounding the arc is a half circle.
    const double rounding = 1e-6 * chord + std::min(std::fabs(unit), 0.01 * chord);
    if (chord - diameter > rounding) throw Error(kTextArcChordTooLong, position);
    radius = std::copysign(0.5 * chord, radius);
}

void ArcP::AddPoint(IStream&, const Point3& point) {
    ++pointCount;
    if (pointCount == 1) {
        start = point;
    } else if (pointCount == 2) {
        middle = point;
    } else {
        end = point;
        circle_ = Compute();
    }
}

bool ArcP::Compute() {
    const Point s(start.x, start.y);
    const Point m(middle.x, middle.y);
    const Point e(end.x, end.y);
    // No circle passes through three points on a line (or two that coincide): the
    // centre would be infinite.
    const auto u = s - m;
    const auto v = e - m;
    const double cross = v.x * u.y - v.y * u.x;
    if (!(std::fabs(cross) > 1e-12 * linear_algebra::Length(u) * linear_algebra::Length(v))) return false;

    const Point c = geometry::CircumCentre(s, m, e);
    const double h = linear_algebra::Length(c - s);
    if (!std::isfinite(h)) return false;
    const double p = (m.x - s.x) * (e.y - s.y) - (m.y - s.y) * (e.x - s.x);
    const double q = (c.x - s.x) * (e.y - s.y) - (c.y - s.y) * (e.x - s.x);
    radius = p < 0 ? h : -h;
    large = (q < 0 && p < 0) || (q >= 0 && p >= 0);
    return true;
}

void ArcP::Finish(std::int64_t position) {
    if (pointCount < 3) throw Error(kTextArcTooFewPoints, position);
    // A RADIUS or STORBUE element in the object does not override the points.
    circle_ = Compute();
    if (!circle_) throw Error(kTextArcPointsOnLine, position);
}

bool Clothoid::ReadAttribute(IStream& stream, const Element& element) {
    const std::string& name = element.Name();
    if (name == "KLOTRAD1"sv) {
        stream.ReadDouble(startRadius);
    } else if (name == "KLOTRAD2"sv) {
        stream.ReadDouble(endRadius);
    } else if (name == "KLOTPAR"sv) {
        stream.ReadDouble(parameter);
    } else {
        return GraphicElement::ReadAttribute(stream, element);
    }
    stream.CheckRead();
    return true;
}

void Clothoid::AddPoint(IStream&, const Point3& point) {
    if (++pointCount == 1) {
        start = point;
    } else {
        end = point;
    }
}

}  // namespace tkl::sosi
