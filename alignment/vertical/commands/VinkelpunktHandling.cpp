/*
 * Instantiates the program's add, change and delete table commands for the VPI, so that their
 * members are emitted in this one translation unit.
 */
#include "alignment/vertical/commands/VinkelpunktHandling.h"

// The command templates are instantiated here once for the VPI.
template class TabellHandling::TilfoeyElement<Vinkelpunkt,
                                              VertikalkurvaturHandling::VinkelpunktRedigering::TilfoeyElementTraits,
                                              VertikalkurvaturHandling::VinkelpunktMemento>;
// Covers the plain change alone: the radius and curve-point variants pass other traits and are
// separate specialisations.
template class TabellHandling::EndreElement<Vinkelpunkt,
                                            VertikalkurvaturHandling::VinkelpunktRedigering::EndreElementTraits,
                                            VertikalkurvaturHandling::VinkelpunktMemento>;
template class TabellHandling::SlettElement<Vinkelpunkt,
                                            VertikalkurvaturHandling::VinkelpunktRedigering::SlettElementTraits,
                                            VertikalkurvaturHandling::VinkelpunktMemento>;
