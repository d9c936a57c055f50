#pragma once
// RecordingPrinter: a printer that prints nothing and keeps every document it was
// given, page by page, as the drawing calls of a RecordingDC.

#include "platform/Printer.h"
#include "platform/RecordingDC.h"

#include <vector>

namespace platform {

struct RecordedPage {
    std::vector<RecordedCall> calls;
};

struct RecordedDocument {
    std::string title;
    // The output name and file in force when the document began.
    std::string outputName;
    std::filesystem::path outputFile;
    // The page the document was printed on (paper and orientation).
    DeviceInfo device;
    std::vector<RecordedPage> pages;
    bool ended = false;
    bool aborted = false;
};

class RecordingPrinter : public Printer {
public:
    // An A4 page, 2100 x 2970 tenths of a millimetre at 300 dots per inch, portrait
    // (landscape when the print data says so), named "Opptaksskriver". A standard
    // paper named in the print data takes the place of the page's own size.
    RecordingPrinter();
    // A page of the given size in tenths of a millimetre (portrait) at dpi.
    RecordingPrinter(Size portraitTenthsOfMm, int dpi, std::string name = "Opptaksskriver");

    std::string DeviceName() const override { return name_; }
    std::string DriverName() const override { return "Opptak"; }
    DeviceInfo Device() const override;
    std::unique_ptr<DC> CreateInfoDC() const override;

    void BeginDocument(const std::string& title) override;
    DC& BeginPage() override;
    void EndPage() override;
    void EndDocument() override;
    void AbortDocument() override;

    const std::vector<RecordedDocument>& Documents() const { return documents_; }
    void ClearDocuments() { documents_.clear(); }
    // BeginPage throws std::runtime_error on the n-th page asked for from now on
    // (from 1, over all documents); 0 never.
    void FailAtPage(int n) {
        failAtPage_ = n;
        pagesAsked_ = 0;
    }

private:
    std::string name_;
    Size portrait_;
    int dpi_;
    std::vector<RecordedDocument> documents_;
    std::unique_ptr<RecordingDC> page_;
    bool inDocument_ = false;
    int pagesAsked_ = 0;
    int failAtPage_ = 0;
};

}  // namespace platform
