#pragma once
// A DXF parser that reports its progress (the read position in the stream) to the
// running busy section and lets the user cancel. The map reader and the centre-line
// import derive from it and override the entity callbacks of Parser.
//
// A cancellation ends the parse like any other failure: as ParseError, with the text
// of tkl::busy::Cancellation.

#include "toolkit/dxf/Parser.h"

#include <chrono>
#include <cstdint>

namespace tkl::busy {
class InputSection;
}

namespace tkl::dxf {

class BusyParser : public Parser {
public:
    BusyParser();
    ~BusyParser() override;

    using Parser::Parse;
    void Parse(std::istream& in, std::ios_base::openmode mode) override;

    bool Header(const Element& element) override;
    bool Classes(const Element& element) override;
    bool Tables(const Element& element) override;
    bool Blocks(const Element& element) override;
    bool Entities(const Element& element) override;
    bool Objects(const Element& element) override;
    bool Thumbnail(const Element& element) override;

    // Progress is reported at most this often.
    static constexpr std::chrono::milliseconds kUpdateInterval{200};

protected:
    // For tests: how long at least between two progress reports.
    void SetUpdateInterval(std::chrono::milliseconds interval) { interval_ = interval; }

private:
    void MaybeUpdate();

    std::chrono::milliseconds interval_ = kUpdateInterval;
    std::chrono::steady_clock::time_point lastUpdate_;
    std::int64_t lastCheckedElement_ = 0;
    tkl::busy::InputSection* section_ = nullptr;
};

}  // namespace tkl::dxf
