// The board default dialog: the rows it shows, the choices its cells offer,
// and what OK and "取消" leave in kvvrcfg.ini.
#include "routeplan/sectionforms/boarddefaults.h"

#include "roadcore/sectiondata/boardtypes.h"
#include "roadstore/curprj.h"

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "base/interaction.h"
#include "ui/controls.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const wchar_t* const kIni = L"T:\\P\\kvvrcfg.ini";
// The text holds a section and key that have nothing to do with boards, so any write by the dialog
// shows up as a difference.
const wchar_t* const kIniText = L"[其它]\r\nx=1\r\n";

class DialogDriver : public ui::ScriptedDriver {
public:
    // Runs the test's own steps on the open dialog first, then the scripted answer, unless those
    // steps have already ended the session. A modal window of another class skips the hook.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dlg = dynamic_cast<CSetBlickValueDlg*>(session.window); dlg != nullptr && onOpen)
            onOpen(*dlg);
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CSetBlickValueDlg&)> onOpen;
};

// Gives each row as its seven cells joined by "|", so a whole row can be compared as one string.
std::vector<std::wstring> Rows(CKVListCtrl& list) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::wstring row;
        for (int c = 0; c < 7; ++c)
            row += std::wstring(c ? L"|" : L"") + list.GetItemText(i, c).GetString();
        rows.push_back(row);
    }
    return rows;
}

// Clicks the cell; the editor it opened, null when none.
CWnd* Click(CKVListCtrl& list, int row, int column) {
    // The click lands five pixels inside the cell's top left corner. Null means either that the
    // cell has no rectangle or that it opened no editor.
    CRect r;
    if (!list.GetSubItemRect(row, column, LVIR_BOUNDS, r)) return nullptr;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    return list.GetEditWnd();
}

std::vector<std::wstring> Choices(CWnd* editor) {
    std::vector<std::wstring> entries;
    auto* combo = dynamic_cast<CComboBox*>(editor);
    // A null editor and one that is no combo box both give an empty list, which then fails the
    // comparison in the test.
    if (combo == nullptr) return entries;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        entries.push_back(text.GetString());
    }
    return entries;
}

// A failed ASSERT leaves only this helper, not the test that called it; the test still counts as
// failed.
void Choose(CKVListCtrl& list, int row, int column, const wchar_t* entry) {
    auto* combo = dynamic_cast<CComboBox*>(Click(list, row, column));
    ASSERT_NE(combo, nullptr) << row << "," << column;
    // SelectString matches by prefix, and -1 starts the search at the first entry. A negative
    // result means that the cell does not offer the entry.
    ASSERT_GE(combo->SelectString(-1, entry), 0) << entry;
    list.EndEdit();
}

void Type(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CWnd* edit = Click(list, row, column);
    ASSERT_NE(edit, nullptr) << row << "," << column;
    edit->SetWindowText(text);
    list.EndEdit();
}

class BoardDefaultsDlgTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        suitetest::WriteText(kIni, kIniText);
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so its pointer is withdrawn before the fixture is
        // destroyed.
        ui::SetDriver(nullptr);
        DrawingTest::TearDown();
    }
    DialogDriver m_driver;
};

