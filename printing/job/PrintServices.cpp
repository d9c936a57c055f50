/*
 * Gives the interface's virtual destructor its one, defaulted, out-of-line definition.
 */
#include "printing/job/PrintServices.h"

PrintServices::~PrintServices() = default;
