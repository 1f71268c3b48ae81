// The curve in the drawing: drawn element by element, tagged with its
// extended data and its stake ranges, numbered, and read back from any one
// of its pieces.
#include "roadcore/curves/curvedrawing.h"
#include "commonkit/rowfile.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace HhQx {

namespace {

using modulekit::RbChain;

constexpr const wchar_t* kAxisLayer = L"Axis";
constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";
constexpr const wchar_t* kPlainStakeApp = L"DOZI_";
constexpr const wchar_t* kMissingPiece = L"对象无效，错误返回";
// The pieces whose curve data the numbering counts.
constexpr const wchar_t* kCurvePieceTypes = L"*POLYLINE,ARC";
// Arrow size in screen pixels; the screen height when the host gives none.
constexpr double kArrowPixels = 5;
constexpr double kDefaultScreenHeight = 200;

// Items of extended data, read only when the item at that index exists.
bool ReadItem(OxData& data, const wchar_t* app, short code, int index, int& out) {
    // GetxData answers with the index of the item it read, so any other result counts as absent.
    return data.GetxData(app, code, out, index) == index;
}
bool ReadItem(OxData& data, const wchar_t* app, short code, int index, double& out) {
    return data.GetxData(app, code, out, index) == index;
}
bool ReadItem(OxData& data, const wchar_t* app, short code, int index, double (&out)[3]) {
    return data.GetxData(app, code, out, index) == index;
}

// The X of the stake range (1010 [0]) under the application.
bool DrawingStakeX(AcDbObjectId id, const CString& app, double& x) {
    // WriteStakeData stores {start, start + length, 0} in this item, so X is the stake at which
    // the piece begins. x is left alone when the item is missing.
    OxData data(id);
    double point[3] = {0, 0, 0};
    if (!ReadItem(data, app, 1010, 0, point)) return false;
    x = point[0];
    return true;
}

bool EntityName(AcDbObjectId id, ads_name& name) {
    return id.isValid() && acdbGetAdsName(name, id) == Acad::eOk;
}

// The first application on the entity matching the pattern.
bool AppOf(AcDbObjectId id, const wchar_t* pattern, CString& app) {
    // The string carries the pattern in and the found name out, so its content means nothing to
    // the caller when the result is false.
    ads_name name;
    if (!EntityName(id, name)) return false;
    app = pattern;
    return KV::GetEntAppName(name, app);
}

// Copies of some applications' data on some entities, put back on demand:
// a write of several items on several pieces is all or nothing.
class XDataBackup {
public:
    // Must run before the first write to the piece. An empty chain is kept too: it records that
    // the application had no data, which Restore needs to know. A piece that does not open is not
    // recorded.
    void Keep(AcDbObjectId id, const wchar_t* app) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) return;
        m_items.push_back({id, app, RbChain(entity->xData(app))});
    }
    // Every kept application as it was (removed where it was missing).
    void Restore() {
        for (Item& item : m_items) {
            AcDbObjectPointer<AcDbEntity> entity(item.id, AcDb::kForWrite);
            if (entity.openStatus() != Acad::eOk) continue;
            if (item.data) {
                entity->setXData(item.data.get());
                continue;
            }
            // A chain holding just the application name makes setXData remove that application's
            // data from the entity.
            const RbChain none(acutBuildList(1001, item.app.GetString(), 0));
            entity->setXData(none.get());
        }
    }

private:
    struct Item {
        AcDbObjectId id;
        CString app;
        RbChain data;
    };
    std::vector<Item> m_items;
};

// Every element has an entity that opens; otherwise the message.
bool PiecesPresent(const CQxData& curve) {
    // Called before anything is written. It stops at the first element without a usable entity, so
    // the message appears once; a curve without elements passes.
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        AcDbObjectPointer<AcDbCurve> piece(curve.m_qxdyArr[i].entId, AcDb::kForRead);
        if (curve.m_qxdyArr[i].entId.isNull() || piece.openStatus() != Acad::eOk) {
            KV::ShowMessage(kMissingPiece, L"");
            return false;
        }
    }
    return true;
}

