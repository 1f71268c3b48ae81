// The route labeller's drawing: the curve feature points with their two text
// lines, leader and dot; the spiral parameter texts; the element tangent
// intersection points with their running names.
#include "rampmarks/labels/routelabels.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "drafting/entcreate.h"

#include "base/crt.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <vector>

namespace rampmarks {
namespace {

using ge::kPi;

// The prefix and the road's key form the tag that goes to EraseLabels before drawing and to Tag
// afterwards. Both must use the same string, or a new run would not find the labels of the last
// one.
constexpr const wchar_t* kPointTagPrefix = L"DimPCCPoint_";
constexpr const wchar_t* kTangentTagPrefix = L"DimTangentInterPt_";
constexpr const wchar_t* kMiddleName = L"QZ";
// Element kinds of the curve records.
constexpr int kStraight = 0;
constexpr int kArc = 1;
constexpr int kSpiral = 2;
// Line contents of the feature-point style.
constexpr int kLineName = 0;
constexpr int kLineStake = 1;
constexpr int kLineSpiral = 2;

// Works on a trimmed copy because PiecePoints writes the name with a trailing blank; the caller's
// name keeps it.
bool IsMiddle(const CString& name) {
    CString trimmed = name;
    trimmed.Trim();
    return trimmed.CompareNoCase(kMiddleName) == 0;
}

// The distance is taken in space, so points that agree in plan but differ in height are not the
// same.
bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < road::kSamePoint;
}

// The result points into the array and holds only while the array is not changed. Null means that
// no piece has this id, and callers skip the element then.
const SptIdEpt* FindPiece(const CArray<SptIdEpt, SptIdEpt&>& pieces, AcDbObjectId id) {
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        if (pieces[i].id == id) return &pieces[i];
    return nullptr;
}

// The layer from the layer standard, made current; a failure is traced.
void MakeLabelLayer(const wchar_t* layer) {
    // A failure does not stop the caller; drawing goes on with the layer name as given.
    if (!DL::MakeLayer(layer, true)) DebugPrintf(L"\n 创建图层失败! %s", layer);
}

// The spiral value of the style's content: "L=" with the length, "A=" with
// the parameter, n decimals and their trailing zeros.
CString SpiralText(const HhQx::CQxdy& element, int content, int decimals) {
    if (content == 1) return L"L=" + DL::FormatString(element.L, decimals, true);
    return L"A=" + DL::FormatString(element.A, decimals, true);
}

// The leader's angle from the direction at the point: 0 inside the curve,
// 1 outside, 2 left of the route, 3 right; a point without a curve counts
// as turning left.
double LeaderAngle(int position, double direction, bool curveFound, int turn) {
    // A turn of 1 or more is a right-hand curve; 0 and negative values count as left. For
    // direction 0 on a right-hand curve, inside gives -90 degrees and outside +90. The result is
    // never wrapped, and callers rely on it being exactly a quarter turn above or below the
    // direction.
    const bool right = curveFound && turn >= 1;
    switch (position) {
    case 0:
        return right ? direction - kPi / 2 : direction + kPi / 2;
    case 1:
        return right ? direction + kPi / 2 : direction - kPi / 2;
    case 2:
        return direction + kPi / 2;
    case 3:
        return direction - kPi / 2;
    // An unknown position is treated as inside the curve.
    default:
        return right ? direction - kPi / 2 : direction + kPi / 2;
    }
}

// The kind letter of a piece: "Y" arc, "Z" line, "H" polyline (a spiral).
CString PieceKind(AcDbObjectId id) {
    return CStakeDim::GetCurveTypeStr(id);
}

// The name of the junction of two pieces by their kinds.
CString JunctionName(const CString& first, const CString& second, const PPCPointDimStr& names) {
    // The letters are joined in route order, so a line followed by a spiral gives "ZH" and the
    // reverse "HZ".
    const CString pair = first + second;
    if (pair == L"ZH") return names.m_sZH;
    if (pair == L"HZ") return names.m_sHZ;
    if (pair == L"ZY") return names.m_sZY;
    if (pair == L"YZ") return names.m_sYZ;
    if (pair == L"YH") return names.m_sYH;
    if (pair == L"HY") return names.m_sHY;
    // Pairs without an entry in the table keep their letters as the name: two arcs in a row give
    // "YY ".
    return pair + L" ";
}

// Null ids are passed over here, so the drawing methods can collect what they get from the text
// and line calls without testing it.
void Tag(const std::vector<AcDbObjectId>& ids, const CString& tag) {
    if (tag.IsEmpty()) {
        if (!ids.empty()) DebugPrintf(L"\n 道路没有桩号和名称，标注未加标记");
        return;
    }
    for (AcDbObjectId id : ids)
        if (!id.isNull()) YUXDimPub::WriteXData(id, tag.GetString());
}

} // namespace

