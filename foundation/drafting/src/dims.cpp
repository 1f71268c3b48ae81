/*
 * Creates, merges and splits aligned and rotated dimensions and changes properties of existing
 * ones. New dimensions pass through AppendDim, which settles their ownership; the chain and
 * baseline creators call the two single creators in a loop. ReadDim reduces a dimension to a
 * DimInfo, on which ManyDimEntToOne and OneDimEntToMany work, and both erase their source only
 * after the replacement exists. The property setters go through WithDim, which opens the dimension
 * for writing. The public functions return an Acad status as an int.
 */
#include "drafting/dims.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oentity.h"
#include "drafting/settings.h"

#include "db/dbdim.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "mfc/collections.h"

#include <cmath>
#include <vector>

namespace KV {

namespace {

// Angles (radians) and positions (drawing units) of dimensions match within
// this.
constexpr double kTol = 1e-5;
constexpr int kDimDli = 43; // the baseline spacing of a dimension style
constexpr int kDimRnd = 45;
constexpr int kDimDle = 46;

bool SameAngle(double a, double b) {
    return std::fabs(TransAngleInPI(a) - TransAngleInPI(b)) <= kTol;
}
// Lets the list of texts be shorter than the chain of dimensions: those past its end get a null
// text.
const wchar_t* TextAt(const CStringArray& texts, int k) {
    return k < texts.GetSize() ? texts[k].GetString() : nullptr;
}

// Takes over the dimension. If it cannot be added it is deleted here; once added it belongs to the
// database and only has to be closed. Callers must not touch the pointer afterwards and work with
// the id.
int AppendDim(AcDbDimension* dim, AcDbObjectId& id) {
    Acad::ErrorStatus es = Append(dim, id);
    if (es != Acad::eOk) {
        delete dim;
        return es;
    }
    dim->close();
    return Acad::eOk;
}

// The baseline spacing of the style (the drawing's current one for null).
int BaselineSpacing(AcDbObjectId style, double& spacing) {
    // Without a working database the style stays null, and the open below reports the failure. The
    // spacing is written only on success.
    if (style.isNull()) {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (db) style = db->dimstyle();
    }
    AcDbDimStyleTableRecord* rec = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(rec, style, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    spacing = rec->realVar(kDimDli);
    rec->close();
    return Acad::eOk;
}

// Moves the dimension-line point by the spacing, across the direction, to
// the side farther from p.
AcGePoint3d StepAway(const AcGePoint3d& d, double angle, double spacing, const AcGePoint3d& p) {
    // Tries both sides of the dimension line and keeps the one farther from p, so baselines stack
    // outwards. With d = (0, 5), angle 0, spacing 3 and p = (10, 0), the choices are (0, 8) and
    // (0, 2), and (0, 8) wins. At equal distance the side a quarter turn counterclockwise is
    // taken.
    AcGeVector3d up(std::cos(angle + ge::kPi / 2), std::sin(angle + ge::kPi / 2), 0);
    AcGePoint3d a = d + up * spacing, b = d - up * spacing;
    return a.distanceTo(p) >= b.distanceTo(p) ? a : b;
}

// The common form of both kinds: line is a point on the dimension line, x1 and x2 are the
// extension line origins, and angle is the measuring direction in radians.
struct DimInfo {
    AcGePoint3d line, x1, x2;
    double angle = 0;
    bool rotated = false;
};

// Reads an aligned or rotated dimension: 0, the open status, or 34.
int ReadDim(AcDbObjectId id, DimInfo& out) {
    OEntity holder(id, AcDb::kForRead);
    // Callers tell a failed open from a wrong class by this status and react differently, so the
    // two must stay distinct.
    if (holder.GetObject() == nullptr) return holder.GetErrorStatus();
    if (auto* r = AcDbRotatedDimension::cast(holder.GetObject())) {
        out.line = r->dimLinePoint();
        out.x1 = r->xLine1Point();
        out.x2 = r->xLine2Point();
        out.angle = r->rotation();
        out.rotated = true;
        return Acad::eOk;
    }
    if (auto* a = AcDbAlignedDimension::cast(holder.GetObject())) {
        out.line = a->dimLinePoint();
        out.x1 = a->xLine1Point();
        out.x2 = a->xLine2Point();
        // An aligned dimension stores no rotation; its direction is that of the line from x1 to
        // x2.
        out.angle = ge::planAngle(out.x1, out.x2);
        out.rotated = false;
        return Acad::eOk;
    }
    return Acad::eWrongObjectType;
}

} // namespace

int CreateAlignedDim(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2, const AcGePoint3d& dimLinePoint,
                     AcDbObjectId& id, const wchar_t* text, AcDbObjectId dimStyle) {
    return AppendDim(new AcDbAlignedDimension(xLine1, xLine2, dimLinePoint, text, dimStyle), id);
}

int CreateRotatedDim(double rotation, const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                     const AcGePoint3d& dimLinePoint, AcDbObjectId& id, const wchar_t* text,
                     AcDbObjectId dimStyle) {
    return AppendDim(new AcDbRotatedDimension(rotation, xLine1, xLine2, dimLinePoint, text, dimStyle), id);
}

// Makes a chain of n - 1 dimensions from n points. The first is aligned and fixes the direction;
// the others are rotated dimensions at that angle through the same dimension-line point, so all
// share one line even when the points do not lie on it.
int CreateMAlignedDim(const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                      const CStringArray& texts, AcDbObjectIdArray& ids, AcDbObjectId dimStyle) {
    const int n = points.length();
    if (n < 2) return Acad::eInvalidInput;
    AcDbObjectId id;
    int es = CreateAlignedDim(points[0], points[1], dimLinePoint, id, TextAt(texts, 0), dimStyle);
    if (es == Acad::eOk) ids.append(id);
    const double angle = ge::planAngle(points[0], points[1]);
    for (int i = 1; i <= n - 2; ++i) {
        es = CreateRotatedDim(angle, points[i], points[i + 1], dimLinePoint, id, TextAt(texts, i), dimStyle);
        // A dimension that fails adds no id and the loop goes on, so ids may gain fewer than n - 1
        // entries. The status returned is that of the last one tried.
        if (es == Acad::eOk) ids.append(id);
    }
    return es;
}

// Works like the aligned chain, but the caller gives the angle, so the first pair of points does
// not influence it.
int CreateMRotatedDim(double rotation, const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                      const CStringArray& texts, AcDbObjectIdArray& ids, AcDbObjectId dimStyle) {
    const int n = points.length();
    if (n < 2) return Acad::eInvalidInput;
    int es = Acad::eOk;
    for (int i = 0; i <= n - 2; ++i) {
        AcDbObjectId id;
        es = CreateRotatedDim(rotation, points[i], points[i + 1], dimLinePoint, id, TextAt(texts, i),
                              dimStyle);
        if (es == Acad::eOk) ids.append(id);
    }
    return es;
}

// Each dimension here measures from points[0], and each new dimension line lies one spacing beyond
// the previous one. With the line at y = 10, a spacing of 7 and the points below it, the lines
// fall at 10, 17 and 24.
int CreateMBAlignedDim(const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                       const CStringArray& texts, AcDbObjectIdArray& ids, AcDbObjectId dimStyle) {
    const int n = points.length();
    if (n < 2) return Acad::eInvalidInput;
    double spacing = 0;
    // The spacing is read before anything is drawn, so a style that cannot be opened leaves the
    // drawing unchanged.
    int es = BaselineSpacing(dimStyle, spacing);
    if (es != Acad::eOk) return es;
    AcDbObjectId id;
    es = CreateAlignedDim(points[0], points[1], dimLinePoint, id, TextAt(texts, 0), dimStyle);
    if (es == Acad::eOk) ids.append(id);
    const double angle = ge::planAngle(points[0], points[1]);
    AcGePoint3d d = dimLinePoint;
    for (int i = 2; i <= n - 1; ++i) {
        d = StepAway(d, angle, spacing, points[i]);
        // Dimension i joins points 0 and i, and the first pair already used text 0, hence the
        // index i - 1.
        es = CreateRotatedDim(angle, points[0], points[i], d, id, TextAt(texts, i - 1), dimStyle);
        if (es == Acad::eOk) ids.append(id);
    }
    return es;
}

int CreateMBRotatedDim(double rotation, const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                       const CStringArray& texts, AcDbObjectIdArray& ids, AcDbObjectId dimStyle) {
    const int n = points.length();
    if (n < 2) return Acad::eInvalidInput;
    double spacing = 0;
    int es = BaselineSpacing(dimStyle, spacing);
    if (es != Acad::eOk) return es;
    AcGePoint3d d = dimLinePoint;
    for (int i = 1; i <= n - 1; ++i) {
        // The first dimension stays on the line the caller gave; only later ones step away, each
        // from the line before it.
        if (i > 1) d = StepAway(d, rotation, spacing, points[i]);
        AcDbObjectId id;
        es = CreateRotatedDim(rotation, points[0], points[i], d, id, TextAt(texts, i - 1), dimStyle);
        if (es == Acad::eOk) ids.append(id);
    }
    return es;
}

// Replaces a row of touching dimensions by one that spans them. They must be aligned or rotated,
// share one angle and lie on one dimension line. These checks all come before the drawing is
// changed, so a refused set stays as it was.
int ManyDimEntToOne(const AcDbObjectIdArray& dims, AcDbObjectId& id) {
    if (dims.length() < 2) {
        acutPrintf(L"\n错误的参数输入!");
        return Acad::eInvalidInput;
    }
    std::vector<DimInfo> infos(static_cast<size_t>(dims.length()));
    bool anyRotated = false;
    for (int i = 0; i < dims.length(); ++i) {
        int es = ReadDim(dims[i], infos[i]);
        if (es == Acad::eWrongObjectType) {
            acutPrintf(L"\n错误的实体类型!");
            return es;
        }
        if (es != Acad::eOk) {
            acutPrintf(L"\n打开实体错误!");
            return es;
        }
        anyRotated = anyRotated || infos[i].rotated;
    }
    const AcGePoint3d l0 = infos[0].line;
    // The first dimension is the reference: the others are compared with its angle and its line
    // point, and the merged dimension takes over both.
    const double a0 = infos[0].angle;
    for (size_t i = 1; i < infos.size(); ++i) {
        if (!SameAngle(infos[i].angle, a0)) {
            acutPrintf(L"\n角度不一致!");
            return Acad::eInvalidInput;
        }
        // Two line points that nearly coincide have no usable direction between them, so the test
        // is made only for those farther apart.
        if (l0.distanceTo(infos[i].line) >= kTol) {
            double dir = ge::planAngle(l0, infos[i].line);
            if (!SameAngle(dir, a0)) {
                acutPrintf(L"\n通过点角度不一致!");
                acutPrintf(L"\nangle:%f , rotation:%f", TransAngleInPI(dir), TransAngleInPI(a0));
                return Acad::eInvalidInput;
            }
        }
    }
    std::vector<AcGePoint3d> pts;
    for (const DimInfo& d : infos) {
        pts.push_back(d.x1);
        pts.push_back(d.x2);
    }
    // An end shared by two dimensions appears twice, and both copies go. Spans 0 to 10, 10 to 25
    // and 25 to 30 leave only 0 and 30, the ends of the merged dimension. Each removal restarts
    // the search because the indexes have shifted.
    for (bool removed = true; removed;) {
        removed = false;
        for (size_t i = 0; i < pts.size() && !removed; ++i)
            for (size_t j = i + 1; j < pts.size(); ++j)
                if (pts[i].distanceTo(pts[j]) < kTol) {
                    // The later index goes first; erasing i before it would move the element at j.
                    pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(j));
                    pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                    removed = true;
                    break;
                }
    }
    if (pts.empty()) {
        acutPrintf(L"\n所有标注首尾相连,不做处理!");
        return Acad::eInvalidInput;
    }
    // More than two points left means that somewhere an end met no partner, so the row has a gap
    // or a branch.
    if (pts.size() > 2) {
        acutPrintf(L"\n尺寸标注不连续,无法合并!");
        return Acad::eInvalidInput;
    }
    if (pts.size() != 2) return Acad::eInvalidInput;
    // One rotated member is enough to make the result rotated at the common angle, because its
    // origins need not lie along the measuring direction. Only a purely aligned set gives an
    // aligned dimension.
    int es =
        anyRotated ? CreateRotatedDim(a0, pts[0], pts[1], l0, id) : CreateAlignedDim(pts[0], pts[1], l0, id);
    // The sources go only after the merged dimension exists, so a failure here loses nothing.
    if (es == Acad::eOk) Erase(dims);
    return es;
}

int ManyDimEntToOne(const ads_name selectionSet, AcDbObjectId& id) {
    std::int32_t len = 0;
    if (acedSSLength(selectionSet, &len) != RTNORM) {
        acutPrintf(L"\n选择集错误!");
        return Acad::eInvalidInput;
    }
    AcDbObjectIdArray ids;
    for (std::int32_t i = 0; i < len; ++i) {
        ads_name ent;
        AcDbObjectId one;
        // Entries that yield no entity name or id are left out. The overload for ids then checks
        // that at least two remain.
        if (acedSSName(selectionSet, i, ent) == RTNORM && acdbGetObjectId(one, ent) == Acad::eOk)
            ids.append(one);
    }
    return ManyDimEntToOne(ids, id);
}

// Splits one dimension at the given points into a row along the same dimension line. Points
// outside its span are ignored; with none left, a single new dimension takes the place of the
// source.
int OneDimEntToMany(AcDbObjectId dim, const AcGePoint3dArray& points, AcDbObjectIdArray& newIds) {
    DimInfo info;
    int es = ReadDim(dim, info);
    if (es == Acad::eWrongObjectType) return Acad::eInvalidInput;
    if (es != Acad::eOk) {
        acutPrintf(L"\n打开实体错误!");
        return es;
    }
    // The base line: through X1 and X2 for an aligned dimension, through the
    // dimension-line point along the rotation for a rotated one.
    AcGePoint3d base = info.rotated ? info.line : info.x1;
    AcGeVector3d dir(std::cos(info.angle), std::sin(info.angle), 0);
    auto project = [&](const AcGePoint3d& p) {
        AcGeVector3d d(p.x - base.x, p.y - base.y, 0);
        // The direction has length 1, so this dot product is the signed distance along the base
        // line. Z plays no part in it and comes from base.
        double t = d.x * dir.x + d.y * dir.y;
        return AcGePoint3d(base.x + dir.x * t, base.y + dir.y * t, base.z);
    };
    const AcGePoint3d c1 = project(info.x1), c2 = project(info.x2);
    const double span = c1.distanceTo(c2);
    struct Cut {
        AcGePoint3d point;
        double along;
    };
    std::vector<Cut> cuts;
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d q = project(points[i]);
        // For a point between the ends the two distances add up to the span; outside they exceed
        // it. With ends at 0 and 10, a point at 4 gives 4 + 6 = 10 and stays, while one at 12
        // gives 12 + 2 = 14 and is skipped.
        if (q.distanceTo(c1) + q.distanceTo(c2) > span + kTol) continue;
        Cut c{points[i], q.distanceTo(c1)};
        // Keeps the cuts ordered from x1 to x2 whatever order the caller used, so neighbours in
        // the chain really are neighbours. Cuts at equal distance keep their input order.
        auto at = cuts.begin();
        while (at != cuts.end() && at->along <= c.along)
            ++at;
        cuts.insert(at, c);
    }
    // The chain holds the points as given, not their projections, so the extension lines start
    // where the caller placed them.
    std::vector<AcGePoint3d> chain;
    chain.push_back(info.x1);
    for (const Cut& c : cuts)
        chain.push_back(c.point);
    chain.push_back(info.x2);
    es = Acad::eOk;
    // The caller's newIds may already hold other ids, so this separate list records what this call
    // made and may have to take back.
    AcDbObjectIdArray made;
    bool all = true;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        AcDbObjectId id;
        // The pieces are rotated dimensions even when the source was aligned: the fixed angle
        // keeps them on one line although the cut points lie off it.
        es = CreateRotatedDim(info.angle, chain[i], chain[i + 1], info.line, id);
        if (es == Acad::eOk) {
            made.append(id);
            newIds.append(id);
        } else {
            all = false;
        }
    }
    // The source goes only when every piece exists; otherwise the pieces
    // made are taken back and the source stays.
    if (all) {
        Erase(dim);
    } else {
        Erase(made);
        for (int i = 0; i < made.length(); ++i)
            newIds.remove(made[i]);
    }
    return es;
}

