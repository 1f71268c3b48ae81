// Extraction marks, offsets added to the drawing, offset vertices, the
// boundary around a point and fit-point edits of splines.
#include "roadcore/curvepub/curvemarks.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/sharedconsts.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"
#include "modulekit/modelspacebatch.h"
#include "ed/aced.h"
#include "ge/circarc2d.h"

#include <limits>
#include <memory>
#include <vector>

namespace CurvePub {
namespace {

// Entity marks.
constexpr int kNotExtracted = 10;
constexpr int kExtractedAsLine = 13;
// An offset vertex this near (in plan) to one already gathered is the same.
constexpr double kSamePointDist = 0.5;

// The entity name of an id into a name handed in; false when it has none.
bool NameOf(AcDbObjectId id, ads_name out) {
    // Works on a local name first, so the caller's name is untouched when the lookup fails.
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, id) != Acad::eOk) return false;
    ads_name_set(name, out);
    return true;
}

// Failure is reported as a null id, which callers have to test before opening anything.
AcDbObjectId MarksIdOf(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}

// Takes over the list in items whatever happens: on the early exits it is released here, otherwise
// it is attached to data. Callers build the list in the call itself and must not release it again.
bool WriteMark(AcDbCurve* curve, const CString& app, resbuf* items) {
    if (curve == nullptr) {
        acutRelRb(items);
        return false;
    }
    // Extended data can be written only to an object open for write, so one open for read is
    // upgraded first.
    if (!curve->isWriteEnabled() && curve->upgradeOpen() != Acad::eOk) {
        acutRelRb(items);
        return false;
    }
    Tarvel::CAppXdata data(app, curve->database());
    data.attach(items);
    return data.setXdata(curve) == Acad::eOk;
}

} // namespace

// ---- marks ------------------------------------------------------------------------

bool MarkExtractPoint(AcDbCurve* curve, ExtractType kind) {
    // Group code 1070 is a 16-bit integer in extended data. The enum is cast to int because
    // acutBuildList takes variable arguments, and the closing 0 ends its list.
    return WriteMark(curve, g_strExtractPointMark, acutBuildList(1070, static_cast<int>(kind), 0));
}

// The smart pointer closes the curve on return; the test before && keeps a curve that failed to
// open from being used.
bool MarkExtractPoint(AcDbObjectId curve, ExtractType kind) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForWrite);
    return c.openStatus() == Acad::eOk && MarkExtractPoint(c.object(), kind);
}

// Goes from entity name to id to opened curve, each form resting on the one before, so the mark
// itself is built in one place.
bool MarkExtractPoint(ads_name curve, ExtractType kind) {
    const AcDbObjectId id = MarksIdOf(curve);
    return !id.isNull() && MarkExtractPoint(id, kind);
}

bool MarkEntAsNotExtract(AcDbCurve* curve) {
    // Written under another application name than the point marks. Extended data is kept per
    // application, so the two marks can stand on one curve without replacing each other.
    return WriteMark(curve, g_strExtractEntMark, acutBuildList(1070, kNotExtracted, 0));
}

bool MarkEntAsNotExtract(AcDbObjectId curve) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForWrite);
    return c.openStatus() == Acad::eOk && MarkEntAsNotExtract(c.object());
}

bool MarkEntsAsLine(const AcDbObjectIdArray& curves) {
    Tarvel::CAppXdata data(g_strExtractEntMark);
    // The list is built once, before the loop, so every curve in this call gets the same GUID and
    // can be recognised as one group. A separate call makes a new one.
    data.attach(acutBuildList(1070, kExtractedAsLine, 1000, DL::NewGUIDStr(), 0));
    for (int i = 0; i < curves.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> c(curves[i], AcDb::kForWrite);
        // Curves that cannot be opened are skipped, and the result does not tell of them.
        if (c.openStatus() == Acad::eOk) data.setXdata(c.object());
    }
    return true;
}

// ---- offsets in the drawing -------------------------------------------------------------

