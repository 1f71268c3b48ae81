// The slope-protection works table dialog: the segments cut where a side's
// slope reaches the minimum height, the refusal of an earthwork file older
// than version 300, the height range checks (any number of ranges in a
// segment), a range whose type the types file lacks named in a warning, the
// material edits kept for their type, the command drawing one table a
// segment under one undo step, and each material of every type in its own
// column.
#include "officeread.h"
#include "scheduleuitest.h"

#include "testkit/officeprint.h"

#include "scheduleui/creation/slopeworkdlg.h"

#include "roadcore/sectiondata/protectiontypes.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

// A record of the earthwork file: its stake and the slope height of each
// side (a negative height: the side has no slope element).
struct SlopeRow {
    double stake;
    double left;
    double right;
};

class SlopeWorkDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路"});
        WriteTypes(L"<草皮 type=\"HP\"><序号0 材料名称=\"草籽\" 材料单位=\"kg\" 每平米用量=\"0.050\"/></草皮>"
                   L"<框格 type=\"hp\"><序号0 材料名称=\"混凝土\" 材料单位=\"m3\" 每平米用量=\"0.120\"/>"
                   L"<序号1 a=\"钢筋\" b=\"kg\" c=\"2.500\"/></框格>");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    static void WriteTypes(const std::wstring& types) {
        suitetest::WriteBytes(slopeprotection::ProtectionTypesUserPath().GetString(),
                              platform::WideToUtf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   L"<边坡防护类型 ver=\"1\">" +
                                                   types + L"</边坡防护类型>"));
    }
    // Road K1's earthwork file "T:\Prj\K1.ewk", each side's slope one
    // element of that height.
    static void WriteRows(std::initializer_list<SlopeRow> rows, const wchar_t* path = L"T:\\Prj\\K1.ewk") {
        HDM::CEwkDataArray records;
        for (const SlopeRow& row : rows) {
            HDM::CEwkData record;
            record.m_dStake = row.stake;
            const auto side = [](double height, HDM::CEwkDMDataArray& elements) {
                if (height < 0) return;
                HDM::CEwkDMData element;
                element.m_dRise = -height;
                element.m_dFillLength = 2 * height;
                element.m_dFillWidth = height;
                elements.Add(element);
            };
            side(row.left, record.m_leftDM);
            side(row.right, record.m_rightDM);
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(path, records));
    }
    // The tree's labels in tree order, a range's after two spaces.
    static std::vector<std::wstring> TreeLabels(CSlopeWorkDlg& dialog) {
        std::vector<std::wstring> labels;
        CTreeCtrl& tree = dialog.m_tree;
        for (HTREEITEM segment = tree.GetRootItem(); segment != nullptr; segment = tree.GetNextSiblingItem(segment)) {
            labels.emplace_back(tree.GetItemText(segment).GetString());
            for (HTREEITEM child = tree.GetChildItem(segment); child != nullptr; child = tree.GetNextSiblingItem(child))
                labels.push_back(L"  " + std::wstring(tree.GetItemText(child).GetString()) + L" " +
                                 dialog.RangeOf(child)->m_name.GetString());
        }
        return labels;
    }
    static std::wstring Stake(double stake) {
        return scheduleui::ChainStakeText(CBrokenChain(), stake).GetString();
    }
    // Runs the command with the height answer and the dialog's steps; a
    // step "rclick" right-clicks the tree, whose menu takes the next step;
    // "amount R" clicks the amount cell of row R of the material list.
    void Run(const wchar_t* height, std::vector<std::wstring> steps) {
        std::wstring script = std::wstring(height) + L"\n";
        m_actions.clear();
        int index = 0;
        for (const std::wstring& s : steps) {
            if (s == L"rclick" || s.rfind(L"amount ", 0) == 0) {
                m_actions[index] = s;
                continue;
            }
            script += s + L"\n";
            ++index;
        }
        m_step = 0;
        m_driver.onStep = [this](CSlopeWorkDlg& dialog) {
            if (onStep) onStep(dialog);
            const auto action = m_actions.find(m_step++);
            if (action == m_actions.end()) return;
            if (action->second == L"rclick") {
                NMHDR header{dialog.m_tree.m_hWnd, CSlopeWorkDlg::IDC_TREE, NM_RCLICK};
                dialog.SendMessage(WM_NOTIFY, CSlopeWorkDlg::IDC_TREE, reinterpret_cast<LPARAM>(&header));
                ++m_step; // the menu took a step
                return;
            }
            // Rows of 16 pixels below a header of 20; the amount column
            // after two of 60.
            const int row = std::stoi(action->second.substr(7));
            dialog.m_listMaterials.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 20 + row * 16 + 5));
        };
        Script(script);
        Eval(L"(command \"SlopeWorkTbl\")");
    }
    // The steps that add a range after the selected item and give it its
    // heights (the heights are taken when an edit loses the focus).
    static std::vector<std::wstring> AddRangeSteps(const wchar_t* from, const wchar_t* to) {
        return {L"rclick", L"menu " + std::to_wstring(CSlopeWorkDlg::ID_ADD_RANGE),
                step::Set(CSlopeWorkDlg::IDC_HEIGHT_FROM, from), step::Set(CSlopeWorkDlg::IDC_HEIGHT_TO, to),
                step::Set(CSlopeWorkDlg::IDC_HEIGHT_FROM, from)};
    }
    static int Boxes(std::size_t from, const std::wstring& text) {
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos) ++boxes;
        return boxes;
    }
    static std::size_t TranscriptSize() { return platform::Interaction::Instance().Transcript().size(); }

    DialogDriver<CSlopeWorkDlg> m_driver;
    std::function<void(CSlopeWorkDlg&)> onStep;
    std::map<int, std::wstring> m_actions;
    int m_step = 0;
};

