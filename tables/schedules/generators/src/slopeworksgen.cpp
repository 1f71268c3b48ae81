// The slope-protection works table generator: the slope length in each
// protection band at the earthwork stations, the bands' areas between them
// times the materials' quantities, the rows of each side, the sums, and the
// placement from a given point.
#include "schedules/generators/slopeworksgen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/tablepub/tablepub.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

CDrawSlopeWorksTable::CDrawSlopeWorksTable(const wchar_t* stakeCode) : CDrawSepLeftRightTable(stakeCode) {
    m_nTableType = kSlopeWorksTable;
}

CDrawTable::ErrorCode CDrawSlopeWorksTable::GetDataArr() {
    if (const ErrorCode code = BeginSides(m_arrLeftStake, m_arrRightStake, m_arrLeftRow, m_arrRightRow, m_arrEwk);
        code != Success)
        return code;
    if (const ErrorCode code = GetData(); code != Success) return code;
    if (!m_arrLeftRow.IsEmpty() && !m_arrRightRow.IsEmpty()) return Success;
    if (m_bShowMsg) MessageBox(adsw_acadMainWnd(), L"桩号数为0, 不绘制!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    return NoData;
}

CDrawTable::ErrorCode CDrawSlopeWorksTable::GetData() {
    if (m_FhData.m_startStake > m_dEndStake || m_FhData.m_endStake < m_dStartStake) return NoData;
    const double start = std::max(m_FhData.m_startStake, m_dStartStake);
    const double end = std::min(m_FhData.m_endStake, m_dEndStake);
    GetTitles(m_FhData.m_types);
    TableUnits left, right;
    if (GetDataFormEwk(start, end, left, right)) {
        GetDrawData(left, true);
        GetDrawData(right, false);
    }
    return Success;
}

void CDrawSlopeWorksTable::GetTitles(const FHTypeArray& types) {
    m_columns.clear();
    m_strMaterialTitle = CMaterialName();
    CString leftOut;
    for (INT_PTR t = 0; t < types.GetSize(); ++t)
        for (INT_PTR k = 0; k < types[t].m_materials.GetSize(); ++k) {
            const HuPoCaiLiao& material = types[t].m_materials[k];
            if (ColumnOf(material) >= 0) continue;
            if (m_columns.size() < static_cast<size_t>(CMaterialName::kNames)) {
                m_strMaterialTitle.m_name[m_columns.size()].Format(L"%s\n(%s)", material.m_name.GetString(),
                                                                   material.m_note.GetString());
                m_columns.push_back(material);
                continue;
            }
            CString named;
            named.Format(L" %s(%s)", material.m_name.GetString(), material.m_note.GetString());
            if (leftOut.Find(named) < 0) leftOut += named;
        }
    // The table has eight material columns: a material past them is named,
    // never added into another's column.
    if (!leftOut.IsEmpty() && m_bShowMsg)
        acutPrintf(L"\n护坡材料超过%d种, 未列入表中:%s", CMaterialName::kNames, leftOut.GetString());
}

int CDrawSlopeWorksTable::ColumnOf(const HuPoCaiLiao& material) const {
    for (size_t k = 0; k < m_columns.size(); ++k)
        if (m_columns[k].m_name == material.m_name && m_columns[k].m_note == material.m_note)
            return static_cast<int>(k);
    return -1;
}

namespace {

// Shoulders, ditches and retaining walls carry no protection.
bool IsProtectedElement(int kind) { return kind != 0 && kind != 1 && kind != 2 && kind != 12; }

const HDM::CEwkDMDataArray& SlopeWorksSideElements(const HDM::CEwkData& record, bool left) {
    return left ? record.m_leftDM : record.m_rightDM;
}

} // namespace

bool CDrawSlopeWorksTable::For_GetAreaByPg(const HDM::CEwkDMDataArray& elements, double a, double b,
                                           double& length) {
    length = 0.0;
    if (elements.IsEmpty()) return false;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    double bottom = 0.0;
    for (INT_PTR k = 0; k < elements.GetSize(); ++k) {
        const HDM::CEwkDMData& element = elements[k];
        if (!IsProtectedElement(element.m_nType)) continue;
        const double h = std::fabs(element.m_dRise);
        const double top = bottom + h;
        const double L = element.m_dFillLength + element.m_dCutLength;
        // An element of no height lies wholly inside or outside the band, so
        // the shares below divide only by a positive height.
        if (top > hi) {
            if (bottom >= hi) break;
            length += L * (hi - std::max(bottom, lo)) / h;
        } else if (top >= lo) {
            length += bottom >= lo ? L : L * (top - lo) / h;
        }
        bottom = top;
    }
    return true;
}

bool CDrawSlopeWorksTable::GetAreaByPg(const HDM::CEwkData& a, const HDM::CEwkData& b, double lo, double hi,
                                       bool left, double& area) {
    double da = 0.0, db = 0.0;
    if (a.m_bValid && !For_GetAreaByPg(SlopeWorksSideElements(a, left), lo, hi, da)) return false;
    if (b.m_bValid && !For_GetAreaByPg(SlopeWorksSideElements(b, left), lo, hi, db)) return false;
    area = (b.m_dStake - a.m_dStake) * (da + db) / 2;
    return true;
}

CDrawSlopeWorksTable::TableUnit CDrawSlopeWorksTable::EmptyUnit(double start, double end) const {
    TableUnit unit;
    unit.m_startStake = start;
    unit.m_endStake = end;
    unit.m_materials = m_columns;
    for (HuPoCaiLiao& material : unit.m_materials)
        material.m_quantity = 0.0;
    return unit;
}

void CDrawSlopeWorksTable::AddQuantities(const FHType& type, double area, TableUnit& unit) const {
    if (std::fabs(area) <= kLeastQuantity) return;
    for (INT_PTR k = 0; k < type.m_materials.GetSize(); ++k) {
        const int column = ColumnOf(type.m_materials[k]);
        if (column >= 0 && static_cast<size_t>(column) < unit.m_materials.size())
            unit.m_materials[static_cast<size_t>(column)].m_quantity += area * type.m_materials[k].m_quantity;
    }
}

bool CDrawSlopeWorksTable::For_GetDataFormEwk(const HDM::CEwkData& a, const HDM::CEwkData& b, bool left,
                                              TableUnit& unit) const {
    if (m_FhData.m_types.IsEmpty()) return false;
    unit = EmptyUnit(a.m_dStake, b.m_dStake);
    for (INT_PTR t = 0; t < m_FhData.m_types.GetSize(); ++t) {
        const FHType& type = m_FhData.m_types[t];
        double area = 0.0;
        if (GetAreaByPg(a, b, std::fabs(type.m_lower), std::fabs(type.m_upper), left, area))
            AddQuantities(type, area, unit);
    }
    return true;
}

bool CDrawSlopeWorksTable::For_InterpolationGetOneUnit(const HDM::CEwkData& a, const HDM::CEwkData& b, double x,
                                                       bool left, bool atStart, TableUnit& unit) const {
    if (m_FhData.m_types.IsEmpty()) return false;
    if (SlopeWorksSideElements(a, left).IsEmpty() || SlopeWorksSideElements(b, left).IsEmpty()) return false;
    unit = atStart ? EmptyUnit(x, b.m_dStake) : EmptyUnit(a.m_dStake, x);
    for (INT_PTR t = 0; t < m_FhData.m_types.GetSize(); ++t) {
        const FHType& type = m_FhData.m_types[t];
        const double lo = std::fabs(type.m_lower), hi = std::fabs(type.m_upper);
        double da = 0.0, db = 0.0;
        For_GetAreaByPg(SlopeWorksSideElements(a, left), lo, hi, da);
        For_GetAreaByPg(SlopeWorksSideElements(b, left), lo, hi, db);
        double w = a.m_bValid || b.m_bValid ? KV::Interpolation(a.m_dStake, da, b.m_dStake, db, x) : 0.0;
        double H = 0.0;
        if (atStart) {
            H = b.m_dStake - x;
            if (b.m_bValid) w += db;
        } else {
            H = x - a.m_dStake;
            if (a.m_bValid) w += da;
        }
        AddQuantities(type, H * w / 2, unit);
    }
    return true;
}

bool CDrawSlopeWorksTable::InterpolationGetOneUnit(double x, bool atStart, TableUnit& left, TableUnit& right) const {
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < m_arrEwk.GetSize(); ++i) {
        if (KV::IsDoubleEQ(m_arrEwk[i].m_dStake, x, p)) return false;
        if (m_arrEwk[i].m_dStake > x) {
            if (i == 0) return false;
            return For_InterpolationGetOneUnit(m_arrEwk[i - 1], m_arrEwk[i], x, true, atStart, left) &&
                   For_InterpolationGetOneUnit(m_arrEwk[i - 1], m_arrEwk[i], x, false, atStart, right);
        }
    }
    return false;
}

