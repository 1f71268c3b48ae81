#include "curvegeom.h"
#include "db/dbents2.h"
#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbhatch.h"
#include "db/dbimage.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "dxfitems.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using namespace dbgeom;

namespace {
using dxfimpl::pointOf;
using dxfimpl::readItems;
constexpr double kJoinTol = ge::kOnCurveTol;
constexpr int kMaxCount = 10000000;
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, REGION,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VIEWPORT,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbMInsertBlock, AcDbBlockReference, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        INSERT, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbRasterImage, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, IMAGE,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbWipeout, AcDbRasterImage, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, WIPEOUT,
                        "WipeOut")

void acdbRegisterMinimalEntityClasses() {
    AcDbRegion::rxInit();
    AcDbViewport::rxInit();
    AcDbMInsertBlock::rxInit();
    AcDbRasterImage::rxInit();
    AcDbWipeout::rxInit();
    acdbRegisterRasterImageDefClasses();
}

// ---------------------------------------------------------------------------
// Regions

namespace {
// A curve as a chain of plan vertices with bulges (in the XY plane of the
// world; elevation from the first point). Curves other than lines, arcs,
// circles and polylines are followed by 64 chords.
bool chainOf(const AcDbCurve* c, std::vector<AcGePoint3d>& pts, std::vector<double>& bulges, bool& closed) {
    pts.clear();
    bulges.clear();
    closed = c->isClosed();
    if (auto* l = AcDbLine::cast(c)) {
        pts = {l->startPoint(), l->endPoint()};
        bulges = {0, 0};
    } else if (auto* a = AcDbArc::cast(c)) {
        AcGePoint3d s, e;
        a->getStartPoint(s);
        a->getEndPoint(e);
        pts = {s, e};
        double sweep = a->totalAngle();
        double b = std::tan(sweep / 4);
        if (a->normal().z < 0) b = -b;
        bulges = {b, 0};
    } else if (auto* ci = AcDbCircle::cast(c)) {
        AcGePoint3d cen = ci->center();
        pts = {cen + AcGeVector3d(ci->radius(), 0, 0), cen - AcGeVector3d(ci->radius(), 0, 0)};
        bulges = {1, 1};
        closed = true;
    } else if (auto* pl = AcDbPolyline::cast(c)) {
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            double b = 0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, b);
            pts.push_back(p);
            bulges.push_back(b);
        }
    } else {
        double s = 0, e = 0;
        if (c->getStartParam(s) != Acad::eOk || c->getEndParam(e) != Acad::eOk) return false;
        for (int i = 0; i <= 64; ++i) {
            AcGePoint3d p;
            if (c->getPointAtParam(s + (e - s) * i / 64, p) == Acad::eOk) pts.push_back(p);
        }
        if (closed && pts.size() > 1) pts.pop_back();
        bulges.assign(pts.size(), 0.0);
    }
    return pts.size() >= 2;
}
} // namespace

struct AcDbRegion::ModelerData {
    std::vector<std::pair<Adesk::Int16, std::wstring>> lines;
};

AcDbRegion::AcDbRegion() : mLoops(new AcDbHatch) {}
AcDbRegion::~AcDbRegion() {
    delete mLoops;
    delete mModeler;
}

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions) {
    struct Piece {
        std::vector<AcGePoint3d> pts;
        std::vector<double> bulges;
        bool used = false;
    };
    std::vector<Piece> open;
    int made = 0;
    auto emit = [&](std::vector<AcGePoint3d>& pts, std::vector<double>& bulges) {
        if (pts.size() > 1 && pts.front().distanceTo(pts.back()) <= kJoinTol) {
            pts.pop_back();
            bulges.pop_back();
        }
        if (pts.size() < 2) return;
        AcGePoint2dArray v;
        AcGeDoubleArray b;
        for (size_t i = 0; i < pts.size(); ++i) {
            v.append(AcGePoint2d(pts[i].x, pts[i].y));
            b.append(bulges[i]);
        }
        auto* r = new AcDbRegion;
        r->mLoops->setElevation(pts[0].z);
        if (r->mLoops->appendLoop(AcDbHatch::kExternal, v, b) != Acad::eOk) {
            delete r;
            return;
        }
        regions.append(r);
        ++made;
    };
    for (void* p : curves) {
        auto* c = AcDbCurve::cast(static_cast<AcDbEntity*>(p));
        if (c == nullptr) continue;
        Piece piece;
        bool closed = false;
        if (!chainOf(c, piece.pts, piece.bulges, closed)) continue;
        if (closed) {
            piece.pts.push_back(piece.pts.front());
            piece.bulges.push_back(0);
            emit(piece.pts, piece.bulges);
        } else {
            open.push_back(std::move(piece));
        }
    }
    // Open curves joined end to end (reversed when needed) into loops.
    for (size_t i = 0; i < open.size(); ++i) {
        if (open[i].used) continue;
        open[i].used = true;
        std::vector<AcGePoint3d> pts = open[i].pts;
        std::vector<double> bulges = open[i].bulges;
        bool grown = true;
        while (grown && pts.front().distanceTo(pts.back()) > kJoinTol) {
            grown = false;
            for (Piece& q : open) {
                if (q.used) continue;
                if (q.pts.front().distanceTo(pts.back()) <= kJoinTol) {
                    bulges.back() = q.bulges.front() * 0 + bulges.back();
                    pts.pop_back();
                    bulges.pop_back();
                    pts.insert(pts.end(), q.pts.begin(), q.pts.end());
                    bulges.insert(bulges.end(), q.bulges.begin(), q.bulges.end());
                } else if (q.pts.back().distanceTo(pts.back()) <= kJoinTol) {
                    // Reversed: the points backwards, each bulge negated and
                    // moved to the segment's new start.
                    std::vector<AcGePoint3d> rp(q.pts.rbegin(), q.pts.rend());
                    std::vector<double> rb(q.bulges.size(), 0.0);
                    for (size_t k = 0; k + 1 < q.pts.size(); ++k)
                        rb[q.pts.size() - 2 - k] = -q.bulges[k];
                    pts.pop_back();
                    bulges.pop_back();
                    pts.insert(pts.end(), rp.begin(), rp.end());
                    bulges.insert(bulges.end(), rb.begin(), rb.end());
                } else {
                    continue;
                }
                q.used = true;
                grown = true;
                break;
            }
        }
        if (pts.front().distanceTo(pts.back()) <= kJoinTol) emit(pts, bulges);
    }
    return made > 0 ? Acad::eOk : Acad::eInvalidInput;
}

