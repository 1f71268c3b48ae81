// A profile job ready to draw band rows at survey coordinates: 1:1000 on
// paper and stake (one drawing unit a millimetre and a metre), text height
// 2.5, the profile layers made, parabolic vertical curves; and the rows'
// texts and lines read back with their tags.
#pragma once

#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/startup.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace bandtest {

inline constexpr double kBandX = 500000;
inline constexpr double kBandY = 3000000;
inline constexpr const wchar_t* kBandSheet = L"5A5A";

// A text relative to the band origin (kBandX, kBandY).
struct BandText {
    std::wstring text;
    double x = 0;
    double y = 0;
    double rotation = 0;
    int horizontal = 0;
    int vertical = 0;
    int tag = -1;
    std::wstring layer;
    double height = 0;
    double widthFactor = 1;
};

struct BandLine {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    int tag = -1;
    std::wstring layer;
    bool Vertical() const { return std::fabs(x0 - x1) < 1e-9; }
    bool Horizontal() const { return std::fabs(y0 - y1) < 1e-9; }
};

class BandTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        m_formula = g_nVerticalCurveFormula;
        g_nVerticalCurveFormula = 1;
        UseLayerStandardAndUserSettings();
        for (const wchar_t* layer : gradeworks::kProfileLayers)
            ASSERT_TRUE(DL::MakeLayer(layer, false));
        m_job.m_dScale = 1;
        m_job.m_dHFactor = 1;
        m_job.m_dVFactor = 10;
        m_job.m_dTextHeight = 2.5;
        m_job.m_strSheetHandle = kBandSheet;
    }
    void TearDown() override {
        g_nVerticalCurveFormula = m_formula;
        GradeTest::TearDown();
    }
    static AcGePoint3d Origin() { return AcGePoint3d(kBandX, kBandY, 0); }

    // The design grade points (stake, elevation, radius) of the job's
    // design file, with its grade point table.
    void Design(const std::vector<ZDM::CBgsData>& points) {
        m_job.m_strDesignPath = L"T:\\Prj\\R1.bgs";
        m_job.m_DesignFile.gradePoints.RemoveAll();
        for (const ZDM::CBgsData& point : points)
            m_job.m_DesignFile.gradePoints.Add(point);
        m_job.m_arrGradePoints.clear();
        m_job.BuildGradePointTable(m_job.m_DesignFile, m_job.m_arrGradePoints);
    }
    // The design records (grade line elevations) at the stakes.
    std::vector<ZDM::CBgsData> DesignAt(const std::vector<double>& stakes) {
        std::vector<ZDM::CBgsData> records;
        m_job.CalcDesignPoints(m_job.m_strDesignPath, stakes, records);
        return records;
    }

    static int TagOf(const AcDbEntity& entity) {
        resbuf* data = entity.xData(kBandSheet);
        const int tag = data != nullptr && data->rbnext != nullptr ? data->rbnext->resval.rint : -1;
        acutRelRb(data);
        return tag;
    }
    std::vector<BandText> Texts(int tag = -1) {
        std::vector<BandText> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            BandText t;
            t.text = text.textStringConst();
            // Where the band put it: a justified text at its alignment point.
            const AcGePoint3d at = text.isDefaultAlignment() ? text.position() : text.alignmentPoint();
            t.x = at.x - kBandX;
            t.y = at.y - kBandY;
            t.rotation = text.rotation();
            t.horizontal = text.horizontalMode();
            t.vertical = text.verticalMode();
            t.tag = TagOf(text);
            t.layer = text.layer().kwszPtr();
            t.height = text.height();
            t.widthFactor = text.widthFactor();
            if (tag < 0 || t.tag == tag) texts.push_back(t);
        });
        return texts;
    }
    std::vector<std::wstring> Strings(int tag = -1) {
        std::vector<std::wstring> strings;
        for (const BandText& text : Texts(tag))
            strings.push_back(text.text);
        return strings;
    }
    std::vector<BandLine> Lines(int tag = -1) {
        std::vector<BandLine> lines;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            BandLine l;
            l.x0 = line.startPoint().x - kBandX;
            l.y0 = line.startPoint().y - kBandY;
            l.x1 = line.endPoint().x - kBandX;
            l.y1 = line.endPoint().y - kBandY;
            l.tag = TagOf(line);
            l.layer = line.layer().kwszPtr();
            if (tag < 0 || l.tag == tag) lines.push_back(l);
        });
        return lines;
    }
    // The x of the vertical lines of a tag, in drawing order.
    std::vector<double> VerticalsAt(int tag) {
        std::vector<double> at;
        for (const BandLine& line : Lines(tag))
            if (line.Vertical()) at.push_back(line.x0);
        return at;
    }

    gradeworks::CZdmDraw m_job;

private:
    int m_formula = 0;
};

} // namespace bandtest
