/*
 * Keeps the two process-wide hooks through which new printers and the printer list come, converts
 * page sizes between pixels and tenths of a millimetre, and implements the printer that records
 * instead of printing. Its session is a small state machine: inDocument_ and page_ decide which
 * call is allowed, and a finished page's drawing calls move into the last entry of documents_.
 * Device() is worked out afresh from the print data at each call, so paper and orientation set
 * between pages affect the next page.
 */
#include "platform/Printer.h"

#include "platform/RecordingPrinter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

// A function-local static is built on first use, so a factory can be installed even while other
// statics are still being initialised.
PrinterFactory& Factory() {
    static PrinterFactory factory;
    return factory;
}

PrinterList& ListSource() {
    static PrinterList list;
    return list;
}

}  // namespace

Printer::~Printer() = default;

Size Printer::PrintableArea() const {
    const DeviceInfo d = Device();
    // 254 tenths of a millimetre make an inch; the max keeps a device that reports 0 dpi from
    // dividing by zero.
    const auto tenths = [](int pixels, int dpi) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) * 254.0 / std::max(1, dpi)));
    };
    return Size{tenths(d.widthPixels, d.dpiX), tenths(d.heightPixels, d.dpiY)};
}

PrinterFactory InstallPrinterFactory(PrinterFactory factory) {
    PrinterFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

std::unique_ptr<Printer> CreateDefaultPrinter() {
    if (Factory()) {
        // A factory that returns null falls through to the recording printer, so the caller gets a
        // printer either way.
        if (auto printer = Factory()()) return printer;
    }
    return std::make_unique<RecordingPrinter>();
}

PrinterList InstallPrinterList(PrinterList list) {
    PrinterList previous = std::move(ListSource());
    ListSource() = std::move(list);
    return previous;
}

std::vector<std::string> AvailablePrinters() { return ListSource() ? ListSource()() : std::vector<std::string>{}; }

Size StandardPaperSize(const std::string& name) {
    struct Paper {
        const char* name;
        Size size;
    };
    static const Paper papers[] = {
        {"A0", {8410, 11890}}, {"A1", {5940, 8410}},   {"A2", {4200, 5940}},   {"A3", {2970, 4200}},
        {"A4", {2100, 2970}},  {"A5", {1480, 2100}},   {"Letter", {2159, 2794}}, {"Legal", {2159, 3556}},
    };
    for (const Paper& p : papers)
        if (name == p.name) return p.size;
    return Size{0, 0};
}

// ------------------------------------------------------------------ RecordingPrinter

RecordingPrinter::RecordingPrinter() : RecordingPrinter(Size{2100, 2970}, 300) {}

RecordingPrinter::RecordingPrinter(Size portraitTenthsOfMm, int dpi, std::string name)
    : name_(std::move(name)), portrait_(portraitTenthsOfMm), dpi_(std::max(1, dpi)) {}

DeviceInfo RecordingPrinter::Device() const {
    Size s = portrait_;
    // An empty or unknown paper name gives {0, 0} and keeps portrait_. The swap comes after this
    // choice because both sizes are portrait.
    if (const Size paper = StandardPaperSize(Data().paper); paper.cx > 0) s = paper;
    if (Data().orientation == DMORIENT_LANDSCAPE) std::swap(s.cx, s.cy);
    DeviceInfo d;
    // Whole pixels that fit on the page.
    d.widthPixels = static_cast<int>(static_cast<long long>(s.cx) * dpi_ / 254);
    // The division rounds down: A4 at 300 dpi gives 2970 * 300 / 254 = 3507 pixels, which
    // PrintableArea() turns back into 2969, not 2970.
    d.heightPixels = static_cast<int>(static_cast<long long>(s.cy) * dpi_ / 254);
    d.dpiX = dpi_;
    d.dpiY = dpi_;
    d.technology = DT_RASPRINTER;
    d.physicalWidth = d.widthPixels;
    d.physicalHeight = d.heightPixels;
    return d;
}

std::unique_ptr<DC> RecordingPrinter::CreateInfoDC() const { return std::make_unique<RecordingDC>(Device()); }

void RecordingPrinter::BeginDocument(const std::string& title) {
    if (inDocument_) throw std::runtime_error("RecordingPrinter: a document is already open");
    RecordedDocument doc;
    doc.title = title;
    doc.outputName = Data().outputName;
    doc.outputFile = Data().outputFile;
    doc.device = Device();
    documents_.push_back(std::move(doc));
    inDocument_ = true;
}

DC& RecordingPrinter::BeginPage() {
    if (!inDocument_ || page_) throw std::runtime_error("RecordingPrinter: no document or a page is open");
    ++pagesAsked_;
    // Thrown before page_ is set, so the document stays open without a page and can still be
    // aborted.
    if (failAtPage_ > 0 && pagesAsked_ == failAtPage_) throw std::runtime_error("RecordingPrinter: page failed");
    page_ = std::make_unique<RecordingDC>(Device());
    return *page_;
}

void RecordingPrinter::EndPage() {
    if (!page_) throw std::runtime_error("RecordingPrinter: no page is open");
    documents_.back().pages.push_back(RecordedPage{page_->calls()});
    page_.reset();
}

void RecordingPrinter::EndDocument() {
    if (!inDocument_) throw std::runtime_error("RecordingPrinter: no document is open");
    // A page still open here is dropped without being recorded; only EndPage() stores one.
    page_.reset();
    documents_.back().ended = true;
    inDocument_ = false;
}

void RecordingPrinter::AbortDocument() {
    // Does nothing without an open document, unlike EndDocument(), which throws.
    if (!inDocument_) return;
    page_.reset();
    documents_.back().aborted = true;
    inDocument_ = false;
}

}  // namespace platform
