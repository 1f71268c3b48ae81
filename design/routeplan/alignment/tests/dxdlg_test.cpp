// The automatic alignment dialog through the UI driver: the IP table and
// its toolbar message, the settings on closing, the IP file lines, the
// conversion of old alignment lines with its log, saving and reading back.
#include "routetest.h"
#include "testkit/dialogsteps.h"

#include "routeplan/alignment/dxdlg.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/driver.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr double kNorth = 3000000.0;
constexpr double kEast = 500000.0;
// A turned relation's coordinates go through the file's six decimals (at
// most half a unit of the last each, turned into both survey axes) and
// come back shown with six decimals again.
constexpr double kBackTolerance = 1e-6 + 0.5e-6;

std::vector<std::wstring> g_opened; // logs the user asked to see

// Set as the log opener during the tests, so that a log is noted here and no viewer is started.
void RecordOpen(const wchar_t* path) {
    g_opened.emplace_back(path);
}

// Runs the case on the open dialog, then closes it as Esc does.
class DxDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        // Only the alignment dialog gets the case, and only while one is set. Other modal windows,
        // such as message boxes, take their answers from the script.
        if (auto* dialog = dynamic_cast<CDxdlg*>(session.window); dialog != nullptr && onOpen) {
            onOpen(*dialog);
            // A case may close the dialog itself, for example with a cancel step; escaping a
            // session that has ended is avoided.
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CDxdlg&)> onOpen;
};

struct Row {
    std::wstring x, y, radius;
};

// Replaces the table's content and numbers the rows from 1. An empty string leaves the cell empty,
// which the dialog treats differently from a zero in X or Y.
void Fill(CDxdlg& dialog, const std::vector<Row>& rows) {
    dialog.m_list.DeleteAllItems();
    for (const Row& row : rows) {
        const int i = dialog.m_list.InsertItem(dialog.m_list.GetItemCount(),
                                               std::to_wstring(dialog.m_list.GetItemCount() + 1).c_str());
        dialog.m_list.SetItemText(i, 1, row.x.c_str());
        dialog.m_list.SetItemText(i, 2, row.y.c_str());
        dialog.m_list.SetItemText(i, 3, row.radius.c_str());
    }
}

// Each row as "number|X|Y|radius".
std::vector<std::wstring> Rows(CDxdlg& dialog) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
        rows.push_back(std::wstring(dialog.m_list.GetItemText(i, 0).GetString()) + L"|" +
                       dialog.m_list.GetItemText(i, 1).GetString() + L"|" +
                       dialog.m_list.GetItemText(i, 2).GetString() + L"|" +
                       dialog.m_list.GetItemText(i, 3).GetString());
    return rows;
}

std::vector<std::wstring> Lines(const CStringArray& lines) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i].GetString());
    return out;
}

std::wstring Text(double value) {
    wchar_t buffer[64];
    // Six decimals match the directions in the IP file, so the expected lines can be compared as
    // text.
    swprintf(buffer, 64, L"%.6f", value);
    return buffer;
}

