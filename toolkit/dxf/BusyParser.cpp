#include "toolkit/dxf/BusyParser.h"

#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/ParserImpl.h"

namespace tkl::dxf {

namespace {
// Reading the clock for every element would cost more than the tokenizer on a big
// map; every few hundred elements is well under the update interval even on slow disks.
constexpr int kElementsPerClockCheck = 256;
}  // namespace

BusyParser::BusyParser() = default;
BusyParser::~BusyParser() = default;

void BusyParser::Parse(std::istream& in, std::ios_base::openmode mode) {
    lastUpdate_ = std::chrono::steady_clock::now();
    lastCheckedElement_ = 0;
    tkl::busy::InputSection section(in);
    struct Forget {
        tkl::busy::InputSection*& pointer;
        ~Forget() { pointer = nullptr; }
    } forget{section_};
    section_ = &section;
    Parser::Parse(in, mode);
}

void BusyParser::MaybeUpdate() {
    const std::int64_t element = Implementation()->ElementsRead();
    if (element - lastCheckedElement_ < kElementsPerClockCheck) return;
    lastCheckedElement_ = element;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastUpdate_ <= interval_) return;
    if (section_ != nullptr) section_->Update();
    lastUpdate_ = now;
}

bool BusyParser::Header(const Element&) {
    MaybeUpdate();
    return false;
}

bool BusyParser::Classes(const Element&) {
    MaybeUpdate();
    return false;
}

bool BusyParser::Tables(const Element&) {
    MaybeUpdate();
    return false;
}

bool BusyParser::Blocks(const Element&) {
    MaybeUpdate();
    return false;
}

bool BusyParser::Entities(const Element& element) {
    MaybeUpdate();
    return Parser::Entities(element);
}

bool BusyParser::Objects(const Element&) {
    MaybeUpdate();
    return false;
}

bool BusyParser::Thumbnail(const Element&) {
    MaybeUpdate();
    return false;
}

}  // namespace tkl::dxf
