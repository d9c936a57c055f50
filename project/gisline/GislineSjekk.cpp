/*
 * Compares the program recorded in the application file with this one and, where they differ, asks
 * the user whether to record this one instead. The overload taking a profile fills a SjekkOppsett
 * with the real places and hands it to the other, which does the work. The settings keep the
 * recorded path that was last answered for, so the question returns only when the file names yet
 * another path.
 */
#include "project/gisline/GislineSjekk.h"

#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "project/gisline/Gisline.h"
#include "toolkit/util/LoadString.h"

namespace gisline {

Utfall SjekkGislineKart(const SjekkOppsett& o) {
    std::string registrert = LesProgramsti(o.applikasjonsfil);
    const std::filesystem::path registrertFil(platform::toUtf8(registrert));
    if (ErSammeFil(registrertFil, o.program)) return Utfall::SammeProgram;
    // With no stored answer the default "-" is compared, so even an empty recorded value is not
    // taken as answered.
    if (o.alternativer->GetString("GisLineTavoPath", "-") == registrert) return Utfall::Besvart;
    const std::string tittel = tkl::LoadStringA(21440);
    std::error_code ec;
    const bool finnes = std::filesystem::exists(registrertFil, ec);
    for (;;) {
        // Asked anew in each round, since the user may have closed GISLINE before pressing OK.
        // Without a check function it counts as not running.
        const bool kjoerer = o.kjoerer && o.kjoerer();
        std::string tekst = tkl::LoadStringA(781) + " " + tkl::LoadStringA(finnes ? 21441 : 21442) + "\n\n" +
                            tkl::LoadStringA(21443) + "\n\n" + o.produkt;
        if (kjoerer) tekst += "\n\n" + tkl::LoadStringA(21444);
        const int svar = platform::MessageBox(tekst, tittel, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        // A cancel stores nothing, so the next start asks again.
        if (svar == platform::IDCANCEL) return Utfall::Avbrutt;
        if (svar == platform::IDYES && kjoerer) {
            if (platform::MessageBox(tkl::LoadStringA(21445), tittel, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION) ==
                platform::IDOK)
                continue;
            return Utfall::Avbrutt;
        }
        Utfall utfall = Utfall::IkkeRegistrert;
        if (svar == platform::IDYES) {
            const std::string sti = ProgramstiTekst(o.program);
            if (sti.empty()) {
                // The answer is kept as a No is: the same path cannot be linked at the
                // next start either.
                platform::MessageBox("GISLINE kan ikke knyttes til denne versjonen: stien til programmet, \"" +
                                         platform::shownPath(o.program) +
                                         "\", har tegn som GISLINE ikke kan lese. Legg programmet i en mappe "
                                         "med et navn uten slike tegn.",
                                     tittel, platform::MB_OK | platform::MB_ICONEXCLAMATION);
                o.alternativer->WriteString("GisLineTavoPath", registrert);
                return Utfall::IkkeRegistrert;
            }
            SkrivProgramsti(o.applikasjonsfil, sti);
            registrert = sti;
            utfall = Utfall::Registrert;
        }
        // After a No this stores the old path, after a Yes the new one. A throw from
        // SkrivProgramsti skips it, and the question stays open.
        o.alternativer->WriteString("GisLineTavoPath", registrert);
        return utfall;
    }
}

Utfall SjekkGislineKart(const platform::Profile& alternativer, const std::string& produkt) {
    SjekkOppsett o;
    o.alternativer = &alternativer;
    o.program = platform::programFile();
    o.produkt = produkt;
    o.applikasjonsfil = GiGislineApplikasjonsfil("GISLINE Kart");
    o.kjoerer = [] { return GislineKjoerer(); };
    return SjekkGislineKart(o);
}

}  // namespace gisline