// --- feature points ---------------------------------------------------------

PPCPointDimStr CDimRoute::PointNames() const {
    INISetting ini(m_sIniPath.GetString());
    const int type = KV::GetSettingInteger(ini, L"字符类型", 0, L"特征点标注字符设置");
    std::vector<PPCPointDimStr> tables;
    CStakeDim::ReadFromXmlFile(m_sXmlPath.GetString(), tables);
    // Sets that the file lacks stay default-constructed, and of two tables with the same name the
    // later one wins. The setting is an index into this array: 0 Chinese, 1 English, 2 custom.
    PPCPointDimStr sets[3];
    const wchar_t* const names[3] = {L"Chinese", L"English", L"Custom"};
    for (const PPCPointDimStr& table : tables)
        for (int i = 0; i < 3; ++i)
            if (table.m_sName.CompareNoCase(names[i]) == 0) sets[i] = table;
    // A setting outside 0 to 2 gives an empty table and must not reach the array.
    if (type >= 0 && type < 3) return sets[type];
    return PPCPointDimStr();
}

void CDimRoute::PiecePoints(const CArray<SptIdEpt, SptIdEpt&>& pieces, const PPCPointDimStr& names,
                            CArray<CStakeDimUnit, CStakeDimUnit&>& points) const {
    // Builds the points in route order for a road without stakes. The pieces Z, H, Y, H, Z give
    // ZH, HY, QZ, YH, HZ: an arc adds its middle before the junction at its end, and the last
    // piece has no junction.
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const CString kind = PieceKind(pieces[i].id);
        if (kind == L"Y") {
            // The middle gets no coordinates here; DimPCCPoint fills them in from the arc's
            // entity.
            CStakeDimUnit middle;
            middle.m_sPointName = L"QZ ";
            middle.m_idAxis = pieces[i].id;
            points.Add(middle);
        }
        if (i + 1 >= pieces.GetSize()) continue;
        const CString next = PieceKind(pieces[i + 1].id);
        // A piece of unknown kind cannot name a junction, so the points on both sides of it are
        // left out.
        if (kind.IsEmpty() || next.IsEmpty()) continue;
        CStakeDimUnit junction;
        junction.m_sPointName = JunctionName(kind, next, names);
        junction.m_pt = pieces[i].ept;
        // The junction belongs to the piece that ends there. GetDimText relies on this to tell the
        // element before the point from the one after it.
        junction.m_idAxis = pieces[i].id;
        points.Add(junction);
    }
}

