// Bridges and culverts on the plan: the controls of a type, the drawing
// parameters' text, where a structure goes in the list, the kept values,
// structures waiting in the temporary file until "确  定" stores them, a
// data file that fails to read or write, and the updates of both modes.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/planstructures.h"

#include "roadcore/sectiondata/planformation.h"
#include "roadstore/zddata.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using facilitytest::PickByHandle;
using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using StructureDlg = planworks::CPMDrawQHDlg;

// Records what the update is told.
class StructureUpdateRecorder : public planworks::FormationUpdateTarget {
public:
    std::vector<std::wstring> logs;
    std::vector<CDynUpdate::EDataType> kinds;
    std::vector<std::vector<std::pair<double, double>>> ranges;
    void SetBackUpFile(const CString&) override {}
    void Log(int, const CString& text) override { logs.emplace_back(text.GetString()); }
    void Start(CDynUpdate::EDataType kind, const CString&, const AcArray<CStakeRange>& given) override {
        kinds.push_back(kind);
        std::vector<std::pair<double, double>> list;
        for (const CStakeRange& r : given)
            list.emplace_back(r.m_start, r.m_end);
        ranges.push_back(list);
    }
};

// The dialog keeping the notation shown when it closes with OK.
class StructureProbeDlg : public StructureDlg {
public:
    CString notation;

protected:
    void OnOK() override {
        GetDlgItemText(IDC_NOTATION, notation);
        StructureDlg::OnOK();
    }
};

class PlanStructureTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_axis = StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    }
    void Run(StructureDlg& dialog, const std::vector<std::wstring>& answers) {
        dialog.m_centreLine.append(m_axis);
        dialog.m_updateTarget = &m_recorder;
        for (const std::wstring& a : answers)
            Script(a);
        dialog.DoModal();
    }
    static std::wstring DataPath() { return std::wstring(roadtest::kProject) + L"\\K1.ZdData"; }
    static std::wstring TempPath() { return std::wstring(roadtest::kProject) + L"\\Temp\\K1.ZdData"; }
    // The centre stakes of a file's structures; none when it does not read.
    static std::vector<double> Stakes(const std::wstring& path) {
        ZDM::CXMLReadDZGZ data;
        std::vector<double> stakes;
        if (!data.ReadFile(path.c_str(), nullptr)) return stakes;
        for (INT_PTR i = 0; i < data.m_formations.GetSize(); ++i)
            stakes.push_back(std::round(data.m_formations[i].m_centerStake * 1000) / 1000);
        return stakes;
    }
    // "绘  制" with a bridge of one 20 m span, stored with "保    存" as
    // told, the structures placed at the stations, then the steps to end.
    static std::vector<std::wstring> Place(bool save, const std::vector<double>& stations, const std::wstring& end,
                                           const std::wstring& dataPath = L"") {
        std::wstring steps = step::Lines({step::Choose(StructureDlg::IDC_TYPE, 0),
                                          step::Set(StructureDlg::IDC_SPANS, L"1*20*1.5")});
        steps += L"\n" + (save ? step::Lines({step::Check(StructureDlg::IDC_SAVE), step::Check(StructureDlg::IDC_UPDATE)})
                              : step::Uncheck(StructureDlg::IDC_SAVE));
        if (!dataPath.empty()) steps += L"\n" + step::Set(StructureDlg::IDC_DATA_FILE, dataPath);
        steps += L"\n" + step::Click(StructureDlg::IDC_PLACE);
        std::vector<std::wstring> answers = {steps};
        for (double s : stations) {
            answers.push_back(At(s, 5));
            answers.push_back(At(s, 30)); // the label point
        }
        answers.push_back(L"<esc>");
        answers.push_back(end);
        return answers;
    }

    AcDbObjectId m_axis;
    StructureUpdateRecorder m_recorder;
};

