/*
 * Creates, prints, stores and restores a project's list of print jobs, and replaces their printers
 * when the system no longer has them. OpprettJobber consults a table of makers shared by the whole
 * program, so a kind must be registered before that call to get its slot. Read fills jobs already
 * in the list, so they must have been made or added first. FoelgSkriverne arranges the first
 * filling of skrivere_, the list OppdaterSkrivereVedEndring compares with to decide whether
 * OppdaterSkrivere runs.
 */
#include "printing/job/UtskriftBatch.h"

#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "printing/job/PrintServices.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// A local static is built at the first call, so a registration made while other globals are being
// initialised still finds the table. An unregistered slot holds an empty function.
std::array<UtskriftBatch::Jobbtype, UtskriftBatch::kAntallJobber>& Jobbtyper() {
    static std::array<UtskriftBatch::Jobbtype, UtskriftBatch::kAntallJobber> typer;
    return typer;
}

constexpr int kTitler[UtskriftBatch::kAntallJobber] = {5140, 5141, 5139};

}  // namespace

UtskriftBatch::UtskriftBatch() { jobber_.reserve(kAntallJobber); }

UtskriftBatch::~UtskriftBatch() = default;

// A maker may also return null; the base job then takes the slot. Jobs are appended, so slot
// numbers match list positions only when the list was empty before.
void UtskriftBatch::OpprettJobber(Parsell& parsell) {
    for (int i = 0; i < kAntallJobber; ++i) {
        const std::string tittel = tkl::LoadStringA(kTitler[i]);
        const Jobbtype& type = Jobbtyper()[static_cast<std::size_t>(i)];
        std::unique_ptr<Utskrift> jobb = type ? type(parsell, tittel) : nullptr;
        if (!jobb) jobb = std::make_unique<Utskrift>(tittel, &parsell);
        jobber_.push_back(std::move(jobb));
    }
    FoelgSkriverne();
}

// For a printer already made the list is taken now, for the others by a callback when they are
// made. Testing skrivere_ lets only the first one count, so a later printer does not overwrite the
// list that changes are measured against. The callback holds this, so the batch must still exist
// when it runs.
void UtskriftBatch::FoelgSkriverne() {
    for (auto& j : jobber_) {
        if (!j->EierSkriver()) continue;
        Skriver* s = j->GiSkriver();
        if (s->Laget()) {
            if (!skrivere_) skrivere_ = platform::AvailablePrinters();
            continue;
        }
        s->VedLaging([this] {
            if (!skrivere_) skrivere_ = platform::AvailablePrinters();
        });
    }
}

void UtskriftBatch::LeggTilTommeRevisjoner() {
    for (auto& j : jobber_) j->GiInfo().SettTommeRevisjoner();
}

bool UtskriftBatch::Klar() const {
    for (const auto& j : jobber_)
        if (!j->Klar()) return false;
    return true;
}

bool UtskriftBatch::KanSkrivesUt() const {
    for (const auto& j : jobber_)
        if (!j->KanSkrivesUt()) return false;
    return true;
}

void UtskriftBatch::SkrivUt(QObject* parent, bool medDialog, int indeks, int forvalgt) {
    const auto jobbPaa = [this](int i) -> Utskrift* {
        if (i < 0 || static_cast<std::size_t>(i) >= jobber_.size()) return nullptr;
        return jobber_[static_cast<std::size_t>(i)].get();
    };
    if (medDialog) {
        const std::optional<Valg> valg =
            PrintServices::Required("UtskriftBatch::SkrivUt").PrintDialog(parent, *this, indeks, forvalgt);
        if (!valg) return;
        if (valg->alleSider || indeks < 0) {
            std::vector<bool> valgt(jobber_.size(), false);
            // SkrivUtAlle indexes the flags by job without a check, so there must be one for each.
            // With three jobs and the answer {true, false}, valgt becomes {true, false, false};
            // surplus flags are dropped.
            for (std::size_t i = 0; i < jobber_.size() && i < valg->valgt.size(); ++i) valgt[i] = valg->valgt[i];
            SkrivUtAlle(parent, valgt);
        } else if (Utskrift* j = jobbPaa(indeks)) {
            j->SkrivUt(parent, false);
        }
        return;
    }
    if (indeks < 0) {
        SkrivUtAlle(parent, std::vector<bool>(jobber_.size(), true));
    } else if (Utskrift* j = jobbPaa(indeks)) {
        j->SkrivUt(parent, false);
    }
}

void UtskriftBatch::SkrivUtAlle(QObject* parent, const std::vector<bool>& valgt) {
    for (std::size_t i = 0; i < jobber_.size(); ++i) {
        if (!valgt[i]) continue;
        // The drawings a failure of this one leaves untried, for its message.
        std::vector<std::string> resten;
        // With flags {true, false, true}, job 0 gets the title of job 2, and job 2 gets an empty
        // list.
        for (std::size_t k = i + 1; k < jobber_.size(); ++k)
            if (valgt[k]) resten.push_back(jobber_[k]->GiTittel());
        // A print the user cancelled or the printer refused ends the batch: a full
        // disk or a missing printer would refuse the next drawing as well.
        if (!jobber_[i]->SkrivUt(parent, true, resten)) return;
    }
}

