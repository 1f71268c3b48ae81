// Plan road edges from a centre line and the boards read back from them.
#include "roadcore/model/roadedges.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadinfo.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "ge/planpoint.h"

#include <cmath>
#include <memory>

namespace RoadPub {

namespace {

// A slow lane is told from a carriageway by a carriageway of at least this
// width inwards of it.
constexpr double kWideCarriageway = 3.5;

// Lets a unique_ptr hold an entity that lives in the drawing: it is closed when the holder goes,
// not deleted, so an early return does not leave it open and block later opens.
struct EntityCloser {
    void operator()(AcDbEntity* e) const {
        if (e != nullptr) e->close();
    }
};

// The working copy's offset by `dist` to the side of angle `toward`; the
// fallback goes to the other side first and then twice as far back.
AcDbObjectId OffsetEdge(const AcDbCurve* copy, const AcGePoint3d& start, double a, double dist, bool left,
                        AcDbObjectId block) {
    const double toward = left ? a + ge::kPi / 2 : a - ge::kPi / 2;
    const double away = left ? a - ge::kPi / 2 : a + ge::kPi / 2;
    const ads_point from = {start.x, start.y, start.z};
    ads_point ref;
    acutPolar(from, toward, left ? 1.0 : 0.5, ref);
    ads_name made = {0, 0};
    AcDbObjectId id;
    if (CurvePub::OffsetCurve(copy, dist, ref, made, block) && acdbGetObjectId(id, made) == Acad::eOk)
        return id;
    // Second try: with dist 5 the temporary curve lies 5 to the unwanted side, and offsetting it
    // by 2 * 5 = 10 back across the centre line lands at 5 on the wanted side.
    acutPolar(from, away, 0.5, ref);
    ads_name temp = {0, 0};
    AcDbObjectId tempId;
    if (!CurvePub::OffsetCurve(copy, dist, ref, temp, block) || acdbGetObjectId(tempId, temp) != Acad::eOk)
        return AcDbObjectId();
    // The read hold ends with this block: the temporary curve has to be closed before the write
    // open below, which is refused while a read open stands.
    AcDbObjectId edge;
    {
        AcDbEntity* tempEnt = nullptr;
        if (acdbOpenAcDbEntity(tempEnt, tempId, AcDb::kForRead) == Acad::eOk) {
            std::unique_ptr<AcDbEntity, EntityCloser> hold(tempEnt);
            if (const AcDbCurve* tempCurve = AcDbCurve::cast(tempEnt)) {
                acutPolar(from, toward, 0.5, ref);
                if (CurvePub::OffsetCurve(tempCurve, 2 * dist, ref, made, block)) acdbGetObjectId(edge, made);
            }
        }
    }
    AcDbEntity* tempEnt = nullptr;
    // Erased whether or not the second offset worked. If that one failed, edge is still null and
    // the caller sees the failure.
    if (acdbOpenAcDbEntity(tempEnt, tempId, AcDb::kForWrite) == Acad::eOk) {
        tempEnt->erase();
        tempEnt->close();
    }
    return edge;
}

void TagEdge(AcDbObjectId edge, CBkData::BkType kind, double width, double roadWidth, double sideTotal,
             const CString& handle, const CString& layer) {
    for (const wchar_t* app : {L"DOZI_*", L"PP-AXIS", L"KVVRHHQX-*"})
        DL::DelXApp(edge, app);
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, edge) == Acad::eOk) SetByLsyer(name, layer);
    OxData data(edge);
    data.SetxData(kPlanRoadApp, 1000, handle.GetString());
    // Slow lane and sidewalk edges carry the width of the whole road, the other kinds that of
    // their own board. On a road of 30, a green belt of 3.5 gets 3.5 and the sidewalk's edge gets
    // 30.
    const bool wholeWidth = kind == CBkData::kSlow || kind == CBkData::kWalk;
    data.SetxData(kPlanRoadApp, 1040, wholeWidth ? roadWidth : width);
    if (kind == CBkData::kSlow) data.SetxData(kPlanRoadApp, 1070, 1);
    if (kind == CBkData::kWalk) {
        // A 1010 group takes a point, so two widths travel in it: x is the sidewalk's own width
        // and y the sum of the boards on its side.
        const double point[3] = {width, sideTotal, 0};
        data.SetxData(kRoadBoundaryApp, 1010, point);
    }
    // Layer, colour and line type through the edge's groups, which make a
    // layer the drawing lacks.
    modulekit::RbChain groups(acutBuildList(-1, name, 8, layer.GetString(), 62, 256, 6, L"BYLAYER", 0));
    acdbEntMod(groups.get());
}