bool OffsetCurve(const AcDbCurve* curve, double distance, ads_point reference, ads_name result,
                 AcDbObjectId block) {
    if (curve == nullptr) return false;
    AcDbCurve* made = nullptr;
    if (!OffsetCurve(curve, distance, AcGePoint3d(reference[0], reference[1], reference[2]), made))
        return false;
    // The new curve is not in a database yet. Until it is added, this pointer makes sure that
    // every early return frees it.
    std::unique_ptr<AcDbCurve> offset(made);
    AcDbObjectId target = block;
    // The target is the block handed in, else the block that owns the source curve, else the
    // active layout of the source's database or, if it has none, of the working database.
    if (target.isNull() || !target.isValid()) target = curve->ownerId();
    if (target.isNull()) {
        AcDbDatabase* db =
            curve->database() ? curve->database() : acdbHostApplicationServices()->workingDatabase();
        target = acdbLayoutManager()->getActiveLayoutBTRId(db);
    }
    AcDbBlockTableRecord* record = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(record, target, AcDb::kForWrite);
    if (es != Acad::eOk) {
        DebugPrintf(L"openStatus=%s", acadErrorStatusText(es));
        return false;
    }
    AcDbObjectId id;
    // If the block refuses the curve, the record still has to be closed, or it would stay open for
    // write.
    if (record->appendAcDbEntity(id, offset.get()) != Acad::eOk) {
        record->close();
        return false;
    }
    // Once added, the curve belongs to the database and must be closed, not deleted, so the
    // pointer gives it up first.
    offset.release()->close();
    record->close();
    return NameOf(id, result);
}

bool OffsetCurve(AcDbObjectId curve, double distance, AcGePoint3d reference, AcDbObjectId& result) {
    AcDbObjectPointer<AcDbCurve> source(curve, AcDb::kForRead);
    if (source.openStatus() != Acad::eOk) return false;
    ads_point ref = {reference.x, reference.y, reference.z};
    ads_name made = {0, 0};
    // The null block id makes the new curve land beside its source, in the same owner. The name
    // that comes back is then turned into an id, and result is written only when that works.
    if (!OffsetCurve(source.object(), distance, ref, made, AcDbObjectId())) return false;
    AcDbObjectId id;
    if (acdbGetObjectId(id, made) != Acad::eOk) return false;
    result = id;
    return true;
}

// The same offset for callers that work with entity names: name to id, offset, and the new id back
// to a name.
bool OffsetCurve(ads_name curve, double distance, ads_point reference, ads_name result) {
    const AcDbObjectId id = MarksIdOf(curve);
    if (id.isNull()) return false;
    AcDbObjectId made;
    if (!OffsetCurve(id, distance, AcGePoint3d(reference[0], reference[1], reference[2]), made)) return false;
    return NameOf(made, result);
}

void AsPointArray(const AcDbPolyline* polyline, AcGePoint3dArray& points, int arcParts, double distance) {
    if (polyline == nullptr) return;
    int winding = 0;
    polyWindingNumber(polyline, winding);
    AcDbVoidPtrArray offsets;
    // The winding decides the sign of the offset: 1 or more uses distance as given, anything else
    // its negative.
    polyline->getOffsetCurves(winding >= 1 ? distance : -distance, offsets);
    if (!offsets.isEmpty()) {
        // An offset can fall into several curves. The first is read, provided it is a polyline,
        // and all of them are freed at the end.
        if (const AcDbPolyline* pl = AcDbPolyline::cast(static_cast<AcDbObject*>(offsets[0]))) {
            for (unsigned i = 0; i < pl->numVerts(); ++i) {
                AcGePoint3d p;
                pl->getPointAt(i, p);
                // The comparison also covers points the caller had in the array before, so
                // repeated calls on one array do not gather the same place twice.
                if (PointPub::FindPointAtPointArray(points, p, kSamePointDist) < 0) points.append(p);
                AcGeCircArc2d arc;
                // Tested apart from the vertex above, so an arc is still divided when its starting
                // vertex was already there.
                if (pl->segType(i) == AcDbPolyline::kArc && pl->getArcSegAt(i, arc) == Acad::eOk)
                    CurvePub::DivideArc(arc, points, arcParts);
            }
        }
    }
    DL::DeleteAcDbObjectPtrArray(offsets);
}

// ---- the boundary around a point --------------------------------------------------------------

namespace {

// Erases entities in the drawing by id; objects that were never added have to be deleted instead.
void EraseAll(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i)
        KV::Erase(ids[i]);
}

