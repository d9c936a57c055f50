#pragma once
// A page of a print job as a picture: drawn through a QtDC exactly as the printer
// draws it (the job's page set-up on a device of the printer's resolution), scaled
// into an image of any size; and the shown page as PNG and SVG of its paper size for
// the clipboard.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

class Utskrift;

// Draws page n of the job into an image of the given size, as the job's printer
// would print it (no printer: an error). A page the job does not have is white. When the page cannot be
// drawn the image shows "Ukjent feil under forhåndsvisning" and the cause instead
// of half a page; `feil` then holds the cause.
QImage TegnSidebilde(Utskrift& jobb, int n, QSize stoerrelse, std::string* feil = nullptr);

// Page n at its paper size: an SVG whose width and height are the page in
// millimetres, and an image of 150 dots per inch.
struct Sidekopi {
    QByteArray svg;
    QImage bilde;
};
Sidekopi KopierSide(Utskrift& jobb, int n);
