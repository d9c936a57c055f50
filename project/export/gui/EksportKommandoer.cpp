/*
 * Runs the export commands: each lets the user pick a file, writes it and reports the outcome in
 * one message box. Five of the six commands pack their string ids, default extension and settings
 * section in a Kommando, build a map from extension to writer, and hand both to Kjoer, which owns
 * the sequence of dialog, type lookup, hook, writing and error reporting. The construction export
 * has its own command flow and repeats only the progress and message handling around it. Writers
 * capture the model objects by reference, so these must stay alive until Kjoer returns. The
 * centre-line command also shares one Parametre object between its file dialog, its options
 * dialog, the writers and the read-backs.
 */
#include "project/export/gui/EksportKommandoer.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/exchange/Utveksling.h"
#include "alignment/vertical/formats/NylpVipsFil.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/Beregning.h"
#include "core/errors/ReadBack.h"
#include "core/psl/Storable.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "pipes/files/LedningFil.h"
#include "pipes/model/Ledninger.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "project/export/EksportFil.h"
#include "project/export/TverrprofilEksport.h"
#include "project/imports/TverrprofilFiler.h"
#include "project/export/gui/AlternativerDlg.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/ProgressDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/sosi/FeatureRegister.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilFil.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <optional>

namespace eksportkommando {

namespace {
// String id of the error raised when the map has neither the file's extension nor a "*" entry.
constexpr int kUkjentType = 21430;

// The read-back of a file that an import of the program reads as text: with the
// import's size limit, opened as the import opens it, and read by `les`, the import's
// own reader that changes nothing.
platform::ReadBack SomImporten(std::string hva, std::function<void(std::istream&)> les) {
    // The reader is moved into the returned function, which runs long after this call has ended; a
    // reference to the parameter would dangle.
    return readback::Reader(std::move(hva), [les = std::move(les)](const std::filesystem::path& fil) {
        platform::checkInputFile(fil, platform::maxsize::kTextImport);
        std::ifstream inn(fil);
        // Only a failed opening is reported here, with the path in the text; trouble with the
        // contents is left to the reader to throw.
        if (!inn) throw std::system_error(EIO, std::generic_category(), "cannot read " + fil.string());
        les(inn);
    });
}

// The caption is the command's title in both cases; the outcome shows only in the text and the
// icon.
void Melding(QWidget* ramme, const Kommando& k, const std::string& tekst, bool ok) {
    platform::MessageBox(tekst, tkl::LoadStringA(k.tittel),
                         platform::MB_OK | (ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING), ramme);
}
}  // namespace

// The result is true only after a completed write. Cancelling the dialog, stopping the write and
// every caught error give false, the errors after a message box, so a caller cannot tell a cancel
// from a failure by the result.
bool Kjoer(QWidget* ramme, const Kommando& k, const Skrivere& skrivere, EksportBaseDlg* dialog,
           const std::function<void(const std::string&)>& foer) {
    try {
        // Declared outside the if block because the pointer set below refers into it and is used
        // until the file name has been fetched.
        std::optional<EksportBaseDlg> egen;
        if (!dialog) {
            egen.emplace(ramme, tkl::LoadStringA(k.tittel), tkl::LoadStringA(k.filter), k.standardtype, k.seksjon,
                         false);
            dialog = &*egen;
        }
        // Cancelling ends here without a message and before the hook, so no choices are stored.
        if (dialog->Execute() != TCustomOpenSaveDialog::IDOK) return false;
        const std::filesystem::path fil = dialog->FileName();
        const std::string type = eksport::Filtype(fil);
        // An exact extension wins over "*". With the vertical alignment's map, "inv" finds its own
        // writer, while "nyl" has no entry and falls to "*".
        auto it = skrivere.find(type);
        if (it == skrivere.end()) it = skrivere.find("*");
        // Thrown before the hook and the writing, so an unknown type neither stores settings nor
        // touches the file.
        if (it == skrivere.end()) throw std::runtime_error(tkl::LoadStringA(kUkjentType));
        if (foer) foer(type);
        // The inner try adds the state of the target file to a refused write. What its handler
        // throws goes to the outer handlers, which show it.
        try {
            // The file is written whole at the end: a cancel leaves no file behind
            // and an existing one as it was.
            tkl::owl::ProgressDialog dialog(ramme, tkl::LoadStringA(k.tittel));
            // Declared after the progress dialog, so it ends first. Both are gone before any
            // message box opens, whether the write succeeds or throws.
            tkl::busy::Section fremdrift(tkl::LoadStringA(k.tittel), 100, 100);
            // The read-back is empty for types registered with a writer alone, such as "kof".
            eksport::SkrivFil(fil, it->second.skriv, it->second.lesTilbake);
        } catch (const PSL::XWriteRefused& e) {
            // What the file would not hold is said with what became of the file there.
            throw PSL::XWriteRefused(std::string(e.what()) + "\n" + readback::UnchangedFile(fil));
        }
        Melding(ramme, k, tkl::LoadStringA(k.vellykket), true);
        return true;
    } catch (const tkl::busy::Cancellation&) {
        // The user stopped it: nothing to report.
    } catch (const TCustomOpenSaveDialog::XError& e) {
        // The dialog's own error text is shown with its numeric code, in place of the command's
        // general failure text.
        Melding(ramme, k, std::string(e.what()) + " (" + std::to_string(e.Code()) + ")", false);
    } catch (const std::exception& e) {
        // The command's failure text comes first and the reason on the next line.
        Melding(ramme, k, tkl::LoadStringA(k.feil) + "\n" + e.what(), false);
    } catch (...) {
        Melding(ramme, k, tkl::LoadStringA(k.feil), false);
    }
    return false;
}

}  // namespace eksportkommando