void UtskriftBatch::OppdaterSkrivere() {
    skrivere_ = platform::AvailablePrinters();
    for (auto& j : jobber_) {
        if (!j->EierSkriver()) continue;
        const std::string enhet = j->GiSkriver()->GiPrinter().DeviceName();
        if (std::find(skrivere_->begin(), skrivere_->end(), enhet) != skrivere_->end()) continue;
        auto ny = std::make_unique<Skriver>();
        // What the user chose for the job stays; the device's own state is new.
        const platform::PrintData& gammel = j->GiSkriver()->Data();
        platform::PrintData& d = ny->Data();
        d.flags = gammel.flags;
        d.fromPage = gammel.fromPage;
        d.toPage = gammel.toPage;
        d.minPage = gammel.minPage;
        d.maxPage = gammel.maxPage;
        d.copies = gammel.copies;
        d.collate = gammel.collate;
        d.outputFile = gammel.outputFile;
        d.paper = gammel.paper;
        // Without a set orientation the new printer keeps the one it was made with.
        if (gammel.orientationSet) {
            d.orientation = gammel.orientation;
            d.orientationSet = true;
        }
        // gammel refers to the data of the printer being replaced, so the fields must be copied
        // before this call. The new printer needs no callback, as skrivere_ is already set.
        j->ErstattSkriver(std::move(ny));
    }
}

bool UtskriftBatch::OppdaterSkrivereVedEndring() {
    std::vector<std::string> naa = platform::AvailablePrinters();
    if (!skrivere_) {
        // No job has made its printer yet: each will be made on the printers there
        // are when it is used.
        skrivere_ = std::move(naa);
        return false;
    }
    // Order counts here: the same names listed in another order are a change too, though
    // OppdaterSkrivere then finds each device and replaces no printer.
    if (naa == *skrivere_) return false;
    OppdaterSkrivere();
    return true;
}

// Only OpprettJobber calls the makers, so a new one leaves existing jobs alone. The returned maker
// lets a caller restore the earlier one.
UtskriftBatch::Jobbtype UtskriftBatch::RegistrerJobbtype(int i, Jobbtype type) {
    if (i < 0 || i >= kAntallJobber) throw std::out_of_range("UtskriftBatch::RegistrerJobbtype: ingen slik jobb");
    Jobbtype forrige = std::move(Jobbtyper()[static_cast<std::size_t>(i)]);
    Jobbtyper()[static_cast<std::size_t>(i)] = std::move(type);
    return forrige;
}

void UtskriftBatch::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << static_cast<int>(jobber_.size());
    for (const auto& j : jobber_) out << *j;
    out.EndObject(header);
}

void UtskriftBatch::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // A count, written without a sign ("-0" is damage, not an empty batch).
    std::uint64_t skrevet = 0;
    in >> skrevet;
    if (skrevet > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) in.ThrowInputError();
    const int antall = static_cast<int>(skrevet);
    // Fewer stored jobs are accepted: with one stored and three in the list, the last two keep
    // their state.
    if (static_cast<std::size_t>(antall) > jobber_.size())
        throw std::runtime_error("UtskriftBatch: " + std::to_string(antall) + " lagrede utskriftsjobber, men parsellen har " +
                                 std::to_string(jobber_.size()) + " (posisjon " +
                                 std::to_string(static_cast<long long>(in.Tell())) + ")");
    // The jobs as they were, to put back when a later record is damaged.
    std::vector<std::string> foer;
    foer.reserve(static_cast<std::size_t>(antall));
    for (int i = 0; i < antall; ++i) {
        std::ostringstream tekst;
        PSL::TOStream_PSL ut(tekst);
        ut << *jobber_[static_cast<std::size_t>(i)];
        foer.push_back(tekst.str());
    }
    int lest = 0;
    try {
        for (; lest < antall; ++lest) in >> *jobber_[static_cast<std::size_t>(lest)];
        in.EndObject(header);
    } catch (...) {
        // lest counts the jobs read whole. A failure in the third record leaves it at 2, so jobs 0
        // and 1 are put back; a failure in EndObject leaves it at antall, so all the jobs read
        // are.
        for (int i = 0; i < lest; ++i) {
            std::istringstream tekst(foer[static_cast<std::size_t>(i)]);
            PSL::TIStream_PSL inn(tekst);
            inn >> *jobber_[static_cast<std::size_t>(i)];
        }
        throw;
    }
}

namespace {

class UtskriftBatchTjeneste : public DrawingsService {
public:
    std::unique_ptr<Tegninger> MakeDrawings() override { return std::make_unique<UtskriftBatch>(); }
};

UtskriftBatchTjeneste& Tjeneste() {
    static UtskriftBatchTjeneste tjeneste;
    return tjeneste;
}

}  // namespace

void InstallerUtskriftBatch() { DrawingsService::Install(&Tjeneste()); }

void AvinstallerUtskriftBatch() {
    // Comparing with the address of the single static instance leaves a service installed by
    // someone else in place.
    if (DrawingsService::Installed() == &Tjeneste()) DrawingsService::Install(nullptr);
}