// Replaces the road's feature-point labels: collects the points, finds the direction and label
// side at each, then draws two text lines and, as the style asks, leader and dot. All the new ids
// are tagged together at the end.
bool CDimRoute::DimPCCPoint() {
    CArray<SptIdEpt, SptIdEpt&> pieces;
    if (!CurvePub::CurveSearch(m_roadId, pieces, false, CString())) {
        DebugPrintf(L"\n CurveSearch:Error!");
        return false;
    }
    MakeLabelLayer(kPointLayer);
    const CString key = RoadKey();
    const CString tag = key.IsEmpty() ? CString() : kPointTagPrefix + key;
    // Runs only after the search for pieces has succeeded, so a failed search leaves the old
    // labels in place.
    EraseLabels(tag, kPointLayer);

    const PPCPointDimStr names = PointNames();
    CString app = L"DOZI_*";
    // Decides where the points come from. With stake data they arrive with position and angle;
    // without it both have to be worked out from the pieces in the loop below.
    const bool staked = KV::GetEntAppName(m_roadId, app);
    CArray<CStakeDimUnit, CStakeDimUnit&> points;
    if (staked) {
        CStakeDim stakes(m_roadId, false);
        stakes.GetPqxTeZhengZhuang(pieces, points, names);
    } else {
        PiecePoints(pieces, names, points);
    }

    const DimPCCPointStyle& style = m_pointStyle;
    const double s = m_dScale, t = m_dTextHeight, d = style.distance, h = s;
    const bool square = style.direction == 1;
    std::vector<AcDbObjectId> drawn;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        CStakeDimUnit& point = points[i];
        const bool middle = IsMiddle(point.m_sPointName);
        if (middle && style.labelMidpoint != 1) continue;
        double m = point.m_dAng;
        if (!staked) {
            if (middle) {
                AcGePoint3d start, end, mid;
                if (CurvePub::GetCurvePt(point.m_idAxis, start, end, mid)) point.m_pt = mid;
            }
            const SptIdEpt* piece = FindPiece(pieces, point.m_idAxis);
            if (piece == nullptr) {
                DebugPrintf(L"\n 第%d个曲线 实体不存在", static_cast<int>(i));
                continue;
            }
            CurvePub::GetAngAtPt(*piece, point.m_pt, m);
        }
        const AcGePoint3d at = point.m_pt;
        double o = 0;
        // These two sides are fixed to the route's direction, so the turn of the curve is neither
        // needed nor looked up.
        if (style.position == 2 || style.position == 3) {
            o = LeaderAngle(style.position, m, false, 0);
        } else {
            AcGePoint3d sidePoint = at;
            if (middle) {
                AcGePoint3d start, end, mid;
                // GetTurnSide matches only the ends of elements, and the middle of an arc is not
                // one. The arc's end point stands in for it.
                if (CurvePub::GetCurvePt(point.m_idAxis, start, end, mid)) sidePoint = end;
            }
            int turn = 0;
            const bool found = GetTurnSide(sidePoint, turn);
            o = LeaderAngle(style.position, m, found, turn);
        }
        // Parallel text needs room for the line between base and route: its height t and a gap of
        // s. With d = 5, s = 1, t = 3 the base is 9 away, that line spans 8 to 5, and so the text
        // keeps the distance d * s = 5.
        const AcGePoint3d base = ge::polar(at, o, square ? d * s : d * s + t + s);
        const CString line1 = GetDimText(point, true);
        const CString line2 = GetDimText(point, false);
        // Placed before any drawing, so a point with no text gets no leader or dot either.
        if (line1.IsEmpty() && line2.IsEmpty()) continue;

        AcGePoint3d p1, p2;
        double rotation = m;
        DL::Justify j1 = DL::kBottomLeft, j2 = DL::kTopLeft;
        // The two angles can be compared directly because LeaderAngle adds or takes off a quarter
        // turn without wrapping: for m = 3 the left side is about 4.57, still the larger.
        const bool leftOfRoute = m + road::kSameDirection < o;
        // The text reads from the left of the route to the right, with its top pointing along the
        // route; the first line therefore sits ahead of the leader and the second behind it. On
        // the left side it is justified right, so that it ends at the base and extends away from
        // the road.
        if (square && style.facing == 1) {
            p1 = ge::polar(base, m, h);
            p2 = ge::polar(base, m - kPi, h);
            rotation = m - kPi / 2;
            if (leftOfRoute) {
                j1 = DL::kBottomRight;
                j2 = DL::kTopRight;
            }
        } else if (square) {
            // The opposite reading direction turns the text's top backwards, so the two lines
            // change places and the right side is now the one that needs right justification.
            p1 = ge::polar(base, m - kPi, h);
            p2 = ge::polar(base, m, h);
            rotation = m + kPi / 2;
            if (!leftOfRoute) {
                j1 = DL::kBottomRight;
                j2 = DL::kTopRight;
            }
        } else {
            // On either side of the route the first line ends up left of the base and the second
            // right of it, which keeps the first above the second as the text is read.
            if (o > m + road::kSameDirection) {
                p1 = ge::polar(base, o, h);
                p2 = ge::polar(base, o - kPi, h);
            } else {
                p1 = ge::polar(base, o - kPi, h);
                p2 = ge::polar(base, o, h);
            }
            // Both lines begin one gap past the bend of the leader.
            p1 = ge::polar(p1, m, h);
            p2 = ge::polar(p2, m, h);
        }
        drawn.push_back(DL::Text(line1.GetString(), p1, t, j1, rotation, kPointLayer));
        drawn.push_back(DL::Text(line2.GetString(), p2, t, j2, rotation, kPointLayer));

        if (style.leader == 1) {
            double w1 = 0, w2 = 0;
            DL::GetTextWidth(line1.GetString(), t, w1);
            DL::GetTextWidth(line2.GetString(), t, w2);
            // The leader has to span the longer of the two lines.
            const double w = std::max(w1, w2);
            AcDbObjectId leader;
            // Square to the route, one straight line covers the distance and the text: d = 5, s =
            // 1 and a width of 12 give 17. Parallel, the leader goes out to the base, bends, and
            // runs under the text for its width and the starting gap h.
            if (square) {
                YUXDimPub::CreateLine(at, ge::polar(at, o, w + d * s), kPointLayer, leader);
            } else {
                AcGePoint3dArray through;
                through.append(at);
                through.append(base);
                through.append(ge::polar(base, m, h + w));
                double width = 0;
                DL::CreatePline(through, width, kPointLayer, leader);
            }
            drawn.push_back(leader);
        }
        if (style.dot == 1) {
            AcDbObjectId dot;
            if (KV::CreateCircle(at, AcGeVector3d::kZAxis, 0.5 * s, dot)) {
                DL::SetToLayer(dot, kPointLayer, 256);
                drawn.push_back(dot);
            }
        }
    }
    Tag(drawn, tag);
    return true;
}

