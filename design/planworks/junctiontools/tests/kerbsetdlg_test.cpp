// The kerb radius settings dialog through the UI driver: the tables of the
// project's lysbj.set (or of a given .set file) in the list, the corner
// settings in the drawing's LISP symbols.
#include "planworks/junctiontools/kerbsetdlg.h"

#include "plantest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using planworks::CRdSetDlg;

constexpr const wchar_t* kRdProjectSet = L"T:\\Prj\\lysbj.set";
constexpr const wchar_t* kRdTwoTables = L"路宽表\r\n7.5 7.5 9\r\n16 12 15\r\n车速表\r\n20 10\r\n40 20\r\n";

class KerbSetDialogTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        PlanBoxTest::TearDown();
    }
    // Runs the dialog with `body` acting on it once open; it then ends with
    // `finish` (OK or Cancel) unless the body ended it.
    int Run(CRdSetDlg& dialog, const std::function<void(CRdSetDlg&)>& body, int finish = IDOK) {
        m_driver.onOpen = [&](CRdSetDlg& open) {
            body(open);
            if (open.GetSafeHwnd() != nullptr && ::IsWindow(open.GetSafeHwnd())) {
                std::wstring error;
                ASSERT_TRUE(ui::ApplyStep(open, step::Click(finish), &error)) << error;
            }
        };
        return static_cast<int>(dialog.DoModal());
    }
    static void Step(CRdSetDlg& open, const std::wstring& text) {
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(open, text, &error)) << error;
    }
    static std::vector<std::wstring> Rows(CRdSetDlg& open) {
        std::vector<std::wstring> rows;
        const int columns = open.m_list.GetHeaderCtrl()->GetItemCount();
        for (int i = 0; i < open.m_list.GetItemCount(); ++i) {
            std::wstring row;
            for (int c = 0; c < columns; ++c)
                row += (c > 0 ? L"|" : L"") + std::wstring(open.m_list.GetItemText(i, c).GetString());
            rows.push_back(row);
        }
        return rows;
    }
    static std::wstring Text(CRdSetDlg& open, int id) {
        CString text;
        open.GetDlgItemText(id, text);
        return text.GetString();
    }
    static std::wstring SymbolText(const wchar_t* name) {
        resbuf* value = nullptr;
        if (acedGetSym(name, &value) != RTNORM || value == nullptr) return L"<none>";
        std::wstring text = value->restype == RTSTR ? value->resval.rstring : L"<none>";
        acutRelRb(value);
        return text;
    }
    static double SymbolReal(const wchar_t* name) {
        resbuf* value = nullptr;
        if (acedGetSym(name, &value) != RTNORM || value == nullptr) return -1;
        const double number = value->restype == RTREAL ? value->resval.rreal : -1;
        acutRelRb(value);
        return number;
    }
    static void PutText(const wchar_t* name, const wchar_t* text) {
        resbuf value{};
        value.restype = RTSTR;
        value.resval.rstring = const_cast<wchar_t*>(text);
        ASSERT_EQ(acedPutSym(name, &value), RTNORM);
    }
    static void AddRow(CRdSetDlg& open, const std::vector<const wchar_t*>& cells) {
        open.SendMessage(WM_COMMAND, CRdSetDlg::ID_RD_NEW_ROW, 0);
        const int row = open.m_list.GetItemCount() - 1;
        for (size_t c = 0; c < cells.size(); ++c)
            if (cells[c][0] != 0) suitetest::EditListCell(open.m_list, row, static_cast<int>(c), cells[c]);
    }
    static std::vector<std::wstring> TableOf(const JckPub::BDataArray& table) {
        std::vector<std::wstring> rows;
        for (INT_PTR i = 0; i < table.GetSize(); ++i)
            rows.push_back(std::wstring(table[i].m_key1.GetString()) + L"|" + table[i].m_key2.GetString() + L"|" +
                           table[i].m_radius.GetString());
        return rows;
    }
    static bool Exists(const wchar_t* path) { return std::filesystem::exists(suitetest::Native(path)); }
    suitetest::OnOpenDriver<CRdSetDlg> m_driver;
};

