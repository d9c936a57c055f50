// The ENTITIES section: entity records, their groups and the callbacks.

#include "toolkit/dxf/Entities.h"

#include "toolkit/dxf/Parser.h"
#include "toolkit/dxf/ParserImpl.h"
#include "toolkit/dxf/PlainNumbers.h"

#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tkl::dxf {

void EntityAttributes::ResetAttributes() {
    space = 0;
    layer.clear();
    if (lineType.size() != 7 || std::memcmp(lineType.data(), "BYLAYER", 7) != 0) lineType.assign("BYLAYER", 7);
    lineTypeScale = 1.0;
    color = 256;
}

void LineEntity::Reset() {
    ResetAttributes();
    startX = startY = startZ = endX = endY = endZ = 0;
}

void ArcEntity::Reset() {
    ResetAttributes();
    centerX = centerY = centerZ = radius = 0;
    extrusionX = extrusionY = 0;
    extrusionZ = 1;
    startAngle = endAngle = 0;
}

void LwPolylineEntity::Reset() {
    ResetAttributes();
    elevation = thickness = constantWidth = 0;
    flags = 0;
    extrusionX = extrusionY = 0;
    extrusionZ = 1;
    vertices.clear();  // keeps its memory for the next polyline
    verticesBegun = 0;
}

void VertexEntity::Reset() {
    ResetAttributes();
    x = y = z = startWidth = endWidth = bulge = tangentDirection = 0;
    flags = 0;
}

void PolylineEntity::Reset() {
    ResetAttributes();
    elevation = 0;
    flags = 0;
    extrusionX = extrusionY = 0;
    extrusionZ = 1;
    vertices.clear();
}

bool IsMesh(const PolylineEntity& polyline) { return (polyline.flags & (16 | 64)) != 0; }

bool IsCurveVertex(const VertexEntity& vertex) { return (vertex.flags & 16) == 0; }

bool IsInvalidLayerName(const std::string& name) {
    static constexpr unsigned char kForbidden[] = {
        0x20, 0x3C, 0x3E, 0x2F, 0x5C, 0x22, 0x27, 0x60, 0x3A, 0x3B, 0x2E, 0x2C, 0x2B, 0x2A, 0x3D, 0x21,
        0x3F, 0x7C, 0xA6, 0x5E, 0xAC, 0x25, 0x40, 0xA3, 0x80, 0x5B, 0x5D, 0x7B, 0x7D, 0x26, 0x23, 0x7E,
    };
    if (name.empty()) return true;
    for (const char c : name) {
        if (std::memchr(kForbidden, static_cast<unsigned char>(c), sizeof kForbidden) != nullptr) return true;
    }
    return false;
}

namespace {

// --- where the groups of an entity come from ---
//
// An entity is read group by group: Code() gives the next group's code, and then at
// most one of DoubleValue, IntValue or AssignText takes its value (a value nobody takes
// is passed over); EndEntity() takes the value of the group 0 that ends the entity and
// puts that element back for the section loop. NextCodeIs(code) is Code() for a group
// that is expected next: it takes the group's code only when it is that one. Each group
// counts as one element read once its value has been read, as in ImplBase::Next, so the
// positions and element numbers of errors are those of element-by-element reading.

// Through ImplBase::Next, element by element: used when elements wait on the put-back
// stack (a subclass put them there).
class ElementGroups {
public:
    explicit ElementGroups(Parser::ImplBase& impl) : impl_(impl) {}

    int Code() {
        element_ = &impl_.Next();
        return element_->GroupCode();
    }
    double DoubleValue() { return element_->DoubleValue(); }
    int IntValue() { return element_->IntValue(); }
    void AssignText(std::string& out) { out = element_->StringValue(); }
    void EndEntity() { impl_.PutBack(*element_); }
    bool NextCodeIs(int) { return false; }
    std::int64_t ElementsRead() const { return impl_.ElementsRead(); }

private:
    Parser::ImplBase& impl_;
    const Element* element_ = nullptr;
};

// Straight from the text in the reader's buffer: numbers are converted where they lie,
// without copying the line, and values nobody takes are only passed over.
class TextGroups {
public:
    explicit TextGroups(Parser::Impl<TextElement>& impl) : impl_(impl), reader_(impl.reader) {}

