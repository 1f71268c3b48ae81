// LandXML files in the shapes other programs export (landxml/, written by
// landxml_reference.py) read to their geometry: every element within the
// same-point distance of its start, middle and end as computed independently
// in 40-digit arithmetic (closed forms, quadrature of the clothoids); the
// files that cannot be read are refused with the reason named.
#include "importtest.h"

#include "roadcore/curves/landxmlfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace curvetest;
using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

struct PlanPoint {
    double x, y;
};

struct ExpectedElement {
    const char* kind;
    PlanPoint start, middle, end;
};

// Printed by landxml_reference.py.
// RoadR1: kind, start, middle and end (easting, northing).
const ExpectedElement kRoadR1[] = {
    {"Line",
     {500123.456, 3000234.567},
     {500191.3920262569452316, 3000266.342719290295351},
     {500259.3280525138904631, 3000298.118438580590702}},
    {"Spiral",
     {500259.3280525138904631, 3000298.118438580590702},
     {500295.699554496730274, 3000314.762505293379572},
     {500332.8497122410831246, 3000329.564882399134344}},
    {"Curve",
     {500332.8497122410831246, 3000329.564882399134344},
     {500390.9856927254019472, 3000345.166557191689131},
     {500450.8045539976662753, 3000351.867924163832455}},
    {"Spiral",
     {500450.8045539976662753, 3000351.867924163832455},
     {500475.8005660533608513, 3000352.036301437816875},
     {500500.7725775056118421, 3000350.903112431351473}},
    {"Curve",
     {500500.7725775056118421, 3000350.903112431351473},
     {500545.5122862203759614, 3000346.169253188756807},
     {500589.771516789018037, 3000338.096368408059247}},
    {"Spiral",
     {500589.771516789018037, 3000338.096368408059247},
     {500623.7470434870473287, 3000329.701920414720754},
     {500657.4657074195420719, 3000320.319567564721534}},
    {"Line",
     {500657.4657074195420719, 3000320.319567564721534},
     {500758.4846336953812423, 3000291.68084318536814},
     {500859.5035599712204126, 3000263.042118806014746}},
    {"Spiral",
     {500859.5035599712204126, 3000263.042118806014746},
     {500888.4453324812203153, 3000255.148969469536881},
     {500917.7995183734543824, 3000249.007313461622071}},
    {"Curve",
     {500917.7995183734543824, 3000249.007313461622071},
     {500965.2640926070866717, 3000246.108377894679405},
     {501012.4189307257041322, 3000252.249296116595176}},
    {"Spiral",
     {501012.4189307257041322, 3000252.249296116595176},
     {501041.2839004472972596, 3000260.385738268230101},
     {501069.6175404939454823, 3000270.241337903741841}},
    {"Line",
     {501069.6175404939454823, 3000270.241337903741841},
     {501130.7929386977573541, 3000292.208828761940718},
     {501191.9683369015692259, 3000314.176319620139594}},
};
// RoadR0: kind, start, middle and end (easting, northing).
const ExpectedElement kRoadR0[] = {
    {"Line",
     {500410.125, 3000020.875},
     {500397.1934173254598631, 3000058.72700350749658},
     {500384.2618346509197262, 3000096.579007014993159}},
    {"Curve",
     {500384.2618346509197262, 3000096.579007014993159},
     {500373.1610363923998883, 3000124.436187920084848},
     {500359.3346183393575109, 3000151.045968335899368}},
    {"Line",
     {500359.3346183393575109, 3000151.045968335899368},
     {500347.8493694597107539, 3000170.683981427161246},
     {500336.3641205800639968, 3000190.321994518423124}},
};

// The lengths of R1's elements, for the stakes.
const double kRoadR1Lengths[] = {150, 80, 120.5, 50, 90, 70, 210, 60, 95.25, 60, 130};

int KindOf(const char* kind) {
    const std::string k(kind);
    return k == "Line" ? 0 : k == "Curve" ? 1 : 2;
}

