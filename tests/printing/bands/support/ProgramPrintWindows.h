#pragma once
// The program's own print windows (the print dialogs and the bands' sheets) as the
// print and band services, for as long as it lives; the services installed before
// come back afterwards.

#include "printing/bands/gui/RubrikkSider.h"
#include "printing/gui/UtskriftsDialoger.h"

namespace tavo::test {

class ProgramPrintWindows {
public:
    ProgramPrintWindows() = default;
    ProgramPrintWindows(const ProgramPrintWindows&) = delete;
    ProgramPrintWindows& operator=(const ProgramPrintWindows&) = delete;

private:
    PrintDialogs utskrift_;
    BandDialogs rubrikker_;
    ScopedPrintServices utskriftstjenester_{utskrift_};
    ScopedBandServices rubrikktjenester_{rubrikker_};
};

}  // namespace tavo::test
