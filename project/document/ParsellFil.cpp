// The project file: opening, reading, writing, saving and the backup copy.

#include "core/calc/Meldingskanal.h"
#include "core/compress/ProjectFileInput.h"
#include "core/compress/TCompressor.h"
#include "core/errors/ReadError.h"
#include "core/persistent/Persistent.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/ClassTags.h"
#include "platform/DocumentChanges.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "project/document/ParsellDeler.h"
#include "cross_section/model/stations/Sideforskyvning.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/help/SystemError.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

const std::string& TavoTag() {
    static const std::string tag(Persistent::tags::TAVO);
    return tag;
}

// One section of the body: its progress text and weight, read when the stored
// version selects it.
struct Seksjon {
    const char* melding;
    int vekt;
    bool (*med)(int v);
};

}  // namespace

void Parsell::LesInn(Persistent::TIStream& in, Deler& d) {
    tkl::busy::Section hele("\xC5pner parsell", 100, 100);  // "Åpner parsell"
    const Persistent::Header header{TavoTag(), kVersjon};
    const int v = in.ReadHeader(header);
    if (v < 1) in.ThrowInputError();

    // The weights of the sections present for this version (412: 117).
    int total = 1 + 1 + 3 + 3 + 10 + 5;
    if (v >= 9) total += 60;
    if (v <= 16) total += 1;  // side shift
    total += 30;              // cross-section table
    if (v >= 5) total += 2;
    if (v >= 7) total += 1;
    if (v >= 22) total += 1;
    if (v <= 5) total += 1;
    auto steg = [&](const char* melding, int vekt) {
        lestDel_ = melding;
        return std::make_unique<tkl::busy::Section>(melding, vekt, total);
    };

    { auto s = steg("adm.info.", 1); d.admInfo.Read(in); d.admInfo.SettFilnavn(sti_); }
    if (v >= 9 && v <= 15) { auto s = steg("kart", 60); d.kart->Read(in); }
    { auto s = steg("normalprofil", 1); d.normalprofil->Read(in); }
    // The side shift of versions 16 and older goes into typical-section parameter 78
    // of the left side.
    auto sideforskyvning = [&] {
        Sideforskyvning sidf(d.normalprofil->GiParameter(78, 0));
        sidf.Read(in);
    };
    if (v == 16) { auto s = steg("sideforskyvning", 1); sideforskyvning(); }
    {
        auto s = steg("vertikalkurvatur", 3);
        d.vertikal->Read(in);
        if (d.vertikal->GiLestVersjon() == 1) {
            d.normalprofil->SettUtstrekning(d.vertikal->GiVersjon1Start(), d.vertikal->GiVersjon1Slutt());
            d.normalprofil->SettUtstrekningsmodus(UtstrekningAvgrenset);
        }
    }
    {
        auto s = steg("horisontalkurvatur", 3);
        if (v >= 6)
            d.horisontal->Read(in);
        else
            d.horisontal->LesGammeltFormat(in);
    }
    if (v <= 15) {
        { auto s = steg("profilinndeling", 30); d.profilinndeling->Read(in); }
        { auto s = steg("sideforskyvning", 1); sideforskyvning(); }
    }
    { auto s = steg("ledninger", 10); d.ledninger->Read(in); }
    if (v >= 5) { auto s = steg("stikkrenner", 2); d.stikkrenner->Read(in); }
    if (v >= 16) { auto s = steg("korreksjonsfaktorer", 1); d.faktorer.Read(in); }
    {
        auto s = steg("tegninger", 5);
        if (v >= 3)
            d.tegninger->Les(in);
        else
            d.tegninger->LeggTilTommeRevisjoner();
    }
    if (v >= 16) {
        { auto s = steg("profilinndeling", 30); d.profilinndeling->Read(in); }
        auto s = steg("kart", 60);
        d.kart->Read(in);
    }
    if (v >= 7 && v <= 15) { auto s = steg("korreksjonsfaktorer", 1); d.faktorer.Read(in); }
    if (v >= 22) {
        auto s = steg("ekstern tilstand", 1);
        d.tilstand.Read(in);
        d.harTilstand = true;
    }
    in.EndObject(header);
    if (v <= 5) {
        auto s = steg("konvertering", 1);
        d.horisontal->FullfoerGammeltFormat(*d.normalprofil);
    }
}

void Parsell::Les(Persistent::TIStream& in) {
    StopGuard stopp(Meldingskanal::Instance());
    auto d = OpprettDeler();
    bygges_ = d.get();
    try {
        LesInn(in, *d);
    } catch (...) {
        bygges_ = nullptr;
        throw;
    }
    bygges_ = nullptr;
    Installer(std::move(d));
}

