// The traverse design's working list, IP texts and drawing-side steps.
#include "routeplan/traverse/traversedesign.h"

#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/curveunitdesign.h"
#include "routeplan/curves/roadredraw.h"
#include "routeplan/curves/traversepick.h"
#include "routeplan/tables/curvecalc.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/curves/ipwriter.h"
#include "roadcore/curves/recordcheck.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "roadcore/update/dynupdate.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "win/files.h"
#include "win/msgbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"

#include <cmath>
#include <memory>

namespace {

using HhQx::CQxData;
using HhQx::CurveArray;

// The square searched around a turning point for its lines (drawing units).
constexpr double kTurnSearchSide = 0.1;

// Computed on a copy, which leaves the caller's record untouched.
double EndDirection(const CQxData& record) {
    CQxData copy(record);
    return ge::normalizeAngle(copy.CalcEndAngle());
}

bool HasCurve(const CQxData& record) {
    return record.nQxType != 0;
}

// The smaller way round between two directions, from 0 to pi: 350° and 10° are 20° apart, not
// 340°.
double AngleGap(double a, double b) {
    const double d = ge::normalizeAngle(a - b);
    return d > ge::kPi ? ge::kTwoPi - d : d;
}

AcGePoint3d Mid(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + (b - a) * 0.5;
}

double DirectionOf(const AcGePoint3d& from, const AcGePoint3d& to) {
    return ge::angleOf(to.x - from.x, to.y - from.y);
}

bool OnAxisLayer(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    return CString(entity->layer()).CompareNoCase(L"AXIS") == 0;
}

// The ids of the road's stake pieces on "Axis".
void SelectStakePieces(const CString& stakeCode, AcDbObjectIdArray& ids) {
    // Selection filters read names as patterns, so wildcard characters in the stake code are
    // escaped to match literally.
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode);
    modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,*POLYLINE,ARC", 8, L"Axis", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return;
    set.asArray(ids);
}

// Null ids are passed over, so callers can hand in lines that were not found.
void AddOnce(AcDbObjectIdArray& ids, AcDbObjectId id) {
    if (id.isNull()) return;
    for (int i = 0; i < ids.length(); ++i)
        if (ids[i] == id) return;
    ids.append(id);
}

// The name is cleared first, so after false it is a null name and not leftover data.
bool NameOf(AcDbObjectId id, ads_name& name) {
    name[0] = name[1] = 0;
    return !id.isNull() && acdbGetAdsName(name, id) == Acad::eOk;
}

} // namespace

void ReverseCurveList(CurveArray& list) {
    // Both steps are needed: the order of the records is turned and each record is itself
    // reversed, so A, B, C become C, B, A, each running backwards.
    const INT_PTR n = list.GetSize();
    CurveArray reversed;
    for (INT_PTR i = n - 1; i >= 0; --i) {
        CQxData record(list[i]);
        record.Reverse();
        reversed.Add(record);
    }
    list.RemoveAll();
    list.Append(reversed);
}

// Curves are copied as they are. A straight gives an IP just where its direction breaks from the
// end of the record before it. The two arrays must be different ones, since working is emptied
// before read is used.
void BuildWorkingIPList(const CurveArray& read, CurveArray& working, TraverseEnds& ends) {
    working.RemoveAll();
    ends = TraverseEnds{};
    if (read.GetSize() == 0) return;
    const CQxData& first = read[0];
    const CQxData& last = read[read.GetSize() - 1];
    ends.start = first.m_spt;
    ends.end = last.m_ept;
    if (first.m_qxdyArr.GetSize() > 0) ends.firstElement = first.m_qxdyArr[0].entId;
    if (last.m_qxdyArr.GetSize() > 0) ends.lastElement = last.m_qxdyArr[last.m_qxdyArr.GetSize() - 1].entId;
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        const CQxData& record = read[i];
        if (HasCurve(record)) {
            working.Add(record);
            continue;
        }
        // The first straight has nothing before it to turn from.
        if (i == 0) continue;
        const double direction = ge::normalizeAngle(record.dAng0);
        const double before = EndDirection(read[i - 1]);
        // A straight that continues the previous direction, or runs exactly back along it, makes
        // no turning point. A straight that leaves a curve tangentially falls under the first
        // test.
        if (AngleGap(direction, before) <= kTurningPointAngle) continue;
        if (AngleGap(before, ge::normalizeAngle(direction + ge::kPi)) <= kTurningPointAngle) continue;
        CQxData turn(record);
        turn.nJdType = 1;
        // A turning point has no extent, so start, end and IP coincide at the start of the
        // straight. dAng0, copied from the straight, remains the outgoing direction, which
        // FindAdjacentAxisLines relies on.
        turn.m_spt = turn.m_ept = turn.m_jd = record.m_spt;
        double angle = ge::normalizeAngle(direction - before);
        // Brings the turn into 0 to pi: from 10° to 350° the difference is 340°, and the turn is
        // 20°.
        if (angle > ge::kPi) angle = ge::kTwoPi - angle;
        turn.dTurnAng1 = angle;
        turn.k = KV::IsDirectAngles(before, direction) ? -1 : 1;
        turn.m_qxdyArr.RemoveAll();
        turn.nQxType = 0;
        working.Add(turn);
    }
}

