// The slope result editor over a road's drawing: the preview shows the
// side's ground line (colour 3) and, where soil is replaced, the ground
// after replacement (colour 9) as copies, and the drawing keeps nothing of
// them.
#include "sectionwork/hdmedit/hdmdsgndlg.h"
#include "sectionwork/sectiondraw/drawload.h"

#include "roadfiles.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HdmDsgnBaseTest : public drawtest::RoadFilesTest {};

TEST_F(HdmDsgnBaseTest, ThePreviewShowsCopiesOfTheSectionBaseAndLeavesTheDrawingAsItWas) {
    CHdmDraw draw;
    BatchUnit job;
    HdmDrawRequest request;
    request.stakeCode = drawtest::kRoadFilesCode;
    CString message;
    ASSERT_TRUE(FillHdmDraw(request, draw, job, message)) << platform::WideToUtf8(message.GetString());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const std::size_t before = suitetest::Entities(db).size();

    CHdmDsgnDlg dialog;
    dialog.m_records.Append(draw.results);
    dialog.m_strStakeCode = drawtest::kRoadFilesCode;
    dialog.m_pDraw = &draw;
    suitetest::OnOpenDriver<CHdmDsgnDlg> driver;
    std::vector<int> atZero, atTwenty;
    auto colours = [](CHdmDsgnDlg& open) {
        std::vector<int> shown;
        for (AcGiDrawable* drawable : acgs::Drawables(open.m_preview.view()))
            if (auto* entity = dynamic_cast<acgs::EntityDrawable*>(drawable))
                shown.push_back(entity->entity()->colorIndex());
        return shown;
    };
    driver.onOpen = [&](CHdmDsgnDlg& open) {
        atZero = colours(open);
        // The left slope of stake 20, where soil is replaced.
        HTREEITEM stake = open.m_tree.GetChildItem(open.m_tree.GetRootItem());
        stake = open.m_tree.GetNextSiblingItem(open.m_tree.GetNextSiblingItem(stake));
        open.SetCurrentItem(open.m_tree.GetChildItem(stake));
        atTwenty = colours(open);
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    dialog.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_EQ(atZero, (std::vector<int>{3, 1})) << "the ground copy, then the slope";
    EXPECT_EQ(atTwenty, (std::vector<int>{3, 9, 1}));
    EXPECT_EQ(suitetest::Entities(db).size(), before) << "the drawn base erased again";
}

} // namespace
