// The sample's drawings printed from the running program (Fil/Utskrift, every
// drawing, on a printer that records each page's calls), read as a user reads the
// sheets:
//   - on the cross-section sheet the offset numbers under each section stand clear
//     of every black line of it (terrain, road, ditches and their bottoms);
//   - on the longitudinal profile's sheets every band's texts stay inside the
//     band's cells and clear of each other in their row, each height is written
//     once, and no height of the profile's grid stands in the row of its stations;
//     the last sheet (a few metres of road) too.

#include "tests/app/gui/TavoFixture.h"

#include "platform/MessageBox.h"
#include "platform/RecordingPrinter.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Point;
using platform::RecordedCall;

// A box on the page (logical units, y up).
struct Boks {
    int x0, y0, x1, y1;
    bool Over(const Boks& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

std::ostream& operator<<(std::ostream& ut, const Boks& b) {
    return ut << "(" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", " << b.y1 << ")";
}

// Whether the segment p-q runs through the box (touching its edge is not through).
bool Gjennom(Point p, Point q, const Boks& b) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const auto klipp = [&](double d, double n) {
        if (d == 0.0) return n > 0.0;
        const double t = n / d;
        if (d < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 < t1;
    };
    return klipp(-dx, p.x - b.x0) && klipp(dx, b.x1 - p.x) && klipp(-dy, p.y - b.y0) && klipp(dy, b.y1 - p.y);
}

// A text of a page and the box its letters take on the recording printer (letters
// half their height wide, an ascent of four fifths of the cell); a turned text's box
// stands on its reference point.
struct Tekst {
    const RecordedCall* kall;
    Boks boks;
};

Tekst TekstAv(const RecordedCall& c) {
    const int h = std::abs(c.font.height);
    const int bredde = static_cast<int>(c.text.size()) * h / 2;
    const Point p = c.points.at(0);
    const unsigned vannrett = c.textAlign & (platform::TA_CENTER | platform::TA_RIGHT);
    if (c.font.escapement == 900) return {&c, {p.x - h * 4 / 5, p.y, p.x + h / 5, p.y + bredde}};
    int x0 = p.x;
    if (vannrett == platform::TA_CENTER) x0 = p.x - bredde / 2;
    else if (vannrett == platform::TA_RIGHT) x0 = p.x - bredde;
    int y0 = p.y;  // the baseline
    if (c.textAlign & platform::TA_BOTTOM) y0 = p.y + h / 5;
    else if (!(c.textAlign & platform::TA_BASELINE)) y0 = p.y - h * 4 / 5;  // the top
    return {&c, {x0, y0, x0 + bredde, y0 + h * 4 / 5}};
}

std::vector<Tekst> Tekster(const platform::RecordedPage& side) {
    std::vector<Tekst> t;
    for (const RecordedCall& c : side.calls)
        if (c.kind == RecordedCall::Kind::TextOut && !c.text.empty()) t.push_back(TekstAv(c));
    return t;
}

class DrawingSheetsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        utskriftsvinduer_.emplace();
        StartPaaEksempelet(EksempelKopi());
    }
    void TearDown() override {
        EXPECT_EQ(modaltest::GlemVentende(), 0u) << "a scripted dialog never showed";
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }
    UtskriftBatch& Batch() const { return dynamic_cast<UtskriftBatch&>(app_->GiParsell()->GiTegninger()); }

