// Edited cross-section drawings taken back into R1's files through the
// dialog "修改横断面图": sections made by hand at survey coordinates (a
// centre line with its section records, six polylines and two area texts)
// with known areas, and one section of R1 drawn by the section drawing.
#include "sectionwork/slopelines/modifytsdlg.h"

#include "sectionwork/sectiondraw/drawload.h"

#include "roadfiles.h"

#include "roadcore/frame/numlists.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"

#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "win/files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using drawtest::kSurveyBase;
using MtsPoints = std::vector<std::pair<double, double>>;

constexpr double kMtsTol = 1e-6;
constexpr const wchar_t* kMtsBghn = L"T:\\Prj\\R1.bghn";
constexpr const wchar_t* kMtsEwk = L"T:\\Prj\\R1.ewk";
constexpr const wchar_t* kMtsHdr = L"T:\\Prj\\R1.hdr";

// A hand-made drawn section: its lines relative to the base point, left
// slope, left base, left ground, right slope, right base, right ground.
struct MtsSection {
    double stake = 10;
    double centreElev = 98;
    int hScale = 500, vScale = 100, k = 1000;
    std::array<MtsPoints, 6> lines;
};

// Lines that meet no ground line in the x range of the other side's ground:
// they add nothing.
MtsSection PlainSection() {
    MtsSection s;
    s.lines[0] = {{-30, 1}, {-25, 1}};
    s.lines[1] = {{-30, 2}, {-25, 2}};
    s.lines[2] = {{0, 0}, {-20, 0}};
    s.lines[3] = {{30, 1}, {35, 1}};
    s.lines[4] = {{30, 2}, {35, 2}};
    s.lines[5] = {{0, 0}, {20, 0}};
    return s;
}

class ModifyTsTest : public drawtest::RoadFilesDialogTest<CModifyTSDlg> {
protected:
    struct Drawn {
        AcDbObjectId centre;
        std::array<AcDbObjectId, 6> lines;
        AcDbObjectId fillText, cutText;
    };

