// The plan curve band and the stake band of the sketch's head table.
#include "gradeworks/sketch/sketchmap.h"
#include "stakeorder.h"

#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/dltools.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/vector3d.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kBandHeadLayer = kSketchLayerHead;
constexpr const wchar_t* kBandCurveLayer = kSketchLayerPlanBand;
// The head table's top below the base, the plan curve band's centre line
// and row height, the diagram's amplitude.
constexpr double kBandTableTop = 10;
// Rows hang down from the table's top. The plan curve band is the first row, 15 high, so its
// centre line lies 7.5 below that top. A change to the row height has to move this centre too.
constexpr double kBandCurveCentre = 7.5;
constexpr double kBandRowHeight = 15;
constexpr double kBandAmplitude = 9;
constexpr double kBandRulerGap = 10;
constexpr int kBandDecimals = 3;
constexpr unsigned short kBandTickColour = 90;
constexpr double kBandChainMarkLength = 50;
constexpr double kBandChainTextHeight = 2.5;

// The design elevation without vertical curves; 0 where there is none.
double BandDesignElevation(const ZDM::CZdmSjgFile& grades, double stake) {
    double elevation = 0;
    if (!grades.ZdmCalSjElev(stake, elevation, false)) elevation = 0;
    return elevation;
}

} // namespace

// Draws the first row of the head table. All settings go into the drawer before DrawCurvatureMap,
// which hands back the ids that are then tagged.
void CVSectionSketchMap::DrawPlanCurveBand() {
    HhQx::CDrawCurvatureMap band;
    band.SetQxData(m_arrQxData);
    band.SetPolyLineLayer(kBandCurveLayer);
    band.SetTextLayer(kBandHeadLayer);
    // With the base point at (0, 0) the band starts at x = 10 and its centre line is at y = -17.5,
    // the middle of the row from -10 to -25.
    band.SetBasePoint(AcGePoint3d(m_ptBase.x + kBandRulerGap, m_ptBase.y - kBandTableTop - kBandCurveCentre, 0));
    band.SetZDMDrawData(m_param.m_dHScale, kBandAmplitude, true);
    band.SetZDMDrawDimParam(kBandDecimals, true);
    band.SetZDMDrawStkRange(m_param.m_dStartStake, m_param.m_dEndStake);
    AcArray<AcDbObjectId> ids;
    band.DrawCurvatureMap(ids);
    // A pick on the band finds its sketch.
    TagEntities(ids);
}

