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
#include "mfc/archive.h"
#include "mfc/file.h"
#include "win/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using drawtest::kSurveyBase;
using MtsPoints = std::vector<std::pair<double, double>>;

// Used for lengths, elevations and areas in metres, and for telling stakes apart.
constexpr double kMtsTol = 1e-6;
constexpr const wchar_t* kMtsBghn = L"T:\\Prj\\R1.bghn";
constexpr const wchar_t* kMtsEwk = L"T:\\Prj\\R1.ewk";
constexpr const wchar_t* kMtsHdr = L"T:\\Prj\\R1.hdr";

// A hand-made drawn section: its lines relative to the base point, left
// slope, left base, left ground, right slope, right base, right ground.
struct MtsSection {
    // Stake 10 is one that R1's files hold; a section with another stake needs a record in the
    // earthwork file for the update to succeed.
    double stake = 10;
    double centreElev = 98;
    // A drawn length d stands for d × scale / k metres. With these values 10 units across are 10 ×
    // 500 / 1000 = 5 m, and 2 units up are 2 × 100 / 1000 = 0.2 m.
    int hScale = 500, vScale = 100, k = 1000;
    // The order is fixed: Draw writes the handles in it, and left and right differ by 3 in the
    // index.
    std::array<MtsPoints, 6> lines;
};