// The drawing units of a screen pixel: the view height over the screen
// height ("screensize", 200 pixels without it).
double DrawingUnitsPerPixel() {
    // A view 500 units high on a screen of 1000 pixels gives 0.5 units per pixel, so the 5 pixel
    // arrow of Draw becomes 2.5 units. A height of zero or less is ignored, which keeps the
    // division valid.
    double screenHeight = kDefaultScreenHeight;
    resbuf value;
    if (acedGetVar(L"screensize", &value) == RTNORM &&
        (value.restype == RTPOINT || value.restype == RT3DPOINT) && value.resval.rpoint[1] > 0)
        screenHeight = value.resval.rpoint[1];
    double viewHeight = 0;
    Tarvel::getSysVar(L"viewsize", viewHeight);
    return viewHeight / screenHeight;
}

// Spirals are drawn with arc segments unless "SpiralUseArc" is the real 0.
bool SpiralsUseArcs() {
    resbuf* raw = nullptr;
    if (acedGetSym(L"SpiralUseArc", &raw) != RTNORM) return true;
    // acedGetSym allocates the result chain, and the wrapper takes it over so that each return
    // below releases it. An integer 0 is not a real, so it still means arcs.
    const RbChain value(raw);
    if (!value || value->restype != RTREAL) return true;
    return value->resval.rreal != 0;
}

// Builds two five-point arrows from the directions a0 and a1 at the element's ends. The first five
// points have the tail at p, s to either side, and the head at q with barbs 2s long pointing back
// at 135 and 225 degrees. The last five run the other way, from a tail at q to a head at p. The
// order of the points carries this split, so it must be kept.
void FillArrow(CQxdy& element, double a0, double a1, double s) {
    const AcGePoint3d& p = element.spt;
    const AcGePoint3d& q = element.ept;
    const double pi = ge::kPi;
    element.arrowPts.setLogicalLength(0);
    const AcGePoint3d points[] = {p + s * ge::directionAt(a0 + pi / 2),
                                  p - s * ge::directionAt(a0 + pi / 2),
                                  q + 2 * s * ge::directionAt(a1 + 3 * pi / 4),
                                  q + 2 * s * ge::directionAt(a1 + 5 * pi / 4),
                                  q,
                                  q + s * ge::directionAt(a1 + pi / 2),
                                  q - s * ge::directionAt(a1 + pi / 2),
                                  p + 2 * s * ge::directionAt(a0 + 7 * pi / 4),
                                  p + 2 * s * ge::directionAt(a0 + pi / 4),
                                  p};
    for (const AcGePoint3d& point : points)
        element.arrowPts.append(point);
}

// Host colour of the element: lines 2; arcs 3, the second 5; spirals 6, the
// second 4, the third 1.
unsigned short ElementColor(int type, int arcsBefore, int spiralsBefore) {
    if (type == 1) return arcsBefore == 1 ? 5 : 3;
    if (type == 2) return spiralsBefore == 1 ? 4 : spiralsBefore == 2 ? 1 : 6;
    return 2;
}

// Where the tangents at the two ends of a curve meet (XY plane).
bool DrawingTangentsMeet(const AcGePoint3d& p, const AcGeVector3d& dp, const AcGePoint3d& q, const AcGeVector3d& dq,
                  AcGePoint3d& meet) {
    // t and u are the distances along the two tangents in units of dp and dq. An arc from (10,0)
    // heading (0,1) to (0,10) heading (-1,0) gives (10,10). The tangents of a half circle are
    // parallel, so there is no meeting point and meet stays unset.
    double t = 0, u = 0;
    if (!ge::intersectLines(AcGePoint2d(p.x, p.y), AcGeVector2d(dp.x, dp.y), AcGePoint2d(q.x, q.y),
                            AcGeVector2d(dq.x, dq.y), ge::kTightTol, t, u))
        return false;
    meet.set(p.x + t * dp.x, p.y + t * dp.y, 0);
    return true;
}

} // namespace

