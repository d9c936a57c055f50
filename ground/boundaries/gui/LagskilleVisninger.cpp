#include "ground/boundaries/gui/LagskilleVisninger.h"

#include "ground/boundaries/gui/LagskilleTabellViews.h"

#include <memory>

namespace {

// The maker of kind B's view V on the boundary's point table; null for a boundary
// of another kind or without a table.
template <class B, class V>
void Registrer() {
    KorrigertLagskille::SetTableViewMaker(B::StaticTag(), [](KorrigertLagskille& l) -> std::unique_ptr<platform::View> {
        auto* b = dynamic_cast<B*>(&l);
        if (!b || !b->GiTabell()) return nullptr;
        return std::make_unique<V>(*b->GiTabell());
    });
}

}  // namespace

void RegistrerLagskilleVisninger() {
    Registrer<KartLagskille, KartLagskilleTabellView>();
    Registrer<BordybdeLagskille, BordybdeLagskilleTabellView>();
    Registrer<NivellementLagskille, NivellementLagskilleTabellView>();
    Registrer<SkraamaalLagskille, SkraamaalLagskilleTabellView>();
    Registrer<WaterstangLagskille, WaterstangLagskilleTabellView>();
}
