// The calculation line dimension dialog: which labels its choices draw
// (slopes every so many lines, distances in the chosen unit, dots without
// elevations), its refusal of an empty choice and the values it keeps.
#include "junctionwork/calclines/calclinedlg.h"

#include "junctionwork/model/roadcove.h"

#include "junctiontest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using junctionwork::CDimCalcLineDlg;
using junctiontest::kX0;
using junctiontest::kY0;
namespace step = suitetest::step;

// Only x and y are shifted by the survey origin; z goes in as given, so the elevations a test
// passes are the ones its labels show.
AcGePoint3d Mark(double x, double y, double z) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

class CalcLineDlgTest : public junctiontest::JunctionTest {
protected:
    // Both layers exist before any test runs, because CalcLine puts its line on one of them and
    // the label helpers filter on the other.
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKJSX", L"JCK-CalcLineDim"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        ASSERT_TRUE(DL::SetDrawingScale(1000));
    }
    static AcDbObjectId CalcLine(AcGePoint3d a, AcGePoint3d b) {
        AcDbObjectId id;
        auto* line = new AcDbLine(a, b);
        EXPECT_EQ(KV::Append(line, id), Acad::eOk);
        line->setLayer(L"PP-DL-JCKJSX");
        line->close();
        return id;
    }
    // Labels from an earlier run would be counted with the next one's, so tests call this between
    // runs. A failed open leaves this helper only, not the calling test.
    void ClearLabels() {
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"JCK-CalcLineDim"))) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
    // The texts come in the order the drawing is walked, not sorted, so callers count matches
    // instead of relying on positions.
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { out.push_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(L"JCK-CalcLineDim"));
        return out;
    }
    // A dot is recognised by its three vertices alone; a polyline on the label layer with another
    // vertex count is not counted.
    int Dots() {
        int dots = 0;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(), [&](const AcDbPolyline& p) { dots += p.numVerts() == 3 ? 1 : 0; },
            suitetest::EntityFilter().Layer(L"JCK-CalcLineDim"));
        return dots;
    }
    // Only the tail is compared, so a label may carry text in front of the value.
    static int Ending(const std::vector<std::wstring>& texts, const wchar_t* tail) {
        int n = 0;
        for (const std::wstring& t : texts)
            n += t.size() >= std::wstring(tail).size() && t.ends_with(tail) ? 1 : 0;
        return n;
    }
};

TEST_F(CalcLineDlgTest, SlopeLabelsFallOnEveryFewLines) {
    AcDbObjectIdArray lines;
    for (int j = 0; j < 5; ++j)
        lines.append(CalcLine(Mark(10, 10 + 10 * j, 10), Mark(40, 10 + 10 * j, 9.55))); // 1.5 %
    // The interval is the number of lines skipped between labelled ones. With five lines, 1 labels
    // every second line (3 slopes), 0 labels all 5, and 2 labels every third (2 slopes).
    const struct {
        int interval, slopes;
    } rows[] = {{1, 3}, {0, 5}, {2, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.interval);
        ClearLabels();
        CDimCalcLineDlg dialog;
        // With elevations and distances off, slopes are the only texts left, so the loop below can
        // require 1.5% of each: a fall of 0.45 over 30.
        dialog.m_bDimJsxBG = FALSE;
        dialog.m_bDimJsxDist = FALSE;
        dialog.m_nJGNum = row.interval;
        ASSERT_TRUE(dialog.DimCalcLines(lines, junctionwork::kCoveLine, 1.0 / 3, 1, 1.4));
        const std::vector<std::wstring> texts = Texts();
        EXPECT_EQ(Ending(texts, L"%"), row.slopes);
        for (const std::wstring& t : texts)
            EXPECT_EQ(t, L"1.5%");
    }
}

