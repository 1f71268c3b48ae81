// The stake-code dialogs: the check of a new code, adding it first or last,
// choosing the main road by row or by picking, and deleting codes.
#include "projectroad.h"
#include "testkit/dialogsteps.h"

#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakecodedlg.h"
#include "roadcore/model/stakedef.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"

#include "roadstore/stkcd.h"

#include <string>

namespace {

namespace step = suitetest::step;

using modeltest::P;
using StakeCodeDlgRows = std::vector<std::wstring>;

class StakeCodeDlgTest : public modeltest::ProjectRoadTest {};

TEST_F(StakeCodeDlgTest, NewCodesAreCheckedWithoutCaseAndNeverAsPaths) {
    CStringArray pairs;
    for (const wchar_t* item : {L"k", L"主线", L"A1", L"匝道"})
        pairs.Add(item);
    const std::wstring fifty(50, L'B');
    const struct {
        std::wstring code;
        bool anyCharacters;
        const wchar_t* refusal; // null: accepted
    } cases[] = {
        {L"   ", false, L"桩号代号不能为空! 请重输!"},
        {L"A-1", false, L"桩号代号只能由英文字母和数字组成! 请重输!"},
        {fifty + L"B", false, L"桩号代号不能超过50字符! 请重输!"},
        {fifty, false, nullptr},
        {L"K", false, L"输入的桩号代号不能与已有桩号代号重复! 请重输!"},
        {L" a1 ", false, L"输入的桩号代号不能与已有桩号代号重复! 请重输!"},
        {L"B2", false, nullptr},
        {L"路一", false, L"桩号代号只能由英文字母和数字组成! 请重输!"},
        {L"路一", true, nullptr},
        {L"A-1", true, nullptr},
        {L"a/b", true, L"桩号代号不能含有路径字符(/ \\ : ..)或控制字符! 请重输!"},
        {L"a\\b", true, L"桩号代号不能含有路径字符(/ \\ : ..)或控制字符! 请重输!"},
        {L"..", true, L"桩号代号不能含有路径字符(/ \\ : ..)或控制字符! 请重输!"},
        {L"a\tb", true, L"桩号代号不能含有路径字符(/ \\ : ..)或控制字符! 请重输!"},
    };
    for (const auto& c : cases) {
        const CString refusal = DL::StakeCodeRefusal(c.code.c_str(), c.anyCharacters, pairs);
        EXPECT_EQ(refusal, c.refusal != nullptr ? c.refusal : L"") << c.code;
    }
}

TEST_F(StakeCodeDlgTest, ANewCodeGoesFirstAsMainStakeOrLast) {
    const struct {
        std::wstring script;
        StakeCodeDlgRows rows;
    } cases[] = {
        {step::Lines({step::Set(CInputStakeDlg::IDC_CODE, L"B"), L"ok"}), {L"B=新路", L"k=主线"}},
        {step::Lines(
             {step::Set(CInputStakeDlg::IDC_CODE, L"B"), step::Uncheck(CInputStakeDlg::IDC_MAIN), L"ok"}),
         {L"k=主线", L"B=新路"}},
        {step::Lines({step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok", L"OK",
                      step::Set(CInputStakeDlg::IDC_CODE, L"B"), L"ok"}),
         {L"B=新路", L"k=主线"}}, // "K" beside "k" refused
        {step::Lines({step::Set(CInputStakeDlg::IDC_CODE, L"B"), L"cancel"}), {L"k=主线"}},
    };
    for (const auto& c : cases) {
        Roads({{L"k", L"主线"}});
        Script(c.script);
        CInputStakeDlg dialog;
        dialog.m_strRoadName = L"新路";
        dialog.DoModal();
        EXPECT_EQ(StoredRoads(), c.rows) << c.script;
    }
    EXPECT_TRUE(Shown(L"输入的桩号代号不能与已有桩号代号重复! 请重输!"));
}

TEST_F(StakeCodeDlgTest, TheSettingLetsAnyCharacterButPathsThrough) {
    Roads({});
    ASSERT_TRUE(DL::SetIniVal(L"桩号代号支持汉字", L"1", L"桩号"));
    Script(step::Lines({step::Set(CInputStakeDlg::IDC_CODE, L"a/b"), L"ok", L"OK",
                        step::Set(CInputStakeDlg::IDC_CODE, L"路一"), L"ok"}));
    CInputStakeDlg dialog;
    dialog.m_strRoadName = L"一路";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strStakeCode, L"路一");
    EXPECT_EQ(StoredRoads(), StakeCodeDlgRows{L"路一=一路"});
}

