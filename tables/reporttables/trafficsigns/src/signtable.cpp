// The traffic sign list table.
#include "reporttables/trafficsigns/signtable.h"

#include "reporttables/records/moduleinstance.h"

#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>

namespace {

// The sizes and offsets here hold at scale 1 and are multiplied by the sheet scale where used: at
// 0.5 a row is 12.5 high.
constexpr double kSignTableWidth = 242.5;
constexpr double kSignTableTop = 57; // (135 ÷ 2 − 10), halved as an integer
constexpr double kSignRowHeight = 25;
constexpr double kSignCellWidth = 31;
constexpr double kSignNumberX = 6;
constexpr double kSignCopyX = 33;
constexpr double kSignCountX = 217.5;
constexpr int kSignRowsPerSheet = 5;

} // namespace

void CJiaoTongBiaoZhiYLB::GroupSigns(const AcDbObjectIdArray& references, const CStringArray& names,
                                     CArray<CJTBZDrawData, const CJTBZDrawData&>& rows) {
    // Marks references already counted in an earlier row: with the names A, b, a, the pass for A
    // takes index 2, which is then skipped when its own turn comes.
    CArray<bool, bool> counted;
    counted.SetSize(references.length());
    for (int i = 0; i < references.length(); ++i)
        counted[i] = false;
    for (int i = 0; i < references.length(); ++i) {
        if (counted[i]) continue;
        CJTBZDrawData row(references[i], 1);
        for (int j = i + 1; j < references.length(); ++j) {
            // A reference with no name at its index matches nothing and keeps its own row with
            // count 1; two empty names count as equal.
            if (counted[j] || j >= names.GetSize() || i >= names.GetSize()) continue;
            if (names[j].CompareNoCase(names[i]) == 0) {
                counted[j] = true;
                ++row.m_nCount;
            }
        }
        rows.Add(row);
    }
}

double CJiaoTongBiaoZhiYLB::FitFactor(double width, double height, double scale) {
    const double cellWidth = kSignCellWidth * scale;
    const double cellHeight = kSignRowHeight * scale;
    if (width <= cellWidth && height <= cellHeight) return 1.0;
    // A flat sign has no ratio on its zero side; 1.0 stands in, and the oversized side, below 1,
    // wins the minimum.
    const double byWidth = width > 0 ? cellWidth / width : 1.0;
    const double byHeight = height > 0 ? cellHeight / height : 1.0;
    // The tighter side decides, and 0.8 leaves the margin: 62 × 10 at scale 1 gives 0.5 by width
    // and 2.5 by height, hence 0.4.
    return 0.8 * std::min(byWidth, byHeight);
}

bool CJiaoTongBiaoZhiYLB::SelectSigns() {
    // Group 0 is the entity type, group 8 the layer. The type's code is written RTDXF0 because a
    // plain 0 ends the list.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"INSERT", 8, L"PP-DL-JTBZ", 0));
    Tarvel::CAcSelSet selection;
    const Tarvel::CAcSelSet::SelSetStatus status =
        selection.userSelect(L"\n请选择交通标志：", L"\n没有选中交通标志，请重新选择", filter.get());
    AcDbObjectIdArray ids;
    if (status == Tarvel::CAcSelSet::kSelected) selection.asArray(ids);
    // An empty selection goes on to the message below; other failures return without it.
    if (status != Tarvel::CAcSelSet::kSelected && status != Tarvel::CAcSelSet::kEmpty) return false;
    if (ids.isEmpty()) {
        acutPrintf(L"\n没有选中任何交通标志，请重新选择。");
        return false;
    }
    CStringArray names;
    for (int i = 0; i < ids.length(); ++i) {
        CString name;
        KV::EntGetData(ids[i], 2, name);
        // Added even when still empty, so names[i] keeps belonging to ids[i].
        names.Add(name);
    }
    // GroupSigns only appends, so rows of an earlier selection must go first.
    m_rows.RemoveAll();
    GroupSigns(ids, names, m_rows);
    return true;
}

void CJiaoTongBiaoZhiYLB::Draw() {
    if (!reporttables::PickTableCorner(m_basePt, false)) return;
    reporttables::CSysVarHold cmdecho(L"CMDECHO");
    if (!reporttables::PrepareFixedSheets(L"bl_jtbzbsylb.dwg", m_settings, m_strTemplate)) return;
    DL::MakeLayer(L"PP-COM", false); // the sign copies' layer
    for (int first = 0; first < m_rows.GetSize(); first += kSignRowsPerSheet) {
        DrawSheet(first);
        // The base point itself moves, since DrawSheet reads it; six rows give passes at 0 and 5,
        // the second one step to the right.
        m_basePt.x += reporttables::kFixedSheetStep * m_settings.scale;
    }
}

void CJiaoTongBiaoZhiYLB::DrawSheet(int first) {
    const double s = m_settings.scale;
    const AcGePoint3d centre = reporttables::DrawFramedTemplate(reporttables::kPaperA3, m_basePt, m_strTemplate, s, false);
    // The table's top left corner, 121.25 left of the centre and 57 above it at scale 1.
    const AcGePoint3d origin(centre.x - kSignTableWidth / 2 * s, centre.y + kSignTableTop * s, 0);
    const int last = std::min(static_cast<int>(m_rows.GetSize()), first + kSignRowsPerSheet);
    for (int index = first; index < last; ++index) {
        const int r = index - first;
        // At scale 1 and the default offset, row 0 lies 12 below the origin and row 2 lies 62
        // below.
        const double y = origin.y + (-kSignRowHeight * r + m_dTextOffset) * s;
        CString number;
        number.Format(L"%d", r + 1);
        reporttables::CellText(number, AcGePoint3d(origin.x + kSignNumberX * s, y, 0), m_settings.textHeight,
                               DL::kBottomLeft);
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, m_rows[index].m_idReference, AcDb::kForRead) != Acad::eOk) {
            DebugPrintf(L"\n!!1j=%d", r);
            continue;
        }
        AcDbExtents extents;
        // The extents include the reference's own scale and rotation. Without them the row gets no
        // copy but still its count.
        if (reference->getGeomExtents(extents) == Acad::eOk) {
            const double w = std::fabs(extents.maxPoint().x - extents.minPoint().x);
            const double h = std::fabs(extents.maxPoint().y - extents.minPoint().y);
            const double f = FitFactor(w, h, s);
            if (auto* copy = AcDbBlockReference::cast(reference->clone())) {
                const AcGeScale3d scale = reference->scaleFactors();
                copy->setPosition(AcGePoint3d(origin.x + kSignCopyX * s, y, 0));
                // The fit multiplies the sign's own scale, because the measured size already
                // contains it.
                copy->setScaleFactors(AcGeScale3d(scale.sx * f, scale.sy * f, scale.sz * f));
                copy->setRotation(reference->rotation());
                copy->setLayer(L"PP-COM");
                KV::addToCurrentSpaceAndClose(copy); // deleted when it cannot be added
            }
        }
        CString count;
        count.Format(L"%d", m_rows[index].m_nCount);
        reporttables::CellText(count, AcGePoint3d(origin.x + kSignCountX * s, y, 0), m_settings.textHeight,
                               DL::kBottomLeft);
        reference->close();
    }
}

namespace reporttables {

int BlJiaoTongBiaoZhiYlbFn() {
    acedGetArgs();
    CJiaoTongBiaoZhiYLB table;
    // Draw works from the rows SelectSigns leaves in the table object.
    if (table.SelectSigns()) table.Draw();
    return RTNORM;
}

} // namespace reporttables
