// The pavement structure dialog through the UI driver, in a project whose
// main road is "R1": new names take the smallest free number and the
// chosen type's layers, the name rule, saving as <project>\R1.xml (a new
// file) and reopening it, both libraries missing, picking mode's two
// answers, and drawing only after a base point.
#include "sectionwork/structures/lmstructdlg.h"

#include "structdlgtest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbdim.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using LmDlg = CLMStructDlg;


// Thicknesses are in metres and the layers run from the surface down, in the order AddData
// receives them.
CLMStructView LmPavement(const wchar_t* name, std::initializer_list<std::pair<double, const wchar_t*>> layers) {
    CLMStructView pavement;
    pavement.SetName(name);
    for (const auto& [thickness, text] : layers)
        pavement.AddData(LMStructData{thickness, text});
    return pavement;
}

void LmAdd(CHdmStructFile& file, const wchar_t* name,
           std::initializer_list<std::pair<double, const wchar_t*>> layers) {
    CLMStructView pavement = LmPavement(name, layers);
    file.m_arrLMStruct.Add(pavement);
}

// Names in stored order, so a test can check both which structures exist and where a new one was
// put.
std::vector<std::wstring> LmNames(const CHdmStructFile& file) {
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < file.m_arrLMStruct.GetSize(); ++i)
        names.push_back(file.m_arrLMStruct[i].m_strName.GetString());
    return names;
}

class LMStructDlgTest : public structtest::StructDlgTest<LmDlg> {
protected:
    // Each record becomes one entry of the type list, in this order. The tests lean on that: type
    // 0 has two layers, type 1 a single one of 0.22.
    void FillLibrary(CHdmStructFile& library) const override {
        LmAdd(library, L"沥青路面", {{0.04, L"细粒式"}, {0.2, L"基层"}});
        LmAdd(library, L"水泥路面", {{0.22, L"水泥混凝土"}});
    }
    static void ChooseName(LmDlg& open, int row) {
        // Item -1 addresses all rows. Clearing them first leaves one selected row, whatever was
        // selected before.
        open.m_listName.SetItemState(-1, 0, LVIS_SELECTED);
        open.m_listName.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The selection mark is separate from the selected state and does not follow SetItemState,
        // so it is set as well.
        open.m_listName.SetSelectionMark(row);
    }
};