class DxdlgTest : public routetest::RouteTest {
protected:
    // The base fixture goes first because it prepares the project, and TearDown undoes the steps
    // in reverse. The previous opener is kept so that it can be put back.
    void SetUp() override {
        RouteTest::SetUp();
        ui::SetDriver(&m_driver);
        g_opened.clear();
        m_previousOpener = routeplan::alignment::SetLogOpener(RecordOpen);
    }
    void TearDown() override {
        routeplan::alignment::SetLogOpener(m_previousOpener);
        ui::SetDriver(nullptr);
        RouteTest::TearDown();
    }
    // Runs the dialog with the case on it.
    void Run(std::function<void(CDxdlg&)> body) {
        // The case runs inside DoModal, while the window exists. It is cleared afterwards so that
        // a later dialog does not repeat it.
        m_driver.onOpen = std::move(body);
        CDxdlg dialog;
        dialog.DoModal();
        m_driver.onOpen = nullptr;
    }
    static void Step(CDxdlg& dialog, const std::wstring& step) {
        std::wstring error;
        // A failed assertion leaves only this helper, not the calling case, which goes on with its
        // next step.
        ASSERT_TRUE(ui::ApplyStep(dialog, step, &error))
            << platform::WideToUtf8(step) << ": " << platform::WideToUtf8(error);
    }
    static bool Shown(const std::wstring& text) {
        // Matches part of a line, so a message can be checked without its full wording.
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    DxDriver m_driver;
    routeplan::alignment::LogOpener m_previousOpener = nullptr;
};

// Cancelling the save dialog leaves only the clean-up that comes before saving: the row without X
// goes and the remaining rows are numbered 1 and 2 again.
TEST_F(DxdlgTest, RowsWithoutXOrYGoBeforeTheIpsAreUsed) {
    Script(L"cancel\n"); // the save dialog
    Run([](CDxdlg& dialog) {
        Fill(dialog, {{L"1", L"10", L""}, {L"", L"20", L""}, {L"5", L"30", L""}});
        Step(dialog, step::Click(CDxdlg::IDC_SAVE));
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|1|10|", L"2|5|30|"}));
    });
}

TEST_F(DxdlgTest, TheToolbarAddsDeletesAndMovesRows) {
    Script(L"OK\n"); // the refused delete
    Run([](CDxdlg& dialog) {
        Fill(dialog, {{L"1", L"10", L""}, {L"2", L"20", L""}});
        // The first parameter selects the command: 0 adds an empty row at the end, 1 deletes the
        // selected row, 2 moves it up and 3 moves it down. Numbers follow the position, so after a
        // move only the other cells change places.
        dialog.SendMessage(CDxdlg::kTableCommandMessage, 1, 0); // nothing selected
        EXPECT_TRUE(Shown(L"请先选择后再删除!"));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 2);
        dialog.SendMessage(CDxdlg::kTableCommandMessage, 0, 0);
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|1|10|", L"2|2|20|", L"3|||"}));
        Step(dialog, step::Choose(CDxdlg::IDC_LIST, 1));
        dialog.SendMessage(CDxdlg::kTableCommandMessage, 2, 0);
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|2|20|", L"2|1|10|", L"3|||"}));
        // The row moved up is now the first, so moving it down again must restore the starting
        // order.
        Step(dialog, step::Choose(CDxdlg::IDC_LIST, 0));
        dialog.SendMessage(CDxdlg::kTableCommandMessage, 3, 0);
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|1|10|", L"2|2|20|", L"3|||"}));
        Step(dialog, step::Choose(CDxdlg::IDC_LIST, 2));
        dialog.SendMessage(CDxdlg::kTableCommandMessage, 1, 0);
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|1|10|", L"2|2|20|"}));
    });
}

// A click on the cell, the text typed into the editor it opens, the edit ended.
void EditCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    // The click lands five pixels inside the cell, clear of its border. It must open the editor,
    // which is checked before any text is put in.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr) << row << "," << column;
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

TEST_F(DxdlgTest, CellsTakeTheirTextsAndTheNumberColumnAWholeNumber) {
    Run([](CDxdlg& dialog) {
        Fill(dialog, {{L"1", L"10", L""}, {L"2", L"20", L""}});
        Step(dialog, step::Choose(CDxdlg::IDC_LIST, 1));
        EditCell(dialog.m_list, 1, 1, L"3000100.25");
        EditCell(dialog.m_list, 1, 3, L"250");
        // An IP number that is no whole number is refused, the cell kept.
        platform::Interaction::Instance().Push(L"OK");
        Step(dialog, L"label 1002 0 7abc");
        EXPECT_EQ(Rows(dialog)[0], L"1|1|10|");
        // A typed number may break the sequence; it lasts only until the rows are renumbered.
        Step(dialog, L"label 1002 0 7");
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"7|1|10|", L"2|3000100.25|20|250"}));
        dialog.SendMessage(CDxdlg::kTableCommandMessage, 0, 0); // the next renumbering
        // Adding a row also appended an empty one, so only the first row is compared.
        EXPECT_EQ(Rows(dialog)[0], L"1|1|10|");
    });
}

// Leaving by cancel still saves the settings, and the values come from the edits. The prefix must
// also reach the second key, which the IP labels use.
TEST_F(DxdlgTest, ClosingSavesTheSettingsAsTheEditsShowThem) {
    suitetest::WriteText(routetest::kProjectIni,
                         L"[自动定线]\r\n交点编号前缀=IP\r\n度=0\r\n分=5\r\n秒=0\r\n");
    Run([](CDxdlg& dialog) {
        EXPECT_EQ(dialog.m_strPrefix, L"IP");
        EXPECT_EQ(dialog.m_nMinutes, 5);
        Step(dialog, step::Set(CDxdlg::IDC_PREFIX, L"QD"));
        Step(dialog, step::Set(CDxdlg::IDC_MINUTES, L"1"));
        Step(dialog, step::Set(CDxdlg::IDC_SECONDS, L"20"));
        Step(dialog, L"cancel");
    });
    const AutoRouteSettings saved = autoroute::ReadSettings();
    EXPECT_EQ(saved.prefix, L"QD");
    EXPECT_EQ(saved.minutes, 1);
    EXPECT_EQ(saved.seconds, 20);
    EXPECT_NE(suitetest::ReadText(routetest::kProjectIni).find(L"交点前缀=QD"), std::wstring::npos);
}

