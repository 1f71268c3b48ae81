// Plan sheets in paper space: CCutLayout turns a road's stake segments into
// sheets on layouts, the model untouched. Every sheet is a frame with its
// title data, a north arrow and a locked viewport showing the band along the
// road between the sheet's stakes, clipped to it and turned so that the road
// runs across the sheet; all sheets on the layout "平面裁图" in columns of
// six, or one layout "平面裁图N" a sheet with a plot device and paper.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"

#include <vector>

class CBorderManager;

namespace planworks {

class CCutLayout {
public:
    void SetStakeCode(const CString& code) {
        m_strStakeCode = code;
        m_BrokenChain.SetStakeCode(code);
    }
    void SetLeftWidth(double width) { m_dLeftWidth = width; }
    void SetRightWidth(double width) { m_dRightWidth = width; }
    void SetSheetLength(double length) { m_dSheetLength = length; }
    void SetLastLength(double length) { m_dLastLength = length; }
    void SetPreLength(double length) { m_dPreLength = length; }
    void SetWrapLength(double length) { m_dWrapLength = length; }
    void SetFrameLength(int length) { m_nFrameLength = length; }
    void SetFrameWidth(int width) { m_nFrameWidth = width; }
    void SetFrameSize(int size) { m_nFrameSize = size; }
    void SetTagStyle(int style) { m_nTagStyle = style; }
    void SetStartIndex(int index) { m_nStartIndex = index; }
    void SetFrameStyle(int style) { m_nFrameStyle = style; }
    void SetTrimType(int type) { m_nTrimType = type; }
    void SetDrawingScale(int scale) { m_nScale = scale; }
    void SetStakeRange(double start, double end) {
        m_dStartStake = start;
        m_dEndStake = end;
    }
    void SetRoadStake(const CRoadStake& road) { m_RoadStake = road; }
    void SetSegments(const std::vector<StakeSeg>& segs) { m_Segments = segs; }
    void SetPlotDevice(const CString& device) { m_strPlotDevice = device; }
    void SetPaper(const CString& paper) { m_strPaper = paper; }

    // All sheets on "平面裁图" from the picked lower-left corner (Enter: the
    // origin), numbered from 1; false when the corner prompt is cancelled.
    bool CutToSingleLayout();
    // One new layout a sheet, numbered from the start sheet number; false
    // on Esc or an error (the layouts made stay) or when a layout cannot be
    // made.
    bool CutToLayouts();

    // The closed band around the centre line between the stakes, the left
    // and right widths off it, pushed out by the extensions at the road's own
    // ends; false when it cannot be made.
    bool GetClipBoundary(const AcDbObjectIdArray& pieces, AcGePoint3dArray& band, double left, double right,
                         double start, double end) const;
    // The first of every group of points equal within 0.001 kept.
    static void RemoveDuplicatePoints(AcGePoint3dArray& points);
    static bool HasPoint(const AcGePoint3d& point, const AcGePoint3dArray& points);

    CString m_strStakeCode;
    double m_dLeftWidth = 0;
    double m_dRightWidth = 0;
    double m_dSheetLength = 0;
    double m_dLastLength = 0;
    double m_dPreLength = 0;
    double m_dWrapLength = 0;
    int m_nFrameLength = 0;
    int m_nFrameWidth = 0;
    int m_nFrameSize = 3;
    int m_nTagStyle = 0;
    int m_nStartIndex = 1;
    int m_nFrameStyle = 0;
    int m_nTrimType = 0;
    int m_nScale = 1000;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    CRoadStake m_RoadStake;
    std::vector<StakeSeg> m_Segments;
    CString m_strPlotDevice;
    CString m_strPaper;
    CBrokenChain m_BrokenChain;

private:
    // Sheet k of the segment at the base point: frame, title data, north
    // arrow and viewport.
    void MakeSheet(CBorderManager& border, const StakeSeg& seg, int k, const AcGePoint3d& base,
                   const CString& roadName, const CString& arrow);
    // The viewport of the band at the frame's drawing area; none (a trace)
    // for a band without points.
    void MakeViewport(CBorderManager& border, const StakeSeg& seg, double angle, const AcGePoint3d& base);
};

} // namespace planworks

#pragma GCC visibility pop
