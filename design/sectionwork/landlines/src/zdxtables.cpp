// The coordinate tables beside a drawn land acquisition line: one set a side
// of sub-tables side by side, their entities tagged with the set's
// identifier so that a redraw finds each set by its anchor line, erases it
// and draws the new one at the same place.
#include "sectionwork/landlines/drawzdx.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/oxdata.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <algorithm>

namespace {

CString ZdxTableApp(const CString& stakeCode) {
    CString app;
    app.Format(L"ZDMTable_%s", stakeCode.GetString());
    return app;
}

CString ZdxAnchorApp(const CString& stakeCode, bool left) {
    CString app;
    app.Format(L"ZDMTable_%s_%s", left ? L"L" : L"R", stakeCode.GetString());
    return app;
}

void ZdxSelectTagged(const wchar_t* types, const CString& app, AcDbObjectIdArray& ids) {
    const CString escaped = DL::EscapeWildcards(app);
    modulekit::RbChain filter(acutBuildList(0, types, -3, 1001, escaped.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
}

// The set identifier an entity carries under the application; empty when
// none.
CString ZdxTableId(AcDbObjectId id, const CString& app) {
    CString identifier;
    OxData data;
    if (!data.Attach(id) || data.GetxData(app, 1000, identifier, 0) < 0) return CString();
    return identifier;
}

} // namespace

int CDrawZDX::TableColumns() const {
    if (m_style.m_bIsDrawTable == 0) return 0;
    if (m_style.m_bIsDrawZb != 0) return m_style.m_bIsDrawMidSDis != 0 ? 5 : 4;
    return m_style.m_bIsDrawMidSDis != 0 ? 3 : 0;
}

int CDrawZDX::Decimals() {
    int decimals = 3;
    DL::GetDimPrec(decimals);
    return decimals;
}

CString CDrawZDX::TableNumber(double value) {
    return DL::ConvertDoubleToString(value, Decimals());
}

void CDrawZDX::DrawTables(const ZDXPair& pair, bool redraw) {
    layerInfo(kTableLayer, false).SetCurLayer();
    const int columns = TableColumns();
    if (columns == 0) return;
    const int rows = std::max(m_style.m_nHs, 1);
    DrawSideTable(pair.left, rows, columns, true, redraw);
    DrawSideTable(pair.right, rows, columns, false, redraw);
}

bool CDrawZDX::DrawSideTable(const ZDXPointArray& points, int rows, int columns, bool left, bool redraw) {
    AcGePoint3dArray origins;
    if (!redraw) {
        CString prompt;
        prompt.Format(L"请点取%s征地线表格左上角/<回车不绘制>", left ? L"左侧" : L"右侧");
        Tarvel::CAcUiPrPoint corner(prompt, nullptr);
        corner.setAllowNone(true);
        if (corner.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        origins.append(corner.value());
    } else if (!FindOldTables(m_strStakeCode, left, origins)) {
        return false;
    }
    const double width = 6 * m_dTextHeight;
    const double height = 2 * m_dTextHeight;
    for (int o = 0; o < origins.length(); ++o) {
        AcGePoint3d origin = origins[o];
        DrawTableFrame(origin, rows, columns, height, width, left, true);
        DrawTableHeader(origin, columns, height, width);
        int k = 0;
        for (INT_PTR i = 0; i < points.GetSize(); ++i) {
            if (k == rows) {
                origin.x += (columns + 1) * width;
                DrawTableFrame(origin, rows, columns, height, width, left, false);
                DrawTableHeader(origin, columns, height, width);
                k = 0;
            }
            DrawTableRow(points[i], origin, origin.y - 1.5 * height - k * height, columns, width);
            ++k;
        }
    }
    return true;
}

void CDrawZDX::TagTableEntity(AcDbObjectId id, bool anchor, bool left) {
    if (id.isNull()) return;
    const CString app = anchor ? ZdxAnchorApp(m_strStakeCode, left) : ZdxTableApp(m_strStakeCode);
    OxData(id).SetxData(app, 1000, m_strTableId.GetString());
}

void CDrawZDX::DrawTableFrame(const AcGePoint3d& origin, int rows, int columns, double height, double width,
                              bool left, bool first) {
    for (int i = 0; i < rows + 2; ++i) {
        const AcGePoint3d start(origin.x, origin.y - i * height, 0);
        AcDbObjectId id;
        if (!KV::CreateLine(start, AcGePoint3d(start.x + columns * width, start.y, 0), id)) continue;
        const bool anchor = first && i == 0;
        if (anchor) m_strTableId = DL::NewGUIDStr();
        TagTableEntity(id, anchor, left);
    }
    for (int j = 0; j < columns + 1; ++j) {
        const AcGePoint3d start(origin.x + j * width, origin.y, 0);
        AcDbObjectId id;
        if (KV::CreateLine(start, AcGePoint3d(start.x, start.y - (rows + 1) * height, 0), id))
            TagTableEntity(id, false, left);
    }
}

AcDbObjectId CDrawZDX::TableText(const wchar_t* text, const AcGePoint3d& at) {
    const AcDbObjectId id = DL::Text(text, at, m_dTextHeight, DL::kMidCenter, 0);
    TagTableEntity(id, false, true);
    return id;
}

void CDrawZDX::DrawTableHeader(const AcGePoint3d& origin, int columns, double height, double width) {
    static const wchar_t* const kFive[] = {L"序号", L"桩号", L"X坐标", L"Y坐标", L"距中桩距离(m)"};
    static const wchar_t* const kThree[] = {L"序号", L"桩号", L"距中桩距离"};
    const wchar_t* const* titles = columns == 3 ? kThree : kFive;
    for (int j = 0; j < columns; ++j)
        TableText(titles[j], AcGePoint3d(origin.x + (j + 0.5) * width, origin.y - 0.5 * height, 0));
}

void CDrawZDX::DrawTableCell(double value, const AcGePoint3d& at) {
    TableText(TableNumber(value), at);
}

void CDrawZDX::DrawTableRow(const ZDXTableInf& point, const AcGePoint3d& origin, double y, int columns,
                            double width) {
    auto at = [&](double column) { return AcGePoint3d(origin.x + column * width, y, 0); };
    TableText(point.m_strName, at(0.5));
    CString letters;
    const double stake = m_chain.AdjustStake(point.m_dZh, letters);
    TableText(DL::StakeToFullDimStr(stake, &m_dLastZh), at(1.5));
    if (columns >= 4) {
        const double drawing[3] = {point.m_pt.x, point.m_pt.y, point.m_pt.z};
        double survey[3] = {0, 0, 0};
        DL::TransCoord(drawing, survey, 0);
        DrawTableCell(survey[0], at(2.5));
        DrawTableCell(survey[1], at(3.5));
        if (columns == 5) DrawTableCell(point.m_dDist, at(4.5));
    } else {
        DrawTableCell(point.m_dDist, at(2.5));
    }
}

bool CDrawZDX::FindOldTables(const CString& stakeCode, bool left, AcGePoint3dArray& origins) {
    const CString app = ZdxAnchorApp(stakeCode, left);
    AcDbObjectIdArray anchors;
    ZdxSelectTagged(L"LINE", app, anchors);
    for (int i = 0; i < anchors.length(); ++i) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, anchors[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        line->close();
        origins.append(end.x > start.x ? start : end);
        const CString identifier = ZdxTableId(anchors[i], app);
        if (!identifier.IsEmpty()) EraseTableSet(stakeCode, identifier);
        Tarvel::eraseEntity(anchors[i]);
    }
    return origins.length() > 0;
}

void CDrawZDX::EraseTableSet(const CString& stakeCode, const CString& identifier) {
    const CString app = ZdxTableApp(stakeCode);
    AcDbObjectIdArray ids;
    ZdxSelectTagged(L"LINE,TEXT", app, ids);
    for (int i = 0; i < ids.length(); ++i)
        if (ZdxTableId(ids[i], app).CompareNoCase(identifier) == 0) Tarvel::eraseEntity(ids[i]);
}
