// The grid cells of a region: its grid lines and the pieces of its boundary
// split into a network, the closed cells of that network kept when they lie
// inside the boundary, and the result in the drawing on "PP-TF-PT": a POINT
// at every distinct cell corner (tagged as an inner or a boundary corner)
// and a "jsckd" cell marker in every cell listing the handles of its corner
// points. The grid earthwork reads both.
#pragma once
#pragma GCC visibility push(default)

#include "cellnumbers/search/bordersearch.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace cellnumbers {
class PointIndex;
}

// The layer of the network lines the grid search makes and erases again.
inline constexpr const wchar_t* kGridNetworkLayer = L"KV_DL_SUBSIDIARY";
// The system block of the cell markers and the application of their corner
// lists.
inline constexpr const wchar_t* kCellMarkerBlock = L"jsckd";
inline constexpr const wchar_t* kCornerListApp = L"JSCK";

class CGridSearch : public CBorderSearch {
public:
    struct GRIDCELL {
        // The cell's corners in walking order: the points where its walk
        // passes from one curve to the next.
        AcGePoint3dArray points;
        // The cell's outline as walked, the points along its arcs included.
        AcGePoint3dArray outline;
        std::vector<int> numbers;
        CString text;

        GRIDCELL() = default;
        explicit GRIDCELL(const AcGePoint3dArray& corners) : points(corners) {}
    };

    explicit CGridSearch(const AcDbObjectIdArray& curves);
    virtual ~CGridSearch() = default;
    CGridSearch(const CGridSearch&) = delete;
    CGridSearch& operator=(const CGridSearch&) = delete;

    // The region's boundary (a lightweight polyline): its exploded pieces
    // are added to the drawing on its layer to take part in the network;
    // another kind of curve gives no pieces.
    void SetBoundary(AcDbObjectId boundary);
    // Builds the cells: the network of the curves and the boundary pieces
    // on m_networkLayer (erased again with the pieces), its closed regions,
    // those whose every point lies inside or on the boundary. False, with a
    // message, when there is no curve, the network cannot be made or has
    // no closed region, or the boundary cannot be read.
    bool BuildGrid();
    // Replaces the region's corner points and cell markers by those of the
    // cells (none made when there is no cell). False when a cell marker
    // cannot be inserted.
    virtual bool SearchCells();

    const std::vector<GRIDCELL>& Cells() const { return m_cells; }

    CString m_networkLayer = kGridNetworkLayer;
    CString m_regionName;

protected:
    using VertexMap = std::vector<CString>;
    // A POINT at every vertex, by the vertex order, and the vertex's quoted
    // handle at its position in handles.
    virtual bool MapVertexPoints(const cellnumbers::PointIndex& vertices, VertexMap& handles);
    // A cell marker at each cell listing its corners' handles.
    virtual bool CreateCentrePoints(const cellnumbers::PointIndex& vertices, const VertexMap& handles);
    // True when the point lies no nearer to the boundary than the tolerance
    // (an inner corner); true as well when the boundary cannot be read.
    bool IsOffBoundary(const AcGePoint3d& point) const;

private:
    void CollectVertices(cellnumbers::PointIndex& vertices) const;

    AcDbObjectIdArray m_curveIds;
    std::vector<GRIDCELL> m_cells;
    AcDbObjectId m_boundaryId;
    AcDbObjectIdArray m_boundaryPieceIds;
    double m_tol = 0.0;
};

// The corner list of a cell marker: "(N" and a blank and the quoted handle
// of each corner found, then ")"; N counts the handles.
CString CornerListText(const std::vector<CString>& quotedHandles);
// Where a cell's marker stands: the centroid of its outline when that lies
// inside the outline, else a point inside it (the middle of the widest span
// of a line across the outline at the centroid's height); the origin for
// fewer than three points.
AcGePoint3d CellMarkerPoint(const AcGePoint3dArray& outline);

#pragma GCC visibility pop