CString GetCurveTypeName(int code, bool partnerIsNext) {
    static const wchar_t* const kNames[] = {
        L"转折点",
        L"基本型曲线",
        L"凸形曲线",
        L"",
        L"",
        L"",
        L"直圆形曲线",
        L"圆圆S形曲线",
        L"圆圆C形曲线",
        L"圆圆卵形曲线",
        L"积木法曲线",
        L"三单元双交点平曲线",
        L"三单元回头曲线",
        L"五单元平曲线",
        L"五单元回头曲线",
    };
    // Codes 3 to 5 are named by where the partner curve lies, which is why their places in the
    // table are empty.
    if (code >= 3 && code <= 5) return partnerIsNext ? L"与后点成同向复曲线" : L"与前点成同向复曲线";
    if (code < 0 || code > 14) return L"未知类型曲线";
    return kNames[code];
}

CString RadiusText(double radius) {
    return HhQx::IsInfinite(radius) ? CString(L"无穷大") : FormatDoubleTrimZero(radius);
}

// Spirals and arcs are counted separately, so the first arc fills Ly1 whether or not a spiral
// precedes it. Texts without a matching element stay "0"; the radii are not preset that way.
void FillParameterTexts(const CQxData& curve, CurveParamTexts& texts) {
    texts = CurveParamTexts{};
    texts.A1 = texts.A2 = texts.A3 = texts.Ls1 = texts.Ls2 = texts.Ls3 = texts.Ly1 = texts.Ly2 = L"0";
    int spirals = 0;
    int arcs = 0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const HhQx::CQxdy& e = curve.m_qxdyArr[i];
        if (e.nType == 2) {
            ++spirals;
            if (spirals == 1) {
                texts.A1 = FormatDoubleTrimZero(e.A);
                texts.Ls1 = FormatDoubleTrimZero(e.L);
                // A spiral at least this long (metres) is shown with its radius.
                constexpr double kSpiralShown = 0.0001;
                // A provisional radius for curves without an arc: when an arc follows, its own
                // radius overwrites this one.
                if (e.L >= kSpiralShown) texts.R1 = RadiusText(e.R2);
            } else if (spirals == 2) {
                texts.A2 = FormatDoubleTrimZero(e.A);
                texts.Ls2 = FormatDoubleTrimZero(e.L);
            } else if (spirals == 3) {
                texts.A3 = FormatDoubleTrimZero(e.A);
                texts.Ls3 = FormatDoubleTrimZero(e.L);
            }
        } else if (e.nType == 1) {
            ++arcs;
            if (arcs == 1) {
                texts.R1 = RadiusText(e.R1);
                texts.Ly1 = FormatDoubleTrimZero(e.L);
            } else if (arcs == 2) {
                texts.R2 = RadiusText(e.R1);
                texts.Ly2 = FormatDoubleTrimZero(e.L);
            }
        }
    }
}

// A side of -1 reads as left and any other value as right. The angle comes in radians: -1 and pi/4
// give 左转45°.
CString TurnAngleText(int side, double angle) {
    CString text = side == -1 ? L"左转" : L"右转";
    text += FormatDoubleTrimZero(angle * 180.0 / ge::kPi);
    text += L"°";
    return text;
}

// The pattern goes in and the name found comes back in the same string; cutting the five-character
// prefix turns DOZI_K1 into K1. An empty result means the entity has no stake code.
CString StakeCodeOf(AcDbObjectId entity) {
    CString app = L"DOZI_*";
    if (!KV::GetEntAppName(entity, app)) return CString();
    if (app.GetLength() < 5 || app.Left(5).CompareNoCase(L"DOZI_") != 0) return CString();
    return app.Mid(5);
}

