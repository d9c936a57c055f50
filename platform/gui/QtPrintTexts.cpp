/*
 * Finds the Norwegian text for an English text of Qt's print dialogs, in one of two ways. Paper
 * names, asked for under QPageSize, are rebuilt piece by piece in PaperName, which swaps known
 * words and then rewrites inch sizes and decimal points. Texts from the listed dialog contexts
 * must match an entry of kTexts as a whole. Both ways end in a null string when there is nothing
 * to offer. The tables are constant, and the two regular expressions are built once, at first use,
 * so one call leaves nothing behind that changes the next.
 */
#include "platform/gui/QtPrintTexts.h"

#include "platform/Text.h"

#include <QRegularExpression>

#include <cstring>

namespace platform {

namespace {

// The contexts of the print dialog's widgets and forms. One English text means one
// thing in all of them, so the texts are looked up by the English text alone.
constexpr const char* kContexts[] = {
    "QPrintDialog",       "QAbstractPrintDialog", "QUnixPrintWidget", "QPrintWidget",    "QPrintSettingsOutput",
    "QPrintPropertiesDialog", "QPrintPropertiesWidget", "QPageSetupWidget", "QPageSetupDialog", "QCupsJobWidget",
};

// One pair of a translation table. In kTexts the source has to equal the whole text asked for,
// while in kPaperWords it is a fragment to be replaced inside a longer name.
struct Text {
    const char* source;
    const char* text;  // Windows-1252
};

// Sources are compared byte for byte, so an entry must repeat the English text exactly, with its
// ampersand, colon, line breaks and %1; "Print" and "&Print" are therefore two entries. A
// translation has to keep %1, since a value is put in there afterwards, but its & may mark another
// letter, as in "Skriv &ut". Entries that are equal in both languages, such as "Type:", still
// return a text and so count as known.
constexpr Text kTexts[] = {
    // The print dialog.
    {"Print", "Skriv ut"},
    {"&Print", "Skriv &ut"},
    {"Printer", "Skriver"},
    {"&Name:", "&Navn:"},
    {"P&roperties", "&Egenskaper"},
    {"Location:", "Plassering:"},
    {"Preview", "Forhåndsvisning"},
    {"Type:", "Type:"},
    {"Output &file:", "Utdata&fil:"},
    {"&Options >>", "&Alternativer >>"},
    {"&Options <<", "&Alternativer <<"},
    {"Print to File (PDF)", "Skriv til fil (PDF)"},
    {"Local file", "Lokal fil"},
    {"Write PDF file", "Skriv PDF-fil"},
    {"Print To File ...", "Skriv til fil ..."},
    {"Print range", "Utskriftsområde"},
    {"Print all", "Alle sider"},
    {"Pages from", "Fra"},
    {"to", "til"},
    {"Pages", "Sider"},
    {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Angi sider eller områder atskilt med komma. Et område er to tall atskilt med bindestrek. For eksempel skriver "
     "3,5-7,9 ut sidene 3, 5, 6, 7 og 9."},
    {"Current Page", "Gjeldende side"},
    {"Selection", "Utvalg"},
    {"Page Set:", "Sidesett:"},
    {"All Pages", "Alle sider"},
    {"Odd Pages", "Oddetallssider"},
    {"Even Pages", "Partallssider"},
    {"Output Settings", "Utdata"},
    {"Copies:", "Antall kopier:"},
    {"Collate", "Sorter"},
    {"Reverse", "Omvendt rekkefølge"},
    {"Copies", "Kopier"},
    {"Options", "Alternativer"},
    {"Color Mode", "Farger"},
    {"Color", "Farge"},
    {"Grayscale", "Gråtoner"},
    {"Double Sided Printing", "Tosidig utskrift"},
    {"Off", "Av"},
    {"Long side binding", "Innbinding langs langsiden"},
    {"Short side binding", "Innbinding langs kortsiden"},
    {"Automatic", "Automatisk"},
    // Its messages.
    {"%1 is a directory.\nPlease choose a different file name.", "%1 er en mappe.\nVelg et annet filnavn."},
    {"%1 already exists.\nDo you want to overwrite it?", "%1 finnes fra før.\nVil du erstatte den?"},
    {"File %1 is not writable.\nPlease choose a different file name.",
     "Filen %1 kan ikke skrives.\nVelg et annet filnavn."},
    {"Invalid Pages Definition", "Ugyldige sider"},
    {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and "
     "make sure ranges do not intersect with each other.",
     "%1 er ikke skrevet riktig. Skill sider og områder med «,», angi et område med «-», og la ikke områdene gå inn "
     "i hverandre."},
    {"Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
     "«Sider per ark» og «Sidesett» kan ikke brukes sammen.\nSlå av ett av dem."},
    {"There are conflicts in some options. Please fix them.", "Noen av alternativene strider mot hverandre. Rett dem."},
    {"Duplex Settings Conflicts", "Motstridende innstillinger for tosidig utskrift"},
    {"There are conflicts in duplex settings. Do you want to fix them?",
     "Innstillingene for tosidig utskrift strider mot hverandre. Vil du rette dem?"},
    {"Page Setup Conflicts", "Motstridende sideoppsett"},
    {"There are conflicts in page setup options. Do you want to fix them?",
     "Alternativene for sideoppsett strider mot hverandre. Vil du rette dem?"},
    {"Advanced Option Conflicts", "Motstridende avanserte alternativer"},
    {"There are conflicts in some advanced options. Do you want to fix them?",
     "Noen avanserte alternativer strider mot hverandre. Vil du rette dem?"},
    // The printer's properties: paper, orientation, margins, page layout.
    {"Printer Properties", "Skriveregenskaper"},
    {"Page Setup", "Sideoppsett"},
    {"Page", "Side"},
    {"Job Options", "Jobbalternativer"},
    {"Advanced", "Avansert"},
    {"Paper", "Papir"},
    {"Page size:", "Papirstørrelse:"},
    {"Width:", "Bredde:"},
    {"Height:", "Høyde:"},
    {"Paper source:", "Papirkilde:"},
    {"Orientation", "Retning"},
    {"Portrait", "Stående"},
    {"Landscape", "Liggende"},
    {"Reverse landscape", "Liggende, opp ned"},
    {"Reverse portrait", "Stående, opp ned"},
    {"Margins", "Marger"},
    {"top margin", "toppmarg"},
    {"left margin", "venstre marg"},
    {"right margin", "høyre marg"},
    {"bottom margin", "bunnmarg"},
    {"Page Layout", "Sider på arket"},
    {"Page order:", "Siderekkefølge:"},
    {"Pages per sheet:", "Sider per ark:"},
    {"Millimeters (mm)", "Millimeter (mm)"},
    {"Inches (in)", "Tommer (in)"},
    {"Points (pt)", "Punkter (pt)"},
    {"Custom", "Egendefinert"},
    {"Left to Right, Top to Bottom", "Fra venstre mot høyre, ovenfra og ned"},
    {"Left to Right, Bottom to Top", "Fra venstre mot høyre, nedenfra og opp"},
    {"Right to Left, Bottom to Top", "Fra høyre mot venstre, nedenfra og opp"},
    {"Right to Left, Top to Bottom", "Fra høyre mot venstre, ovenfra og ned"},
    {"Bottom to Top, Left to Right", "Nedenfra og opp, fra venstre mot høyre"},
    {"Bottom to Top, Right to Left", "Nedenfra og opp, fra høyre mot venstre"},
    {"Top to Bottom, Left to Right", "Ovenfra og ned, fra venstre mot høyre"},
    {"Top to Bottom, Right to Left", "Ovenfra og ned, fra høyre mot venstre"},
    // The print server's job options.
    {"Job", "Jobb"},
    {"Job Control", "Jobbkontroll"},
    {"Scheduled printing:", "Planlagt utskrift:"},
    {"Billing information:", "Fakturainformasjon:"},
    {"Job priority:", "Jobbprioritet:"},
    {"Banner Pages", "Skillesider"},
    {"End:", "Slutt:"},
    {"Start:", "Start:"},
    {"Print Immediately", "Skriv ut straks"},
    {"Hold Indefinitely", "Hold tilbake inntil videre"},
    {"Day (06:00 to 17:59)", "Dag (06:00 til 17:59)"},
    {"Night (18:00 to 05:59)", "Natt (18:00 til 05:59)"},
    {"Second Shift (16:00 to 23:59)", "Andre skift (16:00 til 23:59)"},
    {"Third Shift (00:00 to 07:59)", "Tredje skift (00:00 til 07:59)"},
    {"Weekend (Saturday to Sunday)", "Helg (lørdag til søndag)"},
    {"Specific Time", "Bestemt tidspunkt"},
    {"None", "Ingen"},
    {"Standard", "Standard"},
    {"Unclassified", "Ugradert"},
    {"Confidential", "Konfidensielt"},
    {"Classified", "Gradert"},
    {"Secret", "Hemmelig"},
    {"Top Secret", "Strengt hemmelig"},
};

// Words of the paper names (QPageSize); the standard names themselves (A4, Letter,
// Legal, ANSI B) are the same in Norwegian.
constexpr Text kPaperWords[] = {
    {"Double Postcard", "Dobbelt postkort"},
    {"Postcard", "Postkort"},
    {"Envelope", "Konvolutt"},
    {"Fan-fold", "Listepapir"},
    {"German", "tysk"},
    {"Custom", "Egendefinert"},
    {"Note", "Notat"},
};

// Works by successive replacement instead of a table of whole names. "Fan-fold German (8.5 x 12
// in)" first becomes "Listepapir tysk (8.5 x 12 in)", then "Listepapir tysk (8.5 x 12 tommer)" and
// last "Listepapir tysk (8,5 x 12 tommer)".
QString PaperName(const char* source) {
    QString navn = QString::fromUtf8(source);
    // Kept so that the end can tell whether any of the steps changed the name.
    const QString original = navn;
    // Each entry works on the result of the one before, so a longer source must come ahead of one
    // it contains. With "Postcard" first, "Double Postcard" would turn into "Double Postkort" and
    // its own entry would no longer match. The search is case-sensitive and not bound to whole
    // words, which matters when a short word is added.
    for (const Text& t : kPaperWords) navn.replace(QString::fromLatin1(t.source), toQt(t.text));
    // Sizes in inches: "(7.5 x 10 in)" becomes "(7,5 x 10 tommer)".
    static const QRegularExpression tommer(QStringLiteral("(\\d) in(\\)|$)"));
    // The match takes in the digit before " in" and the bracket after it, so both are captured and
    // put back. When the name ends right after "in", the second group is empty and nothing is
    // added.
    navn.replace(tommer, QStringLiteral("\\1 tommer\\2"));
    // Asks for a digit on both sides, so "8.5" becomes "8,5" while a full stop after a word or at
    // the end of the name stays.
    static const QRegularExpression desimal(QStringLiteral("(\\d)\\.(\\d)"));
    navn.replace(desimal, QStringLiteral("\\1,\\2"));
    // A name that no step touched, such as "A4", gives a null string, just like a text that is not
    // known. This differs from kTexts, where an entry equal to its source is returned as a text.
    return navn == original ? QString() : navn;
}

}  // namespace

// Tests run from the narrowest to the widest: missing arguments, paper names, the context, then
// the text itself.
QString printDialogText(const char* context, const char* sourceText) {
    // Must come first, because strcmp may not be given a null pointer.
    if (!context || !sourceText) return {};
    // QPageSize is not in kContexts, so this has to stand before the context test, which would
    // turn it away. It also decides which table serves a source found in both, such as "Custom".
    if (std::strcmp(context, "QPageSize") == 0) return PaperName(sourceText);
    bool kjent = false;
    for (const char* c : kContexts) kjent = kjent || std::strcmp(c, context) == 0;
    // A text from any other context is left alone even when kTexts holds the same English words,
    // so "Options" from an unrelated widget does not get the print dialog's wording.
    if (!kjent) return {};
    // From here the context no longer counts. The search stops at the first equal source, so a
    // second entry with the same source would never be reached.
    for (const Text& t : kTexts)
        if (std::strcmp(t.source, sourceText) == 0) return toQt(t.text);
    return {};
}

}  // namespace platform
