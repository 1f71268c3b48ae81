// The clean-up tools on two neighbouring junctions: one kind erased by
// dljck_deletetools, the dialog's kinds inside and outside by
// dljck_cleanup, and the dialog's enabling and kinds.
#include "junctionwork/calclines/cleanup.h"

#include "junctionwork/dialogs/cleardlg.h"
#include "junctionwork/model/crosswayset.h"

#include "junctiontest.h"

#include "roadcore/frame/cadview.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/codepage.h"
#include "base/format.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using junctionwork::CClearDlg;
using junctiontest::kX0;
using junctiontest::kY0;
namespace step = suitetest::step;

// Draws two square junctions side by side with entities at known places, runs the clean-up
// commands on one of them and checks by name which entities were erased. Coordinates are written
// relative to kX0 and kY0. Here turns them into drawing points and PickAt into the typed answer to
// a point prompt. Input is queued with Script before Eval runs the command that reads it: first
// the boundary pick, then the dialog steps if the command opens a dialog. The last test opens the
// dialog directly, without a drawing.
AcGePoint3d Here(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}
// The text carries no line break, so callers append one to finish the answer.
std::wstring PickAt(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}

// Junctions fills m_ids with one entry per drawn entity, and the tests look the results up by
// those names. The boundaries themselves are not in the map, so loops over it do not check them.
class CleanupTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        // Add assigns layers by name, which fails for a layer that does not exist, so these must
        // be created before anything is drawn.
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKBK", L"PP-DL-JCKDGX", L"PP-DL-JCKJSX",
                                     L"JCK-CalcLineDim", L"PP-DL-JCKFZ", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    // Takes over a newly allocated entity, puts it in the drawing and closes it; callers keep only
    // the id, since the pointer must not be used after close. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Square(double x, double y, double size) {
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + x + corners[i][0], kY0 + y + corners[i][1]));
        // Closing supplies the fourth side, from (0, size) back to (0, 0). PickAt(0, 25) lands in
        // the middle of that side of junction A, so an open polyline would have nothing under the
        // pick.
        pline->setClosed(true);
        return Add(pline, L"PP-DL-JCKBJ");
    }
    static AcDbObjectId Line(double x1, double y1, double x2, double y2, const wchar_t* layer) {
        return Add(new AcDbLine(Here(x1, y1), Here(x2, y2)), layer);
    }
    static AcDbObjectId Text(double x, double y, const wchar_t* layer) {
        return Add(new AcDbText(Here(x, y), L"1.00", AcDbObjectId::kNull, 0.5, 0), layer);
    }
    static AcDbObjectId Face(double x, double y) {
        return Add(new AcDbFace(Here(x, y), Here(x + 2, y), Here(x + 2, y + 2), Here(x, y + 2)), L"PP-DL-JCKFZ");
    }
    // If the lookup itself fails, the check reports it and the result stays false.
    static bool Erased(AcDbObjectId id) {
        bool erased = false;
        EXPECT_TRUE(KV::IsErased(id, erased));
        return erased;
    }
    // Junction A at the origin with one of each kind; B beside it with a
    // board line and a face; a board line and a face outside both.
    void Junctions() {
        m_a = Square(0, 0, 50);
        m_ids[L"board"] = Line(10, 10, 40, 10, L"PP-DL-JCKBK");
        m_ids[L"contour"] = Line(10, 20, 40, 20, L"PP-DL-JCKDGX");
        m_ids[L"contour label"] = Text(20, 22, L"PP-DL-JCKDGX");
        m_ids[L"calc line"] = Line(10, 30, 40, 30, L"PP-DL-JCKJSX");
        m_ids[L"calc label"] = Text(20, 32, L"JCK-CalcLineDim");
        m_ids[L"face"] = Face(20, 40);
        Square(100, 0, 50);
        m_ids[L"B board"] = Line(110, 10, 140, 10, L"PP-DL-JCKBK");
        // Runs from x = 140 to 160 across B's right side at x = 150, so one half is inside B and
        // the other outside.
        m_ids[L"B crossing board"] = Line(140, 20, 160, 20, L"PP-DL-JCKBK");
        m_ids[L"B face"] = Face(120, 40);
        // Strays sit in the gap between A, which ends at x = 50, and B, which starts at x = 100.
        m_ids[L"stray board"] = Line(70, 10, 80, 10, L"PP-DL-JCKBK");
        m_ids[L"stray face"] = Face(70, 40);
        // The view takes in everything drawn, which reaches from x = 0 to 160 and from y = 0 to
        // 50.
        CadView::CCadView::SetCurrentView(Here(-20, -20), Here(200, 100), 1);
    }
    AcDbObjectId m_a;
    std::map<std::wstring, AcDbObjectId> m_ids;
};