// Lines that meet no ground line in the x range of the other side's ground:
// they add nothing.
MtsSection PlainSection() {
    // The ground covers -20 to 20, while the slope and base lines lie beyond it, at -30 to -25 and
    // 30 to 35. A test replaces only the lines it is about, and what it then measures comes from
    // those alone.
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
    // The ids a test needs afterwards: the centre line to select, the lines to change, and the
    // texts to read back.
    struct Drawn {
        AcDbObjectId centre;
        std::array<AcDbObjectId, 6> lines;
        AcDbObjectId fillText, cutText;
    };

    // The points are offsets from the base, and the vertices keep their order, so the first point
    // of a ground line is the one at the centre.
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
    // Null takes the default style; 2.5 is the text height and 0 the rotation.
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
        // Both texts start at 9.9, a value that no test expects as a result, so a text that was
        // not rewritten shows up.
        drawn.fillText = Text(L"填方面积 = 9.9", AcGePoint3d(base.x - 5, base.y - 10, 0));
        drawn.cutText = Text(L"挖方面积 = 9.9", AcGePoint3d(base.x + 5, base.y - 10, 0));
        auto* centre = new AcDbLine(AcGePoint3d(base.x, base.y - 5, 0), AcGePoint3d(base.x, base.y + 5, 0));
        centre->setLayer(hdmlayer::kCentre);
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(centre, drawn.centre), Acad::eOk);
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, drawn.centre, AcDb::kForWrite), Acad::eOk);
        // The record holds the road code under 1000, six line handles under 1005, stake and centre
        // elevation under 1040, and the two scales and k under 1070. The second argument counts
        // within one group code, so the positions here must agree with the reader's.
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
        // A second record under its own application name; fill comes before cut, and the order
        // tells the two texts apart.
        Tarvel::CAppXdata areas(kHdmAreaApp, entity->database());
        areas.setStringAt(1005, Tarvel::objIdToHandleStr(drawn.fillText).GetString(), 0);
        areas.setStringAt(1005, Tarvel::objIdToHandleStr(drawn.cutText).GetString(), 1);
        EXPECT_EQ(areas.setXdata(entity), Acad::eOk);
        // Both records are written while the line is open for writing, so it is closed only now.
        entity->close();
        return drawn;
    }
    // The form in which an answer picks an entity by its handle instead of by a point.
    static std::wstring Handle(AcDbObjectId id) { return std::wstring(L"handle ") + Tarvel::objIdToHandleStr(id).GetString(); }
    static std::wstring TextOf(AcDbObjectId id) {
        // Opened through the AcDbText type, so an entity that is no text gives an empty string, as
        // one that cannot be opened does.
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) return L"";
        std::wstring value = text->textStringConst();
        text->close();
        return value;
    }
    static std::string Bytes(const wchar_t* path) {
        // Binary mode, so that line ends count too when a file is compared with its earlier
        // content.
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // "选择横断面" with the answers given after the click (the selection,
    // picks, message boxes), then "退出".
    void Update(const std::vector<std::wstring>& answers) {
        // The answers are captured by value because the script is stored in the driver, which
        // outlives this call's argument.
        m_driver.onOpen = [answers](CModifyTSDlg& open) {
            EXPECT_EQ(open.m_strBghn, kMtsBghn);
            EXPECT_EQ(open.m_strEwk, kMtsEwk);
            EXPECT_EQ(open.m_strHdr, kMtsHdr);
            // Queued before the click, since the selection, the picks and the message boxes all
            // take their answers while it is handled. An empty answer ends the selection, and
            // \"ok\" closes the message box.
            for (const std::wstring& answer : answers)
                platform::Interaction::Instance().Push(answer);
            std::wstring error;
            // In this dialog IDOK starts the selection and leaves the window open. IDCANCEL then
            // closes it, so DoModal returns IDCANCEL even after a successful update.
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
    // Reads the file anew on each call, so the check sees what was saved and not what the dialog
    // held. A missing stake fails the test and yields an empty record, which avoids an index of
    // -1.
    static HDM::CEwkData EwkAt(double stake) {
        HDM::CEwkDataArray records;
        EXPECT_TRUE(HDM::ReadEwkFile(kMtsEwk, records));
        const int at = HDM::FindEwkData(records, stake);
        EXPECT_GE(at, 0);
        return at >= 0 ? records[at] : HDM::CEwkData();
    }
    // Like EwkAt it reads from disk, but it searches the stakes itself within the tolerance. The
    // record is returned by value, so one taken before an update can be compared afterwards.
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
    // One m² takes (k / hScale) × (k / vScale) units²: 2 × 10 = 20 for the usual scales, but 1 × 5
    // = 5 at k = 500, where the same 20 units² are 4 m². In the crossing row the lines meet at x =
    // 5, which leaves a triangle of 5 × 2 / 2 = 5 units² on each side, or 0.25 m².
    const struct {
        const char* name;
        MtsPoints base;
        int hScale, vScale, k;
        double fill, cut; // m²
        // The level ground serves the rows that give none; only the last row brings its own.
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
        // The rows draw at the same place, so the section of the row before has to go first.
        EraseAll();
        MtsSection section = PlainSection();
        // Index 4 is the right base line. The left one stays off the ground and adds nothing to
        // the sums.
        section.lines[4] = row.base;
        // For the last row: from x 12 to 19 the base encloses 7 × 3 = 21 units² above level 0. The
        // ground takes 13/7 from 12 to 14, nothing in sum from 14 to 16, and -15/8 from 16 to 19.
        // That makes 13/7 - 15/8 = -1/56, so 21 + 1/56 units² lie between the lines.
        section.lines[5] = row.ground;
        section.hScale = row.hScale;
        section.vScale = row.vScale;
        section.k = row.k;
        const Drawn drawn = Draw(section);
        // Clears the transcript, so that the count of one success message belongs to this row
        // alone.
        platform::Interaction::Instance().Reset();
        Update({Handle(drawn.centre), L"", L"ok"});
        EXPECT_EQ(Shown(L"更新成功!  "), 1);
        const HDM::CEwkData ewk = EwkAt(10);
        // Column 0 takes the areas of the road base lines, column 5 those of the slope lines,
        // which stay 0 because the slopes lie off the ground.
        EXPECT_NEAR(ewk.m_dFillArea[0], row.fill, kMtsTol);
        EXPECT_NEAR(ewk.m_dCutArea[0], row.cut, kMtsTol);
        EXPECT_NEAR(ewk.m_dFillArea[5], 0, kMtsTol);
        // The words before the number are kept. The value is rounded to at most three decimals,
        // which turns 21.017857 / 20 = 1.050893 into 1.051 in the last row.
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
        // The drawn lengths shrink by the same factor as k: 10 units at k = 1000 and 5 at k = 500
        // both stand for 5 m, so one set of expected values serves both passes.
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
        // The rise at the centre goes into the record as its second elevation, 98 + 0.2, and not
        // as a pair at offset 0.
        EXPECT_TRUE(ground.bHasMidElev2);
        EXPECT_NEAR(ground.MidElev2, 98.2, kMtsTol);
        // Turns a side into plain pairs of offset and elevation, in the order in which the record
        // holds them.
        const auto pairsOf = [](const Bghn::PingJuArray& side) {
            std::vector<std::pair<double, double>> pairs;
            for (INT_PTR i = 0; i < side.GetSize(); ++i)
                pairs.emplace_back(side[i].PingJu, side[i].GaoCheng);
            return pairs;
        };
        const auto right = pairsOf(ground.RightArr), left = pairsOf(ground.LeftArr);
        // Only the level piece after the vertical one is left for the right side: 10 units out, 5
        // m, at 98.2.
        ASSERT_EQ(right.size(), 1u);
        EXPECT_NEAR(right[0].first, 5, kMtsTol);
        EXPECT_NEAR(right[0].second, 98.2, kMtsTol);
        // A later vertical step gives two pairs at the same offset.
        const std::vector<std::pair<double, double>> expectedLeft = {{-5, 98}, {-5, 98}, {-5, 98.1}, {-10, 98.1}};
        // Three drawn segments give four pairs: the first level one ends at (-5, 98), the vertical
        // step writes its foot (-5, 98) and its head (-5, 98.1), and the last ends at (-10, 98.1).
        ASSERT_EQ(left.size(), expectedLeft.size());
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_NEAR(left[i].first, expectedLeft[i].first, kMtsTol) << i;
            EXPECT_NEAR(left[i].second, expectedLeft[i].second, kMtsTol) << i;
        }
    }
}

TEST_F(ModifyTsTest, TheSlopeLinesBecomeUserDefinedUnitsInMetres) {
    MtsSection section = PlainSection();
    // The left slope runs 6 units out and 2 down, which is 3 m and 0.2 m. The right one does the
    // same and then goes 2 units level, 1 m.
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
    // The whole slope line of a side becomes one unit, however many segments it has; the segments
    // are the entries of its outline.
    ASSERT_EQ(result.m_leftUnits.GetSize(), 1);
    ASSERT_EQ(result.m_rightUnits.GetSize(), 1);
    const HDM::CHdrUnit& left = result.m_leftUnits[0];
    const HDM::CHdrUnit& right = result.m_rightUnits[0];
    EXPECT_EQ(left.m_slpData.m_nComType, HDM::CSlpData::kUserDefined);
    ASSERT_EQ(left.m_outline.GetSize(), 1);
    // Outline steps are relative to the point before and carry the side in their sign: outwards on
    // the left is negative.
    EXPECT_NEAR(left.m_outline[0].m_dDist, -3, kMtsTol);
    EXPECT_NEAR(left.m_outline[0].m_dHigh, -0.2, kMtsTol);
    ASSERT_EQ(right.m_outline.GetSize(), 2);
    EXPECT_NEAR(right.m_outline[1].m_dDist, 1, kMtsTol);
    EXPECT_NEAR(right.m_outline[1].m_dHigh, 0, kMtsTol);
    // The unit also keeps its segments as custom pieces, one for each outline step: value 1 is the
    // width, value 2 the height.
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
        // Called directly, without the dialog. The character after the sign is kept whatever it
        // is: a blank in the first row, but the digit 9 in the second, where 1.25 is put behind
        // \"FA=9\". Without a sign the text stays as it was.
        ModTsSetAreaText(id, 1.25, 3);
        EXPECT_EQ(TextOf(id), row.after);
    }
}