class LandXmlCorpusTest : public ImportTest {
protected:
    // The corpus file copied into the sandbox; its Windows path.
    std::wstring Corpus(const char* name) {
        const std::wstring path = L"T:\\align\\" + std::wstring(name, name + std::strlen(name));
        std::filesystem::create_directories(Native(L"T:\\align"));
        std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/curves/tests/landxml" / name,
                                   Native(path), std::filesystem::copy_options::overwrite_existing);
        return path;
    }
};

void ExpectNear(const AcGePoint3d& got, const PlanPoint& want, const std::string& what) {
    EXPECT_LT(std::hypot(got.x - want.x, got.y - want.y), road::kSamePoint)
        << what << ": (" << got.x << ", " << got.y << ") for (" << want.x << ", " << want.y << ")";
}

// Every element of every file in the shapes others export lies on its
// geometry: start, middle and end.
TEST_F(LandXmlCorpusTest, ExportedShapesReadToTheirGeometry) {
    const struct {
        const char* file;
        int answer;           // the chooser's answer (-1 when not asked)
        const wchar_t* names; // the names it was asked with
        const ExpectedElement* road;
        int first, count;
        double startStake;
    } cases[] = {
        {"grads_cw_north.xml", -1, L"", kRoadR1, 0, 11, 0},
        {"radians_ccw_north.xml", -1, L"", kRoadR1, 0, 11, 0},
        {"no_dir.xml", -1, L"", kRoadR1, 0, 11, 0},
        {"three_values.xml", -1, L"", kRoadR1, 0, 11, 0},
        {"no_crvtype.xml", -1, L"", kRoadR1, 0, 11, 0},
        {"no_length.xml", -1, L"", kRoadR1, 0, 11, 0},
        {"feature_among.xml", 1, L"R0|R1|", kRoadR1, 0, 11, 0},
        {"feature_among.xml", 0, L"R0|R1|", kRoadR0, 0, 3, 0},
        {"arc_first.xml", -1, L"", kRoadR1, 2, 9, 230.5},
        {"spiral_first.xml", -1, L"", kRoadR1, 7, 4, 0},
        {"sta_equation.xml", -1, L"", kRoadR1, 0, 11, 1000},
        {"iso8859_2.xml", 0, L"Obchvat Žďáru|Přípojka Líšeň|", kRoadR1, 0, 11, 0},
        {"iso8859_2.xml", 1, L"Obchvat Žďáru|Přípojka Líšeň|", kRoadR0, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ChooserLog::answer = c.answer;
        ChooserLog::names.clear();
        Curves curves;
        CBrokenChain chains;
        ASSERT_TRUE(HhQx::ReadLandXmlFile(Corpus(c.file).c_str(), curves, &chains));
        EXPECT_EQ(ChooserLog::names, c.names);
        ASSERT_EQ(curves.GetSize(), c.count);
        double stake = c.startStake;
        for (int i = 0; i < c.count; ++i) {
            const ExpectedElement& want = c.road[c.first + i];
            const HhQx::CQxData& record = curves[i];
            const std::string what = std::to_string(i + 1) + " " + want.kind;
            ASSERT_EQ(record.m_qxdyArr.GetSize(), 1) << what;
            const HhQx::CQxdy& element = record.m_qxdyArr[0];
            EXPECT_EQ(element.nType, KindOf(want.kind)) << what;
            if (c.road == kRoadR1) {
                EXPECT_NEAR(record.dStartStk, stake, road::kSameStake) << what;
                stake += kRoadR1Lengths[c.first + i];
            }
            ExpectNear(element.spt, want.start, what + " start");
            AcGePoint3d middle;
            element.CalcAnyPtOnCurve(element.spt, record.dAng0, record.k, element.L / 2, middle);
            ExpectNear(middle, want.middle, what + " middle");
            ExpectNear(element.ept, want.end, what + " end");
            ExpectNear(record.m_ept, want.end, what + " record end");
        }
    }
}

// The files that cannot be read say which element of which alignment and why.
TEST_F(LandXmlCorpusTest, UnreadableFilesAreRefusedWithTheNamedReason) {
    const struct {
        const char* file;
        const wchar_t* message;
    } cases[] = {
        {"no_start.xml", L"读取节点错误，1\n路线“R1”第5个元素（Curve）：缺少Start"},
        {"no_center.xml", L"读取节点错误，1\n路线“R1”第3个元素（Curve）：缺少Center"},
        {"no_pi.xml", L"读取节点错误，1\n路线“R1”第1个元素（Spiral）：第一个元素没有PI，也没有可读的rot（cw或"
                      L"ccw），方向无法确定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Curves curves;
        curves.Add(HhQx::CQxData());
        EXPECT_FALSE(HhQx::ReadLandXmlFile(Corpus(c.file).c_str(), curves));
        EXPECT_EQ(curves.GetSize(), 1);
        EXPECT_TRUE(LastBoxShows(c.message)) << LastMessage();
    }
}

// A file of another program whose first line is 0.8 mm long (its "@dir" 90
// and its End due north) and whose arc shows by its Start and Center that
// the directions run counter-clockwise from east: the line points north and
// the arc starts at its end, heading on north.
TEST_F(LandXmlCorpusTest, AShortFirstLineTakesTheConventionTheArcShows) {
    Curves curves;
    ASSERT_TRUE(HhQx::ReadLandXmlFile(Corpus("short_line_direction.xml").c_str(), curves)) << LastMessage();
    ASSERT_EQ(curves.GetSize(), 2);
    const double north = ge::kPi / 2;
    EXPECT_NEAR(std::remainder(curves[0].dAng0 - north, 2 * ge::kPi), 0, ge::kParamTol);
    EXPECT_TRUE(curves[0].m_ept.isEqualTo(AcGePoint3d(0, 0.0008, 0), AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(curves[1].m_spt.isEqualTo(curves[0].m_ept, AcGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(std::remainder(curves[1].dAng0 - north, 2 * ge::kPi), 0, ge::kParamTol);
}

// The file's station equations become the road's breaks where the caller
// takes them; where it does not, the user is told they were not applied.
TEST_F(LandXmlCorpusTest, StationEquationsAreTheRoadsBreaksOrTheUserIsTold) {
    Curves curves;
    CBrokenChain chains;
    ASSERT_TRUE(HhQx::ReadLandXmlFile(Corpus("sta_equation.xml").c_str(), curves, &chains));
    CBCDataArray breaks;
    chains.GetBCData(breaks);
    ASSERT_EQ(breaks.GetSize(), 2);
    EXPECT_DOUBLE_EQ(breaks[0].m_before, 1300);
    EXPECT_DOUBLE_EQ(breaks[0].m_after, 1320);
    // The second has no staBack: the numbering after the first reaches 1820
    // at its internal station 1800.
    EXPECT_DOUBLE_EQ(breaks[1].m_before, 1820);
    EXPECT_DOUBLE_EQ(breaks[1].m_after, 1790);
    CString letter;
    EXPECT_NEAR(chains.AdjustStake(1900, letter), 1890, road::kSameStake);
    EXPECT_EQ(letter, L"c");
    EXPECT_EQ(LastMessage(), L"");

    Curves plain;
    ASSERT_TRUE(HhQx::ReadLandXmlFile(Corpus("sta_equation.xml").c_str(), plain));
    EXPECT_EQ(plain.GetSize(), 11);
    EXPECT_TRUE(LastBoxShows(L"路线“R1”的2个断链（StaEquation）未应用")) << LastMessage();
    // A file without equations says nothing of them.
    CBrokenChain none;
    ASSERT_TRUE(HhQx::ReadLandXmlFile(Corpus("grads_cw_north.xml").c_str(), plain, &none));
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace
