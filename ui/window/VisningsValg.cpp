/*
 * Serves the installed options, else the defaults; only a pointer is kept, so an installed object
 * must outlive its use.
 */
#include "ui/window/VisningsValg.h"

namespace GrafiskVindu {

namespace {
const FasteVisningsValg standard;
const VisningsValg* installert = nullptr;
}  // namespace

const VisningsValg& Valg() { return installert ? *installert : standard; }

void InstallerValg(const VisningsValg* valg) { installert = valg; }

}  // namespace GrafiskVindu