// True means at least one line was found, so callers that need both must test each id. The first
// is the line before the curve or IP and the second the one after it.
bool FindAdjacentAxisLines(const CQxData& record, AcDbObjectId& first, AcDbObjectId& second) {
    first.setNull();
    second.setNull();
    AcDbViewTableRecord saved;
    CadView::CCadView::GetCurrentView(saved);
    // Crossing selection works on what the view shows, so the place is zoomed to first. The
    // earlier view is restored at the end.
    CadView::ozm_zm2pt(record.m_spt, record.m_ept);
    if (record.m_qxdyArr.GetSize() > 0) {
        AcDbObjectId a, b;
        HhqxGlobe::SearchLineConnectQX(record, a, b);
        if (!a.isNull() && OnAxisLayer(a)) first = a;
        if (!b.isNull() && OnAxisLayer(b)) second = b;
    } else if (record.nQxType == 0) {
        // Walks round a square centred on the IP and returns to the first corner. For an IP at
        // (100, 100) the corners lie at 99.95 and 100.05.
        const double h = kTurnSearchSide / 2;
        AcGePoint3dArray square;
        AcGePoint3d corner = record.m_jd + AcGeVector3d(h, h, 0);
        square.append(corner);
        corner.x -= kTurnSearchSide;
        square.append(corner);
        corner.y -= kTurnSearchSide;
        square.append(corner);
        corner.x += kTurnSearchSide;
        square.append(corner);
        corner.y += kTurnSearchSide;
        square.append(corner);
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE", 8, L"Axis", 0));
        Tarvel::CAcSelSet set;
        AcDbObjectIdArray ids;
        if (set.crossingPolygonSelect(square, filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
        // dAng0 is the outgoing direction, and adding the signed turn recovers the incoming one.
        // Leaving at 50° after a left turn of 30°, with sign -1, gives 20°.
        const AcGeVector3d before = ge::directionAt(record.dAng0 + record.k * record.dTurnAng1);
        const AcGeVector3d after = ge::directionAt(record.dAng0);
        const AcGeTol tol(road::kSameDirection, road::kSameDirection);
        for (int i = 0; i < ids.length() && (first.isNull() || second.isNull()); ++i) {
            AcDbObjectPointer<AcDbLine> line(ids[i], AcDb::kForRead);
            if (line.openStatus() != Acad::eOk) continue;
            AcGeVector3d d = line->endPoint() - line->startPoint();
            // A line without length has no direction and cannot be normalized.
            if (d.length() <= ge::kZeroLength) continue;
            d.normalize();
            // Lines may have been drawn either way, so both senses are compared. The first match
            // on each side is kept.
            if (d.isEqualTo(before, tol) || d.isEqualTo(-before, tol)) {
                if (first.isNull()) first = ids[i];
            } else if (d.isEqualTo(after, tol) || d.isEqualTo(-after, tol)) {
                if (second.isNull()) second = ids[i];
            }
        }
    }
    CadView::CCadView::SetCurrentView(saved, 1);
    return !first.isNull() || !second.isNull();
}

// A line between two IPs is found from both of them, hence the check for duplicates.
void CollectIPEntities(const CQxData& record, AcDbObjectIdArray& ids) {
    AcDbObjectId a, b;
    FindAdjacentAxisLines(record, a, b);
    AddOnce(ids, a);
    AddOnce(ids, b);
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i)
        AddOnce(ids, record.m_qxdyArr[i].entId);
}

void CompleteArcCurve(CQxData& record) {
    // Applies to a curve of type 1 made of a single arc; other records pass through unchanged.
    // Adds the neighbouring lines as traverse points, which a lone arc needs before its IP can be
    // computed, and writes the result to the arc in the drawing.
    if (record.nQxType != 1 || record.m_qxdyArr.GetSize() != 1 || record.m_qxdyArr[0].nType != 1) return;
    AcDbObjectId l1, l2;
    FindAdjacentAxisLines(record, l1, l2);
    if (l1.isNull() || l2.isNull()) return;
    AcGePoint3d s1, e1, m1, s2, e2, m2;
    if (!CurvePub::GetCurvePt(l1, s1, e1, m1) || !CurvePub::GetCurvePt(l2, s2, e2, m2)) return;
    ads_point a0 = {s1.x, s1.y, 0}, a1 = {e1.x, e1.y, 0}, b0 = {s2.x, s2.y, 0}, b1 = {e2.x, e2.y, 0};
    ads_point meet;
    // The lines are taken as unbounded. Only whether they meet matters here: parallel lines have
    // no IP, and the record is left untouched.
    if (acdbInters(a0, a1, b0, b1, 0, meet) != RTNORM) return;
    // Side and directions are read now, since the code below replaces the traverse points and
    // recomputes the IP.
    const int side = record.k;
    const double startDir = record.dAng0;
    const double endDir = EndDirection(record);
    record.m_traversePts.setLogicalLength(0);
    const double f = DirectionOf(s1, e1);
    const double r = DirectionOf(e1, s1);
    // The end points are stored in the order whose direction is numerically nearer to the curve's.
    // This gives points 0 and 1 on the incoming line and, below, 2 and 3 on the outgoing one.
    if (std::fabs(f - startDir) <= std::fabs(r - startDir)) {
        record.m_traversePts.append(s1);
        record.m_traversePts.append(e1);
    } else {
        record.m_traversePts.append(e1);
        record.m_traversePts.append(s1);
    }
    const double f2 = DirectionOf(s2, e2);
    const double r2 = DirectionOf(e2, s2);
    if (std::fabs(f2 - endDir) <= std::fabs(r2 - endDir)) {
        record.m_traversePts.append(s2);
        record.m_traversePts.append(e2);
    } else {
        record.m_traversePts.append(e2);
        record.m_traversePts.append(s2);
    }
    record.CalcJd();
    // Recomputing the IP may turn the record round; the side noted before shows it, and reversing
    // brings the direction of travel back.
    if (record.k != side) record.Reverse();
    const AcDbObjectId arc = record.m_qxdyArr[0].entId;
    if (arc.isNull()) return;
    CString app = L"KVVRHHQX*";
    // An arc that already carries curve data is rewritten under its existing name; otherwise new
    // data is created.
    if (KV::GetEntAppName(arc, app) && !app.IsEmpty()) {
        record.WriteExtendData(false, app);
    } else {
        record.WriteExtendData(true, CString());
    }
}

void RefreshRoadAtIP(const CQxData& record) {
    AcDbObjectId l1, l2;
    ads_name n1, middle, n2;
    // Names left at zero tell the update that there is no such entity. With a neighbouring line
    // found the arc's name stays null; the arc itself is passed when it stands alone.
    n1[0] = n1[1] = middle[0] = middle[1] = n2[0] = n2[1] = 0;
    if (FindAdjacentAxisLines(record, l1, l2)) {
        NameOf(l1, n1);
        NameOf(l2, n2);
        UpdateRoadAfterCurve(record, SEL_ROAD_CURVE, n1, middle, n2);
        return;
    }
    if (record.nQxType != 1 || record.m_qxdyArr.GetSize() != 1 || record.m_qxdyArr[0].nType != 1) return;
    if (!NameOf(record.m_qxdyArr[0].entId, middle)) return;
    UpdateRoadAfterCurve(record, SEL_ROAD_ARC, n1, middle, n2);
}

void EraseDrawnCurve(CQxData& record) {
    int pickStyle = 0;
    // The user's pickstyle is read before it is changed and put back once the elements are gone.
    KV::GetCADVar(L"pickstyle", pickStyle);
    KV::SetCADVar(L"pickstyle", 1);
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = record.m_qxdyArr[i].entId;
        if (id.isNull()) continue;
        CString handle;
        // The label's handle is stored on the element, so the label must be looked up and erased
        // before the element itself.
        if (KV::EntGetData(id, 1000, handle, L"DIM-CUR") && !handle.IsEmpty()) {
            AcDbHandle h(handle.GetString());
            AcDbObjectId label;
            if (acdbHostApplicationServices()->workingDatabase()->getAcDbObjectId(label, false, h) ==
                Acad::eOk)
                KV::Erase(label);
        }
        ads_name name;
        if (NameOf(id, name)) HhqxGlobe::EraseRoadBX(name);
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->erase();
    }
    // The ids now refer to erased entities, so the list must not keep them.
    record.m_qxdyArr.RemoveAll();
    KV::SetCADVar(L"pickstyle", pickStyle);
}

