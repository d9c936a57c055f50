#include "platform/Locale.h"

#include <clocale>
#include <locale>

namespace platform {

void useCNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
    // C++ streams made later take the global locale; keep its numbers classic too.
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

}  // namespace platform
