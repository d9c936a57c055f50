#pragma once
// QtPrinter: platform::Printer over QPrinter. Pages are drawn through a QtDC on the
// printer's painter. When the system has no printer, or the print data sends the
// print to a file, the output is a PDF file (the print data's output file; without
// one, "<title>.pdf" in the user's documents folder), so that nothing stops a
// print for want of a printer. The file is written under a temporary name beside
// it and takes its name only when the document ends well, the file was written
// whole (QPrinter itself says nothing of a full disk) and it has reached the disk,
// so a print that fails or is cancelled leaves an earlier file of that name as it
// was. A file that cannot be made, or written whole, throws std::system_error with
// the reason's errno (ENOSPC where the disk is full) from the step that finds it.

#include "platform/Printer.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace platform {

class QtDC;
class SafeFileWriter;

class QtPrinter : public Printer {
public:
    // The system's default printer, or a PDF printer (the whole sheet printable)
    // when there is none.
    QtPrinter();
    // A PDF printer whatever the system has: A4, the whole sheet printable.
    static std::unique_ptr<QtPrinter> Pdf();
    // Where a print to a file goes when no file is named: the user's documents
    // folder (made when missing), or the home folder.
    static std::filesystem::path DefaultOutputFolder();
    ~QtPrinter() override;

    std::string DeviceName() const override;
    std::string DriverName() const override;
    std::string FormName() const override;
    bool WritesFile() const override { return pdf_ || Printer::WritesFile(); }
    // The file the last document went to (its own choice when the print data named
    // none); before the first, the print data's.
    std::filesystem::path OutputPath() const override;
    DeviceInfo Device() const override;
    std::unique_ptr<DC> CreateInfoDC() const override;

    void BeginDocument(const std::string& title) override;
    DC& BeginPage() override;
    void EndPage() override;
    void EndDocument() override;
    void AbortDocument() override;

    // The QPrinter, for Qt's print and page set-up dialogs; SyncFromQt takes what
    // such a dialog chose (orientation, copies, collate, range, file) into the
    // print data, SyncToQt the other way.
    QPrinter& qprinter() { return *printer_; }
    void SyncToQt() const;
    void SyncFromQt();
    bool IsPdf() const { return pdf_; }

private:
    struct PdfTag {};
    explicit QtPrinter(PdfTag);

    std::unique_ptr<QPrinter> printer_;
    bool pdf_ = false;
    QPainter painter_;
    std::unique_ptr<QtDC> page_;
    bool firstPage_ = true;
    // While a document goes to a file: the file it will replace when it ends.
    std::unique_ptr<SafeFileWriter> fil_;
    // The file of the last document that went to a file.
    std::filesystem::path sisteFil_;

    void SluttFil(bool behold);
    void FornyQPrinter();
};

// Installs QtPrinter as the maker of new printers (the application's start-up).
void InstallQtPrinterFactory();

}  // namespace platform
