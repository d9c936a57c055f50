#include "core/persistent/XLesefeil.h"

#include "core/persistent/TIStream.h"

namespace Persistent {

XLesefeil::XLesefeil(std::streamoff offset) : std::runtime_error("Lesefeil"), offset_(offset) {}

XLesefeil::XLesefeil(TIStream& in, const std::string& grunn)
    : XLesefeil([&in]() -> std::streamoff {
          try {
              return std::streamoff(in.Tell());
          } catch (...) {
              return -1;
          }
      }()) {
    grunn_ = grunn;
}

}  // namespace Persistent
