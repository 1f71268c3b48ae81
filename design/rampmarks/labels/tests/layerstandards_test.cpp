// Label layer standards on SQLite copies made by the test: the system copy
// copied for a user without one, the older layout upgraded, rows of other
// modules kept, texts stored as typed, a failed insert rolled back, 默认 then
// 取消, the drawing's layers of the rows' names whatever their case, the
// weight refused when no number, the pickers' answers.
#include "routetest.h"

#include "rampmarks/labels/layerstandards.h"

#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/cmcolor.h"
#include "db/dbsymtb.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using routetest::LastMessageBox;
namespace step = suitetest::step;
using LayerDlg = rampmarks::CLayerManagerDlg;

// The dialog edits and saves the user copy; the system copy is the source when a user has none.
constexpr const wchar_t* kUserDb = L"T:\\Road\\User\\setupdesk.mdb";
constexpr const wchar_t* kSystemDb = L"T:\\Road\\sys\\setupdesk.mdb";

class LayerStandardsTest : public routetest::RouteTest {
protected:
    // Leaves a system copy in the current layout and no user copy. A test that needs a user copy
    // installs it, so the first one can check that the copy is made. Removing a file that does not
    // exist is no error here.
    void SetUp() override {
        RouteTest::SetUp();
        Install(L"layers6.mdb", kSystemDb);
        std::filesystem::remove(suitetest::Native(kUserDb));
        DL::ClearLayerMap();
    }
    static void Install(const wchar_t* name, const wchar_t* to) {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        // A fatal assertion ends only this helper, not the test that called it. The copy below
        // must be allowed to overwrite, because tests install over a file that is already there.
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "rampmarks" / name, suitetest::Native(to),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The rows of the user copy, each "name|meaning|colour|type|weight|module".
    static std::vector<std::wstring> Rows() {
        // A database that cannot be opened gives an empty list, so a missing user copy shows up as
        // a failed comparison of the rows.
        CAdoForDL db;
        db.AllowShowCntErr(false);
        std::vector<std::wstring> rows;
        if (db.OpenAccess(kUserDb) == 0) return rows;
        CStringArray values;
        const int n = db.GetRecordFromDB(L"select * from [YUXLayer]", values);
        // The values come back as one flat array, so the number of columns is worked out: 18
        // values in 3 rows make 6 columns, and column c of row r is at r * 6 + c. With no rows the
        // division is skipped.
        const int width = n > 0 ? static_cast<int>(values.GetSize()) / n : 0;
        for (int r = 0; r < n; ++r) {
            std::wstring row;
            for (int c = 0; c < width; ++c)
                row += (c ? L"|" : L"") + std::wstring(values[r * width + c].GetString());
            rows.push_back(row);
        }
        return rows;
    }
    // Comparing the whole file also notices a write that leaves the rows reading the same.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The list's edit notification of a cell, as the list sends it.
    static void Notify(LayerDlg& d, UINT code, int row, int column, const wchar_t* text) {
        // SendMessage returns only after the dialog has handled the notification, so the structure
        // and the text buffer can be locals. The text is copied because pszText is not const; a
        // null text is passed through as null, as the tests do when an edit begins.
        NMLVDISPINFO info{};
        info.hdr.hwndFrom = d.m_list.GetSafeHwnd();
        info.hdr.idFrom = LayerDlg::IDC_LAYERS;
        info.hdr.code = code;
        info.item.iItem = row;
        info.item.iSubItem = column;
        std::wstring buffer = text != nullptr ? text : L"";
        info.item.pszText = text != nullptr ? buffer.data() : nullptr;
        d.SendMessage(WM_NOTIFY, LayerDlg::IDC_LAYERS, reinterpret_cast<LPARAM>(&info));
    }
    INT_PTR Run(std::function<void(LayerDlg&)> act, const std::wstring& steps) {
        suitetest::OnOpenDriver<LayerDlg> driver;
        // Any picker or message box that `act` brings up takes its answer from the front of the
        // steps. The steps must therefore list those answers first and the one that closes the
        // dialog last.
        driver.onOpen = [&](LayerDlg& d) {
            if (act) act(d);
        };
        // Registered by address for the length of DoModal and taken out before the local driver
        // goes away.
        ui::SetDriver(&driver);
        Script(steps);
        LayerDlg dialog;
        const INT_PTR result = dialog.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }
};

TEST_F(LayerStandardsTest, OkKeepsOtherModulesRowsStoresTextsAsTypedAndSetsTheDrawingsLayers) {
    ASSERT_EQ(Run(
                  [](LayerDlg& d) {
                      // The file holds three rows; the one named OTHER has module 3 and is not
                      // listed, while the two listed have module 7.
                      ASSERT_EQ(d.m_list.GetItemCount(), 2) << "this module's rows only";
                      // An apostrophe ends a string literal in SQL, so this text survives only if
                      // the save passes it on properly.
                      suitetest::EditListCell(d.m_list, 0, 1, L"道路'中心线");
                  },
                  L"ok"),
              IDOK);
    EXPECT_TRUE(std::filesystem::exists(suitetest::Native(kUserDb))) << "the system copy copied";
    const auto rows = Rows();
    // Saving deletes and inserts this module's rows; the OTHER row must come through with all its
    // values.
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"OTHER|其他模块|2|CONTINUOUS|18|3", L"AXIS|道路'中心线|1|CONTINUOUS|30|7",
                                               L"互通式立交标注_剖面线|剖面线|6|CONTINUOUS|25|7"}));
    // The drawing's layer "Axis" takes the row "AXIS".
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    // The record stays open on its own after the table is closed, so it has to be closed
    // separately once it has been read.
    ASSERT_EQ(table->getAt(L"Axis", layer, AcDb::kForRead), Acad::eOk);
    table->close();
    EXPECT_EQ(layer->color().colorIndex(), 1);
    EXPECT_EQ(static_cast<int>(layer->lineWeight()), 30);
    EXPECT_FALSE(layer->isFrozen());
    layer->close();
}

