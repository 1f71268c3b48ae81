// The junction's entities by kind: the kinds by layer and entity type, the
// choice of the one junction to work on (`SelectCrosswayBoundary`), and the
// set through which design steps read and erase the entities of a junction.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/getol.h"
#include "ge/point3d.h"

#include <memory>
#include <vector>

class AcDbEntity;
class CTinVORL;

namespace junctionwork {

class CCrosswayAttribute;
class CCrossWayStake;

enum CrosswayEntityKind : int {
    kRidgeLine = 1,       // "RROAD", any curve
    kBoardLine = 2,       // "PP-DL-JCKBK", any curve
    kCalcLine = 4,        // "PP-DL-JCKJSX", lines
    kContour = 8,         // "PP-DL-JCKDGX", any curve
    kCornerPoint = 16,    // "PP-DL-JCKPT", circles
    kCornerLabel = 32,    // "PP-COM", single-line texts
    kContourLabel = 64,   // "PP-DL-JCKDGX", single-line texts and raster images
    kBoundary = 128,      // "PP-DL-JCKBJ", closed curves (kind test only)
    kControlPoint = 256,  // "PP-DL-JCKKZD", block references
    kSurface3d = 512,     // "PP-DL-JCKFZ", any entity
};

inline constexpr const wchar_t* kRidgeLayer = L"RROAD";
inline constexpr const wchar_t* kBoardLayer = L"PP-DL-JCKBK";
inline constexpr const wchar_t* kCalcLineLayer = L"PP-DL-JCKJSX";
inline constexpr const wchar_t* kContourLayer = L"PP-DL-JCKDGX";
inline constexpr const wchar_t* kCornerLabelLayer = L"PP-COM";
inline constexpr const wchar_t* kControlPointLayer = L"PP-DL-JCKKZD";
inline constexpr const wchar_t* kSurfaceLayer = L"PP-DL-JCKFZ";
inline constexpr const wchar_t* kAxisLayer = L"AXIS";

// The module's layer by the layer standard, or a plain one when the
// standard does not name it, so that what a step draws lands on its layer.
bool MakeJunctionLayer(const wchar_t* name, bool makeCurrent);

// True when the entity is of one of the kinds set among 1 to 256.
bool IsCrosswayEntityKind(const AcDbEntity* entity, int kinds);

// The junction to work on: the one boundary in view, or in the drawing, or
// the one the user picks among several. False with a message when the
// drawing has none or the user gives none.
bool SelectCrosswayBoundary(AcDbObjectId& boundary);

// An object a step keeps in the set until the set goes.
class CCrosswayOwned {
public:
    virtual ~CCrosswayOwned() = default;
};

class CCrosswayEntitySet {
public:
    explicit CCrosswayEntitySet(AcDbObjectId boundary);
    ~CCrosswayEntitySet();
    CCrosswayEntitySet(const CCrosswayEntitySet&) = delete;
    CCrosswayEntitySet& operator=(const CCrosswayEntitySet&) = delete;

    // Finds the junction's entities inside the boundary and sorts them by
    // kind; the outline (two corners, or a polygon) selects the outside
    // entities. eOk, or the status of opening the boundary.
    Acad::ErrorStatus Load(AcDbObjectId boundary, const AcGePoint3dArray& outline);
    // A single kind's own array; for a combination, the combined array,
    // valid until the next call.
    AcDbObjectIdArray& GetIds(int kinds);
    int AppendIds(int kinds, AcDbObjectIdArray& out);
    bool ReadAttribute(CCrosswayAttribute& attribute) const;
    bool WriteAttribute(const CCrosswayAttribute& attribute) const;
    // Erases the kinds' entities inside and, by the kind test, outside (but
    // not what lies in or crosses another junction's boundary there); the
    // number erased, -1 when cancelled or stopped by the host.
    int EraseKinds(int kinds, bool inside, bool outside);
    // The first of the junction's control points at the plan point (within
    // 0.001), with its elevation and id. Members that are no block
    // reference are passed over; one that cannot be read ends the search
    // with false and a trace.
    bool FindControlPointAt(const AcGePoint3d& point, double& elevation, AcDbObjectId& id);
    // Control point labels (drawn by the boundary step): the label of the
    // two control points at those plan positions, at the placing point when
    // placed, else at the default offset; true when it was drawn. The
    // bodies of "dljck_dimctrlpoint" and "dljck_refreshctrlptdim".
    bool LabelControlPointPair(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& placing,
                               bool placed);
    bool LabelControlPoints();
    bool UpdateControlPointLabels();
    // Calculation lines (drawn by the calculation line step): every line of
    // a junction whose ridge lines meet at its centre, from its attributes
    // (false with a message when control points are missing or the lines
    // cannot be built); one pass of the lines between a picked ridge chain
    // and the boundary between two picked control points, the temporary
    // chain and boundary piece left in model space for the caller to erase
    // (false when the user ends the mode).
    bool CreateCalcLinesByCheck(CCrossWayStake* stakes);
    bool CreateCalcLinesByPicking(CCrossWayStake* stakes, AcDbObjectId& chain, AcDbObjectId& piece);
    // Calculation lines by the junction's sub-areas (division/): every
    // corner sub-area's ridge edge joined to its piece of the boundary, then
    // the ring road's radial lines when the junction has one ring pair (true
    // when any lines were made); those of the sub-area holding the point;
    // and the boundary piece of every sub-area as new curves the caller owns
    // (false when a sub-area's split does not give its piece).
    bool CreateCalcLinesBySubareas(double spacing, CCrossWayStake* stakes);
    bool CreateCalcLinesAtPoint(const AcGePoint3d& point, double spacing, CCrossWayStake* stakes);
    bool GetSubareaBoundaryPieces(AcArray<void*>& pieces);

