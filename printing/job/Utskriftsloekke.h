#pragma once
// The print loop: what the framework's print operation did with a printout. It
// measures the printer, gives the job its print parameters, and prints the pages of
// the print data's range (stopping at the first page the job does not have):
// collated copies run the whole document once per copy, uncollated ones print each
// page once per copy. Every page is reported to the print services' progress, which may
// cancel the print. A failure of the printer itself (a document or page it cannot
// begin or end: a file that cannot be made, written whole or made durable) throws
// the document away and is told in a message box ("Skriverfeil"): why in Norwegian,
// the file, what is lost, and the drawings of a batch that were not tried
// (ikkeForsoekt); the print stops. An exception from drawing a page aborts the
// document and goes on to the caller.

#include "platform/Printer.h"

#include <memory>
#include <string>
#include <vector>

class QObject;
class Utskrift;

class Utskriftsfremdrift {
public:
    virtual ~Utskriftsfremdrift() = default;
    // Before page `side` (of the range from..til) of copy `kopi` (from 1); false
    // cancels the print.
    virtual bool Side(int side, int fra, int til, int kopi) = 0;
};

// Prints the job on the printer; false when the progress cancelled it or the printer
// failed. The progress is the print services' (PrintProgress): std::logic_error
// when none are installed.
bool SkrivUtDokument(platform::Printer& printer, Utskrift& jobb, QObject* parent,
                     const std::vector<std::string>& ikkeForsoekt = {});
