// The title-block drawing from the settings dialog: inserted from the
// user's drawing for editing, and saved back as block and drawing with its
// base point at the right corner the style asks for.
#include "tftest.h"

#include "titleframes/settings/tksettingdlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "drafting/hztk.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using tftest::kE;
using tftest::kN;
using tftest::TitleFramesTest;
using Dlg = CTkSettingDlg;

// The items after the size name are the centre marks, ruler, countersign block, its corner and the
// title-block style. The save test leans on two rows: A2 has style 0, based at the lower right,
// and A1 has style 2, the strip along the top, based at the upper right.
const wchar_t* const kBlockRows =
    L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A1\" \"1\" \"0\" \"1\" \"0\" \"2\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A2\" \"0\" \"0\" \"0\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A3\" \"1\" \"0\" \"1\" \"1\" \"3\" \"0.9\" \"5.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"0.7\" \"5.0\" \"25.0\" \"1.0\")\r\n";

// Drives the modal dialog from inside (settitleframes): opening n runs m_steps[n], counted from 0,
// and an opening without a step is cancelled.
class TkBlocksTest : public TitleFramesTest {
protected:
    void SetUp() override {
        TitleFramesTest::SetUp();
        UseProject();
        WriteText(std::wstring(CKvHztk::get_userdir()) + L"tkset.cfg", kBlockRows);
        m_driver.onOpen = [this](Dlg& dialog) {
            const int opening = m_opened++;
            // Cancelling ends the loop in (settitleframes), which shows the dialog again after OK,
            // so a test need not supply a step for the last opening.
            if (opening < static_cast<int>(m_steps.size()) && m_steps[opening]) m_steps[opening](dialog);
            else dialog.EndDialog(IDCANCEL);
        };
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so its pointer is withdrawn before the fixture
        // goes away.
        ui::SetDriver(nullptr);
        TitleFramesTest::TearDown();
    }
    // Builds the message a real control sends its parent: id in the low word, notification code in
    // the high word, window handle in lParam. The id must belong to a control of the dialog.
    static void Send(Dlg& dialog, int id, int code) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    // SetCurSel sends no CBN_SELCHANGE of its own, so without the message the dialog would not
    // react to the new row.
    static void Choose(Dlg& dialog, int id, int row) {
        static_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(row);
        Send(dialog, id, CBN_SELCHANGE);
    }
    void AddLine(AcGePoint3d from, AcGePoint3d to) {
        AcDbBlockTableRecord* model = nullptr;
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(from, to);
        ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
        // Once appended the line belongs to the database, so it is closed here and not deleted.
        line->close();
        model->close();
    }
    // The base point of the drawing's block of that name; false without one.
    bool BlockOrigin(const CString& name, AcGePoint3d& origin) {
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
        AcDbBlockTableRecord* record = nullptr;
        // The result is kept so that the table is closed whether or not the block is there.
        const bool found = table->getAt(name, record, AcDb::kForRead) == Acad::eOk;
        table->close();
        if (!found) return false;
        origin = record->origin();
        record->close();
        return true;
    }

    suitetest::OnOpenDriver<Dlg> m_driver;
    std::vector<std::function<void(Dlg&)>> m_steps;
    // Counts openings without a step too; a test that runs the dialog repeatedly resets it
    // together with m_steps.
    int m_opened = 0;
};

