#pragma once
// A point table (station and height) with its document, a grid view of it that edits
// heights in place, and a fixture with number formats and a history whose clock
// never merges two commands. Shared by the view tests and the element-dialog tests.

#include "core/action/History.h"
#include "core/gui/TabellView.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Persistent.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/ReferanseRegister.h"
#include "core/tables/TDTabellDoc.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace viewtest {
struct Punkt;
}

// The test points take part in the table commands like the program's element types.
template <>
struct TabellHandling::ElementKommandoer<viewtest::Punkt> {
    static constexpr std::string_view kBase = "CVTB";
    static constexpr std::string_view kTilfoey = "CVTT";
    static constexpr std::string_view kEndre = "CVTE";
    static constexpr std::string_view kSlett = "CVTS";
    static constexpr int kSubstantiv = 12500;  // "kartpunkt"
};

namespace viewtest {

struct Punkt {
    double stasjon = 0.0;
    double hoeyde = 0.0;

    double TableKey() const { return stasjon; }
    bool operator==(const Punkt& o) const { return stasjon == o.stasjon && hoeyde == o.hoeyde; }

    void Write(Persistent::TOStream& out) const {
        const Persistent::Header header{"TPKT", 1};
        out.BeginObject(header);
        out << stasjon << hoeyde;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) {
        const Persistent::Header header{"TPKT", 1};
        in.ReadHeader(header);
        in >> stasjon >> hoeyde;
        in.EndObject(header);
    }
};

inline constexpr int kBase = 100;
inline constexpr int CM_ADD = 1101;
inline constexpr int CM_DELETE = 1102;
inline constexpr int CM_EDIT = 1103;

// Sorted by station.
class PunktDoc : public TDSTabellDocT<Punkt> {
public:
    PunktDoc() : TDSTabellDocT<Punkt>(nullptr, kBase) {}
    void Legg(double profilnummer, double hoeyde) {
        auto p = std::make_unique<Punkt>(Punkt{profilnummer, hoeyde});
        unsigned i = 0;
        if (!Tilfoey(p, i)) throw std::runtime_error("duplicate station");
    }
};

// In the order the caller gives.
class UsortertDoc : public TDTabellDocT<Punkt> {
public:
    UsortertDoc() : TDTabellDocT<Punkt>(nullptr, kBase + 10) {}
    void Legg(double profilnummer, double hoeyde) {
        auto p = std::make_unique<Punkt>(Punkt{profilnummer, hoeyde});
        unsigned i = GiAntall();
        if (!Tilfoey(p, i)) throw std::runtime_error("duplicate point");
    }
};

// Station (read-only) and height (edited in place through the history).
class PunktView : public TabellViewT<Punkt> {
public:
    PunktView(TabellDocT<Punkt>& doc, QWidget* parent = nullptr)
        : TabellViewT<Punkt>(doc, platform::MenuDescription{{CM_ADD, "&Tilføy", {}}, {CM_EDIT, "&Endre", {}},
                                                            {CM_DELETE, "&Slett", {}}},
                             {}, parent) {
        BindElementCommands(CM_ADD, CM_DELETE, CM_EDIT);
    }

    void CreateColumns() override {
        DeleteColumns();
        AddColumn(new ProfilnummerColumn(*this, false));
        AddColumn(new HoeydeColumn(*this, true));
    }
    std::string GetCellText(int row, int column) const override {
        const Punkt& p = GiTabell().Element(static_cast<unsigned>(row));
        auto* c = static_cast<NumericColumn*>(GetColumn(column));
        return c->Format(column == 0 ? p.stasjon : p.hoeyde);
    }
    void SetCellText(int row, int column, const std::string& text) override {
        Punkt p = GiTabell().Element(static_cast<unsigned>(row));
        auto* c = static_cast<NumericColumn*>(GetColumn(column));
        if (column == 1) p.hoeyde = c->Parse(text);
        TabellKommandoer<Punkt>::EndreElement(GiTabell(), p, static_cast<unsigned>(row));
    }
    QWidget* LagTilfoeyDlg() override {
        ++addDialogsMade;
        return makeAddDialog ? makeAddDialog(this) : nullptr;
    }
    void EndreRad(int row) override {
        editedRows.push_back(row);
        if (editRow) editRow(this, row);
    }

    std::function<QWidget*(PunktView*)> makeAddDialog;
    std::function<void(PunktView*, int)> editRow;
    std::vector<int> editedRows;
    int addDialogsMade = 0;
};

// Number formats from a fresh settings file, a reference master for the tables the
// commands name, and an empty global history whose clock never merges two commands.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto dir = tavo::test::homeDir() / "viewtest";
        std::filesystem::create_directories(dir);
        std::filesystem::remove(dir / "tavowin.ini");
        formats = std::make_unique<NumberFormatSettings>(dir / "tavowin.ini");
        previousFormats = TallFormatForvalter::Install(formats.get());
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        master.emplace(referanser);
    }
    // Makes a table known to the commands.
    void Registrer(const TabellBase& tabell, const std::string& navn) { referanser.Registrer(&tabell, navn); }
    void TearDown() override {
        master.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
        TallFormatForvalter::Install(previousFormats);
    }

    std::unique_ptr<NumberFormatSettings> formats;
    TallFormatForvalter* previousFormats = nullptr;
    ReferanseRegister referanser;
    std::optional<PersistentReference::ScopedMaster> master;
};

inline std::vector<double> Stasjoner(const TabellT<Punkt>& t) {
    std::vector<double> s;
    for (unsigned i = 0; i < t.GiAntall(); ++i) s.push_back(t.Element(i).stasjon);
    return s;
}

}  // namespace viewtest