TEST_F(KerbSetDialogTest, SwitchingTablesKeepsBothTablesAndTheFactorAndDefaultRadiusApart) {
    suitetest::WriteText(kRdProjectSet, kRdTwoTables);
    CRdSetDlg dialog;
    Run(dialog, [&](CRdSetDlg& open) {
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"20|10", L"40|20"}));
        EXPECT_EQ(Text(open, CRdSetDlg::IDC_RD_VALUE_LABEL), L"右转车速系数：");
        Step(open, step::Set(CRdSetDlg::IDC_RD_VALUE, L"0.8"));
        Step(open, step::Click(CRdSetDlg::IDC_RD_WIDTH));
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"7.5|7.5|9", L"16|12|15"}));
        EXPECT_EQ(Text(open, CRdSetDlg::IDC_RD_VALUE_LABEL), L"默 认 半 径：");
        EXPECT_EQ(Text(open, CRdSetDlg::IDC_RD_VALUE), L"15");
        Step(open, step::Set(CRdSetDlg::IDC_RD_VALUE, L"20"));
        Step(open, step::Click(CRdSetDlg::IDC_RD_SPEED));
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"20|10", L"40|20"}));
        EXPECT_EQ(Text(open, CRdSetDlg::IDC_RD_VALUE), L"0.8");
    });
    EXPECT_DOUBLE_EQ(SymbolReal(L"rightspeedmodulus"), 0.8);
    EXPECT_DOUBLE_EQ(SymbolReal(L"djbj"), 20);
    EXPECT_EQ(SymbolText(L"djbjdef"), L"cs");
}

TEST_F(KerbSetDialogTest, OkDropsIncompleteRowsAndSavesBothTablesToTheProjectFile) {
    suitetest::WriteText(kRdProjectSet, kRdTwoTables);
    PutText(L"djbjdef", L"lk");
    CRdSetDlg dialog;
    Run(dialog, [&](CRdSetDlg& open) {
        AddRow(open, {L"20", L"20", L""}); // no radius: dropped
        AddRow(open, {L"10", L"10", L"8"});
    });
    JckPub::BDataArray widths, speeds;
    ASSERT_TRUE(JckPub::ReadSetFile(kRdProjectSet, widths, speeds));
    EXPECT_EQ(TableOf(widths), (std::vector<std::wstring>{L"7.5|7.5|9", L"10|10|8", L"16|12|15"}));
    EXPECT_EQ(TableOf(speeds), (std::vector<std::wstring>{L"20||10", L"40||20"}));
    EXPECT_EQ(SymbolText(L"djbjdef"), L"lk");
}

TEST_F(KerbSetDialogTest, ASpeedRowNeedsOnlySpeedAndRadius) {
    CRdSetDlg dialog;
    Run(dialog, [&](CRdSetDlg& open) {
        AddRow(open, {L"30", L"12"});
        AddRow(open, {L"50", L""});
    });
    JckPub::BDataArray widths, speeds;
    ASSERT_TRUE(JckPub::ReadSetFile(kRdProjectSet, widths, speeds));
    EXPECT_EQ(TableOf(speeds), (std::vector<std::wstring>{L"30||12"}));
    EXPECT_TRUE(TableOf(widths).empty());
}

TEST_F(KerbSetDialogTest, BothTablesEmptyWriteNoFileButSetTheSymbols) {
    CRdSetDlg dialog;
    Run(dialog, [&](CRdSetDlg& open) {
        Step(open, step::Click(CRdSetDlg::IDC_RD_SIDEWALK_CUT));
        Step(open, step::Click(CRdSetDlg::IDC_RD_EDGE_FILLET));
        Step(open, step::Set(CRdSetDlg::IDC_RD_CENTRE_BACK, L"3"));
    });
    EXPECT_FALSE(Exists(kRdProjectSet));
    EXPECT_EQ(SymbolText(L"rxddef"), L"rxdqj");
    EXPECT_EQ(SymbolText(L"hxdef"), L"hxdj");
    EXPECT_EQ(SymbolText(L"djbjdef"), L"cs");
    EXPECT_DOUBLE_EQ(SymbolReal(L"centergreenbacklength"), 3);
    EXPECT_DOUBLE_EQ(SymbolReal(L"rlgreenbacklength"), 5);
    EXPECT_DOUBLE_EQ(SymbolReal(L"rightspeedmodulus"), 0.7);
    EXPECT_DOUBLE_EQ(SymbolReal(L"djbj"), 15);
}

TEST_F(KerbSetDialogTest, CancelWritesNothing) {
    CRdSetDlg dialog;
    Run(dialog, [&](CRdSetDlg& open) { AddRow(open, {L"30", L"12"}); }, IDCANCEL);
    EXPECT_FALSE(Exists(kRdProjectSet));
    EXPECT_EQ(SymbolText(L"rxddef"), L"<none>");
}

