// mod_rad: the kerb pieces at the arc's ends, the prompt with the old radius,
// the default and the cut maximum, the new fillet without the road data, the
// errors and the ways out, the reach of the search and the view put back.
#include "junctiontest.h"

#include "kerbfillet/fillets/kerbcorners.h"
#include "kerbfillet/radius/kerbradius.h"

#include "testkit/entities.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using kerbtest::Answer;
using kerbtest::At;
using kerbtest::kTol;
using kerbtest::Piece;
using kerbtest::Shows;

constexpr double kDeg = std::numbers::pi / 180;

// Each test draws the corner, sets the view and feeds all the answers through RunModRad, then
// searches the printed text and reads the pieces back. The view matters because the search for the
// pieces pans when an arc end is off screen.
class ModRadiusTest : public kerbtest::JunctionTest {
protected:
    // The corner (8, 10) filleted with radius 10: kerbs along y = 10 and
    // x = 8 from the tangent points, the arc about (18, 20) between them.
    void DrawFilletedCorner() {
        // The start angle 180 puts the arc's start at (18 - 10, 20) = (8, 20), an end of m_toS,
        // and 270 puts its end at (18, 10), an end of m_toE.
        m_toE = Line(18, 10, 100, 10);
        m_toS = Line(8, 20, 8, 100);
        m_arc = Arc(18, 20, 10, 180, 270);
    }
    // The pick point is the middle of the quarter arc, away from the ends where a kerb line meets
    // it: centre (18, 20) and radius 10 give about (10.93, 12.93).
    static std::wstring OnArc(double cx, double cy, double r) {
        return Answer(cx + r * std::cos(225 * kDeg), cy + r * std::sin(225 * kDeg));
    }
    static void ShowView(double x, double y, double height) {
        const AcGePoint3d c = At(x, y);
        const ads_point centre = {c.x, c.y, 0};
        ASSERT_EQ(acedCommand(RTSTR, L".zoom", RTSTR, L"c", RT3DPOINT, centre, RTREAL, height, RTNONE),
                  RTNORM);
    }
    std::wstring RunModRad(const std::wstring& answers) {
        Script(answers);
        Printed();
        EXPECT_EQ(Eval(L"(mod_rad)"), L"nil");
        return Printed();
    }
    std::vector<Piece> RoadArcs() const {
        std::vector<Piece> arcs;
        for (const Piece& p : Pieces(L"ROAD"))
            if (p.arc) arcs.push_back(p);
        return arcs;
    }
    // The largest radius drafting fits between the two kerb pieces.
    CString MaxText() const {
        ads_name s, e;
        acdbGetAdsName(s, m_toS);
        acdbGetAdsName(e, m_toE);
        const AcGePoint3d ps = At(8, 20), pe = At(18, 10);
        const double p1[3] = {ps.x, ps.y, 0}, p2[3] = {pe.x, pe.y, 0};
        bool isReal = false;
        double largest = 0;
        EXPECT_TRUE(kerbfillet::LargestFilletRadius(s, p1, e, p2, isReal, largest));
        EXPECT_TRUE(isReal);
        return kerbfillet::MaxRadiusText(largest);
    }

    AcDbObjectId m_toS, m_toE, m_arc;
};

// Radius 8 in the corner (8, 10) has its centre at (16, 18) and touches the kerbs at (8, 18) and
// (16, 10), which is where the second pick and the checks come from. The first prompt offers the
// arc's own 10 because no default is set yet; the second offers the 8 just entered. The same
// maximum is expected both times, although the first fillet has moved the ends of the kerb pieces.
TEST_F(ModRadiusTest, TheArcIsReplacedByTheFilletOfTheNewRadius) {
    DrawFilletedCorner();
    // With height 100 about (20, 20) both arc ends lie well inside the view, so the search does
    // not pan in this test.
    ShowView(20, 20, 100);
    const CString max = MaxText();
    // 8 at the first pick; the new arc picked again offers 8, then Esc at
    // the radius and Enter at the selection.
    const std::wstring printed = RunModRad(OnArc(18, 20, 10) + L"\n8\n" + OnArc(16, 18, 8) + L"\n<esc>\n\n");
    EXPECT_TRUE(Shows(printed, L"\n输入新的倒角半径(原半径 10.00 最大倒角半径 " +
                                   std::wstring(max.GetString()) + L")<10.00>:"))
        << platform::WideToUtf8(printed);
    EXPECT_TRUE(Shows(printed, L"(原半径 8.00 最大倒角半径 " + std::wstring(max.GetString()) + L")<8.00>:"))
        << platform::WideToUtf8(printed);
    const std::vector<Piece> arcs = RoadArcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].radius, 8, kTol);
    EXPECT_NEAR(arcs[0].from.x, 16, kTol);
    EXPECT_NEAR(arcs[0].from.y, 18, kTol);
    EXPECT_FALSE(arcs[0].tagged) << "the new fillet carries no road data";
    EXPECT_TRUE(kerbtest::HasLine(Pieces(L"ROAD"), AcGePoint3d(16, 10, 0), AcGePoint3d(100, 10, 0)));
}

