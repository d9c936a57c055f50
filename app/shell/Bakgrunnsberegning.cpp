#include "app/shell/Bakgrunnsberegning.h"

namespace {

// The cross-sections of the source that are not valid now.
int IkkeBeregnet(const Tverrprofilkilde& kilde) {
    int m = 0;
    for (int i = 0; i < kilde.Antall(); ++i)
        if (!kilde.ErBeregnet(i)) ++m;
    return m;
}

}  // namespace

bool Bakgrunnsberegning::Steg(Tverrprofilkilde& kilde, const std::function<bool()>& inndataVenter) {
    const int n = kilde.ResultatGyldig() ? 0 : kilde.Antall();
    if (n <= 0) {
        rundeStart_ = -1;
        uberegnelige_ = 0;
        return false;
    }
    if (posisjon_ >= n || posisjon_ < 0) posisjon_ = 0;
    // The table may have shrunk since the round began.
    if (rundeStart_ >= n) rundeStart_ = -1;
    if (rundeStart_ < 0) rundeStart_ = posisjon_;
    for (;;) {
        if (!kilde.ErBeregnet(posisjon_)) kilde.Beregn(posisjon_);
        posisjon_ = (posisjon_ + 1) % n;
        if (posisjon_ == rundeStart_) {
            rundeStart_ = -1;
            uberegnelige_ = IkkeBeregnet(kilde);
            return false;
        }
        if (inndataVenter && inndataVenter()) return true;
    }
}

int Beregningsgrad(const Tverrprofilkilde* kilde) {
    if (!kilde) return -1;
    const int n = kilde->Antall();
    if (n <= 0) return -1;
    return 100 - (IkkeBeregnet(*kilde) * 100 / n);
}

int IkkeBeregnetNaarFerdig(const Tverrprofilkilde* kilde, const Bakgrunnsberegning& bakgrunn) {
    if (!kilde) return -1;
    const int m = IkkeBeregnet(*kilde);
    if (m == 0 || kilde->ResultatGyldig()) return m;
    // Ended when the last whole round left exactly the sections not computed now.
    return bakgrunn.GiUberegnelige() > 0 && m == bakgrunn.GiUberegnelige() ? m : -1;
}
