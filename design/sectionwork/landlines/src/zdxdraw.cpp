// The land acquisition line in the drawing: one polyline a side through the
// simplified points with the mark of its rules, a leader and labels at each
// point, the old lines of the road erased first, and the redraw from the
// road's land acquisition file.
#include "sectionwork/landlines/drawzdx.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/update/dynupdate.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <cmath>
#include <numbers>

namespace {

// The tag of every leader and label.
constexpr int kZdxLabelTag = 2;
// Neighbouring steps this close to parallel (sine) drop the point between.
constexpr double kZdxParallelTol = 0.001;
enum ZdxLogKind { kZdxLogDone = 0, kZdxLogError = 2 };

// The layer from the layer standard, made plainly when the standard does
// not list it.
void ZdxMakeLayer(const wchar_t* layer) {
    if (!DL::MakeLayer(layer, true)) KV::CreateLayer(layer, L"CONTINUOUS", -1, true);
}

// The format is built first: 3 decimals make %.3f, which turns 12.3456 into 12.346.
CString ZdxFixed(double value, int decimals) {
    CString format, text;
    format.Format(L"%%.%df", decimals);
    text.Format(format, value);
    return text;
}

// The road's entities of the types on the layers carrying the application.
void ZdxSelect(const wchar_t* types, const wchar_t* layers, const CString& app, AcDbObjectIdArray& ids) {
    const CString escaped = DL::EscapeWildcards(app);
    modulekit::RbChain filter(acutBuildList(0, types, 8, layers, -3, 1001, escaped.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
}

// Drops inner points where the line does not turn. Of (0,0), (10,0), (20,0), (30,5) the second
// goes, as the steps on both sides of it are parallel, and the other three become L1, L2, L3. The
// first and last points always stay.
void ZdxSimplify(ZDXPointArray& points, const wchar_t* prefix) {
    // Only the tolerance for directions is replaced; the one for points stays the global one.
    const AcGeTol tol(AcGeContext::gTol.equalPoint(), kZdxParallelTol);
    ZDXPointArray kept;
    const INT_PTR count = points.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const bool inner = i > 0 && i + 1 < count;
        if (inner) {
            const AcGeVector3d before = points[i].m_pt - points[i - 1].m_pt;
            const AcGeVector3d after = points[i + 1].m_pt - points[i].m_pt;
            if (before.isParallelTo(after, tol)) continue;
        }
        kept.Add(points[i]);
    }
    // Numbering follows the dropping, so the names run from 1 without gaps.
    for (INT_PTR i = 0; i < kept.GetSize(); ++i)
        kept[i].m_strName.Format(L"%s%d", prefix, static_cast<int>(i + 1));
    points.RemoveAll();
    points.Append(kept);
}

} // namespace

// Works on a copy, because simplifying removes points that the caller still needs for the file.
// The old lines go before the new ones are drawn, since both carry the same application name and a
// later erase would take the new ones too.
bool CDrawZDX::Draw(const ZDXPair& pair, bool redraw) {
    ZdxMakeLayer(kLineLayer);
    ZdxMakeLayer(kLabelLayer);
    EraseOldLines();
    ZDXPair drawn;
    drawn.left.Append(pair.left);
    drawn.right.Append(pair.right);
    SimplifyAndNumber(drawn);
    DrawBoundary(drawn.left, true);
    DrawBoundary(drawn.right, false);
    DrawTables(drawn, redraw);
    return true;
}

// False only means that there was nothing to erase, as on a first drawing, and callers go on
// regardless.
bool CDrawZDX::EraseOldLines() {
    AcDbObjectIdArray ids;
    ZdxSelect(L"LINE,ARC,*POLYLINE,TEXT", L"VR-HD-ZDX,VR-HD-DIMZDX", m_strGroupName, ids);
    if (ids.isEmpty()) return false;
    Tarvel::eraseEntities(ids);
    return true;
}

void CDrawZDX::SimplifyAndNumber(ZDXPair& pair) {
    ZdxSimplify(pair.left, L"L");
    ZdxSimplify(pair.right, L"R");
}

void CDrawZDX::DrawBoundary(const ZDXPointArray& points, bool left) {
    // A single point makes no line, and its label is left out as well.
    if (points.GetSize() < 2) return;
    auto* polyline = new AcDbPolyline();
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        polyline->addVertexAt(static_cast<unsigned>(i), ge::to2d(points[i].m_pt));
        DrawPointLabel(points[i], left);
    }
    polyline->setLayer(kLineLayer);
    AcDbObjectId id;
    // Until it has been added, the polyline belongs to this method, so it has to be deleted on
    // failure; after success the database owns it.
    if (Tarvel::addToCurrentSpaceAndClose(polyline, id) != Acad::eOk) {
        delete polyline;
        return;
    }
    WriteMark(id);
}

