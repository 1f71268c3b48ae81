// The band table settings dialog by the UI driver: the file it opens and
// writes, the list's edits and buttons, the refusals; the header column's
// layout and template; "预览" with its edit in the drawing and `bye`; the
// profile drawing dialog's "纵断表头定制".
#include "gradetest.h"

#include "gradeworks/bandeditor/bandtemplate.h"
#include "gradeworks/bandeditor/zdbtdlg.h"
#include "gradeworks/elevations/bandsettings.h"
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "roadstore/projmanager.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"
#include "testkit/install.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "ui/driver.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kZdbtUser = L"T:\\Road\\Using\\kvvrzdbt.dat";
constexpr const wchar_t* kZdbtTemplate = L"T:\\Road\\Using\\kvvrzdbt.dwg";
constexpr const wchar_t* kZdbtSettingsLine = L"40.0 3.0 0 1.0 1.0 0 20.0 1 12.0 0";

class ZdbtDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        platform::Interaction::Instance().Reset();
        gradeworks::PendingBandSettings().editing = false;
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        gradeworks::SetBandTableDialog(nullptr);
        gradeworks::PendingBandSettings().editing = false;
        GradeTest::TearDown();
    }
    static void WriteUser(const std::wstring& bands) {
        suitetest::WriteText(kZdbtUser, std::wstring(kZdbtSettingsLine) + L"\r\n" + bands);
    }
    // The dialog run with the action once it is open, then the steps (a
    // dialog still open is cancelled); the modal result.
    INT_PTR Run(const std::function<void(CZdbtDlg&)>& onOpen, const std::wstring& script = L"",
                bool fromDrawingDialog = false) {
        platform::Interaction& steps = platform::Interaction::Instance();
        steps.PushLines(script, true);
        steps.Push(L"cancel");
        CZdbtDlg dialog;
        if (fromDrawingDialog) dialog.m_bPreviewAllowed = 0;
        m_driver.onOpen = [&](CZdbtDlg& open) { onOpen(open); };
        const INT_PTR result = dialog.DoModal();
        if (steps.Pending() == 1 && steps.Peek() == std::wstring(L"cancel")) steps.Next(L"dialog");
        return result;
    }
    static std::vector<CString> Column(CZdbtDlg& dialog, int column) {
        std::vector<CString> texts;
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
            texts.push_back(dialog.m_list.GetItemText(row, column));
        return texts;
    }
    // The end of an in-place edit of the cell with the text.
    static void EndEdit(CZdbtDlg& dialog, int row, int column, const wchar_t* text) {
        NMLVDISPINFO info{};
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        CString copy = text;
        info.item.pszText = copy.GetBuffer();
        LRESULT result = 0;
        dialog.OnEndLabelEdit(&info.hdr, &result);
        copy.ReleaseBuffer();
    }
    suitetest::OnOpenDriver<CZdbtDlg> m_driver;
};

TEST_F(ZdbtDlgTest, OkWithNoBandsWritesTheSettingsLineOnly) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n");
    EXPECT_EQ(Run([](CZdbtDlg& dialog) {
                  EXPECT_EQ(dialog.m_dHeaderWidth, 40);
                  EXPECT_EQ(dialog.m_list.GetItemCount(), 1);
                  dialog.OnClear();
              },
              L"ok"),
              IDOK);
    EXPECT_EQ(suitetest::ReadText(kZdbtUser), std::wstring(kZdbtSettingsLine) + L"\r\n");
    EXPECT_TRUE(suitetest::NativeExists(kZdbtTemplate));
    EXPECT_NE(Printed().find(L"修改结果正确存盘!"), std::wstring::npos);
}

TEST_F(ZdbtDlgTest, KindEditRenamesTheBandAndTheRowHeightTextIsKept) {
    WriteUser(L"6 10 3 桩号 我的桩号 1\r\n12 12.5 3 空栏 空栏 0\r\n");
    Run(
        [](CZdbtDlg& dialog) {
            EndEdit(dialog, 0, CZdbtDlg::kColKind, L"设计高程B");
            EXPECT_EQ(dialog.m_list.GetItemText(0, CZdbtDlg::kColName), L"设计高程");
            EndEdit(dialog, 0, CZdbtDlg::kColKind, L"桩号");
            EXPECT_EQ(dialog.m_list.GetItemText(0, CZdbtDlg::kColName), L"桩号");
            EXPECT_EQ(dialog.m_list.GetItemText(1, CZdbtDlg::kColHeight), L"12.5");
        },
        L"ok");
    EXPECT_EQ(suitetest::ReadText(kZdbtUser),
              std::wstring(kZdbtSettingsLine) + L"\r\n6 10 3 桩号 桩号 1\r\n12 12.5 3 空栏 空栏 0\r\n");
}

