#include "typical_section/commands/VariabelPunktKommandoer.h"

// The three command classes are made here once, so that every user shares them.
template class TabellHandling::TilfoeyElement<VariabelPunkt, VariabelPunktRedigering::TilfoeyElementTraits,
                                              VariabelPunktMemento>;
template class TabellHandling::EndreElement<VariabelPunkt, VariabelPunktRedigering::EndreElementTraits,
                                            VariabelPunktMemento>;
template class TabellHandling::SlettElement<VariabelPunkt, VariabelPunktRedigering::SlettElementTraits,
                                            VariabelPunktMemento>;
