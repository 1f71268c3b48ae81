// The kerb stone kinds dialog: its rows, the names typed for the table, and
// the frame, templates and texts drawn after OK.
#include "workfixture.h"

#include "routeplan/workamount/kerbstonedlg.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/cadvar.h"

#include "testkit/install.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace worktest;

// Hands the open kerb stone dialog to the test's onOpen, then runs the script if the dialog is
// still open.
class KerbDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CKerbStoneSetDlg*>(session.window); dialog != nullptr && onOpen)
            onOpen(*dialog);
        // Skipping the base after an accepted OK leaves the queued line, a point or <esc>, for the
        // prompt of the drawing that follows.
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CKerbStoneSetDlg&)> onOpen;
};

// Types through the cell editor. The click has to open one, so this works on the name and text
// columns but not on the kind column.
void SetCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr);
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

class KerbStoneDlgTest : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body; TearDown still runs.
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        WorkTest::TearDown();
    }
    // Collects the references to blocks whose name begins with "bl_", in model space order. The
    // tests rely on that order: the second one is the lower template with the table.
    std::vector<AcDbObjectId> References() const {
        std::vector<AcDbObjectId> refs;
        for (AcDbObjectId id : ModelSpace()) {
            AcDbBlockReference* ref = nullptr;
            if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbBlockTableRecord* block = nullptr;
            if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const wchar_t* name = nullptr;
                block->getName(name);
                // The name is used before the block is closed, as the pointer refers to the
                // record's own text. rfind from position 0 tests for the prefix.
                if (name != nullptr && std::wstring(name).rfind(L"bl_", 0) == 0) refs.push_back(id);
                block->close();
            }
            ref->close();
        }
        return refs;
    }
    KerbDriver driver;
};

// Two kinds go in and the dialog adds 树池石 as a third row. A name typed in column 1 replaces the
// kind in the table, while column 0 can't be edited.
TEST_F(KerbStoneDlgTest, RowsNamesAndLengthsGoIntoTheLowerTemplate) {
    SetScale(500, 2.5);
    // A value other than 0, so that the check at the end can tell whether the object snaps were
    // put back after the drawing.
    KV::SetCADVar(L"OSMODE", 37);
    Script(L"0,0\n");
    driver.onOpen = [](CKerbStoneSetDlg& dialog) {
        ASSERT_EQ(dialog.m_listKind.GetItemCount(), 3);
        EXPECT_EQ(std::wstring(dialog.m_listKind.GetItemText(2, 0)), L"树池石");
        EXPECT_EQ(std::wstring(dialog.m_listKind.GetItemText(2, 1)), L"树池石");
        SetCell(dialog.m_listKind, 0, 1, L"立缘石");
        SetCell(dialog.m_listKind, 0, 2, L"花岗岩");
        CRect r;
        ASSERT_TRUE(dialog.m_listKind.GetSubItemRect(1, 0, LVIR_BOUNDS, r));
        // The same click that opens an editor in SetCell, here on the kind column, where it must
        // not.
        dialog.m_listKind.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
        EXPECT_EQ(dialog.m_listKind.GetEditWnd(), nullptr) << "no editor on the kind";
        EXPECT_EQ(std::wstring(dialog.m_listKind.GetItemText(1, 0)), L"分隔带边石")
            << "the kind keeps its name";
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, L"ok", &error)) << error;
    };
    CKerbStoneSetDlg dialog;
    dialog.m_arrItemName.Add(L"平路缘石");
    dialog.m_arrItemName.Add(L"分隔带边石");
    // Lengths belong to names by position: 120.5 to the first, 80 to the second. The added third
    // row has none.
    dialog.m_arrItemLen.Add(120.5);
    dialog.m_arrItemLen.Add(80);
    ASSERT_EQ(dialog.DoModal(), IDOK);

    const auto strings = Strings();
    // Whole texts are compared, so a length of 80 has to be written without decimals.
    for (const wchar_t* text : {L"立缘石", L"分隔带边石", L"树池石", L"花岗岩", L"120.5", L"80"})
        EXPECT_NE(std::find(strings.begin(), strings.end(), text), strings.end()) << text;
    EXPECT_EQ(std::find(strings.begin(), strings.end(), L"平路缘石"), strings.end())
        << "the typed name is shown";
    // The unit stands in each of the three rows, also in the one without a length.
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"米"), 3);
    for (const TextSeen& t : Texts()) {
        if (t.text == L"米") {
            EXPECT_DOUBLE_EQ(t.height, 2.5);
        }
    }
    const auto refs = References();
    ASSERT_EQ(refs.size(), 2u) << "both templates";
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refs[1], AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 0.5) << "half size at 1:500";
    // Copied while the reference is open; the text positions below are measured from it.
    const AcGePoint3d table = ref->position();
    ref->close();
    // Row 0 of the data rows, name column: 140·s left of and 22.5·s above,
    // then half a row down and half a column across.
    for (const TextSeen& t : Texts()) {
        if (t.text != L"立缘石") continue;
        // With s = 0.5 the table's left edge is 140 · 0.5 = 70 to the left and half a column is
        // 20. In y the top is 22.5 · 0.5 = 11.25 up and half a row is 3.75. The text is known to
        // exist from the search above, so this loop can't pass by finding nothing.
        EXPECT_NEAR(t.at.x, table.x - 70 + 20, 1e-9);
        EXPECT_NEAR(t.at.y, table.y + 11.25 - 3.75, 1e-9);
    }
    int osmode = 0;
    KV::GetCADVar(L"OSMODE", osmode);
    EXPECT_EQ(osmode, 37);
    // Unlike the snaps, the current layer is not put back; it stays on the layer set for the
    // drawing.
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    EXPECT_EQ(std::wstring(layer), L"PP-PM-TK");
}