bool CDrawSlopeWorksTable::GetDataFormEwk(double start, double end, TableUnits& left, TableUnits& right) const {
    const INT_PTR n = m_arrEwk.GetSize();
    if (n == 0) return false;
    const double p = DL::GetDoublePrec(-1);
    if (m_arrEwk[n - 1].m_dStake + p <= start || m_arrEwk[0].m_dStake - p >= end) return false;
    TableUnit l, r;
    if (InterpolationGetOneUnit(start, true, l, r)) {
        left.push_back(l);
        right.push_back(r);
    }
    // A station within the precision of a range end is that end: its
    // segment is no partial one and belongs to the range.
    for (INT_PTR i = 1; i < n; ++i) {
        if (m_arrEwk[i - 1].m_dStake < start - p || m_arrEwk[i].m_dStake > end + p) continue;
        if (For_GetDataFormEwk(m_arrEwk[i - 1], m_arrEwk[i], true, l)) left.push_back(l);
        if (For_GetDataFormEwk(m_arrEwk[i - 1], m_arrEwk[i], false, r)) right.push_back(r);
    }
    if (InterpolationGetOneUnit(end, false, l, r)) {
        left.push_back(l);
        right.push_back(r);
    }
    return true;
}

double CDrawSlopeWorksTable::WholeQuantity(double quantity) {
    const double nearest = std::round(quantity);
    return std::fabs(quantity - nearest) <= kLeastQuantity ? nearest : std::floor(quantity) + 1.0;
}

