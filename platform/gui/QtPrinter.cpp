#include "platform/gui/QtPrinter.h"

#include "platform/Paths.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "platform/RecordingDC.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>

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

std::filesystem::path QtPrinter::OutputPath() const {
    if (!WritesFile()) return {};
    return sisteFil_.empty() ? Data().outputFile : sisteFil_;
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

// Whitespace as a PDF file knows it.
bool Blank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// Whether the PDF file that QPrinter wrote is all there. QPrinter does not report a
// write that failed (a full disk, a file size limit): it goes on and ends the
// document as if all were well, leaving a file that is cut short or has holes. A
// whole file ends in "startxref <offset> %%EOF", the offset leads to the
// cross-reference table, and every object the table lists starts where the table
// says; a byte lost anywhere moves what follows it and breaks one of these.
bool PdfErHel(const std::filesystem::path& fil) {
    QFile f(toQtPath(fil));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 stoerrelse = f.size();
    if (stoerrelse < 64 || f.read(5) != "%PDF-") return false;
    const qint64 hale = std::min<qint64>(stoerrelse, 64);
    if (!f.seek(stoerrelse - hale)) return false;
    QByteArray slutt = f.read(hale);
    while (!slutt.isEmpty() && Blank(slutt.back())) slutt.chop(1);
    if (!slutt.endsWith("%%EOF")) return false;
    slutt.chop(5);
    while (!slutt.isEmpty() && Blank(slutt.back())) slutt.chop(1);
    qsizetype start = slutt.size();
    while (start > 0 && slutt[start - 1] >= '0' && slutt[start - 1] <= '9') --start;
    long long xref = -1;
    std::from_chars(slutt.constData() + start, slutt.constData() + slutt.size(), xref);
    slutt.truncate(start);
    while (!slutt.isEmpty() && Blank(slutt.back())) slutt.chop(1);
    if (!slutt.endsWith("startxref") || xref <= 0 || xref >= stoerrelse) return false;
    if (!f.seek(xref)) return false;
    const QByteArray tabell = f.read(stoerrelse - xref);
    if (!tabell.startsWith("xref")) return false;
    // The table: subsections "<first> <count>", each with count entries of
    // "<offset> <generation> n|f", up to "trailer".
    const char* p = tabell.constData() + 4;
    const char* const end = tabell.constData() + tabell.size();
    auto tall = [&](long long& verdi) {
        while (p < end && Blank(*p)) ++p;
        const auto [neste, feil] = std::from_chars(p, end, verdi);
        if (feil != std::errc()) return false;
        p = neste;
        return true;
    };
    for (;;) {
        while (p < end && Blank(*p)) ++p;
        if (end - p >= 7 && std::string_view(p, 7) == "trailer") return true;
        long long foerste = 0, antall = 0;
        if (!tall(foerste) || !tall(antall) || foerste < 0 || antall < 0 || antall > (end - p) / 18) return false;
        for (long long i = 0; i < antall; ++i) {
            long long posisjon = 0, generasjon = 0;
            if (!tall(posisjon) || !tall(generasjon)) return false;
            while (p < end && Blank(*p)) ++p;
            if (p == end || (*p != 'n' && *p != 'f')) return false;
            if (*p++ == 'f') continue;
            if (posisjon <= 0 || posisjon >= xref || !f.seek(posisjon)) return false;
            const std::string hode = std::to_string(foerste + i) + " " + std::to_string(generasjon) + " obj";
            if (f.read(static_cast<qint64>(hode.size())).toStdString() != hode) return false;
        }
    }
}

// The errno that best says why a file in this folder could not be written whole (the
// PDF engine keeps the system's own to itself): no space left when the file system
// is (nearly) full, too large when the file reached the process's file size limit,
// else an I/O error.
int Skrivefeil(const std::filesystem::path& fil) {
    struct statvfs fs {};
    const std::filesystem::path mappe = fil.has_parent_path() ? fil.parent_path() : std::filesystem::path(".");
    if (::statvfs(mappe.c_str(), &fs) == 0 && static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 65536)
        return ENOSPC;
    struct rlimit grense {};
    struct stat st {};
    if (::getrlimit(RLIMIT_FSIZE, &grense) == 0 && grense.rlim_cur != RLIM_INFINITY && ::stat(fil.c_str(), &st) == 0 &&
        static_cast<rlim_t>(st.st_size) >= grense.rlim_cur)
        return EFBIG;
    return EIO;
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
        sisteFil_ = file;
        fil_ = std::make_unique<SafeFileWriter>(file);
        printer_->setOutputFileName(toQtPath(fil_->temporaryPath()));
    }
    printer_->setDocName(toQt(title));
    // The print loop makes the copies itself, in the order the print data asks for.
    printer_->setCopyCount(1);
    if (!painter_.begin(printer_.get())) {
        if (fil_) {
            const int feil = Skrivefeil(fil_->temporaryPath());
            const std::string navn = fil_->target().string();
            SluttFil(false);
            throw std::system_error(feil, std::generic_category(), "cannot write " + navn);
        }
        throw std::runtime_error("QtPrinter: the printer cannot start a document");
    }
    firstPage_ = true;
}