TEST_F(ZdbtDlgTest, RowButtonsAtTheEndsAndOnTheOnlyRowChangeNothingOrEmptyTheList) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n2 10 3 地面高程 地面高程 1\r\n");
    Run([](CZdbtDlg& dialog) {
        const std::vector<CString> names{L"桩号", L"地面高程"};
        dialog.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        dialog.m_list.SetItemState(1, 0, LVIS_SELECTED);
        dialog.OnUp();
        EXPECT_EQ(Column(dialog, CZdbtDlg::kColName), names);
        dialog.m_list.SetItemState(0, 0, LVIS_SELECTED);
        dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        dialog.OnDown();
        EXPECT_EQ(Column(dialog, CZdbtDlg::kColName), names);
        dialog.OnDelete();
        dialog.OnDelete();
        EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
        EXPECT_EQ(dialog.m_list.GetFirstSelectedItemPosition(), nullptr);
        dialog.OnAdd();
        EXPECT_EQ(Column(dialog, CZdbtDlg::kColKind), std::vector<CString>{L"空栏"});
        EXPECT_EQ(dialog.m_list.GetItemText(0, CZdbtDlg::kColHeight), L"10");
    });
}

TEST_F(ZdbtDlgTest, ABlankInANameIsRefusedAndAWriteFailureKeepsTheDialog) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n");
    bool stayed = false;
    EXPECT_EQ(Run([&](CZdbtDlg& dialog) {
                  EndEdit(dialog, 0, CZdbtDlg::kColName, L"桩 号");
                  EXPECT_EQ(dialog.m_list.GetItemText(0, CZdbtDlg::kColName), L"桩号");
                  // The user copy cannot be replaced by a file.
                  std::filesystem::remove(Native(kZdbtUser));
                  std::filesystem::create_directories(Native(kZdbtUser) / "x");
                  dialog.OnOK();
                  stayed = dialog.GetSafeHwnd() != nullptr && Printed().find(L"修改结果正确存盘!") == std::wstring::npos;
              },
              L"OK\nOK"),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Shown(L"栏名称不能为空或含有空格!"));
    EXPECT_TRUE(Shown(L"创建文件失败!"));
}

TEST_F(ZdbtDlgTest, ARefusedSettingsLineOpensEmptyWithAMessage) {
    suitetest::WriteText(kZdbtUser, L"40 3 0\r\n6 10 3 桩号 桩号 1\r\n");
    Run([](CZdbtDlg& dialog) { EXPECT_EQ(dialog.m_list.GetItemCount(), 0); }, L"OK");
    EXPECT_TRUE(Shown(L"纵断表头文件有误!!!"));
}

TEST_F(ZdbtDlgTest, DefaultWithoutASystemCopyReadsTheInstallationCopyInPlace) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n");
    const CString system = gradeworks::SystemBandTablePath();
    const CString installed = gradeworks::InstalledBandTablePath();
    suitetest::WriteText(installed.GetString(), L"30 3 0 5 5 0 10 1 20 1\r\n2 10 3 地面高程 地面 1\r\n");
    if (system != installed) std::filesystem::remove(Native(system.GetString()));
    Run([](CZdbtDlg& dialog) {
        dialog.OnDefault();
        EXPECT_EQ(dialog.m_dHeaderWidth, 30);
        EXPECT_EQ(Column(dialog, CZdbtDlg::kColName), std::vector<CString>{L"地面"});
    });
    if (system != installed) {
        EXPECT_FALSE(suitetest::NativeExists(system.GetString()));
    }
}

// ---------------------------------------------------------------------------
// The header column

gradeworks::BLInfo ZdbtBand(const wchar_t* kind, const wchar_t* name, double height) {
    gradeworks::BLInfo band;
    band.strKindName = kind;
    band.strName = name;
    band.dHeight = height;
    return band;
}

TEST(BandColumnLayout, RowsStackTheirRealHeightsAndAGutterRowIsSplit) {
    gradeworks::BandTableSet table;
    table.m_dHeaderWidth = 40;
    const AcGePoint3d base(500000, 3000000, 0);
    const gradeworks::BandColumnLayout layout = gradeworks::LayOutBandColumn(
        base, table, {ZdbtBand(L"空栏", L"空栏", 12.5), ZdbtBand(L"锯齿形街沟", L"街沟", 10)});
    EXPECT_DOUBLE_EQ(layout.lines[1].start.y, 3000000 - 12.5);
    EXPECT_DOUBLE_EQ(layout.bottom, 3000000 - 22.5);
    // top, two row lines, the gutter's two, two borders
    ASSERT_EQ(layout.lines.size(), 7u);
    ASSERT_EQ(layout.texts.size(), 4u);
    EXPECT_EQ(layout.texts[2].text, L"标高");
    EXPECT_EQ(layout.texts[3].text, L"坡度与范围");
    EXPECT_DOUBLE_EQ(layout.texts[2].point.x, 500030);
    EXPECT_DOUBLE_EQ(layout.texts[3].point.y, 3000000 - 22.5 + 7.5);
}

