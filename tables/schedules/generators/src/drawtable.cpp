#include "schedules/generators/drawtable.h"

#include "schedules/pages/tablepage.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/styles/tablestyles.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"

#include "dbframe/dbutil.h"
#include "editorkit/prompts.h"

#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <exception>

CDrawTable::CDrawTable(const wchar_t* stakeCode) : m_strStakeCode(stakeCode != nullptr ? stakeCode : L"") {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    m_dScale = scale / 1000.0;
    m_StakeDimSet.GetSet();
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    m_strOwnerName = L"Model";
}

CDrawTable::~CDrawTable() {
    delete m_pDefStyle;
}

void CDrawTable::SetStakeCode(const wchar_t* stakeCode) {
    m_strStakeCode = stakeCode != nullptr ? stakeCode : L"";
    m_BrokenChain.SetStakeCode(m_strStakeCode);
}

bool CDrawTable::JustifyStakeIsKm(double stake) const {
    CString letter;
    const double written = std::fabs(m_BrokenChain.AdjustStake(stake, letter));
    const double step = DL::GetDoublePrec(-1);
    const double rest = std::fmod(written, 1000.0);
    return rest <= step || 1000.0 - rest <= step;
}

CTableStyle* CDrawTable::GetStyle() {
    if (CTableStyles* library = CTableStyles::GetInstance())
        if (CTableStyle* style = library->Item(m_styleId)) return style;
    return m_pDefStyle;
}

CString CDrawTable::GetPaperName() {
    return CTableStyle::GetTableName(m_nTableType);
}

double CDrawTable::GetTblEntWidth() {
    CTableStyle* style = GetStyle();
    if (style == nullptr || style->GetData() == nullptr) return 0.0;
    return style->GetData()->GetWidth() * m_dScale;
}

int CDrawTable::GetTblCountInBorder() {
    if (!m_bDrawBorder) return 1;
    const AcDbExtents area = m_BorderManager.GetDrawArea(AcGePoint3d::kOrigin);
    const double width = area.maxPoint().x - area.minPoint().x;
    const double table = GetTblEntWidth();
    const double step = table + m_BorderSet.TableDist * m_dScale;
    if (step <= 0.0) return 1;
    const double more = std::floor((width - table) / step);
    return more < 0.0 ? 1 : static_cast<int>(std::fmin(more, 255.0)) + 1;
}

bool CDrawTable::CalcUnitDataCount() {
    CTableStyle* style = GetStyle();
    if (style == nullptr) return false;
    CBorderData frame;
    if (m_bDrawBorder) {
        frame.borderType = m_nBorderType;
        frame.drawArea = m_BorderManager.GetDrawArea(AcGePoint3d::kOrigin);
    }
    bool styleRows = false;
    const bool ok = CBaseTableEntity::UnitDataCount(*style, m_bDrawBorder ? &frame : nullptr, m_dScale,
                                                    m_nUnitDataCount, &styleRows);
    if (styleRows && !m_bToldSmallFrame) {
        acutPrintf(L"\n图框绘图区域太小,将采用表样式中设置的每个表 %d 行数据出表！", m_nUnitDataCount);
        m_bToldSmallFrame = true;
    }
    return ok;
}

bool CDrawTable::CalcTblCount() {
    if (!CalcUnitDataCount()) return false;
    m_nTblCount = TablePub::CalcTblCount(GetDataCount(), m_nUnitDataCount,
                                         CBaseTableEntity::IsTwoRowKind(m_nTableType));
    return true;
}

bool CDrawTable::DrawTable() {
    CTableStyle* style = GetStyle();
    if (style == nullptr) return false;
    m_bToldSmallFrame = false;
    m_nDataPrec = style->GetDataPrec();
    const bool drawing = m_nDrawType >= 0 && m_nDrawType <= 2;
    if (drawing && m_bDrawBorder) {
        m_BorderManager.SetBorderType(m_nBorderType, true, L"");
        m_BorderManager.SetRoadName(m_strRoadName);
        m_BorderSet = style->BorderSet(m_nBorderType);
    }
    if (GetDataArr() != Success) return false;
    if (drawing) {
        if (!CalcTblCount()) return false;
        if (m_bDrawBorder) {
            const int perFrame = GetTblCountInBorder();
            m_nPageCount = (m_nTblCount + perFrame - 1) / perFrame;
        } else {
            m_nPageCount = m_nTblCount;
        }
    }
    switch (m_nDrawType) {
    case 0: {
        if (AcDbLayoutManager* manager = acdbLayoutManager())
            manager->setCurrentLayout(L"Model", acdbHostApplicationServices()->workingDatabase());
        m_strOwnerName = L"Model";
        return DrawInCurSpace();
    }
    case 1:
        return DrawInSinglePaper();
    case 2:
        return DrawInMulPaper();
    case 3:
        return DrawWordTable();
    case 4:
        return DrawExcelTable();
    default:
        return false;
    }
}