TEST_F(PlanStructureTest, APipeCulvertTakesABottomElevationAndNoLength) {
    StructureProbeDlg dialog;
    ui::ClearScriptErrors();
    Run(dialog, {step::Lines({step::Choose(StructureDlg::IDC_TYPE, L"圆管涵"),
                              step::Set(StructureDlg::IDC_BOTTOM, L"4.5"), L"ok"})});
    EXPECT_TRUE(ui::ScriptErrors().empty()) << "the bottom elevation is open";
    EXPECT_EQ(dialog.notation, CString(L"跨径表示 = 1*孔径*高度"));
    EXPECT_EQ(dialog.m_nPicture, 1046);
    EXPECT_EQ(dialog.sText, CString(L"圆管涵"));
    EXPECT_DOUBLE_EQ(dialog.sHeight, 4.5);

    StructureProbeDlg closed;
    ui::ClearScriptErrors();
    Run(closed, {step::Lines({step::Choose(StructureDlg::IDC_TYPE, L"圆管涵"),
                              step::Set(StructureDlg::IDC_LENGTH, L"12")})});
    EXPECT_FALSE(ui::ScriptErrors().empty()) << "L is closed for a culvert";
    ui::ClearScriptErrors();
}

TEST_F(PlanStructureTest, TheDrawingParametersReadFlagLengthsFlagWidths) {
    EXPECT_EQ(planworks::FormationDisplayParam(false, 12, 2, 3, 0, false, 15, 15),
              CString(L"0*12.000*2.000*3.000*0.000*0*15.000*15.000"));
}

TEST_F(PlanStructureTest, AStructureGoesInByItsStakeOrReplacesOneWithin0_01) {
    const auto record = [](double stake, const wchar_t* label) {
        ZDM::FormationData f;
        f.m_centerStake = stake;
        f.m_label = label;
        return f;
    };
    const struct {
        double stake;
        bool replace;
        std::vector<std::wstring> labels;
    } rows[] = {
        {120, false, {L"a", L"new", L"b"}},
        {150.005, true, {L"a", L"new"}},
        {150.005, false, {L"a", L"b", L"new"}},
        {90, true, {L"new", L"a", L"b"}},
    };
    for (const auto& row : rows) {
        planworks::FormationArray list;
        list.Add(record(100, L"a"));
        list.Add(record(150, L"b"));
        planworks::PlaceFormation(list, record(row.stake, L"new"), row.replace);
        std::vector<std::wstring> labels;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            labels.emplace_back(list[i].m_label.GetString());
        EXPECT_EQ(labels, row.labels) << row.stake << " " << row.replace;
    }
}

TEST_F(PlanStructureTest, TheKeptValuesDropTrailingZerosOnlyForHeightAndAngle) {
    StructureDlg dialog;
    Run(dialog, {step::Lines({step::Choose(StructureDlg::IDC_TYPE, L"箱涵"),
                              step::Set(StructureDlg::IDC_BOTTOM, L"12.5"), L"ok"})});
    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } rows[] = {{L"sAng", L"90"}, {L"sHeight", L"12.5"}, {L"m_dWid", L"2.000"}, {L"m_dLeng", L"10.000"}};
    for (const auto& row : rows) {
        CString kept;
        ASSERT_TRUE(dialog.GetDialogData(row.key, kept)) << platform::WideToUtf8(row.key);
        EXPECT_EQ(kept, CString(row.text)) << platform::WideToUtf8(row.key);
    }
}