// The pieces of a polyline added to the drawing, or none (nothing left
// behind) when one could not be added.
bool ExplodeIntoDrawing(AcDbObjectId id, AcDbObjectIdArray& pieces) {
    AcDbVoidPtrArray parts;
    {
        AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
        if (pl.openStatus() != Acad::eOk) return false;
        // A copy is exploded, so the original can be closed at once and is not held open while the
        // pieces are added.
        std::unique_ptr<AcDbPolyline> copy(AcDbPolyline::cast(pl->clone()));
        pl.close();
        if (!copy || copy->explode(parts) != Acad::eOk) {
            DL::DeleteAcDbObjectPtrArray(parts);
            return false;
        }
    }
    AcDbObjectIdArray added;
    modulekit::ModelSpaceBatch batch(KV::GetCurDWGPtr()); // one open of model space for every piece
    for (int i = 0; i < parts.length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>(static_cast<AcDbObject*>(parts[i]));
        AcDbObjectId pieceId;
        if (KV::Append(entity, pieceId) != Acad::eOk) {
            // Pieces before i are already in the drawing and are erased by id; those from i on are
            // still plain objects and are deleted. Example: of 4 parts the one at index 2 fails,
            // so 2 and 3 are deleted and 0 and 1 are erased.
            for (int k = i; k < parts.length(); ++k)
                delete static_cast<AcDbObject*>(parts[k]);
            batch.End();
            EraseAll(added);
            return false;
        }
        // Closed at once so that other code, such as the command that later selects it, can open
        // it.
        entity->close();
        added.append(pieceId);
    }
    // Handed over after all pieces are in, so the caller never sees a partial set.
    pieces.append(added);
    return true;
}

} // namespace