    static AcDbObjectId Polyline(const MtsPoints& points, AcGePoint2d base, const wchar_t* layer) {
        auto* line = new AcDbPolyline();
        for (size_t i = 0; i < points.size(); ++i)
            line->addVertexAt(static_cast<unsigned>(i),
                              AcGePoint2d(base.x + points[i].first, base.y + points[i].second));
        line->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
        return id;
    }
    static AcDbObjectId Text(const wchar_t* value, AcGePoint3d at) {
        auto* text = new AcDbText(at, value, AcDbObjectId::kNull, 2.5, 0);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(text, id), Acad::eOk);
        return id;
    }
    // The section drawn `dx` east of the survey base.
    static Drawn Draw(const MtsSection& s, double dx = 0) {
        const AcGePoint2d base(kSurveyBase.x + dx, kSurveyBase.y);
        Drawn drawn;
        const wchar_t* layers[6] = {hdmlayer::kSlope,     hdmlayer::kFormation, hdmlayer::kGround,
                                    hdmlayer::kSlope,     hdmlayer::kFormation, hdmlayer::kGround};
        for (int i = 0; i < 6; ++i)
            drawn.lines[i] = Polyline(s.lines[i], base, layers[i]);
        drawn.fillText = Text(L"填方面积 = 9.9", AcGePoint3d(base.x - 5, base.y - 10, 0));
        drawn.cutText = Text(L"挖方面积 = 9.9", AcGePoint3d(base.x + 5, base.y - 10, 0));
        auto* centre = new AcDbLine(AcGePoint3d(base.x, base.y - 5, 0), AcGePoint3d(base.x, base.y + 5, 0));
        centre->setLayer(hdmlayer::kCentre);
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(centre, drawn.centre), Acad::eOk);
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, drawn.centre, AcDb::kForWrite), Acad::eOk);
        Tarvel::CAppXdata lines(kHdmLinesApp, entity->database());
        lines.setStringAt(1000, drawtest::kRoadFilesCode, 0);
        for (int i = 0; i < 6; ++i)
            lines.setStringAt(1005, Tarvel::objIdToHandleStr(drawn.lines[i]).GetString(), i);
        lines.setRealAt(1040, s.stake, 0);
        lines.setRealAt(1040, s.centreElev, 1);
        lines.setIntegerAt(1070, s.hScale, 0);
        lines.setIntegerAt(1070, s.vScale, 1);
        lines.setIntegerAt(1070, s.k, 2);
        EXPECT_EQ(lines.setXdata(entity), Acad::eOk);
        Tarvel::CAppXdata areas(kHdmAreaApp, entity->database());
        areas.setStringAt(1005, Tarvel::objIdToHandleStr(drawn.fillText).GetString(), 0);
        areas.setStringAt(1005, Tarvel::objIdToHandleStr(drawn.cutText).GetString(), 1);
        EXPECT_EQ(areas.setXdata(entity), Acad::eOk);
        entity->close();
        return drawn;
    }
    static std::wstring Handle(AcDbObjectId id) { return std::wstring(L"handle ") + Tarvel::objIdToHandleStr(id).GetString(); }
    static std::wstring TextOf(AcDbObjectId id) {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) return L"";
        std::wstring value = text->textStringConst();
        text->close();
        return value;
    }
    static std::string Bytes(const wchar_t* path) {
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // "选择横断面" with the answers given after the click (the selection,
    // picks, message boxes), then "退出".
    void Update(const std::vector<std::wstring>& answers) {
        m_driver.onOpen = [answers](CModifyTSDlg& open) {
            EXPECT_EQ(open.m_strBghn, kMtsBghn);
            EXPECT_EQ(open.m_strEwk, kMtsEwk);
            EXPECT_EQ(open.m_strHdr, kMtsHdr);
            for (const std::wstring& answer : answers)
                platform::Interaction::Instance().Push(answer);
            std::wstring error;
            EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDOK), &error)) << platform::WideToUtf8(error);
            EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL), &error)) << platform::WideToUtf8(error);
        };
        CModifyTSDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // The message boxes shown with the text.
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    static HDM::CEwkData EwkAt(double stake) {
        HDM::CEwkDataArray records;
        EXPECT_TRUE(HDM::ReadEwkFile(kMtsEwk, records));
        const int at = HDM::FindEwkData(records, stake);
        EXPECT_GE(at, 0);
        return at >= 0 ? records[at] : HDM::CEwkData();
    }
    static Bghn::OneHDMData GroundAt(double stake) {
        Bghn::HDMDataArray ground;
        EXPECT_TRUE(ground.InitFromBghnFile(kMtsBghn, nullptr));
        for (INT_PTR i = 0; i < ground.GetSize(); ++i)
            if (std::fabs(ground[i].Zh - stake) < kMtsTol) return ground[i];
        ADD_FAILURE() << "no ground at " << stake;
        return Bghn::OneHDMData();
    }
};

