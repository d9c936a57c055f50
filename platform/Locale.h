#pragma once
// Numbers are read and written in the "C" locale whatever the user's locale is.

namespace platform {

// Resets LC_NUMERIC to "C". Call right after the QApplication (or QCoreApplication)
// is made, because Qt sets the C library's locale from the environment.
void useCNumericLocale();

}  // namespace platform