TEST_F(DxdlgTest, IpFileLinesWithoutARelationKeepTheTextsAsTyped) {
    // Directions are in radians anticlockwise from east, with the X difference as the first
    // argument: due east gives 0.000000 and due north 1.570796.
    const std::wstring east = Text(std::atan2(0.0, 100.0)), north = Text(std::atan2(100.0, 0.0));
    const struct {
        const char* label;
        // Coordinates keep their typed digits, so 3000000.10 is not written as 3000000.100000.
        // Radii at the two ends are dropped. In the middle 0.001 still makes a curve record, while
        // 0.0005 counts as no radius and gives an angle point with the direction of the segment
        // that leaves it.
        std::vector<Row> rows;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"two IPs",
         {{L"3000000.10", L"500000", L"50"}, {L"3000000.10", L"500100", L"60"}},
         {L"VORL80&K", L"-1 3000000.10 500000 0.000000 " + east, L"-2 3000000.10 500100 " + east}},
        {"a middle curve",
         {{L"3000000", L"500000", L""}, {L"3000000", L"500100", L"0.001"}, {L"3000100", L"500100", L""}},
         {L"VORL80&K", L"-1 3000000 500000 0.000000 " + east,
          L"1 3000000 500100 100000000.000000 0.000000 0.001000 0.000000 100000000.000000",
          L"-2 3000100 500100 " + north}},
        {"a middle angle point",
         {{L"3000000", L"500000", L""}, {L"3000000", L"500100", L"0.0005"}, {L"3000100", L"500100", L""}},
         {L"VORL80&K", L"-1 3000000 500000 0.000000 " + east, L"0 3000000 500100 " + north,
          L"-2 3000100 500100 " + north}},
    };
    for (const auto& c : cases) {
        Run([&](CDxdlg& dialog) {
            Fill(dialog, c.rows);
            CStringArray lines;
            dialog.BuildIpFileLines(lines, L"K");
            EXPECT_EQ(Lines(lines), c.lines) << c.label;
        });
    }
}

// Table -> IP file -> the alignment reader -> table.
std::vector<std::wstring> RoundTrip(CDxdlg& dialog, const std::vector<Row>& rows) {
    // The lines go straight from the writer to the reader without a file on disk, so a difference
    // in the table comes from the format or the conversion.
    Fill(dialog, rows);
    CStringArray lines;
    dialog.BuildIpFileLines(lines, L"K");
    CArray<HhQx::CQxData, const HhQx::CQxData&> units;
    CString code;
    EXPECT_TRUE(HhQx::ReadJdFile(lines, units, true, code));
    dialog.FillFromCurveUnits(units);
    return Rows(dialog);
}

// Under a turned relation the file holds converted coordinates, so the way back is checked within
// kBackTolerance and not as text.
TEST_F(DxdlgTest, TheIpsComeBackFromTheirFileAlsoUnderATurnedRelation) {
    const std::vector<Row> rows = {{L"3000000.25", L"500000.5", L""},
                                   {L"3000400.125", L"500300.75", L"250"},
                                   {L"3000450.5", L"500900.25", L"400"},
                                   {L"3000100.75", L"501300", L""}};
    for (const double north : {90.0, 120.0}) {
        // The 90° pass writes no relation, so it has to come first, before the 120° pass stores
        // one for the project.
        if (north != 90.0) WriteRelation(kNorth - 1000, kEast - 2000, north);
        Run([&](CDxdlg& dialog) {
            const std::vector<std::wstring> back = RoundTrip(dialog, rows);
            ASSERT_EQ(back.size(), rows.size()) << north;
            for (size_t i = 0; i < rows.size(); ++i) {
                const double x = _wtof(dialog.m_list.GetItemText(static_cast<int>(i), 1));
                const double y = _wtof(dialog.m_list.GetItemText(static_cast<int>(i), 2));
                EXPECT_NEAR(x, _wtof(rows[i].x.c_str()), kBackTolerance) << north << " " << i;
                EXPECT_NEAR(y, _wtof(rows[i].y.c_str()), kBackTolerance) << north << " " << i;
                const CString radius = dialog.m_list.GetItemText(static_cast<int>(i), 3);
                // A point without a radius may come back as an empty cell or as zero; both compare
                // as 0.
                const double expected = rows[i].radius.empty() ? 0 : _wtof(rows[i].radius.c_str());
                EXPECT_NEAR(radius.IsEmpty() ? 0 : _wtof(radius), expected, kBackTolerance)
                    << north << " " << i;
            }
        });
    }
}