void Parsell::Skriv(Persistent::TOStream& out) const {
    if (!IsOpen()) throw std::logic_error("Parsell::Skriv: Parsellen er ikke åpen!");
    const Persistent::Header header{TavoTag(), kVersjon};
    // A value that the reader would refuse is named with its part, by the names the
    // reading shows.
    const auto del = [&](const char* navn, const auto& skriv) {
        try {
            skriv();
        } catch (const PSL::XUnstorable& e) {
            if (!e.Part().empty()) throw;
            throw PSL::XUnstorable(e.Value(), e.Tag(), navn, e.Where());
        } catch (const PSL::XTextTooLong& e) {
            if (!e.Part().empty()) throw;
            throw PSL::XTextTooLong(e.Length(), e.Longest(), e.Tag(), navn, e.Where());
        }
    };
    out.BeginObject(header);
    del("adm.info.", [&] { admInfo_.Write(out); });
    del("normalprofil", [&] { normalprofil_->Write(out); });
    del("vertikalkurvatur", [&] { vertikal_->Write(out); });
    del("horisontalkurvatur", [&] { horisontal_->Write(out); });
    del("ledninger", [&] { ledninger_->Write(out); });
    del("stikkrenner", [&] { stikkrenner_->Write(out); });
    del("korreksjonsfaktorer", [&] { faktorer_.Write(out); });
    del("tegninger", [&] { tegninger_->Skriv(out); });
    del("profilinndeling", [&] { profilinndeling_->Write(out); });
    del("kart", [&] { kart_->Write(out); });
    del("ekstern tilstand", [&] { tilstand_->Write(out); });
    out.EndObject(header);
}

void Parsell::LesFil(const std::filesystem::path& fil, Deler& d, PSL::RoadValueRepairs* rettinger) {
    // The limit the save keeps (and a FIFO or a device refused before it can block
    // the open).
    platform::checkInputFile(fil, stoersteFil_);
    PSL::ProjectFileInput input(fil);
    input.RequireStart(TavoTag());
    PSL::TIStream_PSL in(input.Stream());
    // A line of a damaged file is refused once it passes the longest text the writer
    // would have given it, not read whole into memory first.
    in.SetLongestText(lengsteTekst_);
    in.SetRoadValueRepairs(rettinger);
    bygges_ = &d;
    lestDel_ = nullptr;
    try {
        LesInn(in, d);
    } catch (...) {
        bygges_ = nullptr;
        // A damaged or oversized gzip member shows first as text that cannot be
        // read: report the cause.
        input.RethrowFailure();
        throw;
    }
    bygges_ = nullptr;
    input.Finish();
}

namespace {

// The values an older version stored outside their kinds' ranges, a line each with
// its line in the file; the first ten, and how many more.
std::string Rettingsliste(const std::filesystem::path& fil, const std::vector<PSL::RoadValueRepair>& rettinger) {
    constexpr std::size_t kVist = 10;
    std::string liste;
    for (std::size_t i = 0; i < rettinger.size() && i < kVist; ++i) {
        const PSL::RoadValueRepair& r = rettinger[i];
        const std::optional<long> linje = readerror::LineOf(fil, static_cast<long long>(std::streamoff(r.place)));
        liste += (linje ? "Linje " + std::to_string(*linje) + ": " : std::string()) + PSL::RoadValueRepairText(r) + ".\n";
    }
    if (rettinger.size() > kVist) liste += "... og " + std::to_string(rettinger.size() - kVist) + " til.\n";
    return liste;
}

}  // namespace

bool Parsell::Open(const std::filesystem::path& sti) {
    StopGuard stopp(Meldingskanal::Instance());
    const std::filesystem::path forrige = sti_;
    if (!sti.empty()) SetDocPath(sti);
    std::optional<platform::FileStamp> stempel;
    avslaatt_ = false;
    bool rettet = false;
    try {
        auto d = OpprettDeler();
        if (sti_.empty()) {
            LeggTilStandardledninger(*d->ledninger);
        } else {
            // Taken before reading: a write by another program while it is read is a
            // change since.
            stempel = platform::FileStamp::of(sti_);
            // Where the user can be asked, a value an older version stored outside
            // its kind's range is taken at the nearest end of the range, and the
            // project opens so only when the user says so. Only a value its reader
            // marks as standing alone is taken so (PSL::RoadValueRole): a key of a
            // row, a part of the geometry and an end of the typical section's extent
            // refuse the open, so the question can say that nothing else changes.
            PSL::RoadValueRepairs rettinger;
            LesFil(sti_, *d, rettingsspoersmaal_ ? &rettinger : nullptr);
            if (!rettinger.List().empty()) {
                const std::string spoersmaal =
                    "Parsellen har verdier utenfor det en parsell kan holde, slik en eldre versjon av programmet "
                    "kunne lagre dem:\n\n" +
                    Rettingsliste(sti_, rettinger.List()) +
                    "\nVil du \xE5pne parsellen med hver av dem satt til n\xE6rmeste grense? Ingenting annet endres: "
                    "ingen rad flyttes, sl\xE5s sammen eller fjernes. Filen endres ikke f\xF8r du lagrer, og den "
                    "gamle filen tas da vare p\xE5 som sikkerhetskopi.";
                if (!rettingsspoersmaal_(spoersmaal)) {
                    avslaatt_ = true;
                    feilmelding_.clear();
                    SetDocPath(forrige);
                    return false;
                }
                rettet = true;
            }
        }
        Installer(std::move(d));
    } catch (const std::exception& e) {
        feilmelding_ = readerror::InFile(sti_, e);
        SetDocPath(forrige);
        return false;
    } catch (...) {
        feilmelding_ = readerror::InFile(sti_);
        SetDocPath(forrige);
        return false;
    }
    feilmelding_.clear();
    sikkerhetskopiLaget_ = false;
    rettetVedAapning_ = rettet;
    stempel_ = std::move(stempel);
    // What the project holds is not what the file holds until it is saved.
    SetDirty(rettet);
    return true;
}