// The shipped standard holds the module's label layers as its own rows.
TEST_F(LayerStandardsTest, TheShippedStandardListsEveryLabelLayerOfTheModule) {
    // Replaces the small test file put there by SetUp. No user copy exists yet, so the list is
    // filled from this standard.
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", kSystemDb));
    std::vector<std::wstring> names;
    ASSERT_EQ(Run(
                  [&](LayerDlg& d) {
                      for (int r = 0; r < d.m_list.GetItemCount(); ++r)
                          names.push_back(d.m_list.GetItemText(r, 0).GetString());
                  },
                  L"cancel"),
              IDCANCEL);
    // Both lists are sorted, so the order of the rows does not matter, but a missing, extra or
    // doubled name still fails.
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> labels;
    for (const wchar_t* kind : {L"十字坐标", L"任意点桩号和坐标", L"桩号与高程", L"桩号与距离", L"平曲线特征点",
                                L"平曲线参数", L"缓和曲线参数", L"单元切交点", L"路线名称", L"路线交叉点桩号",
                                L"道路方向", L"剖面线"})
        labels.push_back(std::wstring(L"互通式立交标注_") + kind);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(names, labels);
}

TEST_F(LayerStandardsTest, TheOlderLayoutGainsTheModuleColumnAndKeepsItsRows) {
    // This layout has no module column. The upgrade adds it with -1 for the rows already there, so
    // none of them belongs to module 7: the list is empty, and OK must save without losing them.
    Install(L"layers5.mdb", kUserDb);
    ASSERT_EQ(Run([](LayerDlg& d) { EXPECT_EQ(d.m_list.GetItemCount(), 0); }, L"ok"), IDOK);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"OLD1|旧层一|3|CONTINUOUS|25|-1", L"OLD2|旧层二|4|CONTINUOUS|35|-1"}));
}

TEST_F(LayerStandardsTest, AFailedInsertRollsEverythingBack) {
    Install(L"layers6.mdb", kUserDb);
    const std::string before = Bytes(kUserDb);
    // The database refuses to insert a row named FAIL. After ok, two answers close the two message
    // boxes, and cancel leaves the dialog, which stays open after a failed save.
    ASSERT_EQ(Run([](LayerDlg& d) { suitetest::EditListCell(d.m_list, 1, 0, L"FAIL"); }, L"ok\nOK\nOK\ncancel"), IDCANCEL); // the database's own message, then ours
    EXPECT_NE(LastMessageBox().find(L"保存图层设置失败。"), std::wstring::npos);
    EXPECT_EQ(Rows().size(), 3u) << "the deletion rolled back too";
    // The rows could be right and the file still changed; equal bytes show that nothing of the
    // failed save was left behind.
    EXPECT_EQ(Bytes(kUserDb), before);
}

