/*
 * Gives the water-level-rod boundary its constructors and its stored tag.
 */
#include "ground/boundaries/WaterstangLagskille.h"

#include "core/registration/ClassTags.h"
#include "ground/boundaries/KjedetLagskilleImpl.h"
#include "ground/boundaries/LeseDokument.h"

// Explicit instantiation: the shared template's member code is generated in this file for this
// table and trait pair.
template class KjedetLagskilleT<WaterstangLagskilleTabell, WaterstangTrekk>;

WaterstangLagskille::WaterstangLagskille() : WaterstangLagskille(0, kNotGiven, CurrentReadingDocument()) {}

WaterstangLagskille::WaterstangLagskille(int flate, double profilnummer, platform::Document* parent)
    : KjedetLagskilleT(flate, profilnummer, parent) {}

const std::string& WaterstangLagskille::StaticTag() {
    // Built once, on the first call, so the returned reference stays valid.
    static const std::string tag(Persistent::tags::WALD);
    return tag;
}
