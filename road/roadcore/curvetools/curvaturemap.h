// The plan-curve band of a road: a polyline on a zero line along the
// straights that steps away from it on each arc (right turns to the
// positive side, left turns to the negative) and ramps along the spirals,
// with texts naming each curve's intersection point, its deflection and its
// elements. Drawn into a profile sheet (stakes along x at a horizontal
// factor, inside a band, clipped to a stake range) or into the plan-curve
// column of the road design table (one row a stake, running downwards).
//
// The table module derives its own class and calls the protected
// computations itself; their arguments, order and results are interface.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/roadrecords.h" // HhQx::pt_text, one text of the band

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace HhQx {

using QxDataArray = CArray<CQxData, const CQxData&>;
using DoubleArray = CArray<double, double>;
using TextArray = CArray<pt_text, const pt_text&>;

class CDrawCurvatureMap {
public:
    // Reads the drawing's angle format and precision (0 and 0 without them).
    CDrawCurvatureMap();
    virtual ~CDrawCurvatureMap();

    void SetPolyLineLayer(CString layer);
    void SetTextLayer(CString layer);
    void SetQxData(const QxDataArray& curves);
    void SetTextHeigt(double height);
    void SetBasePoint(const AcGePoint3d point);
    // Profile band: drawing units per metre of stake and the band height in
    // paper millimetres; standard text is 2.5 at 1:1000, otherwise the
    // drawing's text height and scale.
    void SetZDMDrawData(double horizontalFactor, double bandHeight, bool standardText);
    void SetZDMDrawStkRange(double start, double end);
    // Profile band: the height (paper millimetres) of the row whose middle
    // the band runs along. Its texts stay inside the row, a tenth of their
    // height in from its lines: where they would reach past them, the
    // band's steps off its zero line are lowered as far as that takes.
    void SetZDMDrawTextRoom(double rowHeight);
    void SetZDMDrawDimParam(int decimals, bool keepZeros);
    // Design table: the stake of each row, top to bottom, ascending.
    void SetLJSJBDrawStkArr(const DoubleArray& stakes);
    void SetLJSJBDrawData(double columnWidth, double rowHeight, int rowsPerPage);

    // Draws the band of the last chosen kind; the ids of everything drawn are
    // appended. False before either kind was chosen.
    bool DrawCurvatureMap(AcArray<AcDbObjectId>& ids);

protected:
    virtual bool DrawZDMCurvaMap(AcArray<AcDbObjectId>& ids);
    virtual bool DrawLJSJBCurvaMap(AcArray<AcDbObjectId>& ids);
    // The table column's head from the base point; the text style, its width
    // factor and the lower end of the divider.
    virtual void DrawTabHead(AcDbObjectId& textStyle, double& widthFactor, AcGePoint3d& end);

    // A bare intersection point between two single straights (profile band).
    bool GetLineJD(const CQxData& curve, const CQxData& next, TextArray& texts, int& counter);
    // One curve's band points and texts: profile form, and table form with
    // the rows from `start` between the first and last row stakes. True.
    bool GetOneCurveData(CQxData curve, TextArray& texts, AcArray<AcGePoint2d>& points, int& counter);
    bool GetOneCurveData(CQxData curve, TextArray& texts, AcArray<AcGePoint2d>& points, int& counter,
                         int rows, AcGePoint2d start, double firstStake, double lastStake);
    // The band offset of each element's start (and of a last spiral's end)
    // by the rank of its radius within the curve; returns the step, 0 when
    // the curve has no finite radius (no offsets then).
    double GetMaxOffDistOfQLT(const CQxData& curve, DoubleArray& offsets);
    // All curves in table form from `start`; false with fewer than two rows.
    bool GetPt_LJSJB_QLT(AcGePoint2d start, TextArray& texts, AcArray<AcGePoint2d>& points);
    // Appends unless a value within 0.0001 is there; true when appended.
    bool AddToCdoubleArray(DoubleArray& values, double value);
    // The first index within 0.01, else −1.
    int FindInCdoubleArray(const DoubleArray& values, double value);
    // The row position of a stake: an index, a half between two rows, the
    // row count past the end; false (−1) before the first row or empty.
    bool FindPosition(const DoubleArray& stakes, double stake, double& position);

    int m_nMode = 0; // 1 profile band, 2 design table, 0 none chosen
    CString m_strPlineLayer;
    CString m_strTextLayer;
    QxDataArray m_qxArr;
    AcGePoint3d m_basePt;
    double m_dColumnWidth = 0;      // table: the column's whole width
    double m_dBandHeight = 0;       // profile: band height, paper mm; table: row height
    double m_dHorizontalFactor = 1; // profile: drawing units per metre
    double m_dTextHeight = 2.5;     // profile: paper mm; table: drawing units
    double m_dTextRoom = 0;         // profile: the row's height, paper mm (0: none given)
    double m_dOffsetShare = 1;      // profile: the share of the band's steps drawn
    int m_nDrawingScale = 1000;
    int m_nAngForm = 0;
    int m_nAngPrec = 0;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nDecimals = 3;
    bool m_bKeepZeros = false;
    int m_nHeadRows = 2; // rows of the column head above its two sub-head rows
    int m_nRowsPerPage = 0;
    DoubleArray m_stakeArr;

private:
    struct Frame;
    // Where a profile band text belongs: the drawn piece of its element
    // (along the band, drawing units) and whether the element's middle lies
    // in the band's stake range.
    struct Place {
        double from = 0;
        double to = 0;
        bool home = true;
    };
    // The places of the texts being collected for a profile band (null
    // while none are).
    std::vector<Place>* m_pPlaces = nullptr;
    // Adds the text and, while a profile band's places are collected, its
    // place.
    void AddBandText(TextArray& texts, const pt_text& text, const Place& place);
    Frame BandFrame(int mode, AcGePoint2d origin) const;
    // The profile band's texts kept apart: a text wider than its element's
    // piece is written only in the band holding the element's middle; the
    // texts stay within the band's stake range and are moved along it, in
    // their order, off the texts they would cover (one that cannot be is
    // left out). `places` runs with `texts`.
    void SpreadBandTexts(TextArray& texts, const std::vector<Place>& places, double textHeight,
                         double widthFactor) const;
    // The profile band's points, texts and the texts' places at the share of
    // its steps (m_dOffsetShare).
    void CollectBand(TextArray& texts, AcArray<AcGePoint2d>& points, std::vector<Place>& places);
    bool CurveData(const Frame& frame, CQxData curve, TextArray& texts, AcArray<AcGePoint2d>& points,
                   int& counter);
    CString AngleText(double angle) const;
    CString Number(const Frame& frame, double value) const;
};

} // namespace HhQx

#pragma GCC visibility pop