// Traces the numbering: two clicks give 新建1 and 新建2, deleting the first frees number 1, and the
// next click takes 1 again but appends its row, so the order becomes 新建2, 新建1.
TEST_F(LMStructDlgTest, NewStructuresTakeTheSmallestFreeNumberAndTheTypesLayersAndAreSavedAndReopened) {
    LmDlg dialog;
    // Runs while the dialog is open. A failed ASSERT leaves just this callback, so the steps after
    // it are not applied.
    m_driver.onOpen = [](LmDlg& open) {
        EXPECT_EQ(open.m_cbType.GetCount(), 2);
        // Chosen before the first click on new, because a new structure takes its layers from the
        // type selected at that moment.
        Apply(open, step::Choose(LmDlg::IDC_LM_TYPE, 1));
        Apply(open, step::Click(LmDlg::IDC_LM_NEW));
        Apply(open, step::Click(LmDlg::IDC_LM_NEW));
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建1", L"新建2"}));
        ASSERT_EQ(open.m_listParam.GetItemCount(), 1) << "the chosen type's layers";
        EXPECT_EQ(std::wstring(open.m_listParam.GetItemText(0, 1)), L"0.22");
        // The star marks the current structure, here the newest one in row 1.
        EXPECT_EQ(std::wstring(open.m_listName.GetItemText(1, 0)), L"*");
        // The newest structure is current at this point, so row 0 has to be selected first for the
        // deletion to hit 新建1.
        ChooseName(open, 0);
        Apply(open, step::Click(LmDlg::IDC_LM_DELETE));
        Apply(open, step::Click(LmDlg::IDC_LM_NEW));
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建2", L"新建1"}));
        // A new file may be saved: the project has none yet.
        platform::Interaction::Instance().Push(std::wstring(L"file ") + structtest::kProjectFile);
        // The click asks for a file and takes the answer queued above; pushed after the click, it
        // would come too late.
        Apply(open, step::Click(LmDlg::IDC_LM_SAVE));
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(suitetest::NativeExists(structtest::kUserLibrary)) << "the system library copied for the user";
    // Read into a fresh object, so the checks see what reached the disk and not what the dialog
    // holds in memory.
    CHdmStructFile saved;
    ASSERT_TRUE(saved.Load(structtest::kProjectFile));
    EXPECT_EQ(LmNames(saved), (std::vector<std::wstring>{L"新建2", L"新建1"}));
    // Index 1 is 新建1 in its second life, made after the deletion. It still has the single layer of
    // type 1.
    ASSERT_EQ(saved.m_arrLMStruct[1].m_arrData.GetSize(), 1);
    EXPECT_EQ(saved.m_arrLMStruct[1].m_arrData[0].strText, L"水泥混凝土");

    // Opened again: the main road's file is read and its first structure is current.
    LmDlg again;
    // The callback has to be replaced; otherwise the second dialog would run the first one's steps
    // again.
    m_driver.onOpen = [](LmDlg& open) {
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建2", L"新建1"}));
        // Before closing, the newest structure was current; after reading the file it is the first
        // row.
        EXPECT_EQ(std::wstring(open.m_listName.GetItemText(0, 0)), L"*");
        EXPECT_EQ(open.m_listParam.GetItemCount(), 1);
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(again.DoModal(), IDCANCEL);
    // The folder is stored without a closing backslash.
    EXPECT_EQ(again.m_strDataPath, L"T:\\Prj");
}

// Each case makes 新建1 and 新建2 in a new dialog and renames the first, so typing 新建2 is the
// duplicate. A refused name must leave 新建1 in the list cell and in the record.
TEST_F(LMStructDlgTest, RenamingFollowsTheNameRule) {
    const struct {
        const wchar_t* typed;
        const wchar_t* message; // null: taken
    } rows[] = {
        {L"", L"名称不能为空!"},
        {L"1a", L"名称不能以数字开头"},
        {L"123", L"名称不能全为数字组成"},
        {L"A 1", L"名称命名规则"},
        {L"新建2", L"名称不能重复,请重命名!"},
        {L"A1", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.typed));
        // Shown searches the whole transcript, so a message from an earlier case must be cleared
        // or it could satisfy this one.
        platform::Interaction::Instance().Reset();
        LmDlg dialog;
        m_driver.onOpen = [&](LmDlg& open) {
            Apply(open, step::Click(LmDlg::IDC_LM_NEW));
            Apply(open, step::Click(LmDlg::IDC_LM_NEW));
            // An answer is queued just for the names that bring up a message box; A1 is accepted
            // without one.
            if (row.message != nullptr) platform::Interaction::Instance().Push(L"ok");
            // Column 1 holds the name, column 0 the star.
            sectionworktest::EditListCell(open.m_listName, 0, 1, row.typed);
            EXPECT_EQ(structtest::ListColumn(open.m_listName, 1)[0], row.message != nullptr ? L"新建1" : row.typed);
            Apply(open, step::Click(IDCANCEL));
        };
        ASSERT_EQ(dialog.DoModal(), IDCANCEL);
        // The cell alone could be restored while the record kept the bad name, so the record is
        // compared too.
        EXPECT_EQ(LmNames(dialog.m_drawFile)[0], row.message != nullptr ? L"新建1" : row.typed);
        if (row.message != nullptr) {
            EXPECT_TRUE(structtest::Shown(row.message));
        }
    }
}

TEST_F(LMStructDlgTest, BothLibrariesMissingShowTheSystemCopysPathAndLeaveTheDialogEmpty) {
    // SetUp writes just the system library, and the user's copy is made from it. Removing it
    // before the dialog opens leaves nothing to fill the type list.
    ASSERT_TRUE(std::filesystem::remove(suitetest::Native(structtest::kSysLibrary)));
    LmDlg dialog;
    platform::Interaction::Instance().Push(L"ok");
    m_driver.onOpen = [](LmDlg& open) {
        EXPECT_EQ(open.m_cbType.GetCount(), 0);
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(structtest::Shown(L"\\Sys\\hdmDraw.xml\n该系统文件被破坏,重装软件可解决问题!"));
}

// In picking mode the two buttons change meaning: the draw button accepts the selected structure,
// the save button answers with none. Both end in IDOK, so the caller tells them apart by whether
// m_strName is empty.
TEST_F(LMStructDlgTest, PickingChoosesTheSelectedStructureOrNone) {
    const struct {
        int button;
        const wchar_t* chosen;
    } rows[] = {{LmDlg::IDC_LM_DRAW, L"乙"}, {LmDlg::IDC_LM_SAVE, L""}};
    for (const auto& row : rows) {
        LmDlg dialog;
        dialog.m_bPick = true;
        // A name set before DoModal selects its record: 乙 is the second, so row 1 gets the star
        // and its layers are shown.
        dialog.m_strName = L"乙";
        LmAdd(dialog.m_drawFile, L"甲", {{0.1, L"面层"}});
        LmAdd(dialog.m_drawFile, L"乙", {{0.2, L"面层"}});
        m_driver.onOpen = [&](LmDlg& open) {
            CString text;
            open.GetDlgItemText(LmDlg::IDC_LM_SAVE, text);
            EXPECT_EQ(text, L"空选择");
            open.GetDlgItemText(LmDlg::IDC_LM_DRAW, text);
            EXPECT_EQ(text, L"确定");
            EXPECT_EQ(std::wstring(open.m_listName.GetItemText(1, 0)), L"*");
            // At least two decimals are shown: 0.2 appears as 0.20.
            EXPECT_EQ(std::wstring(open.m_listParam.GetItemText(0, 1)), L"0.20");
            Apply(open, step::Click(row.button));
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The name starts as 乙, so an empty result shows that the second button cleared it.
        EXPECT_EQ(dialog.m_strName, row.chosen);
    }
}

// Two decimals are the minimum, not the limit: 0.2 is padded to 0.20 while 0.045 keeps its third.
// Cut to two, the text would no longer give back the stored thickness.
TEST_F(LMStructDlgTest, ThicknessesSurviveTheLayerListToTheirLastDecimal) {
    LmDlg dialog;
    dialog.m_bPick = true;
    LmAdd(dialog.m_drawFile, L"甲", {{0.045, L"面层"}, {0.2, L"基层"}});
    m_driver.onOpen = [](LmDlg& open) {
        EXPECT_EQ(std::wstring(open.m_listParam.GetItemText(0, 1)), L"0.045");
        EXPECT_EQ(std::wstring(open.m_listParam.GetItemText(1, 1)), L"0.20");
        Apply(open, step::Click(LmDlg::IDC_LM_DRAW));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_drawFile.m_arrLMStruct[0].m_arrData.GetSize(), 2);
    // Compared exactly: parsing the text 0.045 gives the same double as the literal.
    EXPECT_EQ(dialog.m_drawFile.m_arrLMStruct[0].m_arrData[0].dThickness, 0.045);
}

TEST_F(LMStructDlgTest, DrawingWaitsForABasePointAndRefusesAStructureWithoutLayers) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    LmDlg dialog;
    dialog.m_bPick = false;
    m_driver.onOpen = [this](LmDlg& open) {
        Apply(open, step::Click(LmDlg::IDC_LM_NEW));
        // Without layers nothing is drawn.
        open.m_listParam.DeleteAllItems();
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(LmDlg::IDC_LM_DRAW));
        EXPECT_TRUE(structtest::Shown(L"操作错误：您没有填写任何结构参数。请重试。"));
        // Choosing the type puts its layers back in the list, so the next click gets as far as
        // asking for a point.
        Apply(open, step::Choose(LmDlg::IDC_LM_TYPE, 0));
        // No point: back to the dialog.
        platform::Interaction::Instance().Push(L"<esc>");
        // Escaping the prompt must bring the dialog back with nothing drawn, and a further click
        // must ask again.
        Apply(open, step::Click(LmDlg::IDC_LM_DRAW));
        EXPECT_TRUE(open.IsWindowVisible());
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbDimension>(Db()).empty());
        platform::Interaction::Instance().Push(L"500000,3000000");
        Apply(open, step::Click(LmDlg::IDC_LM_DRAW));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Type 0 has layers of 0.04 and 0.2, both thicker than 0, hence two dimensions plus one for
    // their sum.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbDimension>(Db()).size(), 3u) << "two layers and the total";
}

} // namespace