bool Parsell::ErEndretAvAndre() const {
    // Another path (a Lagre som): not the file this project knows.
    if (!stempel_ || sti_.empty() || !stempel_->isOf(sti_)) return false;
    return stempel_->changedSince();
}

void Parsell::SkrivTil(std::ostream& out, bool komprimert) const {
    out.exceptions(std::ios::goodbit);
    // A failing part fails the whole write, and the caller throws the output away
    // (Commit's temporary file): no part need try itself first.
    if (komprimert) {
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> psl(out);
        psl.SetDiscardedOnFailure(true);
        // Opening refuses a compressed project whose text passes this: such a save is
        // refused, before the target is replaced.
        psl.SetLargestText(stoersteKomprimerteTekst_, PSL::FileForm::Compressed);
        psl.SetLongestText(lengsteTekst_);
        Skriv(psl);
        psl.Finish();
    } else {
        PSL::TOStream_PSL psl(out);
        psl.SetDiscardedOnFailure(true);
        // Opening refuses a file larger than this: such a save is refused, before the
        // target is replaced.
        psl.SetLargestText(stoersteFil_, PSL::FileForm::Plain);
        psl.SetLongestText(lengsteTekst_);
        Skriv(psl);
    }
    out.flush();
    if (!out) throw std::runtime_error("Parsell::Commit: Skrivefeil!");
}

void Parsell::SkrivFil(platform::SafeFileWriter& skriver, bool komprimert) {
    // Writing and reading back share the progress of the save.
    {
        tkl::busy::Section skriving(1, 2);
        SkrivTil(skriver.stream(), komprimert);
    }
    // Committed through its read-back as an opening reads it: a file that would not
    // open again never replaces the one there.
    platform::commitReadBack(skriver, [this](const std::filesystem::path& skrevet) {
        tkl::busy::Section kontroll("Kontrollerer lagret parsell", 1, 2);
        KontrollerLagret(skrevet);
    });
}

void Parsell::KontrollerLagret(const std::filesystem::path& fil) {
    // Made and dropped beside the open parts: no change of the open project, and no
    // message of theirs reaches its windows (which would otherwise be told of every
    // element read, and recompute for each).
    platform::UncountedDocumentChanges ikkeTelt;
    MuteGuard stille(Meldingskanal::Instance());
    auto d = OpprettDeler();
    try {
        LesFil(fil, *d, nullptr);
    } catch (const tkl::busy::Cancellation&) {
        throw;
    } catch (const PSL::XOutOfRoadRange& e) {
        std::string hvor;
        if (lestDel_) hvor = "i \xAB" + std::string(lestDel_) + "\xBB";
        if (e.Row() > 0) hvor += (hvor.empty() ? "i rad " : ", rad ") + std::to_string(e.Row()) + ",";
        throw PSL::XWriteRefused(PSL::UnsavableRoadValueText(e.Quantity(), e.Value(), hvor));
    } catch (const std::exception& e) {
        // The file could not be read back: a write that failed.
        if (readerror::SystemFailed(e)) throw;
        std::string tekst = "Parsellen kan ikke lagres: en fil med det den holder n\xE5, kunne ikke \xE5pnes igjen";
        if (lestDel_) tekst += " (i \xAB" + std::string(lestDel_) + "\xBB)";
        throw PSL::XWriteRefused(tekst + ". " + readerror::Reason(e));
    }
}