TEST_F(LayerStandardsTest, DefaultsThenCancelLeaveTheUserCopy) {
    Install(L"layers6.mdb", kUserDb);
    // Makes the user copy differ from the system copy. With both the same, defaults written too
    // early could go unnoticed.
    ASSERT_EQ(Run([](LayerDlg& d) { suitetest::EditListCell(d.m_list, 0, 1, L"改过"); }, L"ok"), IDOK);
    const std::string edited = Bytes(kUserDb);
    // The defaults may change only the list in the dialog until OK; leaving by cancel must not
    // touch the file.
    Run(nullptr, step::Lines({step::Click(LayerDlg::IDC_DEFAULTS), L"cancel"}));
    EXPECT_EQ(Bytes(kUserDb), edited);
}

TEST_F(LayerStandardsTest, AWeightThatIsNoNumberIsRefusedAndThePickersAnswer) {
    Install(L"layers6.mdb", kUserDb);
    CString weight, colour;
    Run(
        [&](LayerDlg& d) {
            // Column 4 is the weight. The refusal shows its message box while the notification is
            // being handled, so the first step answers it and the cell can be read straight
            // afterwards.
            Notify(d, LVN_ENDLABELEDIT, 0, 4, L"abc");
            weight = d.m_list.GetItemText(0, 4);
        },
        L"OK\ncancel");
    EXPECT_NE(LastMessageBox().find(L"线宽必须是一个实数！"), std::wstring::npos);
    EXPECT_EQ(std::wstring(weight.GetString()), L"30") << "the old text kept";
    Run(
        [&](LayerDlg& d) {
            // Beginning an edit in column 2 opens the colour picker instead of a text field; the
            // scripted answer is 3, which the cell takes over.
            Notify(d, LVN_BEGINLABELEDIT, 0, 2, nullptr);
            colour = d.m_list.GetItemText(0, 2);
        },
        L"color 3\ncancel");
    EXPECT_EQ(std::wstring(colour.GetString()), L"3");
}

