/*
 * Binds a report document to its stream and flushes it on destruction.
 */
#include "core/report/DocBase.h"

#include <ostream>

namespace Report {

DocBase::DocBase(std::ostream& strom) : strom(strom) {}

DocBase::~DocBase()
{
    strom.flush();
}

}  // namespace Report
