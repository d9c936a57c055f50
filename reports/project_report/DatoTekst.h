#pragma once
// The date text of reports and title blocks: today's date in Norwegian and
// the time, from a clock that tests (and anything that wants a fixed date) can set.
// GUI-free: it needs Qt Core's locale only.

#include <QDateTime>

#include <functional>
#include <string>

class QLocale;

// The date-format flags of GiDatoTekst.
inline constexpr int DATE_SHORTDATE = 0x1;
inline constexpr int DATE_LONGDATE = 0x2;

// The clock of the report's date text; null goes back to the system clock.
using Rapportklokke = std::function<QDateTime()>;
void SettRapportklokke(Rapportklokke klokke);

// The current date in Norwegian Bokmål (long with DATE_LONGDATE, short otherwise),
// a blank and the current time in its short time format, as Windows-1252 text,
// whatever the machine's locale.
std::string GiDatoTekst(int flagg);
std::string GiDatoTekst(int flagg, const QDateTime& tid, const QLocale& locale);