const wchar_t* KindLetter(CBkData::BkType kind) {
    switch (kind) {
    case CBkData::kFast:
        return L"K ";
    case CBkData::kSlow:
        return L"M ";
    case CBkData::kGreen:
        return L"L ";
    case CBkData::kWalk:
        return L"R ";
    }
    return L"K ";
}

double SideWidth(const CBkDataArray& boards) {
    double sum = 0;
    for (int i = 0; i < boards.GetSize(); ++i)
        sum += boards[i].m_dWidth;
    return sum;
}

} // namespace

// Draws an edge per board on both sides and writes the road's data on the centre line. False means
// either a refusal before drawing or a board whose edge failed; in the second case the other edges
// stay and the centre line is still tagged. New ids are added to edges, which is not cleared.
bool LineToRoad(const SptIdEpt& segment, const CRdSesData& layout, RoadGrade grade, double speed,
                const wchar_t* name, bool noDirPt, AcDbObjectIdArray& edges) {
    CString handle;
    if (!KV::EntGetData(segment.id, 5, handle)) handle.Empty();
    double a = 0;
    if (!CurvePub::GetAngAtPt(segment, segment.spt, a)) return false;

    // Refused layouts are refused before anything is drawn.
    CStringArray leftLayers, rightLayers;
    if (!DL::GetRoadLayer(layout, leftLayers, rightLayers)) return false;

    // Offsets are taken from a copy outside the database, so flattening its arcs does not touch
    // the centre line. The copy has no owner in the drawing, which is why the block is read from
    // the original.
    AcDbObjectId block;
    std::unique_ptr<AcDbCurve> copy;
    {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, segment.id, AcDb::kForRead) != Acad::eOk) return false;
        std::unique_ptr<AcDbEntity, EntityCloser> hold(ent);
        if (AcDbCurve::cast(ent) == nullptr) return false;
        block = ent->ownerId();
        AcDbEntity* made = nullptr;
        if (ent->getTransformedCopy(AcGeMatrix3d::kIdentity, made) != Acad::eOk || made == nullptr)
            return false;
        AcDbCurve* curve = AcDbCurve::cast(made);
        if (curve == nullptr) {
            delete made;
            return false;
        }
        copy.reset(curve);
    }
    // A polyline with arcs is planned as its chords: bulge 0 makes a segment straight between the
    // same two vertices. The angle read earlier belongs to the curved shape, so it is read again
    // from the straightened copy.
    if (AcDbPolyline* pline = AcDbPolyline::cast(copy.get()); pline != nullptr && pline->hasBulges()) {
        for (unsigned i = 0; i < pline->numVerts(); ++i)
            pline->setBulgeAt(i, 0);
        AcGePoint3d nearest, copyStart;
        AcGeVector3d tangent;
        if (pline->getClosestPointTo(segment.spt, nearest) == Acad::eOk &&
            pline->getFirstDeriv(nearest, tangent) == Acad::eOk &&
            pline->getStartPoint(copyStart) == Acad::eOk) {
            // The angle has to point into the road from segment.spt. If the copy runs from (0,0)
            // to (10,0) and spt is (10,0), the tangent (1,0) becomes (-1,0) and a becomes pi, so
            // left and right swap too.
            if (!copyStart.isEqualTo(segment.spt, AcGeTol(road::kSamePoint, road::kSamePoint)))
                tangent.negate();
            a = std::atan2(tangent.y, tangent.x);
        }
    }

    const double leftTotal = SideWidth(layout.m_leftBks);
    const double rightTotal = SideWidth(layout.m_rightBks);
    const double roadWidth = leftTotal + rightTotal;
    bool allDrawn = true;
    CString tmpl;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const CBkDataArray& boards = left ? layout.m_leftBks : layout.m_rightBks;
        const CStringArray& layers = left ? leftLayers : rightLayers;
        double offset = 0;
        for (int i = 0; i < boards.GetSize() && i < layers.GetSize(); ++i) {
            const CBkData& board = boards[i];
            // Edges are offset by the running sum, so boards of 7.5, 1.5 and 3.5 lie at 7.5, 9 and
            // 12.5. The sum grows before the edge is tried, so a failed board leaves a gap and the
            // later ones keep their place.
            offset += board.m_dWidth;
            const AcDbObjectId edge = OffsetEdge(copy.get(), segment.spt, a, offset, left, block);
            if (edge.isNull()) {
                allDrawn = false; // no edge for this board: left open
                continue;
            }
            edges.append(edge);
            TagEdge(edge, board.m_nType, board.m_dWidth, roadWidth, left ? leftTotal : rightTotal, handle,
                    layers[i]);
            CString w;
            w.Format(L"%.3f", board.m_dWidth);
            w += KindLetter(board.m_nType);
            // Left boards go in front and right boards behind, so the string reads across the road
            // from the outer left. A fast lane of 7.5 and a sidewalk of 3 on both sides give
            // "3.000R 7.500K = 7.500K 3.000R ".
            tmpl = left ? w + tmpl : tmpl + w;
        }
        if (left) tmpl += L"= ";
    }
    copy.reset();

    OxData data(segment.id);
    data.SetxData(kPlanRoadApp, 1000, handle.GetString());
    data.SetxData(kPlanRoadApp, 1040, roadWidth);
    if (!noDirPt) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, segment.id, AcDb::kForRead) == Acad::eOk) {
            AcGePoint3d start;
            const AcDbCurve* curve = AcDbCurve::cast(ent);
            const bool haveStart = curve != nullptr && curve->getStartPoint(start) == Acad::eOk;
            ent->close();
            if (haveStart) {
                const ads_point from = {start.x, start.y, start.z};
                ads_point dir;
                acutPolar(from, a, kDirPointDist, dir);
                data.SetxData(kPlanRoadApp, 1011, dir);
            }
        }
    }
    data.SetxData(kBoardTemplateApp, 1000, tmpl.GetString());
    HhqxGlobe::SetRoadInfo(segment.id, name != nullptr ? CString(name) : CString(), speed, grade);
    return allDrawn;
}