TEST(BandColumnLayout, LeftAndRightNamesSitOnTheBordersAndNoBandsLeaveZeroLengthBorders) {
    const struct {
        int align;
        double x;
    } rows[] = {{1, 500000}, {2, 500040}, {0, 500020}};
    for (const auto& row : rows) {
        gradeworks::BandTableSet table;
        table.m_dHeaderWidth = 40;
        table.m_nNameAlign = row.align;
        const gradeworks::BandColumnLayout layout =
            gradeworks::LayOutBandColumn(AcGePoint3d(500000, 3000000, 0), table, {ZdbtBand(L"桩号", L"桩号", 10)});
        ASSERT_EQ(layout.texts.size(), 1u);
        EXPECT_DOUBLE_EQ(layout.texts[0].point.x, row.x) << row.align;
    }
    gradeworks::BandTableSet table;
    table.m_dHeaderWidth = 40;
    const gradeworks::BandColumnLayout empty = gradeworks::LayOutBandColumn(AcGePoint3d(500000, 3000000, 0), table, {});
    ASSERT_EQ(empty.lines.size(), 3u);
    EXPECT_EQ(empty.lines[1].start, empty.lines[1].end);
    EXPECT_EQ(empty.lines[2].start, empty.lines[2].end);
}

// ---------------------------------------------------------------------------
// "预览" and `bye`

TEST_F(ZdbtDlgTest, EnterAtTheEditQuestionLeavesTheSampleLayerEmptyAndTheDialogOpen) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n");
    bool open = false;
    Run(
        [&](CZdbtDlg& dialog) {
            dialog.OnPreview();
            open = dialog.GetSafeHwnd() != nullptr && !dialog.InEditorCommand();
        },
        L"500000,3000000\n\n");
    EXPECT_TRUE(open);
    EXPECT_TRUE(suitetest::Entities(acdbHostApplicationServices()->workingDatabase(),
                                    suitetest::EntityFilter().Layer(L"zdbt_tmp"))
                    .empty());
    EXPECT_FALSE(gradeworks::PendingBandSettings().editing);
}

TEST_F(ZdbtDlgTest, AnOkAfterAnEditInTheDrawingLeavesNothingForBye) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n");
    EXPECT_EQ(Run([&](CZdbtDlg& dialog) { dialog.OnPreview(); }, L"500000,3000000\nT"), IDCANCEL);
    EXPECT_TRUE(gradeworks::PendingBandSettings().editing);
    EXPECT_EQ(gradeworks::PendingBandSettings().basePoint, AcGePoint3d(500040, 3000000, 0));
    EXPECT_EQ(suitetest::Entities(acdbHostApplicationServices()->workingDatabase(),
                                  suitetest::EntityFilter().Layer(L"zdbt_tmp"))
                  .size(),
              5u);
    Run([](CZdbtDlg&) {}, L"ok");
    EXPECT_FALSE(gradeworks::PendingBandSettings().editing);
}

// ---------------------------------------------------------------------------
// The profile drawing dialog's "纵断表头定制"

// The profile drawing dialog pressing "纵断表头定制" once it is open, and
// the band table dialog as it then opens.
class ZdbtFromDrawingDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* drawing = dynamic_cast<CZdmDrawNewDlg*>(session.window)) {
            drawing->OnBandTable();
            subgrade = drawing->m_bHasSubgradeBand;
        }
        if (auto* bands = dynamic_cast<CZdbtDlg*>(session.window)) {
            opened = true;
            previewEnabled = bands->GetDlgItem(CZdbtDlg::IDC_PREVIEW)->IsWindowEnabled() != FALSE;
            // A subgrade band, which the drawing dialog's file rows follow.
            bands->OnAdd();
            bands->m_list.SetItemText(bands->m_list.GetItemCount() - 1, CZdbtDlg::kColKind, L"路基高程");
        }
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    bool opened = false;
    bool previewEnabled = true;
    bool subgrade = false;
};

TEST_F(ZdbtDlgTest, TheDrawingDialogsButtonOpensItWithoutPreview) {
    WriteUser(L"6 10 3 桩号 桩号 1\r\n");
    // Road R1 with its ground and design files, and the suite's sheet
    // borders, as the drawing dialog opens without a question.
    StakeSettings(50);
    ASSERT_TRUE(suitetest::InstallPart(L"T:\\Road", L"Commres\\Dat"));
    MakeRoads();
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"0 100\r\n200 102\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 100\r\n200 101\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    gradeworks::SetBandTableDialog(gradeworks::RunBandTableDialogForDrawing);
    ZdbtFromDrawingDriver driver;
    ui::SetDriver(&driver);
    platform::Interaction& steps = platform::Interaction::Instance();
    steps.Push(L"ok"); // the band table dialog
    steps.Push(L"cancel");
    CZdmDrawNewDlg drawing;
    drawing.DoModal();
    ui::SetDriver(&m_driver);
    EXPECT_TRUE(driver.opened);
    EXPECT_FALSE(driver.previewEnabled);
    EXPECT_TRUE(driver.subgrade);
    EXPECT_NE(suitetest::ReadText(kZdbtUser).find(L"18 10 3 路基高程 空栏 0"), std::wstring::npos);
}

} // namespace
