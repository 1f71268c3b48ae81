// The result-file menu of the calculate-and-draw dialog on road R1's
// results: the "..." of a result item opens it; "编辑" opens the slope
// result editor, the earthwork results editor or the road elevation basis
// in the text viewer, each with a message when its file is missing;
// "打开文件" takes another file into the grid.
#include "caldrawtest.h"

#include "sectionwork/hdmedit/hdmdsgndlg.h"
#include "sectionwork/hdmedit/tfjsdlg.h"

#include "win/process.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Acts on the dialog and on the editors it opens as soon as each is open.
class ResultMenuDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CHDMCalDrawNewDlg*>(session.window); dialog != nullptr && onOpen)
            onOpen(*dialog);
        if (auto* editor = dynamic_cast<CHdmDsgnDlg*>(session.window); editor != nullptr) {
            ++hdrEditors;
            if (onHdr) onHdr(*editor);
            editor->EndDialog(IDCANCEL);
        }
        if (auto* editor = dynamic_cast<CTfjsDlg*>(session.window); editor != nullptr) {
            ++ewkEditors;
            if (onEwk) onEwk(*editor);
            editor->EndDialog(IDCANCEL);
        }
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CHDMCalDrawNewDlg&)> onOpen;
    std::function<void(CHdmDsgnDlg&)> onHdr;
    std::function<void(CTfjsDlg&)> onEwk;
    int hdrEditors = 0, ewkEditors = 0;
};

class ResultMenuTest : public caldrawtest::CalDrawTest {
protected:
    void SetUp() override {
        CalDrawTest::SetUp();
        suitetest::WriteText(kGx, L"");
        ui::SetDriver(&m_menuDriver);
    }
    // Opens the dialog (Yes to reusing the last calculation), runs `act` and
    // leaves it.
    void Run(const std::function<void(CHDMCalDrawNewDlg&)>& act) {
        platform::Interaction::Instance().Push(L"yes");
        m_menuDriver.onOpen = [&](CHDMCalDrawNewDlg& open) {
            act(open);
            open.EndDialog(IDCANCEL);
        };
        CHDMCalDrawNewDlg dialog;
        dialog.DoModal();
    }
    // The user presses the "..." of the result item and picks the command,
    // then gives the answer to what it shows (none when null).
    static void Menu(CHDMCalDrawNewDlg& open, UINT item, UINT command, const wchar_t* answer = nullptr) {
        platform::Interaction::Instance().Push(L"menu " + std::to_wstring(command));
        if (answer != nullptr) platform::Interaction::Instance().Push(answer);
        CXTPPropertyGridItem* found = open.m_grid.FindItem(item);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->PressButton());
    }
    static constexpr const wchar_t* kGx = L"T:\\Prj\\R1.gx";
    ResultMenuDriver m_menuDriver;
};

TEST_F(ResultMenuTest, EditingTheSlopeResultsOpensTheEditorOnTheRoadsResultsAndDrawingData) {
    m_menuDriver.onHdr = [](CHdmDsgnDlg& editor) {
        EXPECT_EQ(editor.m_records.GetSize(), 4);
        EXPECT_EQ(editor.m_strPath, CString(L"T:\\Prj\\R1.hdr"));
        EXPECT_EQ(editor.m_strStakeCode, CString(drawtest::kRoadFilesCode));
        ASSERT_NE(editor.m_pDraw, nullptr);
        EXPECT_EQ(editor.m_pDraw->results.GetSize(), 4);
        EXPECT_EQ(editor.m_pDraw->soilReplacement.GetSize(), 1);
        EXPECT_EQ(editor.m_pDraw->elevTotal.m_designSections.GetSize(), 3);
        // The tree is built from the records the dialog handed over.
        const HTREEITEM root = editor.m_tree.GetRootItem();
        EXPECT_EQ(editor.m_tree.GetItemText(root), CString(L"桩号列表"));
        EXPECT_NE(editor.m_tree.GetChildItem(root), nullptr);
    };
    Run([&](CHDMCalDrawNewDlg& open) { Menu(open, kGridSlopeResults, CHDMCalDrawNewDlg::ID_CALDRAW_EDIT_RESULT); });
    EXPECT_EQ(m_menuDriver.hdrEditors, 1);
    EXPECT_EQ(m_menuDriver.ewkEditors, 0);
}

