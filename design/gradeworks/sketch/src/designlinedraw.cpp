// The design line on the sketch: its points in the drawing, the radius
// limits of its vertical curves, the further design lines clipped to the
// sketch's stakes.
#include "gradeworks/sketch/designline.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/vector3d.h"

#include <cmath>
#include <memory>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kDesignLineLayer = L"纵草图-设计线";
// Colour 0: by block.
constexpr unsigned short kClippedLineColour = 0;
// The design line's origin to the right of the sketch's base point.
constexpr double kDesignLineOriginX = 10;

} // namespace

bool CVSDesignLine::StakeElevToPt(double stake, double elevation, AcGePoint3d& point) const {
    const SketchParam& param = m_pSketch->m_param;
    point.set((stake - param.m_dStartStake) * param.m_dHScale + m_ptBase.x,
              (elevation - param.m_nMinElev) * param.m_dVScale + m_ptBase.y, 0);
    return true;
}

bool CVSDesignLine::StakeToPt(double stake, AcGePoint3d& point) const {
    int behind = 0, ahead = 0;
    if (!m_sjgFile.StkGetPosition(stake, behind, ahead)) return false;
    const ZDM::CBgsData& i = m_sjgFile.gradePoints[behind];
    const ZDM::CBgsData& j = m_sjgFile.gradePoints[ahead];
    double elevation = i.elevation;
    if (behind != ahead && std::fabs(i.stake - j.stake) > 0)
        elevation = i.elevation + (stake - i.stake) * (i.elevation - j.elevation) / (i.stake - j.stake);
    return StakeElevToPt(stake, elevation, point);
}

bool CVSDesignLine::DrawClipped(double fromStake, double toStake) {
    const ZDM::CBgsDataArray& grades = m_sjgFile.gradePoints;
    const int n = static_cast<int>(grades.GetSize());
    if (n < 2) return false;
    const double precision = DL::GetDoublePrec(-1);
    const SketchParam& param = m_pSketch->m_param;
    std::unique_ptr<AcDbPolyline> polygon(
        m_sjgFile.GetDsgnLine(m_ptBase, param.m_dHScale, param.m_dVScale, param.m_dStartStake, param.m_nMinElev));
    if (!polygon || static_cast<int>(polygon->numVerts()) != n) return false;

    auto line = std::make_unique<AcDbPolyline>();
    unsigned int count = 0;
    auto add = [&](const AcGePoint3d& point) { line->addVertexAt(count++, AcGePoint2d(point.x, point.y)); };
    AcGePoint3d at;
    if (fromStake - precision > grades[0].stake && StakeToPt(fromStake, at)) add(at);
    for (int i = 0; i < n; ++i) {
        if (grades[i].stake > fromStake - precision && grades[i].stake < toStake + precision) {
            polygon->getPointAt(static_cast<unsigned int>(i), at);
            add(at);
        }
    }
    if (toStake + precision < grades[n - 1].stake && StakeToPt(toStake, at)) add(at);

    line->setLayer(kDesignLineLayer);
    line->setColorIndex(kClippedLineColour);
    AcDbObjectId id;
    if (KV::Append(line.get(), id) != Acad::eOk) return false;
    line.release()->close();
    m_pSketch->TagEntity(id);
    return true;
}

bool CVSDesignLine::LimitRadius(int index, ZDM::CZdmSjgFile& data) const {
    const int n = static_cast<int>(data.gradePoints.GetSize());
    if (index <= 0 || index >= n - 1) return false;
    double r = 0, e = 0, t = 0;
    ZDM::CBgsData& point = data.gradePoints[index];
    if (!data.ZdmGetMaxRET(index, r, e, t))
        point.radius = 0;
    else if (std::fabs(point.radius) > std::fabs(r))
        point.radius = std::fabs(r);
    return true;
}

bool CVSDesignLine::LimitRadiiAround(int index, ZDM::CZdmSjgFile& data) const {
    const int n = static_cast<int>(data.gradePoints.GetSize());
    if (n <= 2) return false;
    if (index == 0) {
        LimitRadius(1, data);
    } else if (index == n - 1) {
        LimitRadius(n - 2, data);
    } else {
        if (index > 1) LimitRadius(index - 1, data);
        if (index + 2 < n) LimitRadius(index + 1, data);
        LimitRadius(index, data);
    }
    return true;
}

void CVSectionSketchMap::DrawOtherDesignLines() {
    CVSDesignLine line;
    line.SetSketch(this);
    line.SetBasePoint(m_ptBase + AcGeVector3d(kDesignLineOriginX, 0, 0));
    for (int i = 0; i < m_arrOtherSjg.GetSize(); ++i) {
        line.SetGradeFile(m_arrOtherSjg[i]);
        line.DrawClipped(m_param.m_dStartStake, m_param.m_dEndStake);
    }
}

} // namespace gradeworks::sketch
