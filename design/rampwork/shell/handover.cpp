// After the picks of a combination: the two transition curves drawn on
// "AXIS" as the preview, the combination dialog, and then the preview
// erased with either the picked elements put back by their roles (cancel)
// or the road's stakes and road information following the final curves
// (OK).
#include "combinations.h"
#include "handlers.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadinfo.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

namespace rampwork::shell {
namespace {

constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";

void ErasePieces(const HhQx::CQxData& curve) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) KV::Erase(curve.m_qxdyArr[i].entId);
}

// The element's picked geometry written back; an element that cannot be
// opened is left alone.
void PutBack(const PickedElement& element) {
    AcDbEntity* entity = nullptr;
    if (element.id.isNull() || acdbOpenObject(entity, element.id, AcDb::kForWrite) != Acad::eOk) return;
    if (element.circle) {
        if (auto* arc = AcDbArc::cast(entity)) {
            arc->setRadius(element.radius);
            arc->setCenter(element.centre);
        } else if (auto* circle = AcDbCircle::cast(entity)) {
            circle->setRadius(element.radius);
            circle->setCenter(element.centre);
        }
    } else if (auto* line = AcDbLine::cast(entity)) {
        line->setStartPoint(element.start);
        line->setEndPoint(element.end);
    }
    entity->close();
}

void ReplaceId(HhQx::CurveArray& curves, AcDbObjectId from, AcDbObjectId to, AcDbObjectId& firstPiece) {
    if (from.isNull() || from == to) return;
    for (INT_PTR c = 0; c < curves.GetSize(); ++c)
        for (INT_PTR e = 0; e < curves[c].m_qxdyArr.GetSize(); ++e)
            if (curves[c].m_qxdyArr[e].entId == from) curves[c].m_qxdyArr[e].entId = to;
    if (firstPiece == from) firstPiece = to;
}

// The road's stakes over its other curves and the two final ones.
void RebuildStakes(Combination combination, const PickedElement (&elements)[3],
                   const CombinationHandOver& handOver, RoadContext& road) {
    if (road.stakeApp.GetLength() < 5 || road.stakeApp.Left(5).CompareNoCase(L"DOZI_") != 0) return;
    if (road.curves.GetSize() == 0) return;
    for (int i = 0; i < 3; ++i)
        ReplaceId(road.curves, elements[i].id, handOver.ids[DialogSlot(combination, i)], road.firstPiece);
    HhqxGlobe::ModiRoadStk(road.curves, handOver.curve1, road.firstPiece, road.stakeApp.Mid(5), road.roadName,
                           road.startStake, handOver.curve2);
}

// The road information of the dialog's first element that has a road name
// written on every piece of the final curves.
void CopyRoadInformation(const CombinationHandOver& handOver) {
    for (const AcDbObjectId& source : handOver.ids) {
        CString name;
        if (source.isNull() || !KV::EntGetData(source, 1000, name, kRoadInfoApp) || name.IsEmpty()) continue;
        int grade = 0;
        double speed = 0;
        KV::EntGetData(source, 1070, grade, kRoadInfoApp);
        KV::EntGetData(source, 1040, speed, kRoadInfoApp);
        for (const HhQx::CQxData* curve : {&handOver.curve1, &handOver.curve2})
            for (INT_PTR i = 0; i < curve->m_qxdyArr.GetSize(); ++i)
                if (!curve->m_qxdyArr[i].entId.isNull())
                    HhqxGlobe::SetRoadInfo(curve->m_qxdyArr[i].entId, name, speed, grade);
        return;
    }
}

} // namespace

int DialogSlot(Combination combination, int element) {
    static constexpr int kSlots[4][3] = {
        {0, 1, 2}, // ic_zyy: line, circle 2, circle 3
        {0, 2, 1}, // ic_zyz: line 1, circle, line 2 -> line 1, line 2, circle
        {1, 0, 2}, // ic_yzy: circle 1, line, circle 2 -> line, circle 1, circle 2
        {0, 1, 2}, // ic_yyy
    };
    return kSlots[static_cast<int>(combination)][element];
}

int HandOverCombination(Combination combination, const PickedElement (&elements)[3], HhQx::CQxData& curve1,
                        HhQx::CQxData& curve2, RoadContext& road) {
    CombinationHandOver handOver;
    if (road.roadMode) {
        DL::MakeVisible(road.pieces, false);
        handOver.start1 = curve1;
        handOver.start2 = curve2;
    }
    curve1.Draw(kAxisLayer, true);
    curve2.Draw(kAxisLayer, true);
    if (!road.roadMode) {
        handOver.start1 = curve1;
        handOver.start2 = curve2;
    }
    KV::FlushAcadGraphicsQueue();

    for (int i = 0; i < 3; ++i)
        handOver.ids[DialogSlot(combination, i)] = elements[i].id;
    handOver.curve1 = curve1;
    handOver.curve2 = curve2;
    for (const PickedElement& element : elements)
        if (element.circle) handOver.radii.push_back(element.radius);
    for (const PickedElement& element : elements)
        if (!element.circle) {
            handOver.points.push_back(element.start);
            handOver.points.push_back(element.end);
        }
    for (const PickedElement& element : elements)
        if (element.circle) handOver.points.push_back(element.centre);
    handOver.turnLeft = curve1.k == -1;
    handOver.turn = handOver.turnLeft ? 1 : 0;
    if (combination == Combination::kZyy && curve2.nQxType != 9 && curve2.m_qxdyArr.GetSize() >= 2) {
        const HhQx::CQxdy& first = curve2.m_qxdyArr[0];
        const HhQx::CQxdy& second = curve2.m_qxdyArr[1];
        handOver.hasValues = true;
        handOver.ratio = CutDecimals(second.A != 0 ? first.A / second.A : 0, 3);
        handOver.length1 = CutDecimals(first.L, 3);
        handOver.length2 = CutDecimals(second.L, 3);
    }

    int answer = IDCANCEL;
    {
        ModuleResourceScope resources;
        answer = RunCombinationDialog(combination, handOver);
    }
    ErasePieces(curve1);
    ErasePieces(curve2);
    if (answer != IDOK) {
        if (road.roadMode) DL::MakeVisible(road.pieces, true);
        for (const PickedElement& element : elements)
            PutBack(element);
        return RTNORM;
    }
    if (road.roadMode) {
        KV::Erase(road.pieces);
        RebuildStakes(combination, elements, handOver, road);
    }
    CopyRoadInformation(handOver);
    acedRetVoid();
    return RTNORM;
}

} // namespace rampwork::shell
