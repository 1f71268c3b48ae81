// OFFSET: parallel copies of lines, arcs, circles and polylines at a
// distance or through a point.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <vector>

namespace ed::detail {
namespace {

constexpr double kTol = ge::kCurveTol.equalPoint();

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Plan distance from a point to a curve; infinity when it cannot be told.
double distanceTo(const AcDbCurve* c, const AcGePoint3d& p) {
    AcGePoint3d on;
    if (c->getClosestPointTo(p, on) != Acad::eOk) return std::numeric_limits<double>::infinity();
    return planDistance(p, on);
}

void freeAll(AcDbVoidPtrArray& arr) {
    for (int i = 0; i < arr.length(); ++i)
        delete static_cast<AcDbEntity*>(arr[i]);
    arr.setLogicalLength(0);
}

// A lightweight result as an old-style 2d polyline like the source.
AcDb2dPolyline* as2d(const AcDbPolyline& lw, const AcDb2dPolyline* like) {
    auto* p = new AcDb2dPolyline();
    p->setPropertiesFrom(like);
    p->setElevation(lw.elevation());
    p->setNormal(lw.normal());
    p->setThickness(like->thickness());
    for (unsigned i = 0; i < lw.numVerts(); ++i) {
        AcGePoint2d q;
        double b = 0;
        lw.getPointAt(i, q);
        lw.getBulgeAt(i, b);
        p->appendVertex(new AcDb2dVertex(AcGePoint3d(q.x, q.y, lw.elevation()), b));
    }
    if (lw.isClosed()) p->makeClosed();
    return p;
}

// The curve's offset by a signed distance (positive to the right of its
// direction, outwards for arcs and circles).
Acad::ErrorStatus offsetCurve(const AcDbCurve* c, double dist, AcDbVoidPtrArray& out) {
    if (auto* p2 = AcDb2dPolyline::cast(c)) {
        AcDbPolyline lw;
        Acad::ErrorStatus es = p2->toPolyline(lw);
        if (es != Acad::eOk) return es;
        AcDbVoidPtrArray tmp;
        es = lw.getOffsetCurves(dist, tmp);
        if (es != Acad::eOk) {
            freeAll(tmp);
            return es;
        }
        for (int i = 0; i < tmp.length(); ++i) {
            auto* piece = AcDbPolyline::cast(static_cast<AcDbEntity*>(tmp[i]));
            if (piece) out.append(as2d(*piece, p2));
        }
        freeAll(tmp);
        return out.length() > 0 ? Acad::eOk : Acad::eNotApplicable;
    }
    return c->getOffsetCurves(dist, out);
}

double nearestOf(const AcDbVoidPtrArray& arr, const AcGePoint3d& p) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < arr.length(); ++i)
        if (auto* c = AcDbCurve::cast(static_cast<AcDbEntity*>(arr[i])))
            best = std::min(best, distanceTo(c, p));
    return best;
}

// The offset of the curve at `dist` on the side of `side`. The side is the
// one of the two offsets that lies nearer the point; when only one of them
// exists it must lie on the point's side (nearer than both the point's
// distance and the offset distance), else the offset is refused.
Acad::ErrorStatus offsetToward(const AcDbCurve* c, double dist, const AcGePoint3d& side,
                               AcDbVoidPtrArray& out) {
    double reach = distanceTo(c, side);
    if (!std::isfinite(reach)) return Acad::eInvalidInput;
    AcDbVoidPtrArray plus, minus;
    Acad::ErrorStatus esPlus = offsetCurve(c, dist, plus);
    Acad::ErrorStatus esMinus = offsetCurve(c, -dist, minus);
    if (esPlus == Acad::eNotImplementedYet && esMinus == Acad::eNotImplementedYet)
        return Acad::eNotImplementedYet;
    bool okPlus = esPlus == Acad::eOk && plus.length() > 0;
    bool okMinus = esMinus == Acad::eOk && minus.length() > 0;
    double dPlus = okPlus ? nearestOf(plus, side) : std::numeric_limits<double>::infinity();
    double dMinus = okMinus ? nearestOf(minus, side) : std::numeric_limits<double>::infinity();
    AcDbVoidPtrArray* chosen = nullptr;
    if (okPlus && okMinus) {
        chosen = dPlus <= dMinus ? &plus : &minus;
    } else if (okPlus || okMinus) {
        double d = okPlus ? dPlus : dMinus;
        if (d < std::max(reach, dist) - kTol) chosen = okPlus ? &plus : &minus;
    }
    if (chosen) {
        out = *chosen;
        chosen->setLogicalLength(0);
    }
    freeAll(plus);
    freeAll(minus);
    return chosen ? Acad::eOk : Acad::eInvalidInput;
}