// --- session ---------------------------------------------------------------

TraverseSession::TraverseSession(const CurveArray& picked, AcDbObjectId pickedEntity)
    : m_update(new CDynUpdate), m_working(new CurveArray), m_asRead(new CurveArray) {
    // One copy stays as read, for removing old labels and checking directions later, while the
    // working list is the one that gets edited.
    m_asRead->Append(picked);
    BuildWorkingIPList(picked, *m_working, m_ends);
    for (INT_PTR i = 0; i < m_working->GetSize(); ++i)
        CompleteArcCurve((*m_working)[i]);
    // Finds the IP whose curve contains the picked entity. Turning points have no elements, so
    // picking a straight leaves m_initialIP at its default.
    for (INT_PTR i = 0; i < m_working->GetSize(); ++i) {
        const CQxData& record = (*m_working)[i];
        for (INT_PTR j = 0; j < record.m_qxdyArr.GetSize(); ++j)
            if (record.m_qxdyArr[j].entId == pickedEntity) m_initialIP = static_cast<int>(i);
    }
    m_stakeCode = StakeCodeOf(pickedEntity);
    if (!m_stakeCode.IsEmpty() && picked.GetSize() > 0 && picked[0].m_qxdyArr.GetSize() > 0)
        m_startStake = picked[0].dStartStk;
    // Comes after the search above because ReadRoadInfo uses m_initialIP to decide where to look.
    ReadRoadInfo(pickedEntity);
    if (!m_stakeCode.IsEmpty()) m_update->SetData(CDynUpdate::eDaoXian, m_stakeCode.GetString());
}

// The session owns these three objects, which the constructor allocated.
TraverseSession::~TraverseSession() {
    delete m_update;
    delete m_working;
    delete m_asRead;
}

void TraverseSession::ReadRoadInfo(AcDbObjectId pickedEntity) {
    // Success is judged by the design speed alone; name and grade may have been filled even when
    // this returns false.
    auto readFrom = [this](AcDbObjectId id) {
        KV::EntGetData(id, 1000, m_roadName, L"VORLZYXX");
        KV::EntGetData(id, 1070, m_grade, L"VORLZYXX");
        double speed = 0;
        if (!KV::EntGetData(id, 1040, speed, L"VORLZYXX")) return false;
        m_speed = static_cast<int>(speed);
        return true;
    };
    if (m_initialIP >= 0) {
        readFrom(pickedEntity);
        return;
    }
    // A picked straight belongs to no IP, so the curves are tried in order until one yields a
    // speed.
    for (INT_PTR i = 0; i < m_working->GetSize(); ++i) {
        const CQxData& record = (*m_working)[i];
        for (INT_PTR j = 0; j < record.m_qxdyArr.GetSize(); ++j)
            if (readFrom(record.m_qxdyArr[j].entId)) return;
    }
}

