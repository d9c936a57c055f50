#include "app/shell/Bakgrunnsberegning.h"

bool Bakgrunnsberegning::Steg(Tverrprofilkilde& kilde, const std::function<bool()>& inndataVenter) {
    if (kilde.ResultatGyldig()) return false;
    const int n = kilde.Antall();
    if (n <= 0) return false;
    if (posisjon_ >= n || posisjon_ < 0) posisjon_ = 0;
    const int start = posisjon_;
    for (;;) {
        if (!kilde.ErBeregnet(posisjon_)) kilde.Beregn(posisjon_);
        posisjon_ = (posisjon_ + 1) % n;
        if (posisjon_ == start) return false;
        if (inndataVenter && inndataVenter()) return true;
    }
}

int Beregningsgrad(const Tverrprofilkilde* kilde) {
    if (!kilde) return -1;
    const int n = kilde->Antall();
    if (n <= 0) return -1;
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (!kilde->ErBeregnet(i)) ++m;
    return 100 - (m * 100 / n);
}