TEST_F(StakeCodeDlgTest, AFailedWriteIsShownAndTheDialogStays) {
    // No stake-code database in the project: nothing can be written.
    Script(step::Lines({step::Set(CInputStakeDlg::IDC_CODE, L"B"), L"ok", L"OK", L"cancel"}));
    CInputStakeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shown(L"桩号代号数据库写入失败"));
    m_checkMessageBoxes = false;
}

TEST_F(StakeCodeDlgTest, TheChosenRowBecomesTheMainStake) {
    Roads({{L"K", L"主线"}, {L"A", L"匝道A"}, {L"B", L"匝道B"}});
    Script(step::Lines({step::Choose(CDefineMainStakeDlg::IDC_LIST, 2), L"ok"}));
    CDefineMainStakeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(StoredRoads(), (StakeCodeDlgRows{L"B=匝道B", L"K=主线", L"A=匝道A"}));

    Script(step::Lines({step::Choose(CDefineMainStakeDlg::IDC_LIST, 1), L"cancel"}));
    CDefineMainStakeDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(StoredRoads(), (StakeCodeDlgRows{L"B=匝道B", L"K=主线", L"A=匝道A"}));
}

TEST_F(StakeCodeDlgTest, APickedUnlistedRoadGoesOnTop) {
    Roads({{L"K", L"主线"}});
    const AcDbObjectId listed = Line(P(0, 0), P(10, 0));
    const AcDbObjectId unlisted = Line(P(0, 20), P(10, 20));
    const AcDbObjectId bare = Line(P(0, 40), P(10, 40));
    ASSERT_TRUE(DL::WriteStakeDef(listed, L"k", L"", 0, 10, 1, false));
    HhqxGlobe::SetRoadInfo(listed, L"新主线", 60, 0);
    ASSERT_TRUE(DL::WriteStakeDef(unlisted, L"C", L"", 0, 10, 1, false));
    HhqxGlobe::SetRoadInfo(unlisted, L"三号路", 40, 7);

    // A road without stakes is asked again; the unlisted one is put first
    // and its stake record takes the road name.
    Script(step::Click(CDefineMainStakeDlg::IDC_PICK) + L"\n" + Pick(bare) + L"\n" + Pick(unlisted) +
           L"\nok");
    CDefineMainStakeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(Shown(L"请点取已经定义桩号的道路中心线:"));
    EXPECT_EQ(StoredRoads(), (StakeCodeDlgRows{L"C=三号路", L"K=主线"}));
    CString staked;
    ASSERT_TRUE(KV::EntGetData(unlisted, 1000, staked, L"DOZI_C"));
    EXPECT_EQ(staked, L"三号路");

    // A listed code (case ignored) takes the drawing's name; Esc at the pick
    // leaves the list.
    Script(step::Lines({step::Click(CDefineMainStakeDlg::IDC_PICK), L"<esc>",
                        step::Click(CDefineMainStakeDlg::IDC_PICK)}) +
           L"\n" + Pick(listed) + L"\nok");
    CDefineMainStakeDlg again;
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(StoredRoads(), (StakeCodeDlgRows{L"K=新主线", L"C=三号路"}));
}

TEST_F(StakeCodeDlgTest, DeletingEveryCodeEmptiesBothTables) {
    Roads({{L"K", L"主线"}, {L"A", L"匝道A"}});
    DL::ConnectTokv_stkcd();
    CStringArray chains;
    for (const wchar_t* item : {L"k", L"是", L"A", L"是"})
        chains.Add(item);
    ASSERT_TRUE(DL::WriteStkBC_Mdb(chains));
    DL::DisConnectkv_stkcd();

    Script(step::Lines(
        {step::Choose(CDelStakeDlg::IDC_LIST, 1), step::Click(CDelStakeDlg::IDC_DELETE), L"cancel"}));
    CDelStakeDlg one;
    one.DoModal();
    EXPECT_EQ(StoredRoads(), StakeCodeDlgRows{L"K=主线"});
    DL::ConnectTokv_stkcd();
    ASSERT_TRUE(DL::ReadStkBC_Mdb(chains));
    DL::DisConnectkv_stkcd();
    ASSERT_EQ(chains.GetSize(), 2);
    EXPECT_EQ(chains[0], L"k");

    Script(L"key enter\nkey enter\nOK\ncancel"); // Enter deletes; with no row left it asks for one
    CDelStakeDlg all;
    all.DoModal();
    EXPECT_TRUE(Shown(L"请选择要清除的桩号代号!"));
    EXPECT_EQ(StoredRoads(), StakeCodeDlgRows{});
    DL::ConnectTokv_stkcd();
    ASSERT_TRUE(DL::ReadStkBC_Mdb(chains));
    DL::DisConnectkv_stkcd();
    EXPECT_EQ(chains.GetSize(), 0);
}

} // namespace
