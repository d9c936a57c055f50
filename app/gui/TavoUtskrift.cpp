#include "app/gui/TavoUtskrift.h"

#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "core/registration/ViewClassNames.h"
#include "platform/Text.h"
#include "platform/gui/Icon.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/job/UtskriftBatch.h"
#include "toolkit/util/LoadString.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace {

// The open project's drawings when they can be printed now.
UtskriftBatch* KlarBatch(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p || !p->IsOpen()) return nullptr;
    auto* batch = dynamic_cast<UtskriftBatch*>(&p->GiTegninger());
    return batch && batch->Klar() ? batch : nullptr;
}

// The drawing of the window the user works in, which the print dialog selects for
// its settings; the dialog prints every drawing whole (the window shows no page, so
// no "current page" is what the user sees). The batch holds the cross-sections, the
// longitudinal profile and the plan, in that order. -1 for a window that shows no
// drawing.
int AktivTegning(Tavo& app) {
    TavoFrame* frame = app.GiFrame();
    if (!frame) return -1;
    std::string klasse;
    if (auto* loes = dynamic_cast<LoesVindu*>(QApplication::activeWindow()))
        klasse = loes->Klassenavn();
    else if (auto* barn = dynamic_cast<ArrangertVindu*>(frame->Klient()->activeSubWindow()))
        klasse = barn->Klassenavn();
    const char* const tegninger[] = {view_class::kGrafiskProfilView, view_class::kLengdeprofilView,
                                     view_class::kHorisontalplanView};
    for (int i = 0; i < static_cast<int>(std::size(tegninger)); ++i)
        if (klasse == tegninger[i]) return i;
    return -1;
}

}  // namespace

void CmForhaandsvisning(Tavo& app) {
    UtskriftBatch* batch = KlarBatch(app);
    TavoFrame* frame = app.GiFrame();
    if (!batch || !frame) return;
    const std::string tekst = platform::fromQt(frame->windowTitle()) + " (" + tkl::LoadStringA(642) + ")";
    int tegning = app.GiInnstillinger().GiTegning();
    {
        ForhaandsvisningVindu vindu(frame, tegning, *batch, tekst);
        vindu.setWindowIcon(platform::Icon("tavo"));
        vindu.setGeometry(frame->geometry());
        vindu.setWindowModality(Qt::ApplicationModal);
        vindu.exec();
        tegning = vindu.GiGjeldende();
    }
    // The drawing to show first next time: a settings file that cannot be written is
    // reported, and the program goes on.
    app.SettInnstilling([&app, tegning] { app.GiInnstillinger().SettTegning(tegning); });
    frame->activateWindow();
}

void CmSkrivUt(Tavo& app) {
    if (UtskriftBatch* batch = KlarBatch(app)) batch->SkrivUt(app.GiFrame(), true, -1, AktivTegning(app));
}
