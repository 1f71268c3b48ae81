// The kerb top line source dialog: the hand page's checks, the data files
// page's defaults, section list, position numbers and checks, and a picked
// centre line naming the road.
#include "guttertest.h"

#include "sawgutter/dialogs/kerbtopdlg.h"

#include "testkit/dialoghooks.h"

#include "base/codepage.h"

#include <functional>

namespace {

using guttertest::GutterTest;
using sawgutter::CGetKerbTopLineDlg;

// Runs the source dialog with a callback that fills its hand page or its data files page and
// presses OK, over roads and files made for the test. A refused OK leaves the dialog open, so one
// run can go through several refusals, with a scripted answer for each message box. The results
// are read from the dialog and page members, which outlive the windows.
class KerbTopDlgTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        MakeRoads();
        m_previous = ui::SetDriver(&m_driver);
        m_checkMessageBoxes = false;
    }
    void TearDown() override {
        // The earlier driver goes back before the fixture and its driver member are destroyed.
        ui::SetDriver(m_previous);
        GutterTest::TearDown();
    }
    INT_PTR Run(CGetKerbTopLineDlg& dialog, std::function<void(CGetKerbTopLineDlg&)> act) {
        m_driver.onOpen = std::move(act);
        return dialog.DoModal();
    }
    static void Ok(CGetKerbTopLineDlg& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }
    // Writes a cross-section file with two sections, K0 and K200, whose left and right sides carry
    // the same three rows.
    static void Hdm(const wchar_t* path) {
        const std::wstring side = L"1 7.5 -1.5 0 0 0.18 0 0\r\n1 3.5 -1.5 0 0 0.18 0 0\r\n4 3 1.5 0 0 0 0 0\r\n";
        suitetest::WriteText(path, L"VORL90&K1\r\nK0\r\nLeft\r\n" + side + L"Right\r\n" + side + L"K200\r\nLeft\r\n" +
                                       side + L"Right\r\n" + side);
    }
    suitetest::OnOpenDriver<CGetKerbTopLineDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(KerbTopDlgTest, TheHandPageRefusesAnEmptyRangeOrRulerAndEmptiesThePaths) {
    // A null message marks the row that is accepted. The third row has a valid stake range of
    // 0.001, so it gets as far as the equal ruler heights; the fourth differs from it only in the
    // bottom.
    const struct {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* bottom;
        const wchar_t* top;
        const wchar_t* message;
    } rows[] = {
        {L"0", L"0", L"0", L"10", L"结束桩号必须大于起始桩号，请重新输入。"},
        {L"100", L"50", L"0", L"10", L"结束桩号必须大于起始桩号，请重新输入。"},
        {L"100", L"100.001", L"10", L"10", L"标尺顶高必须大于标尺底高，请重新输入。"},
        {L"100", L"100.001", L"0", L"10", nullptr},
    };
    for (const auto& row : rows) {
        CGetKerbTopLineDlg dialog;
        dialog.m_bFromFiles = false;
        // The data page starts with a path, so that the accepted row can show that the hand page
        // empties it.
        dialog.m_dataPage.m_bValuesGiven = true;
        dialog.m_dataPage.m_strBgs = L"T:\\Prj\\K1.bgs";
        // The transcript grows over all rows, and the first two expect the same text. Searching
        // from this point keeps an earlier row's message from counting for a later one.
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        const INT_PTR result = Run(dialog, [&](CGetKerbTopLineDlg& open) {
            open.m_handPage.SetDlgItemText(sawgutter::CGernerateKerbTopLinePage::IDC_START, row.start);
            open.m_handPage.SetDlgItemText(sawgutter::CGernerateKerbTopLinePage::IDC_END, row.end);
            open.m_handPage.SetDlgItemText(sawgutter::CGernerateKerbTopLinePage::IDC_BOTTOM, row.bottom);
            open.m_handPage.SetDlgItemText(sawgutter::CGernerateKerbTopLinePage::IDC_TOP, row.top);
            if (row.message != nullptr) Script(L"OK");
            Ok(open);
            // Only a refused dialog is still open here; the accepted row was already closed by OK.
            if (row.message != nullptr) open.EndDialog(IDCANCEL);
        });
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        bool shown = false;
        for (std::size_t i = before; i < lines.size(); ++i)
            shown = shown || (row.message != nullptr && lines[i].find(row.message) != std::wstring::npos);
        if (row.message != nullptr) {
            EXPECT_TRUE(shown) << CStringA(row.start).GetString();
            EXPECT_EQ(result, IDCANCEL);
        } else {
            // Collects what was shown during this row, so a failure tells which message stood in
            // the way.
            std::string seen;
            for (std::size_t i = before; i < lines.size(); ++i) seen += platform::WideToUtf8(lines[i]) + "|";
            EXPECT_EQ(result, IDOK) << seen;
            EXPECT_FALSE(dialog.m_bFromFiles);
            EXPECT_TRUE(dialog.m_dataPage.m_strBgs.IsEmpty()) << "the paths emptied";
        }
    }
}