bool LineToRoad(const SptIdEpt& segment, const CRdSesData& layout, RoadGrade grade, double speed,
                const wchar_t* name, bool noDirPt) {
    AcDbObjectIdArray edges(0, 8);
    return LineToRoad(segment, layout, grade, speed, name, noDirPt, edges);
}

// Only a lightweight polyline gets a constant width here; a line or an arc fails the typed open
// and is left as it is. Unless FindLayer answers 1, the width is set to 0.
void SetByLsyer(const ads_name entity, const CString& layer) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return;
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForWrite) != Acad::eOk) return;
    CString linetype;
    int colour = 0;
    double weight = 0;
    if (DL::FindLayer(layer.GetString(), linetype, colour, weight) != 1) weight = 0;
    pline->setConstantWidth(weight);
    pline->close();
}

bool EntIsOnLayer(AcDbObjectId entity, const CString& layer) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, entity, AcDb::kForRead) != Acad::eOk) return false;
    const CString name(ent->layer().kwszPtr());
    ent->close();
    return !name.IsEmpty() && name.CompareNoCase(layer) == 0;
}

bool EntIsOnLayer(const ads_name entity, const CString& layer) {
    if (entity == nullptr) return false;
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk || id.isNull()) return false;
    return EntIsOnLayer(id, layer);
}

// Derives symmetry and form from the boards. An empty side returns false and leaves both fields as
// they were. Symmetry compares number, kinds and widths, but the form is judged by the left side
// alone, so an asymmetric road can still get one.
bool GetRoadSesType(CRdSesData& layout) {
    const CBkDataArray& left = layout.m_leftBks;
    const CBkDataArray& right = layout.m_rightBks;
    if (left.GetSize() == 0 || right.GetSize() == 0) return false;
    bool symmetric = left.GetSize() == right.GetSize();
    for (int i = 0; symmetric && i < left.GetSize(); ++i)
        symmetric =
            left[i].m_nType == right[i].m_nType && KV::IsDoubleEQ(left[i].m_dWidth, right[i].m_dWidth);
    // The standard forms by the left side's kinds, centre line outwards.
    static constexpr int kForms[5][5] = {
        {CBkData::kFast},
        {CBkData::kFast, CBkData::kWalk},
        {CBkData::kGreen, CBkData::kFast, CBkData::kWalk},
        {CBkData::kFast, CBkData::kGreen, CBkData::kSlow, CBkData::kWalk},
        {CBkData::kGreen, CBkData::kFast, CBkData::kGreen, CBkData::kSlow, CBkData::kWalk},
    };
    int type = 5;
    for (int f = 0; f < 5 && type == 5; ++f) {
        // Form f has f + 1 boards, so the count picks the one row that can match, and the zero
        // cells after its end are not compared. Fast, walk gives 1; a layout that matches no row
        // keeps 5.
        if (left.GetSize() != f + 1) continue;
        bool same = true;
        for (int i = 0; i <= f && same; ++i)
            same = left[i].m_nType == kForms[f][i];
        if (same) type = f;
    }
    layout.m_nSymmetry = symmetric ? 1 : 0;
    layout.m_nLayoutType = type;
    return true;
}