TEST_F(CalcLineDlgTest, DistancesInTheUnitDotsAndShortLines) {
    const AcDbObjectId line = CalcLine(Mark(0, 0, 10), Mark(12.3456, 0, 10));
    AcDbObjectIdArray one;
    one.append(line);
    // The plan length 12.3456 in the three units: as it is to three decimals, times 100 to one
    // (1234.56 gives 1234.6), times 1000 to none (12345.6 gives 12346).
    const wchar_t* distances[] = {L"12.346", L"1234.6", L"12346"};
    for (int unit = 0; unit < 3; ++unit) {
        SCOPED_TRACE(unit);
        ClearLabels();
        CDimCalcLineDlg dialog;
        // Elevations and distances are not set here, so the expected three texts also rely on a
        // new dialog having both switched on.
        dialog.m_bDimJsxHPD = FALSE;
        dialog.m_nCurSel = unit;
        dialog.DimCalcLines(one, junctionwork::kCoveLine, 1.0 / 3, 1, 1.4);
        const std::vector<std::wstring> texts = Texts();
        ASSERT_EQ(texts.size(), 3u); // two elevations and the distance
        EXPECT_EQ(Ending(texts, distances[unit]), 1);
        EXPECT_EQ(Ending(texts, L"10.000"), 2);
    }
    // Elevations off, distances on, two parts: a dot at each of the three
    // points and two distances.
    ClearLabels();
    {
        // Two parts put points at 0, 6.1728 and 12.3456, which gives three dots and one distance
        // for each part.
        CDimCalcLineDlg dialog;
        dialog.m_bDimJsxBG = FALSE;
        dialog.m_bDimJsxHPD = FALSE;
        dialog.DimCalcLines(one, junctionwork::kCoveLine, 1.0 / 3, 2, 1.4);
        EXPECT_EQ(Dots(), 3);
        EXPECT_EQ(Texts().size(), 2u);
    }
    // A line 0.0005 long in plan: its elevation and nothing else.
    ClearLabels();
    AcDbObjectIdArray shortLine;
    // Four parts would normally bring division points, distances and slopes. Here only the start's
    // 10.000 is drawn, and the end's 9.000 is left out as well.
    shortLine.append(CalcLine(Mark(60, 60, 10), Mark(60.0005, 60, 9)));
    CDimCalcLineDlg dialog;
    dialog.DimCalcLines(shortLine, junctionwork::kCoveLine, 1.0 / 3, 4, 1.4);
    const std::vector<std::wstring> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"10.000");
}

TEST_F(CalcLineDlgTest, AnEmptyChoiceIsRefusedAndTheValuesAreKept) {
    {
        CDimCalcLineDlg store;
        store.SetDialogName(CDimCalcLineDlg::kDialogKey);
        // The bad unit index is stored under the dialog's own key before the first dialog is
        // built, so that opening has to cope with it.
        ASSERT_TRUE(store.SetDialogData(L"m_nCurSel", static_cast<DWORD>(-1)));
    }
    suitetest::OnOpenDriver<CDimCalcLineDlg> driver;
    std::vector<int> units;
    // Runs at each opening and records the unit shown before the script changes anything.
    driver.onOpen = [&](CDimCalcLineDlg& dialog) {
        units.push_back(static_cast<CComboBox*>(dialog.GetDlgItem(CDimCalcLineDlg::IDC_UNIT))->GetCurSel());
    };
    ui::SetDriver(&driver);
    {
        // Nothing chosen: the message, the dialog stays; then cancelled with
        // 5 parts typed.
        Script(step::Lines({step::Uncheck(CDimCalcLineDlg::IDC_DIM_ELEV), step::Uncheck(CDimCalcLineDlg::IDC_DIM_DIST),
                            step::Uncheck(CDimCalcLineDlg::IDC_DIM_SLOPE), L"ok", L"OK",
                            step::Set(CDimCalcLineDlg::IDC_PARTS, L"5"), L"cancel"}));
        CDimCalcLineDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        bool shown = false;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            shown = shown || line.find(L"请选择标注内容!") != std::wstring::npos;
        EXPECT_TRUE(shown);
    }
    {
        Script(L"cancel");
        // A fresh object must find the three cleared boxes and the 5 parts, although the first
        // dialog was cancelled: the values are kept on Cancel too.
        CDimCalcLineDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.m_bDimJsxBG);
        EXPECT_FALSE(dialog.m_bDimJsxDist);
        EXPECT_FALSE(dialog.m_bDimJsxHPD);
        EXPECT_EQ(dialog.m_nDividNum, 5);
    }
    // The driver is a local object, so it is unhooked before it goes out of scope. The checks
    // since it was set are all EXPECTs, so none can return early and skip this.
    ui::SetDriver(nullptr);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], 0); // a stored -1 shows "米"
}

} // namespace