using eksportkommando::Kommando;

// --- dialog 32605 -----------------------------------------------------------------------

HorisontalkurvaturEksportDlg::AlternativerDlg::AlternativerDlg(QWidget* parent, Parametre& parametre,
                                                               const tkl::sosi::FeatureRegister& reg)
    : StandardDialog(parent, 32605), parametre_(parametre), register_(reg) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(32605)));
    objekttype_ = new QComboBox(this);
    // Editable, so a name that is not in the register can be typed too; NoInsert keeps such a name
    // from being added to the list on Enter.
    objekttype_->setEditable(true);
    objekttype_->setInsertPolicy(QComboBox::NoInsert);
    objekttype_->setMinimumWidth(260);
    tkl::owl::SetControlId(objekttype_, kObjekttype);
    lagnavn_ = new tkl::owl::TEditWithHelp(this, kLagnavn);
    auto* sosi = new QGroupBox(QStringLiteral("SOSI"), this);
    auto* sg = new QHBoxLayout(sosi);
    auto* l1 = new QLabel(platform::toQt(tkl::LoadStringA(21433)), sosi);
    l1->setBuddy(objekttype_);
    // Both labels carry this object name, by which SetupWindow finds them to align the fields. A
    // label added without it would not take part.
    l1->setObjectName(QStringLiteral("etikett"));
    sg->addWidget(l1);
    sg->addWidget(objekttype_, 1);
    auto* dxf = new QGroupBox(QStringLiteral("DXF"), this);
    auto* dg = new QHBoxLayout(dxf);
    auto* l2 = new QLabel(platform::toQt(tkl::LoadStringA(21434)), dxf);
    l2->setBuddy(lagnavn_);
    l2->setObjectName(QStringLiteral("etikett"));
    dg->addWidget(l2);
    dg->addWidget(lagnavn_, 1);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(sosi);
    venstre->addWidget(dxf);
    // The stretch takes up spare height, which keeps the two groups together at the top.
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this));
}

