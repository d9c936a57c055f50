/*
 * Joins a date and a time, each formatted by the locale, into one report text.
 */
#include "reports/project_report/DatoTekst.h"

#include "platform/Text.h"

#include <QLocale>

std::string GiDatoTekst(int flagg, const QDateTime& tid, const QLocale& locale)
{
    // Only the DATE_LONGDATE bit is tested: 0x3 gives the long form, 0x1 and 0 the short one.
    const QString dato =
        locale.toString(tid.date(), (flagg & DATE_LONGDATE) ? QLocale::LongFormat : QLocale::ShortFormat);
    const QString klokkeslett = locale.toString(tid.time(), QLocale::ShortFormat);
    return platform::fromQt(dato + QLatin1Char(' ') + klokkeslett);
}

std::string GiDatoTekst(int flagg, const QDateTime& tid)
{
    // The reports are Norwegian, so is their date, whatever the machine's locale.
    return GiDatoTekst(flagg, tid, QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
}