namespace {
// Opens the dimension for writing, runs change on it and returns the status that change gives. A
// failed open or another class of entity returns before change is called.
template <class F> int WithDim(AcDbObjectId id, F change) {
    OEntity holder(id, AcDb::kForWrite);
    if (holder.GetObject() == nullptr) return holder.GetErrorStatus();
    auto* dim = AcDbDimension::cast(holder.GetObject());
    if (dim == nullptr) return Acad::eWrongObjectType;
    return change(dim);
}

// Looks a record up by name, ignoring case, in the symbol table given as the template argument. A
// name that is not found still returns Acad::eOk, with a null id, so the id alone tells whether
// there was a match.
template <class Table> int StyleIdByName(const CString& name, AcDbObjectId& id) {
    id = AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    Table* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbSymbolTableRecord* rec = nullptr;
        if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* recName = nullptr;
        rec->getName(recName);
        // The name is compared while the record is open, because recName points into the record
        // and must not be used after the close.
        bool match = recName && name.CompareNoCase(recName) == 0;
        AcDbObjectId recId = rec->objectId();
        rec->close();
        if (match) {
            id = recId;
            break;
        }
    }
    // The caller of newIterator owns the iterator; it is freed before the table it walks is
    // closed.
    delete it;
    table->close();
    return Acad::eOk;
}
} // namespace