TEST_F(ModifyTsTest, ADeletedLeftBaseLineIsAskedForAndThePickedOneUsed) {
    MtsSection section = PlainSection();
    const Drawn drawn = Draw(section);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, drawn.lines[1], AcDb::kForWrite), Acad::eOk);
    // The handle stays in the record of the centre line but now leads to an erased line, which is
    // what makes the dialog ask.
    entity->erase();
    entity->close();
    // The replacement lies 2 units over the left ground for 10 units: 1 m².
    const AcDbObjectId replacement =
        Polyline({{0, 2}, {-10, 2}}, AcGePoint2d(kSurveyBase.x, kSurveyBase.y), hdmlayer::kFormation);
    // The order of the answers follows the dialog: select the section, end the selection, pick the
    // line asked for, close the message.
    Update({Handle(drawn.centre), L"", Handle(replacement), L"ok"});
    EXPECT_EQ(Shown(L"更新成功!  "), 1);
    EXPECT_NE(suitetest::CommandLineText().find(L"没有找到桩号为 K10 横断面图的左侧路基线，请手工指定"),
              std::wstring::npos)
        << platform::WideToUtf8(suitetest::CommandLineText());
    // 2 × 10 = 20 units² at the usual scales are 1 m², and the right base line adds nothing, so
    // the area comes from the picked line.
    EXPECT_NEAR(EwkAt(10).m_dFillArea[0], 1, kMtsTol);
}