// Stores the style, the rules and the deduct distance on the polyline, so ReadMark can restore
// them from the drawing. The lists have no field names: order and types here must match ReadMark
// exactly, and a new field has to be added in both.
bool CDrawZDX::WriteMark(AcDbObjectId id) {
    AcDbEntity* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForWrite) != Acad::eOk) return false;
    Tarvel::CAppXdata mark(m_strGroupName);
    mark.getXdata(polyline);
    Tarvel::CXdataList style;
    for (int value : {m_style.m_bIsDrawTable, m_style.m_bIsDrawZb, m_style.m_bIsDrawMidSDis, m_style.m_bDrawNum,
                      m_style.m_nHs, m_style.m_nTextSide})
        style.appendInteger(value);
    Tarvel::CXdataList settings;
    // The count goes first, as ReadMark needs it to know how many groups of seven values follow.
    settings.appendInteger(static_cast<int>(m_settings.GetSize()));
    for (INT_PTR i = 0; i < m_settings.GetSize(); ++i) {
        const ZDXSetting& s = m_settings[i];
        settings.appendReal(s.m_dStartZh);
        settings.appendReal(s.m_dEndZh);
        settings.appendInteger(s.m_nSpreadType);
        settings.appendReal(s.m_dLeft);
        settings.appendReal(s.m_dRight);
        settings.appendInteger(s.m_nOutlineType);
        settings.appendReal(s.m_dOutlineLen);
    }
    Tarvel::CXdataList deduct;
    deduct.appendReal(m_dDeduct);
    mark.setList(kStyleList, style);
    mark.setList(kSettingsList, settings);
    mark.setList(kDeductList, deduct);
    const bool written = mark.setXdata(polyline) == Acad::eOk;
    polyline->close();
    return written;
}

bool CDrawZDX::ReadMark() {
    AcDbObjectIdArray ids;
    ZdxSelect(L"*POLYLINE", kLineLayer, m_strGroupName, ids);
    // False leaves the style, rules and deduct distance as they were.
    if (ids.isEmpty()) return false;
    AcDbEntity* polyline = nullptr;
    // One polyline is enough, because both sides are given the same mark.
    if (acdbOpenObject(polyline, ids[0], AcDb::kForRead) != Acad::eOk) return false;
    Tarvel::CAppXdata mark(m_strGroupName);
    mark.getXdata(polyline);
    polyline->close();
    Tarvel::CXdataList style;
    if (mark.getList(kStyleList, style)) {
        Tarvel::CXdataListIterator it(style);
        for (int* value : {&m_style.m_bIsDrawTable, &m_style.m_bIsDrawZb, &m_style.m_bIsDrawMidSDis,
                           &m_style.m_bDrawNum, &m_style.m_nHs, &m_style.m_nTextSide})
            it.getInteger(*value);
    }
    // The rules are emptied even when the mark has no list of them, whereas the style then keeps
    // its present values.
    m_settings.RemoveAll();
    Tarvel::CXdataList settings;
    if (mark.getList(kSettingsList, settings)) {
        Tarvel::CXdataListIterator it(settings);
        int count = 0;
        it.getInteger(count);
        for (int i = 0; i < count; ++i) {
            ZDXSetting s;
            // A rule counts only when all seven values could be read; the first incomplete one
            // ends the reading, and the whole ones before it stay.
            if (!(it.getReal(s.m_dStartZh) && it.getReal(s.m_dEndZh) && it.getInteger(s.m_nSpreadType) &&
                  it.getReal(s.m_dLeft) && it.getReal(s.m_dRight) && it.getInteger(s.m_nOutlineType) &&
                  it.getReal(s.m_dOutlineLen)))
                break;
            m_settings.Add(s);
        }
    }
    // The default is set first, so a mark without this list does not keep a distance from earlier.
    m_dDeduct = kDefaultDeduct;
    Tarvel::CXdataList deduct;
    if (mark.getList(kDeductList, deduct)) {
        Tarvel::CXdataListIterator it(deduct);
        it.getReal(m_dDeduct);
    }
    return true;
}