TEST_F(ResultMenuTest, EditingTheEarthworkOpensTheEditorOnTheReadRecordsMarkedSaved) {
    m_menuDriver.onEwk = [](CTfjsDlg& editor) {
        EXPECT_EQ(editor.m_records.GetSize(), 4);
        EXPECT_TRUE(editor.m_bSaved);
        EXPECT_EQ(editor.m_strStakeCode, CString(drawtest::kRoadFilesCode));
    };
    Run([&](CHDMCalDrawNewDlg& open) {
        open.m_ewkData.RemoveAll(); // read anew from the file
        Menu(open, kGridEarthwork, CHDMCalDrawNewDlg::ID_CALDRAW_EDIT_RESULT);
        EXPECT_EQ(open.m_ewkData.GetSize(), 4);
    });
    EXPECT_EQ(m_menuDriver.ewkEditors, 1);
    EXPECT_EQ(Shown(L"修改数据尚未保存"), 0) << "nothing changed: leaving asks nothing";
}

TEST_F(ResultMenuTest, AMissingResultFileIsSaidAndNothingOpens) {
    const struct {
        UINT item;
        int slot;
        const wchar_t* path; // empty or missing
        const wchar_t* message;
    } rows[] = {
        {kGridSlopeResults, kSlotHdr, L"", L"放坡结果文件不存在！"},
        {kGridSlopeResults, kSlotHdr, L"T:\\Prj\\none.hdr", L"放坡结果文件不存在！"},
        {kGridEarthwork, kSlotEwk, L"T:\\Prj\\none.ewk", L"土方结果文件不存在！"},
        {kGridElevBasis, kSlotGx, L"", L"管线文件不存在！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.message) + " " + platform::WideToUtf8(row.path));
        platform::Interaction::Instance().Reset();
        platform::ClearShellRequests();
        Run([&](CHDMCalDrawNewDlg& open) {
            open.m_files[row.slot] = row.path;
            Menu(open, row.item, CHDMCalDrawNewDlg::ID_CALDRAW_EDIT_RESULT, L"ok");
        });
        EXPECT_EQ(Shown(row.message), 1);
        EXPECT_TRUE(platform::ShellRequests().empty());
    }
    EXPECT_EQ(m_menuDriver.hdrEditors, 0);
    EXPECT_EQ(m_menuDriver.ewkEditors, 0);
}

TEST_F(ResultMenuTest, TheElevationBasisOpensInTheViewerWithThePathAsOneArgument) {
    platform::ClearShellRequests();
    Run([&](CHDMCalDrawNewDlg& open) {
        EXPECT_EQ(open.m_files[kSlotGx], CString(kGx));
        Menu(open, kGridElevBasis, CHDMCalDrawNewDlg::ID_CALDRAW_EDIT_RESULT);
    });
    const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(platform::SplitCommandLine(L"viewer " + requests[0].parameters),
              (std::vector<std::wstring>{L"viewer", kGx}));
    EXPECT_EQ(Shown(L"打开管线条件文件失败!!!"), 0);
}

TEST_F(ResultMenuTest, OpeningAnotherResultFileShowsItInItsItem) {
    suitetest::WriteText(L"T:\\Prj\\other.ewk", L"");
    Run([&](CHDMCalDrawNewDlg& open) {
        Menu(open, kGridEarthwork, CHDMCalDrawNewDlg::ID_CALDRAW_OPEN_RESULT, L"file T:\\Prj\\other.ewk");
        EXPECT_EQ(open.m_nResultSlot, 1);
        EXPECT_EQ(open.m_files[kSlotEwk], CString(L"T:\\Prj\\other.ewk"));
        EXPECT_EQ(open.m_grid.FindItem(kGridEarthwork)->GetValue(), CString(L"T:\\Prj\\other.ewk"));
        // A cancelled chooser changes nothing.
        Menu(open, kGridSlopeResults, CHDMCalDrawNewDlg::ID_CALDRAW_OPEN_RESULT, L"cancel");
        EXPECT_EQ(open.m_nResultSlot, 0);
        EXPECT_EQ(open.m_files[kSlotHdr], CString(L"T:\\Prj\\R1.hdr"));
        EXPECT_EQ(open.m_grid.FindItem(kGridSlopeResults)->GetValue(), CString(L"T:\\Prj\\R1.hdr"));
    });
    EXPECT_EQ(m_menuDriver.hdrEditors + m_menuDriver.ewkEditors, 0);
}

} // namespace
