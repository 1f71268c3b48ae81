// The grade change point parameter form: its items, the texts it leaves
// out, its place beside the cursor and the checks of its OK.
#include "gradetest.h"

#include "gradeworks/sketch/gcpparamdlg.h"

#include "roadstore/brokenchain.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "hostui/hostwnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::CInputGCPParamDlg;
using gradeworks::sketch::GcpDrawRecord;

class GcpParamDlgTest : public gradetest::GradeTest {
protected:
    // A floating form (it deletes itself with its window) of a point at
    // stake 1150 between 1100 and 1200.
    CInputGCPParamDlg& Form(const CBrokenChain* chain) {
        // The form is not deleted here. A test that takes one has to end with DestroyWindow and
        // must not use the reference after that.
        auto* form = new CInputGCPParamDlg(acedGetAcadFrame(), chain);
        GcpDrawRecord record;
        record.m_dStake = 1150;
        record.m_dGroundElev = 101.25;
        record.m_dDesignElev = 102.5;
        record.m_dRadius = 3000;
        form->SetValues(record);
        form->SetStakeRange(1100, 1200);
        form->SetMaxRadius(5000);
        EXPECT_TRUE(form->Create(CInputGCPParamDlg::IDD, acedGetAcadFrame()));
        return *form;
    }
    // The ids are 1 for the stake, 2 for the ground elevation, 3 for the design elevation and 4
    // for the radius. The texts that a point may lack have 5 to 8.
    static CXTPPropertyGridItem& Item(CInputGCPParamDlg& form, UINT id) {
        CXTPPropertyGridItem* item = form.ParamCategory()->FindItem(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    static std::vector<UINT> ItemIds(CInputGCPParamDlg& form) {
        // The ids are collected in the order of the children, so a comparison also checks the
        // order in which the items stand in the form.
        std::vector<UINT> ids;
        CXTPPropertyGridItem* category = form.ParamCategory();
        for (int i = 0; i < category->GetChildCount(); ++i)
            ids.push_back(category->GetChild(i)->GetID());
        return ids;
    }
};

TEST_F(GcpParamDlgTest, TheFormShowsTheValuesAndOnlyTheTextsAPointHas) {
    CInputGCPParamDlg& form = Form(nullptr);
    ASSERT_NE(form.ParamCategory(), nullptr);
    EXPECT_TRUE(form.ParamCategory()->IsExpanded());
    EXPECT_EQ(Item(form, 1).GetCaption(), L"变坡点桩号");
    EXPECT_EQ(Item(form, 1).GetValue(), L"1150");
    EXPECT_EQ(Item(form, 2).GetValue(), L"101.25");
    EXPECT_TRUE(Item(form, 2).GetReadOnly());
    EXPECT_EQ(Item(form, 3).GetValue(), L"102.5");
    EXPECT_FALSE(Item(form, 3).GetReadOnly());
    EXPECT_EQ(Item(form, 4).GetValue(), L"3000");
    // Before ShowValues has been called there are no texts, and the form has just its four value
    // items.
    EXPECT_EQ(ItemIds(form), (std::vector<UINT>{1, 2, 3, 4}));
    GcpDrawRecord moved;
    moved.m_dStake = 1160;
    const struct {
        const char* label;
        const wchar_t* texts[4];
        std::vector<UINT> ids;
    } rows[] = {
        {"the first point", {L"", L"", L"", L"2.5"}, {1, 2, 3, 4, 8}},
        {"the last point", {L"", L"-1", L"", L""}, {1, 2, 3, 4, 6}},
        {"an interior point", {L"60", L"2.5", L"40", L"-1"}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // The rows run on one form, so items have to go as well as come: 8 gives way to 6, then all
    // four texts appear. The interior point comes last because the checks after the loop need item
    // 8.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        form.ShowValues(moved, row.texts[0], row.texts[1], row.texts[2], row.texts[3]);
        EXPECT_EQ(ItemIds(form), row.ids);
        EXPECT_EQ(Item(form, 1).GetValue(), L"1160");
    }
    EXPECT_EQ(Item(form, 8).GetCaption(), L"后坡度");
    EXPECT_TRUE(Item(form, 8).GetReadOnly());
    form.DestroyWindow();
}

TEST_F(GcpParamDlgTest, TheFormFollowsTheCursorAboveOrBelow) {
    CInputGCPParamDlg& form = Form(nullptr);
    ::SetCursorPos(400, 300);
    CRect r;
    // The form keeps 10 pixels from the cursor at (400, 300). Below it, the top edge is at 310;
    // above it, the bottom edge is at 290. The left edge is at 410 both times.
    form.FollowCursor(false);
    form.GetWindowRect(&r);
    EXPECT_EQ(r.left, 410);
    EXPECT_EQ(r.top, 310);
    form.FollowCursor(true);
    form.GetWindowRect(&r);
    EXPECT_EQ(r.left, 410);
    EXPECT_EQ(r.bottom, 290);
    EXPECT_TRUE(form.m_bAbove);
    form.DestroyWindow();
}

TEST_F(GcpParamDlgTest, OkChecksTheStakeTheElevationAndTheRadius) {
    CBrokenChain chains;
    // From continuous stake 1100 on, the written stake starts again at 1080, so 1150 is written as
    // 1130 in the chained form. A form with the chains has to turn that text back into 1150, while
    // one without them refuses it as no number.
    chains.AddOneBC(1100, 1080);
    const std::wstring chained = chains.GetBCStake(1150, false).GetString();
    // Each refused row has one wrong value, so its message can come from just one check. The two
    // small negative radii put the tolerance for zero between 0.0000005, which passes, and 0.001,
    // which doesn't.
    const struct {
        const char* label;
        bool chains;
        std::wstring stake, design, radius;
        const wchar_t* refusal; // null: accepted
        double acceptedStake;
    } rows[] = {
        {"plain numbers", false, L"1150", L"102.5", L"3000", nullptr, 1150},
        {"at the range's end", false, L"1200", L"102.5", L"0", nullptr, 1200},
        {"a chained stake with chains", true, chained, L"102.5", L"0", nullptr, 1150},
        {"a chained stake without chains", false, chained, L"102.5", L"0", L"桩号请输入数字。", 0},
        {"beyond the range", false, L"1201", L"102.5", L"0",
         L"您输入的桩号(=1201.000)超出了允许的桩号范围(1100.000~1200.000)，请检查。", 0},
        {"no elevation", false, L"1150", L"abc", L"0", L"设计标高请输入数字。", 0},
        {"no radius", false, L"1150", L"102.5", L"r", L"竖曲线半径请输入数字。", 0},
        {"a hair below zero", false, L"1150", L"102.5", L"-0.0000005", nullptr, 1150},
        {"a negative radius", false, L"1150", L"102.5", L"-0.001", L"竖曲线半径必须为正。", 0},
        {"a radius too large", false, L"1150", L"102.5", L"5000.5",
         L"您输入的竖曲线半径(=5000.500)超出了最大竖曲线半径(=5000.000)，请检查。", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The chains are declared outside the loop and so outlive each form that gets their
        // address.
        CInputGCPParamDlg& form = Form(row.chains ? &chains : nullptr);
        ASSERT_TRUE(Item(form, 1).Edit(row.stake.c_str()));
        ASSERT_TRUE(Item(form, 3).Edit(row.design.c_str()));
        ASSERT_TRUE(Item(form, 4).Edit(row.radius.c_str()));
        // Taken before the check, so that a message from an earlier row can't satisfy Shown.
        const size_t from = TranscriptSize();
        // The answer to the message has to be queued before ValidateAndAccept, which shows it. An
        // accepted row queues none, as nothing would take it.
        if (row.refusal != nullptr) Script(L"ok");
        GcpDrawRecord record;
        EXPECT_EQ(form.ValidateAndAccept(record), row.refusal == nullptr);
        if (row.refusal != nullptr) {
            EXPECT_TRUE(Shown(row.refusal, from));
        } else {
            EXPECT_NEAR(record.m_dStake, row.acceptedStake, 1e-9);
            EXPECT_NEAR(record.m_dDesignElev, 102.5, 1e-9);
            // The ground elevation is read-only and was not edited, so it has to come through from
            // the record that Form set.
            EXPECT_NEAR(record.m_dGroundElev, 101.25, 1e-9);
        }
        form.DestroyWindow();
    }
}

TEST_F(GcpParamDlgTest, TheModalDialogTakesItsValuesOnOkAndKeepsThemOnARefusal) {
    CInputGCPParamDlg dialog(acedGetAcadFrame(), nullptr);
    GcpDrawRecord record;
    record.m_dStake = 1150;
    record.m_dDesignElev = 102.5;
    record.m_dRadius = 800;
    dialog.SetValues(record);
    dialog.SetStakeRange(1100, 1200);
    dialog.SetMaxRadius(1000);
    Script(L"ok");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.m_recResult.m_dRadius, 800, 1e-9);
    // A radius beyond the largest: the message, the dialog stays.
    dialog.SetMaxRadius(500);
    // The first answer presses the dialog's OK, the second closes the message and the third
    // cancels the dialog. IDCANCEL therefore shows that the refused OK did not end DoModal.
    Script(L"ok\nok\ncancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