TEST_F(KerbTopDlgTest, TheDataPageTakesTheRoadsFilesAndChecksThemInOrder) {
    Hdm(L"T:\\Prj\\K1.hdm");
    CGetKerbTopLineDlg dialog;
    // The road's name is set on the dialog and handed on to the data page when it opens.
    dialog.m_strStakeCode = L"K1";
    Run(dialog, [&](CGetKerbTopLineDlg& open) {
        sawgutter::CSelPreDataPage& page = open.m_dataPage;
        EXPECT_EQ(page.m_strStakeCode, L"K1");
        // Only K1.hdm was written, so the design result item has no file to default to.
        EXPECT_TRUE(page.Item(L"锯齿形街沟设计结果文件")->GetValue().IsEmpty()) << "no K1.jg";
        // The typed cross-section path is read at OK.
        page.Item(L"*横断面文件")->Edit(L"T:\\Prj\\K1.hdm");
        page.Item(L"*纵断设计标高文件")->Edit(L"");
        // Each refused OK uses up one answer. The checks run in the order of the steps below:
        // elevation file named, elevation file present, then the superelevation file.
        Script(L"OK");
        Ok(open);
        // The two sections are K0 and K200. The list is rebuilt although the same OK is then
        // refused for the missing elevation file.
        EXPECT_EQ(page.Sections().GetItemCount(), 2) << "rebuilt at OK";
        EXPECT_FALSE(page.PositionEntries().empty());
        EXPECT_TRUE(Shown(L"请选择纵断设计标高文件。"));
        page.Item(L"*纵断设计标高文件")->Edit(L"T:\\Prj\\none.bgs");
        Script(L"OK");
        Ok(open);
        EXPECT_TRUE(Shown(L"纵断设计标高文件不存在！"));
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 10 0\r\n200 11 0\r\n");
        page.Item(L"*纵断设计标高文件")->Edit(L"T:\\Prj\\K1.bgs");
        page.Item(L"超高文件")->Edit(L"T:\\Prj\\none.cg");
        Script(L"OK");
        Ok(open);
        EXPECT_TRUE(Shown(L"超高文件不存在！"));
        // A named file must exist, but an empty item is accepted, so the next OK shows no box and
        // closes the dialog.
        page.Item(L"超高文件")->Edit(L"");
        Ok(open);
    });
    EXPECT_TRUE(dialog.m_bFromFiles);
    EXPECT_EQ(dialog.m_dataPage.m_strBgs, L"T:\\Prj\\K1.bgs");
    EXPECT_TRUE(dialog.m_dataPage.m_strCg.IsEmpty()) << "empty optional paths are valid";
}

TEST_F(KerbTopDlgTest, AStoredPositionSelectsItsEntryOrTheFirst) {
    Hdm(L"T:\\Prj\\K1.hdm");
    // 2 is among the file's position numbers and is selected again; 99 is not, so the choice falls
    // to the first entry.
    for (const int stored : {2, 99}) {
        CGetKerbTopLineDlg dialog;
        // Marks the page's values as supplied by the caller, so the stored position reaches the
        // page as given.
        dialog.m_dataPage.m_bValuesGiven = true;
        dialog.m_dataPage.m_strStakeCode = L"K1";
        dialog.m_dataPage.m_strHdm = L"T:\\Prj\\K1.hdm";
        dialog.m_dataPage.m_nPosition = stored;
        CString selected;
        std::vector<CString> entries;
        Run(dialog, [&](CGetKerbTopLineDlg& open) {
            entries = open.m_dataPage.PositionEntries();
            CComboBox* box = static_cast<CComboBox*>(open.m_dataPage.GetDlgItem(sawgutter::CSelPreDataPage::IDC_POSITIONS));
            // The text is copied out while the combo box still exists.
            box->GetLBText(box->GetCurSel(), selected);
            open.EndDialog(IDCANCEL);
        });
        // Stops the test before entries[0] is read from a list that could be empty.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(selected, stored == 2 ? CString(L"2") : entries[0]) << stored;
    }
}

TEST_F(KerbTopDlgTest, APickedCentreLineNamesTheRoad) {
    AddRoad(L"K7");
    // The view is moved over the road first, since the scripted pick has to hit the centre line on
    // screen.
    View(guttertest::kRoadStart.x + 200, guttertest::kRoadStart.y, 600, 400);
    CGetKerbTopLineDlg dialog;
    Run(dialog, [&](CGetKerbTopLineDlg& open) {
        // The pick lies 100 along the road from its start, and is queued before the button's
        // command asks for a point.
        Script(At(guttertest::kRoadStart + AcGeVector3d(100, 0, 0)));
        open.SendMessage(WM_COMMAND, MAKEWPARAM(CGetKerbTopLineDlg::IDC_PICK, BN_CLICKED), 0);
        open.EndDialog(IDCANCEL);
    });
    // The picked name must reach both the dialog and its data page, which hold separate copies.
    EXPECT_EQ(dialog.m_strStakeCode, L"K7");
    EXPECT_EQ(dialog.m_dataPage.m_strStakeCode, L"K7");
}

} // namespace
