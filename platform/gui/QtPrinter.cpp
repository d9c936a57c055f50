#include "platform/gui/QtPrinter.h"

#include "platform/Paths.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "platform/RecordingDC.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace platform {

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || QPrinterInfo::availablePrinters().isEmpty()) {
        pdf_ = true;
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // A PDF page has no margin the device cannot print on.
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        printer_->setPrinterName(info.printerName());
    }
    SyncFromQt();
}

QtPrinter::QtPrinter(PdfTag) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), pdf_(true) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    SyncFromQt();
}

std::unique_ptr<QtPrinter> QtPrinter::Pdf() { return std::unique_ptr<QtPrinter>(new QtPrinter(PdfTag{})); }

QtPrinter::~QtPrinter() {
    page_.reset();
    if (painter_.isActive()) painter_.end();
}

std::string QtPrinter::DeviceName() const {
    if (pdf_) return "PDF";
    return fromQt(printer_->printerName());
}

std::string QtPrinter::FormName() const { return fromQt(printer_->pageLayout().pageSize().name()); }

std::string QtPrinter::DriverName() const { return pdf_ ? "PDF" : "Qt"; }

namespace {

// The standard page size of a paper name ("A3"), as QPageSize names its keys.
std::optional<QPageSize::PageSizeId> Papir(const std::string& navn) {
    if (navn.empty()) return std::nullopt;
    for (int i = 0; i <= static_cast<int>(QPageSize::LastPageSize); ++i) {
        const auto id = static_cast<QPageSize::PageSizeId>(i);
        if (id != QPageSize::Custom && QPageSize::key(id).toStdString() == navn) return id;
    }
    return std::nullopt;
}

}  // namespace

void QtPrinter::SyncToQt() const {
    const PrintData& d = Data();
    if (const auto papir = Papir(d.paper); papir && printer_->pageLayout().pageSize().id() != *papir)
        printer_->setPageSize(QPageSize(*papir));
    printer_->setPageOrientation(d.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinter::SyncFromQt() {
    PrintData& d = Data();
    d.orientation = printer_->pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                                    : DMORIENT_PORTRAIT;
    // What the dialog shows is the user's choice from now on, kept when the
    // printers are asked again.
    d.orientationSet = true;
    const QPageSize side = printer_->pageLayout().pageSize();
    d.paper = side.id() == QPageSize::Custom ? std::string() : QPageSize::key(side.id()).toStdString();
    d.copies = std::max(1, printer_->copyCount());
    d.collate = printer_->collateCopies();
    if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
        d.fromPage = printer_->fromPage();
        d.toPage = std::max(printer_->fromPage(), printer_->toPage());
    }
    // A system printer prints to a file when its dialog named one.
    const bool tilFil = !printer_->outputFileName().isEmpty();
    if (!pdf_) d.flags = tilFil ? (d.flags | PD_PRINTTOFILE) : (d.flags & ~PD_PRINTTOFILE);
    if (tilFil) d.outputFile = fromQtPath(printer_->outputFileName());
}

DeviceInfo QtPrinter::Device() const {
    SyncToQt();
    return describeDevice(*printer_, DT_RASPRINTER);
}

std::filesystem::path QtPrinter::DefaultOutputFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    QDir().mkpath(folder);
    return fromQtPath(folder);
}

std::unique_ptr<DC> QtPrinter::CreateInfoDC() const { return std::make_unique<RecordingDC>(Device()); }

void QtPrinter::BeginDocument(const std::string& title) {
    if (painter_.isActive()) throw std::runtime_error("QtPrinter: a document is already open");
    SyncToQt();
    const PrintData& d = Data();
    const bool toFile = d.outputName == kFileOutput || pdf_;
    if (toFile) {
        std::filesystem::path file = d.outputFile;
        if (file.empty()) {
            file = DefaultOutputFolder() / (title.empty() ? std::string("Tavo") : title);
            file += ".pdf";
        }
        printer_->setOutputFormat(QPrinter::PdfFormat);
        fil_ = std::make_unique<SafeFileWriter>(file);
        printer_->setOutputFileName(toQtPath(fil_->temporaryPath()));
    }
    printer_->setDocName(toQt(title));
    // The print loop makes the copies itself, in the order the print data asks for.
    printer_->setCopyCount(1);
    if (!painter_.begin(printer_.get())) {
        SluttFil(false);
        throw std::runtime_error("QtPrinter: the printer cannot start a document");
    }
    firstPage_ = true;
}

void QtPrinter::SluttFil(bool behold) {
    if (!fil_) return;
    std::unique_ptr<SafeFileWriter> fil = std::move(fil_);
    // The print data and dialogs go on naming the file itself, not the temporary one.
    printer_->setOutputFileName(toQtPath(fil->target()));
    if (behold) fil->commit();
}

DC& QtPrinter::BeginPage() {
    if (!painter_.isActive() || page_) throw std::runtime_error("QtPrinter: no document or a page is open");
    if (!firstPage_ && !printer_->newPage()) throw std::runtime_error("QtPrinter: no new page");
    firstPage_ = false;
    painter_.save();
    page_ = std::make_unique<QtDC>(painter_, DT_RASPRINTER);
    return *page_;
}

void QtPrinter::EndPage() {
    if (!page_) throw std::runtime_error("QtPrinter: no page is open");
    page_.reset();
    painter_.restore();
}

void QtPrinter::EndDocument() {
    page_.reset();
    if (painter_.isActive() && !painter_.end()) {
        SluttFil(false);
        throw std::runtime_error("QtPrinter: the document could not be ended");
    }
    SluttFil(true);
}

void QtPrinter::AbortDocument() {
    page_.reset();
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
    SluttFil(false);
}

void InstallQtPrinterFactory() {
    InstallPrinterFactory([] { return std::make_unique<QtPrinter>(); });
    InstallPrinterList([] {
        std::vector<std::string> liste;
        const QString standard = QPrinterInfo::defaultPrinterName();
        liste.push_back(fromQt(standard));
        for (const QString& navn : QPrinterInfo::availablePrinterNames())
            if (navn != standard) liste.push_back(fromQt(navn));
        return liste;
    });
}

}  // namespace platform