    [[gnu::always_inline]] int Code() {
        if (valueUnread_) PassValue();
        const int code = detail::ReadGroupCodeLine(reader_);
        valueUnread_ = true;
        return code;
    }

    // When the next group has the code (10 to 99) in the usual form, takes its code line
    // as Code() would and gives true; else takes nothing. For the groups that nearly
    // always follow each other (the coordinates of a point).
    bool NextCodeIs(int code) {
        if (valueUnread_) return false;
        const std::uint32_t usual = 0x0A000020u | static_cast<std::uint32_t>('0' + code / 10) << 8 |
                                    static_cast<std::uint32_t>('0' + code % 10) << 16;
        std::uint32_t line;
        std::memcpy(&line, reader_.Data(), 4);  // the reader's buffer allows this (see ByteReader)
        if (line != usual || reader_.Data() + 4 > reader_.End()) return false;
        reader_.Skip(reader_.Data() + 4);
        valueUnread_ = true;
        return true;
    }

    [[gnu::noinline]] double DoubleValue() {
        valueUnread_ = false;
        double value = 0.0;
        if (const char* end = detail::ScanPlainDecimalInBuffer(reader_.Data(), value); end != nullptr && AtLineEnd(end)) {
            impl_.Count();
            return value;
        }
        const long long line = ValueLine();
        return detail::TextToDouble(SlowValue(), line);
    }

    int IntValue() {
        valueUnread_ = false;
        int value = 0;
        if (const char* end = detail::ScanPlainInt(reader_.Data(), value); end != nullptr && AtLineEnd(end)) {
            impl_.Count();
            return value;
        }
        const long long line = ValueLine();
        return detail::TextToInt(SlowValue(), line);
    }

    void AssignText(std::string& out) {
        valueUnread_ = false;
        detail::ReadValueLine(reader_, out);
        impl_.Count();
        if (impl_.utf8) detail::Utf8ToCp1252InPlace(out);
    }

    void EndEntity() {
        valueUnread_ = false;
        TextElement& element = impl_.Current();
        element.SetLine(ValueLine() - 1);
        element.ReadValueFrom(reader_, 0);
        impl_.Count();
        if (impl_.utf8) detail::Utf8ToCp1252InPlace(element.MutableValue());
        impl_.PutBackCurrent();
    }

    std::int64_t ElementsRead() const { return impl_.ElementsRead(); }

private:
    // The line of the value about to be read: every element before it took two lines,
    // and its group code one.
    long long ValueLine() const { return 2 * impl_.ElementsRead() + 2; }

    // True when a number scanned from the buffer ends its line there (a carriage return
    // may come before the line feed), which is then consumed.
    bool AtLineEnd(const char* p) {
        if (*p == '\r') ++p;
        if (*p != '\n' || p == reader_.End()) return false;
        reader_.Skip(p + 1);
        return true;
    }

    // The value line the general way, as ImplBase::Next would have it.
    const std::string& SlowValue() {
        std::string& text = reader_.scratch;
        detail::ReadValueLine(reader_, text);
        impl_.Count();
        if (impl_.utf8) detail::Utf8ToCp1252InPlace(text);
        return text;
    }

    void PassValue() {
        valueUnread_ = false;
        switch (reader_.SkipLine()) {
            case detail::ByteReader::LineResult::Ok: break;
            case detail::ByteReader::LineResult::Control: throw ValueError(kControlCharacter, reader_.scratch);
            case detail::ByteReader::LineResult::End:
            case detail::ByteReader::LineResult::TooLong:
                detail::StreamFailed(reader_.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
        }
        impl_.Count();
    }

    Parser::Impl<TextElement>& impl_;
    detail::ByteReader& reader_;
    bool valueUnread_ = false;
};

// Straight from the binary input: like TextGroups, values are read only when taken.
class BinaryGroups {
public:
    explicit BinaryGroups(Parser::Impl<BinaryElement>& impl) : impl_(impl), reader_(impl.reader) {}

    int Code() {
        if (valueUnread_) PassValue();
        code_ = detail::ReadBinaryGroupCode(reader_);
        kind_ = detail::KindOfCode(code_);
        if (kind_ == ValueType::None) throw Error(kUnknownValueType);
        valueUnread_ = true;
        return code_;
    }