namespace {

CString LayerOf(AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return CString();
    const CString name(ent->layer().kwszPtr());
    ent->close();
    return name;
}

// The board code of an edge's layer: 2 green belt, 0 lane, 3 sidewalk (the
// layout's kinds), -1 no board.
int KindOfLayer(const CString& layer) {
    // The Road layer reads as a fast lane and kSlow is never returned: SideLayout works slow lanes
    // out from widths, Refine from the template letters.
    if (layer.CompareNoCase(L"Road-1") == 0) return CBkData::kGreen;
    if (layer.CompareNoCase(L"Road") == 0) return CBkData::kFast;
    if (layer.CompareNoCase(L"XRoad") == 0) return CBkData::kWalk;
    return -1;
}

// Expects the edges of one side from the centre line outwards and adds their boards after those
// already in the array. An edge on another layer is skipped without moving previous: distances
// 7.5, 9 and 12 with the middle one skipped give widths 7.5 and 4.5.
void SideLayout(const CArray<RoadEnt, RoadEnt&>& edges, CBkDataArray& boards) {
    const int first = boards.GetSize();
    double previous = 0;
    int lastRoad = -1;
    for (int i = 0; i < edges.GetSize(); ++i) {
        const int kind = KindOfLayer(LayerOf(edges[i].id));
        if (kind < 0) continue;
        CBkData board;
        board.m_nType = static_cast<CBkData::BkType>(kind);
        board.m_dWidth = edges[i].dist - previous;
        previous = edges[i].dist;
        if (kind == CBkData::kFast) lastRoad = boards.GetSize() - first;
        boards.Add(board);
    }
    const int count = boards.GetSize() - first;
    if (count == 0) return;
    const int r = lastRoad < 0 ? 0 : lastRoad;
    bool wideInside = false;
    // Lanes are taken to alternate with other boards, so stepping by two inwards from the last
    // lane marks lanes whatever their layer. For Road 7.5, Road-1 1.5, Road 4.5, XRoad 3, r is 2
    // and board 0 is at least 3.5 wide, so board 2 becomes kSlow. With no lane found, r is 0 and
    // the first board becomes one.
    for (int j = r; j >= 0; j -= 2) {
        CBkData& board = boards[first + j];
        if (j != r && board.m_dWidth >= kWideCarriageway) wideInside = true;
        board.m_nType = CBkData::kFast;
    }
    if (wideInside && r >= 2) boards[first + r].m_nType = CBkData::kSlow;
}

void TemplateTokens(const ads_name centre, CStringArray& tokens) {
    AcDbObjectId id;
    if (centre == nullptr || acdbGetObjectId(id, centre) != Acad::eOk) return;
    CString text;
    if (OxData(id).GetxData(kBoardTemplateApp, 1000, text) < 0) text.Empty();
    KVOLD::DisSpaceString(text.GetString(), tokens);
}

CString LastChar(CString segment) {
    segment.Trim();
    return segment.IsEmpty() ? segment : segment.Right(1);
}

// bklx 0 lane, 1 green belt, 2 sidewalk; the side from the centre line out.
void SideBoards(const CArray<RoadEnt, RoadEnt&>& edges, AcDbObjectId centre, bool left,
                CArray<BkEnt, BkEnt&>& boards) {
    double previous = 0;
    int lastRoad = -1;
    for (int i = 0; i < edges.GetSize(); ++i) {
        const int kind = KindOfLayer(LayerOf(edges[i].id));
        if (kind < 0) continue;
        BkEnt board{};
        board.bklx = kind == CBkData::kGreen ? 1 : kind == CBkData::kWalk ? 2 : 0;
        board.width = edges[i].dist - previous;
        previous = edges[i].dist;
        // Neighbouring boards share an edge: the inner edge of a board is the outer edge of the
        // one before it, or the centre line for the first. On the left side the outer edge goes to
        // leftId, on the right side to rightId.
        const AcDbObjectId inner = boards.GetSize() == 0 ? centre
                                                         : (left ? boards[boards.GetSize() - 1].leftId
                                                                 : boards[boards.GetSize() - 1].rightId);
        board.leftId = left ? edges[i].id : inner;
        board.rightId = left ? inner : edges[i].id;
        if (kind == CBkData::kFast) lastRoad = boards.GetSize();
        boards.Add(board);
    }
    for (int j = lastRoad - 2; j >= 0; j -= 2)
        boards[j].bklx = 0;
}

bool Agrees(const BkEnt& board, const CString& letter) {
    switch (board.bklx) {
    case 0:
        return letter == L"K" || letter == L"M";
    case 1:
        return letter == L"L";
    case 2:
        return letter == L"R";
    }
    return false;
}

bool AllAgree(const CArray<BkEnt, BkEnt&>& boards, const CStringArray& letters) {
    if (boards.GetSize() != letters.GetSize()) return false;
    for (int i = 0; i < boards.GetSize(); ++i)
        if (!Agrees(boards[i], letters[i])) return false;
    return true;
}

// Reads letters by the index of boards, so AllAgree has to have passed first. A plain lane, 0,
// becomes 3 for K and 4 for M; belts and sidewalks keep their code.
void Refine(CArray<BkEnt, BkEnt&>& boards, const CStringArray& letters) {
    for (int i = 0; i < boards.GetSize(); ++i)
        if (boards[i].bklx == 0) boards[i].bklx = letters[i] == L"K" ? 3 : letters[i] == L"M" ? 4 : 0;
}

AcDbObjectId IdOf(const ads_name centre) {
    AcDbObjectId id;
    if (centre != nullptr) acdbGetObjectId(id, centre);
    return id;
}

} // namespace