// Searches the whole drawing for lines and arcs carrying a curve application and returns one more
// than the largest number in their names: numbers 3 and 7 give 8, a drawing without curves gives
// 1. Gaps are not filled.
int GetMaxData() {
    const RbChain filter(acutBuildList(0, kCurvePieceTypes, -3, 1001, kCurveAppPattern, 0));
    ads_name set;
    int largest = 0;
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return largest + 1;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    const int prefix = CString(kCurveAppPrefix).GetLength();
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        if (acedSSName(set, i, name) != RTNORM) continue;
        CString app = kCurveAppPattern;
        if (!KV::GetEntAppName(name, app)) continue;
        // Starts at 0 so that a suffix that is not a whole number cannot raise the maximum.
        int number = 0; // the number of an application name the suite gave
        KV::ReadWholeInt(app.Mid(prefix), number);
        if (number > largest) largest = number;
    }
    // The host has a limited number of selection sets, so the set is released once the names are
    // read.
    acedSSFree(set);
    return largest + 1;
}

void GetMaxData(CString& name) {
    name.Format(L"%s%d", kCurveAppPrefix, GetMaxData());
}

// Pattern, layer and piece types are the same as in the SelectByApp call of ReadFromDrawing. They
// must stay equal, or a curve would read differently with and without the prepared lookup.
CurvePieces::CurvePieces() : stakemodel::PiecesByApp(kCurveAppPattern, kAxisLayer, kCurvePieceTypes, false) {}

// The drawing is scanned once here and the number is then counted on in memory, which spares a
// search for each curve. Numbers that other code writes during this object's life are not noticed.
CurveNumbers::CurveNumbers() : m_next(GetMaxData()) {}

bool CurveNumbers::WriteExtendData(CQxData& curve) {
    CString name;
    name.Format(L"%s%d", kCurveAppPrefix, m_next);
    // Passing false keeps the name built above; true would make the curve search the drawing for a
    // number of its own.
    if (!curve.WriteExtendData(false, name)) return false;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        AcDbObjectPointer<AcDbEntity> piece(curve.m_qxdyArr[i].entId, AcDb::kForRead);
        // The number is used up once a piece has a type that GetMaxData counts. If no piece has
        // one, m_next stays, just as a new scan would not see this curve.
        if (piece.openStatus() == Acad::eOk && acutWcMatch(piece->isA()->dxfName(), kCurvePieceTypes) == RTNORM) {
            ++m_next;
            break;
        }
    }
    return true;
}

// Moves a point and a direction along the curve, from m_spt and dAng0, through each element in
// turn. GetCurvePointArray advances the point and returns the new direction, so every element
// starts where the one before ended, and stored end points are overwritten by the drawn ones. The
// result is the direction at the end of the curve.
double CQxData::Draw(CString layer, bool fine) {
    const double s = kArrowPixels * DrawingUnitsPerPixel();
    const bool arcs = SpiralsUseArcs();
    AcGePoint2d point(m_spt.x, m_spt.y);
    double direction = dAng0;
    int arcsDrawn = 0, spiralsDrawn = 0;
    const INT_PTR count = m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const int turn = ElementTurn(i);
        CQxdy& element = m_qxdyArr[i];
        element.arrowPts.setLogicalLength(0);
        // An element without length gets no entity and does not count for the colours; its arrow
        // has already been emptied above.
        if (element.L == 0) continue;
        // The colour is taken before the counters rise, so spiral, arc, spiral pass 0, 0 and 1 as
        // their counts and get 6, 3 and 4.
        const unsigned short color = ElementColor(element.nType, arcsDrawn, spiralsDrawn);
        if (element.nType == 1) ++arcsDrawn;
        if (element.nType == 2) ++spiralsDrawn;
        element.spt.set(point.x, point.y, 0);
        AcGePoint2dArray points;
        AcGeDoubleArray bulges;
        const double before = direction;
        direction =
            element.GetCurvePointArray(point, direction, turn, points, fine, arcs ? &bulges : nullptr);
        AcDbObjectId id;
        // The entity id changes only when drawing succeeded; otherwise the element keeps the id it
        // had.
        if (element.Draw(points, color, layer, id, arcs ? &bulges : nullptr)) element.entId = id;
        element.ept.set(point.x, point.y, 0);
        m_ept = element.ept;
        FillArrow(element, before, direction, s);
    }
    return direction;
}