TEST_F(PlanStructureTest, StructuresWaitInTheTempFileUntilOkStoresThemAndStartsTheUpdate) {
    {
        StructureDlg dialog;
        Run(dialog, Place(false, {150, 120}, L"cancel"));
    }
    EXPECT_EQ(Stakes(TempPath()), (std::vector<double>{120, 150}));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(DataPath())));
    EXPECT_TRUE(m_recorder.kinds.empty());

    StructureDlg dialog;
    Run(dialog, Place(true, {200}, L"ok"));
    EXPECT_EQ(Stakes(DataPath()), (std::vector<double>{120, 150, 200})) << "the waiting structures merged";
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(TempPath())));
    EXPECT_EQ(m_recorder.kinds, std::vector<CDynUpdate::EDataType>{CDynUpdate::eQiaoHanDingYi});
    ASSERT_EQ(m_recorder.ranges.size(), 1u);
    EXPECT_EQ(m_recorder.ranges[0], (std::vector<std::pair<double, double>>{{110, 130}, {140, 160}, {190, 210}}))
        << "each placed structure waited in the temporary file";
    ASSERT_EQ(m_recorder.logs.size(), 1u);
    EXPECT_NE(m_recorder.logs[0].find(L"成功"), std::wstring::npos);
    EXPECT_EQ(suitetest::CommandLineText().find(L"测试使用"), std::wstring::npos);
}

TEST_F(PlanStructureTest, AFailedStoreKeepsTheStructuresInTheTempFile) {
    const std::wstring unreadable = L"not a data file";
    const struct {
        const wchar_t* name;
        bool unreadableFile; // else the file's folder is missing
    } rows[] = {{L"unreadable", true}, {L"unwritable", false}};
    for (const auto& row : rows) {
        std::filesystem::remove(suitetest::Native(TempPath()));
        m_recorder = StructureUpdateRecorder();
        std::wstring path = DataPath();
        if (row.unreadableFile)
            suitetest::WriteText(path, unreadable);
        else
            path = std::wstring(roadtest::kProject) + L"\\missing\\K1.ZdData";
        StructureDlg dialog;
        Run(dialog, Place(true, {120}, L"ok", path));
        EXPECT_EQ(Stakes(TempPath()), std::vector<double>{120}) << platform::WideToUtf8(row.name);
        ASSERT_EQ(m_recorder.logs.size(), 1u) << platform::WideToUtf8(row.name);
        EXPECT_NE(m_recorder.logs[0].find(L"失败"), std::wstring::npos);
        EXPECT_TRUE(m_recorder.kinds.empty()) << "no update after a failed store";
        if (row.unreadableFile) {
            EXPECT_EQ(suitetest::ReadText(DataPath()), unreadable) << "never written over";
        }
    }
}

TEST_F(PlanStructureTest, EditingAStructureReplacesItsRecordAndStartsTheEditUpdate) {
    {
        StructureDlg dialog;
        Run(dialog, Place(true, {120}, L"ok"));
    }
    ASSERT_EQ(Stakes(DataPath()), std::vector<double>{120});
    AcDbObjectId carrier;
    for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbLine>(Db())) {
        ZDM::FormationData probe;
        if (ZDM::CDrawFormation::ReadFormationDataFromXdata(id, probe) && std::fabs(probe.m_centerStake - 120) < 1e-6)
            carrier = id;
    }
    ASSERT_FALSE(carrier.isNull());
    ZDM::CDrawFormation reader;
    ZDM::CDrawFormation::DrawFactor factors;
    ASSERT_TRUE(reader.ReadExDataFromXdata(carrier, factors));
    m_recorder = StructureUpdateRecorder();
    StructureDlg edit;
    edit.m_nMode = StructureDlg::kEditMode;
    edit.m_idFormation = carrier;
    edit.m_ptPosition = factors.basePoint;
    Run(edit, {step::Lines({step::Set(StructureDlg::IDC_SPANS, L"2*20*1.5"), step::Click(StructureDlg::IDC_PLACE)})});
    EXPECT_EQ(Stakes(DataPath()), std::vector<double>{120}) << "replaced, not added";
    ZDM::CXMLReadDZGZ data;
    ASSERT_TRUE(data.ReadFile(DataPath().c_str(), nullptr));
    ASSERT_EQ(data.m_formations.GetSize(), 1);
    EXPECT_EQ(data.m_formations[0].m_spanCounts[0], 2);
    EXPECT_EQ(m_recorder.kinds, std::vector<CDynUpdate::EDataType>{CDynUpdate::eQiaoHanBianJi});
}

} // namespace