// Four names fill the template's rows, so the added 树池石 is the fifth, with index 4. Its middle is
// four and a half rows of 15 below the top: 22.5 - 67.5 = -45 from the insertion point. The
// offsets are taken in full here, as no scale was set.
TEST_F(KerbStoneDlgTest, NamesBeyondTheTemplateRowsContinueBelowIt) {
    Script(L"0,0\n");
    driver.onOpen = [](CKerbStoneSetDlg& dialog) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, L"ok", &error)) << error;
    };
    CKerbStoneSetDlg dialog;
    for (const wchar_t* name : {L"甲", L"乙", L"丙", L"丁"}) {
        dialog.m_arrItemName.Add(name);
        dialog.m_arrItemLen.Add(1);
    }
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const auto refs = References();
    ASSERT_EQ(refs.size(), 2u);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refs[1], AcDb::kForRead), Acad::eOk);
    const AcGePoint3d table = ref->position();
    ref->close();
    // Without this flag a missing text would pass, because the loop would compare nothing.
    bool seen = false;
    for (const TextSeen& t : Texts()) {
        if (t.text != L"树池石") continue;
        seen = true;
        EXPECT_NEAR(t.at.y, table.y + 22.5 - 15 * 4.5, 1e-9) << "a fifth row under the template's four";
    }
    EXPECT_TRUE(seen);
}

// Escape at the point prompt comes after the dialog was accepted, so DoModal still returns IDOK
// while model space keeps its size.
TEST_F(KerbStoneDlgTest, NoPointDrawsNothing) {
    KV::SetCADVar(L"OSMODE", 37);
    Script(L"<esc>\n");
    driver.onOpen = [](CKerbStoneSetDlg& dialog) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, L"ok", &error)) << error;
    };
    // Counted before the dialog, so anything left behind by the abandoned drawing would show.
    const size_t before = ModelSpace().size();
    CKerbStoneSetDlg dialog;
    dialog.m_arrItemName.Add(L"车行道边石");
    dialog.m_arrItemLen.Add(10);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ModelSpace().size(), before);
    int osmode = 0;
    KV::GetCADVar(L"OSMODE", osmode);
    // The snaps have to be put back on this early way out too, not just after a finished drawing.
    EXPECT_EQ(osmode, 37);
}

} // namespace