TEST_F(ModifyTsTest, AreasBetweenGroundAndRoadBaseAreFillAboveCutBelowAtTheSectionsScales) {
    const struct {
        const char* name;
        MtsPoints base;
        int hScale, vScale, k;
        double fill, cut; // m²
        MtsPoints ground = {{0, 0}, {20, 0}};
    } rows[] = {
        // 20 units² at 1:500, 1:100, k = 1000 are 1 m².
        {"above the ground", {{0, 2}, {10, 2}}, 500, 100, 1000, 1, 0},
        {"below the ground", {{0, -2}, {10, -2}}, 500, 100, 1000, 0, 1},
        {"crossing it midway", {{0, 2}, {10, -2}}, 500, 100, 1000, 0.25, 0.25},
        // Drawn at k = 500 the same units are four times the metres.
        {"drawn at k = 500", {{0, 2}, {10, 2}}, 500, 100, 500, 4, 0},
        // Nearer the ground's end than its start: the ground between runs
        // back from the piece's end to its start. 21 + 1/56 units².
        {"near the ground's end", {{12, 3}, {19, 3}}, 500, 100, 1000, (21 + 1.0 / 56) / 20, 0,
         {{0, 0}, {14, 1}, {16, -1}, {20, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EraseAll();
        MtsSection section = PlainSection();
        section.lines[4] = row.base;
        section.lines[5] = row.ground;
        section.hScale = row.hScale;
        section.vScale = row.vScale;
        section.k = row.k;
        const Drawn drawn = Draw(section);
        platform::Interaction::Instance().Reset();
        Update({Handle(drawn.centre), L"", L"ok"});
        EXPECT_EQ(Shown(L"更新成功!  "), 1);
        const HDM::CEwkData ewk = EwkAt(10);
        EXPECT_NEAR(ewk.m_dFillArea[0], row.fill, kMtsTol);
        EXPECT_NEAR(ewk.m_dCutArea[0], row.cut, kMtsTol);
        EXPECT_NEAR(ewk.m_dFillArea[5], 0, kMtsTol);
        EXPECT_EQ(TextOf(drawn.fillText), L"填方面积 = " + std::wstring(DL::ConvertDoubleToString(row.fill, 3)));
        EXPECT_EQ(TextOf(drawn.cutText), L"挖方面积 = " + std::wstring(DL::ConvertDoubleToString(row.cut, 3)));
    }
}

TEST_F(ModifyTsTest, TheGroundRecordTakesAVerticalFirstSegmentAsTheSecondCentreElevation) {
    // Drawn at k = 500 the same section is half as large and gives the same
    // record.
    for (const int k : {1000, 500}) {
        SCOPED_TRACE(k);
        EraseAll();
        const double f = k / 1000.0;
        MtsSection section = PlainSection();
        section.k = k;
        // Right: up 2 units at the centre (0.2 m at 1:100), then level 10 units.
        section.lines[5] = {{0, 0}, {0, 2 * f}, {10 * f, 2 * f}};
        // Left: 10 units level, a step of 1 unit, 10 units level.
        section.lines[2] = {{0, 0}, {-10 * f, 0}, {-10 * f, 1 * f}, {-20 * f, 1 * f}};
        const Drawn drawn = Draw(section);
        platform::Interaction::Instance().Reset();
        Update({Handle(drawn.centre), L"", L"ok"});
        ASSERT_EQ(Shown(L"更新成功!  "), 1);
        const Bghn::OneHDMData ground = GroundAt(10);
        EXPECT_NEAR(ground.MidElev1, 98, kMtsTol);
        EXPECT_TRUE(ground.bHasMidElev2);
        EXPECT_NEAR(ground.MidElev2, 98.2, kMtsTol);
        const auto pairsOf = [](const Bghn::PingJuArray& side) {
            std::vector<std::pair<double, double>> pairs;
            for (INT_PTR i = 0; i < side.GetSize(); ++i)
                pairs.emplace_back(side[i].PingJu, side[i].GaoCheng);
            return pairs;
        };
        const auto right = pairsOf(ground.RightArr), left = pairsOf(ground.LeftArr);
        ASSERT_EQ(right.size(), 1u);
        EXPECT_NEAR(right[0].first, 5, kMtsTol);
        EXPECT_NEAR(right[0].second, 98.2, kMtsTol);
        // A later vertical step gives two pairs at the same offset.
        const std::vector<std::pair<double, double>> expectedLeft = {{-5, 98}, {-5, 98}, {-5, 98.1}, {-10, 98.1}};
        ASSERT_EQ(left.size(), expectedLeft.size());
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_NEAR(left[i].first, expectedLeft[i].first, kMtsTol) << i;
            EXPECT_NEAR(left[i].second, expectedLeft[i].second, kMtsTol) << i;
        }
    }
}

TEST_F(ModifyTsTest, TheSlopeLinesBecomeUserDefinedUnitsInMetres) {
    MtsSection section = PlainSection();
    section.lines[0] = {{-4, 0}, {-10, -2}};
    section.lines[3] = {{4, 0}, {10, -2}, {12, -2}};
    const Drawn drawn = Draw(section);
    Update({Handle(drawn.centre), L"", L"ok"});
    ASSERT_EQ(Shown(L"更新成功!  "), 1);
    HDM::CHdrDataArray results;
    ASSERT_GT(HDM::ReadHdrFile(kMtsHdr, results), 0);
    const int at = HDM::FindHdrData(results, 10);
    ASSERT_GE(at, 0);
    const HDM::CHdrData& result = results[at];
    ASSERT_EQ(result.m_leftUnits.GetSize(), 1);
    ASSERT_EQ(result.m_rightUnits.GetSize(), 1);
    const HDM::CHdrUnit& left = result.m_leftUnits[0];
    const HDM::CHdrUnit& right = result.m_rightUnits[0];
    EXPECT_EQ(left.m_slpData.m_nComType, HDM::CSlpData::kUserDefined);
    ASSERT_EQ(left.m_outline.GetSize(), 1);
    EXPECT_NEAR(left.m_outline[0].m_dDist, -3, kMtsTol);
    EXPECT_NEAR(left.m_outline[0].m_dHigh, -0.2, kMtsTol);
    ASSERT_EQ(right.m_outline.GetSize(), 2);
    EXPECT_NEAR(right.m_outline[1].m_dDist, 1, kMtsTol);
    EXPECT_NEAR(right.m_outline[1].m_dHigh, 0, kMtsTol);
    ASSERT_EQ(right.m_slpData.m_customs.GetSize(), 2);
    EXPECT_FALSE(right.m_slpData.m_customs[0].m_bFlag);
    EXPECT_NEAR(right.m_slpData.m_customs[0].m_dValue1, 3, kMtsTol);
    EXPECT_NEAR(right.m_slpData.m_customs[0].m_dValue2, -0.2, kMtsTol);
}

TEST_F(ModifyTsTest, AnAreaTextKeepsEverythingUpToTheCharacterAfterTheEqualsSign) {
    const struct {
        const wchar_t* before;
        const wchar_t* after;
    } rows[] = {
        {L"填方面积 = 9.9", L"填方面积 = 1.25"},
        {L"FA=9.9", L"FA=91.25"},
        {L"no sign", L"no sign"},
    };
    for (const auto& row : rows) {
        const AcDbObjectId id = Text(row.before, AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
        ModTsSetAreaText(id, 1.25, 3);
        EXPECT_EQ(TextOf(id), row.after);
    }
}

TEST_F(ModifyTsTest, ADeletedLeftBaseLineIsAskedForAndThePickedOneUsed) {
    MtsSection section = PlainSection();
    const Drawn drawn = Draw(section);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, drawn.lines[1], AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();
    // The replacement lies 2 units over the left ground for 10 units: 1 m².
    const AcDbObjectId replacement =
        Polyline({{0, 2}, {-10, 2}}, AcGePoint2d(kSurveyBase.x, kSurveyBase.y), hdmlayer::kFormation);
    Update({Handle(drawn.centre), L"", Handle(replacement), L"ok"});
    EXPECT_EQ(Shown(L"更新成功!  "), 1);
    EXPECT_NE(suitetest::CommandLineText().find(L"没有找到桩号为 K10 横断面图的左侧路基线，请手工指定"),
              std::wstring::npos)
        << platform::WideToUtf8(suitetest::CommandLineText());
    EXPECT_NEAR(EwkAt(10).m_dFillArea[0], 1, kMtsTol);
}

TEST_F(ModifyTsTest, ASecondSectionMissingInTheEarthworkChangesNoFileAndNoText) {
    const Drawn first = Draw(PlainSection());
    MtsSection missing = PlainSection();
    missing.stake = 40; // R1.ewk has none
    const Drawn second = Draw(missing, 200);
    const std::string bghn = Bytes(kMtsBghn), ewk = Bytes(kMtsEwk), hdr = Bytes(kMtsHdr);
    Update({Handle(first.centre), Handle(second.centre), L"", L"ok"});
    EXPECT_EQ(Shown(L"在指定的土方结果文件中没有找到 K40 桩的数据,请核实该文件是否和断面图对应."), 1);
    EXPECT_EQ(Shown(L"更新成功!  "), 0);
    EXPECT_EQ(Bytes(kMtsBghn), bghn);
    EXPECT_EQ(Bytes(kMtsEwk), ewk);
    EXPECT_EQ(Bytes(kMtsHdr), hdr);
    EXPECT_EQ(TextOf(first.fillText), L"填方面积 = 9.9");
    EXPECT_EQ(TextOf(first.cutText), L"挖方面积 = 9.9");
}

TEST_F(ModifyTsTest, AFileThatCannotBeReplacedLeavesAllThreeAndTheTexts) {
    MtsSection section = PlainSection();
    section.lines[4] = {{0, 2}, {10, 2}};
    const Drawn drawn = Draw(section);
    const auto entries = [] {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(suitetest::Native(L"T:\\Prj")))
            ++count;
        return count;
    };
    const size_t files = entries();
    // The ground file, put in place last, is read-only.
    ASSERT_TRUE(SetFileAttributes(kMtsBghn, FILE_ATTRIBUTE_READONLY));
    const std::string bghn = Bytes(kMtsBghn), ewk = Bytes(kMtsEwk), hdr = Bytes(kMtsHdr);
    Update({Handle(drawn.centre), L"", L"ok"});
    EXPECT_EQ(Shown(L"更新成功!  "), 0);
    EXPECT_EQ(Shown(L"无法写入文件 T:\\Prj\\R1.bghn"), 1);
    EXPECT_EQ(Bytes(kMtsBghn), bghn);
    EXPECT_EQ(Bytes(kMtsEwk), ewk);
    EXPECT_EQ(Bytes(kMtsHdr), hdr);
    EXPECT_EQ(TextOf(drawn.fillText), L"填方面积 = 9.9");
    EXPECT_EQ(entries(), files) << "no temporary is left beside the files";
    // Writable again, the same update goes through.
    ASSERT_TRUE(SetFileAttributes(kMtsBghn, FILE_ATTRIBUTE_NORMAL));
    Update({Handle(drawn.centre), L"", L"ok"});
    EXPECT_EQ(Shown(L"更新成功!  "), 1);
    EXPECT_EQ(TextOf(drawn.fillText), L"填方面积 = 1");
    EXPECT_EQ(entries(), files);
}

TEST_F(ModifyTsTest, AMovedGroundVertexOfADrawnSectionRewritesItsThreeRecords) {
    HdmDrawRequest request;
    request.stakeCode = drawtest::kRoadFilesCode;
    request.start = 0;
    request.end = 40;
    request.basePoint = AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0);
    CHdmDraw draw;
    BatchUnit job;
    CString message;
    ASSERT_TRUE(FillHdmDraw(request, draw, job, message)) << platform::WideToUtf8(message.GetString());
    ASSERT_TRUE(draw.DrawBatch(job));
    // The centre line of stake 0 and its right ground line.
    AcDbObjectId centre, rightGround;
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbLine>(Db(), hdmlayer::kCentre)) {
        double stake = -1;
        if (CHdmDraw::ReadSectionStake(id, stake) && std::fabs(stake) < kMtsTol) centre = id;
    }
    ASSERT_FALSE(centre.isNull());
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, centre, AcDb::kForRead), Acad::eOk);
        Tarvel::CAppXdata lines(kHdmLinesApp, entity->database());
        lines.getXdata(entity);
        entity->close();
        CString handle;
        ASSERT_TRUE(lines.getStringAt(1005, handle, 5));
        ASSERT_EQ(Tarvel::handleStrToObjId(Db(), handle, rightGround, false), Acad::eOk);
    }
    const Bghn::OneHDMData before = GroundAt(0);
    // The right ground line's last vertex 1 unit (0.1 m) higher.
    AcDbPolyline* ground = nullptr;
    ASSERT_EQ(acdbOpenObject(ground, rightGround, AcDb::kForWrite), Acad::eOk);
    const unsigned last = ground->numVerts() - 1;
    AcGePoint2d end;
    ground->getPointAt(last, end);
    ground->setPointAt(last, AcGePoint2d(end.x, end.y + 1));
    ground->close();

    Update({Handle(centre), L"", L"ok"});
    ASSERT_EQ(Shown(L"更新成功!  "), 1);
    const Bghn::OneHDMData after = GroundAt(0);
    ASSERT_GT(after.RightArr.GetSize(), 0);
    ASSERT_GT(before.RightArr.GetSize(), 0);
    EXPECT_NEAR(after.RightArr[after.RightArr.GetSize() - 1].GaoCheng,
                before.RightArr[before.RightArr.GetSize() - 1].GaoCheng + 0.1, 1e-3);
    EXPECT_NEAR(after.MidElev1, before.MidElev1, 1e-3);
    // The other stakes keep their ground.
    EXPECT_NEAR(GroundAt(30).MidElev1, 97, kMtsTol);
    const HDM::CEwkData ewk = EwkAt(0);
    EXPECT_GT(ewk.m_dFillArea[0] + ewk.m_dCutArea[0], 0);
    EXPECT_GT(ewk.m_dFillArea[5], 0) << "the fill slopes stand above the ground";
    HDM::CHdrDataArray results;
    ASSERT_GT(HDM::ReadHdrFile(kMtsHdr, results), 0);
    const int at = HDM::FindHdrData(results, 0);
    ASSERT_GE(at, 0);
    ASSERT_EQ(results[at].m_rightUnits.GetSize(), 1);
    EXPECT_EQ(results[at].m_rightUnits[0].m_slpData.m_nComType, HDM::CSlpData::kUserDefined);
    EXPECT_GT(results[at].m_rightUnits[0].m_outline.GetSize(), 0);
}

} // namespace
