// The standard cross-sections previewed on the plan: each section drawn as a
// line of coloured board segments across the centre line, stepped through on
// the command line, and erased when the preview ends.
#include "roadcore/sectiondata/hdmfile.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "editorkit/blinker.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"

#include <cmath>
#include <memory>

namespace HDM {

namespace {

// The two sections of a sudden change are drawn this far before and after
// their stake so that both stay visible.
constexpr double kSuddenChangeShift = 0.05;
// The view around a section: its extents scaled about their centre.
constexpr double kFirstViewScale = 4.0;
constexpr double kNextViewScale = 2.0;

// The box is rebuilt about its own centre, so a factor above 1 adds margin evenly on both sides: x
// from 0 to 10 with factor 4 has centre 5 and half size 20, giving -15 to 25.
AcDbExtents Scaled(const AcDbExtents& extents, double factor) {
    const AcGePoint3d lo = extents.minPoint();
    const AcGePoint3d hi = extents.maxPoint();
    const AcGePoint3d centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
    const AcGeVector3d half = (hi - lo) * (factor / 2);
    return AcDbExtents(centre - half, centre + half);
}

// One board as it appears in the prompt, its type label followed by its width and "m". The
// GetString calls hand Format plain character pointers, which its variable arguments need for %s.
CString Entry(int type, double width) {
    CString text;
    text.Format(L"%s%sm", CHdmDataFile::TypeShot(type).GetString(),
                DL::ConvertToStr(width, 0, 3).GetString());
    return text;
}

} // namespace

// Draws one board as an open two-vertex polyline in plan; the heights of both points are dropped.
// On failure id is null and nothing is left for the caller to clean up.
bool CHdmDataFile::TransectElement(const AcGePoint3d& from, const AcGePoint3d& to, unsigned short color,
                                   AcDbObjectId& id) const {
    auto line = std::make_unique<AcDbPolyline>();
    line->addVertexAt(0, AcGePoint2d(from.x, from.y));
    line->addVertexAt(1, AcGePoint2d(to.x, to.y));
    line->setColorIndex(color);
    // Once added, the polyline belongs to the drawing database, so the smart pointer has to give
    // it up first or it would delete an object the drawing still uses.
    AcDbPolyline* raw = line.release();
    if (Tarvel::addToCurrentSpaceAndClose(raw, id) != Acad::eOk) {
        delete raw;
        id = AcDbObjectId::kNull;
        return false;
    }
    return true;
}

// Draws one section at its stake plus offset. The ids are emptied first, but the extents only
// grow, so the caller passes fresh ones for each section. False means no segment was drawn and ids
// is empty.
bool CHdmDataFile::CreateShowEnt(const CSesData& section, const CRoadStake& road, AcArray<AcDbObjectId>& ids,
                                 AcDbExtents& extents, double offset) const {
    ids.setLogicalLength(0);
    const double stake = section.m_dStake + offset;
    // The centre line clamps a stake into the road: one beyond its ends has
    // no place on it.
    double first = 0;
    double last = 0;
    // The tolerance lets a stake on either end of the road pass despite rounding.
    const double prec = DL::GetDoublePrec(-1);
    if (!road.GetStakeRange(first, last) || stake < first - prec || stake > last + prec) return false;
    AcGePoint3d centre;
    AcDbObjectId piece;
    if (!road.Zh_GetPt(stake, centre, piece)) return false;
    double angle = 0;
    if (!road.GetRoadAng(piece, centre, angle)) return false;
    // The road direction (cos, sin) turned a quarter turn anticlockwise: at angle 0 the road runs
    // along +x and left is +y.
    const AcGeVector3d leftward(-std::sin(angle), std::cos(angle), 0);
    extents.addPoint(centre);
    for (bool left : {true, false}) {
        const CBlkDataArray& boards = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
        const AcGeVector3d outward = left ? leftward : -leftward;
        // Both sides start again from the centre line and stack their boards outward, so left
        // widths 0.75 and 3.75 end at 0.75 and 4.5 from it.
        AcGePoint3d at = centre;
        for (int i = 0; i < boards.GetSize(); ++i) {
            const double width = boards[i].m_dWidth;
            if (KV::IsDoubleEQ(width, 0)) continue;
            const AcGePoint3d end = at + outward * width;
            AcDbObjectId id;
            if (TransectElement(at, end, CSesData::TypeColor(boards[i].m_nType), id) && id.isValid())
                ids.append(id);
            // The position advances even when a segment could not be added, so the boards further
            // out keep their true distance from the centre line.
            extents.addPoint(end);
            at = end;
        }
    }
    return !ids.isEmpty();
}

// Steps through the sections in array order. Only a cancel at the stepping prompt returns false;
// both ways out erase everything created so far.
bool CHdmDataFile::ShowHdmData(const CRoadStake& road) const {
    AcDbObjectIdArray created;
    bool allAtOnce = false;
    // Held outside the loop so that the current section's blinker lasts until the next one
    // replaces it or the preview ends.
    std::unique_ptr<Tarvel::CEntityBlinker> blinker;
    const int count = static_cast<int>(m_SesArr.GetSize());
    for (int i = 0; i < count; ++i) {
        const CSesData& section = m_SesArr[i];
        double offset = 0;
        // The first and last sections stay at their exact stake, so a shift never pushes them past
        // a road end. Stakes 0, 100, 100, 200 are drawn at 0, 99.95, 100.05 and 200.
        if (i > 0 && i < count - 1) {
            if (KV::IsDoubleEQ(section.m_dStake, m_SesArr[i + 1].m_dStake))
                offset = -kSuddenChangeShift;
            else if (KV::IsDoubleEQ(section.m_dStake, m_SesArr[i - 1].m_dStake))
                offset = kSuddenChangeShift;
        }
        AcDbObjectIdArray ids;
        AcDbExtents extents;
        if (!CreateShowEnt(section, road, ids, extents, offset)) {
            DebugPrintf(L"\nUnexpect create transect failed...");
            continue;
        }
        created.append(ids);
        // After "All" the remaining sections are still drawn and recorded for erasing, but without
        // blinking, view change or prompt.
        if (allAtOnce) continue;

        blinker = std::make_unique<Tarvel::CEntityBlinker>();
        for (int k = 0; k < ids.length(); ++k)
            blinker->Add(ids[k], 0);
        // True for the first section actually drawn, which need not be index 0, since failed
        // sections add nothing to created.
        const bool first = created.length() == ids.length();
        const AcDbExtents view = Scaled(extents, first ? kFirstViewScale : kNextViewScale);
        if (first)
            Tarvel::zoomExtents(view);
        else
            CadView::CCadView::SetCurrentView(view, 0);
        acutPrintf(L"%s", CreateHdmPrompt(section, offset, road.m_brokenChain).GetString());

        Tarvel::CAcUiPrKeyWord next(L"显示下一桩 或者[生成所有(All)]", L"All");
        // Plain Enter is accepted as "next": it is neither a cancel nor a keyword, so the loop
        // simply moves on.
        next.setAllowNone(true);
        const auto status = next.go();
        if (status == Tarvel::CAcUiPrBase::kCancel) {
            // The blinker goes before the entities it refers to are erased; the normal ending
            // keeps the same order.
            blinker.reset();
            Tarvel::eraseEntities(created);
            return false;
        }
        if (status == Tarvel::CAcUiPrBase::kNormal) allAtOnce = true;
    }
    blinker.reset();
    // Keeps the finished drawing on screen until the user answers. The answer is not looked at, so
    // a cancel here still ends with true.
    Tarvel::CAcUiPrKeyWord done(L"回车返回", L"");
    done.setAllowNone(true);
    done.go();
    Tarvel::eraseEntities(created);
    return true;
}

// Lists the boards from left to right across the road. Only the sign of offset matters, choosing
// the before or after wording; the stake shown is the section's own, without the drawing shift.
CString CHdmDataFile::CreateHdmPrompt(const CSesData& section, double offset,
                                      const CBrokenChain& chains) const {
    const CBlkDataArray& left = section.m_LeftBlkArr;
    const CBlkDataArray& right = section.m_RightBlkArr;
    const int nLeft = static_cast<int>(left.GetSize());
    const int nRight = static_cast<int>(right.GetSize());
    if (nLeft == 0 && nRight == 0) return CString();

    const CString stake = DL::SetBCStakePrec(chains.GetBCStake(section.m_dStake, false), -1, false);
    CString text;
    if (offset < 0)
        text.Format(L"\n当前桩号%s(突变前): ", stake.GetString());
    else if (offset > 0)
        text.Format(L"\n当前桩号%s(突变后): ", stake.GetString());
    else
        text.Format(L"\n当前桩号%s: ", stake.GetString());
    text += L"(由左向右)";

    // Boards are stored from the centre line outward, so the left side is read backwards; index 0
    // is left for the centre step below.
    for (int i = nLeft - 1; i >= 1; --i)
        text += Entry(left[i].m_nType, left[i].m_dWidth) + L",";
    // The boards at the centre line: one entry when both sides begin alike.
    if (nLeft > 0 && nRight > 0 && left[0].m_nType == right[0].m_nType) {
        // Left and right boards of 3.75 with the same type read as a single entry of 7.5.
        text += Entry(left[0].m_nType, left[0].m_dWidth + right[0].m_dWidth) + L",";
    } else {
        if (nLeft > 0) text += Entry(left[0].m_nType, left[0].m_dWidth) + L",";
        if (nRight > 0) text += Entry(right[0].m_nType, right[0].m_dWidth) + L",";
    }
    for (int i = 1; i < nRight; ++i) {
        text += Entry(right[i].m_nType, right[i].m_dWidth);
        if (i + 1 < nRight) text += L",";
    }
    return text;
}

} // namespace HDM
