// The boundary-line network: the chosen curves copied flat onto a layer of
// their own and cut where they meet.
#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/searchtol.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/arxdbg.h"
#include "ge/plane.h"

#include <map>
#include <set>

namespace {

// What the passes of DefineBoundaryLines gather for one curve before anything is cut; the set
// merges equal parameters found through different neighbours.
struct Cuts {
    std::set<double> params;
    bool extra = false; // a network line of an earlier run
};

// The comparison ignores case, as layer names do. An entity that cannot be opened has an empty
// name and so is not on the layer, which DefineBoundaryLines requires to be non-empty.
bool OnLayer(AcDbObjectId id, const wchar_t* layer) {
    return CBorderSearch::GetEntityLayer(id).CompareNoCase(layer) == 0;
}

// The parameters on `curve` where `other` meets it.
void AddCuts(AcDbObjectId curve, AcDbObjectId other, std::set<double>& params, double tol) {
    AcGePoint3dArray points;
    if (!CBorderSearch::GetIntersectionPoints(curve, other, points, tol)) return;
    AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk) return;
    // New parameters join those already in the set; a point for which the curve gives no parameter
    // is left out.
    for (const AcGePoint3d& p : points) {
        double t = 0;
        if (open->getParamAtPoint(p, t) == Acad::eOk) params.insert(t);
    }
}

// A flat copy of the curve (its projection on the XY plane, or a copy when
// the host gives none); null when neither is a curve.
AcDbCurve* FlatCopy(const AcDbCurve* curve) {
    // The copy is not yet in the drawing and belongs to the caller, who must add it or delete it.
    AcDbCurve* flat = nullptr;
    if (curve->getOrthoProjectedCurve(AcGePlane::kXYPlane, flat) == Acad::eOk && flat != nullptr) return flat;
    AcRxObject* copy = curve->clone();
    if (auto* asCurve = AcDbCurve::cast(copy)) return asCurve;
    delete copy;
    return nullptr;
}

} // namespace

// Works in two phases: first the cuts of all curves are collected, then the curves are split and
// redrawn. Splitting during collection would erase curves that later intersections still need.
// Returns 0 only for a missing layer name, otherwise 1, even if the network stays empty.
int CBorderSearch::DefineBoundaryLines(const AcDbObjectIdArray& curves, const wchar_t* layer, int colour,
                                       AcDbObjectIdArray& network) {
    const double tol = cellnumbers::NetworkTolerance(ReadSearchTolerance());
    if (layer == nullptr || *layer == L'\0') return 0;
    ArxDbgRbList anyCurve(BuildCurveFilter(L"", -1));
    ArxDbgRbList networkCurve(BuildCurveFilter(layer, -1));
    std::map<AcDbObjectId, Cuts> work;
    for (const AcDbObjectId& id : curves) {
        if (work.count(id) != 0) continue;
        Cuts cuts;
        GetSelfIntersectionParams(id, cuts.params, tol);
        work.emplace(id, std::move(cuts));
    }
    std::set<AcDbObjectId> extras;
    for (auto& [id, cuts] : work) {
        ShowProgress(L"正在处理交点数据... ...", true);
        // The host's crossing selection works on what the view shows, so the curve is brought into
        // view before its neighbours are looked for.
        ZoomToShowCurve(id);
        AcDbObjectIdArray found;
        FindCrossingCurves(anyCurve.data(), id, found, tol);
        for (const AcDbObjectId& other : found) {
            if (work.count(other) == 0) {
                // A neighbour that was not chosen counts only if it is on the network layer. It
                // then cuts this curve and is itself cut in the next pass.
                if (!OnLayer(other, layer)) continue;
                extras.insert(other);
            }
            AddCuts(id, other, cuts.params, tol);
        }
    }
    for (const AcDbObjectId& id : extras) {
        ShowProgress(L"正在处理交点数据... ...", true);
        ZoomToShowCurve(id);
        auto [entry, added] = work.emplace(id, Cuts{});
        if (added) {
            GetSelfIntersectionParams(id, entry->second.params, tol);
            entry->second.extra = true;
        }
        AcDbObjectIdArray found;
        FindCrossingCurves(anyCurve.data(), id, found, tol);
        for (const AcDbObjectId& other : found)
            if (work.count(other) != 0 || OnLayer(other, layer))
                AddCuts(id, other, entry->second.params, tol);
    }
    // The layer must exist before the copies are put on it, and be unlocked before its old lines
    // are erased.
    EnsureLayer(layer, colour);
    for (const auto& [id, cuts] : work) {
        ShowProgress(L"正在定义边界线... ...", true);
        // Consumed means the entity is erased once its flat copy is made. That holds for lines
        // already on the network layer and for the pieces of a split, which are only intermediate;
        // an unsplit curve on another layer is left as it is.
        bool consumed = OnLayer(id, layer);
        AcDbObjectIdArray pieces;
        if (SplitCurveAtParams(id, cuts.params, consumed, pieces)) {
            consumed = true;
        } else {
            pieces.append(id);
        }
        for (const AcDbObjectId& piece : pieces) {
            AcDbObjectId duplicate;
            const bool known = FindDuplicateCurve(piece, networkCurve.data(), duplicate);
            // An equal line already on the layer stands in for the piece, whose own copy is
            // dropped below.
            if (known && !cuts.extra) network.append(duplicate);
            AcDbCurve* flat = nullptr;
            {
                AcDbObjectPointer<AcDbCurve> open(piece, consumed ? AcDb::kForWrite : AcDb::kForRead);
                if (open.openStatus() != Acad::eOk) continue;
                flat = FlatCopy(open.object());
                if (consumed) open->erase();
            }
            if (flat == nullptr) continue;
            double end = 0, length = 0;
            flat->getEndParam(end);
            flat->getDistAtParam(end, length);
            // The negated comparison also drops a length that is not a number, along with pieces
            // no longer than tol.
            if (known || !(length > tol)) {
                delete flat;
                continue;
            }
            flat->setLayer(layer);
            // Colour 256 is ByLayer, so the line shows the colour of the network layer.
            flat->setColorIndex(256);
            if (KV::addToCurrentSpace(flat) != Acad::eOk) {
                delete flat;
                continue;
            }
            // Lines of an earlier run are cut and redrawn but not reported to the caller.
            if (!cuts.extra) network.append(flat->objectId());
            flat->close();
        }
    }
    return 1;
}