// Prepares the new curve in made without drawing it; ChangeCurveType puts it into the list and the
// drawing. The two tables are read with the same choice: 4 stands for code 5 with two IPs, 3 for a
// plain turning point. When a two-IP curve shrinks to one IP, spare receives the IP that is freed.
bool TraverseSession::MakeCurveOfSelectedType(int a, int choice, CQxData& made, CQxData& spare) {
    static const int kCode[] = {1, 2, 13, 0, 5, 12, 14};
    static const int kIPs[] = {1, 1, 1, 1, 2, 1, 1};
    if (choice < 0 || choice > 6) return false;
    CurveArray& list = *m_working;
    if (a < 0 || a >= list.GetSize()) return false;
    CompleteArcCurve(list[a]);
    const CQxData& rec = list[a];
    const int code = kCode[choice];
    const int ips = kIPs[choice];
    const int last = static_cast<int>(list.GetSize()) - 1;
    // The neighbours bound the space for the new curve; at the first and last IP the ends of the
    // traverse take their place.
    const AcGePoint3d prev = a == 0 ? m_ends.start : list[a - 1].m_ept;
    const AcGePoint3d next = a == last ? m_ends.end : list[a + 1].m_spt;
    const bool recCurve = HasCurve(rec);
    // An existing curve gives its own ends as tangent limits. A turning point may use half the way
    // to its neighbour, which leaves the other half free.
    const AcGePoint3d startT = recCurve ? rec.m_spt : Mid(prev, rec.m_jd);
    const AcGePoint3d endT = recCurve ? rec.m_ept : Mid(next, rec.m_jd);
    made = CQxData();
    made.nQxType = code;
    made.nJdType = ips;
    TraversePickState& pick = CurrentTraversePickState();
    // The limits travel to the designer through the shared pick state, so they must be set before
    // the call. Success is judged by whether elements were produced.
    auto design = [&](double limit) {
        pick.shortestFootToIp = limit;
        pick.footDistance = startT.distanceTo(endT);
        double T1 = 0, T2 = 0, E = 0;
        DesignEqualSegmentCurve(made, T1, T2, E);
        return made.m_qxdyArr.GetSize() > 0;
    };
    const int recIPs = rec.nJdType == 2 ? 2 : 1;
    if (recIPs == 1 && ips == 1) {
        if (recCurve && code != 0) {
            made.m_traversePts = rec.m_traversePts;
            made.CalcJd();
            made.nQxType = code;
            if (made.m_traversePts.length() < 4) return false;
            // The shorter side limits both tangents: with 120 and 80 available, 80 applies.
            return design(std::min(rec.m_jd.distanceTo(startT), rec.m_jd.distanceTo(endT)));
        }
        if (recCurve && code == 0) {
            made.m_spt = made.m_ept = made.m_jd = rec.m_jd;
            made.dTurnAng1 = rec.dTurnAng1;
            made.k = rec.k;
            // The four points describe two lines, previous end to IP and IP to next start, so the
            // IP appears twice.
            made.m_traversePts.append(prev);
            made.m_traversePts.append(rec.m_jd);
            made.m_traversePts.append(rec.m_jd);
            made.m_traversePts.append(next);
            made.dAng0 = DirectionOf(rec.m_jd, next);
            return true;
        }
        if (!recCurve && code != 0) {
            made.m_traversePts.append(prev);
            made.m_traversePts.append(rec.m_jd);
            made.m_traversePts.append(rec.m_jd);
            made.m_traversePts.append(next);
            made.CalcJd();
            made.nQxType = code;
            return design(std::min(rec.m_jd.distanceTo(startT), rec.m_jd.distanceTo(endT)));
        }
        return false;
    }
    // The first IP of the old curve becomes the spare turning point, and the new curve goes to the
    // second with its own turn angle.
    if (recIPs == 2 && ips == 1) {
        spare = CQxData();
        spare.nQxType = 0;
        spare.nJdType = 1;
        spare.m_spt = spare.m_ept = spare.m_jd = rec.m_jd1;
        spare.dTurnAng1 = rec.dTurnAng1;
        spare.k = rec.k;
        spare.m_traversePts.append(prev);
        spare.m_traversePts.append(rec.m_jd1);
        spare.m_traversePts.append(rec.m_jd1);
        spare.m_traversePts.append(rec.m_jd2);
        spare.dAng0 = DirectionOf(rec.m_jd1, rec.m_jd2);
        made.dTurnAng1 = rec.dTurnAng2;
        made.k = rec.k;
        made.m_traversePts.append(rec.m_jd1);
        made.m_traversePts.append(rec.m_jd2);
        made.m_traversePts.append(rec.m_jd2);
        made.m_traversePts.append(next);
        if (code != 0) {
            made.CalcJd();
            made.nQxType = code;
            // Half of the line between the two IPs is allowed, so the freed IP keeps the other
            // half.
            return design(std::min(rec.m_jd1.distanceTo(rec.m_jd2) / 2, rec.m_jd2.distanceTo(endT)));
        }
        made.m_spt = made.m_ept = made.m_jd = rec.m_jd2;
        made.dAng0 = DirectionOf(rec.m_jd2, next);
        return true;
    }
    // A two-IP curve takes in the IP before it, so there must be one and it must not be a two-IP
    // curve already.
    if (recIPs == 1 && ips == 2 && a > 0) {
        const CQxData& before = list[a - 1];
        if (before.nJdType == 2) return false;
        const AcGePoint3d pointBefore = a == 1 ? m_ends.start : list[a - 2].m_ept;
        const AcGePoint3d start =
            (a == 1 || !HasCurve(before)) ? Mid(pointBefore, before.m_jd) : before.m_spt;
        made.dTurnAng1 = rec.dTurnAng1;
        made.k = rec.k;
        // The first four points give the incoming and outgoing lines; the last two add the line
        // between the IPs.
        made.m_traversePts.append(pointBefore);
        made.m_traversePts.append(before.m_jd);
        made.m_traversePts.append(rec.m_jd);
        made.m_traversePts.append(next);
        made.m_traversePts.append(before.m_jd);
        made.m_traversePts.append(rec.m_jd);
        made.CalcJd();
        made.nQxType = code;
        made.nJdType = 2;
        return design(std::min(made.m_jd.distanceTo(start), made.m_jd.distanceTo(endT)));
    }
    return false;
}