// Returns an empty string when the style's content does not apply to the point; DimPCCPoint drops
// a point only if both lines are empty. A middle point shows its arc's radius whatever content the
// style sets.
CString CDimRoute::GetDimText(const CStakeDimUnit& point, bool firstLine) const {
    CString text;
    if (IsMiddle(point.m_sPointName)) {
        for (INT_PTR i = 0; i < m_curves.GetSize(); ++i)
            for (INT_PTR j = 0; j < m_curves[i].m_qxdyArr.GetSize(); ++j) {
                const HhQx::CQxdy& element = m_curves[i].m_qxdyArr[j];
                if (element.nType == kArc && element.entId == point.m_idAxis)
                    text = L"R=" + DL::FormatString(element.R1, m_nPrec, true);
            }
        return text;
    }
    switch (firstLine ? m_pointStyle.firstLine : m_pointStyle.secondLine) {
    case kLineName:
        return point.m_sPointName;
    case kLineStake: {
        CString app = L"DOZI_*";
        // The stake is written only if the point's entity carries stake data; otherwise the line
        // stays empty.
        if (!KV::GetEntAppName(point.m_idAxis, app)) return text;
        CString letter;
        // The stake is first converted through the broken chain, so the label shows the adjusted
        // value and not the one stored in the point.
        const double written = m_brokenChain.AdjustStake(point.m_dStake, letter);
        return DL::StakeToDimStr(written, nullptr, CString(), CString());
    }
    case kLineSpiral:
        for (INT_PTR i = 0; i < m_curves.GetSize(); ++i)
            for (INT_PTR j = 0; j < m_curves[i].m_qxdyArr.GetSize(); ++j) {
                const HhQx::CQxdy& element = m_curves[i].m_qxdyArr[j];
                if (element.nType != kSpiral) continue;
                // The second line looks at the point's own element, the first at another spiral
                // touching the point. For points from PiecePoints this means that at ZH the spiral
                // after the point fills the first line, and at HZ the spiral before it fills the
                // second.
                const bool match = firstLine ? element.entId != point.m_idAxis &&
                                                   (SamePoint(element.spt, point.m_pt) ||
                                                    SamePoint(element.ept, point.m_pt))
                                             : element.entId == point.m_idAxis;
                if (match) text = SpiralText(element, m_pointStyle.spiralContent, m_nPrec);
            }
        return text;
    default:
        return text;
    }
}

