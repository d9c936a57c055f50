#include "ground/boundaries/BoundaryRegistration.h"

#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"

void RegisterBoundaryClasses(Persistent::Registration& registration) {
    registration.Add<BordybdeLagskille>();
    registration.Add<BordybdeLagskillePunkt>();
    registration.Add<KartLagskille>();
    registration.Add<KartLagskillePunkt>();
    registration.Add<NivellementLagskille>();
    registration.Add<NivellementLagskillePunkt>();
    registration.Add<SkraamaalLagskille>();
    registration.Add<SkraamaalLagskillePunkt>();
    registration.Add<WaterstangLagskille>();
    registration.Add<WaterstangLagskillePunkt>();
}