int GetRdSesData(const Road& road, CRdSesData& layout) {
    SideLayout(road.m_LRoadEnt, layout.m_leftBks);
    SideLayout(road.m_RRoadEnt, layout.m_rightBks);
    GetRoadSesType(layout);
    return 1;
}

int GetRoadBKLX(const ads_name centre, CStringArray& letters) {
    CStringArray tokens;
    TemplateTokens(centre, tokens);
    for (int i = 0; i < tokens.GetSize(); ++i) {
        const CString letter = LastChar(tokens[i]);
        if (letter != L"=") letters.Add(letter);
    }
    return 1;
}

int GetRoadBKLX(const ads_name centre, CStringArray& left, CStringArray& right) {
    CStringArray tokens;
    TemplateTokens(centre, tokens);
    bool onLeft = true;
    for (int i = 0; i < tokens.GetSize(); ++i) {
        CString segment = tokens[i];
        segment.Trim();
        if (segment == L"=") {
            onLeft = false;
            continue;
        }
        // The left half is stored from the outside in, so putting each letter in front turns it
        // round: R K becomes K, R, from the centre line outwards as SideBoards lists its boards.
        if (onLeft)
            left.InsertAt(0, LastChar(segment));
        else
            right.Add(LastChar(segment));
    }
    return 1;
}

int GetBkEntArr(const ads_name centre, const Road& road, CArray<BkEnt, BkEnt&>& boards) {
    boards.RemoveAll();
    const AcDbObjectId axis = IdOf(centre);
    CArray<BkEnt, BkEnt&> left, right;
    SideBoards(road.m_LRoadEnt, axis, true, left);
    SideBoards(road.m_RRoadEnt, axis, false, right);
    // Left boards were collected from the centre line out and are added in reverse, giving one run
    // across the road in the order of the template letters. Without that AllAgree would compare
    // the wrong pairs.
    for (int i = left.GetSize() - 1; i >= 0; --i)
        boards.Add(left[i]);
    for (int i = 0; i < right.GetSize(); ++i)
        boards.Add(right[i]);
    CStringArray letters;
    GetRoadBKLX(centre, letters);
    if (AllAgree(boards, letters)) Refine(boards, letters);
    return 1;
}

