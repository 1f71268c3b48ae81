// The earthwork results dialog through the UI driver: the totals by average
// end areas with stakes left out, the clearing totals, the value texts, the
// area checks while typing, the questions on closing, and the save: what it
// proposes, records and keeps.
#include "sectionwork/hdmedit/tfjsdlg.h"

#include "roadstore/projmanager.h"

#include "hdmedittest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// The driver acting on the dialog once it is open, keeping the file names
// the file dialogs proposed.
class TfjsDriver : public suitetest::OnOpenDriver<CTfjsDlg> {
public:
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest& request) override {
        proposed.push_back(request.fileName);
        return OnOpenDriver::AskFiles(request);
    }
    std::vector<std::wstring> proposed;
};

// A record of the stake with `fill` m² of fast-lane fill and the clearing
// area of the cut part.
HDM::CEwkData TfjsRecord(double stake, double fill, double clearCut = 0) {
    HDM::CEwkData record;
    record.m_dStake = stake;
    record.m_dFillArea[0] = fill;
    record.m_dClearCut = clearCut;
    return record;
}

class TfjsDlgTest : public hdmedittest::HdmEditTest {
protected:
    std::vector<std::wstring> RoadCodes() const override { return {L"K", L"L"}; }
    void SetUp() override {
        HdmEditTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    // The dialog over the records of road K, as the calculate-and-draw
    // dialog opens it (saved).
    static void OverRecords(CTfjsDlg& dialog, std::initializer_list<HDM::CEwkData> records) {
        for (const HDM::CEwkData& r : records)
            dialog.m_records.Add(r);
        dialog.m_BC.SetStakeCode(L"K");
        dialog.m_strStakeCode = L"K";
        dialog.m_bSaved = TRUE;
    }
    static void Select(CTfjsDlg& dialog, std::initializer_list<int> entries) {
        dialog.m_listStakes.SetSel(-1, FALSE);
        for (int entry : entries)
            dialog.m_listStakes.SetSel(entry, TRUE);
    }
    static void WriteRecords(const wchar_t* path, std::initializer_list<HDM::CEwkData> records) {
        HDM::CEwkDataArray list;
        for (const HDM::CEwkData& r : records)
            list.Add(r);
        ASSERT_TRUE(HDM::WriteEwkFile(path, list));
    }
    TfjsDriver m_driver;
};

TEST_F(TfjsDlgTest, StakesLeftOutDropOnlyThePairsWithoutACountedEnd) {
    const struct {
        const char* label;
        std::initializer_list<int> leftOut;
        const wchar_t* total;
    } rows[] = {
        {"all counted", {}, L"800.0000"},
        {"the middle stake", {1}, L"800.0000"},
        {"the last two", {1, 2}, L"300.0000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CTfjsDlg dialog;
        OverRecords(dialog, {TfjsRecord(0, 10), TfjsRecord(20, 20), TfjsRecord(40, 30)});
        CString total;
        m_driver.onOpen = [&](CTfjsDlg& open) {
            EXPECT_EQ(open.m_strTotalFill, CString(L"800.0000"));
            Select(open, row.leftOut);
            Apply(open, step::Click(CTfjsDlg::IDC_TFJS_EXCLUDE));
            total = open.m_strTotalFill;
            Select(open, row.leftOut);
            Apply(open, step::Click(CTfjsDlg::IDC_TFJS_RESTORE));
            EXPECT_EQ(open.m_strTotalFill, CString(L"800.0000")) << "counted again";
        };
        Script(row.leftOut.size() == 0 ? L"cancel" : L"cancel\nno");
        dialog.DoModal();
        EXPECT_EQ(total, CString(row.total));
    }
}

TEST_F(TfjsDlgTest, AClearingAreaOfNoneDropsItsPairAndValuesShowWithoutTrailingZeros) {
    CTfjsDlg dialog;
    OverRecords(dialog, {TfjsRecord(0, 0, 2), TfjsRecord(20, 2.25, 4), TfjsRecord(40, 12.5, 0)});
    m_driver.onOpen = [](CTfjsDlg& open) {
        EXPECT_EQ(open.m_strTotalClearCut, CString(L"60.0000")) << "20 m of (2 + 4) / 2 only";
        EXPECT_EQ(open.m_strFill[0], CString(L"0."));
        open.m_listStakes.SetSel(-1, FALSE);
        open.m_listStakes.SetSel(1, TRUE);
        open.m_listStakes.SetCaretIndex(1);
        open.SendMessage(WM_COMMAND, MAKEWPARAM(CTfjsDlg::IDC_TFJS_STAKES, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(open.m_listStakes.GetSafeHwnd()));
        EXPECT_EQ(open.m_strFill[0], CString(L"2.25"));
        EXPECT_EQ(open.m_strClearCut, CString(L"4."));
    };
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(TfjsDlgTest, AnAreaThatIsNoNumberIsRefusedAndLeavesTheSum) {
    CTfjsDlg dialog;
    OverRecords(dialog, {TfjsRecord(0, 10), TfjsRecord(20, 20)});
    m_driver.onOpen = [](CTfjsDlg& open) {
        Apply(open, step::Set(CTfjsDlg::kFillEdits[1], L"abc"));
        EXPECT_TRUE(Said(L"填挖面积必须是合法的实数!"));
        EXPECT_EQ(open.m_strFillSum, CString(L"10."));
        Apply(open, step::Set(CTfjsDlg::kFillEdits[1], L"2.5"));
        EXPECT_EQ(open.m_strFillSum, CString(L"12.5"));
    };
    Script(L"ok\ncancel");
    dialog.DoModal();
    EXPECT_DOUBLE_EQ(dialog.m_records[0].m_dFillArea[1], 0) << "typing alone changes no record";
}

TEST_F(TfjsDlgTest, ClosingAsksOnlyAfterAChangeAndSavingUnchangedDoesNothing) {
    WriteRecords(L"T:\\Prj\\K.ewk", {TfjsRecord(0, 10), TfjsRecord(20, 20)});
    CTfjsDlg loaded;
    loaded.m_nLoadAtStart = 1;
    loaded.m_strLoadPath = L"T:\\Prj\\K.ewk";
    m_driver.onOpen = [](CTfjsDlg& open) {
        EXPECT_EQ(open.m_listStakes.GetCount(), 2);
        Apply(open, step::Click(CTfjsDlg::IDC_TFJS_SAVE)); // no file dialog
    };
    Script(L"cancel");
    loaded.DoModal();
    EXPECT_EQ(loaded.m_nLoadResult, 0);
    EXPECT_FALSE(Said(L"修改数据尚未保存"));
    EXPECT_TRUE(m_driver.proposed.empty());

    CTfjsDlg changed;
    OverRecords(changed, {TfjsRecord(0, 10)});
    m_driver.onOpen = [](CTfjsDlg& open) { Apply(open, step::Click(CTfjsDlg::IDC_TFJS_CONFIRM)); };
    Script(L"cancel\nno");
    changed.DoModal();
    EXPECT_TRUE(Said(L"修改数据尚未保存，保存吗?"));
}

TEST_F(TfjsDlgTest, AConfirmedStakeKeepsItsComponentsThroughSaveAndReload) {
    HDM::CEwkData record = TfjsRecord(0, 10);
    HDM::CEwkDMData component;
    component.m_dFillLength = 3.5;
    record.m_leftDM.Add(component);
    record.m_dAltClearCut = 1.25;
    CTfjsDlg dialog;
    OverRecords(dialog, {record, TfjsRecord(20, 20)});
    m_driver.onOpen = [](CTfjsDlg& open) {
        Apply(open, step::Set(CTfjsDlg::kCutEdits[5], L"7"));
        Apply(open, step::Click(CTfjsDlg::IDC_TFJS_CONFIRM));
        Apply(open, step::Click(CTfjsDlg::IDC_TFJS_SAVE));
    };
    Script(L"file T:\\Prj\\K.ewk\ncancel");
    dialog.DoModal();
    HDM::CEwkDataArray read;
    ASSERT_TRUE(HDM::ReadEwkFile(L"T:\\Prj\\K.ewk", read));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_DOUBLE_EQ(read[0].m_dCutArea[5], 7);
    ASSERT_EQ(read[0].m_leftDM.GetSize(), 1);
    EXPECT_DOUBLE_EQ(read[0].m_leftDM[0].m_dFillLength, 3.5);
    EXPECT_DOUBLE_EQ(read[0].m_dAltClearCut, 1.25);
    CString recorded;
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eEwk, L"K", recorded, true));
    EXPECT_EQ(recorded, CString(L"T:\\Prj\\K.ewk"));
}

TEST_F(TfjsDlgTest, AnotherRoadsFileIsProposedAndRecordedUnderThatRoad) {
    WriteRecords(L"T:\\Prj\\L-old.ewk", {TfjsRecord(0, 10), TfjsRecord(20, 20)});
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eEwk, L"L", L"T:\\Prj\\L-old.ewk"));
    CTfjsDlg dialog;
    dialog.m_nLoadAtStart = 1;
    dialog.m_strLoadPath = L"T:\\Prj\\L-old.ewk";
    m_driver.onOpen = [](CTfjsDlg& open) {
        EXPECT_EQ(open.m_strStakeCode, CString(L"L"));
        // The road's file gone meanwhile: the save is recorded as its file.
        std::filesystem::remove(Native(L"T:\\Prj\\L-old.ewk"));
        Apply(open, step::Click(CTfjsDlg::IDC_TFJS_CONFIRM));
        Apply(open, step::Click(CTfjsDlg::IDC_TFJS_SAVE));
    };
    Script(L"file T:\\Prj\\L-new.ewk\ncancel");
    dialog.DoModal();
    ASSERT_EQ(m_driver.proposed.size(), 1u);
    EXPECT_EQ(m_driver.proposed[0], L"T:\\Prj\\L.ewk");
    CString recorded;
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eEwk, L"L", recorded, true));
    EXPECT_EQ(recorded, CString(L"T:\\Prj\\L-new.ewk"));
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eEwk, L"K")) << "nothing under the main road";
}