TEST_F(TkBlocksTest, TheBlockDrawingsAreInsertedAndExplodedForEditing) {
    const struct {
        int button;
        std::wstring file;
        const wchar_t* prompt;
        const wchar_t* closing;
    } rows[] = {
        {Dlg::IDC_TQ_INSERT, std::wstring(CKvHztk::get_tq_path(false)) + L"vrtq_0.dwg",
         L"\n 请在空白区域点取<图签>图块插入点: ", L"\n 修改完成后, 用<保存图签>按钮更新系统."},
        {Dlg::IDC_HQL_INSERT, std::wstring(CKvHztk::get_hql_path(false)) + L"vrhql.dwg",
         L"\n 请在空白区域点取<会签栏>图块插入点: ", L"\n修改完成后, 用<保存会签栏>按钮更新系统."},
    };
    for (const auto& row : rows) {
        // Empties the drawing of the previous round, so that the line counted below can only come
        // from this insertion.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }
        // Without the file the dialog starts from A2, style 0, lower block, and finding it
        // afterwards shows that this round wrote it.
        std::filesystem::remove(Native(L"T:\\prj\\pretqcs.txt"));
        SaveLineDrawing(row.file);
        m_opened = 0;
        m_steps.clear();
        m_steps.push_back([&](Dlg& dialog) {
            Script(L"500000,3000000");
            Send(dialog, row.button, BN_CLICKED);
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(Eval(L"(settitleframes)"), L"nil");
        EXPECT_TRUE(Shown(row.prompt)) << row.button;
        EXPECT_TRUE(Shown(row.closing)) << row.button;
        int lines = 0;
        // Visits lines only: a block reference left whole would leave the count at 0.
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            ++lines;
            EXPECT_LT(line.startPoint().distanceTo(AcGePoint3d(kE - 180.0, kN, 0)), road::kSamePoint) << row.button;
            EXPECT_LT(line.endPoint().distanceTo(AcGePoint3d(kE, kN + 56.0, 0)), road::kSamePoint) << row.button;
        });
        EXPECT_EQ(lines, 1) << "the reference is exploded into its parts";
        EXPECT_NE(ReadText(L"T:\\prj\\pretqcs.txt").find(L"(\"A2\" \"0\" \"1\")"), std::wstring::npos)
            << row.button;
    }
}

TEST_F(TkBlocksTest, ASavedTitleBlockIsBasedAtTheRightCornerOfItsStyle) {
    // The field upper is the expected corner. For a title block it follows from the style in the
    // size's row; the last entry expects a countersign block at the upper right although A2's
    // style is 0.
    const struct {
        int size;
        bool upper;
        double shift; // the third saves A2's block again: redefined, its drawing replaced
        int button = Dlg::IDC_TQ_SAVE;
    } rows[] = {{2, false, 0.0}, {1, true, 0.0}, {2, false, 50.0}, {2, true, 0.0, Dlg::IDC_HQL_SAVE}};
    std::filesystem::create_directories(Native(std::wstring(CKvHztk::get_tq_path(false))));
    std::filesystem::create_directories(Native(std::wstring(CKvHztk::get_hql_path(false))));
    for (const auto& row : rows) {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }
        // The line spans 100 by 40, so its extents give the corners. With shift 50 the lower right
        // is kE + 150, kN, which is 50 away from the base the first save gave the same block; a
        // definition left as it was would fail the check.
        AddLine(AcGePoint3d(kE + row.shift, kN, 0), AcGePoint3d(kE + row.shift + 100.0, kN + 40.0, 0));
        m_opened = 0;
        m_steps.clear();
        CString name;
        m_steps.push_back([&](Dlg& dialog) {
            // Choosing the size also brings up its style from tkset.cfg, which the corner depends
            // on.
            Choose(dialog, Dlg::IDC_SIZE, row.size);
            // ALL picks the line and the empty answer ends the selection.
            Script(L"ALL\n\n");
            Send(dialog, row.button, BN_CLICKED);
        });
        EXPECT_EQ(Eval(L"(settitleframes)"), L"nil");
        // One opening for the step, and a second one that is cancelled for lack of a step.
        EXPECT_EQ(m_opened, 2) << "the dialog comes back after the save";
        const bool countersign = row.button == Dlg::IDC_HQL_SAVE;
        name = countersign ? CKvHztk::get_hql_name()
                           : CKvHztk::get_tq_name(static_cast<CKvHztk::enumTF>(row.size),
                                                  row.upper ? CKvHztk::TQ_UPPER : CKvHztk::TQ_GENERAL, false);
        const CString folder = countersign ? CKvHztk::get_hql_path(false) : CKvHztk::get_tq_path(false);
        AcGePoint3d origin;
        ASSERT_TRUE(BlockOrigin(name, origin)) << row.size << " " << name.GetString() << " " << acedCommandLineText();
        EXPECT_LT(origin.distanceTo(AcGePoint3d(kE + row.shift + 100.0, row.upper ? kN + 40.0 : kN, 0)),
                  road::kSamePoint)
            << row.size << ": " << origin.x << "," << origin.y;
        EXPECT_TRUE(std::filesystem::exists(Native(std::wstring(folder) + name.GetString() +
                                                   L".dwg")))
            << row.size << acedCommandLineText();
    }
}

} // namespace
