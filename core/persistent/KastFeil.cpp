/*
 * Turns null into empty text, since std::string cannot be built from null.
 */
#include "core/persistent/KastFeil.h"

#include <stdexcept>
#include <string>

void KastFeil(const char* text) { throw std::runtime_error(text ? std::string(text) : std::string()); }