bool CDrawTable::DrawWordTable() {
    return false;
}

bool CDrawTable::DrawExcelTable() {
    return false;
}

// --- placement ------------------------------------------------------------

bool CDrawTable::PickFirstCorner(AcGePoint3d& point) {
    Tarvel::CAcUiPrPoint prompt(L"请输入表格左上角点", nullptr);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Tarvel::ucsToWcs(point, prompt.value());
    return true;
}

double CDrawTable::PageStep() {
    if (m_bDrawBorder) return (m_BorderManager.GetWidth() + m_BorderSet.BoderDist) * m_dScale;
    CTableStyle* style = GetStyle();
    return GetTblEntWidth() + (style != nullptr ? style->TableDist() : 0.0) * m_dScale;
}

bool CDrawTable::DrawInCurSpace() {
    if (GetStyle() == nullptr) return false;
    AcGePoint3d point;
    if (!PickFirstCorner(point)) return false;
    const double step = PageStep();
    try {
        for (int page = 0; page < m_nPageCount; ++page) {
            DrawTableEnt(page, point);
            point.x += step;
        }
    } catch (const std::exception&) {
        // The pages made so far stay; the run did not finish.
        acutPrintf(L"\n未知错误！");
        return false;
    }
    return true;
}

bool CDrawTable::DrawInSinglePaper() {
    const CString name = GetPaperName();
    if (!TablePub::CreateLayout(name, true)) return false;
    m_strOwnerName = name;
    return DrawInCurSpace();
}

namespace {

// The largest number that follows the base name in the layouts' names (a
// rest that is no number counts as 0); 0 without such layouts.
int LastLayoutNumber(const CString& base) {
    CStringArray names;
    if (!TablePub::GetLayoutNames(names)) return 0;
    int last = 0;
    const int length = base.GetLength();
    for (int i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        if (name.GetLength() < length || name.Left(length).CompareNoCase(base) != 0) continue;
        const CString rest = name.Mid(length);
        const int number = static_cast<int>(std::wcstol(rest, nullptr, 10));
        if (number > last) last = number;
    }
    return last;
}

} // namespace

bool CDrawTable::DrawInMulPaper() {
    const CString base = GetPaperName();
    try {
        for (int page = 0; page < m_nPageCount; ++page) {
            CString name;
            name.Format(L"%s%d", base.GetString(), LastLayoutNumber(base) + 1);
            if (!TablePub::CreateLayout(name, true)) return false;
            m_strOwnerName = name;
            DrawTableEnt(page, AcGePoint3d::kOrigin);
        }
    } catch (const std::exception&) {
        acutPrintf(L"\n未知错误！");
        return false;
    }
    return true;
}

CBorderData CDrawTable::GetBorderData(const AcGePoint3d& point) {
    CBorderData frame;
    if (m_nDrawType == 3 || m_nDrawType == 4 || !m_bDrawBorder) return frame;
    const double s = m_dScale;
    const AcGePoint3d insert(point.x, point.y - m_BorderManager.GetHight() * s, point.z);
    const AcGePoint3d base = m_BorderManager.GetInsBasePt();
    frame.borderType = m_nBorderType;
    frame.drawArea = m_BorderManager.GetDrawArea(insert);
    frame.totalPagePt = insert + (m_BorderManager.GetTotalPagePt() - base) * s;
    frame.pageIndexPt = insert + (m_BorderManager.GetPageIndexPt() - base) * s;
    frame.stkRangePt = insert + (m_BorderManager.GetStkRangePt() - base) * s;
    frame.centerPt = m_BorderManager.GetCenterPt(insert);
    frame.insertPt = insert;
    frame.height = m_BorderManager.GetHight() * s;
    frame.width = m_BorderManager.GetWidth() * s;
    frame.blockRecId = m_BorderManager.GetBorderBlkRecId();
    return frame;
}