    bool NextCodeIs(int code) {
        if (valueUnread_ || reader_.End() - reader_.Data() < 2) return false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(reader_.Data());
        if (reader_.oneByteCodes ? bytes[0] != code : (bytes[0] | bytes[1] << 8) != code) return false;
        Code();
        return true;
    }

    double DoubleValue() {
        if (kind_ != ValueType::Double) return Value().DoubleValue();
        valueUnread_ = false;
        double value;
        if constexpr (std::endian::native == std::endian::little) {
            if (!reader_.ReadBytes(&value, 8)) Failed();
        } else {
            unsigned char bytes[8];
            if (!reader_.ReadBytes(bytes, 8)) Failed();
            std::uint64_t bits = 0;
            for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
            std::memcpy(&value, &bits, sizeof value);
        }
        impl_.Count();
        // Infinity or NaN is refused like a damaged file, as in the text encoding.
        if (!std::isfinite(value)) throw Error(kUnknownFileFormat);
        return value;
    }

    int IntValue() { return Value().IntValue(); }

    void AssignText(std::string& out) {
        out = Value().StringValue();
        if (impl_.utf8) detail::Utf8ToCp1252InPlace(out);
    }

    void EndEntity() {
        valueUnread_ = false;
        BinaryElement& element = impl_.Current();
        element.ReadValueFrom(reader_, code_);
        impl_.Count();
        if (impl_.utf8) detail::Utf8ToCp1252InPlace(element.MutableValue());
        impl_.PutBackCurrent();
    }

    std::int64_t ElementsRead() const { return impl_.ElementsRead(); }

private:
    [[noreturn]] void Failed() { detail::StreamFailed(reader_.Stream(), std::ios_base::eofbit | std::ios_base::failbit); }

    // The value read the general way, into an element of its own.
    const BinaryElement& Value() {
        valueUnread_ = false;
        value_.ReadValueFrom(reader_, code_);
        impl_.Count();
        return value_;
    }

    void PassValue() {
        valueUnread_ = false;
        bool ok = true;
        switch (kind_) {
            case ValueType::Int8: ok = reader_.SkipBytes(1); break;
            case ValueType::Int16: ok = reader_.SkipBytes(2); break;
            case ValueType::Int32: ok = reader_.SkipBytes(4); break;
            case ValueType::Int64:
            case ValueType::Double: ok = reader_.SkipBytes(8); break;
            case ValueType::String: ok = reader_.SkipUntilNul(); break;
            case ValueType::Binary:
            case ValueType::None: value_.ReadValueFrom(reader_, code_); break;
        }
        if (!ok) Failed();
        impl_.Count();
    }

    Parser::Impl<BinaryElement>& impl_;
    detail::ByteReader& reader_;
    std::int16_t code_ = 0;
    ValueType kind_ = ValueType::None;
    bool valueUnread_ = false;
    BinaryElement value_;
};

// --- the entities ---

// The coordinates of one point of an entity (a vertex, an end of a LINE, the centre of
// an ARC) as its groups are read: a point is whole, its x and its y each given once, or
// the drawing is refused on the point's line. A group code damaged (20 read as 24) or
// lost would otherwise leave the point at 0 on that axis, kilometres from where the
// file puts it, and a code given twice would move one point and leave the next at 0.
// A point none of whose groups come is no damage of one group, and keeps its default.
class WholePoint {
public:
    // Where the coordinates go: x, y and (or nullptr) z.
    using Coordinates = std::array<double*, 3>;

    // The point of `entity` whose x has the group code `xCode` (its y xCode + 10, its
    // z xCode + 20).
    WholePoint(const char* entity, int xCode) : entity_(entity), xCode_(xCode) {}

    // Whether `code` is the code of one of the point's groups.
    bool Has(int code, const Coordinates& xyz) const {
        const int axis = (code - xCode_) / 10;
        return code >= xCode_ && (code - xCode_) % 10 == 0 && axis < 3 && xyz[static_cast<std::size_t>(axis)];
    }