// Each row starts from a fresh drawing and checks every name in m_ids, so erasing too much fails
// as well as erasing too little. B's board line and the stray one must survive the row for kind 2
// although they are of the same kind.
TEST_F(CleanupTest, DeleteToolsErasesOneKindOfTheJunction) {
    const struct {
        const char* what;
        const wchar_t* call;
        std::vector<const wchar_t*> erased;
    } rows[] = {
        {"contours with their labels", L"(dljck_deletetools 8)", {L"contour", L"contour label"}},
        {"board lines only", L"(dljck_deletetools 2)", {L"board"}},
        {"the calculation line labels", L"(dljck_deletetools 111)", {L"calc label"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Removes what the previous row left, boundaries included; otherwise a second square would
        // lie exactly on the first and the pick would meet two boundaries.
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // The old ids now refer to erased entities.
        m_ids.clear();
        Junctions();
        Script(PickAt(0, 25) + L"\n");
        EXPECT_EQ(Eval(row.call), L"T");
        for (const auto& [name, id] : m_ids) {
            bool expected = false;
            // The row's names are matched by text, because name is a std::wstring and the
            // comparison is by content.
            for (const wchar_t* e : row.erased)
                expected = expected || name == e;
            EXPECT_EQ(Erased(id), expected) << platform::WideToUtf8(name);
        }
    }
    // Emptied so that the message found below can only come from the next call.
    acedClearCommandLineText();
    // A real number is refused even when its value is whole; the kind must be an integer.
    EXPECT_EQ(Eval(L"(dljck_deletetools 5.0)"), L"nil");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"\n错误：参数不匹配"), std::wstring::npos);
    EXPECT_EQ(Eval(L"(dljck_deletetools)"), L"nil");
}

TEST_F(CleanupTest, CleanupErasesInsideAndOutsideButNotANeighboursEntities) {
    Junctions();
    // Outside only, boards and faces: the stray ones go, B's stay, even the
    // board line that crosses B's boundary.
    Script(PickAt(0, 25) + L"\n" +
           step::Lines({step::Uncheck(CClearDlg::IDC_CONTOURS), step::Uncheck(CClearDlg::IDC_CALCLINES), L"ok"}) +
           L"\n");
    // Inside is left unchecked here, so A's own board line and face must stay too.
    Eval(L"(dljck_cleanup)");
    for (const auto& [name, erased] : std::map<std::wstring, bool>{{L"stray board", true},
                                                                  {L"stray face", true},
                                                                  {L"B board", false},
                                                                  {L"B crossing board", false},
                                                                  {L"B face", false},
                                                                  {L"board", false},
                                                                  {L"face", false}})
        EXPECT_EQ(Erased(m_ids[name]), erased) << platform::WideToUtf8(name);

    // Both boxes clear: nothing at all.
    Script(PickAt(0, 25) + L"\n" + step::Lines({step::Uncheck(CClearDlg::IDC_OUTSIDE), L"ok"}) + L"\n");
    // The kinds are still checked in this run, but without a range they select nothing.
    Eval(L"(dljck_cleanup)");
    EXPECT_FALSE(Erased(m_ids[L"board"]));
    EXPECT_FALSE(Erased(m_ids[L"B board"]));

    // Inside: the junction's own kinds.
    Script(PickAt(0, 25) + L"\n" + step::Lines({step::Check(CClearDlg::IDC_INSIDE), step::Uncheck(CClearDlg::IDC_OUTSIDE), L"ok"}) +
           L"\n");
    Eval(L"(dljck_cleanup)");
    // The contour and the calculation line go although the first run unchecked their kinds: each
    // run opens with the default kinds again.
    for (const wchar_t* name : {L"board", L"contour", L"calc line", L"face"})
        EXPECT_TRUE(Erased(m_ids[name])) << platform::WideToUtf8(name);
    EXPECT_FALSE(Erased(m_ids[L"B board"]));
    // The label has its own layer, JCK-CalcLineDim, and its own kind, so it stays when its
    // calculation line is erased.
    EXPECT_FALSE(Erased(m_ids[L"calc label"]));
}

TEST_F(CleanupTest, TheDialogEnablesWhatCanBeErasedAndJoinsTheKinds) {
    suitetest::OnOpenDriver<CClearDlg> driver;
    struct Seen {
        bool kindsEnabled, rangeEnabled;
    };
    std::vector<Seen> seen;
    // Runs as each dialog opens, before the scripted steps change anything, so it records the
    // initial state. Comparing with FALSE gives a real bool; a BOOL in these braces would be a
    // narrowing conversion.
    driver.onOpen = [&](CClearDlg& dialog) {
        seen.push_back({dialog.GetDlgItem(CClearDlg::IDC_BOARDS)->IsWindowEnabled() != FALSE,
                        dialog.GetDlgItem(CClearDlg::IDC_RANGE_VIEW)->IsWindowEnabled() != FALSE});
    };
    ui::SetDriver(&driver);
    {
        Script(step::Lines({step::Uncheck(CClearDlg::IDC_OUTSIDE), L"ok"}));
        CClearDlg dialog;
        // OK is accepted with both range boxes clear, and the kinds are still joined into
        // m_nKinds.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(dialog.m_bInside);
        EXPECT_FALSE(dialog.m_bOutside);
        // The defaults: boards, contours, calculation lines, faces.
        EXPECT_EQ(dialog.m_nKinds, junctionwork::kBoardLine | junctionwork::kContour | junctionwork::kCalcLine |
                                       junctionwork::kSurface3d);
        EXPECT_EQ(dialog.m_nRange, 0);
    }
    {
        Script(step::Lines({step::Check(CClearDlg::IDC_CONTROLPOINTS), step::Uncheck(CClearDlg::IDC_SURFACE), L"cancel"}));
        CClearDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Cancel leaves m_nKinds at 0 in spite of the box checked before it: the boxes are only
        // read on OK.
        EXPECT_EQ(dialog.m_nKinds, 0);
    }
    // The driver is a local object, so it is unregistered before the ASSERT below, which could
    // leave the test early.
    ui::SetDriver(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].kindsEnabled); // outside checked at first
    EXPECT_TRUE(seen[0].rangeEnabled);
}

} // namespace
