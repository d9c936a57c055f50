#pragma once
// platform::Printer: a printer and its print data, GUI-free.
//
// It stands in for the printer and print-dialog record of the Windows framework:
// the device's name, its orientation and printable area, the print data a print
// dialog fills in (error, page range, copies, collate, print to file) and the
// printing session itself, in which every page hands out a platform::DC.
//
// Implementations: QtPrinter (platform/gui, over QPrinter; with no printer installed
// it prints to PDF) and RecordingPrinter (keeps every page's drawing calls, for
// tests and for programs without a window). New printers come from the installed
// factory (CreateDefaultPrinter); without one, a recording printer is made.

#include "platform/DC.h"
#include "platform/DCBase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Orientation of the device mode.
constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMORIENT_LANDSCAPE = 2;

// Print-dialog flags kept in PrintData::flags.
constexpr unsigned PD_PRINTTOFILE = 0x20;
constexpr unsigned PD_PRINTSETUP = 0x40;

// Page set-up flags kept in PrintData::pageSetupFlags.
constexpr unsigned PSD_MARGINS = 0x2;
constexpr unsigned PSD_INTHOUSANDTHSOFINCHES = 0x4;
constexpr unsigned PSD_INHUNDREDTHSOFMILLIMETERS = 0x8;
constexpr unsigned PSD_DISABLEMARGINS = 0x10;

// The output name that sends a print to a file.
inline constexpr const char* kFileOutput = "FILE:";

// What a print dialog fills in.
struct PrintData {
    unsigned flags = 0;
    // 0, or the reason the printer cannot be used (no printer, a failed query).
    int error = 0;
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
    int copies = 1;
    bool collate = false;
    // The device mode: whether it is there, and its orientation.
    bool hasDeviceMode = true;
    int orientation = DMORIENT_PORTRAIT;
    bool orientationSet = false;
    // The paper the printer set-up chose, by its standard name ("A3"); empty for
    // the device's own.
    std::string paper;
    // The device's output; kFileOutput sends the print to outputFile.
    std::string outputName;
    std::filesystem::path outputFile;
    // What the page set-up shows: its flags and the margins (left, top, right,
    // bottom) in the unit the flags name.
    unsigned pageSetupFlags = 0;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
};

class Printer {
public:
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Whether a print goes to a file rather than to paper: the print data sends it
    // to kFileOutput (and a PDF printer always writes a file).
    virtual bool WritesFile() const { return data_.outputName == kFileOutput; }
    // The file a print to a file goes to (or went to, after the document): the
    // print data's output file; empty when the printer chooses it itself or prints
    // on paper.
    virtual std::filesystem::path OutputPath() const { return WritesFile() ? data_.outputFile : std::filesystem::path(); }

    // The device and its driver as the user sees them (Windows-1252).
    virtual std::string DeviceName() const = 0;
    virtual std::string DriverName() const = 0;
    // The paper form of the device mode ("A4"); empty when unknown.
    virtual std::string FormName() const { return {}; }

    PrintData& Data() { return data_; }
    const PrintData& Data() const { return data_; }

    // The printable area of a page in device pixels and the resolution, for the
    // orientation of the print data.
    virtual DeviceInfo Device() const = 0;
    // The printable area in tenths of a millimetre, rounded.
    Size PrintableArea() const;

    // A device context that measures as a page of this printer does, without
    // printing (the preview measures pages with it).
    virtual std::unique_ptr<DC> CreateInfoDC() const = 0;

    // A print: BeginDocument, then BeginPage / EndPage for every page (the DC lives
    // until EndPage, its state fresh on every page), then EndDocument, or
    // AbortDocument to throw the print away. Errors throw std::runtime_error.
    virtual void BeginDocument(const std::string& title) = 0;
    virtual DC& BeginPage() = 0;
    virtual void EndPage() = 0;
    virtual void EndDocument() = 0;
    virtual void AbortDocument() = 0;

protected:
    Printer() = default;

private:
    PrintData data_;
};

using PrinterFactory = std::function<std::unique_ptr<Printer>()>;

// Installs the maker of new printers (the application installs QtPrinter's);
// an empty function puts the recording printer back. Returns the one before.
PrinterFactory InstallPrinterFactory(PrinterFactory factory);
// A printer on the default device.
std::unique_ptr<Printer> CreateDefaultPrinter();

// The printers the system offers, the default one first (QtPrinter's list at
// start-up); without an installed source the list is empty. Comparing two lists
// tells whether printers came or went.
using PrinterList = std::function<std::vector<std::string>()>;
PrinterList InstallPrinterList(PrinterList list);
std::vector<std::string> AvailablePrinters();

// The portrait size of a standard paper ("A4", "A3", "Letter") in tenths of a
// millimetre; {0, 0} for a name it does not know.
Size StandardPaperSize(const std::string& name);

}  // namespace platform