// Every piece gets its nIndex as 1070 [0]. The first piece also carries the header: curve kind and
// IP kind as 1070 [1] and [2], and the traverse points as 1011 items. Spirals add their radii and
// parameter. For_GetQxData reads this same layout, so both must change together. Kind 0, a plain
// line, is refused.
bool CQxData::WriteExtendData(bool newNumber, CString name) {
    if (nQxType == 0) return false;
    if (!PiecesPresent(*this)) return false;
    // Replaces the name the caller passed with a fresh one.
    if (newNumber) GetMaxData(name);
    XDataBackup backup;
    // All pieces are copied before the first write, so a failure on the last one can still undo
    // the others.
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i)
        backup.Keep(m_qxdyArr[i].entId, name);
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i) {
        const CQxdy& element = m_qxdyArr[i];
        OxData data(element.entId);
        bool ok = data.SetxData(name, 1070, element.nIndex, 0);
        if (ok && i == 0) {
            ok = data.SetxData(name, 1070, nQxType, 1) && data.SetxData(name, 1070, nJdType, 2);
            // Kinds 6 to 9 store the turn k; the reader asks for item 3 for the same kinds.
            if (ok && nQxType > 5 && nQxType < 10) ok = data.SetxData(name, 1070, k, 3);
            for (int j = 0; ok && j < m_traversePts.length(); ++j) {
                const double point[3] = {m_traversePts[j].x, m_traversePts[j].y, m_traversePts[j].z};
                ok = data.SetxData(name, 1011, point, j);
            }
        }
        if (ok && element.nType == 2)
            ok = data.SetxData(name, 1041, element.R1, 0) && data.SetxData(name, 1041, element.R2, 1) &&
                 data.SetxData(name, 1040, element.A, 0);
        if (!ok) {
            backup.Restore();
            return false;
        }
    }
    return true;
}

// Lays the stake ranges end to end along the pieces. With start 1000 and lengths 30 and 50 the
// pieces get 1000 to 1030 and 1030 to 1080, and end becomes 1080. On failure the earlier data is
// put back and end is not touched. The lengths are measured on the entities, not taken from the
// elements' L.
bool CQxData::WriteStakeData(CString stakeApp, double start, double& end, int direction) {
    if (!PiecesPresent(*this)) return false;
    XDataBackup backup;
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i) {
        backup.Keep(m_qxdyArr[i].entId, stakeApp);
        backup.Keep(m_qxdyArr[i].entId, kPlainStakeApp);
    }
    const bool plainTarget = stakeApp == kPlainStakeApp;
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = m_qxdyArr[i].entId;
        double length = 0;
        bool hasPlain = false;
        {
            // The inner block closes the piece again before the writes below, which need it open
            // for write.
            AcDbObjectPointer<AcDbCurve> piece(id, AcDb::kForRead);
            double param = 0;
            if (piece.openStatus() == Acad::eOk && piece->getEndParam(param) == Acad::eOk)
                piece->getDistAtParam(param, length);
            const RbChain plain(piece.openStatus() == Acad::eOk ? piece->xData(kPlainStakeApp) : nullptr);
            hasPlain = plain != nullptr;
        }
        OxData data(id);
        bool ok = true;
        if (hasPlain && !plainTarget) { // an older plain stake range gives way
            const RbChain none(acutBuildList(1001, kPlainStakeApp, 0));
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            ok = entity.openStatus() == Acad::eOk && entity->setXData(none.get()) == Acad::eOk;
        }
        const double range[3] = {start, start + length, 0};
        ok = ok && data.SetxData(stakeApp, 1010, range, 0);
        // A plain range rewritten under the plain application keeps its road name and direction;
        // just the stakes are renewed. In the other cases both are written, the name taken from
        // the piece's own road data.
        if (ok && !(hasPlain && plainTarget)) {
            CString roadName;
            OxData(id).GetxData(kRoadInfoApp, 1000, roadName, 0);
            ok = data.SetxData(stakeApp, 1000, roadName.GetString(), 0) &&
                 data.SetxData(stakeApp, 1070, direction, 0);
        }
        if (!ok) {
            backup.Restore();
            return false;
        }
        start += length;
    }
    end = start;
    return true;
}