// The extension decides how a file is read. An IP file goes through the curve reader and comes
// back with three decimals, while an old alignment file keeps its texts. A file with only the
// header and a missing file lead to different messages.
TEST_F(DxdlgTest, ReadingFillsTheTableByTheFileKind) {
    m_checkMessageBoxes = false;
    suitetest::WriteText(L"T:\\Prj\\R.tjd", L"VORL80&K\r\n-1 3000000 500000 0 0\r\n"
                                            L"1 3000000 500300 100000000 0 200 0 100000000\r\n"
                                            L"-2 3000300 500300 1.5707963267948966\r\n");
    suitetest::WriteText(L"T:\\Prj\\E.tjd", L"VORL80&K\r\n");
    suitetest::WriteText(L"T:\\Prj\\R.rcd", L"1 3000000 500000\r\n2 3000000 500300 200\r\n");
    const struct {
        const wchar_t* path;
        std::vector<std::wstring> rows; // when read
        const wchar_t* told;            // else
    } cases[] = {
        {L"T:\\Prj\\R.tjd",
         {L"1|3000000.000|500000.000|", L"2|3000000.000|500300.000|200.000", L"3|3000300.000|500300.000|"},
         nullptr},
        {L"T:\\Prj\\R.rcd", {L"1|3000000|500000|", L"2|3000000|500300|200"}, nullptr},
        {L"T:\\Prj\\E.tjd", {}, L"不能正确读取文件!"},
        {L"T:\\Prj\\none.rcd", {}, L"打开文件失败!"},
    };
    for (const auto& c : cases) {
        // The script answers the file dialog first and adds an OK only where an error message
        // follows.
        Script(std::wstring(L"file ") + c.path + (c.told ? L"\nOK\n" : L"\n"));
        Run([&](CDxdlg& dialog) {
            // The table starts with a row of its own, so a successful read must replace it and not
            // add to it.
            Fill(dialog, {{L"9", L"9", L""}});
            Step(dialog, step::Click(CDxdlg::IDC_READ));
            if (c.told == nullptr) {
                EXPECT_EQ(Rows(dialog), c.rows) << platform::WideToUtf8(c.path);
            }
        });
        if (c.told != nullptr) {
            EXPECT_TRUE(Shown(c.told)) << platform::WideToUtf8(c.path);
        }
    }
}

TEST_F(DxdlgTest, InvalidOldLinesAreLoggedLastFirst) {
    m_checkMessageBoxes = false;
    Script(L"Yes\n"); // see the log
    Run([](CDxdlg& dialog) {
        CStringArray lines;
        // The line with five values and the empty line give no row, yet they are not counted as
        // invalid either. A trailing space does no harm.
        for (const wchar_t* line :
             {L"1 3000000 500000", L"2 abc 500100", L"3 3000100 500100 300", L"4 3000200 500200 1 2", L"5",
              L"", L"6 3000300 500300", L"7 3000400 500400 300", L"7 100 200 abc", L"8 3000500 500600 "})
            lines.Add(line);
        // Invalid lines do not make the conversion fail; the valid ones still fill the table,
        // numbered from 1 whatever number they carried.
        ASSERT_TRUE(dialog.ConvertLines(lines));
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|3000000|500000|", L"2|3000100|500100|300",
                                                           L"3|3000300|500300|", L"4|3000400|500400|300",
                                                           L"5|3000500|500600|"}));
    });
    EXPECT_TRUE(Shown(L"数据转化完成！其中有 3 行数据无效！"));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], L"T:\\Prj\\vrjdlog.txt");
    // The log numbers count every input line, the empty one included, and run backwards: 9, 5, 2.
    // Each entry repeats the original text so that the user can find it.
    const std::wstring log = suitetest::ReadText(L"T:\\Prj\\vrjdlog.txt");
    EXPECT_EQ(
        log,
        L"\n交点文件提取交点测量坐标错误信息\r\n\n本次转换共有 3 "
        L"行数据无效！\r\n以下为程序忽略的无效行：\r\n\r\n"
        L"行号：9，原始数据：7 100 200 abc\r\n行号：5，原始数据：5\r\n行号：2，原始数据：2 abc 500100\r\n");
}

