// Every table view the program registers, opened on the sample project, and every
// number cell that can be edited (in as many rows as it takes to meet every kind of
// number a column holds) given, through the grid's own editor as a user types, the
// values a careless or curious user types: a number no road has, one no field can
// hold, one that is no number, and one inside the range. A refused value is refused
// in its kind's words with the project text, its changed flag and the history as
// they were; no cell ever shows a number other than the one typed; a number cell
// without a kind is a defect.

#include "app/gui/Visninger.h"
#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "tests/app/gui/TavoFixture.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace table_walk {

namespace fs = std::filesystem;
using PSL::RoadQuantity;
using tkl::owl::TTableBox;

class TableWalkTest : public TavoFixture {
public:
    void SetUp() override {
        TavoFixture::SetUp();
        StartPaaEksempelet();
    }
    std::string Kropp() const {
        std::ostringstream tekst;
        PSL::TOStream_PSL out(tekst);
        app_->GiParsell()->Skriv(out);
        return tekst.str();
    }
    // What a typed value may change: the project, its flag, its history and the
    // unit prices (kept outside the project).
    struct Tilstand {
        std::string kropp;
        bool endret;
        std::size_t steg;
        std::array<double, KostnaderView::kAntallRader> priser;
        bool operator==(const Tilstand&) const = default;
    };
    Tilstand Naa() const {
        return {Kropp(), app_->GiParsell()->IsDirty(), Action::GlobalHistory::Instance()->Position(),
                KostnaderView::Enhetspriser()};
    }
    // Types `tekst` into the cell through the grid's editor and ends the edit as
    // Return does.
    static void Skriv(TTableBox& grid, int rad, int kolonne, const std::string& tekst) {
        grid.SetCurrentCell(rad, kolonne);
        QTest::keyClick(grid.GetList(), Qt::Key_F2);
        tkl::owl::TableEdit* editor = grid.GetEditor();
        ASSERT_NE(editor, nullptr) << "no editor in row " << rad << ", column " << kolonne;
        editor->setText(platform::toQt(tekst));
        grid.EndEdit(false);
        QCoreApplication::processEvents();
    }

    platform::ScriptedMessageBoxes bokser;
};

// The texts typed, and how each reads as a number (none: no number).
struct Verdi {
    const char* tekst;
    std::optional<double> tall;
};
const Verdi kVerdier[] = {
    {"1e308", 1e308},       {"-1e308", -1e308},       {"1e15", 1e15},   {"-1e15", -1e15},
    {"nan", std::nullopt},  {"inf", std::nullopt},    {"2147483648", 2147483648.0},
    {"-2147483649", -2147483649.0},                   {"1e-320", 1e-320}, {"12abc", std::nullopt},
};

// A value inside the kind's usual range for a cell that shows none yet.
std::string Innenfor(RoadQuantity hva) {
    const PSL::RoadRangeRow& r = PSL::RoadRangeOf(hva);
    const double v = std::clamp(1.0, r.usualSmallest, r.usualLargest);
    return tkl::FormatNumber(v, 0);
}

