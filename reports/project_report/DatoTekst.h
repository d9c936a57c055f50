#pragma once
// The date text of reports and title blocks: a date in Norwegian and its time. The
// caller hands in the moment (a report takes it when it starts), so a fixed date
// needs no clock of its own. GUI-free: it needs Qt Core's locale only.

#include <QDateTime>

#include <string>

class QLocale;

// The date-format flags of GiDatoTekst.
inline constexpr int DATE_SHORTDATE = 0x1;
inline constexpr int DATE_LONGDATE = 0x2;

// The date of `tid` in Norwegian Bokmål (long with DATE_LONGDATE, short otherwise),
// a blank and its time in the short time format, as Windows-1252 text, whatever the
// machine's locale.
std::string GiDatoTekst(int flagg, const QDateTime& tid);
std::string GiDatoTekst(int flagg, const QDateTime& tid, const QLocale& locale);
