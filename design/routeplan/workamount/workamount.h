// The plan work amount: kerb edge lines of the road plan gathered (the whole
// drawing, a selection, or a band along one centre line), measured as
// straight and curved length per kerb kind, and drawn as quantity tables.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbCurve;
class CBrokenChain;
class CRoadStake;

class CCalcPMWorkAmount {
public:
    CCalcPMWorkAmount();
    virtual ~CCalcPMWorkAmount();
    CCalcPMWorkAmount(const CCalcPMWorkAmount&) = delete;
    CCalcPMWorkAmount& operator=(const CCalcPMWorkAmount&) = delete;

    // 1 every edge line, 2 the user's selection, 3 along m_idCenterLine.
    void SetCalcType(int kind) { m_nCalcType = kind; }
    // Negative widths are extracted from the road's edges.
    void SetRoadWidth(double left, double right) {
        m_dLeftWidth = left;
        m_dRightWidth = right;
    }
    void SetSortByArcRad(int on) { m_bSortByArcRad = on; }
    void SetRegardArcAsLine(int on) { m_bRegardArcAsLine = on; }
    void SetArcRadius(double radius) { m_dRad = radius; }
    void SetStakeRanges(const std::vector<StakeSeg>& ranges) { m_vecStakeRange = ranges; }
    void SetHasStakeCode(bool has) { m_bHasStakeCode = has; }
    void SetCenterLine(AcDbObjectId id);
    void SetBrokenChain(CBrokenChain* chain) { m_pBrokenChain = chain; }

    // Gathers the edge lines of the kind and appends one result row per kerb
    // kind found; false (after "没有数据需要绘制。" when nothing was found).
    bool Draw();
    // Kind 3 only: unhighlights the found lines and erases the band.
    void ClearHighlight();
    // The table of the result rows, top-left corner at the point, on "PP-COM".
    void DrawTable(const AcGePoint3d& insert);

    // ---- the search along a centre line ------------------------------------
    bool SearchRoadEdges();
    bool GetRoadMaxWidth(const AcDbObjectIdArray& chain);
    bool GetRoadBandPolygon(const AcDbObjectIdArray& chain, AcGePoint3dArray& polygon, double left,
                            double right);

    // ---- measurement ----------------------------------------------------
    // Adds to the sums (rounded to m_nPrec); a range counts for kind 3 only.
    void CalcEdgeLength(const AcDbObjectIdArray& ids, double& straight, double& curved,
                        const StakeSeg* range);
    void CalcArcLengthByRadius(const AcDbObjectIdArray& ids, double& sum, const StakeSeg* range,
                               double radius);
    void GetLengthInStakeRange(CRoadStake* stakes, const AcDbCurve* curve, double start, double end,
                               double& length);
    void CollectArcRadii(CArray<double, double>& radii);
    bool IsOutOfStakeRange(const AcDbCurve* curve);
    static int FindRadius(const CArray<double, double>& radii, double radius);

    // ---- tables -------------------------------------------------------------
    void DrawPlainTable();
    void DrawRadiusTable();
    void DrawRangeTable();
    void DrawRangeRadiusTable();

    CString m_strEntFilter;
    CString m_strFlatKerbLayer, m_strRoadKerbLayer, m_strSepKerbLayer;
    CString m_strFlatKerbName, m_strRoadKerbName, m_strSepKerbName;
    CStringArray m_arrItemName;
    CArray<double, double> m_arrStraightLen, m_arrCurveLen, m_arrTotalLen;
    double m_dTextHeight = 2.5;
    double m_dScale = 1.0;
    int m_nPrec = 3;
    CString m_strValueFmt;
    double m_dWidthMargin = 4.0;
    double m_dLeftWidth = -1.0, m_dRightWidth = -1.0;
    int m_bSortByArcRad = 0;
    int m_bRegardArcAsLine = 0;
    double m_dRad = 0;
    std::vector<StakeSeg> m_vecStakeRange;
    bool m_bHasStakeCode = false;
    int m_nCalcType = 0;
    AcGePoint3d m_ptInsert;
    AcDbObjectId m_idCenterLine;
    AcDbObjectId m_idBandLine;
    AcDbObjectIdArray m_arrFlatKerbIds, m_arrRoadKerbIds, m_arrSepKerbIds;
    CBrokenChain* m_pBrokenChain = nullptr;

private:
    // The road's stake model, built once from m_idCenterLine; null when it
    // cannot be built.
    CRoadStake* StakeModel();
    std::unique_ptr<CRoadStake> m_stakes;
    bool m_stakesTried = false;

    double Round(double value) const;
    bool CountsAsLine(double radius) const;
    // The id list of a result row's kerb kind; null for an unknown name.
    const AcDbObjectIdArray* RowIds(int row) const;
    CString ValueText(double value) const;
    CString RangeText(const StakeSeg& range) const;
    bool SelectOnLayer(const wchar_t* mode, const void* points, const CString& layer, AcDbObjectIdArray& ids);
};

#pragma GCC visibility pop
