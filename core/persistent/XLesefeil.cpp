#include "core/persistent/XLesefeil.h"

#include "core/persistent/TIStream.h"

namespace Persistent {

XLesefeil::XLesefeil(std::streamoff offset) : std::runtime_error("Lesefeil"), offset_(offset) {}

std::streamoff LesePlass(TIStream& in) {
    try {
        return std::streamoff(in.Tell());
    } catch (...) {
        return -1;
    }
}

XLesefeil::XLesefeil(TIStream& in, const std::string& grunn) : XLesefeil(LesePlass(in), grunn) {}

XLesefeil::XLesefeil(std::streamoff offset, const std::string& grunn) : XLesefeil(offset) { grunn_ = grunn; }

}  // namespace Persistent