TEST_F(ModifyTsTest, ASecondSectionMissingInTheEarthworkChangesNoFileAndNoText) {
    const Drawn first = Draw(PlainSection());
    MtsSection missing = PlainSection();
    missing.stake = 40; // R1.ewk has none
    // Drawn 200 units further east, clear of the first section, so that the two do not mix.
    const Drawn second = Draw(missing, 200);
    // Taken after drawing and before the update. The files are compared byte for byte later, so
    // even an unchanged record written in another form would be noticed.
    const std::string bghn = Bytes(kMtsBghn), ewk = Bytes(kMtsEwk), hdr = Bytes(kMtsHdr);
    // The valid section is selected first, so its results may already be worked out when the
    // second fails; none of them may reach a file or a text.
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
    // Counts the directory entries, so that a file left behind under whatever name is found.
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

// What the section drawing drew, worked out by hand: areas between a design
// and a ground line from their vertices, a ground line walked into pairs.
namespace handcalc {

// The ground's height at x on the first of its segments that spans x.
bool GroundAt(const std::vector<AcGePoint2d>& ground, double x, double& y) {
    // The ground may run in either direction, hence min and max. Both ends of a segment count as
    // inside, so at a shared vertex the earlier segment answers. Vertical segments are passed
    // over, which also keeps the division below from being by zero. Outside the line the result is
    // false and y is not set.
    for (size_t i = 0; i + 1 < ground.size(); ++i) {
        const AcGePoint2d a = ground[i], b = ground[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
        y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return true;
    }
    return false;
}

// Drawing units² between the design line and the ground: above it fill,
// below it cut. Each design segment is integrated over the ground's
// vertices inside its x range, split where the two lines cross.
bool AreasBetween(const std::vector<AcGePoint2d>& design, const std::vector<AcGePoint2d>& ground, double& fill,
                  double& cut) {
    // The sums start at zero on each call, so a caller who adds up several lines must collect them
    // itself.
    fill = cut = 0;
    for (size_t i = 0; i + 1 < design.size(); ++i) {
        const AcGePoint2d p = design[i], q = design[i + 1];
        if (p.x == q.x) continue; // a vertical step encloses nothing
        // The first two entries are the ends of the segment, in rising order whichever way it was
        // drawn. The loop below compares with them, so sorting has to wait until the ground's
        // vertices have been added.
        std::vector<double> xs = {std::min(p.x, q.x), std::max(p.x, q.x)};
        for (const AcGePoint2d& g : ground)
            if (g.x > xs[0] && g.x < xs[1]) xs.push_back(g.x);
        std::sort(xs.begin(), xs.end());
        // Height of the design line over the ground at x: positive is fill, negative is cut. It
        // fails where there is no ground, and the whole calculation fails with it instead of
        // leaving a part out.
        const auto gap = [&](double x, double& e) {
            double g = 0;
            if (!GroundAt(ground, x, g)) return false;
            e = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x) - g;
            return true;
        };
        // Between neighbouring entries both lines are straight, so the gap changes evenly and the
        // trapezoid formula is exact.
        for (size_t j = 0; j + 1 < xs.size(); ++j) {
            double e0 = 0, e1 = 0;
            if (!gap(xs[j], e0) || !gap(xs[j + 1], e1)) return false;
            const double run = xs[j + 1] - xs[j];
            const auto add = [&](double area) { (area > 0 ? fill : cut) += std::fabs(area); };
            // The lines cross inside the piece, at the share t of its width. With gaps of 2 and -2
            // over a run of 10, t is 0.5 and each triangle has 0.5 × 0.5 × 10 × 2 = 5 units², one
            // as fill and one as cut. A gap of zero at an end is no crossing and goes to the plain
            // trapezoid.
            if (e0 * e1 < 0) {
                const double t = e0 / (e0 - e1);
                add(0.5 * t * run * e0);
                add(0.5 * (1 - t) * run * e1);
            } else {
                add(0.5 * run * (e0 + e1));
            }
        }
    }
    return true;
}

} // namespace handcalc

TEST_F(ModifyTsTest, AMovedGroundVertexOfADrawnSectionRewritesItsThreeRecords) {
    HdmDrawRequest request;
    request.stakeCode = drawtest::kRoadFilesCode;
    request.start = 0;
    request.end = 40;
    request.basePoint = AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0);
    CHdmDraw draw;
    BatchUnit job;
    CString message;
    // The job and the drawing object are filled from R1's files first; DrawBatch then draws the
    // stakes 0 to 40 from them.
    ASSERT_TRUE(FillHdmDraw(request, draw, job, message)) << platform::WideToUtf8(message.GetString());
    ASSERT_TRUE(draw.DrawBatch(job));
    // The centre line of stake 0, its scales and its six lines.
    AcDbObjectId centre;
    // Each section has its own centre line on this layer, so the one wanted is found by the stake
    // stored with it.
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbLine>(Db(), hdmlayer::kCentre)) {
        double stake = -1;
        if (CHdmDraw::ReadSectionStake(id, stake) && std::fabs(stake) < kMtsTol) centre = id;
    }
    ASSERT_FALSE(centre.isNull());
    int hScale = 0, vScale = 0, k = 0;
    double centreElev = 0;
    std::array<std::vector<AcGePoint2d>, 6> drawn;
    AcDbObjectId rightGround;
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, centre, AcDb::kForRead), Acad::eOk);
        Tarvel::CAppXdata lines(kHdmLinesApp, entity->database());
        lines.getXdata(entity);
        entity->close();
        // The same positions as in the hand-made record of Draw: two scales and k, then the centre
        // elevation as the second real.
        ASSERT_TRUE(lines.getIntegerAt(1070, hScale, 0));
        ASSERT_TRUE(lines.getIntegerAt(1070, vScale, 1));
        ASSERT_TRUE(lines.getIntegerAt(1070, k, 2));
        ASSERT_TRUE(lines.getRealAt(1040, centreElev, 1));
        for (int i = 0; i < 6; ++i) {
            CString handle;
            ASSERT_TRUE(lines.getStringAt(1005, handle, i));
            AcDbObjectId id;
            ASSERT_EQ(Tarvel::handleStrToObjId(Db(), handle, id, false), Acad::eOk);
            // The right ground line is the one edited further down, so its id is kept.
            if (i == 5) rightGround = id;
            AcDbPolyline* line = nullptr;
            ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
            for (unsigned v = 0; v < line->numVerts(); ++v) {
                // These are drawing coordinates, not offsets from the base. The calculations below
                // use differences only, so the base point drops out.
                AcGePoint2d p;
                line->getPointAt(v, p);
                drawn[i].push_back(p);
            }
            line->close();
            ASSERT_GE(drawn[i].size(), 2u) << i;
        }
    }
    // The state before the edit has to be read now, since Update rewrites the files in place.
    const Bghn::OneHDMData before = GroundAt(0);
    const HDM::CEwkData ewkBefore = EwkAt(0);
    const std::string bghnBefore = Bytes(kMtsBghn);
    // The keys are the stakes as words, as they stand at the start of the lines in R1.bghn, so
    // that linesOf and this map can be looked up with the same key.
    const std::map<std::string, Bghn::OneHDMData> groundBefore = {
        {"10", GroundAt(10)}, {"20", GroundAt(20)}, {"30", GroundAt(30)}, {"40", GroundAt(40)}};
    // Serialising a record gives all its stored fields as one string, so that they are compared at
    // once. The record is taken by value because Serialize is called on it, and the archive is
    // closed before the memory is read so that its buffer has been written out.
    const auto recordBytes = [](auto record) {
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            record.Serialize(ar);
            ar.Close();
        }
        return std::string(reinterpret_cast<const char*>(memory.GetData()), memory.GetLength());
    };
    // The stake is kept beside the bytes, so the edited record can be told from the others when
    // they are compared.
    const auto ewkBytes = [&] {
        HDM::CEwkDataArray records;
        EXPECT_TRUE(HDM::ReadEwkFile(kMtsEwk, records));
        std::vector<std::pair<double, std::string>> out;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            out.emplace_back(records[i].m_dStake, recordBytes(records[i]));
        return out;
    };
    const auto hdrBytes = [&] {
        HDM::CHdrDataArray records;
        EXPECT_GT(HDM::ReadHdrFile(kMtsHdr, records), 0);
        std::vector<std::pair<double, std::string>> out;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            out.emplace_back(records[i].m_dStake, recordBytes(records[i]));
        return out;
    };
    const auto ewkRecordsBefore = ewkBytes(), hdrRecordsBefore = hdrBytes();

    // The right ground line's last vertex 1 unit (0.1 m at 1:100) higher.
    AcDbPolyline* ground = nullptr;
    ASSERT_EQ(acdbOpenObject(ground, rightGround, AcDb::kForWrite), Acad::eOk);
    // The last vertex is the outermost one; the expected right side therefore differs only in its
    // last elevation.
    const unsigned last = ground->numVerts() - 1;
    AcGePoint2d end;
    ground->getPointAt(last, end);
    ground->setPointAt(last, AcGePoint2d(end.x, end.y + 1));
    ground->close();
    // The copy of the line is changed along with the drawing, because all expected values below
    // are worked out from it.
    drawn[5].back().y += 1;

    Update({Handle(centre), L"", L"ok"});
    ASSERT_EQ(Shown(L"更新成功!  "), 1);

    // Drawing lengths in metres: d × scale / k.
    const double across = static_cast<double>(hScale) / k, up = static_cast<double>(vScale) / k;

    // R1.bghn: the record of stake 0 is the two ground lines walked from the
    // centre, printed to four decimals. The writer heads the file with its
    // column line and lists a left side farthest first: a line of the file
    // already in that form keeps its bytes, and every other stake reads back
    // as before.
    const double bghnPrinted = 0.00005;
    const auto linesOf = [](const std::string& text) {
        std::map<std::string, std::string> lines; // by the stake word
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string stake;
            // Empty lines and lines that begin with // are left out, so the column heading does
            // not count as a stake.
            if (words >> stake && stake.rfind("//", 0) != 0) lines[stake] = line;
        }
        return lines;
    };
    const auto bghnOld = linesOf(bghnBefore), bghnNew = linesOf(Bytes(kMtsBghn));
    ASSERT_EQ(bghnNew.size(), bghnOld.size()) << Bytes(kMtsBghn);
    ASSERT_EQ(bghnNew.count("0"), 1u) << Bytes(kMtsBghn);
    for (const auto& [stake, line] : bghnOld) {
        // Stake 0 is the edited section and is checked on its own further down.
        if (stake == "0") continue;
        SCOPED_TRACE(stake);
        ASSERT_EQ(bghnNew.count(stake), 1u);
        std::istringstream words(line);
        std::string word, centreWord;
        // The stake and the centre elevation come first; what follows is read as pairs of offset
        // and elevation.
        words >> word >> centreWord;
        double previous = -std::numeric_limits<double>::infinity();
        bool farthestFirst = true;
        for (double offset = 0, elev = 0; words >> offset >> elev;) {
            if (offset >= 0) continue;
            // Only the negative offsets, the left side, matter. They must not fall from one pair
            // to the next: -10, -5 is farthest first, -5, -10 is not.
            farthestFirst = farthestFirst && offset >= previous;
            previous = offset;
        }
        // A line listed the other way round may be written in a new order, so only the values read
        // back are compared for it.
        if (farthestFirst) {
            EXPECT_EQ(bghnNew.at(stake), line);
        }
        const Bghn::OneHDMData then = groundBefore.at(stake), now = GroundAt(then.Zh);
        // Compared exactly and without a tolerance: the numbers of an untouched stake must come
        // back from the text as the same values.
        EXPECT_EQ(now.MidElev1, then.MidElev1);
        EXPECT_EQ(now.bHasMidElev2, then.bHasMidElev2);
        EXPECT_EQ(now.MidElev2, then.MidElev2);
        for (const auto& [a, b] : {std::pair{&now.LeftArr, &then.LeftArr}, std::pair{&now.RightArr, &then.RightArr}}) {
            ASSERT_EQ(a->GetSize(), b->GetSize());
            for (INT_PTR i = 0; i < a->GetSize(); ++i) {
                EXPECT_EQ((*a)[i].PingJu, (*b)[i].PingJu) << i;
                EXPECT_EQ((*a)[i].GaoCheng, (*b)[i].GaoCheng) << i;
            }
        }
    }
    std::vector<double> expected = {centreElev};
    for (const int side : {2, 5}) {
        double offset = 0, elev = centreElev;
        for (size_t i = 0; i + 1 < drawn[side].size(); ++i) {
            const double w = std::fabs(drawn[side][i + 1].x - drawn[side][i].x) * across;
            // A vertical segment would not give one pair but a second centre elevation or two
            // pairs, and the expected list, with one pair for each segment, would no longer fit.
            ASSERT_GT(w, 0.001) << "the drawn ground has no vertical segment";
            // Offset and elevation are summed up from the centre, since each drawn segment gives
            // only the step from the point before.
            offset += w;
            elev += (drawn[side][i + 1].y - drawn[side][i].y) * up;
            expected.push_back(side == 2 ? -offset : offset);
            expected.push_back(elev);
        }
    }
    {
        std::istringstream words(bghnNew.at("0"));
        std::string stake;
        words >> stake;
        std::vector<double> printed;
        for (double value = 0; words >> value;)
            printed.push_back(value);
        // The count is checked first, so that a missing or extra value is reported with the line
        // and the loop does not run past the end.
        ASSERT_EQ(printed.size(), expected.size()) << bghnNew.at("0");
        for (size_t i = 0; i < printed.size(); ++i)
            EXPECT_NEAR(printed[i], expected[i], bghnPrinted) << i;
    }
    // The moved vertex: as far out as before, 0.1 m higher.
    const Bghn::OneHDMData after = GroundAt(0);
    ASSERT_GT(after.RightArr.GetSize(), 0);
    ASSERT_GT(before.RightArr.GetSize(), 0);
    // The last pair on the right is the farthest one, the vertex that was moved.
    const auto& movedAfter = after.RightArr[after.RightArr.GetSize() - 1];
    const auto& movedBefore = before.RightArr[before.RightArr.GetSize() - 1];
    EXPECT_NEAR(movedAfter.PingJu, movedBefore.PingJu, bghnPrinted);
    EXPECT_NEAR(movedAfter.GaoCheng, movedBefore.GaoCheng + 0.1, bghnPrinted);

    // R1.ewk: the fast lane column holds the road base lines' areas, the
    // slope column the slope lines', in m² at (k / h) × (k / v) units² per m².
    const double factor = (static_cast<double>(k) / hScale) * (static_cast<double>(k) / vScale);
    double baseFill = 0, baseCut = 0, slopeFill = 0, slopeCut = 0;
    // The index of the slope line of a side; the base line follows at side + 1 and the ground at
    // side + 2. Both sides are added up, since a record has one fill and one cut value in each
    // column.
    for (const int side : {0, 3}) {
        double fill = 0, cut = 0;
        ASSERT_TRUE(handcalc::AreasBetween(drawn[side], drawn[side + 2], fill, cut)) << side;
        slopeFill += fill / factor;
        slopeCut += cut / factor;
        ASSERT_TRUE(handcalc::AreasBetween(drawn[side + 1], drawn[side + 2], fill, cut)) << side;
        baseFill += fill / factor;
        baseCut += cut / factor;
    }
    const HDM::CEwkData ewk = EwkAt(0);
    EXPECT_NEAR(ewk.m_dFillArea[0], baseFill, kMtsTol);
    EXPECT_NEAR(ewk.m_dCutArea[0], baseCut, kMtsTol);
    EXPECT_NEAR(ewk.m_dFillArea[5], slopeFill, kMtsTol);
    EXPECT_NEAR(ewk.m_dCutArea[5], slopeCut, kMtsTol);
    // Makes sure that the comparison above is not one of zeros only.
    EXPECT_GT(baseFill, 0);
    EXPECT_GT(slopeFill, 0) << "the fill slopes stand above the ground";
    // The update puts all base area into column 0, so the other lane columns must be emptied or
    // the area would count twice.
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(ewk.m_dFillArea[column], 0) << column;
        EXPECT_EQ(ewk.m_dCutArea[column], 0) << column;
    }
    // Column 4 and the clearing values cannot be read off the section's lines, so they have to
    // stay as they were.
    EXPECT_EQ(ewk.m_dFillArea[4], ewkBefore.m_dFillArea[4]);
    EXPECT_EQ(ewk.m_dCutArea[4], ewkBefore.m_dCutArea[4]);
    EXPECT_EQ(ewk.m_dClearFill, ewkBefore.m_dClearFill);
    EXPECT_EQ(ewk.m_dClearCut, ewkBefore.m_dClearCut);

    // R1.hdr: each side one user-defined unit, the slope line's segments
    // in metres.
    HDM::CHdrDataArray results;
    ASSERT_GT(HDM::ReadHdrFile(kMtsHdr, results), 0);
    const int at = HDM::FindHdrData(results, 0);
    ASSERT_GE(at, 0);
    for (const int side : {0, 3}) {
        SCOPED_TRACE(side == 0 ? "left" : "right");
        const HDM::CHdrUnitArray& units = side == 0 ? results[at].m_leftUnits : results[at].m_rightUnits;
        ASSERT_EQ(units.GetSize(), 1);
        const HDM::CHdrUnit& unit = units[0];
        EXPECT_EQ(unit.m_slpData.m_nComType, HDM::CSlpData::kUserDefined);
        // Width is summed without sign, height with it, so a slope that falls and then rises
        // counts its net height.
        double width = 0, height = 0;
        for (size_t i = 0; i + 1 < drawn[side].size(); ++i) {
            width += std::fabs(drawn[side][i + 1].x - drawn[side][i].x) * across;
            height += (drawn[side][i + 1].y - drawn[side][i].y) * up;
        }
        // Compared as sums over the unit: the outline carries the side in its sign, the custom
        // pieces do not, which is why only the outline is negative on the left.
        double outlineWidth = 0, outlineHeight = 0, pieceWidth = 0, pieceHeight = 0;
        for (INT_PTR i = 0; i < unit.m_outline.GetSize(); ++i) {
            outlineWidth += unit.m_outline[i].m_dDist;
            outlineHeight += unit.m_outline[i].m_dHigh;
        }
        for (INT_PTR i = 0; i < unit.m_slpData.m_customs.GetSize(); ++i) {
            pieceWidth += unit.m_slpData.m_customs[i].m_dValue1;
            pieceHeight += unit.m_slpData.m_customs[i].m_dValue2;
        }
        EXPECT_GT(width, 0);
        EXPECT_NEAR(outlineWidth, side == 0 ? -width : width, kMtsTol);
        EXPECT_NEAR(outlineHeight, height, kMtsTol);
        EXPECT_NEAR(pieceWidth, width, kMtsTol);
        EXPECT_NEAR(pieceHeight, height, kMtsTol);
    }

    // The other stakes' earthwork and slope records keep their bytes.
    for (const auto& [now, then] : {std::pair{ewkBytes(), ewkRecordsBefore}, std::pair{hdrBytes(), hdrRecordsBefore}}) {
        // No record may be added or dropped, and the stakes must stand in the same order as
        // before.
        ASSERT_EQ(now.size(), then.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].first, then[i].first);
            // The record of stake 0 is meant to differ; its stake is still compared, its bytes are
            // not.
            if (std::fabs(now[i].first) > kMtsTol) {
                EXPECT_EQ(now[i].second, then[i].second) << now[i].first;
            }
        }
    }
}

} // namespace