// Fills the controls from the shared parameters, so a reopened dialog shows what was last
// confirmed.
void HorisontalkurvaturEksportDlg::AlternativerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // The two fields start at the same place in their groups.
    int bredde = 0;
    // The widest label decides: with size hints of 60 and 90 pixels both get a minimum width of
    // 90.
    for (QLabel* l : findChildren<QLabel*>(QStringLiteral("etikett"))) bredde = std::max(bredde, l->sizeHint().width());
    for (QLabel* l : findChildren<QLabel*>(QStringLiteral("etikett"))) l->setMinimumWidth(bredde);
    // Emptied first, so that a repeated setup does not list the names twice.
    objekttype_->clear();
    for (const std::string& navn : register_.Names()) objekttype_->addItem(platform::toQt(navn));
    // Set after the items are added, and as text rather than by index, so a name outside the list
    // is shown as well.
    objekttype_->setCurrentText(platform::toQt(parametre_.objekttype));
    lagnavn_->setText(platform::toQt(parametre_.lag));
}

// Only OK copies the fields back, and it does so before the base class handles the command. Any
// other id leaves the parameters as they were. The texts are taken as typed, without a lookup in
// the register.
void HorisontalkurvaturEksportDlg::AlternativerDlg::EvCommand(int id) {
    if (id == IDOK) {
        parametre_.objekttype = platform::fromQt(objekttype_->currentText());
        parametre_.lag = platform::fromQt(lagnavn_->text());
    }
    StandardDialog::EvCommand(id);
}

// Keeps references to the parameters and the register, so both must outlive the dialog. The title,
// filter, default extension and section given here are the same as in the Kommando of
// CmFilEksportHorisontalkurvatur; Kjoer does not use the last three from there when it is given a
// dialog, so changes belong in both places.
HorisontalkurvaturEksportDlg::HorisontalkurvaturEksportDlg(QWidget* parent, Parametre& parametre,
                                                           const tkl::sosi::FeatureRegister& reg)
    : EksportBaseDlg(parent, tkl::LoadStringA(21405), tkl::LoadStringA(21408), "tit", 18050, true),
      parent_(parent),
      parametre_(parametre),
      register_(reg) {}

// A new options dialog is built for each call; the choices survive between calls because they are
// stored in the shared parameters.
int HorisontalkurvaturEksportDlg::VisAlternativer() {
    AlternativerDlg dlg(parent_, parametre_, register_);
    return dlg.Execute();
}

// The numbers are positions in the filter string 21408: 3 goes with the SOSI object type and 4
// with the DXF layer. Reordering that string means changing them here too.
std::string HorisontalkurvaturEksportDlg::GiAlternativtekst(int n) {
    if (n == 3) return tkl::LoadStringA(21431) + ": " + parametre_.objekttype;
    if (n == 4) return tkl::LoadStringA(21432) + ": " + parametre_.lag;
    return {};
}

// --- the commands -----------------------------------------------------------------------

void CmFilEksportTverrprofiler(QWidget* ramme, Profilinndeling& tabell, bool beregnet, int bredde, int desimaler) {
    const Kommando k{21400, 21401, 21402, 21403, "prv", 18110};
    eksportkommando::Kjoer(ramme, k,
                           {{"prv", {[&](std::ostream& o) { tverrprofil::SkrivPrv(o, tverrprofil::Hent(tabell, false)); },
                                     eksportkommando::SomImporten("Tverrprofildataene",
                                                 [](std::istream& inn) {
                                                     // The file is parsed first and the result then
                                                     // passed through the import's check, so either step
                                                     // can refuse the export.
                                                     tverrprofilfil::SjekkImport(tverrprofilfil::LesPrv(inn));
                                                 })}},
                            {"dxf", [&](std::ostream& o) {
                                 // Only DXF needs computed data. With `beregnet` false a "prv"
                                 // export goes on, while "dxf" throws here before anything is put
                                 // in the stream.
                                 if (!beregnet) throw Beregning::XOK("Parsell::EksporterTverrprofilDxf");
                                 tverrprofil::SkrivDxf(o, tverrprofil::Hent(tabell, true), bredde, desimaler);
                             }}});
}