TEST_F(BoardDefaultsDlgTest, EmptyArrayShowsFiveKindsAndCancelChangesNothing) {
    std::vector<std::wstring> rows;
    m_driver.onOpen = [&](CSetBlickValueDlg& dlg) {
        rows = Rows(dlg.m_list);
        // Makes a change for cancel to throw away; without it the unchanged file would prove
        // nothing.
        Type(dlg.m_list, 0, 1, L"-3");
    };
    Script(L"cancel");
    CSetBlickValueDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The dialog starts with an empty array, so all five kinds show the same default values.
    const std::vector<std::wstring> expected = {
        L"快车道|-1.500|单坡|0.500|0.000|0.180|否", L"慢车道|-1.500|单坡|0.500|0.000|0.180|否",
        L"绿化带|-1.500|单坡|0.500|0.000|0.180|否", L"人行道|-1.500|单坡|0.500|0.000|0.180|否",
        L"路肩|-1.500|单坡|0.500|0.000|0.180|否"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(suitetest::ReadText(kIni), kIniText);
}

TEST_F(BoardDefaultsDlgTest, CellsOfferTheirKindsChoicesAndOkStoresTheValues) {
    struct Offer {
        int row, column;
        std::vector<std::wstring> entries;
    };
    // Row 0 is the fast lane and row 4 the shoulder. Sidewalk and shoulder offer only the single
    // slope in column 2, and the green belt only "否" in column 6, where the slow lane has both
    // choices.
    const Offer offers[] = {{0, 2, {L"单坡", L"双坡"}},
                            {3, 2, {L"单坡"}},
                            {4, 2, {L"单坡"}},
                            {1, 6, {L"是", L"否"}},
                            {2, 6, {L"否"}}};
    bool kindLocked = false;
    m_driver.onOpen = [&](CSetBlickValueDlg& dlg) {
        // Column 0 names the kind, and a click there must open no editor.
        kindLocked = Click(dlg.m_list, 0, 0) == nullptr;
        for (const Offer& o : offers) {
            EXPECT_EQ(Choices(Click(dlg.m_list, o.row, o.column)), o.entries) << o.row << "," << o.column;
            dlg.m_list.EndEdit();
        }
        Choose(dlg.m_list, 1, 2, L"双坡");
        Choose(dlg.m_list, 1, 6, L"是");
        Type(dlg.m_list, 1, 1, L"-2.25");
        Type(dlg.m_list, 1, 3, L"0.42");
        Type(dlg.m_list, 1, 4, L"0.1");
        Type(dlg.m_list, 3, 5, L"abc");
        // "abc" is no number: OK is refused ("Please enter a number.") and
        // the dialog stays until the cell holds one.
        platform::Interaction::Instance().Push(L"OK");
        static_cast<CDialog&>(dlg).OnOK();
        EXPECT_FALSE(dlg.IsEnded());
        const auto transcript = platform::Interaction::Instance().Transcript();
        EXPECT_TRUE(std::any_of(transcript.begin(), transcript.end(), [](const std::wstring& line) {
            return line.find(L"Please enter a number.") != std::wstring::npos;
        }));
        // With a number back in the cell, the scripted ok can close the dialog.
        Type(dlg.m_list, 3, 5, L"0");
    };
    Script(L"ok");
    CSetBlickValueDlg dlg;
    RoadPub::GetDefaultBlkValue(dlg.m_arrBlk);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(kindLocked);
    ASSERT_EQ(dlg.m_arrBlk.GetSize(), 5);
    // The stored order differs from the columns: the untouched 0.180 of column 5 comes before the
    // 0.1 typed into column 4. The two values of 1 stand for "双坡" and "是".
    EXPECT_EQ(BoardDefaults::ValueText(dlg.m_arrBlk[1]), L"-2.250 1 0.420 0.180 0.100 1");
    HDM::CBlkDataArray back;
    // Reads the values afresh, so the comparison covers what OK stored and not just what the
    // dialog holds in memory.
    RoadPub::GetDefaultBlkValue(back);
    for (INT_PTR i = 0; i < 5; ++i)
        EXPECT_EQ(BoardDefaults::ValueText(back[i]), BoardDefaults::ValueText(dlg.m_arrBlk[i])) << i;
    // Column 5 of row 3 is the curb height of the sidewalk, and the typed 0 must survive instead
    // of falling back to the default 0.180.
    EXPECT_EQ(back[3].m_dCurbHeight, 0);
    EXPECT_NE(suitetest::ReadText(kIni).find(L"慢车道=-2.250 1 0.420 0.180 0.100 1"), std::wstring::npos);
}

} // namespace
