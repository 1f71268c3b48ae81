// The module's border functions from LISP: a border drawn at a picked
// corner, and the border setup palette set made once and shown again.
#include "borders_test.h"
#include "testkit/entities.h"

#include "shell.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "hostui/palette.h"

namespace {

using borderstest::kE;
using borderstest::kN;

class BorderLispTest : public borderstest::BorderTest {
protected:
    void SetUp() override {
        BorderTest::SetUp();
        Catalogue({{3, L"Plan", L"Plan.dwg", L"Plan.sld", true}});
        // The module's own function, not the fixture's recorder.
        Eval(L"(setq DL_DrawBorder nil)");
        ASSERT_EQ(acedArxLoad(L"setupdesk"), RTNORM);
    }
    void TearDown() override {
        acedArxUnload(L"setupdesk");
        BorderTest::TearDown();
    }
    // The positions of the block references in model space.
    std::vector<AcGePoint3d> References() {
        std::vector<AcGePoint3d> found;
        suitetest::ForEachEntity<AcDbBlockReference>(
            Db(), [&](const AcDbBlockReference& reference) { found.push_back(reference.position()); });
        return found;
    }
};

TEST_F(BorderLispTest, ABorderIsDrawnAtThePickedCorner) {
    const struct {
        const wchar_t* call;
        const wchar_t* answer; // null: no question
        bool drawn;
    } rows[] = {
        {L"(dl_drawborder 1)", nullptr, false},
        {L"(dl_drawborder \"(3 7)\")", nullptr, false}, // no such style
        {L"(dl_drawborder \"(3 0)\")", L"", false},     // Enter at the corner
        {L"(dl_drawborder \"(\\\"3\\\" \\\"0\\\")\")", L"", false},
        {L"(dl_drawborder \"(3 0)\")", nullptr, true},
    };
    for (const auto& row : rows) {
        const std::size_t before = References().size();
        if (row.drawn)
            Answers({At(kE, kN)});
        else if (row.answer)
            Answers({row.answer});
        Eval(row.call);
        const std::vector<AcGePoint3d> after = References();
        ASSERT_EQ(after.size(), before + (row.drawn ? 1 : 0)) << platform::WideToUtf8(row.call);
        if (row.drawn) {
            EXPECT_NEAR(after.back().x, kE, 1e-6);
            EXPECT_NEAR(after.back().y, kN, 1e-6);
        }
    }
    EXPECT_TRUE(Shown(L"请点取图框左下角点"));
}

TEST_F(BorderLispTest, ThePaletteSetIsMadeOnceAndShownAgain) {
    ASSERT_EQ(g_pBorderPaletteSet, nullptr);
    Eval(L"(dl_bordersetup)");
    CAdUiPaletteSet* set = g_pBorderPaletteSet;
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsWindowVisible());
    EXPECT_EQ(set->GetPaletteCount(), 1);
    acedGetAcadFrame()->ShowControlBar(set, FALSE, FALSE);
    Eval(L"(dl_bordersetup)");
    EXPECT_EQ(g_pBorderPaletteSet, set);
    EXPECT_TRUE(set->IsWindowVisible());
}

} // namespace