// The parameters start from the stored settings, may be changed in the options dialog, and are
// read by the lambdas below through references. The maps are built before the dialog opens, yet
// the writers and read-backs see the choices as they stand when the file is written.
void CmFilEksportHorisontalkurvatur(QWidget* ramme, Horisontalkurvatur& kurvatur,
                                    const tkl::sosi::FeatureRegister& reg, const std::string& sosiVersjon) {
    const Kommando k{21405, 21406, 21407, 21408, "tit", 18050};
    const platform::Profile profil = InnstillingsProfil(18050);
    HorisontalkurvaturEksportDlg::Parametre p;
    // A SOSI feature code has four digits at most.
    p.objekttype = reg.GetName(ReadWholeSetting(profil, "Temakode", SettingKind::Whole(0, 9999), 0));
    // Falls back to feature code 1218 when the register gives no name for the stored code.
    if (p.objekttype.empty()) p.objekttype = reg.GetName(1218);
    p.lag = profil.GetString("Lag", "0");
    HorisontalkurvaturEksportDlg dlg(ramme, p, reg);
    // The centre-line formats the program reads are read back as the import reads
    // them: the layer or feature code chosen here, stationed from the alignment's
    // own start.
    auto lesTilbake = [&](hkurv::Senterlinjeformat format) {
        // `format` is captured by value because it is a parameter of the outer lambda and is gone
        // when the read-back runs. The other captures belong to the command function and live
        // until Kjoer returns.
        return readback::Reader("Horisontalkurvaturen", [&, format](const std::filesystem::path& fil) {
            hkurv::Senterlinjevalg valg;
            if (format == hkurv::Senterlinjeformat::DXF) valg.lag = p.lag;
            if (format == hkurv::Senterlinjeformat::SOSI) {
                // The parameters hold the feature's name, so it is turned back into a code for the
                // reader.
                valg.temakode = reg.GetCode(p.objekttype);
                valg.temakodeMappe = reg.FileName().parent_path();
            }
            // An empty alignment has no first element to ask, so the start values are then left as
            // they were constructed.
            if (kurvatur.GiAntall() > 0) {
                valg.startProfilnummer = kurvatur.Element(0).fromStation();
                valg.startpunkt = kurvatur.Element(0).startPoint();
            }
            hkurv::LesSenterlinje(fil, format, valg);
        });
    };
    eksportkommando::Kjoer(
        ramme, k,
        {{"tit", {[&](std::ostream& o) { hkurv::Eksporter10Tabell(kurvatur, o); },
                  lesTilbake(hkurv::Senterlinjeformat::Tabell10)}},
         {"kof", [&](std::ostream& o) { hkurv::EksporterKOF(kurvatur, o); }},
         {"sos", {[&](std::ostream& o) { hkurv::EksporterSOSI(kurvatur, o, sosiVersjon, p.objekttype); },
                  lesTilbake(hkurv::Senterlinjeformat::SOSI)}},
         {"dxf", {[&](std::ostream& o) { hkurv::EksporterDXF(kurvatur, o, p.lag); },
                  lesTilbake(hkurv::Senterlinjeformat::DXF)}}},
        &dlg, [&](const std::string& type) {
            // The choices are kept once the file is confirmed, whatever follows.
            if (profil.WriteInt("Temakode", reg.GetCode(p.objekttype))) profil.WriteString("Lag", p.lag);
            // Thrown after the choices are stored and before writing: a DXF export of an alignment
            // with a clothoid is refused, but the chosen layer is not lost for that reason. The
            // other types pass.
            if (type == "dxf" && kurvatur.HarKlotoide()) throw std::runtime_error(tkl::LoadStringA(21409));
        });
}