TEST_F(TfjsDlgTest, AFailedWriteKeepsTheDialogAndItsEdits) {
    std::filesystem::create_directories(Native(L"T:\\Prj\\dir.ewk"));
    CTfjsDlg dialog;
    OverRecords(dialog, {TfjsRecord(0, 10)});
    m_driver.onOpen = [](CTfjsDlg& open) {
        Apply(open, step::Set(CTfjsDlg::kFillEdits[0], L"15"));
        Apply(open, step::Click(CTfjsDlg::IDC_TFJS_CONFIRM));
    };
    // 退出 → 是 → the file → the writer's message; the dialog stays; 退出 → 否.
    Script(L"cancel\nyes\nfile T:\\Prj\\dir.ewk\nok\ncancel\nno");
    m_checkMessageBoxes = false;
    dialog.DoModal();
    EXPECT_FALSE(dialog.m_bSaved);
    EXPECT_DOUBLE_EQ(dialog.m_records[0].m_dFillArea[0], 15);
    EXPECT_EQ(m_driver.proposed.size(), 1u);
}

TEST_F(TfjsDlgTest, AFileThatDoesNotReadAtStartClosesTheDialogWithMinusOne) {
    suitetest::WriteText(L"T:\\Prj\\bad.ewk", L"no earthwork");
    CTfjsDlg dialog;
    dialog.m_nLoadAtStart = 1;
    dialog.m_strLoadPath = L"T:\\Prj\\bad.ewk";
    m_checkMessageBoxes = false;
    Script(L"ok");
    dialog.DoModal();
    EXPECT_EQ(dialog.m_nLoadResult, -1);
    EXPECT_FALSE(Said(L"修改数据尚未保存"));
}

} // namespace