// The order matters: old labels and elements go first, then the new curve is drawn and joined to
// its lines, and the road is updated last. record is a private copy, so drawing can change it
// before it enters the list.
void TraverseSession::ApplyIPCurve(CQxData record, int index) {
    CurveArray& list = *m_working;
    if (index < 0 || index >= list.GetSize()) return;
    // Copied before EraseDrawnCurve empties the record in the list; the turning-point branch still
    // needs its IPs and type.
    const CQxData old(list[index]);
    {
        CDimPCurveInterPoint ips;
        ips.DelOldDim(*m_asRead);
        CDimPCCParam params;
        params.DelOldDim(*m_asRead);
    }
    EraseDrawnCurve(list[index]);
    double T1 = 0, T2 = 0;
    if (!record.CalcCurveT(T1, T2)) T1 = T2 = 0;
    if (HasCurve(record)) {
        const AcGeVector3d along = ge::directionAt(record.dAng0);
        // The types 12 and 14, the hairpins in the name table, start beyond the IP in the
        // direction of travel; the others start before it.
        record.m_spt = (record.nQxType == 12 || record.nQxType == 14) ? record.m_jd + along * T1
                                                                      : record.m_jd - along * T1;
        record.Draw(L"AXIS", true);
        ConnectCurveToAxisLines(record, SEL_ROAD_CURVE);
        RefreshRoadAtIP(record);
        record.WriteExtendData(true, CString());
    } else {
        // Describes the gap the old curve leaves, so that the neighbouring lines can be extended
        // to the IP, or to both IPs of a two-IP curve.
        CQxData gone(old);
        if (old.nJdType == 2) {
            gone.m_spt = old.m_jd1;
            gone.m_ept = old.m_jd2;
        } else {
            gone.m_spt = gone.m_ept = old.m_jd;
        }
        gone.m_qxdyArr.RemoveAll();
        if (gone.nQxType == 0) gone.nQxType = 1;
        ConnectCurveToAxisLines(gone, SEL_ROAD_CURVE);
        // Type 0 makes FindAdjacentAxisLines search around the turning point, so it must be set
        // before the refresh.
        gone.nQxType = 0;
        RefreshRoadAtIP(gone);
        // With the two-IP curve gone nothing joins its IPs, so the line between them is drawn.
        if (old.nJdType == 2) {
            auto* line = new AcDbLine(old.m_jd1, old.m_jd2);
            line->setLayer(L"Axis");
            line->setColorIndex(256);
            AcDbObjectId id;
            KV::Append(line, id);
        }
    }
    // Stored after drawing, so the list holds the record as it was drawn. The neighbours are then
    // read again because their lines have changed.
    list[index] = record;
    if (index > 0) RefreshIPFromDrawing(index - 1);
    if (index < list.GetSize() - 1) RefreshIPFromDrawing(index + 1);
}

void TraverseSession::RefreshIPFromDrawing(int index) {
    CurveArray& list = *m_working;
    if (index < 0 || index >= list.GetSize()) return;
    const CQxData& record = list[index];
    if (!HasCurve(record) || record.m_qxdyArr.GetSize() == 0) return;
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = record.m_qxdyArr[i].entId;
        // The first element still present in the drawing stands for the whole curve; erased ones
        // are skipped.
        if (id.isNull() || !id.isValid() || id.isErased()) continue;
        CQxData read;
        if (!read.GetQxData(id, false)) return;
        read.CalcJd();
        // The drawing may be read in the opposite direction; the side of the stored record decides
        // which way it is kept.
        if (read.k != record.k) read.Reverse();
        list[index] = read;
        return;
    }
}