bool CurveFindBoundary(const AcDbObjectIdArray& curves, const AcGePoint3d& point, AcDbCurve*& boundary) {
    ads_name before;
    // Remembers the last entity before anything is added; comparing with it later shows whether
    // the command drew something. In a drawing without entities this fails and so does the
    // function.
    if (acdbEntLast(before) != RTNORM) return false;
    AcDbObjectIdArray list, temporary;
    for (int i = 0; i < curves.length(); ++i) {
        AcDbObjectIdArray pieces;
        // Polylines are replaced by their pieces. Anything that cannot be exploded that way goes
        // into the list as it is, and it is kept out of temporary so that the caller's curve is
        // not erased.
        if (ExplodeIntoDrawing(curves[i], pieces)) {
            list.append(pieces);
            temporary.append(pieces);
        } else {
            list.append(curves[i]);
        }
    }
    ads_name set = {0, 0};
    bool haveSet = false;
    for (int i = 0; i < list.length(); ++i) {
        ads_name e;
        if (acdbGetAdsName(e, list[i]) != Acad::eOk) continue;
        if (!haveSet) {
            // The first entity creates the selection set, the following ones are added to it. If
            // none gets in there is no set to free, but the pieces still have to go.
            haveSet = acedSSAdd(e, nullptr, set) == RTNORM;
        } else {
            acedSSAdd(e, set, set);
        }
    }
    if (!haveSet) {
        EraseAll(temporary);
        return false;
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // From here on every way out has to switch undo recording back on.
    db->disableUndoRecording(true);
    const double pick[3] = {point.x, point.y, point.z};
    // The leading dot calls the built-in command even if its name has been redefined. The set
    // holds the curves to search among, and pick is the point inside.
    acedCommand(RTSTR, L".boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set, RTSTR, L"", RTSTR,
                L"X", RT3DPOINT, pick, RTSTR, L"", RTNONE);
    // Selection sets are a limited resource in AutoCAD, so the set is given back as soon as the
    // command is done.
    acedSSFree(set);
    // Has to come before the last entity is read again: erased entities are passed over, so
    // without a new boundary the last entity is once more the one in before.
    EraseAll(temporary);
    ads_name after;
    AcDbObjectId made;
    if (acdbEntLast(after) != RTNORM || ads_name_equal(after, before) ||
        acdbGetObjectId(made, after) != Acad::eOk) {
        db->disableUndoRecording(false);
        return false;
    }
    AcDbObjectPointer<AcDbCurve> found(made, AcDb::kForWrite);
    if (found.openStatus() != Acad::eOk) {
        db->disableUndoRecording(false);
        return false;
    }
    // The caller gets a copy outside the database and owns it, while the curve drawn by the
    // command is erased. The copy must be made first.
    AcDbCurve* copy = AcDbCurve::cast(found->clone());
    found->erase();
    found.close();
    db->disableUndoRecording(false);
    if (copy == nullptr) return false;
    boundary = copy;
    return true;
}

// ---- splines ---------------------------------------------------------------------------------

int SplineAddPoint(AcDbSpline* spline, const AcGePoint3d& point) {
    // Without fit data there are no fit points to insert between. Any failure gives -1 and success
    // gives the index of the new point.
    if (spline == nullptr || !spline->hasFitData()) return -1;
    AcGePoint3dArray fit;
    int degree = 0;
    double fitTolerance = 0;
    bool tangents = false;
    AcGeVector3d startTangent, endTangent;
    if (spline->getFitData(fit, degree, fitTolerance, tangents, startTangent, endTangent) != Acad::eOk) return -1;
    AcGePoint3d on;
    double at = 0, along = 0;
    // The point is reduced to its foot on the curve and to the distance of that foot from the
    // start, which is what the fit points are compared by.
    if (spline->getClosestPointTo(point, on, false) != Acad::eOk || spline->getParamAtPoint(on, at) != Acad::eOk ||
        spline->getDistAtParam(at, along) != Acad::eOk)
        return -1;
    // After every fit point that lies no farther along than the point's foot
    // (a foot on a fit point counts as past it); the repeated start of a
    // ring stays its last fit point.
    const bool ring = fit.length() > 2 && fit.first().isEqualTo(fit.last());
    // Example: a ring stored as P0, P1, P2, P0 has 4 fit points, of which 3 are looked at, so the
    // highest index is 3, just before the repeated P0.
    const int inner = ring ? fit.length() - 1 : fit.length();
    int index = 0;
    // Example: with fit points 0, 5 and 10 along the curve and a foot at 7, the first two count
    // and index becomes 2, between 5 and 10. A foot at the far end gives an index past the last
    // point, which appends.
    for (int i = 0; i < inner; ++i) {
        double param = 0, dist = 0;
        if (spline->getParamAtPoint(fit[i], param) == Acad::eOk && spline->getDistAtParam(param, dist) == Acad::eOk &&
            dist <= along + road::kSamePoint)
            index = i + 1;
    }
    // A foot at the start with the point behind it: the point comes first.
    double start = 0;
    AcGeVector3d direction;
    // The sign of the dot product tells whether the point lies behind the start. With the start at
    // (0,0), direction (1,0) and the point (-2,1) it is -2, so the index becomes 0. A ring has no
    // outside at its start and is left out.
    if (!ring && index == 1 && along <= road::kSamePoint && spline->getStartParam(start) == Acad::eOk &&
        spline->getFirstDeriv(start, direction) == Acad::eOk && (point - fit[0]).dotProduct(direction) < 0)
        index = 0;
    fit.insertAt(index, point);
    // The whole set is written back with the degree, tolerance and tangents read above, so the
    // spline is fitted anew through all points.
    if (spline->setFitData(fit, degree, fitTolerance, startTangent, endTangent) != Acad::eOk) return -1;
    return index;
}

int SplineDelPoint(AcDbSpline* spline, const AcGePoint3d& point) {
    if (spline == nullptr) return 0;
    AcGePoint3d on;
    double d = 0;
    if (spline->getClosestPointTo(point, on, false) != Acad::eOk ||
        spline->getDistAtPoint(on, d) != Acad::eOk)
        return 1;
    // Nearness is measured along the curve, not straight across, so where a spline bends back
    // close to itself a point on the other branch is not taken. Example: a foot at 7 with fit
    // points at 0, 5 and 10 has gaps of 7, 2 and 3, and index 1 is removed.
    double best = std::numeric_limits<float>::max();
    int nearest = -1;
    for (int i = 0; i < spline->numFitPoints(); ++i) {
        AcGePoint3d fit;
        double at = 0;
        if (spline->getFitPointAt(i, fit) != Acad::eOk || spline->getDistAtPoint(fit, at) != Acad::eOk)
            continue;
        const double gap = at > d ? at - d : d - at;
        // Of two equally near points the earlier one is kept as the choice. There is no upper
        // limit, so the nearest point goes however far off it is.
        if (gap < best) {
            best = gap;
            nearest = i;
        }
    }
    // Stays -1 when there are no fit points or none could be measured; the spline is then
    // unchanged and the result is still 1.
    if (nearest >= 0) spline->removeFitPointAt(nearest);
    return 1;
}

} // namespace CurvePub