void CmFilEksportVertikalkurvatur(QWidget* ramme, Vertikalkurvatur& kurvatur) {
    const Kommando k{21410, 21411, 21412, 21413, "nyl", 18060};
    // Each name is written in the form the import reads under it, and read back so.
    eksportkommando::Skrivere skrivere;
    for (const char* type : {"inv", "ind", "*"}) {
        // The format is looked up through a made-up file name, for example "fil.inv" for "inv".
        // Writer and read-back get the same value and so cannot disagree.
        const Vertikalformat format = VertikalformatForNavn(std::string("fil.") + type);
        // `format` is copied into both lambdas since it ends with each turn of the loop; the
        // alignment is held by reference and belongs to the caller.
        skrivere.emplace(type, eksportkommando::Skriver(
                                   [&kurvatur, format](std::ostream& o) { SkrivVertikal(kurvatur, o, format); },
                                   eksportkommando::SomImporten("Vertikalkurvaturen", [format](std::istream& inn) {
                                       KontrollerVertikal(inn, format);
                                   })));
    }
    eksportkommando::Kjoer(ramme, k, skrivere);
}

void CmFilEksportNormalprofil(QWidget* ramme, Normalprofil& normalprofil) {
    // The single "*" writer takes whatever extension the user gives, so the unknown-type error
    // cannot arise here. The read-back is checked against the same profile object that was
    // written.
    const Kommando k{21415, 21416, 21417, 21418, "npd", 18095};
    eksportkommando::Kjoer(ramme, k,
                           {{"*", {[&](std::ostream& o) { normalprofil.Eksporter(o); },
                                   eksportkommando::SomImporten("Normalprofilet",
                                               [&](std::istream& inn) { KontrollerNormalprofil(inn, normalprofil); })}}});
}

void CmFilEksportLedninger(QWidget* ramme, Ledninger& ledninger) {
    // There is no "*" entry, so an extension other than these three is refused as unknown. Only
    // "ldnr" has a read-back.
    const Kommando k{21420, 21421, 21422, 21423, "ldnr", 18105};
    eksportkommando::Kjoer(ramme, k,
                           {{"ldnr", {[&](std::ostream& o) { ledninger.EksporterLDNR(o); },
                                      eksportkommando::SomImporten("Ledningene", [](std::istream& inn) { KontrollerLDNR(inn); })}},
                            {"dxf", [&](std::ostream& o) { ledninger.EksporterDXF(o); }},
                            {"kof", [&](std::ostream& o) { ledninger.EksporterKOF(o); }}});
}

void CmFilEksportKonstruksjon(QWidget* ramme, konstruksjon::Grunnlag g,
                              const std::function<konstruksjon::LandXMLInfo()>& info) {
    // Only the three text ids are used in this function. The file dialog belongs to
    // EksporterKonstruksjon, so the filter id 0 is never loaded here.
    const Kommando k{21425, 21426, 21427, 0, "dxf", 6756};
    auto melding = [&](const std::string& tekst, bool ok) {
        platform::MessageBox(tekst, tkl::LoadStringA(k.tittel),
                             platform::MB_OK | (ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING), ramme);
    };
    try {
        // Kept outside the inner block so that the result outlasts the progress dialog, which is
        // closed before the success message appears.
        bool skrevet = false;
        {
            tkl::owl::ProgressDialog dialog(ramme, tkl::LoadStringA(k.tittel));
            tkl::busy::Section fremdrift(tkl::LoadStringA(k.tittel), 100, 100);
            // False means the user cancelled the file dialog, which passes without a message.
            // Refusals and write errors arrive as exceptions and are shown by the handlers below.
            skrevet = EksporterKonstruksjon(ramme, g, info);
        }
        if (skrevet) melding(tkl::LoadStringA(k.vellykket), true);
    } catch (const tkl::busy::Cancellation&) {
        // The user stopped it: nothing to report.
    } catch (const TCustomOpenSaveDialog::XError& e) {
        melding(std::string(e.what()) + " (" + std::to_string(e.Code()) + ")", false);
    } catch (const std::exception& e) {
        melding(tkl::LoadStringA(k.feil) + "\n" + e.what(), false);
    } catch (...) {
        melding(tkl::LoadStringA(k.feil), false);
    }
}