int AcDbRegion::numLoops() const {
    return mLoops->numLoops();
}
Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
    assertReadEnabled();
    if (numLoops() == 0) {
        area = 0;
        return Acad::eOk;
    }
    return mLoops->getArea(area);
}
Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const {
    perimeter = 0;
    AcDbVoidPtrArray curves;
    explode(curves);
    for (void* p : curves) {
        auto* c = AcDbCurve::cast(static_cast<AcDbEntity*>(p));
        double e = 0, d = 0;
        if (c && c->getEndParam(e) == Acad::eOk && c->getDistAtParam(e, d) == Acad::eOk) perimeter += d;
        delete static_cast<AcDbEntity*>(p);
    }
    return Acad::eOk;
}
AcGeVector3d AcDbRegion::normal() const {
    return mLoops->normal();
}
bool AcDbRegion::isPointInside(const AcGePoint3d& point) const {
    AcGeVector3d x, y;
    ge::arbitraryAxes(mLoops->normal(), x, y);
    AcGePoint2d p(point.asVector().dotProduct(x), point.asVector().dotProduct(y));
    bool in = false;
    for (int i = 0; i < numLoops(); ++i) {
        AcGePoint2dArray poly;
        mLoops->getLoopOutline(i, poly);
        for (int a = 0, b = poly.length() - 1; a < poly.length(); b = a++) {
            const AcGePoint2d &pa = poly[a], &pb = poly[b];
            if ((pa.y > p.y) != (pb.y > p.y) && p.x < (pb.x - pa.x) * (p.y - pa.y) / (pb.y - pa.y) + pa.x)
                in = !in;
        }
    }
    return in;
}
Acad::ErrorStatus AcDbRegion::getGeomExtents(AcDbExtents& ext) const {
    return mLoops->getGeomExtents(ext);
}
Acad::ErrorStatus AcDbRegion::transformBy(const AcGeMatrix3d& m) {
    if (mModeler) return Acad::eNotApplicable;
    assertWriteEnabled();
    return mLoops->transformBy(m);
}
Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& set) const {
    AcDbVoidPtrArray loops;
    Acad::ErrorStatus es = mLoops->explode(loops);
    for (void* p : loops) {
        auto* e = static_cast<AcDbEntity*>(p);
        if (auto* pl = AcDbPolyline::cast(e)) {
            AcDbVoidPtrArray pieces;
            pl->explode(pieces);
            for (void* q : pieces) {
                static_cast<AcDbEntity*>(q)->setPropertiesFrom(this);
                set.append(q);
            }
            delete pl;
        } else {
            e->setPropertiesFrom(this);
            set.append(e);
        }
    }
    return es;
}
Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    mLoops->dwgOutFields(f);
    f->writeInt32(mModeler ? static_cast<Adesk::Int32>(mModeler->lines.size()) : -1);
    if (mModeler)
        for (const auto& [code, line] : mModeler->lines) {
            f->writeInt16(code);
            f->writeString(line.c_str());
        }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    if (mLoops->dwgInFields(f) != Acad::eOk) return f->filerStatus();
    Adesk::Int32 n = -1;
    f->readInt32(&n);
    if (n < -1 || n > kMaxCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    auto kept = n < 0 ? nullptr : std::make_unique<ModelerData>();
    for (Adesk::Int32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 code = 1;
        AcString line;
        f->readInt16(&code);
        f->readString(line);
        kept->lines.emplace_back(code, line.GetString());
    }
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    delete mModeler;
    mModeler = kept.release();
    return f->filerStatus();
}
// DXF: the loops as text lines of the modeler-geometry subclass (version
// 1): "loops n", then per loop "loop k elevation", then "x y bulge" lines.
Acad::ErrorStatus AcDbRegion::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbModelerGeometry");
    f->writeInt16(70, 1);
    if (mModeler) {
        for (const auto& [code, line] : mModeler->lines)
            f->writeItem(code, line.c_str());
        return f->filerStatus();
    }
    wchar_t buf[160];
    std::swprintf(buf, 160, L"loops %d %.17g %.17g %.17g %.17g", numLoops(), mLoops->elevation(),
                  mLoops->normal().x, mLoops->normal().y, mLoops->normal().z);
    f->writeItem(1, buf);
    for (int i = 0; i < numLoops(); ++i) {
        Adesk::Int32 type = 0;
        AcGePoint2dArray v;
        AcGeDoubleArray b;
        if (mLoops->getLoopAt(i, type, v, b) != Acad::eOk) continue;
        std::swprintf(buf, 160, L"loop %d", v.length());
        f->writeItem(1, buf);
        for (int k = 0; k < v.length(); ++k) {
            std::swprintf(buf, 160, L"%.17g %.17g %.17g", v[k].x, v[k].y, b[k]);
            f->writeItem(1, buf);
        }
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRegion::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbModelerGeometry")) return f->filerStatus();
    std::vector<std::wstring> lines;
    auto given = std::make_unique<ModelerData>();
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype == 70) return true;
        if ((rb.restype == 1 || rb.restype == 3) && rb.resval.rstring) {
            lines.emplace_back(rb.resval.rstring);
            given->lines.emplace_back(static_cast<Adesk::Int16>(rb.restype), rb.resval.rstring);
            return lines.size() < static_cast<size_t>(kMaxCount);
        }
        return false;
    });
    // Data that does not start as the host's own ("loops n ...") is another
    // program's modeler data: kept as given.
    int own = 0;
    if (!lines.empty() && std::swscanf(lines[0].c_str(), L"loops %d", &own) != 1) {
        delete mLoops;
        mLoops = new AcDbHatch;
        delete mModeler;
        mModeler = given.release();
        return f->filerStatus();
    }
    delete mModeler;
    mModeler = nullptr;
    auto fresh = std::make_unique<AcDbHatch>();
    size_t i = 0;
    double elev = 0, nx = 0, ny = 0, nz = 1;
    int count = 0;
    if (i < lines.size() &&
        std::swscanf(lines[i].c_str(), L"loops %d %lg %lg %lg %lg", &count, &elev, &nx, &ny, &nz) >= 1) {
        ++i;
        fresh->setElevation(elev);
        fresh->setNormal(AcGeVector3d(nx, ny, nz));
        for (int l = 0; l < count && i < lines.size(); ++l) {
            int n = 0;
            if (std::swscanf(lines[i++].c_str(), L"loop %d", &n) != 1 || n < 0) break;
            AcGePoint2dArray v;
            AcGeDoubleArray b;
            for (int k = 0; k < n && i < lines.size(); ++k) {
                double x = 0, y = 0, bulge = 0;
                std::swscanf(lines[i++].c_str(), L"%lg %lg %lg", &x, &y, &bulge);
                v.append(AcGePoint2d(x, y));
                b.append(bulge);
            }
            fresh->appendLoop(AcDbHatch::kExternal, v, b);
        }
    }
    delete mLoops;
    mLoops = fresh.release();
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Viewports