// Fills m_arrStakeLabel from four sources in turn: grade points, curve element ends, whole stakes
// and broken chains. A later source adds a label only where the lookup finds none, so the order
// decides which source a shared stake belongs to. With fewer than two grade points only the plan
// curve band is drawn.
void CVSectionSketchMap::DrawBands() {
    DrawPlanCurveBand();
    if (m_sjgFile.gradePoints.GetSize() < 2) return;
    CStakeDimBaseSet dims;
    dims.GetSet();
    const double top = m_ptBase.y - kBandTableTop;
    // Only x is used, so the elevation of 0 passed here has no effect on the result.
    auto xAt = [&](double stake) {
        AcGePoint3d at;
        StakeElevToPoint(stake, 0, at);
        return at.x;
    };
    // FindStakeLabel gives an index. One at or past the array's size means that no label was
    // found.
    auto labelled = [&](double stake, double elevation) {
        return FindStakeLabel(stake, elevation) < m_arrStakeLabel.GetSize();
    };

    // This must come before the elevation rows, which write their text ids into labels that
    // already exist and skip a point without one.
    LabelGradePoints();
    if (m_dlgData.m_bBiaoGao) {
        // The grade points' elevation rows, into their labels.
        for (int i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i) {
            const ZDM::CBgsData point = m_sjgFile.gradePoints[i];
            const int at = FindStakeLabel(point.stake, point.elevation);
            if (at >= m_arrStakeLabel.GetSize()) continue;
            StakeLabelRecord& label = m_arrStakeLabel[at];
            const double x = xAt(point.stake);
            // The middle of row n, counted from 1 at the table's top: row 3 is 37.5 below the top,
            // row 4 is 52.5 and row 5 is 67.5.
            auto row = [&](int n) { return AcGePoint3d(x, top - kBandRowHeight * (n - 0.5), 0); };
            AddVerticalText(row(3), KV::FloatToStr(point.elevation, kBandDecimals), kBandChainTextHeight,
                            label.m_idDesignText);
            double ground = 0;
            // Without a ground elevation at the stake, rows 4 and 5 stay empty and only the design
            // elevation is written.
            if (m_zrgFile.ZdmCalZrElev(point.stake, ground)) {
                AddVerticalText(row(4), KV::FloatToStr(ground, kBandDecimals), kBandChainTextHeight,
                                label.m_idGroundText);
                // Positive where the design lies above the ground (fill), negative in a cut:
                // design 52.5 over ground 50 gives 2.500.
                AddVerticalText(row(5), KV::FloatToStr(point.elevation - ground, kBandDecimals), kBandChainTextHeight,
                                label.m_idFillCutText);
            }
        }
    }

    // The curve elements' ends, each with a tick through the plan curve band.
    AcArray<AcDbEntity*> ticks;
    for (int i = 0; i < m_arrEntStake.GetSize(); ++i) {
        for (const bool start : {true, false}) {
            const double t = start ? m_arrEntStake[i].m_dStartStake : m_arrEntStake[i].m_dEndStake;
            const double z = BandDesignElevation(m_sjgFile, t);
            if (labelled(t, z)) {
                DebugPrintf(start ? L"\n 平曲线起始桩已经存在:[%.3f,%.3f]" : L"\n 平曲线结束桩已经存在:[%.3f,%.3f]", t, z);
                // A stake that already has a label gets neither a second label nor a tick.
                continue;
            }
            AddStakeLabel(t, z, true);
            auto* tick = new AcDbLine(AcGePoint3d(xAt(t), top - kBandRowHeight, 0), AcGePoint3d(xAt(t), top, 0));
            tick->setLayer(kBandHeadLayer);
            tick->setColorIndex(kBandTickColour);
            ticks.append(tick);
        }
    }

    // The whole multiples of the label interval.
    CArray<double, double> wholes;
    CRoadStake::GetIntZhArr(m_param.m_dStartStake, m_param.m_dEndStake, wholes, dims.m_nWholeInterval,
                            &m_brokenChain);
    for (INT_PTR i = 0; i < wholes.GetSize(); ++i) {
        const double t = wholes[i];
        const double z = BandDesignElevation(m_sjgFile, t);
        if (!labelled(t, z)) AddStakeLabel(t, z, true);
    }

    // The broken chains: a mark from the head table's top with the chain's
    // text, at its continuous stake.
    CBCDataArray breaks;
    m_brokenChain.GetBCData(breaks);
    // Running correction from the chain's stakes to continuous ones. It adds up break by break, so
    // the breaks have to come in order along the road.
    double offset = 0;
    for (INT_PTR i = 0; i < breaks.GetSize(); ++i) {
        const double before = breaks[i].m_before, after = breaks[i].m_after;
        // Example: breaks 1000=1050 and 2000=1980. The first lies at 1000 and leaves an offset of
        // -50. The second lies at 1950 and leaves an offset of 20.
        const double c = before + offset;
        const double z = BandDesignElevation(m_sjgFile, c);
        const double d = after - before;
        const CString text = DL::TrimRight0(before) + L"=" + DL::TrimRight0(after) + L"(" +
                             (d > 0 ? L"短链 " : L"长链 ") + DL::TrimRight0(std::fabs(d)) + L"m)";
        const AcGePoint3d foot(xAt(c), top, 0);
        const AcGePoint3d head = foot + AcGeVector3d(0, kBandChainMarkLength * m_param.m_dHScale, 0);
        AcDbObjectId mark;
        if (KV::CreateLine(foot, head, mark)) TagEntity(mark);
        // The text is turned by a quarter circle and starts at the mark's upper end, so it carries
        // on the line of the mark.
        TagEntity(DL::Text(text, head, kBandChainTextHeight, DL::kBottomLeft, std::numbers::pi / 2, kBandHeadLayer,
                           m_idTextStyle));
        // Taken off only after c is worked out, because a break's own jump shifts the breaks
        // behind it and not itself.
        offset -= d;
        if (!labelled(c, z)) AddStakeLabel(c, z, true);
    }

    // The four sources were added one after another, so the labels are not yet in stake order.
    // Whole records are sorted, which keeps each label's text ids with its stake.
    std::vector<StakeLabelRecord> ordered;
    for (int i = 0; i < m_arrStakeLabel.GetSize(); ++i) ordered.push_back(m_arrStakeLabel[i]);
    SortByStake(ordered, [](const StakeLabelRecord& label) { return label.m_dStake; });
    m_arrStakeLabel.RemoveAll();
    for (const StakeLabelRecord& label : ordered) m_arrStakeLabel.Add(label);
    AcDbObjectIdArray tickIds;
    DL::AddToModelSpace(ticks, tickIds);
    TagEntities(tickIds);
}

} // namespace gradeworks::sketch