// Draws the leader outward from the boundary point, the number beyond its end and the values
// beside it. Lines and texts get the road's application name, by which EraseOldLines finds them
// later.
void CDrawZDX::DrawPointLabel(const ZDXTableInf& point, bool left) {
    const double h = m_dTextHeight;
    const bool towardsSmaller = m_style.m_nTextSide == 1;
    const double d = point.m_dAng + (left ? kSideTurn : -kSideTurn);
    const AcGePoint3d end = ge::polar(point.m_pt, d, point.m_dOutlineLen);
    AcDbObjectId leader;
    if (KV::CreateLine(point.m_pt, end, leader)) {
        DL::SetToLayer(leader, kLabelLayer, 0);
        OxData(leader).SetxData(m_strGroupName, 1070, kZdxLabelTag);
    }
    // The text runs along the leader, either outward or turned by half a turn, so that labels on
    // both sides of the road read the same way round. The justification is swapped with it,
    // otherwise the text would run over the wrong end.
    const double rotation = left == towardsSmaller ? d : d + std::numbers::pi;
    // The number reads from the leader's end outward, the values towards
    // the boundary.
    const DL::Justify numberJustify = left == towardsSmaller ? DL::kMidLeft : DL::kMidRight;
    const DL::Justify valueJustify = left == towardsSmaller ? DL::kMidRight : DL::kMidLeft;
    auto text = [&](const CString& value, const AcGePoint3d& at, DL::Justify justify) {
        const AcDbObjectId id = DL::Text(value, at, h, justify, rotation, kLabelLayer);
        if (!id.isNull()) OxData(id).SetxData(m_strGroupName, 1070, kZdxLabelTag);
    };
    if (m_style.m_bDrawNum != 0) text(point.m_strName, end, numberJustify);
    const int decimals = Decimals();
    // Values start 0.7 of the text height back from the leader's end, which is 1.75 for height
    // 2.5.
    const AcGePoint3d a0 = ge::polar(end, d + std::numbers::pi, 0.7 * h);
    if (point.m_nOutlineType == ZDXSetting::kDistance) {
        // The offset changes sides together with the rotation, so the distance keeps its place
        // relative to the leader as the reader sees it.
        const double across = (left != towardsSmaller) ? d - kSideTurn : d + kSideTurn;
        text(ZdxFixed(point.m_dDist, decimals), ge::polar(a0, across, 0.7 * h), valueJustify);
    } else if (point.m_nOutlineType == ZDXSetting::kCoordinates) {
        // The turn added to d is taken back here, so on both sides this is the road's own
        // direction.
        const double across = left ? d - kSideTurn : d + kSideTurn;
        AcGePoint3d a = ge::polar(a0, across, 0.7 * h);
        // From a, 1.4 heights back puts b 0.7 beyond the leader on its other side, so the two
        // coordinates stand one on each side of it.
        AcGePoint3d b = ge::polar(a, across + std::numbers::pi, 1.4 * h);
        // Turned text swaps the places too, which keeps the first coordinate in the same position
        // for the reader.
        if (towardsSmaller) std::swap(a, b);
        const double drawing[3] = {point.m_pt.x, point.m_pt.y, point.m_pt.z};
        double survey[3] = {0, 0, 0};
        DL::TransCoord(drawing, survey, 0);
        text(ZdxFixed(survey[0], decimals), a, valueJustify);
        text(ZdxFixed(survey[1], decimals), b, valueJustify);
    }
}

// Redraws from the saved points without calculating. They are drawn as read, with no simplifying
// here. A null update means a call outside an update: nothing is logged and DrawTables is not told
// of a redraw.
bool CDrawZDX::DrawFromFile(const CString& path, CDynUpdate* update) {
    if (!InitDrawing(m_strStakeCode)) {
        if (update != nullptr) update->AddUpdateLog(kZdxLogError, L"更新征地线失败，初始化数据失败");
        DebugPrintf(L"\nunexpect return false");
        return false;
    }
    // The file is read before anything is erased: a file that cannot be
    // used keeps the lines the road has.
    ZDXPair pair;
    if (!ReadZdmj(path, pair, true)) {
        if (update != nullptr) update->AddUpdateLog(kZdxLogError, L"更新征地线失败，征地线数据不合法");
        return false;
    }
    EraseOldLines();
    ZdxMakeLayer(kLineLayer);
    ZdxMakeLayer(kLabelLayer);
    DrawBoundary(pair.left, true);
    DrawBoundary(pair.right, false);
    DrawTables(pair, update != nullptr);
    if (update != nullptr) update->AddUpdateLog(kZdxLogDone, L"更新征地线成功");
    return true;
}
