#include "app/shell/Krasjdata.h"

std::string Krasjdata::Skriv() const {
    std::string t = "[Krasj]\r\nProsjekt=" + prosjekt + "\r\nKommandohistorie=" + historie + "\r\nFeilmelding=" +
                    feilmelding + "\r\n";
    if (!utgangspunkt.empty()) t += "Utgangspunkt=" + utgangspunkt + "\r\n";
    return t;
}

std::optional<Krasjdata> Krasjdata::Les(std::string_view tekst) {
    if (tekst.size() > kMaksStoerrelse) return std::nullopt;
    Krasjdata d;
    bool iKrasj = false, funnet = false;
    while (!tekst.empty()) {
        const std::size_t slutt = tekst.find('\n');
        std::string_view linje = tekst.substr(0, slutt);
        tekst = slutt == std::string_view::npos ? std::string_view() : tekst.substr(slutt + 1);
        if (!linje.empty() && linje.back() == '\r') linje.remove_suffix(1);
        if (!linje.empty() && linje.front() == '[') {
            iKrasj = linje == "[Krasj]";
            funnet = funnet || iKrasj;
            continue;
        }
        if (!iKrasj) continue;
        const std::size_t lik = linje.find('=');
        if (lik == std::string_view::npos) continue;
        const std::string_view noekkel = linje.substr(0, lik);
        const std::string verdi(linje.substr(lik + 1));
        if (noekkel == "Prosjekt") d.prosjekt = verdi;
        else if (noekkel == "Kommandohistorie") d.historie = verdi;
        else if (noekkel == "Feilmelding") d.feilmelding = verdi;
        else if (noekkel == "Utgangspunkt") d.utgangspunkt = verdi;
    }
    if (!funnet) return std::nullopt;
    return d;
}