SLOPEWORKS_STRUCT CDrawSlopeWorksTable::convertOneData(const TableUnit& segment, bool start) const {
    const auto number = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    SLOPEWORKS_STRUCT row;
    if (start) {
        row.m_text[0] = WrittenStakeText(segment.m_startStake);
        row.m_text[1] = number(0.0);
        return row;
    }
    row.m_text[0] = WrittenStakeText(segment.m_endStake);
    row.m_text[1] = number(std::fabs(segment.m_endStake - segment.m_startStake));
    for (size_t k = 0; k < segment.m_materials.size() && k < CMaterialName::kNames; ++k) {
        double quantity = segment.m_materials[k].m_quantity;
        if (std::fabs(quantity) <= kLeastQuantity) continue;
        if (k == 6) quantity = WholeQuantity(quantity);
        row.m_text[2 + k] = number(quantity);
    }
    return row;
}

void CDrawSlopeWorksTable::GetDrawData(const TableUnits& segments, bool left) {
    SlopeWorksArray& rows = left ? m_arrLeftRow : m_arrRightRow;
    AcGeDoubleArray& stakes = left ? m_arrLeftStake : m_arrRightStake;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i == 0) {
            rows.Add(convertOneData(segments[0], true));
            stakes.append(segments[0].m_startStake);
        }
        rows.Add(convertOneData(segments[i], false));
        stakes.append(segments[i].m_endStake);
    }
}

bool CDrawSlopeWorksTable::GetSumData(const SlopeWorksArray& rows, int first, int last, int precision,
                                      SLOPEWORKS_STRUCT& total) {
    return CSlopeWorksTblEnt::SumSegments(rows, first, last, precision, total);
}

bool CDrawSlopeWorksTable::DrawInCurSpace() {
    if (GetStyle() == nullptr) return false;
    if (m_bPickPoint && !PickFirstCorner(m_ptNext)) return false;
    AcGePoint3d point = m_ptNext;
    if (!PlaceSidesFrom(point)) return false;
    m_ptNext.x = point.x;
    return true;
}

AcDbObjectId CDrawSlopeWorksTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CSlopeWorksTblEnt, CSlopeWorksTableStyle>(page, point, [this](CSlopeWorksTblEnt& entity) {
        entity.SetData(m_bIsLeft ? m_arrLeftRow : m_arrRightRow);
        entity.SetStakeArr(m_bIsLeft ? m_arrLeftStake : m_arrRightStake);
        entity.SetIsLeft(m_bIsLeft);
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
        entity.SetFhData(m_FhData);
        entity.SetMaterialName(m_strMaterialTitle);
    });
}

void CDrawSlopeWorksTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    // Both sides, whatever side is drawn, and the material names.
    schedules::FillExportBuffer(input.slopeWorksLeft, m_arrLeftRow);
    schedules::FillExportBuffer(input.slopeWorksRight, m_arrRightRow);
    input.materialName = m_strMaterialTitle;
}