// A rejected radius followed by Esc, Esc alone and a failed fillet lead back to the selection
// prompt, which Enter then leaves, hence two prompts; a picked line ends the command at once,
// hence one. Radius 0 passes the maximum check, so the arc is already erased when FILLET fails and
// is brought back by the second delete call.
TEST_F(ModRadiusTest, ErrorsAndWaysOutKeepTheArc) {
    const struct {
        const char* name;
        std::wstring answers;
        const wchar_t* message;
        int selections; // how often the selection prompt came
    } rows[] = {
        {"above the maximum", OnArc(18, 20, 10) + L"\n1000\n<esc>\n\n",
         L"\n倒角半径不能大于最大倒角半径! 请重输.", 2},
        {"Esc at the radius", OnArc(18, 20, 10) + L"\n<esc>\n\n", nullptr, 2},
        {"a line picked", Answer(50, 10), L"\n必需选弧道路", 1},
        {"a radius FILLET makes no arc of", OnArc(18, 20, 10) + L"\n0\n\n", L"\n倒角失败!", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        DrawFilletedCorner();
        ShowView(20, 20, 100);
        const std::wstring printed = RunModRad(row.answers);
        if (row.message != nullptr) {
            EXPECT_TRUE(Shows(printed, row.message)) << platform::WideToUtf8(printed);
        }
        size_t selections = 0;
        for (size_t at = printed.find(L"选择要修改的缘石"); at != std::wstring::npos;
             at = printed.find(L"选择要修改的缘石", at + 1))
            ++selections;
        EXPECT_EQ(selections, static_cast<size_t>(row.selections)) << platform::WideToUtf8(printed);
        const std::vector<Piece> arcs = RoadArcs();
        ASSERT_EQ(arcs.size(), 1u) << "the kerb corner is kept";
        EXPECT_NEAR(arcs[0].radius, 10, kTol);
        // The tag shows that this is the arc as drawn, since a new fillet would have had its road
        // data dropped.
        EXPECT_TRUE(arcs[0].tagged);
    }
}

TEST_F(ModRadiusTest, APieceCountsOnlyWhenItsNearerEndLiesWithinTheReach) {
    const struct {
        const char* name;
        double reach; // from the arc's start to the piece's nearer end
        bool found;
    } rows[] = {
        {"just within", kerbfillet::kPieceReach - 1e-6, true},
        {"just beyond", kerbfillet::kPieceReach + 1e-6, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        m_toE = Line(18, 10, 100, 10);
        // The search takes only what passes through the arc's end, so the line has to cross (8,
        // 20) with its ends to either side: about 49.364 below, at y = -29.364, and ten more than
        // that above, which makes the lower end the nearer one. The 1e-6 in the rows is far
        // coarser than the spacing of doubles near 3000000, so it survives the shift to the survey
        // point.
        m_toS = Line(8, 20 - row.reach, 8, 20 + row.reach + 10); // through the arc's start
        m_arc = Arc(18, 20, 10, 180, 270);
        ShowView(20, 20, 200);
        const std::wstring printed = RunModRad(OnArc(18, 20, 10) + (row.found ? L"\n<esc>\n\n" : L""));
        EXPECT_EQ(Shows(printed, L"\n弧道路两端必需各有一条道路"), !row.found)
            << platform::WideToUtf8(printed);
        EXPECT_EQ(Shows(printed, L"输入新的倒角半径"), row.found) << platform::WideToUtf8(printed);
    }
}

// The start (8, 20) is panned to first; from there (18, 10) is outside a view of height 10 as
// well, so the first row pans twice and must still return to the view before both. In the second
// row the command leaves by the error return, where the kept view's destructor does the zoom.
TEST_F(ModRadiusTest, AfterAPanTheViewIsBackAndNoNamedViewIsLeft) {
    const struct {
        const char* name;
        bool pieceAtStart;
        std::wstring after; // answers after the pick
    } rows[] = {
        {"both pieces found", true, L"\n<esc>\n\n"},
        {"no piece at the arc's start", false, L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        DrawFilletedCorner();
        if (!row.pieceAtStart) {
            AcDbObjectPointer<AcDbEntity> piece(m_toS, AcDb::kForWrite);
            ASSERT_EQ(piece.openStatus(), Acad::eOk);
            piece->erase();
        }
        ShowView(1000, 1000, 10); // the arc's ends far off screen
        RunModRad(OnArc(18, 20, 10) + row.after);
        AcGePoint3d centre;
        KV::GetCADVar(L"VIEWCTR", centre);
        EXPECT_NEAR(centre.x, kerbtest::kX0 + 1000, 1e-6);
        EXPECT_NEAR(centre.y, kerbtest::kY0 + 1000, 1e-6);
        EXPECT_NEAR(KV::GetCADDblVar(L"VIEWSIZE"), 10, 1e-6);
        EXPECT_EQ(Eval(L"(tblsearch \"VIEW\" \"zoomep\")"), L"nil");
    }
}

} // namespace
