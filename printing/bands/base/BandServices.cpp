/*
 * Gives the service interface's virtual destructor its single out-of-line definition.
 */
#include "printing/bands/base/BandServices.h"

BandServices::~BandServices() = default;