    // Fil/Utskrift, OK: every drawing printed; the pages of drawing i.
    std::vector<platform::RecordedPage> SkrivUt(std::size_t i) {
        platform::ScriptedMessageBoxes bokser;
        std::vector<platform::RecordingPrinter*> printere;
        for (std::size_t j = 0; j < Batch().Antall(); ++j)
            printere.push_back(static_cast<platform::RecordingPrinter*>(&Batch().GiJobb(j)->GiSkriver()->GiPrinter()));
        modaltest::VedNesteModal([](QWidget* w) {
            auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
            ASSERT_NE(d, nullptr);
            d->EvCommand(StandardDialog::IDOK);
        });
        Kjoer(Meny("&Fil"), "&Utskrift...");
        for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
        if (i >= printere.size() || printere[i]->Documents().size() != 1u) {
            ADD_FAILURE() << "drawing " << i << " not printed once";
            return {};
        }
        return printere[i]->Documents()[0].pages;
    }

    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

// Under every cross-section the grid writes the offsets (grey, 3 mm, centred on their
// line); no black line of the section (terrain, road, ditches) runs through one.
TEST_F(DrawingSheetsTest, TheCrossSectionSheetsOffsetNumbersStandClearOfTheSection) {
    const std::vector<platform::RecordedPage> sider = SkrivUt(0);
    ASSERT_GE(sider.size(), 3u);
    std::size_t tall = 0;
    for (std::size_t n = 0; n < sider.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        std::vector<Tekst> sideavstander;
        for (const Tekst& t : Tekster(sider[n]))
            if (t.kall->font.height == -30 && t.kall->textColour == platform::RGB(128, 128, 128) &&
                t.kall->textAlign == (platform::TA_BASELINE | platform::TA_CENTER))
                sideavstander.push_back(t);
        tall += sideavstander.size();
        for (const RecordedCall& c : sider[n].calls) {
            if (c.pen.colour != platform::RGB(0, 0, 0) || (c.pen.style & platform::PS_STYLE_MASK) == platform::PS_NULL)
                continue;
            std::vector<std::pair<Point, Point>> streker;
            if (c.kind == RecordedCall::Kind::LineTo && c.points.size() == 2) streker.emplace_back(c.points[0], c.points[1]);
            if (c.kind == RecordedCall::Kind::Polyline)
                for (std::size_t i = 1; i < c.points.size(); ++i) streker.emplace_back(c.points[i - 1], c.points[i]);
            for (const auto& [p, q] : streker)
                for (const Tekst& t : sideavstander)
                    EXPECT_FALSE(Gjennom(p, q, t.boks))
                        << "\"" << t.kall->text << "\" " << t.boks << " under (" << p.x << ", " << p.y << ") - (" << q.x
                        << ", " << q.y << ")";
        }
    }
    EXPECT_GT(tall, 100u) << "the offsets under the sections";
}

// Every sheet of the longitudinal profile, its last one of a few metres too: each
// band's texts stay inside the band's cells and clear of each other in their row, a
// height band writes each station's height once, and the profile's grid writes no
// height in the row of its stations.
TEST_F(DrawingSheetsTest, TheLongitudinalProfilesBandTextsStayReadableOnEverySheetTheShortLastOneToo) {
    const std::vector<platform::RecordedPage> sider = SkrivUt(1);
    auto& jobb = dynamic_cast<LengdeprofilUtskrift&>(*Batch().GiJobb(1));
    ASSERT_EQ(sider.size(), jobb.GiSider().size());
    ASSERT_GE(sider.size(), 2u);
    const int n = static_cast<int>(sider.size());
    // The last sheet holds a few metres of road: shorter than its band's texts.
    ASSERT_LT(jobb.GiSideslutt(n) - jobb.GiSidestart(n), 20.0);
    LengdeprofilUtskriftTegner& tegner = jobb.GiProfiltegner();
    for (int s = 1; s <= n; ++s) {
        SCOPED_TRACE("page " + std::to_string(s));
        const std::vector<Tekst> tekster = Tekster(sider[static_cast<std::size_t>(s - 1)]);
        for (const LengdeprofilUtskriftTegner::Plassering& p : tegner.Plasser(jobb.GiSidestart(s), jobb.GiSideslutt(s))) {
            const platform::Rect& r = p.rekt;
            SCOPED_TRACE(p.rubrikk->GiTittel());
            const Boks innhold{r.left + tegner.tittelbredde, r.bottom, r.right, r.top};
            if (dynamic_cast<LengdeprofilRubrikk*>(p.rubrikk)) {
                // The grid's x labels (the stations) along the bottom, its y labels
                // (the heights) at the left: no height in the stations' row.
                std::vector<Boks> stasjoner, hoeyder;
                for (const Tekst& t : tekster) {
                    if (t.kall->font.height != -25 || t.kall->textColour != platform::RGB(128, 128, 128)) continue;
                    const Point q = t.kall->points.at(0);
                    if (q.y < r.bottom || q.y > r.top) continue;
                    if (t.kall->textAlign == (platform::TA_BASELINE | platform::TA_CENTER)) stasjoner.push_back(t.boks);
                    if (t.kall->textAlign == (platform::TA_TOP | platform::TA_LEFT)) hoeyder.push_back(t.boks);
                }
                ASSERT_FALSE(stasjoner.empty());
                ASSERT_FALSE(hoeyder.empty());
                for (const Boks& h : hoeyder)
                    for (const Boks& st : stasjoner) EXPECT_GE(h.y0, st.y1) << "height " << h << " among the stations";
                continue;
            }
            std::vector<Tekst> iBand;
            for (const Tekst& t : tekster) {
                const Point q = t.kall->points.at(0);
                if (q.y <= r.bottom || q.y >= r.top || q.x <= innhold.x0 || q.x >= innhold.x1) continue;
                iBand.push_back(t);
            }
            for (std::size_t i = 0; i < iBand.size(); ++i) {
                const Tekst& a = iBand[i];
                EXPECT_GE(a.boks.x0, innhold.x0) << a.kall->text;
                EXPECT_LE(a.boks.x1, innhold.x1) << a.kall->text;
                for (std::size_t j = i + 1; j < iBand.size(); ++j) {
                    const Tekst& b = iBand[j];
                    EXPECT_FALSE(a.boks.Over(b.boks)) << "\"" << a.kall->text << "\" " << a.boks << " over \""
                                                      << b.kall->text << "\" " << b.boks;
                    // A height read upwards beside its line, and the same height on
                    // the other side of it: one station's height written twice.
                    const int h = std::abs(a.kall->font.height);
                    if (a.kall->font.escapement == 900 && b.kall->font.escapement == 900 && a.kall->text == b.kall->text) {
                        EXPECT_GT(std::abs(a.boks.x0 - b.boks.x0), 3 * h) << "\"" << a.kall->text << "\" twice";
                    }
                }
            }
        }
    }
}