TEST_F(SlopeWorkDlgTest, SegmentsRunFromTheFirstHighRowToTheFirstLowRowOrTheLastStake) {
    const struct {
        const char* what;
        const wchar_t* height;
        std::vector<std::wstring> labels;
    } cases[] = {
        {"a minimum of 0: every row with both sides is high",
         L"0",
         {L"桩号(" + Stake(0) + L"~" + Stake(100) + L")最大坡高:(4)", L"  坡高(0~4) 框格"}},
        {"a minimum of 2",
         L"2",
         {L"桩号(" + Stake(20) + L"~" + Stake(40) + L")最大坡高:(2.5)", L"  坡高(0~2) 草皮", L"  坡高(2~2.5) 框格",
          L"桩号(" + Stake(80) + L"~" + Stake(100) + L")最大坡高:(4)", L"  坡高(0~2) 草皮", L"  坡高(2~4) 框格"}},
    };
    // The row at 60 has no slope on its right: it neither ends a run nor
    // counts for the largest height.
    WriteRows({{0, 1, 1}, {20, 2.5, 1}, {40, 1, 0.5}, {60, 9, -1}, {80, 4, 1}, {100, 1, 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> labels;
        onStep = [&](CSlopeWorkDlg& dialog) { labels = TreeLabels(dialog); };
        Run(c.height, {L"cancel"});
        EXPECT_EQ(labels, c.labels);
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(SlopeWorkDlgTest, AnEarthworkFileBelowVersion300IsRefused) {
    m_checkMessageBoxes = false;
    const struct {
        int version;
        int refusals;
        std::size_t labels;
    } cases[] = {{299, 1, 0}, {300, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        WriteRows({{0, 1, 1}});
        // One record: the file read in an older form leaves the newer
        // fields behind it unread.
        std::string bytes = suitetest::ReadBytes(L"T:\\Prj\\K1.ewk");
        ASSERT_GE(bytes.size(), 4u);
        bytes[0] = static_cast<char>(c.version & 0xff);
        bytes[1] = static_cast<char>(c.version >> 8);
        suitetest::WriteBytes(L"T:\\Prj\\K1.ewk", bytes);
        const std::size_t from = TranscriptSize();
        std::size_t labels = 99;
        onStep = [&](CSlopeWorkDlg& dialog) { labels = TreeLabels(dialog).size(); };
        Run(L"0", c.refusals > 0 ? std::vector<std::wstring>{L"ok", L"cancel"} : std::vector<std::wstring>{L"cancel"});
        EXPECT_EQ(Boxes(from, L"T:\\Prj\\K1.ewk 老版本的土方结果文件，不能出边坡面积表! \n 请重新计算土方结果文件T:\\Prj\\K1.ewk"),
                  c.refusals);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(SlopeWorkDlgTest, RangesOfOneSegmentMustNotOverlapHoweverManyThereAre) {
    m_checkMessageBoxes = false;
    WriteRows({{0, 1, 1}, {20, 3, 1}, {40, 1, 1}, {60, 3, 1}, {80, 1, 1}});
    const std::wstring overlap = L"对话框中高亮显示的桩号段内有重复的坡高定义，请修改坡高定义!";
    const std::wstring empty = L"对话框中高亮显示为无效的坡高定义，请修改坡高定义!";
    // Height 2: two segments, each with 0~2 and 2~3; "choose 337 2" selects
    // the first segment's last range, "choose 337 5" the second's.
    std::vector<std::wstring> twelve = {step::Choose(CSlopeWorkDlg::IDC_TREE, 2)};
    for (int i = 0; i < 9; ++i) {
        const std::wstring from = std::to_wstring(10 + i), to = std::to_wstring(11 + i);
        for (const std::wstring& s : AddRangeSteps(from.c_str(), to.c_str())) twelve.push_back(s);
    }
    // The twelfth range of the segment overlaps its fourth.
    for (const std::wstring& s : AddRangeSteps(L"10.5", L"10.8")) twelve.push_back(s);
    const struct {
        const char* what;
        std::vector<std::wstring> steps;
        const std::wstring* message;
        std::wstring selected; // the range highlighted
    } cases[] = {
        {"an overlap in one segment",
         [] {
             std::vector<std::wstring> steps = {step::Choose(CSlopeWorkDlg::IDC_TREE, 2)};
             for (const std::wstring& s : AddRangeSteps(L"2.5", L"5")) steps.push_back(s);
             return steps;
         }(),
         &overlap, L"坡高(2.5~5)"},
        {"an empty range", [] {
             std::vector<std::wstring> steps = {step::Choose(CSlopeWorkDlg::IDC_TREE, 5)};
             for (const std::wstring& s : AddRangeSteps(L"4", L"4")) steps.push_back(s);
             return steps;
         }(),
         &empty, L"坡高(4~4)"},
        {"twelve ranges", twelve, &overlap, L"坡高(10.5~10.8)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = TranscriptSize();
        std::wstring selected;
        onStep = [&](CSlopeWorkDlg& dialog) { selected = dialog.m_tree.GetItemText(dialog.m_tree.GetSelectedItem()).GetString(); };
        std::vector<std::wstring> steps = c.steps;
        steps.insert(steps.end(), {L"ok", L"ok", L"cancel"});
        Run(L"2", steps);
        EXPECT_EQ(Boxes(from, *c.message), 1);
        EXPECT_EQ(selected, c.selected);
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(SlopeWorkDlgTest, ARangeOfATypeTheFileLacksIsNamedAndLeftOutOfTheTable) {
    m_checkMessageBoxes = false;
    WriteRows({{0, 1, 1}, {20, 3, 1}, {40, 1, 1}});
    const std::size_t from = TranscriptSize();
    // The first segment's first range (0~2, turf) becomes "封面", which the
    // types file does not hold.
    Run(L"2", {step::Choose(CSlopeWorkDlg::IDC_TREE, 1), step::Choose(CSlopeWorkDlg::IDC_TYPE, L"封面"),
               step::Uncheck(CSlopeWorkDlg::IDC_DRAW_BORDER), L"ok", L"ok", L"500000,3000000"});
    EXPECT_EQ(Boxes(from, L"护坡类型 封面 不在护坡类型文件"), 1);
    // The segment the tables were drawn with.
    std::vector<fhDlgData> segments;
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(ACDB_MODEL_SPACE))) {
        Tarvel::CCivilEntity* opened = nullptr;
        if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
        std::unique_ptr<Tarvel::CCivilEntity> held(opened);
        if (auto* page = dynamic_cast<CSlopeWorksTblEnt*>(opened); page != nullptr && opened->GetObjectId() == id)
            segments.push_back(page->GetFhData());
        opened->Close();
    }
    ASSERT_FALSE(segments.empty());
    ASSERT_EQ(segments[0].m_types.GetSize(), 1);
    const FHType& kept = segments[0].m_types[0];
    EXPECT_EQ(std::wstring(kept.m_name.GetString()), L"框格");
    ASSERT_EQ(kept.m_materials.GetSize(), 2) << "materials read by attribute position";
    EXPECT_EQ(std::wstring(kept.m_materials[1].m_name.GetString()), L"钢筋");
    EXPECT_DOUBLE_EQ(kept.m_materials[1].m_quantity, 2.5);
    EXPECT_FALSE(Pages().empty());
}

TEST_F(SlopeWorkDlgTest, AnEditedAmountStaysWithItsTypeAndATypeWithoutMaterialsShowsNone) {
    WriteRows({{0, 1, 1}, {20, 3, 1}, {40, 1, 1}});
    std::vector<std::wstring> shown;
    onStep = [&](CSlopeWorkDlg& dialog) {
        std::wstring rows;
        for (int row = 0; row < dialog.m_listMaterials.GetItemCount(); ++row)
            rows += std::wstring(dialog.m_listMaterials.GetItemText(row, 0).GetString()) + L"=" +
                    dialog.m_listMaterials.GetItemText(row, 2).GetString() + L";";
        shown.push_back(rows);
    };
    // The lattice frame's steel edited (the edit ends when another range is
    // chosen), then the turf range's type changed to 封面 (no materials),
    // then to the lattice frame.
    Run(L"2", {L"amount 1", L"type 1001 3.75", step::Choose(CSlopeWorkDlg::IDC_TREE, 1),
               step::Choose(CSlopeWorkDlg::IDC_TYPE, L"封面"), step::Choose(CSlopeWorkDlg::IDC_TYPE, L"框格"),
               L"cancel"});
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], L"混凝土=0.12;钢筋=2.5;") << "the last range made is shown";
    EXPECT_EQ(shown[2], L"草籽=0.05;");
    EXPECT_EQ(shown[3], L"");
    EXPECT_EQ(shown[4], L"混凝土=0.12;钢筋=3.75;");
}

TEST_F(SlopeWorkDlgTest, DrawMakesATableASegmentUnderOneUndoAndTheSettingsComeBack) {
    SetEcho(1);
    WriteRows({{0, 1, 1}, {20, 3, 1}, {40, 1, 1}, {60, 3, 1}, {80, 1, 1}});
    onStep = nullptr;
    Run(L"2", {step::Uncheck(CSlopeWorkDlg::IDC_DRAW_BORDER), L"ok", L"500000,3000000"});
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    std::set<std::wstring> ids;
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.type, kSlopeWorksTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.file, L".\\K1.ewk");
        ids.insert(page.id);
    }
    EXPECT_EQ(ids.size(), 4u) << "two segments, each side its own identifier";
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());

    bool unticked = false;
    onStep = [&](CSlopeWorkDlg& dialog) {
        unticked = dialog.IsDlgButtonChecked(CSlopeWorkDlg::IDC_DRAW_BORDER) == BST_UNCHECKED;
    };
    Run(L"", {L"cancel"});
    EXPECT_TRUE(unticked);
}

TEST_F(SlopeWorkDlgTest, WithoutRangesDrawOffersToSegmentAgainAndStaysOpen) {
    m_checkMessageBoxes = false;
    WriteRows({{0, 1, 1}});
    // The only row is below the minimum: no segment.
    std::vector<std::size_t> labels;
    onStep = [&](CSlopeWorkDlg& dialog) { labels.push_back(TreeLabels(dialog).size()); };
    const std::size_t from = TranscriptSize();
    Run(L"5", {L"ok", L"yes", L"cancel"});
    EXPECT_EQ(Boxes(from, L"坡高范围段不能为空!重新根据放坡结果文件 <T:\\Prj\\K1.ewk> 计算吗(Y/N)?"), 1);
    EXPECT_EQ(labels, (std::vector<std::size_t>{0, 0}));
    EXPECT_TRUE(Pages().empty());
}

// Numbers are drawn to three decimals.
constexpr double kWorksHalfThousandth = 0.0005 + 1e-9;

// The slope length within the band lo to hi of a side whose slope is one
// element `height` high and twice as long (as WriteRows writes it).
double SlopeWorksBandLength(double height, double lo, double hi) {
    return 2 * std::max(0.0, std::min(height, hi) - lo);
}

// A minimum height of 2 gives turf below 2 m and the lattice frame above;
// the frame's materials are its own (concrete, steel) and the turf's (also
// turf's, as much as 0.8 m² a square metre). The drawn tables (left, then
// right) head a column with each material's name and unit once, in the
// order the types first name them, and hold between two stakes the band
// areas by the average-end-area rule times that material's quantities,
// worked out here from the slopes; the document holds them as drawn, a
// stake and its stretch's quantities across a row.
TEST_F(SlopeWorkDlgTest, EachMaterialOfBothTypesHasItsOwnColumnHoldingItsAreasTimesItsQuantities) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    WriteTypes(L"<草皮 type=\"HP\"><序号0 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"1.000\"/>"
               L"<序号1 材料名称=\"种植土\" 材料单位=\"m3\" 每平米用量=\"0.100\"/></草皮>"
               L"<框格 type=\"HP\"><序号0 材料名称=\"C20混凝土\" 材料单位=\"m3\" 每平米用量=\"0.080\"/>"
               L"<序号1 材料名称=\"钢筋\" 材料单位=\"kg\" 每平米用量=\"2.500\"/>"
               L"<序号2 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"0.800\"/></框格>");
    const std::vector<SlopeRow> rows = {{0, 3, 3}, {20, 6, 3.5}, {40, 4, 2.5}};
    WriteRows({rows[0], rows[1], rows[2]});
    Run(L"2", {step::Uncheck(CSlopeWorkDlg::IDC_DRAW_BORDER), L"ok", L"500000,3000000"});
    const double highest = 6;
    // Per square metre of each type: turf (0 to 2 m), then the frame (2 m up).
    const struct {
        const wchar_t* name;
        const wchar_t* unit;
        double turf, frame;
    } materials[] = {
        {L"草皮", L"(m2)", 1.0, 0.8},
        {L"种植土", L"(m3)", 0.1, 0},
        {L"C20混凝土", L"(m3)", 0, 0.08},
        {L"钢筋", L"(kg)", 0, 2.5},
    };
    // A material's quantity of side `side` between rows j and j + 1.
    const auto wantedOf = [&](int side, std::size_t j, double perTurf, double perFrame) {
        const double a = side == 0 ? rows[j].left : rows[j].right;
        const double b = side == 0 ? rows[j + 1].left : rows[j + 1].right;
        const double d = rows[j + 1].stake - rows[j].stake;
        const double turf = d * (SlopeWorksBandLength(a, 0, 2) + SlopeWorksBandLength(b, 0, 2)) / 2;
        const double frame = d * (SlopeWorksBandLength(a, 2, highest) + SlopeWorksBandLength(b, 2, highest)) / 2;
        return turf * perTurf + frame * perFrame;
    };
    const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\works.dxf");
    ASSERT_EQ(drawing.tables.size(), 2u) << "one segment, a table a side";
    std::vector<std::wstring> drawnStakes[2];
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "left" : "right");
        const DrawnTable& table = drawing.tables[side];
        std::vector<DrawnText> stakes;
        for (const DrawnText& t : table.ColumnTexts(table.ColumnOf(L"桩号")))
            if (t.text.rfind(L"K", 0) == 0) stakes.push_back(t);
        ASSERT_EQ(stakes.size(), rows.size());
        for (const DrawnText& t : stakes) drawnStakes[side].push_back(t.text);
        int previous = -1;
        for (const auto& material : materials) {
            SCOPED_TRACE(platform::WideToUtf8(material.name));
            const int column = table.ColumnOf(material.name);
            ASSERT_GE(column, 0) << "a column headed with the material";
            EXPECT_GT(column, previous) << "in the order the types name them";
            previous = column;
            std::vector<std::wstring> heading;
            // Above the first stake, the column's number aside.
            for (const DrawnText& t : table.ColumnTexts(column))
                if (t.y > stakes[0].y && !NumberIn(t.text)) heading.push_back(t.text);
            EXPECT_EQ(heading, (std::vector<std::wstring>{material.name, material.unit}));
            for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
                const double wanted = wantedOf(side, j, material.turf, material.frame);
                std::vector<double> shown;
                for (const DrawnText& t : table.ColumnTexts(column))
                    if (t.y < stakes[j].y && t.y > stakes[j + 1].y)
                        shown.push_back(NumberIn(t.text).value_or(std::nan("")));
                ASSERT_EQ(shown.size(), 1u) << "between " << platform::WideToUtf8(stakes[j].text);
                EXPECT_NEAR(shown[0], wanted, kWorksHalfThousandth)
                    << "between " << platform::WideToUtf8(stakes[j].text);
            }
        }
    }

    // The document: a page a side, one table whose columns carry those
    // headings, a stake on its two rows and the stretch after it on the two
    // rows between it and the next, so that a row holding the stake holds
    // the stretch's quantities, as drawn; printed a page a table.
    InstallShippedTemplate(L"SlopeProtection.docx");
    Run(L"2", {step::Check(CSlopeWorkDlg::IDC_WORD), L"ok"});
    const std::wstring document = L"T:\\Prj\\护坡工程量表.docx";
    const suitetest::DocxGrid pages = suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"), document);
    ASSERT_EQ(pages.size(), 2u) << "a page a side";
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "left document page" : "right document page");
        const auto& table = pages[static_cast<std::size_t>(side)];
        ASSERT_GE(table.size(), 1 + 2 * rows.size());
        const std::vector<std::wstring> headings = suitetest::DocxColumnHeadings(table, 1);
        ASSERT_EQ(headings.size(), 11u);
        EXPECT_EQ(headings[0], L"桩号");
        EXPECT_EQ(headings[1], L"护坡长度(m)");
        EXPECT_EQ(headings[10], L"备注");
        for (std::size_t m = 0; m < std::size(materials); ++m)
            EXPECT_EQ(headings[2 + m], std::wstring(materials[m].name) + L"\n" + materials[m].unit);
        for (std::size_t m = std::size(materials); m < 8; ++m) EXPECT_EQ(headings[2 + m], L"") << m;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            EXPECT_EQ(table[1 + 2 * j][0], drawnStakes[side][j]) << j;
            EXPECT_EQ(table[2 + 2 * j][0], drawnStakes[side][j]) << j;
            if (j + 1 == rows.size()) continue;
            // The stretch's row beside its first stake.
            const std::vector<std::wstring>& row = table[2 + 2 * j];
            for (std::size_t m = 0; m < std::size(materials); ++m)
                EXPECT_NEAR(NumberIn(row[2 + m]).value_or(std::nan("")),
                            wantedOf(side, j, materials[m].turf, materials[m].frame), kWorksHalfThousandth)
                    << platform::WideToUtf8(materials[m].name) << " after " << platform::WideToUtf8(row[0]);
            EXPECT_EQ(table[3 + 2 * j][2], row[2]) << "the stretch over its two rows";
        }
    }
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(document, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    const std::vector<std::wstring> printedPages = printed.Pages();
    ASSERT_EQ(printedPages.size(), 2u) << "a printed page a table page";
    for (std::size_t p = 0; p < printedPages.size(); ++p)
        for (const std::wstring& stake : drawnStakes[p])
            EXPECT_NE(printedPages[p].find(stake), std::wstring::npos) << platform::WideToUtf8(stake);
}

} // namespace
} // namespace scheduleuitest
