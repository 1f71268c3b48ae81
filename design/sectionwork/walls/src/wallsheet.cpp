// The wall plan and elevation sheets: the civil drawing model composed from
// the sheets' model and drawn page by page.
#include "sectionwork/walls/wallsheet.h"
#include "sectionwork/walls/civilsegment.h"
#include "sectionwork/walls/civilviews.h"

#include "roadstore/brokenchain.h"

#include "ed/aced.h"

#include <cmath>
#include <memory>

namespace sectionwork::walls {
namespace {

// How the sheets dress their lines (colour indexes, widths) and lay out
// their bands (paper millimetres).
constexpr int kWallBaselineColor = 6;
constexpr int kWallGroundColor = 3;
constexpr double kWallLineWidth = 0.1;
constexpr double kWallBandHeight = 15;
constexpr double kWallBandTitleWidth = 30;
constexpr double kWallBandTitleText = 6;
constexpr double kWallStakeBandGap = 2;
constexpr double kWallTitleGap = 5;
constexpr double kWallRuleOffset = 5;
constexpr int kWallElevationMargin = 2;
constexpr const wchar_t* kWallDimStyle = L"DTQ";

// A subassembly of the run end's class with its parameters set (the ones
// its class lacks added), built.
Tarvel::CCivilSubassembly* WallEndOf(const WallSubassembly& end) {
    Tarvel::CCivilSubassembly* sub = Tarvel::NewBarrierOfType(end.type);
    if (sub == nullptr) return nullptr;
    sub->AddDefaultParams();
    for (const auto& [name, value] : end.ints)
        if (!sub->GetLongParams().SetValue(name.c_str(), value)) sub->GetLongParams().Add(name.c_str(), value);
    for (const auto& [name, value] : end.reals)
        if (!sub->GetDoubleParams().SetValue(name.c_str(), value)) sub->GetDoubleParams().Add(name.c_str(), value);
    sub->Rebuild();
    return sub;
}

} // namespace

std::vector<std::pair<double, double>> DrawWallSheets(const WallSheetModel& model) {
    using namespace Tarvel;
    CCivilAlignment alignment(model.alignmentStart);
    alignment.m_style.m_layer = L"DTQ-AXIS";
    alignment.m_style.m_constantWidth = kWallLineWidth;
    for (const WallAxisElement& element : model.axis) {
        const std::vector<AcGePoint2d>& p = element.points;
        if (element.kind == 0 && p.size() >= 2) {
            alignment.AddTangent(p[0], p[1]);
        } else if (element.kind == 1 && p.size() >= 3) {
            alignment.AddArc(p[0], p[1], p[2]);
        } else if (element.kind == 2 && p.size() >= 2) {
            AcGePoint2dArray points;
            for (const AcGePoint2d& q : p)
                points.append(q);
            alignment.AddPolyline(points);
        }
    }
    CCivilBaseline baseline;
    baseline.m_style.m_color.setColorIndex(kWallBaselineColor);
    for (const AcGePoint2d& p : model.baseline)
        baseline.InsertPoint(p.x, p.y);

    CCivilProfile ground, design;
    ground.m_style = CCivilDisplayStyle(L"DTQ-ZRX", kWallGroundColor);
    design.m_style.m_layer = L"DTQ-SJX";
    design.m_style.m_constantWidth = kWallLineWidth;
    for (const AcGePoint2d& p : model.ground)
        ground.InsertPoint(p.x, p.y);
    for (const AcGePoint2d& p : model.design)
        design.InsertPoint(p.x, p.y);

    CCivilProfileView view(ground.StartStation(), ground.EndStation());
    view.Grid().m_style.m_layer = L"DTQ-BT";
    view.Rule().m_style.m_layer = L"DTQ-BT";
    view.m_marginAbove = view.m_marginBelow = kWallElevationMargin;
    view.AddProfile(&ground);
    view.AddProfile(&design);

    CCivilPlanView plan(alignment, alignment.StartStation(), alignment.EndStation());
    plan.AddBaseline(&baseline);
    plan.m_drawingScale = model.drawingScale;
    plan.m_horizontalScale = model.settings.horizontalScale;

    std::vector<std::unique_ptr<CCivilSubassemblySegment>> walls;
    std::vector<CCivilSubassemblySegment*> segments;
    for (const WallSheetRun& run : model.runs) {
        CCivilSubassembly* first = WallEndOf(run.first);
        CCivilSubassembly* second = WallEndOf(run.second);
        if (first == nullptr || second == nullptr) {
            delete first;
            delete second;
            continue;
        }
        auto wall = std::make_unique<CCivilSubassemblySegment>(design, &alignment, &baseline, run.start, first,
                                                               run.end, second);
        if (!wall->CanInterpolate())
            acutPrintf(L"\n挡土墙 %.3f~%.3f 两端的墙身断面不一致，只绘制其标注。", run.start, run.end);
        wall->m_lateralScale = 1.0;
        wall->m_outlineStyle.m_layer = L"DTQ-LM";
        wall->m_jointStyle.m_layer = L"DTQ-SSF";
        wall->m_jointStyle.m_constantWidth = 0;
        wall->m_dimensionStyle.m_layer = L"DTQ-BZ";
        wall->m_dimensionStyleName = kWallDimStyle;
        for (double joint : run.joints)
            wall->AddJoint(joint);
        // Runs that follow on one another are one wall: no line where one
        // hands over to the next.
        for (const WallSheetRun& other : model.runs) {
            if (&other == &run) continue;
            if (std::fabs(other.end - run.start) < kCivilStationTol) wall->m_crossAtStart = false;
            if (std::fabs(other.start - run.end) < kCivilStationTol) wall->m_crossAtEnd = false;
        }
        plan.AddSegment(wall.get());
        view.AddSegment(wall.get());
        segments.push_back(wall.get());
        walls.push_back(std::move(wall));
    }

    CBrokenChain chains;
    const bool hasChains = !model.stakeCode.IsEmpty() && chains.SetStakeCode(model.stakeCode);
    for (const WallSheetBand& entry : model.bands) {
        auto* band = new CCivilBandSegmentData(entry.ground ? ground : design, segments, entry.kind,
                                               kWallBandHeight, kWallBandTitleWidth);
        band->Title().m_text = entry.title.c_str();
        band->Title().m_textHeight = kWallBandTitleText;
        band->m_valueTextHeight = model.textHeight;
        if (entry.kind == 0) {
            band->SetGapAbove(kWallStakeBandGap);
            if (hasChains) band->m_brokenChain = &chains;
        }
        view.AddBand(band);
    }

    SetJointWidth(model.settings.jointWidth);
    view.SetTitleGap(kWallTitleGap);
    view.SetRuleOffset(kWallRuleOffset);
    view.m_flags &= ~1;
    view.m_horizontalScale = model.settings.horizontalScale;
    view.m_verticalScale = model.settings.verticalScale;
    view.m_drawingScale = model.drawingScale;
    view.SetOrigin(model.origin);

    CCivilProfileViewGroupSegment group(view, &plan, model.origin);
    for (CCivilSubassemblySegment* segment : segments)
        group.AddSegment(segment);
    group.m_arrangement = model.settings.arrangement;
    group.m_startStation = ground.StartStation();
    group.m_endStation = ground.EndStation();
    group.m_sheetLength = model.settings.sheetLength;
    group.m_xGap = model.settings.firstGap;
    group.m_yGap = model.settings.secondGap;
    group.m_pagesPerRow = model.settings.sheetsPerRow;
    group.m_pagesPerColumn = model.settings.sheetsPerColumn;
    return group.Draw();
}

} // namespace sectionwork::walls