    // Reads the value of the group `code` (one of the point's) into its coordinate, and
    // the point's next groups with it as long as they follow in order, as they nearly
    // always do. True when the point's last group was read.
    template <class Groups>
    bool Read(Groups& g, const Parser::ImplBase& impl, int code, const Coordinates& xyz) {
        return Read(g, impl, code, xyz, g.DoubleValue());
    }
    // The same when the value of the group `code` has been read already.
    template <class Groups>
    bool Read(Groups& g, const Parser::ImplBase& impl, int code, const Coordinates& xyz, double value) {
        for (auto axis = static_cast<std::size_t>((code - xCode_) / 10);;) {
            *xyz[axis] = value;
            Took(g, impl, axis);
            if (++axis == xyz.size() || !xyz[axis]) return true;
            if (!g.NextCodeIs(xCode_ + 10 * static_cast<int>(axis))) return false;
            value = g.DoubleValue();
        }
    }

    // After the point's last group: given at all, it has its x and its y. Then ready
    // for the next point.
    void CheckWhole(const Parser::ImplBase& impl) {
        const unsigned seen = seen_;
        seen_ = 0;
        if (seen == 0 || (seen & 3u) == 3u) return;
        Refuse(impl, kPointWithoutCoordinate, (seen & 1u) ? xCode_ + 10 : xCode_, element_);
    }

private:
    // The coordinate of `axis` was just read.
    template <class Groups>
    void Took(Groups& g, const Parser::ImplBase& impl, std::size_t axis) {
        const unsigned bit = 1u << axis;
        if (seen_ & bit) Refuse(impl, kCoordinateGivenTwice, xCode_ + 10 * static_cast<int>(axis), g.ElementsRead());
        if (seen_ == 0) element_ = g.ElementsRead();
        seen_ |= bit;
    }

    // Names the entity, the group code and the line of the element (counted from 1).
    [[noreturn]] void Refuse(const Parser::ImplBase& impl, MessageId id, int code, std::int64_t element) const {
        const std::string text =
            tkl::FillPlaceholders(tkl::LoadStringA(static_cast<int>(id)), {std::to_string(code), std::string(entity_)});
        // In a text file every element takes two lines, its group code the first.
        const long line = impl.binary ? 0 : static_cast<long>(2 * element - 1);
        throw ParseError(text, impl.Position(), static_cast<int>(std::min<std::int64_t>(element, INT32_MAX)), line);
    }