// Returns the index the changed IP has afterwards, since the list may grow or shrink before it, or
// -1 if the change was refused. Callers must go on with the returned index.
int TraverseSession::ChangeCurveType(int index, int choice) {
    CurveArray& list = *m_working;
    if (index < 0 || index >= list.GetSize()) return -1;
    CQxData made, spare;
    if (!MakeCurveOfSelectedType(index, choice, made, spare)) return -1;
    int b = index;
    const bool oldTwo = list[b].nJdType == 2;
    const bool newTwo = made.nJdType == 2;
    if (!newTwo && oldTwo) {
        // The freed IP gets its lines joined here when the second IP receives a curve. If that one
        // becomes a turning point too, ApplyIPCurve handles both IPs from the old record.
        if (made.nQxType != 0) {
            CQxData joined(spare);
            joined.m_spt = joined.m_ept = joined.m_jd;
            joined.m_qxdyArr.RemoveAll();
            joined.nQxType = 1;
            ConnectCurveToAxisLines(joined, SEL_ROAD_CURVE);
            joined.nQxType = 0;
            RefreshRoadAtIP(joined);
        }
        if (b > 0) RefreshIPFromDrawing(b - 1);
        // The old two-IP record must stay in the list for ApplyIPCurve to erase. Changing index 3
        // puts the spare at 3 and moves the old record to 4.
        list.InsertAt(b, spare);
        ++b;
    } else if (newTwo && !oldTwo) {
        // The IP before is absorbed by the new curve, so its drawing and record go.
        // MakeCurveOfSelectedType accepts two IPs just for indices above 0, so b - 1 exists.
        EraseDrawnCurve(list[b - 1]);
        list.RemoveAt(b - 1);
        --b;
    }
    ApplyIPCurve(made, b);
    RedefineStakes();
    m_modified = true;
    return b;
}

// With a stake code the pieces are collected and sorted into a chain; without one the alignment is
// traced from an entity still in the drawing. The searches move the view, so the early returns
// restore it as well.
bool TraverseSession::ReadAlignment(CurveArray& out) {
    out.RemoveAll();
    AcDbViewTableRecord saved;
    CadView::CCadView::GetCurrentView(saved);
    const CurveArray& list = *m_working;
    if (!m_stakeCode.IsEmpty()) {
        AcDbObjectIdArray ids;
        SelectStakePieces(m_stakeCode, ids);
        // Adds the IPs' own entities to those found by the code, so a piece that does not carry
        // the code can still join the chain.
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            CollectIPEntities(list[i], ids);
        CArray<SptIdEpt, SptIdEpt&> chain;
        if (!CRoadStake::SortSptEntEptArr(ids, chain, false, false, true) || chain.GetSize() == 0) {
            acutPrintf(L"\n 排序失败了");
            KV::MsgOk(nullptr, L"\n 自动重新定义桩号失败，请检查各单元曲线是否连续。");
            CadView::CCadView::SetCurrentView(saved, 1);
            return false;
        }
        if (!HhQx::GetQxDataArr(chain, out, CString())) {
            CadView::CCadView::SetCurrentView(saved, 1);
            return false;
        }
    } else {
        // One live element is enough to trace from; the outer loop ends as soon as records were
        // read.
        for (INT_PTR i = 0; i < list.GetSize() && out.GetSize() == 0; ++i) {
            const CQxData& record = list[i];
            for (INT_PTR j = 0; j < record.m_qxdyArr.GetSize(); ++j) {
                const AcDbObjectId id = record.m_qxdyArr[j].entId;
                if (id.isNull() || id.isErased()) continue;
                HhQx::GetQxDataArr_NoDefineZh(id, out, true);
                break;
            }
        }
        // A traverse of turning points has no elements, so a line next to its first IP serves as
        // the starting entity.
        if (out.GetSize() == 0 && list.GetSize() > 0) {
            AcDbObjectId l1, l2;
            FindAdjacentAxisLines(list[0], l1, l2);
            const AcDbObjectId line = l1.isNull() ? l2 : l1;
            if (!line.isNull()) HhQx::GetQxDataArr_NoDefineZh(line, out, true);
        }
    }
    const CurveArray& asRead = *m_asRead;
    // Reversal takes two tests: the start direction differs from the one first read, and the end
    // seen backwards agrees with it. If the traverse first started at 0° and now ends at 180°, the
    // list runs backwards. If neither end matches, it stays as it is.
    if (out.GetSize() > 0 && asRead.GetSize() > 0 &&
        AngleGap(ge::normalizeAngle(out[0].dAng0), ge::normalizeAngle(asRead[0].dAng0)) > kReadBackAngle) {
        const double back = ge::normalizeAngle(EndDirection(out[out.GetSize() - 1]) + ge::kPi);
        if (AngleGap(back, ge::normalizeAngle(asRead[0].dAng0)) <= kReadBackAngle) ReverseCurveList(out);
    }
    // If nothing could be read, the alignment as first picked is used.
    if (out.GetSize() == 0) out.Append(asRead);
    CadView::CCadView::SetCurrentView(saved, 1);
    return out.GetSize() > 0;
}