void QtPrinter::SluttFil(bool behold) {
    if (!fil_) return;
    std::unique_ptr<SafeFileWriter> fil = std::move(fil_);
    // The print data and dialogs go on naming the file itself, not the temporary one.
    printer_->setOutputFileName(toQtPath(fil->target()));
    if (behold)
        fil->commit();
    else
        FornyQPrinter();
}

void QtPrinter::FornyQPrinter() {
    // Once a write to its file has failed, QPrinter's PDF engine writes nothing more
    // to any later file (the error stays with the engine), so a document that did
    // not end well hands on its settings to a new QPrinter.
    const QPrinter& gammel = *printer_;
    auto ny = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (gammel.outputFormat() == QPrinter::PdfFormat)
        ny->setOutputFormat(QPrinter::PdfFormat);
    else
        ny->setPrinterName(gammel.printerName());
    if (!gammel.outputFileName().isEmpty()) ny->setOutputFileName(gammel.outputFileName());
    ny->setPageLayout(gammel.pageLayout());
    ny->setFullPage(gammel.fullPage());
    ny->setCopyCount(gammel.copyCount());
    ny->setCollateCopies(gammel.collateCopies());
    ny->setColorMode(gammel.colorMode());
    ny->setDuplex(gammel.duplex());
    ny->setPageOrder(gammel.pageOrder());
    ny->setPrintRange(gammel.printRange());
    ny->setFromTo(gammel.fromPage(), gammel.toPage());
    ny->setDocName(gammel.docName());
    printer_ = std::move(ny);
}

DC& QtPrinter::BeginPage() {
    if (!painter_.isActive() || page_) throw std::runtime_error("QtPrinter: no document or a page is open");
    if (!firstPage_ && !printer_->newPage()) {
        // A PDF file refuses a new page once a write to it has failed (a full disk).
        if (fil_) throw std::system_error(Skrivefeil(fil_->temporaryPath()), std::generic_category(),
                                          "cannot write " + fil_->target().string());
        throw std::runtime_error("QtPrinter: no new page");
    }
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
        if (fil_) {
            const int feil = Skrivefeil(fil_->temporaryPath());
            const std::string navn = fil_->target().string();
            SluttFil(false);
            throw std::system_error(feil, std::generic_category(), "cannot write " + navn);
        }
        throw std::runtime_error("QtPrinter: the document could not be ended");
    }
    // Checked before it takes the name, so that an earlier file stays when this one
    // could not be written; the writer's commit then makes it durable (fsync).
    if (fil_ && !PdfErHel(fil_->temporaryPath())) {
        const int feil = Skrivefeil(fil_->temporaryPath());
        const std::string navn = fil_->target().string();
        SluttFil(false);
        throw std::system_error(feil, std::generic_category(), "cannot write " + navn);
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
