// The corner earthwork of an at-grade junction: a junction of one road
// (stake code, centre stake) has at most two sides, left and right of the
// road's rising stakes; each side is one closed extent with its boundary
// polyline on "路线交叉口土方边界", four feature points and its control points,
// each drawn as a marker block on "路线交叉口控制点". All of it lives in the
// drawing as entities tagged with extended data, one application a named
// value: the boundary carries "桩号", "位置", "特征点" and "控制点" (the
// markers' handles), a marker "自然标高", "设计标高", "索引" and "边界句柄",
// and the centre-line piece holding the centre stake lists the boundary
// handles of its junctions under "边界句柄".
//
// A side is built from the crossing road's edges (line and kerb arc on
// "XRoad") up to a construction boundary line across the crossing road
// (DefineSideByLine), closed along the main road parallel to its centre line.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <memory>
#include <optional>
#include <vector>

class CTin;
class AcDbCurve;

namespace planworks {

inline constexpr const wchar_t* kJunctionBoundaryLayer = L"路线交叉口土方边界";
inline constexpr const wchar_t* kJunctionPointLayer = L"路线交叉口控制点";
inline constexpr const wchar_t* kJunctionEdgeLayer = L"路线交叉口边界";

// One control point of a side and its marker block.
class CrossCtrlPoint {
public:
    AcGePoint3d m_position;
    double m_dNatural = 0;
    double m_dDesign = 0;
    bool m_bShown = true;
    AcDbObjectId m_blockId;
    CString m_strHandle;

    // A new marker block (an anonymous block of a point, two triangles and
    // the two elevations) referenced at the position, replacing the
    // earlier reference and its block definition; its handle kept. 0 or
    // the host's status.
    int Draw();
    int DrawIfShown() { return m_bShown ? Draw() : 0; }
    // Position, elevations and id from a marker block reference.
    bool LoadFromBlock(AcDbObjectId id);
    AcDbObjectId GetBlockId() const { return m_blockId; }
    const CString& GetHandle() const { return m_strHandle; }
};

// A polyline of the points (in plan) on the layer, closed by repeating the
// first point when asked; false (with a message) when it cannot be made.
bool CreateBoundaryPolyline(const AcGePoint3dArray& points, const wchar_t* layer, int colour, double width,
                            bool closed, AcDbObjectId& id);

class CRoadCrossExtentBase {
public:
    CRoadCrossExtentBase() = default;
    // Loads a saved side from its boundary polyline.
    explicit CRoadCrossExtentBase(AcDbObjectId boundary);
    CRoadCrossExtentBase(const CRoadCrossExtentBase&) = delete;
    CRoadCrossExtentBase& operator=(const CRoadCrossExtentBase&) = delete;
    virtual ~CRoadCrossExtentBase() = default;

    // Draws the boundary and the shown control points and links them; 0.
    virtual int Save();
    // The automatic control points of the boundary (Part of the earthwork).
    virtual bool CreateControlPoints();
    // A control point at the position, drawn and linked to the saved
    // boundary: the natural elevation from the terrain unless given, the
    // design elevation 0 unless given. The marker's id.
    virtual AcDbObjectId AddControlPoint(const AcGePoint3d& position, std::optional<double> natural,
                                         std::optional<double> design);

    // The points in order, a point equal to its successor dropped.
    void SetBoundaryPoints(const AcGePoint3dArray& points);
    void SetFeaturePoints(const AcGePoint3d (&points)[4]);
    // Slope ratios 1:n; false (unchanged) unless n > 0.
    bool SetDigGrade(double n);
    bool SetFillGrade(double n);
    void SetSide(int side) { m_nSide = side; }

    AcDbObjectId GetBoundaryId() const { return m_boundaryId; }
    const AcGePoint3dArray& GetBoundaryPoints() const { return m_boundaryPoints; }
    const std::vector<CrossCtrlPoint>& GetControlPoints() const { return m_ctrlPoints; }
    std::vector<CrossCtrlPoint>& ControlPoints() { return m_ctrlPoints; }
    const AcGePoint3d& GetFeaturePoint(int i) const { return m_featurePoints[i]; }
    int GetSide() const { return m_nSide; }
    double GetDigGrade() const { return m_dDigGrade; }
    double GetFillGrade() const { return m_dFillGrade; }

    // The elevation at each boundary vertex (the closing repeat included),
    // natural or design: a vertex holding a control point takes its value,
    // the others are interpolated by distance along the boundary between
    // the control points on it. Empty without a control point on it.
    std::vector<double> BoundaryElevations(bool natural) const;
    // The design elevation at a boundary vertex (0 at no vertex).
    double DesignElevOnBoundary(const AcGePoint3d& point) const;

protected:
    AcDbObjectId m_boundaryId;
    std::vector<CrossCtrlPoint> m_ctrlPoints;
    AcGePoint3dArray m_boundaryPoints;
    AcGePoint3d m_featurePoints[4];
    double m_dDigGrade = 2.0;
    double m_dFillGrade = 2.0;
    int m_nSide = 0;
};

class CRoadCrossExtentImp : public CRoadCrossExtentBase {
public:
    CRoadCrossExtentImp();
    explicit CRoadCrossExtentImp(AcDbObjectId boundary);
    ~CRoadCrossExtentImp() override;