bool Parsell::Commit(bool force, bool valgtFil) {
    avbrutt_ = false;
    avvist_ = false;
    if (!force && !IsDirty()) return true;
    std::optional<platform::SafeFileWriter> skriver;
    try {
        if (sti_.empty()) throw std::runtime_error("Parsell::Commit: Parsellen har ikke noe filnavn!");
        if (!IsOpen()) throw std::runtime_error("Parsell::Commit: Parsellen er ikke åpen!");
        // A project opened with values set to the ends of their ranges keeps the file
        // as it was beside the first save, whatever the setting.
        const bool backup = rettetVedAapning_ || (innstillinger_ ? innstillinger_->Sikkerhetskopi() : true);
        const bool komprimert = innstillinger_ ? innstillinger_->Komprimering() : true;
        // The project's own save: the one writer that replaces the project's file. A
        // file the user picked for it is replaced only on the user's Ja where it holds
        // a project; asked before anything is written, the backup of it too.
        skriver.emplace(sti_, valgtFil ? platform::WriteRole::ProjectSaveAs : platform::WriteRole::ProjectSave);
        if (backup && !sikkerhetskopiLaget_) LagSikkerhetskopi();
        sikkerhetskopiLaget_ = true;
        {
            // One progress operation over the whole write, so that a cancel in
            // any of its parts ends the save (between two operations of their own
            // it would be forgotten).
            tkl::busy::Section lagring(100, 100);
            // Read back as an opening reads it: a file that would not open again never
            // replaces the one there.
            SkrivFil(*skriver, komprimert);
        }
        stempel_ = platform::FileStamp::of(sti_);
    } catch (const tkl::busy::Cancellation& e) {
        avbrutt_ = true;
        feilmelding_ = platform::fromUtf8(sti_.string()) + ": " + e.what();
        return false;
    } catch (const std::exception& e) {
        // A system call failing here is a write that failed (the temporary file, the
        // disk filling up, the flush, the rename): said as such, not as a file that
        // cannot be read.
        // A write the system refused (a full disk) shows above the file only as a
        // stream that failed: its cause is the one the system gave the write.
        // The user's own Nei to replacing the project file there: a save given up, with
        // the file as it was.
        if (const auto* nektet = dynamic_cast<const platform::WriteRefused*>(&e);
            nektet && nektet->code().value() == ECANCELED) {
            avbrutt_ = true;
            feilmelding_ = platform::fromUtf8(sti_.string()) + ": " + e.what();
            return false;
        }
        const int systemfeil = skriver ? skriver->writeError() : 0;
        const bool skrivefeil = systemfeil != 0 || readerror::SystemFailed(e);
        const std::string grunn = systemfeil != 0 ? tkl::CannotWrite(systemfeil)
                                  : skrivefeil    ? "Filen kan ikke skrives: " + tkl::ErrorCause(e) + "."
                                                  : readerror::Reason(e);
        if (dynamic_cast<const PSL::XWriteRefused*>(&e)) {
            // The refusals of what could not be opened again come before the target
            // is replaced: the cause first, as it is what the user must change, and
            // the file saved before is kept.
            avvist_ = true;
            feilmelding_ = grunn + "\nFilen \"" + platform::fromUtf8(sti_.string()) + "\" er ikke endret.";
            return false;
        }
        feilmelding_ = sti_.empty() ? grunn : "Filen \"" + platform::fromUtf8(sti_.string()) + "\": " + grunn;
        return false;
    } catch (...) {
        feilmelding_ = "Filen \"" + platform::fromUtf8(sti_.string()) + "\" kan ikke skrives.";
        return false;
    }
    feilmelding_.clear();
    SetDirty(false);
    return true;
}

std::filesystem::path Parsell::SikkerhetskopiNavn(const std::filesystem::path& fil) {
    return platform::backupFileOf(fil);
}

void Parsell::LagSikkerhetskopi() {
    try {
        std::error_code feil;
        if (!std::filesystem::is_regular_file(sti_, feil)) return;
        const std::filesystem::path kopi = SikkerhetskopiNavn(sti_);
        if (kopi.empty()) return;
        // Written as every file is, by the program's own writer of the files it keeps:
        // the gate keeps it off a file open as a project, here or in another copy (the
        // backup replaces a file by its name alone). Its temporary file is one of the
        // project's saves, named and recorded in the project's mark as theirs are, so
        // that a copy killed half-way leaves nothing the next holder does not remove;
        // the old backup stays whole until the new one is complete.
        platform::SafeFileWriter skriver(kopi, platform::WriteRole::Unattended, sti_);
        std::ifstream inn(sti_, std::ios::binary);
        std::vector<char> blokk(1 << 16);
        while (inn.read(blokk.data(), static_cast<std::streamsize>(blokk.size())) || inn.gcount() > 0)
            skriver.write(std::string_view(blokk.data(), static_cast<std::size_t>(inn.gcount())));
        if (!inn.eof() || inn.bad()) return;
        skriver.commit();
    } catch (...) {
        // A backup that cannot be made does not stop the save.
    }
}