    const char* entity_;
    int xCode_;
    unsigned seen_ = 0;
    std::int64_t element_ = 0;  // the element of the point's first group
};

// Reads the groups of one entity up to the group 0 that ends it, which is put back so
// that it opens the next entity or closes the section. Common groups go to the
// attributes; the rest to `store` (code, groups); groups nobody wants are ignored.
template <class Groups, class Store>
void ReadGroups(Groups& groups, EntityAttributes& attributes, Store&& store) {
    for (;;) {
        const int code = groups.Code();
        switch (code) {
            case 0: groups.EndEntity(); return;
            case 6: groups.AssignText(attributes.lineType); break;
            case 8: groups.AssignText(attributes.layer); break;
            case 48: attributes.lineTypeScale = groups.DoubleValue(); break;
            case 62: attributes.color = groups.IntValue(); break;
            case 67: {
                const int space = groups.IntValue();
                attributes.space = space == 0 || space == 1 ? space : 2;
                break;
            }
            default: store(code); break;
        }
    }
}

enum class EntityType { Other, LwPolyline, Vertex, Line, Arc, Polyline, Seqend };

// The text of an entity type, whose length has been checked already.
template <std::size_t N>
bool SameText(const std::string& type, const char (&name)[N]) {
    return std::memcmp(type.data(), name, N - 1) == 0;
}

EntityType TypeOf(const std::string& type) {
    switch (type.size()) {
        case 3: return SameText(type, "ARC") ? EntityType::Arc : EntityType::Other;
        case 4: return SameText(type, "LINE") ? EntityType::Line : EntityType::Other;
        case 6:
            if (SameText(type, "VERTEX")) return EntityType::Vertex;
            return SameText(type, "SEQEND") ? EntityType::Seqend : EntityType::Other;
        case 8: return SameText(type, "POLYLINE") ? EntityType::Polyline : EntityType::Other;
        case 10: return SameText(type, "LWPOLYLINE") ? EntityType::LwPolyline : EntityType::Other;
        default: return EntityType::Other;
    }
}

// The groups of the extrusion direction (210, 220, 230) of an entity that has one;
// any other group is left alone.
template <class Groups, class Entity>
void ReadExtrusion(Groups& g, int code, Entity& r) {
    switch (code) {
        case 210: r.extrusionX = g.DoubleValue(); break;
        case 220: r.extrusionY = g.DoubleValue(); break;
        case 230: r.extrusionZ = g.DoubleValue(); break;
        default: break;
    }
}

template <class Groups>
void ReadLwPolyline(Parser& parser, Parser::ImplBase& impl, Groups& g) {
    LwPolylineEntity& r = impl.lwPolyline;
    r.Reset();
    // The count of group 90 is only checked against the vertices that really come; it
    // never sizes memory, so a damaged count cannot make the reader allocate.
    long long expected = 0;
    bool counted = false;
    WholePoint vertex("LWPOLYLINE", 10);
    const auto xy = [&] { return WholePoint::Coordinates{&r.vertices.back().x, &r.vertices.back().y, nullptr}; };
    ReadGroups(g, r, [&](int code) {
        switch (code) {
            case 90: {
                const int count = g.IntValue();
                if ((counted && expected > 0) || r.verticesBegun > 0) throw Error(kMultipleVertexCounts);
                if (count < 0) throw ParseError(kVertexCountMismatch, impl);
                expected = count;
                counted = true;
                break;
            }
            case 10: {
                const double x = g.DoubleValue();
                vertex.CheckWhole(impl);  // the vertex before
                if (r.verticesBegun + 1LL > expected) throw Error(kTooManyVertices);
                r.vertices.emplace_back();
                ++r.verticesBegun;
                vertex.Read(g, impl, code, xy(), x);
                break;
            }
            case 20:
            case 40:
            case 41:
            case 42: {
                const double value = g.DoubleValue();
                // A vertex group before the first group 10 has no vertex to go to.
                if (r.verticesBegun == 0) throw ParseError(kVertexCountMismatch, impl);
                LwVertex& v = r.vertices.back();
                if (code == 20) vertex.Read(g, impl, code, xy(), value);
                else if (code == 40) v.startWidth = value;
                else if (code == 41) v.endWidth = value;
                else v.bulge = value;
                break;
            }
            case 38: r.elevation = g.DoubleValue(); break;
            case 39: r.thickness = g.DoubleValue(); break;
            case 43: r.constantWidth = g.DoubleValue(); break;
            case 70: r.flags = g.IntValue(); break;
            default: ReadExtrusion(g, code, r); break;
        }
    });
    vertex.CheckWhole(impl);  // the last vertex
    if (r.verticesBegun != expected) throw ParseError(kVertexCountMismatch, impl);
    if (parser.AcceptLayer(r.layer)) parser.OnLwPolyline(r);
}

template <class Groups>
void ReadVertex(Parser& parser, Parser::ImplBase& impl, Groups& g) {
    VertexEntity& r = impl.vertex;
    r.Reset();
    WholePoint point("VERTEX", 10);
    const WholePoint::Coordinates xyz{&r.x, &r.y, &r.z};
    ReadGroups(g, r, [&](int code) {
        if (point.Has(code, xyz)) {
            point.Read(g, impl, code, xyz);
            return;
        }
        switch (code) {
            case 40: r.startWidth = g.DoubleValue(); break;
            case 41: r.endWidth = g.DoubleValue(); break;
            case 42: r.bulge = g.DoubleValue(); break;
            case 50: r.tangentDirection = g.DoubleValue(); break;
            case 70: r.flags = g.IntValue(); break;
            default: break;
        }
    });
    point.CheckWhole(impl);
    if (impl.inPolyline) {
        parser.AddVertex(r, &impl.polyline);
    } else if (parser.AcceptLayer(r.layer)) {
        parser.AddVertex(r, nullptr);
    }
}

template <class Groups>
void ReadLine(Parser& parser, Parser::ImplBase& impl, Groups& g) {
    LineEntity& r = impl.line;
    r.Reset();
    WholePoint start("LINE", 10);
    WholePoint end("LINE", 11);
    const WholePoint::Coordinates from{&r.startX, &r.startY, &r.startZ};
    const WholePoint::Coordinates to{&r.endX, &r.endY, &r.endZ};
    ReadGroups(g, r, [&](int code) {
        // The end's groups usually follow the start's.
        if (start.Has(code, from)) {
            if (start.Read(g, impl, code, from) && g.NextCodeIs(11)) end.Read(g, impl, 11, to);
        } else if (end.Has(code, to)) {
            end.Read(g, impl, code, to);
        }
    });
    start.CheckWhole(impl);
    end.CheckWhole(impl);
    if (parser.AcceptLayer(r.layer)) parser.OnLine(r);
}

template <class Groups>
void ReadArc(Parser& parser, Parser::ImplBase& impl, Groups& g) {
    ArcEntity& r = impl.arc;
    r.Reset();
    WholePoint centre("ARC", 10);
    const WholePoint::Coordinates xyz{&r.centerX, &r.centerY, &r.centerZ};
    ReadGroups(g, r, [&](int code) {
        // The radius usually follows the centre.
        if (centre.Has(code, xyz)) {
            if (centre.Read(g, impl, code, xyz) && g.NextCodeIs(40)) r.radius = g.DoubleValue();
            return;
        }
        switch (code) {
            case 40: r.radius = g.DoubleValue(); break;
            case 50: r.startAngle = g.DoubleValue(); break;
            case 51: r.endAngle = g.DoubleValue(); break;
            default: ReadExtrusion(g, code, r); break;
        }
    });
    centre.CheckWhole(impl);
    if (parser.AcceptLayer(r.layer)) parser.OnArc(r);
}

template <class Groups>
void ReadPolyline(Parser::ImplBase& impl, Groups& g) {
    if (impl.inPolyline) throw ParseError(kNestedPolyline, impl);
    PolylineEntity& r = impl.polyline;
    r.Reset();
    ReadGroups(g, r, [&](int code) {
        switch (code) {
            case 30: r.elevation = g.DoubleValue(); break;
            case 70: r.flags = g.IntValue(); break;
            default: ReadExtrusion(g, code, r); break;
        }
    });
    impl.inPolyline = true;
}

// Reads the entity of a kind the parser knows and hands it on; false for a SEQEND
// outside a polyline, which is not read here.
template <class Groups>
bool ReadEntity(Parser& parser, Parser::ImplBase& impl, Groups& g, EntityType type) {
    switch (type) {
        case EntityType::LwPolyline: ReadLwPolyline(parser, impl, g); return true;
        case EntityType::Vertex: ReadVertex(parser, impl, g); return true;
        case EntityType::Line: ReadLine(parser, impl, g); return true;
        case EntityType::Arc: ReadArc(parser, impl, g); return true;
        case EntityType::Polyline: ReadPolyline(impl, g); return true;
        case EntityType::Seqend:
            if (!impl.inPolyline) return false;
            if (parser.AcceptLayer(impl.polyline.layer)) parser.OnPolyline(impl.polyline);
            impl.inPolyline = false;
            return true;
        case EntityType::Other: break;
    }
    return false;
}

}  // namespace

bool Parser::Entities(const Element& element) {
    if (element.GroupCode() != 0) return false;
    return ReadEntity(element.StringValue());
}

bool Parser::ReadEntity(const std::string& type) {
    // `type` is the current element's text, which reading the entity overwrites.
    const EntityType kind = TypeOf(type);
    if (kind == EntityType::Other) return false;
    ImplBase& impl = *impl_;
    if (impl.HasPutBack()) {
        ElementGroups groups(impl);
        return dxf::ReadEntity(*this, impl, groups, kind);
    }
    if (impl.binary) {
        BinaryGroups groups(static_cast<Impl<BinaryElement>&>(impl));
        return dxf::ReadEntity(*this, impl, groups, kind);
    }
    TextGroups groups(static_cast<Impl<TextElement>&>(impl));
    return dxf::ReadEntity(*this, impl, groups, kind);
}

}  // namespace tkl::dxf