// Finds the first element that starts or ends at the point and reports the turn of its curve.
// Where two curves share a point the earlier one decides. Without a match side is left as it was,
// so callers go by the result.
bool CDimRoute::GetTurnSide(const AcGePoint3d& point, int& side) const {
    for (INT_PTR i = 0; i < m_curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = m_curves[i];
        if (curve.nQxType == 0 || curve.m_qxdyArr.GetSize() == 0) continue;
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            const HhQx::CQxdy& element = curve.m_qxdyArr[j];
            if (SamePoint(element.spt, point) || SamePoint(element.ept, point)) {
                side = curve.k;
                return true;
            }
        }
    }
    return false;
}

// --- spiral parameters ------------------------------------------------------

bool CDimRoute::DimSpiralParam() {
    CArray<SptIdEpt, SptIdEpt&> pieces;
    if (!CurvePub::CurveSearch(m_roadId, pieces, false, CString())) {
        DebugPrintf(L"\n CurveSearch:Error!");
        return false;
    }
    MakeLabelLayer(kSpiralLayer);
    const CString key = RoadKey();
    const CString tag = key.IsEmpty() ? CString() : kSpiralTextPrefix + key;
    EraseLabels(tag, kSpiralLayer);

    const SpiralParamStyle& style = m_spiralStyle;
    const double s = m_dScale, t = m_dTextHeight, d = style.distance;
    std::vector<AcDbObjectId> drawn;
    for (INT_PTR i = 0; i < m_curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = m_curves[i];
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            const HhQx::CQxdy& element = curve.m_qxdyArr[j];
            if (element.nType != kSpiral) continue;
            AcGePoint3d start, end, mid;
            CurvePub::GetCurvePt(element.entId, start, end, mid);
            const SptIdEpt* piece = FindPiece(pieces, element.entId);
            if (piece == nullptr) {
                DebugPrintf(L"\n 第%d个曲线 实体不存在", static_cast<int>(i));
                continue;
            }
            double m = 0;
            CurvePub::GetAngAtPt(*piece, mid, m);
            // The curve is known here, so its turn is passed on directly, with no lookup by point
            // as for the feature points.
            const double o = LeaderAngle(style.position, m, true, curve.k);
            const AcGePoint3d at = ge::polar(mid, o, d * s);
            const CString text = SpiralText(element, style.spiralContent, m_nPrec);
            const bool leftOfRoute = m + road::kSameDirection < o;
            double rotation = m;
            // The justification is chosen so that the text grows away from the spiral: parallel
            // text stands on the point when left of the route and hangs from it when right.
            DL::Justify justify = leftOfRoute ? DL::kBottomLeft : DL::kTopLeft;
            // Square text running to the left starts at the point on the left side and ends there
            // on the right side. With the other facing, below, the two are exchanged.
            if (style.direction == 1 && style.facing == 0) {
                rotation = m + kPi / 2;
                justify = leftOfRoute ? DL::kBottomLeft : DL::kBottomRight;
            } else if (style.direction == 1) {
                rotation = m - kPi / 2;
                justify = leftOfRoute ? DL::kBottomRight : DL::kBottomLeft;
            }
            drawn.push_back(DL::Text(text.GetString(), at, t, justify, rotation, kSpiralLayer));
        }
    }
    Tag(drawn, tag);
    return true;
}

