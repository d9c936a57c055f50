#include "core/calc/Beregning.h"

#include "toolkit/busy/Busy.h"

Beregning::XError::XError(const std::string& message) : std::runtime_error(message) {}

Beregning::XOK::XOK(const std::string& place)
    : XError(place + ": Tjenesten er ikke tilgjengelig (!ok)") {}

Beregning::Beregning(const Beregning& other)
    : feilmelding_(other.feilmelding_ ? std::make_unique<std::string>(*other.feilmelding_) : nullptr),
      resultat_(other.resultat_),
      paagaar_(other.paagaar_),
      rekursjonSett_(other.rekursjonSett_) {}

Beregning& Beregning::operator=(const Beregning& other) {
    if (this != &other) {
        resultat_ = other.resultat_;
        paagaar_ = other.paagaar_;
        rekursjonSett_ = other.rekursjonSett_;
        feilmelding_ = other.feilmelding_ ? std::make_unique<std::string>(*other.feilmelding_) : nullptr;
    }
    return *this;
}

Beregning::~Beregning() = default;

const std::string& Beregning::GiFeilmelding() const {
    static const std::string ingen;
    return feilmelding_ ? *feilmelding_ : ingen;
}

bool Beregning::Beregn() {
    if (resultat_) return true;
    if (paagaar_) {
        // Asked for its own result further down the call stack.
        rekursjonSett_ = true;
        return resultat_;
    }
    try {
        paagaar_ = true;
        feilmelding_.reset();
        resultat_ = UtfoerBeregning();
        if (resultat_ && rekursjonSett_) EtterRekursjon();
    } catch (const tkl::busy::Cancellation&) {
        // The user stopped the operation this calculation is a step of: that is
        // no failure of the calculation, and the operation must hear of it, or a
        // cancelled save would go on and write the file.
        paagaar_ = false;
        rekursjonSett_ = false;
        resultat_ = false;
        throw;
    } catch (const std::exception& e) {
        // A calculation that throws is a failed calculation; the next call tries again.
        // The cause is kept for whoever shows the failure.
        feilmelding_ = std::make_unique<std::string>(e.what());
        paagaar_ = false;
        rekursjonSett_ = false;
        resultat_ = false;
        return false;
    } catch (...) {
        feilmelding_ = std::make_unique<std::string>("Ukjent feil");
        paagaar_ = false;
        rekursjonSett_ = false;
        resultat_ = false;
        return false;
    }
    rekursjonSett_ = false;
    paagaar_ = false;
    return resultat_;
}

void Beregning::SettResultat(bool resultat) { resultat_ = resultat; }

bool Beregning::UtfoerBeregning() { return true; }

void Beregning::EtterRekursjon() {}
