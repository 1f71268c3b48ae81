// The sketch's grids behind its lines: the main grid (a horizontal line a
// metre of elevation, a vertical line every 10 m of stake, with stake and
// elevation labels) on "纵草图-网格线", and its two densifications dividing
// every cell into equal parts, horizontally on "纵草图-横向加密" and
// vertically on "纵草图-竖向加密". One CVSDrawGridding lives for one
// drawing call; the sketch's DrawGrids and its three switches set it up.
//
// Stake s and elevation e lie at origin + ((s − start) × horizontal scale,
// (e − lowest) × vertical scale). Every line stays within the stake range.
// The entities of one call reach model space together, their ids are
// appended to the caller's list, and they go to the bottom of the draw
// order.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbText;

namespace gradeworks::sketch {

class CVSDrawGridding {
public:
    // The main road's broken chains; stake texts always with their
    // kilometre part.
    CVSDrawGridding();
    virtual ~CVSDrawGridding() = default;

    void SetStakeRange(double start, double end) {
        m_dStartStake = start;
        m_dEndStake = end;
    }
    void SetElevRange(int lowest, int highest) {
        m_nMinElev = lowest;
        m_nMaxElev = highest;
    }
    void SetOrigin(const AcGePoint3d& origin) { m_ptOrigin = origin; }
    void SetHDivisions(int parts) { m_nHDivisions = parts; }
    void SetVDivisions(int parts) { m_nVDivisions = parts; }

    // The classic dialog's grid: stakes as they are (the chains left out),
    // the first line in the layer's colour, no elevation texts at the
    // kilometre lines.
    void SetClassic();

    void DrawMainGrid(AcArray<AcDbObjectId>& ids);
    void DrawHRefinement(AcArray<AcDbObjectId>& ids);
    void DrawVRefinement(AcArray<AcDbObjectId>& ids);
    // The left ends of the horizontal main lines, one a whole metre from
    // the lowest elevation to the highest.
    void BuildBasePoints();
    // A text not yet in the drawing (null, with a message, when it cannot
    // be made).
    static AcDbText* MakeLabel(const CString& text, const wchar_t* layer, const AcGePoint3d& position,
                               unsigned short colour, double height);

    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nMaxElev = 0;
    int m_nMinElev = 0;
    int m_nHDivisions = 2;
    int m_nVDivisions = 2;
    double m_dHScale = 1.0;
    double m_dVScale = 10.0;
    AcGePoint3d m_ptOrigin;
    AcGePoint3dArray m_arrBasePt{0, 8};
    CStakeDimBaseSet m_stakeDimSet;
    CBrokenChain m_brokenChain;
    bool m_bClassic = false;
};

} // namespace gradeworks::sketch

#pragma GCC visibility pop