int GetDimStyleIDbyName(CString name, AcDbObjectId& id) {
    return StyleIdByName<AcDbDimStyleTable>(name, id);
}
int GetTxtStyleIDbyName(CString name, AcDbObjectId& id) {
    return StyleIdByName<AcDbTextStyleTable>(name, id);
}

int SetEntDimStyle(AcDbObjectId dim, AcDbObjectId style) {
    return WithDim(dim, [&](AcDbDimension* d) { return static_cast<int>(d->setDimensionStyle(style)); });
}
// Resolves the name first and hands the id to the overload above; a failed table lookup returns
// its status without opening the dimension.
int SetEntDimStyle(AcDbObjectId dim, CString styleName) {
    AcDbObjectId style;
    int es = GetDimStyleIDbyName(styleName, style);
    return es == Acad::eOk ? SetEntDimStyle(dim, style) : es;
}
int SetEntTxtStyle(AcDbObjectId dim, AcDbObjectId textStyle) {
    return WithDim(dim, [&](AcDbDimension* d) { return static_cast<int>(d->setDimtxsty(textStyle)); });
}
int SetEntTxtStyle(AcDbObjectId dim, CString textStyleName) {
    AcDbObjectId style;
    int es = GetTxtStyleIDbyName(textStyleName, style);
    return es == Acad::eOk ? SetEntTxtStyle(dim, style) : es;
}
// The height is set on this one dimension and leaves its style alone, so other dimensions of that
// style do not change.
int SetEntTxtHigh(AcDbObjectId dim, double height) {
    return WithDim(dim, [&](AcDbDimension* d) { return static_cast<int>(d->setDimtxt(height)); });
}
int SetEntDimText(AcDbObjectId dim, const wchar_t* text) {
    return WithDim(dim, [&](AcDbDimension* d) { return static_cast<int>(d->setDimensionText(text)); });
}
int SetEntDimDec(AcDbObjectId& dim, int places) {
    return WithDim(dim, [&](AcDbDimension* d) { return static_cast<int>(d->setDimdec(places)); });
}
int SetEntDimRnd(AcDbObjectId& dim, double rounding) {
    return WithDim(dim,
                   [&](AcDbDimension* d) { return static_cast<int>(d->setDimVarReal(kDimRnd, rounding)); });
}
int SetDimEntProperty(AcDbObjectId dim, double gap, double arrowSize, double dimLineExt, double extLineExt,
                      const wchar_t* arrowBlock) {
    // DIMSAH is a system variable, not a property of the dimension. It is set before the dimension
    // is opened, so it changes even when the id proves unusable.
    SetCADVar(L"DIMSAH", 1);
    (void)arrowBlock; // the dimension keeps no per-dimension arrow blocks here
    // The result is Acad::eOk once the dimension has been opened; the statuses of the single
    // setters are not passed on.
    return WithDim(dim, [&](AcDbDimension* d) {
        d->setDimgap(gap);
        d->setDimasz(arrowSize);
        d->setDimVarReal(kDimDle, dimLineExt);
        d->setDimexe(extLineExt);
        return static_cast<int>(Acad::eOk);
    });
}

} // namespace KV