int GetBkEntArr(const ads_name centre, const Road& road, CArray<BkEnt, BkEnt&>& left,
                CArray<BkEnt, BkEnt&>& right) {
    left.RemoveAll();
    right.RemoveAll();
    const AcDbObjectId axis = IdOf(centre);
    SideBoards(road.m_LRoadEnt, axis, true, left);
    SideBoards(road.m_RRoadEnt, axis, false, right);
    CStringArray leftLetters, rightLetters;
    GetRoadBKLX(centre, leftLetters, rightLetters);
    // The letters count only if both sides fit. An edge erased since the template was written
    // makes the numbers differ, and then both sides keep the plain codes 0, 1 and 2.
    if (AllAgree(left, leftLetters) && AllAgree(right, rightLetters)) {
        Refine(left, leftLetters);
        Refine(right, rightLetters);
    }
    return 1;
}

// Finds the nearest AXIS curve that the search line from a road edge meets squarely. left tells
// which side of the axis the edge is on: with ang = 0 a left edge searches at 3 pi / 2 and a right
// edge at pi / 2. axis and axisPt are written only for a hit that passes.
bool GetAxisFromRoad(const ads_name edge, const AcGePoint3d& pt, double ang, bool left, ads_name& axis,
                     AcGePoint3d& axisPt) {
    if (!EntIsOnLayer(edge, L"ROAD") && !EntIsOnLayer(edge, L"XROAD") && !EntIsOnLayer(edge, L"ROAD-1"))
        return false;
    const double search = std::fmod(ang + (left ? 3 * ge::kPi / 2 : ge::kPi / 2), 2 * ge::kPi);
    const AcGePoint3d farPoint = ge::polar(pt, search, kAxisSearchDist);
    resbuf* filter = acutBuildList(0, L"LINE,*POLYLINE,ARC,CIRCLE", 8, L"AXIS", 0);
    CadView::ozm_zm2pt(pt, farPoint);
    AcGePoint3dArray points;
    points.append(pt);
    points.append(farPoint);
    CArray<IntEnt, IntEnt&> found;
    const bool ok = GetIntSSFMode(points, filter, found, pt);
    acutRelRb(filter);
    if (!ok || found.GetSize() == 0) return false;
    bool any = false;
    double best = 0;
    for (int i = 0; i < found.GetSize(); ++i) {
        const IntEnt& hit = found[i];
        double d = 0;
        if (!CurvePub::GetAngAtPt(hit.id, hit.pt, d)) continue;
        const ads_point p = {hit.pt.x, hit.pt.y, hit.pt.z};
        const ads_point q = {pt.x, pt.y, pt.z};
        const double g = acutAngle(p, q);
        const double diff = std::fabs(d - g);
        // Square means that the curve's angle d and the direction g back to pt differ by pi / 2 or
        // 3 pi / 2 within the tolerance. Both are tested because of the wrap: with d = 0, g may be
        // pi / 2 or 3 pi / 2.
        if (std::fabs(diff - ge::kPi / 2) >= kAxisSquareTol &&
            std::fabs(diff - 3 * ge::kPi / 2) >= kAxisSquareTol)
            continue;
        const double dist = hit.pt.distanceTo(pt);
        if (any && dist >= best) continue;
        ads_name name = {0, 0};
        if (acdbGetAdsName(name, hit.id) != Acad::eOk) continue;
        axis[0] = name[0];
        axis[1] = name[1];
        axisPt = hit.pt;
        best = dist;
        any = true;
    }
    return any;
}

// Replaces an edge and a point near it by the axis and the point on it. The side is not known
// here, so the left is tried first, then the right. The new values are written only after a search
// succeeds.
bool GetAxis(ads_name& entity, double (&pt)[3]) {
    AcGePoint3d q;
    if (!CurvePub::GetPtOnCurve(entity, AcGePoint3d(pt[0], pt[1], pt[2]), q, 0)) return false;
    AcGeVector3d tangent;
    if (!CurvePub::GetTang(entity, q, tangent)) return false;
    const double t = std::atan2(tangent.y, tangent.x);
    ads_name axis = {0, 0};
    AcGePoint3d axisPt;
    if (!GetAxisFromRoad(entity, q, t, true, axis, axisPt) &&
        !GetAxisFromRoad(entity, q, t, false, axis, axisPt))
        return false;
    entity[0] = axis[0];
    entity[1] = axis[1];
    pt[0] = axisPt.x;
    pt[1] = axisPt.y;
    pt[2] = axisPt.z;
    return true;
}

} // namespace RoadPub