TEST_F(KerbSetDialogTest, TheSymbolsChooseTheStartOnlyByTheirExactTexts) {
    const struct {
        const wchar_t* rxddef;
        const wchar_t* hxdef;
        const wchar_t* djbjdef;
        int sidewalk, edge, mode;
    } rows[] = {
        {L"rxdqj", L"hxdj", L"lk", CRdSetDlg::kCutCorner, CRdSetDlg::kFilletCorner, CRdSetDlg::kWidthMode},
        {L"RXDQJ", L"HXDJ", L"LK", CRdSetDlg::kFilletCorner, CRdSetDlg::kCutCorner, CRdSetDlg::kSpeedMode},
        {L"rxddj", L"hxqj", L"cs", CRdSetDlg::kFilletCorner, CRdSetDlg::kCutCorner, CRdSetDlg::kSpeedMode},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.djbjdef);
        PutText(L"rxddef", row.rxddef);
        PutText(L"hxdef", row.hxdef);
        PutText(L"djbjdef", row.djbjdef);
        CRdSetDlg dialog;
        Run(dialog, [](CRdSetDlg&) {}, IDCANCEL);
        EXPECT_EQ(dialog.m_nSidewalkCorner, row.sidewalk);
        EXPECT_EQ(dialog.m_nEdgeCorner, row.edge);
        EXPECT_EQ(dialog.m_nMode, row.mode);
    }
}

TEST_F(KerbSetDialogTest, TheValueBoxTakesTheRangeOfItsMode) {
    const struct {
        bool widthMode;
        const wchar_t* text;
        bool valid;
    } rows[] = {
        {false, L"0.999", true}, {false, L"0.9995", false}, {false, L"0.001", true}, {false, L"0.0005", false},
        {true, L"30", true},     {true, L"30.5", false},    {true, L"0", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        CRdSetDlg dialog;
        Run(
            dialog,
            [&](CRdSetDlg& open) {
                if (row.widthMode) Step(open, step::Click(CRdSetDlg::IDC_RD_WIDTH));
                Step(open, step::Set(CRdSetDlg::IDC_RD_VALUE, row.text));
                open.m_editValue.DoValidation(FALSE);
                EXPECT_EQ(open.m_editValue.IsValid(), row.valid);
            },
            IDCANCEL);
    }
}

TEST_F(KerbSetDialogTest, DeletingTheLastRowSelectsTheNewLastRow) {
    suitetest::WriteText(kRdProjectSet, L"车速表\r\n20 10\r\n40 20\r\n60 30\r\n");
    CRdSetDlg dialog;
    Run(
        dialog,
        [&](CRdSetDlg& open) {
            open.m_list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            open.SendMessage(WM_COMMAND, CRdSetDlg::ID_RD_DELETE_ROW, 0);
            EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"20|10", L"40|20"}));
            EXPECT_EQ(open.m_list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
            open.m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
            open.m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            open.SendMessage(WM_COMMAND, CRdSetDlg::ID_RD_DELETE_ROW, 0);
            EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"40|20"}));
            EXPECT_EQ(open.m_list.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
        },
        IDCANCEL);
}

TEST_F(KerbSetDialogTest, AGivenSetFileIsSavedItselfAndTheProjectFileIsLeftAlone) {
    const wchar_t* given = L"T:\\Prj\\other.set";
    suitetest::WriteText(given, L"车速表\r\n20 10\r\n");
    suitetest::WriteText(kRdProjectSet, kRdTwoTables);
    CRdSetDlg dialog;
    dialog.m_bGivenFile = true;
    dialog.m_strGivenPath = given;
    Run(dialog, [&](CRdSetDlg& open) {
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"20|10"}));
        AddRow(open, {L"40", L"25"});
    });
    EXPECT_EQ(dialog.m_nReadStatus, 0);
    JckPub::BDataArray widths, speeds;
    ASSERT_TRUE(JckPub::ReadSetFile(given, widths, speeds));
    EXPECT_EQ(TableOf(speeds), (std::vector<std::wstring>{L"20||10", L"40||25"}));
    EXPECT_EQ(suitetest::ReadText(kRdProjectSet), kRdTwoTables);
}

TEST_F(KerbSetDialogTest, AGivenFileThatIsNoSetFileOrDoesNotReadClosesAtOnce) {
    suitetest::WriteText(L"T:\\Prj\\tables.txt", kRdTwoTables);
    for (const wchar_t* path : {L"T:\\Prj\\tables.txt", L"T:\\Prj\\missing.set", L""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(planworks::OpenKerbSetFile(path), -1);
    }
    EXPECT_FALSE(Exists(kRdProjectSet));
}

} // namespace