    // Board division (division/): the methods of the automatic division,
    // the ridge lines and kerb points they start from, the sub-areas of the
    // grid methods (held among the set's pointers, in order round the
    // boundary: corner, road, corner, road ...) and the ring division.
    bool CreateBoardsMethod1();
    bool CreateBoardsMethod2();
    bool CreateBoardsMethod3();
    bool CreateBoardsByGridPartition();
    bool CreateBoardsByGridAll();
    bool CreateBoardForRing(double innerLength, double width, double longestLength);
    bool GetRidgeLines(AcDbObjectId& mainRidge, AcDbObjectId& secondRidge);
    bool GetGridBasePoints(AcGePoint3dArray& points);
    bool CreateSubareas();
    bool CreateCornerSubareas();
    void ClearSubareas();
    bool GetRidgeBoundaryPoints(AcGePoint3dArray& points);
    bool GetRidgeBoundaryCrossings(AcGePoint3dArray& points);
    std::vector<std::unique_ptr<CCrosswayOwned>>& Pointers() { return m_pointers; }
    // Board processing and corner editing (division/): corner marks at the
    // board corners, board lines trimmed to the boundary and out of the
    // islands, edge boards merged at a kerb, corners deleted and stretched.
    void ProcessBoards();
    int TrimBoards();
    int TrimIslandBoards();
    bool CropSideBoard(AcGePoint3d point, bool automatic);
    bool SnapToCorner(AcGePoint3d& point);
    int FindKerbPoint(const AcGePoint3d& point, AcGePoint3d& kerb);
    bool DeleteCorner(AcGePoint3d point);
    int StretchCorner(AcGePoint3d point);
    // The design surface and the elevations taken from it (built by the
    // surface step): method 0 from the calculation lines sampled at the
    // spacing, 1 from the control points, 2 from the contours (sampled at
    // the spacing into the old triangulation, or as break lines of the new
    // one), each with the grid fitted over its points first when the
    // attributes ask for it. Board corners of the whole
    // junction (their labels made anew) or of a selection; picked points of
    // the junction as new labelled corners.
    bool CalcBoardCornerDesignElev(int method, double spacing, bool oldTin, bool addControlPoints, bool whole);
    bool QueryCrosswayPointElev(int method, double spacing, bool oldTin, bool addControlPoints);
    // The design elevations ("SJBG") of the earthwork area's grid points
    // (the area whose boundary is given): all of them, or those without one;
    // `failed` counts the points left at 9999 with a mark.
    bool CalcEwkCornerDesignElev(int method, double spacing, bool oldTin, bool addControlPoints, int& failed, bool all,
                                 AcDbObjectId ewkBoundary);
    bool CalcCornerElevFromTin(CTinVORL& tin, bool whole);
    bool BuildTinFromCalcLines(CTinVORL& tin, double spacing, bool addControlPoints);
    bool BuildTinFromControlPoints(CTinVORL& tin);
    bool BuildTinFromContours(CTinVORL& tin, double spacing, bool addControlPoints, bool oldTin);
    // The grid fitted over the points into out when the attributes' fitting
    // switch is on (nothing added when it is off); false when it fails.
    bool AddFittedGridPoints(const AcGePoint3dArray& points, AcGePoint3dArray& out);
    // The surface's faces inside the boundary on "PP-DL-JCKFZ" with z times
    // the vertical factor (rounded to a whole number), the junction's old
    // faces erased first: from the calculation lines, from the board
    // corners that carry an elevation, or from the contours.
    bool DrawSurfaceFromCalcLines(double spacing, double factor, bool addControlPoints);
    bool DrawSurfaceFromCorners(double factor, bool addControlPoints);
    bool DrawSurfaceFromContours(double spacing, double factor, bool addControlPoints, bool oldTin);

    AcDbObjectId Boundary() const { return m_boundary; }
    const AcDbObjectIdArray& Others() const { return m_others; }
    const AcDbObjectIdArray& Outside() const { return m_outside; }
    const AcGeTol& Tolerance() const { return m_tol; }
    void Own(std::unique_ptr<CCrosswayOwned> object) { m_owned.push_back(std::move(object)); }

private:
    void Classify();
    AcDbObjectIdArray* KindArray(int kind);

    std::vector<std::unique_ptr<CCrosswayOwned>> m_owned;
    std::vector<std::unique_ptr<CCrosswayOwned>> m_pointers;
    AcDbObjectIdArray m_working{0, 8};
    AcDbObjectIdArray m_boardLines{0, 8};
    AcDbObjectIdArray m_contours{0, 8};
    AcDbObjectIdArray m_calcLines{0, 8};
    AcDbObjectIdArray m_ridgeLines{0, 8};
    AcDbObjectIdArray m_controlPoints{0, 8};
    AcDbObjectIdArray m_contourLabels{0, 8};
    AcDbObjectIdArray m_cornerPoints{0, 8};
    AcDbObjectIdArray m_cornerLabels{0, 8};
    AcDbObjectIdArray m_surface{0, 8};
    AcDbObjectIdArray m_others{0, 8};
    AcDbObjectIdArray m_combined{0, 8};
    AcDbObjectIdArray m_outside{0, 8};
    AcGeTol m_tol;
    AcDbObjectId m_boundary;
};

} // namespace junctionwork

#pragma GCC visibility pop