// A line type the drawing lacks is loaded from the installation's acad.lin
// (GBK) before the picker opens; the weight picker opens on the cell's
// value, 随层 as by layer.
TEST_F(LayerStandardsTest, TheLinetypePickerLoadsAMissingLinetypeAndTheWeightPickerOpensOnTheCell) {
    Install(L"layers6.mdb", kUserDb);
    const auto lin = suitetest::Native(L"T:\\Road\\Sys\\acad.lin");
    std::filesystem::create_directories(lin.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog reads it. The pattern is a dash of 6 and a gap of 3, stored as -3, which gives the
    // two entries checked below.
    std::ofstream(lin, std::ios::binary) << platform::FromWide(
        L";; 互通标注的线型\r\n*虚线甲,虚线甲 __ __ __\r\nA,6,-3\r\n", 936);
    CString linetype, weights[3];
    Run(
        [&](LayerDlg& d) {
            d.m_list.SetItemText(0, 3, L"虚线甲");
            Notify(d, LVN_BEGINLABELEDIT, 0, 3, nullptr); // linetype 虚线甲
            linetype = d.m_list.GetItemText(0, 3);
            // Each pick overwrites the cell, so it is set back to 随层 every time; otherwise the
            // second and third picker would open on the previous answer. The three answers come
            // back as 默认, 25 and 随层.
            for (CString& weight : weights) {
                d.m_list.SetItemText(0, 4, L"随层");
                Notify(d, LVN_BEGINLABELEDIT, 0, 4, nullptr);
                weight = d.m_list.GetItemText(0, 4);
            }
        },
        L"linetype 虚线甲\nlineweight default\nlineweight 25\nlineweight bylayer\ncancel");
    EXPECT_EQ(std::wstring(linetype.GetString()), L"虚线甲");
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(Db()->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLinetypeTableRecord* record = nullptr;
    // The linetype is looked up in the drawing itself, since the cell already held this name
    // before the picker opened.
    ASSERT_EQ(table->getAt(L"虚线甲", record, AcDb::kForRead), Acad::eOk) << "loaded before the picker opened";
    table->close();
    EXPECT_EQ(record->numDashes(), 2);
    EXPECT_EQ(record->dashLengthAt(1), -3.0);
    record->close();
    EXPECT_EQ(std::wstring(weights[0].GetString()), L"默认");
    EXPECT_EQ(std::wstring(weights[1].GetString()), L"25");
    EXPECT_EQ(std::wstring(weights[2].GetString()), L"随层");
    const auto said = platform::Interaction::Instance().Transcript();
    // By layer is the weight -1, so the line must appear once for each of the three openings.
    EXPECT_EQ(std::count(said.begin(), said.end(), L"[lineweight dialog] -1"), 3) << "each opened on by layer";
}

// The picker offers no by-layer or by-block answer of its own, but keeps the
// weight it opened on: a row stored as -1 or -2 chooses it and the cell reads
// 随层 or 随块, which OK stores; the host gives no layer a by-layer weight, so
// the drawing's layer keeps its own. On a row of 25 by layer is refused and
// the cell keeps its number.
TEST_F(LayerStandardsTest, AByLayerOrByBlockWeightIsChosenAsItsWordAndStored) {
    Install(L"layers6.mdb", kUserDb);
    CString weights[3];
    ASSERT_EQ(Run(
                  [&](LayerDlg& d) {
                      // Rows 0 and 1 open the picker on -1 and -2 and are answered with the same
                      // weight, so the number turns into its word. Row 1 is then set to 25 and
                      // answered with by layer, which is not taken.
                      const wchar_t* stored[] = {L"-1", L"-2", L"25"};
                      for (int row : {0, 1}) {
                          d.m_list.SetItemText(row, 4, stored[row]);
                          Notify(d, LVN_BEGINLABELEDIT, row, 4, nullptr);
                          weights[row] = d.m_list.GetItemText(row, 4);
                      }
                      d.m_list.SetItemText(1, 4, stored[2]);
                      Notify(d, LVN_BEGINLABELEDIT, 1, 4, nullptr);
                      weights[2] = d.m_list.GetItemText(1, 4);
                      // Puts the word back after the trial with 25, so that OK stores 随块 for this
                      // row.
                      d.m_list.SetItemText(1, 4, L"随块");
                  },
                  L"lineweight bylayer\nlineweight byblock\nlineweight bylayer\nok"),
              IDOK);
    EXPECT_EQ(std::wstring(weights[0].GetString()), L"随层");
    EXPECT_EQ(std::wstring(weights[1].GetString()), L"随块");
    EXPECT_EQ(std::wstring(weights[2].GetString()), L"25")
        << "by layer is not offered on a weight of its own";
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"OTHER|其他模块|2|CONTINUOUS|18|3",
                                                 L"AXIS|道路中心线|1|CONTINUOUS|随层|7",
                                                 L"互通式立交标注_剖面线|剖面线|6|CONTINUOUS|随块|7"}));
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(L"Axis", layer, AcDb::kForRead), Acad::eOk);
    table->close();
    // The word 随层 sets no weight on the layer, so it stays at the default, while the colour from
    // the same row is still applied.
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWtByLwDefault);
    EXPECT_EQ(layer->color().colorIndex(), 1) << "the rest of the row applied";
    layer->close();
}

// A label layer the suite makes later takes its row: 线宽 25 is 0.25 mm.
TEST_F(LayerStandardsTest, ALabelLayerMadeFromItsRowGetsItsWeightInHundredths) {
    Install(L"layers6.mdb", kUserDb);
    // No dialog is opened here: the layer is made by name and finds its row in the user copy by
    // that name. The row holds colour 6 and weight 25, and both must be on the new layer.
    ASSERT_TRUE(DL::MakeLayer(L"互通式立交标注_剖面线", false));
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(L"互通式立交标注_剖面线", layer, AcDb::kForRead), Acad::eOk);
    table->close();
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt025);
    EXPECT_EQ(layer->color().colorIndex(), 6);
    layer->close();
}

} // namespace