    bool CreateControlPoints() override;

    // The triangulated surface of the boundary and the interior control
    // points, natural or design elevations; null (with a message) when it
    // cannot be made.
    std::unique_ptr<CTin> BuildSurface(bool natural) const;
    // Fill and cut inside the boundary from the design less the natural
    // surface; false (volumes unchanged) when a surface or the boundary
    // fails.
    bool CalcEarthwork();
    // One slope line from the boundary point outward to where the slope of
    // the ratio meets the ground (at most 50 units), or of 3 units when
    // fixed; the far point, and whether the point is in cut.
    AcGePoint3d DrawSlopeLine(const AcGePoint3d& point, const AcGeVector3d& direction, bool& cut, bool fixed);
    // The slope lines of the side from vertex 0 up to feature point [1],
    // their outline and ticks on "VR-ShiPoXian", tagged "路线交叉口" = name.
    bool DrawSlopeLines(const CString& name);

    double GetTotalVolume() const { return m_dTotal; }
    double GetCutVolume() const { return m_dCut; }
    double GetFillVolume() const { return m_dFill; }
    const CTin* NaturalSurface() const { return m_natural.get(); }
    const CTin* DesignSurface() const { return m_design.get(); }

private:
    std::unique_ptr<CTin> m_natural;
    std::unique_ptr<CTin> m_design;
    double m_dTotal = 0;
    double m_dCut = 0;
    double m_dFill = 0;
    CString m_strName;
};

class CRoadCrosswayBase {
public:
    CRoadCrosswayBase() = default;
    CRoadCrosswayBase(const CRoadCrosswayBase&) = delete;
    CRoadCrosswayBase& operator=(const CRoadCrosswayBase&) = delete;
    virtual ~CRoadCrosswayBase() = default;
    virtual bool BuildExtents() = 0;
    virtual bool SaveToDrawing() = 0;

    void SetStakeCode(const CString& code) { m_strStakeCode = code; }
    void SetCentreStake(double stake) { m_dCentreStake = stake; }
    const CString& GetStakeCode() const { return m_strStakeCode; }
    double GetCentreStake() const { return m_dCentreStake; }
    CRoadCrossExtentImp* Extent(int side) const { return side == 0 ? m_left.get() : m_right.get(); }

protected:
    CString m_strStakeCode;
    double m_dCentreStake = 0;
    double m_dBackRange = 50.0;
    double m_dFrontRange = 50.0;
    std::unique_ptr<CRoadCrossExtentImp> m_left;
    std::unique_ptr<CRoadCrossExtentImp> m_right;
};

class CRoadCrosswayImp : public CRoadCrosswayBase {
public:
    // Not built: the sides come from DefineSideByLine.
    bool BuildExtents() override { return false; }
    // Saves the sides built, each replacing the junction's earlier boundary
    // of that side (its polyline, markers and listed handle).
    bool SaveToDrawing() override;

    // The side cut off by the boundary line, from the crossing road's two
    // edges (each its edge line and kerb arc); false when the line does not
    // span the centre stake (Warning() then says so, for the command to
    // show) or an edge gives no chain.
    bool DefineSideByLine(AcDbObjectId line, const AcDbObjectIdArray& first, const AcDbObjectIdArray& second);
    // The warning of the last DefineSideByLine ("" when none).
    const CString& Warning() const { return m_strWarning; }
    // The chain from the boundary line's crossing with the edge along the
    // edge's curves; false when nothing is met.
    bool TraceEdgeChain(AcDbObjectId line, const AcDbObjectIdArray& edges, AcGePoint3dArray& points);
    // Appends the closing points parallel to the centre line at the offset
    // of the first point, every metre from below the last point's stake
    // back to above the first's.
    bool CloseAlongRoad(AcGePoint3dArray& points, bool left);

private:
    CString m_strWarning;
};

// The saved boundaries of the junction at the stake on the road: each
// listed handle on the centre-line piece that resolves and whose "桩号" is
// the stake within the stake precision; a handle that no longer resolves is
// skipped with a trace line.
std::vector<AcDbObjectId> JunctionBoundaries(const CString& stakeCode, double stake);
// Which sides of the junction are defined.
void JunctionSideState(const CString& stakeCode, double stake, bool& left, bool& right);
// New elevations of a control point: its marker drawn again, the
// boundary's "控制点" list keeping its index; the new marker's id (null
// when the marker does not load).
AcDbObjectId ReplaceControlPointValues(AcDbObjectId marker, double natural, double design);

} // namespace planworks

#pragma GCC visibility pop
