#pragma once
// Reads DXF drawing files, text or binary, and hands what it finds to virtual member
// functions that a subclass overrides.
//
// The top level reads sections ("SECTION", group 2 name, ..., "ENDSEC") up to group 0
// "EOF" and passes each element of a section to the section's handler. Only the
// ENTITIES handler does anything by default: it collects LINE, ARC, LWPOLYLINE and
// POLYLINE/VERTEX/SEQEND into records and calls OnLine, OnArc, OnLwPolyline,
// OnPolyline and AddVertex for the entities whose layer AcceptLayer lets through.
//
// Every failure inside a parse reaches the caller as ParseError with the stream
// position and the number of elements read; the parser can parse again afterwards.
// Text of files from AutoCAD 2007 on ($ACADVER AC1021 and later) is UTF-8; it is
// handed out as Windows-1252, with '?' for characters Windows-1252 lacks.

#include "toolkit/dxf/Element.h"
#include "toolkit/dxf/Entities.h"
#include "toolkit/dxf/Error.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>

namespace tkl::dxf {

class Parser {
public:
    class ImplBase;
    template <class ElementT>
    class Impl;

    Parser();
    virtual ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Classifies the file (ProbeFile) and parses it; Error 17503 when it is neither.
    virtual void Parse(const std::filesystem::path& fileName);
    // Parses from the stream's position to group 0 "EOF". std::ios_base::binary in
    // mode selects the binary encoding (the stream then starts with the sentinel).
    virtual void Parse(std::istream& in, std::ios_base::openmode mode);

    // Top level: "SECTION" runs a section, "EOF" ends the parse; anything else is
    // left (false).
    virtual bool ParseElement(const Element& element);
    // Runs the handler of a section over its elements up to "ENDSEC"; false when the
    // section has no handler (the caller then skips it).
    virtual bool ParseSection(const std::string& name);

    // Section handlers: true when the element was consumed. Only Entities consumes.
    virtual bool Header(const Element& element);
    virtual bool Classes(const Element& element);
    virtual bool Tables(const Element& element);
    virtual bool Blocks(const Element& element);
    virtual bool Entities(const Element& element);
    virtual bool Objects(const Element& element);
    virtual bool Thumbnail(const Element& element);

    // Entity callbacks; the parser does not use their results. Records are valid only
    // during the call.
    virtual bool OnLine(const LineEntity& line);
    virtual bool OnArc(const ArcEntity& arc);
    // At the polyline's SEQEND, with all its vertices.
    virtual bool OnPolyline(const PolylineEntity& polyline);
    // Each VERTEX; inside a POLYLINE (whatever its layer) with the open polyline, to
    // which the default appends the vertex; outside one with null (default: nothing).
    virtual bool AddVertex(const VertexEntity& vertex, PolylineEntity* polyline);
    virtual bool OnLwPolyline(const LwPolylineEntity& polyline);
    // The layer filter; the default accepts every layer.
    virtual bool AcceptLayer(const std::string& layer);

    // The next element of the running parse; valid only inside a parse (from handlers
    // and callbacks). The element is overwritten by the next read.
    virtual const Element& NextElement();

protected:
    // The running parse's state (null between parses).
    ImplBase* Implementation() const { return impl_.get(); }
    // For a subclass that names the place of what it refuses: the elements the running
    // parse has read, and whether it reads the binary encoding (which has no lines).
    std::int64_t ElementsRead() const;
    bool ReadsBinary() const;

private:
    bool ReadEntity(const std::string& type);
    // True for the element (group 0) that ends a section; Error 17501 for one that
    // cannot stand inside a section (EOF, SECTION).
    bool EndsSection(const std::string& name);

    std::unique_ptr<ImplBase> impl_;
};

// 2 for a binary DXF file, 1 for a text DXF file, 0 for anything else (also when the
// file cannot be opened).
int ProbeFile(const std::filesystem::path& fileName);
// True when the file starts with the 22-byte binary sentinel; Error 17505 when the
// file cannot be opened.
bool IsBinary(const std::filesystem::path& fileName);
// True when the file is a sequence of elements whose first element of group 0 is
// "SECTION" (elements before it, comments or header variables, are passed over by the
// parse); Error 17505 when the file cannot be opened.
bool IsText(const std::filesystem::path& fileName);
// Reads the binary sentinel from the stream; Error 17504 when it is not there.
void CheckSentinel(std::istream& in);

// "AutoCAD Binary DXF" CR LF 0x1A 0x00.
// The group code of a comment, which may stand anywhere in a file.
inline constexpr int kCommentCode = 999;

inline constexpr char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // + the final NUL
inline constexpr std::size_t kBinarySentinelSize = 22;

}  // namespace tkl::dxf