// --- element tangent intersection points ------------------------------------

bool CDimRoute::DimTangentInterPt() {
    CArray<SptIdEpt, SptIdEpt&> pieces;
    if (!CurvePub::CurveSearch(m_roadId, pieces, false, CString())) {
        DebugPrintf(L"\n CurveSearch:Error!");
        return false;
    }
    MakeLabelLayer(kTangentLayer);
    const CString key = RoadKey();
    const CString tag = key.IsEmpty() ? CString() : kTangentTagPrefix + key;
    EraseLabels(tag, kTangentLayer);

    CRoadStake stakes;
    const bool staked = stakes.Set(m_roadId, false);
    const double s = m_dScale, t = m_dTextHeight;
    // The counters run through the whole route and not per curve, and arcs and spirals are
    // numbered apart.
    int arcs = 0, spirals = 0;
    std::vector<AcDbObjectId> drawn;
    for (INT_PTR i = 0; i < m_curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = m_curves[i];
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            const HhQx::CQxdy& element = curve.m_qxdyArr[j];
            if (element.nType == kStraight) continue;
            const SptIdEpt* piece = FindPiece(pieces, element.entId);
            if (piece == nullptr) {
                DebugPrintf(L"\n 第%d个曲线 实体不存在", static_cast<int>(i));
                continue;
            }
            double a1 = 0, a2 = 0;
            CurvePub::GetAngAtPt(*piece, piece->spt, a1);
            CurvePub::GetAngAtPt(*piece, piece->ept, a2);
            // These are unbounded lines, so they meet ahead of the start and behind the end of the
            // element alike. The tangents of a half circle are parallel and have no such point;
            // the element is then traced and skipped.
            const AcGeLine3d entry(piece->spt, ge::directionAt(a1));
            const AcGeLine3d exit(piece->ept, ge::directionAt(a2));
            AcGePoint3d meet;
            if (!entry.intersectWith(exit, meet, ge::kCurveTol)) {
                DebugPrintf(L"\n 第%d个曲线%d个实体 计算切交点失败!", static_cast<int>(i), static_cast<int>(j));
                continue;
            }
            AcDbObjectId first, second;
            YUXDimPub::CreateLine(piece->spt, meet, kTangentLayer, first);
            YUXDimPub::CreateLine(piece->ept, meet, kTangentLayer, second);
            drawn.push_back(first);
            drawn.push_back(second);
            // The number is taken only once an intersection exists. With three arcs of which the
            // second has none, the names are YJD1 and YJD2.
            CString name;
            if (element.nType == kArc)
                name.Format(L"YJD%d", ++arcs);
            else
                name.Format(L"HJD%d", ++spirals);
            AcDbCurve* entity = nullptr;
            // Opening through an AcDbCurve pointer fails for an entity of another class, so no
            // cast is needed before the closest point is asked for.
            if (acdbOpenObject(entity, element.entId, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d closest;
            const bool near = entity->getClosestPointTo(meet, closest, false) == Acad::eOk;
            entity->close();
            if (!near) continue;
            double r = 0;
            // The name is turned to the direction of the element at the point nearest to the
            // intersection; for a road with stakes the angle is then asked from the stake data.
            CurvePub::GetAngAtPt(*piece, closest, r);
            if (staked) stakes.GetRoadAng(piece->id, closest, r);
            const AcGeVector3d away = meet - closest;
            // An intersection lying on the element gives no direction in which to move the name,
            // and a vector without length cannot be normalised.
            if (away.length() < road::kSamePoint) continue;
            // The text is centred on this point, so half its height is added to the gap. With t =
            // 3 and s = 1 the centre lies 2 beyond the intersection and the near edge of the text
            // 0.5 from it.
            const AcGePoint3d at = meet + away.normal() * (0.5 * t + 0.5 * s);
            drawn.push_back(DL::Text(name.GetString(), at, t, DL::kMidCenter, r, kTangentLayer));
        }
    }
    Tag(drawn, tag);
    return true;
}

} // namespace rampmarks
