// The horizontal curve band (the curvature diagram of the road's plan
// curves) and the superelevation band (the diagram of the superelevation
// diagram file), each drawn by its diagram service in the row.
#include "bandrow.h"

#include "roadcore/curvetools/curvaturemap.h"

#include "drafting/layerinfo.h"
#include "makerlibs/corelib.h"

namespace gradeworks {

namespace {

// The curvature diagram fills this share of the row's height (paper mm).
constexpr double kCurvatureBandShare = 0.75;
constexpr const wchar_t* kPlanLineLayer = L"纵断_平面线形";

SuperelevationDiagram& CurrentSuperelevationDiagram() {
    static SuperelevationDiagram diagram = nullptr;
    return diagram;
}

} // namespace

SuperelevationDiagram SetSuperelevationDiagram(SuperelevationDiagram diagram) {
    const SuperelevationDiagram before = CurrentSuperelevationDiagram();
    CurrentSuperelevationDiagram() = diagram;
    return before;
}

bool CZdmDraw::DrawHorizontalCurveBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                       AcGePoint3d& origin) {
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagHorizontalCurveBand);
    pen.LineOnLayer(row.BottomAt(s0), pen.BottomEnd(row, sn));
    if (m_arrCurves.GetSize() == 0) return false;
    HhQx::CDrawCurvatureMap diagram;
    diagram.SetQxData(m_arrCurves);
    diagram.SetBasePoint(row.MiddleAt(s0));
    diagram.SetPolyLineLayer(kPlanLineLayer);
    diagram.SetTextLayer(kBandTextLayer);
    // The service takes the row's height on paper and the drawing's scale.
    diagram.SetZDMDrawData(m_dHFactor, kCurvatureBandShare * rowHeight, false);
    diagram.SetZDMDrawDimParam(digits, zeroPad != 0);
    diagram.SetZDMDrawStkRange(s0, sn);
    // Its texts inside the row, clear of the row's lines.
    diagram.SetZDMDrawTextRoom(rowHeight);
    AcArray<AcDbObjectId> ids;
    diagram.DrawCurvatureMap(ids);
    for (int i = 0; i < ids.length(); ++i)
        TagEntity(ids[i], kTagHorizontalCurveBand);
    return true;
}

bool CZdmDraw::DrawSuperelevationBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                      AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagSuperelevationBand);
    pen.BottomLine(row, sn);
    const SuperelevationDiagram diagram = CurrentSuperelevationDiagram();
    if (m_strSuperDiagramFile.IsEmpty() || !corelib::FileExists(m_strSuperDiagramFile) || diagram == nullptr)
        return false;
    layerInfo(kBandTextLayer).SetCurLayer();
    SuperelevationBandRequest request;
    request.path = m_strSuperDiagramFile;
    request.horizontalFactor = m_dHFactor;
    request.verticalFactor = m_dVFactor;
    request.rowHeight = row.height;
    request.zeroPad = zeroPad != 0;
    request.digits = digits;
    request.base = row.MiddleAt(s0);
    request.s0 = s0;
    request.sn = sn;
    AcDbObjectIdArray ids;
    diagram(request, ids);
    TagEntities(ids, kTagSuperelevationBand);
    UseBandLineLayer();
    return true;
}

} // namespace gradeworks