TEST_F(TableWalkTest, EveryNumberCellOfEveryTableKeepsItsKind) {
    std::set<std::string> gaatt;  // "view: heading" of every cell typed into
    std::vector<std::string> tomme;  // the cells a blank clears
    for (const std::string& klasse : Visningsklasser()) {
        SCOPED_TRACE(klasse);
        ArrangertVindu* vindu = app_->VisVisning(klasse);
        QCoreApplication::processEvents();
        if (!vindu) continue;
        // The grids have no meta-object of their own: found among the widgets.
        std::vector<QPointer<QWidget>> grids;
        for (QWidget* w : vindu->findChildren<QWidget*>())
            if (dynamic_cast<TTableBox*>(w)) grids.emplace_back(w);
        for (const QPointer<QWidget>& vakt : grids) {
            auto* grid = dynamic_cast<TTableBox*>(vakt.data());
            if (!grid || !grid->isVisible() || !grid->GetList() || grid->GetList()->Count() == 0) continue;
            const std::string navn = klasse + " " + grid->objectName().toStdString();
            SCOPED_TRACE(navn);
            const auto* typed = dynamic_cast<const TypedCellGrid*>(grid);
            // Which (column, kind) pairs are met; a row is walked while it brings one.
            std::set<std::pair<int, int>> moett;
            const int rader = std::min(grid->GetList()->Count(), 120);
            for (int rad = 0; rad < rader; ++rad) {
                for (int k = 0; k < grid->GetColumnCount(); ++k) {
                    const TTableBox::Column* kolonne = grid->GetColumn(k);
                    if (!dynamic_cast<const TTableBox::NumericColumn*>(kolonne) || !grid->IsCellEditable(rad, k))
                        continue;
                    const std::string celle = navn + ": " + kolonne->GetHeading();
                    const std::optional<RoadQuantity> hva = typed ? typed->CellQuantityAt(rad, k) : std::nullopt;
                    if (!hva) {
                        ADD_FAILURE() << celle << " (row " << rad << ") has no kind";
                        moett.insert({k, -1});
                        continue;
                    }
                    if (!moett.insert({k, static_cast<int>(*hva)}).second) continue;
                    gaatt.insert(celle);
                    SCOPED_TRACE(celle + ", row " + std::to_string(rad));
                    const std::string nummer = "«" + tkl::owl::CleanLabel(kolonne->GetHeading()) + "» må være et tall.";
                    for (const Verdi& v : kVerdier) {
                        SCOPED_TRACE(v.tekst);
                        const Tilstand foer = Naa();
                        const std::string cellefoer = grid->GetCellText(rad, k);
                        bokser.Clear();
                        Skriv(*grid, rad, k, v.tekst);
                        const auto& vist = bokser.Shown();
                        if (!v.tall) {
                            ASSERT_EQ(vist.size(), 1u);
                            EXPECT_EQ(vist[0].text, nummer);
                        } else if (!PSL::InRoadRange(*hva, *v.tall) &&
                                   !(std::fabs(*v.tall) < 1 && !PSL::RoadRangeOf(*hva).whole)) {
                            // Refused in the words of its kind's range, quoting the text
                            // as it was typed.
                            ASSERT_EQ(vist.size(), 1u);
                            EXPECT_EQ(vist[0].text, PSL::TypedOutOfRoadRangeText(*hva, std::string_view(v.tekst)));
                        } else if (std::fabs(*v.tall) >= 1 && !PSL::InUsualRoadRange(*hva, *v.tall)) {
                            // Asked about, and "Nei" (the default) keeps what was.
                            ASSERT_GE(vist.size(), 1u);
                            EXPECT_EQ(vist[0].text, PSL::UnusualRoadValueQuestion(*hva, *v.tall));
                        } else {
                            // Taken (1e-320 as 0 at the column's decimals) or refused
                            // by the element itself; never shown as another number.
                            const std::string etter = grid->GetCellText(rad, k);
                            if (!(Naa() == foer)) {
                                const std::optional<double> vises = tkl::ParseTypedDecimal(etter);
                                ASSERT_TRUE(vises) << etter;
                                EXPECT_EQ(*vises, std::fabs(*v.tall) < 1 ? 0.0 : *v.tall) << etter;
                                Action::GlobalHistory::Instance()->Undo();
                                QCoreApplication::processEvents();
                            }
                            continue;
                        }
                        EXPECT_EQ(Naa(), foer);
                        EXPECT_EQ(grid->GetCellText(rad, k), cellefoer);
                    }
                    // Blank: refused as no number, or (by design) clearing the cell.
                    {
                        SCOPED_TRACE("blank");
                        const Tilstand foer = Naa();
                        const std::string cellefoer = grid->GetCellText(rad, k);
                        bokser.Clear();
                        if (!cellefoer.empty()) Skriv(*grid, rad, k, "");
                        if (!(Naa() == foer)) {
                            tomme.push_back(celle);
                            EXPECT_TRUE(bokser.Shown().empty());
                            Action::GlobalHistory::Instance()->Undo();
                            QCoreApplication::processEvents();
                        }
                        EXPECT_EQ(Kropp(), foer.kropp);
                        EXPECT_EQ(grid->GetCellText(rad, k), cellefoer);
                    }
                    // A value inside the range is taken.
                    {
                        SCOPED_TRACE("inside");
                        const std::string cellefoer = grid->GetCellText(rad, k);
                        const std::optional<double> naa = tkl::ParseTypedDecimal(cellefoer);
                        // The same number in other words (a blank before it), or for an
                        // empty cell a small one of the kind.
                        const std::string tekst = naa ? " " + cellefoer : Innenfor(*hva);
                        const std::size_t steg = Action::GlobalHistory::Instance()->Position();
                        bokser.Clear();
                        Skriv(*grid, rad, k, tekst);
                        // No refusal and no question of the range (a question of the
                        // element's own, as the typical section's variation, may come).
                        for (const auto& b : bokser.Shown()) {
                            EXPECT_EQ(b.text.find("utenfor det en parsell"), std::string::npos) << b.text;
                            EXPECT_EQ(b.text.find("et tall"), std::string::npos) << b.text;
                            EXPECT_EQ(b.text.find("uvanlig"), std::string::npos) << b.text;
                        }
                        if (naa) {
                            EXPECT_EQ(grid->GetCellText(rad, k), cellefoer);
                        }
                        if (Action::GlobalHistory::Instance()->Position() != steg) {
                            Action::GlobalHistory::Instance()->Undo();
                            QCoreApplication::processEvents();
                        }
                    }
                }
            }
        }
    }
    // The tables that hold number cells the user edits.
    for (const char* celle : {"class LedningerView", "class StikkrenneView", "class KostnaderView",
                              "class HorisontalkurvaturDataView", "class ProfilinndelingView"}) {
        const bool funnet = std::any_of(gaatt.begin(), gaatt.end(),
                                        [&](const std::string& g) { return g.rfind(celle, 0) == 0; });
        EXPECT_TRUE(funnet) << celle;
    }
    std::string liste;
    for (const std::string& g : gaatt) liste += "  " + g + "\n";
    std::string blanke;
    for (const std::string& t : tomme) blanke += "  " + t + "\n";
    RecordProperty("cells", liste);
    std::cout << "Cells walked:\n" << liste << "Blank clears:\n" << blanke;
}

}  // namespace table_walk