bool CQxData::GetQxData(const ads_name entity, bool mark) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return false;
    return GetQxData(id, mark);
}

// Without a prepared lookup the pieces are searched in the drawing for this one curve.
bool CQxData::GetQxData(AcDbObjectId id, bool mark) {
    return ReadFromDrawing(id, mark, nullptr);
}

bool CQxData::GetQxData(AcDbObjectId id, bool mark, const CurvePieces& pieces) {
    return ReadFromDrawing(id, mark, &pieces);
}

// Collects the pieces that share the entity's curve application, rebuilds the elements from them,
// then turns the curve to run with rising stakes. An entity off the axis layer or without a curve
// application is read by itself as a bare line or arc.
bool CQxData::ReadFromDrawing(AcDbObjectId id, bool mark, const CurvePieces* found) {
    m_qxdyArr.RemoveAll();
    CString app;
    AcDbObjectIdArray pieces;
    bool onAxis = false;
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        onAxis = entity.openStatus() == Acad::eOk && CString(entity->layer()).CompareNoCase(kAxisLayer) == 0;
    }
    if (onAxis && AppOf(id, kCurveAppPattern, app))
        pieces = found != nullptr ? found->Of(app) : stakemodel::SelectByApp(app, kAxisLayer, kCurvePieceTypes, false);
    bool read = false;
    if (pieces.isEmpty()) {
        read = For_GetQxData(id);
    } else if (pieces.length() == 1) {
        AcDbObjectPointer<AcDbCurve> piece(pieces[0], AcDb::kForRead);
        if (piece.openStatus() != Acad::eOk) {
            acutPrintf(L"\n 不能打开曲线");
            return false;
        }
        piece.close();
        read = For_GetQxData(pieces, app, mark);
    } else {
        read = For_GetQxData(pieces, app, mark);
    }
    if (!read || m_qxdyArr.IsEmpty()) return false;

    // A road with stakes: the curve runs the way its stakes rise.
    CString stakeApp;
    const AcDbObjectId first = m_qxdyArr[0].entId;
    double x0 = 0;
    // The pattern also matches the plain application itself. Without a stake range on the first
    // piece the curve keeps the direction it was read in.
    if (AppOf(first, L"DOZI_*", stakeApp) && DrawingStakeX(first, stakeApp, x0)) {
        // The name is used as a search pattern from here on, so wildcard characters inside it must
        // be taken literally.
        const CString escaped = stakemodel::EscapeWildcards(stakeApp);
        bool reverse = false;
        if (m_qxdyArr.GetSize() == 1) {
            const CQxdy& element = m_qxdyArr[0];
            // ptSearch gets the id and the point as variables and hands the neighbour back in the
            // id, so copies are passed and the element stays as it is.
            AcDbObjectId before = first, after = first;
            AcGePoint3d atStart = element.spt, atEnd = element.ept;
            double x1 = 0;
            if (CurvePub::ptSearch(before, atStart, L"AXIS", escaped, false)) {
                // The neighbour at the start should have the lower stake. If this piece begins at
                // 100 and that neighbour at 150, the stakes fall along the curve and it is
                // reversed.
                reverse = DrawingStakeX(before, stakeApp, x1) && x0 < x1;
            } else if (CurvePub::ptSearch(after, atEnd, L"AXIS", escaped, false)) {
                // At the end the test is the opposite: 100 here and 50 on the neighbour means
                // reversing.
                reverse = DrawingStakeX(after, stakeApp, x1) && x0 > x1;
            } else {
                // With no neighbour the direction flag that WriteStakeData stored decides, and a
                // missing flag counts as 1.
                int flag = 1;
                OxData data(first);
                if (!ReadItem(data, stakeApp, 1070, 0, flag)) flag = 1;
                AcGePoint3d s, e, m;
                double angle = 0;
                if (CurvePub::GetCurvePt(id, s, e, m) && CurvePub::GetAngAtPt(id, s, angle)) {
                    // With flag 1 the curve must not start westward, with another flag it must.
                    // Flag 1 and a start direction of 180 degrees reverses, 30 degrees does not.
                    // Exactly 90 and 270 degrees are not westward.
                    const bool westward = angle > ge::kPi / 2 && angle < 3 * ge::kPi / 2;
                    reverse = (westward && flag == 1) || (!westward && flag != 1);
                }
            }
        } else {
            double x1 = 0;
            // Two pieces of the same curve are enough: stakes 100 then 130 keep the order, 130
            // then 100 reverse it.
            reverse = DrawingStakeX(m_qxdyArr[1].entId, stakeApp, x1) && x0 > x1;
        }
        if (reverse) Reverse();
    }
    // The ends and the start stake are taken after the reversal, because another element may now
    // be first.
    m_spt = m_qxdyArr[0].spt;
    m_ept = m_qxdyArr[m_qxdyArr.GetUpperBound()].ept;
    double startStake = 0, endStake = 0;
    if (DL::GetStakeFromEnt(m_qxdyArr[0].entId, startStake, endStake)) dStartStk = startStake;
    return true;
}

