// The land acquisition settings dialog through the UI driver: the road it
// needs, its rows of rules, the road pick, the checks that keep it open,
// the values kept between uses, and what its two ways out draw and write.
#include "zdxtest.h"

#include "sectionwork/landlines/drawzdxdlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include "ge/planegeom.h"

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <string>

namespace {

namespace step = suitetest::step;
using Dlg = CDrawZdxDlg;

class DrawZdxDlgTest : public zdxtest::ZdxProjectTest {
protected:
    void SetUp() override {
        ZdxProjectTest::SetUp();
        AddLayer(CDrawZDX::kLineLayer);
        AddLayer(CDrawZDX::kLabelLayer);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        DL::DisConnectkv_stkcd();
        ZdxProjectTest::TearDown();
    }
    static void Apply(Dlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // Clicks the button, a message box answered OK, and the dialog open
    // still.
    static void ClickRefused(Dlg& dialog, int button) {
        platform::Interaction::Instance().Push(L"OK");
        Apply(dialog, step::Click(button));
        EXPECT_EQ(dialog.m_action, Dlg::kNone);
    }
    static void SelectRow(Dlg& dialog, int row) {
        dialog.m_listRules.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    suitetest::OnOpenDriver<Dlg> m_driver;
};

TEST_F(DrawZdxDlgTest, WithoutAMainRoadComputingAsksForARoad) {
    WriteRoads(CStringArray());
    Script(L"OK\n"); // the section file of no road cannot be read
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        EXPECT_TRUE(open.m_strStakeCode.IsEmpty());
        EXPECT_TRUE(open.m_strRoadName.IsEmpty());
        ClickRefused(open, IDOK);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(L"请先选择道路。"), 1);
}

TEST_F(DrawZdxDlgTest, RangeCellsAreHeldToTheRoadAndOtherTextsLeaveThem) {
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        EXPECT_EQ(open.m_strStakeCode, L"K1");
        EXPECT_EQ(open.m_strRoadName, L"一号路");
        ASSERT_EQ(open.m_listRules.GetItemCount(), 1);
        const struct {
            int column;
            const wchar_t* typed;
            double shown;
        } edits[] = {{Dlg::kRowStart, L"-20", 0}, {Dlg::kRowEnd, L"900", 100}, {Dlg::kRowEnd, L"abc", 100},
                     {Dlg::kRowStart, L"50", 50}};
        for (const auto& e : edits) {
            suitetest::EditListCell(open.m_listRules, 0, e.column, e.typed);
            EXPECT_EQ(open.m_listRules.GetItemText(0, e.column), open.StakeText(e.shown))
                << platform::WideToUtf8(e.typed);
        }
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DrawZdxDlgTest, EachRowKeepsItsOwnSpreadType) {
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        Apply(open, step::Choose(Dlg::IDC_ZDX_SPREAD, 1));
        Apply(open, step::Click(Dlg::IDC_ZDX_ADD));
        ASSERT_EQ(open.m_listRules.GetItemCount(), 2);
        EXPECT_EQ(open.m_listRules.GetItemText(1, Dlg::kRowStart), open.StakeText(100));
        SelectRow(open, 1);
        EXPECT_EQ(open.m_settings[0].m_nSpreadType, ZDXSetting::kByCutFill);
        Apply(open, step::Choose(Dlg::IDC_ZDX_SPREAD, 3));
        Apply(open, step::Set(Dlg::IDC_ZDX_FIRST, L"2.5"));
        SelectRow(open, 0);
        EXPECT_EQ(open.m_settings[1].m_nSpreadType, ZDXSetting::kFromCentre);
        EXPECT_EQ(open.m_settings[1].m_dLeft, 2.5);
        EXPECT_EQ(static_cast<CComboBox*>(open.GetDlgItem(Dlg::IDC_ZDX_SPREAD))->GetCurSel(), 1);
        CString label;
        open.GetDlgItemText(Dlg::IDC_ZDX_FIRST_LABEL, label);
        EXPECT_EQ(label, L"填方距离(m):");
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DrawZdxDlgTest, AnotherRoadStartsAgainWithOneRuleOverIt) {
    auto* line = new AcDbLine(AcGePoint3d(zdxtest::kX0, zdxtest::kY0 + 200, 0),
                              AcGePoint3d(zdxtest::kX0 + 60, zdxtest::kY0 + 200, 0));
    line->setLayer(L"Axis");
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
    ASSERT_TRUE(DL::WriteStakeDef(id, L"K2", L"二号路", 0, 60, 1, false));
    CStringArray roads;
    for (const wchar_t* cell : {L"K1", L"一号路", L"K2", L"二号路"})
        roads.Add(cell);
    WriteRoads(roads);
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        Apply(open, step::Click(Dlg::IDC_ZDX_ADD));
        ASSERT_EQ(open.m_settings.GetSize(), 2);
        platform::Interaction::Instance().Push(L"500030,3000200");
        Apply(open, step::Click(Dlg::IDC_ZDX_PICK));
        EXPECT_EQ(open.m_strStakeCode, L"K2");
        ASSERT_EQ(open.m_settings.GetSize(), 1);
        EXPECT_EQ(open.m_settings[0].m_dStartZh, 0);
        EXPECT_EQ(open.m_settings[0].m_dEndZh, 60);
        EXPECT_EQ(open.m_strHdr, L"T:\\Prj\\K2.hdr");
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DrawZdxDlgTest, ChecksThatKeepTheDialogOpen) {
    suitetest::WriteText(zdxtest::kZdmj, L"VORL9\r\n0 10 10 0 0 0 0 0\r\n100 10 10 0 0 0 0 0\r\n");
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        // Rows per table beyond what the mark holds: the field takes its
        // default back when it is left.
        const auto rowsAfter = [&open](const wchar_t* typed) {
            Apply(open, step::Set(Dlg::IDC_ZDX_ROWS, typed));
            Apply(open, step::Click(Dlg::IDC_ZDX_ADD));
            CString rows;
            open.GetDlgItemText(Dlg::IDC_ZDX_ROWS, rows);
            return std::wstring(rows.GetString());
        };
        EXPECT_EQ(rowsAfter(L"32768"), L"50");
        EXPECT_EQ(rowsAfter(L"32767"), L"32767");
        // A rule by cut and fill on the second row needs the design file.
        std::filesystem::remove(Native(zdxtest::kBgs));
        SelectRow(open, 1);
        Apply(open, step::Choose(Dlg::IDC_ZDX_SPREAD, 1));
        SelectRow(open, 0);
        ClickRefused(open, IDOK);
        // The land acquisition file gone since the dialog opened.
        std::filesystem::remove(Native(zdxtest::kZdmj));
        ClickRefused(open, Dlg::IDC_ZDX_FROM_FILE);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(L"纵断面设计标高文件：T:\\Prj\\K1.bgs不存在。"), 1);
    EXPECT_EQ(Shown(L"征地线文件不存在."), 1);
    EXPECT_TRUE(Tagged<AcDbPolyline>(L"ZDX_K1").empty());
}

TEST_F(DrawZdxDlgTest, ComputingDrawsAndSavesTheRoadsFileAndKeepsTheValues) {
    {
        Dlg dialog;
        m_driver.onOpen = [](Dlg& open) {
            Apply(open, step::Choose(Dlg::IDC_ZDX_SPREAD, 3));
            Apply(open, step::Set(Dlg::IDC_ZDX_FIRST, L"2.5"));
            Apply(open, step::Set(Dlg::IDC_ZDX_SECOND, L"4"));
            Apply(open, step::Set(Dlg::IDC_ZDX_ROWS, L"40"));
            Apply(open, step::Uncheck(Dlg::IDC_ZDX_TABLES));
            Apply(open, step::Check(Dlg::IDC_ZDX_SMALLER));
            Apply(open, step::Click(IDOK));
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        CString value;
        ASSERT_TRUE(dialog.GetDialogData(L"m_dLeft", value));
        EXPECT_EQ(value, L"2.500");
        ASSERT_TRUE(dialog.GetDialogData(L"m_nHs", value));
        EXPECT_EQ(value, L"40");
        ASSERT_TRUE(dialog.GetDialogData(L"m_nTextSide", value));
        EXPECT_EQ(value, L"0");
    }
    EXPECT_TRUE(std::filesystem::exists(Native(zdxtest::kZdmj)));
    EXPECT_EQ(Tagged<AcDbPolyline>(L"ZDX_K1").size(), 2u);
    CDrawZDX drawn(zdxtest::kCode);
    ASSERT_TRUE(drawn.ReadMark());
    ASSERT_EQ(drawn.Settings().GetSize(), 1);
    EXPECT_EQ(drawn.Settings()[0].m_dLeft, 2.5);
    EXPECT_EQ(drawn.Style().m_nTextSide, 1) << "小桩号侧";
    EXPECT_EQ(drawn.Style().m_nHs, 40);

    // The next opening starts from the kept values, with one rule again.
    Script(L"cancel\n"); // the existing file: keep it
    Dlg again;
    m_driver.onOpen = [](Dlg& open) {
        EXPECT_EQ(open.m_nSpreadType, ZDXSetting::kFromCentre);
        EXPECT_EQ(open.m_dLeft, 2.5);
        EXPECT_EQ(open.m_dRight, 4);
        EXPECT_EQ(open.m_nHs, 40);
        EXPECT_EQ(open.m_bIsDrawTable, 0);
        EXPECT_EQ(open.m_nTextSide, 0);
        EXPECT_EQ(open.m_settings.GetSize(), 1);
        EXPECT_TRUE(open.GetDlgItem(Dlg::IDC_ZDX_FROM_FILE)->IsWindowEnabled());
        Apply(open, step::Click(IDOK));
        EXPECT_EQ(open.m_action, Dlg::kNone) << "the replace question cancelled";
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    platform::Interaction::Instance().Reset();
}

TEST_F(DrawZdxDlgTest, DrawingFromTheFileUsesItsRecords) {
    suitetest::WriteText(zdxtest::kZdmj, L"VORL9\r\n0 9 7 0 0 0 0 0\r\n100 9 7 0 0 0 0 0\r\n");
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        Apply(open, step::Uncheck(Dlg::IDC_ZDX_TABLES));
        Apply(open, step::Click(Dlg::IDC_ZDX_FROM_FILE));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::vector<double> ys;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        AcGePoint2d p;
        line.getPointAt(0, p);
        ys.push_back(p.y);
    });
    EXPECT_EQ(ys, (std::vector<double>{zdxtest::kY0 + 9, zdxtest::kY0 - 7}));
}

TEST_F(DrawZdxDlgTest, TheLinePassesEverySlopeResultsSectionAndNamesAGroundStakeWithoutOne) {
    // Slope results at 0, 20, 30, 40, 80 and 100, the one at 30 (no ground
    // or standard section stake) with a left slope 8 m wide; ground at every
    // 20 m, so 60 has ground but no result. The ordinary spread with a 2 m
    // margin puts the left line 7.5 + 8 + 2 m north of the centre at 30.
    Results({0, 20, 30, 40, 80, 100}, {}, {{30, 8}});
    Script(L"OK\n"); // the stakes left out, named
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        Apply(open, step::Choose(Dlg::IDC_ZDX_SPREAD, ZDXSetting::kOrdinary));
        Apply(open, step::Set(Dlg::IDC_ZDX_FIRST, L"2"));
        Apply(open, step::Uncheck(Dlg::IDC_ZDX_TABLES));
        Apply(open, step::Click(IDOK));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::vector<AcGePoint2d>> lines;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        std::vector<AcGePoint2d> points(line.numVerts());
        for (unsigned i = 0; i < line.numVerts(); ++i)
            line.getPointAt(i, points[i]);
        lines.push_back(points);
    });
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<AcGePoint2d>& left = lines[0][0].y > zdxtest::kY0 ? lines[0] : lines[1];
    std::vector<std::pair<double, double>> drawn;
    for (const AcGePoint2d& p : left)
        drawn.emplace_back(p.x - zdxtest::kX0, p.y - zdxtest::kY0);
    // The line is drawn without its vertices in a straight run (80).
    const std::vector<std::pair<double, double>> expected{{0, 14}, {20, 14}, {30, 17.5}, {40, 14}, {100, 14}};
    std::string seen;
    for (const auto& [x, y] : drawn)
        seen += std::to_string(x) + "," + std::to_string(y) + " ";
    ASSERT_EQ(drawn.size(), expected.size()) << seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(drawn[i].first, expected[i].first, zdxtest::kZdxTol) << i;
        EXPECT_NEAR(drawn[i].second, expected[i].second, zdxtest::kZdxTol) << i;
    }
    EXPECT_EQ(Shown(L"以下桩号没有放坡结果或不在道路中线上"), 1);
    bool named = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"以下桩号没有放坡结果") != std::wstring::npos)
            named = line.find(L"60") != std::wstring::npos && line.find(L"30") == std::wstring::npos;
    EXPECT_TRUE(named) << "60 named, 30 not";
}

