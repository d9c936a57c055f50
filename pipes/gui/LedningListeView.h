#pragma once
// "Ledningsliste": the project's pipes, one row each, with name, category and
// pressure flag edited in place ("Ja"/"Nei", their first letters, or a blank that
// toggles) and whether the pipe has points. No add dialog: pipes are added in the
// pipe sheets. Every change is one undoable command; a name another pipe has is
// refused with "Ledning med samme navn er allerede registrert!".

#include "core/gui/TabellView.h"
#include "core/registration/ViewClassNames.h"
#include "pipes/commands/LedningHandling.h"
#include "pipes/model/Ledninger.h"

class LedningListeView : public TabellViewT<Ledning, LedningerHandling::LedningMemento> {
public:
    static constexpr int kHjelp = 1201;
    static constexpr const char* kNavn = "LedningListeView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kLedningListeView;

    explicit LedningListeView(Ledninger& ledninger, QWidget* parent = nullptr);

    QWidget* LagTilfoeyDlg() override { return nullptr; }
    void EndreRad(int) override {}
    bool SlettRad(int row) override;
    void SetDocTitle(const std::string& title) override;
    QSize sizeHint() const override { return {480, 380}; }

    // The pressure flag a typed answer gives a pipe that has `trykk`; nothing when
    // the text is no answer that changes it.
    static std::optional<bool> TrykkSvar(bool trykk, const std::string& tekst);

private:
    std::vector<ColumnDescriptor> Kolonner();
    Ledninger* ledninger_;
};