// Reads a single entity without curve data. An arc becomes a one-arc curve with an IP, a line
// becomes kind 0 with just a direction, and other entities are refused.
bool CQxData::For_GetQxData(AcDbObjectId id) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) {
        acutPrintf(L"\n不能打开曲线。");
        return false;
    }
    CQxdy element;
    element.nIndex = -1;
    curve->getStartPoint(element.spt);
    curve->getEndPoint(element.ept);
    element.entId = id;
    double param = 0, length = 0;
    curve->getEndParam(param);
    curve->getDistAtParam(param, length);
    element.L = std::fabs(length);
    m_spt = element.spt;
    m_ept = element.ept;
    double startStake = 0, endStake = 0;
    if (DL::GetStakeFromEnt(id, startStake, endStake)) dStartStk = startStake;

    if (const AcDbArc* arc = AcDbArc::cast(curve.object())) {
        element.nType = 1;
        element.R1 = element.R2 = arc->radius();
        m_qxdyArr.Add(element);
        const AcGeVector3d from = element.spt - arc->center(), to = element.ept - arc->center();
        // The swept angle is the end radius direction less the start one, normalized: from 0 to 90
        // degrees it is 90. It must be known before the choice between a simple and a turn-back
        // curve below.
        dTurnAng1 = ge::normalizeAngle(ge::angleOf(to.x, to.y) - ge::angleOf(from.x, from.y));
        AcGeVector3d startTangent, endTangent;
        AcGePoint3d ip;
        // A half circle ends here, since its end tangents never meet.
        if (curve->getFirstDeriv(element.spt, startTangent) != Acad::eOk ||
            curve->getFirstDeriv(element.ept, endTangent) != Acad::eOk ||
            !DrawingTangentsMeet(element.spt, startTangent, element.ept, endTangent, ip)) {
            acutPrintf(L"\n不能计算交点。");
            return false;
        }
        nJdType = 1;
        // Past 180 degrees the tangents meet on the other side of the arc, so the traverse runs
        // IP, start, end, IP instead of start, IP, IP, end.
        const bool turnBack = dTurnAng1 > ge::kPi;
        nQxType = turnBack ? 12 : 1;
        const AcGePoint3d points[] = {turnBack ? ip : element.spt, turnBack ? element.spt : ip,
                                      turnBack ? element.ept : ip, turnBack ? ip : element.ept};
        for (const AcGePoint3d& point : points)
            m_traversePts.append(point);
        CalcJd();
        return true;
    }
    if (AcDbLine::cast(curve.object()) != nullptr) {
        element.nType = 0;
        m_qxdyArr.Add(element);
        nJdType = 0;
        nQxType = 0;
        dAng0 = ge::angleOf(element.ept.x - element.spt.x, element.ept.y - element.spt.y);
        return true;
    }
    return false;
}

