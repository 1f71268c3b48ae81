// The road-width transition: where a road's layout changes between the
// centre-line piece before and the piece after, CDllfbk joins the two sets
// of edge lines over a zone between a start and an end stake. Each old edge
// line gets a transition edge to the matching new one (linear or along the
// high-order parabola), separator strips that end or begin are closed with
// an arc nose or a straight line, the old and new lines are cut back to the
// zone's ends, and when the pieces do not meet the edges of the pieces
// between are erased. Lines are told apart by layer: carriageway
// edges on "ROAD", separators on "ROAD-1", footways on "XROAD"; each list is
// ordered nearest the centre line first.
//
// Entities are made on their own layers (the current layer is never
// changed) and cut with the host's BREAK; a real drawing runs as one undo
// group. In preview nothing is created, cut or erased: the shapes go to the
// two preview lists.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"

#include "roadstore/hdmboards.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// One straight preview segment.
struct PtPairs {
    AcGePoint3d pt1;
    AcGePoint3d pt2;
};

// One preview arc through three points.
struct ArcPts {
    AcGePoint3d ptStart;
    AcGePoint3d ptMid;
    AcGePoint3d ptEnd;
};

class CDllfbk {
public:
    // Null pieces, empty edges, empty stake model and lists, no footway
    // lines known (kNoFoot), not in preview, no gap, tag -1.
    CDllfbk();
    // Copies every member except the footway indices, the preview state and
    // lists and the gap flag: a copy starts with those as a new record, an
    // assigned record keeps its own.
    CDllfbk(const CDllfbk& other);
    CDllfbk& operator=(const CDllfbk& other);
    virtual ~CDllfbk();

    // Draws the transition between m_dStartZh and m_dEndZh.
    void dllfbk_0();
    // Lets the user drag one end of the zone (mode 1 the whole zone of
    // m_dLength, 2 its end, 3 its start) with the transition previewed, then
    // draws it. False, nothing drawn, when the user cancels. The record is
    // out of preview afterwards either way.
    bool dllfbk_1(int mode);

    // No footway line in the list.
    static constexpr int kNoFoot = 10000;

    CRdSesData::BroadenType m_LeftType = CRdSesData::kLinearBroaden;
    CRdSesData::BroadenType m_RightType = CRdSesData::kLinearBroaden;
    double m_dLength = 0;
    AcDbObjectId m_idAxis1; // the piece before the change
    AcDbObjectId m_idAxis2; // the piece after
    Road m_Road1;
    Road m_Road2;
    double m_dZh1Start = 0, m_dZh1End = 0;
    double m_dZh2Start = 0, m_dZh2End = 0;
    double m_dStartZh = 0, m_dEndZh = 0;
    AcGePoint3d m_ptStart, m_ptEnd;
    double m_dStartAng = 0, m_dEndAng = 0;
    // The carriageway edge line's index in each list.
    int m_nRoad1LSide = 0, m_nRoad1RSide = 0, m_nRoad2LSide = 0, m_nRoad2RSide = 0;
    // The footway line's index in each list (worked out by dllfbk_0).
    int m_nRoad1LFoot = kNoFoot, m_nRoad2LFoot = kNoFoot, m_nRoad1RFoot = kNoFoot, m_nRoad2RFoot = kNoFoot;
    CRoadStake m_Stake;
    bool m_bPreview = false;
    CArray<PtPairs, PtPairs&> m_PreviewLines;
    CArray<ArcPts, ArcPts&> m_PreviewArcs;
    bool m_bGap = false;
    int m_nTag = -1;
    AcDbObjectIdArray m_NewIds;

private:
    using Group = CArray<RoadEnt, RoadEnt&>;
    friend class CLfbkJig;

    void ForOne(const CDllfbk& other);
    void ClearGap();
    void Classify(Group (&inside)[4], Group (&between)[4], Group (&outside)[4]);

    void RoadSideLineConnect(bool left, CRdSesData::BroadenType kind);
    void FootWayLineConnect(bool left, CRdSesData::BroadenType kind);
    void CenterLHDLineConnect(bool left, CRdSesData::BroadenType kind);
    void LHDLineConnectInRoad(const Group& leftGroup, const Group& rightGroup, bool road1,
                              CRdSesData::BroadenType kind, bool closeCentral);
    void For_LHD_DrawArc(const RoadEnt& a, const RoadEnt& b, bool road1, bool central);
    void LHDLineConnectOutRoad(const Group& g1, const Group& g2, bool between, bool left,
                               CRdSesData::BroadenType kind);
    // One old line joined to one new line on the side.
    void ConnectLines(AcDbObjectId e1, AcDbObjectId e2, bool left, CRdSesData::BroadenType kind);
    void DrawLinearity(AcGePoint3d p1, AcGePoint3d p2, bool left);
    void DrawParabola(AcGePoint3d p1, AcGePoint3d p2, bool left);
    void DrawTransition(AcGePoint3d p1, AcGePoint3d p2, bool left, bool parabola);
    void DrawLine(AcGePoint3d p1, AcGePoint3d p2);
    void BreakEntity(AcDbObjectId line, AcGePoint3d first, AcGePoint3d second);
    void BreakEntity(const ads_name line, AcGePoint3d first, AcGePoint3d second);
    void CheckPointsDirection(AcGePoint2dArray& points);
    bool SimplyPoints(AcGePoint2dArray& points);
    void HighLightRoad();
    void UnHighLightRoad();
    void Highlight(int mode);

    // The layer of what the rule being worked draws.
    CString m_strDrawLayer;
};

#pragma GCC visibility pop
