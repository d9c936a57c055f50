#pragma once
// The errors of the cross-section imports. what() is the text to show (the string
// table's); the format error also tells the line where reading stopped.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ParsellImport {

// The base of every import error (Parsell::XImport).
class XImport : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ParsellImport

// "Filen har feil. ..." (5161): a read failed or a VIPS record does not begin with
// "P". Linje() is the line (from 1) where reading stopped.
class XImportFormat : public ParsellImport::XImport {
public:
    explicit XImportFormat(long linje);
    long Linje() const { return linje_; }

private:
    long linje_;
};

// "Filen inneholder data som ikke støttes ..." (5164): a VIPS record of a kind other
// than 1.
class XImportNoSupport : public ParsellImport::XImport {
public:
    XImportNoSupport();
};

// "Filen er tom." (5160): the file holds no record.
class XImportTomFil : public ParsellImport::XImport {
public:
    XImportTomFil();
};

// An error about one cross-section; carries its station.
class XImportTverrprofil : public ParsellImport::XImport {
public:
    XImportTverrprofil(const std::string& tekst, double profilnummer)
        : XImport(tekst), profilnummer_(profilnummer) {}
    double Profilnummer() const { return profilnummer_; }

private:
    double profilnummer_;
};

// "Klarte ikke å tilføye tverrprofil 120.00. ..." (5162): the cross-section table
// refuses a new cross-section at that station.
class XImportTilfoey : public XImportTverrprofil {
public:
    explicit XImportTilfoey(double profilnummer);
};