TEST_F(DrawZdxDlgTest, AMarginThatFoldsTheLineInsideATightCurveIsRefused) {
    // Road K1 as a left-hand curve of R 60 m from (500000, 3000000) eastward,
    // 100 m long: the left side is the inside. Its line stands 7.5 + 4.5 +
    // the margin from the centre line, so within 60 m of it the line runs
    // along the curve at 60 − 12 − margin from the curve's centre; beyond
    // that it turns back on itself.
    for (const AcDbObjectId& id : suitetest::Entities(Db())) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
    constexpr double kRadius = 60;
    const AcGePoint3d centre(zdxtest::kX0, zdxtest::kY0 + kRadius, 0);
    auto* arc = new AcDbArc(centre, kRadius, -ge::kPi / 2, -ge::kPi / 2 + zdxtest::kRoadLength / kRadius);
    arc->setLayer(L"Axis");
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(arc, id), Acad::eOk);
    ASSERT_TRUE(DL::WriteStakeDef(id, zdxtest::kCode, L"一号路", 0, zdxtest::kRoadLength, 1, false));
    const struct {
        const wchar_t* margin;
        bool drawn;
    } rows[] = {{L"2", true}, {L"40", true}, {L"100", false}, {L"1000000", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.margin));
        for (const AcDbObjectId& line : Tagged<AcDbPolyline>(L"ZDX_K1")) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        std::filesystem::remove(Native(zdxtest::kZdmj));
        platform::Interaction::Instance().Reset();
        if (!row.drawn) Script(L"OK\n");
        Dlg dialog;
        m_driver.onOpen = [&](Dlg& open) {
            Apply(open, step::Choose(Dlg::IDC_ZDX_SPREAD, ZDXSetting::kOrdinary));
            Apply(open, step::Set(Dlg::IDC_ZDX_FIRST, row.margin));
            Apply(open, step::Uncheck(Dlg::IDC_ZDX_TABLES));
            Apply(open, step::Click(IDOK));
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const std::vector<AcDbObjectId> lines = Tagged<AcDbPolyline>(L"ZDX_K1");
        EXPECT_EQ(Shown(L"左侧征地线在桩号"), row.drawn ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(Native(zdxtest::kZdmj)), row.drawn);
        if (!row.drawn) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        const double inside = kRadius - 12 - std::wcstod(row.margin, nullptr);
        int held = 0;
        for (const AcDbObjectId& line : lines) {
            AcDbPolyline* polyline = nullptr;
            ASSERT_EQ(acdbOpenObject(polyline, line, AcDb::kForRead), Acad::eOk);
            AcGePoint3d first;
            polyline->getPointAt(0, first);
            if (std::fabs(first.distanceTo(centre) - inside) < zdxtest::kZdxTol) {
                ++held;
                for (unsigned i = 0; i < polyline->numVerts(); ++i) {
                    AcGePoint3d p;
                    polyline->getPointAt(i, p);
                    EXPECT_NEAR(p.distanceTo(centre), inside, zdxtest::kZdxTol) << i;
                }
            }
            polyline->close();
        }
        EXPECT_EQ(held, 1) << "the inside line along the curve";
    }
}

} // namespace