AcDbViewport::AcDbViewport() = default;
AcDbViewport::~AcDbViewport() {
    acutRelRb(mOtherGroups);
}
void dbimpl::setViewportNumber(AcDbViewport& viewport, Adesk::Int16 number) {
    viewport.mNumber = number;
}
Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mCenter = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setWidth(double w) {
    if (!(w > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mWidth = w;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setHeight(double h) {
    if (!(h > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mHeight = h;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& p) {
    assertWriteEnabled();
    mViewCenter = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setViewHeight(double h) {
    if (!(h > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mViewHeight = h;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& v) {
    if (v.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mViewDir = v;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& p) {
    assertWriteEnabled();
    mTarget = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setTwistAngle(double a) {
    assertWriteEnabled();
    mTwist = a;
    return Acad::eOk;
}
double AcDbViewport::customScale() const {
    return mHeight / mViewHeight;
}
Acad::ErrorStatus AcDbViewport::setCustomScale(double s) {
    if (!(s > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mViewHeight = mHeight / s;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setOn() {
    assertWriteEnabled();
    mOn = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setOff() {
    assertWriteEnabled();
    mOn = false;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setLocked(bool l) {
    assertWriteEnabled();
    mLocked = l;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setNonRectClipEntityId(AcDbObjectId id) {
    assertWriteEnabled();
    mClip = id;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setNonRectClipOn(bool on) {
    assertWriteEnabled();
    mClipOn = on;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::freezeLayersInViewport(const AcDbObjectIdArray& layers) {
    assertWriteEnabled();
    for (int i = 0; i < layers.length(); ++i)
        if (!layers[i].isNull() && !mFrozen.contains(layers[i])) mFrozen.append(layers[i]);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::thawLayersInViewport(const AcDbObjectIdArray& layers) {
    assertWriteEnabled();
    for (int i = 0; i < layers.length(); ++i)
        mFrozen.remove(layers[i]);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::thawAllLayersInViewport() {
    assertWriteEnabled();
    mFrozen.setLogicalLength(0);
    return Acad::eOk;
}
bool AcDbViewport::isLayerFrozenInViewport(const AcDbObjectId& layer) const {
    return mFrozen.contains(layer);
}
Acad::ErrorStatus AcDbViewport::getFrozenLayerList(AcDbObjectIdArray& layers) const {
    layers = mFrozen;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    ext.addPoint(mCenter - AcGeVector3d(mWidth / 2, mHeight / 2, 0));
    ext.addPoint(mCenter + AcGeVector3d(mWidth / 2, mHeight / 2, 0));
    return Acad::eOk;
}
// Moves and scales the frame (the view stays).
Acad::ErrorStatus AcDbViewport::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d x = m * AcGeVector3d(1, 0, 0), y = m * AcGeVector3d(0, 1, 0);
    if (std::fabs(x.length() - y.length()) > ge::kRelTol * std::max(1.0, x.length()))
        return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    mCenter.transformBy(m);
    mWidth *= x.length();
    mHeight *= y.length();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeDouble(mWidth);
    f->writeDouble(mHeight);
    f->writePoint2d(mViewCenter);
    f->writeDouble(mViewHeight);
    f->writeVector3d(mViewDir);
    f->writePoint3d(mTarget);
    f->writeDouble(mTwist);
    f->writeInt16(mNumber);
    f->writeBool(mOn);
    f->writeBool(mLocked);
    f->writeBool(mClipOn);
    f->writeSoftPointerId(mClip);
    f->writeInt32(mFrozen.length());
    for (int i = 0; i < mFrozen.length(); ++i)
        f->writeSoftPointerId(mFrozen[i]);
    f->writeInt16(mStatus);
    f->writeInt32(mKeptFlags);
    f->writeBool(mHasGridSnap);
    f->writePoint2d(mSnapBase);
    f->writePoint2d(mSnapSpacing);
    f->writePoint2d(mGridSpacing);
    f->writeDouble(mSnapAngle);
    acdbDwgOutResBufChain(f, mOtherGroups);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mCenter);
    f->readDouble(&mWidth);
    f->readDouble(&mHeight);
    f->readPoint2d(&mViewCenter);
    f->readDouble(&mViewHeight);
    f->readVector3d(&mViewDir);
    f->readPoint3d(&mTarget);
    f->readDouble(&mTwist);
    f->readInt16(&mNumber);
    f->readBool(&mOn);
    f->readBool(&mLocked);
    f->readBool(&mClipOn);
    AcDbSoftPointerId clip;
    f->readSoftPointerId(&clip);
    mClip = clip;
    Adesk::Int32 frozen = 0;
    f->readInt32(&frozen);
    mFrozen.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < frozen && f->filerStatus() == Acad::eOk; ++i) {
        AcDbSoftPointerId layer;
        f->readSoftPointerId(&layer);
        mFrozen.append(layer);
    }
    f->readInt16(&mStatus);
    f->readInt32(&mKeptFlags);
    f->readBool(&mHasGridSnap);
    f->readPoint2d(&mSnapBase);
    f->readPoint2d(&mSnapSpacing);
    f->readPoint2d(&mGridSpacing);
    f->readDouble(&mSnapAngle);
    resbuf* other = nullptr;
    acdbDwgInResBufChain(f, other);
    acutRelRb(mOtherGroups);
    mOtherGroups = other;
    return f->filerStatus();
}
Acad::ErrorStatus AcDbViewport::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbViewport");
    f->writeItem(10, mCenter);
    f->writeItem(40, mWidth);
    f->writeItem(41, mHeight);
    // The status and off flag as read while the viewport is on or off as
    // it was read; one turned on or off since is 1 or 0.
    const bool asRead = mOn == (mStatus > 0);
    f->writeInt16(68, asRead ? mStatus : static_cast<Adesk::Int16>(mOn ? 1 : 0));
    f->writeInt16(69, mNumber);
    f->writeItem(12, mViewCenter);
    if (mHasGridSnap) {
        f->writeItem(13, mSnapBase);
        f->writeItem(14, mSnapSpacing);
        f->writeItem(15, mGridSpacing);
    }
    f->writeItem(16, mViewDir);
    f->writeItem(17, mTarget);
    f->writeItem(45, mViewHeight);
    if (mHasGridSnap) f->writeItem(50, mSnapAngle);
    f->writeItem(51, mTwist * 180 / kPi);
    const Adesk::Int32 off = asRead ? (mKeptFlags & 0x20000) : (mOn ? 0 : 0x20000);
    f->writeInt32(90, (mClipOn ? 0x10000 : 0) | (mLocked ? 0x4000 : 0) | off | (mKeptFlags & ~0x20000));
    if (!mClip.isNull()) f->writeItem(340, mClip);
    for (int i = 0; i < mFrozen.length(); ++i)
        f->writeItem(331, mFrozen[i]);
    for (const resbuf* rb = mOtherGroups; rb; rb = rb->rbnext)
        f->writeResBuf(*rb);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbViewport::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbViewport")) return f->filerStatus();
    acutRelRb(mOtherGroups);
    mOtherGroups = nullptr;
    resbuf** otherEnd = &mOtherGroups;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 10:
            mCenter = pointOf(rb);
            break;
        case 40:
            mWidth = rb.resval.rreal;
            break;
        case 41:
            mHeight = rb.resval.rreal;
            break;
        case 68:
            mOn = rb.resval.rint > 0;
            mStatus = rb.resval.rint;
            break;
        case 69:
            mNumber = rb.resval.rint;
            break;
        case 12: {
            AcGePoint3d p = pointOf(rb);
            mViewCenter = AcGePoint2d(p.x, p.y);
            break;
        }
        case 16:
            mViewDir = pointOf(rb).asVector();
            break;
        case 17:
            mTarget = pointOf(rb);
            break;
        case 45:
            mViewHeight = rb.resval.rreal;
            break;
        case 51:
            mTwist = rb.resval.rreal * kPi / 180;
            break;
        case 90:
            mClipOn = (rb.resval.rlong & 0x10000) != 0;
            mLocked = (rb.resval.rlong & 0x4000) != 0;
            mKeptFlags = rb.resval.rlong & ~(0x10000 | 0x4000);
            break;
        case 13:
        case 14:
        case 15: {
            AcGePoint3d p = pointOf(rb);
            (rb.restype == 13 ? mSnapBase : rb.restype == 14 ? mSnapSpacing : mGridSpacing).set(p.x, p.y);
            mHasGridSnap = true;
            break;
        }
        case 50:
            mSnapAngle = rb.resval.rreal;
            mHasGridSnap = true;
            break;
        case 340:
            acdbGetObjectId(mClip, rb.resval.rlname);
            break;
        case 331: {
            AcDbObjectId layer;
            if (acdbGetObjectId(layer, rb.resval.rlname) == Acad::eOk && !layer.isNull() &&
                !mFrozen.contains(layer))
                mFrozen.append(layer);
            break;
        }
        default:
            if (rb.restype == 100 || rb.restype == 0 || rb.restype >= 1000 || rb.restype < 0) {
                f->pushBackItem();
                return f->filerStatus();
            }
            // The view's other settings are kept as read; references to
            // other objects (handles) are not.
            switch (acdbGroupCodeToType(rb.restype)) {
            case AcDb::kDwgHandle:
            case AcDb::kDwgSoftPointerId:
            case AcDb::kDwgHardPointerId:
            case AcDb::kDwgSoftOwnershipId:
            case AcDb::kDwgHardOwnershipId:
                break;
            default: {
                resbuf one = rb;
                one.rbnext = nullptr;
                *otherEnd = acutCopyRb(&one);
                if (*otherEnd) otherEnd = &(*otherEnd)->rbnext;
                break;
            }
            }
            break;
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Minserts

AcDbMInsertBlock::AcDbMInsertBlock() = default;
AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId block, Adesk::UInt16 columns,
                                   Adesk::UInt16 rows, double colSpacing, double rowSpacing)
    : AcDbBlockReference(position, block), mColumns(std::max<Adesk::UInt16>(columns, 1)),
      mRows(std::max<Adesk::UInt16>(rows, 1)), mColSpacing(colSpacing), mRowSpacing(rowSpacing) {}
Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 n) {
    if (n < 1) return Acad::eInvalidInput;
    assertWriteEnabled();
    mColumns = n;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 n) {
    if (n < 1) return Acad::eInvalidInput;
    assertWriteEnabled();
    mRows = n;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double d) {
    assertWriteEnabled();
    mColSpacing = d;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double d) {
    assertWriteEnabled();
    mRowSpacing = d;
    return Acad::eOk;
}
AcGeMatrix3d AcDbMInsertBlock::cellOffset(int column, int row) const {
    AcGeVector3d x, y;
    ge::arbitraryAxes(normal(), x, y);
    double r = rotation();
    AcGeVector3d ax = x * std::cos(r) + y * std::sin(r), ay = -x * std::sin(r) + y * std::cos(r);
    return AcGeMatrix3d::translation(ax * (column * mColSpacing) + ay * (row * mRowSpacing));
}
AcGeMatrix3d AcDbMInsertBlock::cellTransform(int column, int row) const {
    return cellOffset(column, row) * blockTransform();
}
// Every cell is the first one moved: its extents and entities are those of
// the reference moved by the cell's offset (a reference with a zero scale
// factor has no inverse to undo its transform with).
Acad::ErrorStatus AcDbMInsertBlock::getGeomExtents(AcDbExtents& ext) const {
    AcDbExtents one;
    Acad::ErrorStatus es = AcDbBlockReference::getGeomExtents(one);
    if (es != Acad::eOk) return es;
    ext = AcDbExtents();
    for (int c = 0; c < mColumns; ++c)
        for (int r = 0; r < mRows; ++r) {
            AcDbExtents cell = one;
            cell.transformBy(cellOffset(c, r));
            ext.addExt(cell);
        }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMInsertBlock::explode(AcDbVoidPtrArray& set) const {
    AcDbVoidPtrArray one;
    Acad::ErrorStatus es = AcDbBlockReference::explode(one);
    if (es != Acad::eOk) return es;
    for (int c = 0; c < mColumns; ++c)
        for (int r = 0; r < mRows; ++r) {
            const AcGeMatrix3d move = cellOffset(c, r);
            for (void* p : one) {
                AcDbEntity* copy = nullptr;
                if (static_cast<AcDbEntity*>(p)->getTransformedCopy(move, copy) == Acad::eOk && copy)
                    set.append(copy);
            }
        }
    for (void* p : one)
        delete static_cast<AcDbEntity*>(p);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMInsertBlock::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbBlockReference::dwgOutFields(f);
    f->writeUInt16(mColumns);
    f->writeUInt16(mRows);
    f->writeDouble(mColSpacing);
    f->writeDouble(mRowSpacing);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbMInsertBlock::dwgInFields(AcDbDwgFiler* f) {
    AcDbBlockReference::dwgInFields(f);
    f->readUInt16(&mColumns);
    f->readUInt16(&mRows);
    f->readDouble(&mColSpacing);
    f->readDouble(&mRowSpacing);
    if (mColumns < 1) mColumns = 1;
    if (mRows < 1) mRows = 1;
    return f->filerStatus();
}
// DXF: an INSERT with its column and row counts and spacings.
Acad::ErrorStatus AcDbMInsertBlock::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbBlockReference::dxfOutFields(f);
    f->writeInt16(70, static_cast<Adesk::Int16>(mColumns));
    f->writeInt16(71, static_cast<Adesk::Int16>(mRows));
    f->writeItem(44, mColSpacing);
    f->writeItem(45, mRowSpacing);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbMInsertBlock::dxfInFields(AcDbDxfFiler* f) {
    AcDbBlockReference::dxfInFields(f);
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 70:
            mColumns = static_cast<Adesk::UInt16>(std::max<int>(rb.resval.rint, 1));
            return true;
        case 71:
            mRows = static_cast<Adesk::UInt16>(std::max<int>(rb.resval.rint, 1));
            return true;
        case 44:
            mColSpacing = rb.resval.rreal;
            return true;
        case 45:
            mRowSpacing = rb.resval.rreal;
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Raster images and wipeouts

AcDbRasterImage::AcDbRasterImage() = default;
Acad::ErrorStatus AcDbRasterImage::setImageDefId(AcDbObjectId id) {
    assertWriteEnabled();
    mDef = id;
    AcDbRasterImageDef* def = nullptr;
    if (id.isNull() || acdbOpenObject(def, id, AcDb::kForRead) != Acad::eOk) return Acad::eOk;
    if (def->isLoaded() && def->size().x > 0 && def->size().y > 0) {
        mSize = AcGePoint2d(def->size().x, def->size().y);
        const AcGeVector2d pixel = def->resolutionMMPerPixel();
        mU = AcGeVector3d(mSize.x * pixel.x, 0, 0);
        mV = AcGeVector3d(0, mSize.y * pixel.y, 0);
    }
    def->close();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setReactorId(AcDbObjectId id) {
    assertWriteEnabled();
    mReactor = id;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setOrientation(const AcGePoint3d& origin, const AcGeVector3d& u,
                                                  const AcGeVector3d& v) {
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mOrigin = origin;
    mU = u;
    mV = v;
    return Acad::eOk;
}
void AcDbRasterImage::getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const {
    origin = mOrigin;
    u = mU;
    v = mV;
}
Acad::ErrorStatus AcDbRasterImage::setImageSize(const AcGePoint2d& pixels) {
    if (!(pixels.x > 0) || !(pixels.y > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mSize = pixels;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setClipBoundary(const AcGePoint2dArray& pixels) {
    if (!pixels.isEmpty() && pixels.length() < 3) return Acad::eInvalidInput;
    assertWriteEnabled();
    mClip = pixels;
    if (mClip.length() > 3 && mClip.first().isEqualTo(mClip.last())) mClip.removeLast();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setShowImage(bool show) {
    assertWriteEnabled();
    mShow = show;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool value) {
    if (option != kShow && option != kShowUnAligned && option != kClip && option != kTransparent)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    if (option == kShow)
        mShow = value;
    else
        mDisplay = static_cast<Adesk::Int16>(value ? mDisplay | option : mDisplay & ~option);
    return Acad::eOk;
}
bool AcDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const {
    return option == kShow ? mShow : (mDisplay & option) != 0;
}
namespace {
bool percent(int v) {
    return v >= 0 && v <= 100;
}
} // namespace
Acad::ErrorStatus AcDbRasterImage::setBrightness(Adesk::Int8 value) {
    if (!percent(value)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mBrightness = value;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setContrast(Adesk::Int8 value) {
    if (!percent(value)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mContrast = value;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setFade(Adesk::Int8 value) {
    if (!percent(value)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mFade = value;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::setClipInverted(bool inverted) {
    assertWriteEnabled();
    mClipInverted = inverted;
    return Acad::eOk;
}
AcGePoint3dArray AcDbRasterImage::getVertices() const {
    AcGePoint3dArray out;
    // Pixel (i, j) from the upper left, rows downwards (against the image's
    // v vector), as drawing files give clip boundaries; the image spans
    // -0.5 .. size-0.5.
    auto world = [&](const AcGePoint2d& px) {
        return mOrigin + mU * ((px.x + 0.5) / mSize.x) + mV * ((mSize.y - px.y - 0.5) / mSize.y);
    };
    if (mClip.isEmpty()) {
        out.append(mOrigin);
        out.append(mOrigin + mU);
        out.append(mOrigin + mU + mV);
        out.append(mOrigin + mV);
    } else {
        for (const AcGePoint2d& p : mClip)
            out.append(world(p));
    }
    out.append(out.first());
    return out;
}
Acad::ErrorStatus AcDbRasterImage::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    for (const AcGePoint3d& p : getVertices())
        ext.addPoint(p);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mOrigin.transformBy(m);
    mU = m * mU;
    mV = m * mV;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::explode(AcDbVoidPtrArray& set) const {
    AcGePoint3dArray v = getVertices();
    for (int i = 0; i + 1 < v.length(); ++i) {
        auto* l = new AcDbLine(v[i], v[i + 1]);
        l->setPropertiesFrom(this);
        set.append(l);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRasterImage::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mOrigin);
    f->writeVector3d(mU);
    f->writeVector3d(mV);
    f->writePoint2d(mSize);
    f->writeInt32(mClip.length());
    for (const AcGePoint2d& p : mClip)
        f->writePoint2d(p);
    f->writeHardPointerId(mDef);
    f->writeHardPointerId(mReactor);
    f->writeBool(mShow);
    f->writeInt16(mDisplay);
    f->writeInt8(mBrightness);
    f->writeInt8(mContrast);
    f->writeInt8(mFade);
    f->writeBool(mClipInverted);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRasterImage::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mOrigin);
    f->readVector3d(&mU);
    f->readVector3d(&mV);
    f->readPoint2d(&mSize);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    if (n < 0 || n > kMaxCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    mClip.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcGePoint2d p;
        f->readPoint2d(&p);
        mClip.append(p);
    }
    AcDbHardPointerId def;
    f->readHardPointerId(&def);
    mDef = def;
    AcDbHardPointerId reactor;
    f->readHardPointerId(&reactor);
    mReactor = reactor;
    f->readBool(&mShow);
    f->readInt16(&mDisplay);
    f->readInt8(&mBrightness);
    f->readInt8(&mContrast);
    f->readInt8(&mFade);
    f->readBool(&mClipInverted);
    return f->filerStatus();
}
// DXF: after the class's marker (AcDbRasterImage, a wipeout's AcDbWipeout),
// insertion point 10, the vectors of one pixel 11/12, size 13, the
// definition 340, display options 70, clipping 280, brightness, contrast and
// fade 281-283, the definition reactor 360, boundary type 71 (1 rectangle,
// 2 polygon), count 91 and points 14 in pixels, and the clip mode 290 (1:
// inverted).
Acad::ErrorStatus AcDbRasterImage::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbRasterImage");
    return dxfOutImage(f);
}
Acad::ErrorStatus AcDbRasterImage::dxfOutImage(AcDbDxfFiler* f) const {
    f->writeInt32(90, 0);
    f->writeItem(10, mOrigin);
    f->writeItem(11, mU / mSize.x);
    f->writeItem(12, mV / mSize.y);
    f->writeItem(13, AcGePoint2d(mSize.x, mSize.y));
    if (!mDef.isNull()) f->writeItem(340, mDef);
    f->writeInt16(70,
                  static_cast<Adesk::Int16>((mShow ? kShow : 0) | mDisplay | (mClip.isEmpty() ? 0 : kClip)));
    f->writeInt16(280, static_cast<Adesk::Int16>(mClip.isEmpty() ? 0 : 1));
    f->writeInt16(281, mBrightness);
    f->writeInt16(282, mContrast);
    f->writeInt16(283, mFade);
    if (!mReactor.isNull()) f->writeItem(360, mReactor);
    AcGePoint2dArray boundary = mClip;
    if (boundary.isEmpty()) {
        boundary.append(AcGePoint2d(-0.5, -0.5));
        boundary.append(AcGePoint2d(mSize.x - 0.5, mSize.y - 0.5));
    } else {
        boundary.append(boundary.first());
    }
    f->writeInt16(71, static_cast<Adesk::Int16>(mClip.isEmpty() ? 1 : 2));
    f->writeInt32(91, boundary.length());
    for (const AcGePoint2d& p : boundary)
        f->writeItem(14, p);
    f->writeInt16(290, mClipInverted ? 1 : 0);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRasterImage::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbRasterImage")) return f->filerStatus();
    return dxfInImage(f);
}
Acad::ErrorStatus AcDbRasterImage::dxfInImage(AcDbDxfFiler* f) {
    AcGeVector3d u1(1, 0, 0), v1(0, 1, 0);
    int clipType = 1;
    bool clipped = false;
    AcGePoint2dArray boundary;
    auto percentOf = [](const resbuf& rb, Adesk::Int8& to) {
        if (percent(rb.resval.rint)) to = static_cast<Adesk::Int8>(rb.resval.rint);
    };
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
            mOrigin = pointOf(rb);
            return true;
        case 11:
            u1 = pointOf(rb).asVector();
            return true;
        case 12:
            v1 = pointOf(rb).asVector();
            return true;
        case 13: {
            AcGePoint3d s = pointOf(rb);
            mSize = AcGePoint2d(s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1);
            return true;
        }
        case 340:
            acdbGetObjectId(mDef, rb.resval.rlname);
            return true;
        case 360:
            acdbGetObjectId(mReactor, rb.resval.rlname);
            return true;
        case 70:
            mShow = (rb.resval.rint & kShow) != 0;
            mDisplay = static_cast<Adesk::Int16>(rb.resval.rint & (kShowUnAligned | kClip | kTransparent));
            return true;
        case 280:
            clipped = rb.resval.rint != 0;
            return true;
        case 281:
            percentOf(rb, mBrightness);
            return true;
        case 282:
            percentOf(rb, mContrast);
            return true;
        case 283:
            percentOf(rb, mFade);
            return true;
        case 290:
            mClipInverted = rb.resval.rint != 0;
            return true;
        case 71:
            clipType = rb.resval.rint;
            return true;
        case 14: {
            AcGePoint3d p = pointOf(rb);
            if (boundary.length() < kMaxCount) boundary.append(AcGePoint2d(p.x, p.y));
            return true;
        }
        case 90:
        case 91:
            return true;
        default:
            return false;
        }
    });
    mU = u1 * mSize.x;
    mV = v1 * mSize.y;
    mClip.setLogicalLength(0);
    if (clipped && clipType == 2 && boundary.length() >= 3) {
        mClip = boundary;
        if (mClip.first().isEqualTo(mClip.last())) mClip.removeLast();
    } else if (clipped && clipType == 1 && boundary.length() == 2) {
        const AcGePoint2d &a = boundary[0], &b = boundary[1];
        mClip.append(a);
        mClip.append(AcGePoint2d(b.x, a.y));
        mClip.append(b);
        mClip.append(AcGePoint2d(a.x, b.y));
    }
    return f->filerStatus();
}

namespace {
std::atomic<bool> gWipeoutFrames{true};
}
bool acdbWipeoutFrames() {
    return gWipeoutFrames.load();
}
void acdbSetWipeoutFrames(bool show) {
    gWipeoutFrames.store(show);
}

AcDbWipeout::AcDbWipeout() = default;
Acad::ErrorStatus AcDbWipeout::setFrom(const AcGePoint3dArray& points, const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    AcGeVector3d x, y;
    ge::arbitraryAxes(normal.normal(), x, y);
    AcGePoint2dArray plan;
    for (const AcGePoint3d& p : points)
        plan.append(AcGePoint2d(p.asVector().dotProduct(x), p.asVector().dotProduct(y)));
    return setFrom(plan, normal);
}
Acad::ErrorStatus AcDbWipeout::setFrom(const AcGePoint2dArray& pointsIn, const AcGeVector3d& normal) {
    AcGePoint2dArray points = pointsIn;
    if (points.length() > 1 && points.first().isEqualTo(points.last())) points.removeLast();
    if (points.length() < 3 || normal.isZeroLength()) return Acad::eInvalidInput;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const AcGePoint2d& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    double w = maxX - minX, h = maxY - minY;
    if (w <= 0 || h <= 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    AcGeVector3d x, y, n = normal.normal();
    ge::arbitraryAxes(n, x, y);
    // A square image of one pixel covering the polygon's box; the polygon
    // is its clip boundary in pixels (rows downwards).
    double side = std::max(w, h);
    mSize = AcGePoint2d(1, 1);
    mOrigin = AcGePoint3d::kOrigin + x * minX + y * minY;
    mU = x * side;
    mV = y * side;
    mClip.setLogicalLength(0);
    for (const AcGePoint2d& p : points)
        mClip.append(AcGePoint2d((p.x - minX) / side - 0.5, 0.5 - (p.y - minY) / side));
    return Acad::eOk;
}
// DXF: the image's groups after the marker AcDbWipeout. Files of this
// program's earlier versions put them after an AcDbRasterImage marker and
// an empty AcDbWipeout one.
Acad::ErrorStatus AcDbWipeout::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbWipeout");
    return dxfOutImage(f);
}
Acad::ErrorStatus AcDbWipeout::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (f->atSubclassData(L"AcDbRasterImage")) {
        dxfInImage(f);
        f->atSubclassData(L"AcDbWipeout");
    } else if (f->atSubclassData(L"AcDbWipeout")) {
        dxfInImage(f);
    }
    return f->filerStatus();
}
