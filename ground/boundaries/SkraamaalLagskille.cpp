#include "ground/boundaries/SkraamaalLagskille.h"

#include "core/registration/ClassTags.h"
#include "ground/boundaries/KjedetLagskilleImpl.h"
#include "ground/boundaries/LeseDokument.h"

template class KjedetLagskilleT<SkraamaalLagskilleTabell, SkraamaalTrekk>;

SkraamaalLagskille::SkraamaalLagskille() : SkraamaalLagskille(0, kNotGiven, CurrentReadingDocument()) {}

SkraamaalLagskille::SkraamaalLagskille(int flate, double profilnummer, platform::Document* parent)
    : KjedetLagskilleT(flate, profilnummer, parent) {}

const std::string& SkraamaalLagskille::StaticTag() {
    static const std::string tag(Persistent::tags::SKLD);
    return tag;
}