TEST_F(DxdlgTest, AStartFileThatCannotBeReadClosesTheDialog) {
    // The dialog is built here and not by Run, because the start path has to be set before DoModal
    // and the status read after it.
    CDxdlg dialog;
    dialog.m_bStart = true;
    dialog.m_strStartPath = L"T:\\Prj\\missing.rcd";
    // The empty case only makes sure that the dialog would be closed if it stayed open.
    m_driver.onOpen = [](CDxdlg&) {};
    dialog.DoModal();
    EXPECT_EQ(dialog.m_nReadStatus, -1);
}

// The first three points run due east, so the second one goes with its radius; the third is a real
// bend and keeps its 100. One scripted answer is enough because the save stops after thinning and
// asks for no file.
TEST_F(DxdlgTest, YesToTheCollinearQuestionThinsTheTableAndWritesNothing) {
    Script(L"Yes\n");
    Run([](CDxdlg& dialog) {
        Fill(dialog, {{L"3000000", L"500000", L""},
                      {L"3000000", L"500100", L"100"},
                      {L"3000000", L"500200", L"100"},
                      {L"3000100", L"500200", L""}});
        Step(dialog, step::Click(CDxdlg::IDC_SAVE));
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|3000000|500000|", L"2|3000000|500200|100",
                                                           L"3|3000100|500200|"}));
    });
    EXPECT_TRUE(Shown(L"有三点共线的情况,是否忽略中间交点并重新编号?"));
    // A look through the project folder shows that neither kind of alignment file was written.
    for (const auto& entry : std::filesystem::directory_iterator(Native(routetest::kProject))) {
        const std::string extension = entry.path().extension().string();
        EXPECT_TRUE(extension != ".tjd" && extension != ".rcd") << entry.path();
    }
}

TEST_F(DxdlgTest, SavingWritesTheChosenKindAndAFailedWriteRegistersNothing) {
    // The project's main road K.
    const char* build = std::getenv("SUITE_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    // The road table must know K before the dialog runs, since the index entry checked below
    // belongs to a road. The test therefore works on its own copy of the database.
    std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                               Native(L"T:\\Prj\\kv_stkcd.mdb"));
    DL::ConnectTokv_stkcd();
    CStringArray roads;
    roads.Add(L"K");
    roads.Add(L"主线");
    ASSERT_TRUE(DL::WriteStake_Mdb(roads));
    DL::DisConnectkv_stkcd();

    const std::vector<Row> rows = {{L"3000000", L"500000", L""}, {L"3000100.10", L"500100", L""}};
    // From the first point to the second it is 100.1 north and 100 east, which gives 0.785898.
    // With a single segment both records of the IP file carry this direction.
    const std::wstring direction = Text(std::atan2(100.1, 100.0));
    m_checkMessageBoxes = false;
    const struct {
        const char* label;
        const wchar_t* path;
        bool written;
        std::wstring text;       // the file's text when written
        bool recordedAfterwards; // the project index names an IP file of K
    } cases[] = {
        {"no such folder", L"T:\\Prj\\none\\B.tjd", false, L"", false},
        {"old alignment file", L"T:\\Prj\\A.rcd", true, L"1 3000000 500000\r\n2 3000100.10 500100\r\n",
         false},
        {"IP file", L"T:\\Prj\\A.tjd", true,
         L"VORL80&K\r\n-1 3000000 500000 0.000000 " + direction + L"\r\n-2 3000100.10 500100 " + direction +
             L"\r\n",
         true},
    };
    for (const auto& c : cases) {
        // Success and failure each end in a message, so every case needs the OK after the file
        // name.
        Script(std::wstring(L"file ") + c.path + L"\nOK\n");
        Run([&](CDxdlg& dialog) {
            Fill(dialog, rows);
            Step(dialog, step::Click(CDxdlg::IDC_SAVE));
        });
        EXPECT_EQ(suitetest::NativeExists(c.path), c.written) << c.label;
        if (c.written) {
            EXPECT_EQ(suitetest::ReadText(c.path), c.text) << c.label;
        }
        // The success message names the file; the failure message is the same whatever the cause.
        const std::wstring told = c.written ? std::wstring(L"数据已经存入文件 <") + c.path + L"> 中!"
                                            : L"错误,数据不能存入文件,请查找原因!";
        EXPECT_TRUE(Shown(told)) << c.label;
        EXPECT_EQ(CProjManager::FileExist(CProjManager::eTjd, L"K"), c.recordedAfterwards) << c.label;
    }
    CString recorded;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eTjd, L"K", recorded, true));
    // Only the file is of interest, not the case of its path, so the comparison ignores case.
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\Prj\\A.tjd"), 0) << platform::WideToUtf8(recorded.GetString());
}

} // namespace