// Rebuilds a curve from its tagged pieces: first the geometry and items of each piece, then the
// order by index, then the IP or start direction, and last the sense of each piece. The pieces may
// come in any order. A missing required item ends the reading with false.
bool CQxData::For_GetQxData(const AcDbObjectIdArray& ids, CString name, bool mark) {
    if (ids.isEmpty()) return false;
    bool headerRead = false;
    for (int n = 0; n < ids.length(); ++n) {
        const AcDbObjectId id = ids[n];
        CQxdy element;
        int kind = 0;
        {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) {
                acutPrintf(L"\n 不能打开曲线");
                return false;
            }
            curve->getStartPoint(element.spt);
            curve->getEndPoint(element.ept);
            double param = 0;
            curve->getEndParam(param);
            curve->getDistAtParam(param, element.L);
            element.A = 0;
            if (const AcDbArc* arc = AcDbArc::cast(curve.object())) {
                kind = 1;
                element.R1 = element.R2 = arc->radius();
            } else if (AcDbPolyline::cast(curve.object()) != nullptr) {
                kind = 2;
            }
        }
        OxData data(id);
        if (!ReadItem(data, name, 1070, 0, element.nIndex)) {
            acutPrintf(L"\n 不能取1070");
            return false;
        }
        const int pieceCount = ids.length();
        // The header sits on the piece with index 1, or with index -1 when the curve has a single
        // piece. The loop meets pieces in no set order, so each one is tested until the header is
        // found.
        if (!headerRead &&
            ((pieceCount > 1 && element.nIndex == 1) || (pieceCount == 1 && element.nIndex == -1))) {
            if (!ReadItem(data, name, 1070, 1, nQxType)) {
                acutPrintf(L"\n 不能取1070");
                return false;
            }
            // A lone piece cannot be an S or C pair. The kind changes before k and the points are
            // read, so the lines below already treat it as kind 10: no k, and four or six points.
            if ((nQxType == 7 || nQxType == 8) && element.nIndex == -1) nQxType = 10;
            if (!ReadItem(data, name, 1070, 2, nJdType)) {
                acutPrintf(L"\n 不能取1070");
                return false;
            }
            if (nQxType > 5 && nQxType < 10) ReadItem(data, name, 1070, 3, k);
            // The arc-arc kinds keep eight points whatever their IP kind.
            const int points = nQxType == 7 || nQxType == 8 ? 8 : nJdType == 1 ? 4 : 6;
            for (int j = 0; j < points; ++j) {
                double point[3] = {0, 0, 0};
                if (!ReadItem(data, name, 1011, j, point)) {
                    acutPrintf(L"\n 不能取1011");
                    return false;
                }
                m_traversePts.append(AcGePoint3d(point[0], point[1], point[2]));
            }
            headerRead = true;
        }
        if (kind == 2) {
            // Two radii are taken as they are. With three the first is skipped: 500, 800 and 300
            // give R1 = 800 and R2 = 300. Fewer than two is an error.
            double radii[3] = {0, 0, 0};
            int found = 0;
            while (found < 3 && ReadItem(data, name, 1041, found, radii[found]))
                ++found;
            if (found == 3) {
                element.R1 = radii[1];
                element.R2 = radii[2];
            } else if (found == 2) {
                element.R1 = radii[0];
                element.R2 = radii[1];
            } else {
                acutPrintf(L"\n 不能取1041");
                return false;
            }
            // Radii that count as infinite get one common finite value, so the spiral formulas
            // below can calculate with them.
            if (IsInfinite(element.R1)) element.R1 = 1e8;
            if (IsInfinite(element.R2)) element.R2 = 1e8;
            double parameter = 0;
            // A stored parameter takes precedence, and the length follows from it rather than from
            // the drawn polyline. Without one the measured length gives the parameter.
            if (ReadItem(data, name, 1040, 0, parameter)) {
                element.A = parameter;
                element.L = GetSpiralPara(parameter, element.R1, element.R2, Parameter);
            } else {
                element.A = GetSpiralPara(element.L, element.R1, element.R2, Length);
            }
        }
        element.entId = id;
        element.nType = kind;
        m_qxdyArr.Add(element);
    }
    if (nJdType != 1 && nJdType != 2) return false;
    const INT_PTR n = m_qxdyArr.GetSize();
    if (n == 0) return false;

    // Numbered pieces ascending, the negative ones (the last) after them.
    for (INT_PTR i = 1; i < n; ++i)
        for (INT_PTR j = n - 1; j >= i; --j) {
            const int a = m_qxdyArr[j - 1].nIndex, b = m_qxdyArr[j].nIndex;
            // Indices 2, -3, 1 become 2, 1, -3 and then 1, 2, -3 in the first pass. A positive
            // index before a negative one has a negative product and stays.
            if (a < 0 || (a * b > 0 && a > b)) std::swap(m_qxdyArr[j - 1], m_qxdyArr[j]);
        }
    if (n == 1 && nQxType == 10 && m_qxdyArr[0].nType == 1) nQxType = 1;

    // The S and C pairs have no IP to calculate; their start direction is that of the first two
    // traverse points. The other kinds need CalcJd to succeed.
    if (nQxType == 7 || nQxType == 8) {
        if (m_traversePts.length() > 1) {
            const AcGeVector3d d = m_traversePts[1] - m_traversePts[0];
            dAng0 = ge::angleOf(d.x, d.y);
        }
    } else if (!CalcJd()) {
        // Only on request are the pieces coloured red and the user told; other callers just get
        // false.
        if (mark) {
            for (INT_PTR i = 0; i < n; ++i) {
                AcDbObjectPointer<AcDbEntity> piece(m_qxdyArr[i].entId, AcDb::kForWrite);
                if (piece.openStatus() == Acad::eOk) piece->setColorIndex(1);
            }
            MessageBox(adsw_acadMainWnd(), L"\n 不能求取曲线交点,请检查红色标识的曲线信息是否被破坏!",
                       L"Tarvel提示", MB_OK | MB_ICONERROR);
        }
        return false;
    }

    // A piece drawn against the curve's turn.
    bool reverse = false;
    for (INT_PTR i = 0; i < n; ++i) {
        CQxdy& element = m_qxdyArr[i];
        AcDbObjectPointer<AcDbCurve> curve(element.entId, AcDb::kForRead);
        AcGeVector3d tangent;
        if (curve.openStatus() != Acad::eOk || curve->getFirstDeriv(element.spt, tangent) != Acad::eOk)
            continue;
        // The chord lies on the side of the start tangent towards which the piece bends, so
        // comparing the two directions gives the turn as drawn, in the same sign as k.
        const AcGeVector3d chord = element.ept - element.spt;
        const int side =
            KV::IsDirectAngles(ge::angleOf(tangent.x, tangent.y), ge::angleOf(chord.x, chord.y)) ? -1 : 1;
        if (side == k) continue;
        // For these kinds one piece against the turn shows that the whole curve was read
        // backwards, so the search stops and the curve is reversed once after the loop.
        if ((nQxType == 12 && element.nType == 2) || (nQxType == 7 && i != 1) || nQxType == 8) {
            reverse = true;
            break;
        }
        // The second spiral of an S bends against k by nature, as ElementTurn has it, so its ends
        // stay. For the remaining pieces the entity was merely drawn from the far end, and
        // swapping its end points is enough.
        if (nQxType == 7 && i == 1) continue;
        std::swap(element.spt, element.ept);
    }
    if (reverse) Reverse();
    return true;
}

} // namespace HhQx