void TraverseSession::RedefineStakes() {
    if (m_stakeCode.IsEmpty()) return;
    CurveArray list;
    if (!ReadAlignment(list) || list.GetSize() == 0 || list[0].m_qxdyArr.GetSize() == 0) return;
    // The start stake is the one read when the session began, so redefining does not shift the
    // road's stakes. Road name, speed and grade are then written to the elements again, newly
    // drawn ones included.
    HhqxGlobe::ModiRoadStk(list, CQxData(), list[0].m_qxdyArr[0].entId, m_stakeCode, m_roadName, m_startStake,
                           CQxData());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        for (INT_PTR j = 0; j < list[i].m_qxdyArr.GetSize(); ++j)
            HhqxGlobe::SetRoadInfo(list[i].m_qxdyArr[j].entId, m_roadName, static_cast<double>(m_speed),
                                   m_grade);
}

// The folder is created before the alignment is read, and a bare file name skips that step. Each
// failure is reported to the user and returns false through the same helper.
bool TraverseSession::WriteIPFile(HWND owner, CString path) {
    path.Trim();
    auto fail = [owner](const CString& text) {
        ::MessageBox(owner, text, L"Tarvel提示", MB_OK | MB_ICONERROR);
        return false;
    };
    if (path.IsEmpty()) return fail(L"文件路径为空，不能生成文件!");
    const CString folder = KV::GetFilePath(path);
    if (!folder.IsEmpty() && !KV::IsExist(folder) && !KV::MkMDir(folder)) {
        CString text;
        text.Format(L"创建目录 %s 失败，请检查路径是否有效!", folder.GetString());
        return fail(text);
    }
    CurveArray list;
    if (!ReadAlignment(list)) return fail(L"得到曲线出错，不能生成文件!");
    // The centre line's records carry no stakes of their own: the file
    // gives them running stakes from the first.
    if (!HhQx::WriteJdFile(path, HhQx::RunningStakes(list), m_stakeCode.GetString()))
        return fail(L"写交点文件失败,请检查路径是否有效!");
    DL::AddToProject(path);
    return true;
}

void TraverseSession::RedrawAnnotations(bool ips, bool params) {
    // Labels are redrawn after a change of curve type; without one those in the drawing still
    // apply.
    if (!m_modified || (!ips && !params)) return;
    CurveArray list;
    if (!ReadAlignment(list)) {
        acutPrintf(L"\n GetQxDataArr Error!");
        return;
    }
    if (ips) {
        CDimPCurveInterPoint dim;
        // Old labels are deleted before new ones are drawn, otherwise they would stand twice.
        dim.DelOldDim(list);
        dim.RealTimeDim(list, 0, m_ends.start, m_ends.end, m_ends.firstElement, m_ends.lastElement);
    }
    if (params) {
        CurveArray curves;
        // Turning points have no curve parameters to label and are left out.
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (HasCurve(list[i])) curves.Add(list[i]);
        CDimPCCParam dim;
        dim.DelOldDim(curves);
        dim.RealTimeDim(curves);
    }
}

void TraverseSession::BackUpDrawing() {
    // The setting is forced on for this one backup and then put back, because FinishDynamicUpdate
    // reads it to decide whether the backup stays.
    const BOOL was = m_update->Content().BackUpDwg;
    m_update->Content().BackUpDwg = TRUE;
    m_update->BackUpDwg();
    m_update->Content().BackUpDwg = was;
}

CString TraverseSession::BackUpPath() const {
    return m_update->GetBackUpDwgPath();
}

void TraverseSession::ShowDynUpdateSettings(CWnd* parent) {
    m_update->ShowDynUpdateUI(parent);
}

void TraverseSession::FinishDynamicUpdate(bool dynUpdate, bool ipFile, const CString& path) {
    // Shared by both endings: no update to run, or an update whose settings do not ask to keep the
    // backup.
    auto dropBackup = [this]() {
        const CString backup = m_update->GetBackUpDwgPath();
        if (!backup.IsEmpty() && KV::IsExist(backup)) ::DeleteFile(backup);
    };
    if (m_stakeCode.IsEmpty() || !dynUpdate) {
        dropBackup();
        return;
    }
    // The new IP file is registered before the update runs, so that the update finds its path
    // already set.
    if (ipFile && KV::IsExist(path)) {
        CProjManager::SetFilePath(CProjManager::eTjd, m_stakeCode, path);
        DL::AddToProject(path);
        m_update->Content().BgzFilePath = path;
    }
    m_update->UpDate(L"导线法设计");
    if (!m_update->Content().BackUpDwg) dropBackup();
}