// Appends the entity and gives it the source's layer, colour and linetype.
AcDbObjectId appendLike(AcDbEntity* e, AcDbObjectId source) {
    AcDbObjectId id = AppendEntity(e);
    if (id.isNull()) return id;
    // The command's own new entity, also on a locked current layer.
    db::LockedLayerWrites own;
    AcDbEntity* made = nullptr;
    AcDbEntity* src = nullptr;
    if (acdbOpenObject(src, source, AcDb::kForRead) == Acad::eOk) {
        if (acdbOpenObject(made, id, AcDb::kForWrite) == Acad::eOk) {
            made->setPropertiesFrom(src);
            made->close();
        }
        src->close();
    }
    return id;
}

std::wstring distanceText(double d) {
    if (d < 0) return L"Through";
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.4f", d);
    return buf;
}

int cmdOffset() {
    double stored = GetVarNumber(L"OFFSETDIST");
    bool through = stored < 0;
    double dist = stored;
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Through");
    std::wstring prompt = L"Specify offset distance or [Through] <" + distanceText(stored) + L">: ";
    int rc = acedGetDist(nullptr, prompt.c_str(), &dist);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTKWORD) {
        through = true;
    } else if (rc == RTNORM) {
        through = false;
    } else if (rc == RTNONE) {
        dist = stored;
    } else {
        return rc;
    }
    SetVarNumber(L"OFFSETDIST", through ? -1.0 : dist);

    std::vector<AcDbObjectId> made;
    for (int misses = 0; misses < 100;) {
        acedInitGet(0, L"Exit Undo");
        ads_name en;
        ads_point picked;
        rc = acedEntSel(L"Select object to offset or [Exit/Undo] <Exit>: ", en, picked);
        if (rc == RTCAN) return RTCAN;
        if (rc == RTKWORD) {
            wchar_t kw[16];
            acedGetInput(kw, 16);
            if (std::wstring(kw) == L"Exit") return RTNORM;
            if (!made.empty()) { // Undo: the last offset of this command
                db::LockedLayerWrites own;
                AcDbEntity* e = nullptr;
                if (acdbOpenObject(e, made.back(), AcDb::kForWrite) == Acad::eOk) {
                    e->erase();
                    e->close();
                }
                made.pop_back();
            }
            continue;
        }
        if (rc != RTNORM) {
            if (GetVarNumber(L"ERRNO") == 52) return RTNORM; // Enter ends
            ++misses;
            continue;
        }
        AcDbObjectId srcId;
        if (acdbGetObjectId(srcId, en) != Acad::eOk) continue;

        acedInitGet(0, L"Exit Undo");
        ads_point side;
        rc = acedGetPoint(picked,
                          through ? L"Specify through point or [Exit/Undo] <Exit>: "
                                  : L"Specify point on side to offset or [Exit/Undo] <Exit>: ",
                          side);
        if (rc == RTCAN) return RTCAN;
        if (rc == RTNONE) return RTNORM;
        if (rc == RTKWORD) {
            wchar_t kw[16];
            acedGetInput(kw, 16);
            if (std::wstring(kw) == L"Exit") return RTNORM;
            continue;
        }
        if (rc != RTNORM) return rc;

        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, srcId, AcDb::kForRead) != Acad::eOk) continue;
        AcDbCurve* curve = AcDbCurve::cast(ent);
        if (!curve) {
            ent->close();
            acutPrintf(L"\nCannot offset that object.");
            return RTERROR;
        }
        AcGePoint3d at = ToPoint(side);
        double d = dist;
        if (through) d = distanceTo(curve, at);
        AcDbVoidPtrArray result;
        Acad::ErrorStatus es = d > kTol ? offsetToward(curve, d, at, result) : Acad::eInvalidInput;
        ent->close();
        if (es == Acad::eNotImplementedYet) {
            acutPrintf(L"\nCannot offset that object.");
            return RTERROR;
        }
        if (es != Acad::eOk) {
            acutPrintf(L"\nUnable to offset.");
            return RTERROR;
        }
        for (int i = 0; i < result.length(); ++i) {
            AcDbObjectId id = appendLike(static_cast<AcDbEntity*>(result[i]), srcId);
            if (id.isNull()) {
                for (int k = i + 1; k < result.length(); ++k)
                    delete static_cast<AcDbEntity*>(result[k]);
                return RTERROR;
            }
            made.push_back(id);
        }
    }
    return RTNORM;
}

} // namespace

void AddOffsetCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"OFFSET", cmdOffset});
}

} // namespace ed::detail
