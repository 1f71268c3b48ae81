#include "schedules/generators/drawtable.h"
#include "commonkit/rowfile.h"

#include "schedules/generators/ewkrows.h"
#include "schedules/generators/proportions.h"

#include "schedules/office/modeldlg.h"

#include "schedules/pages/tablepage.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/styles/tablestyles.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/progressbar.h"
#include "roadstore/projmanager.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "dbframe/wrapperstore.h"
#include "editorkit/prompts.h"
#include "makerlibs/corelib.h"

#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <chrono>
#include <climits>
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
    return schedules::AtWholeKilometre(m_BrokenChain, stake);
}

bool CDrawTable::DataFileExists() const {
    const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, true);
    return !path.IsEmpty() && corelib::FileExists(path);
}

CString CDrawTable::WrittenStakeText(double station) const {
    CString letter;
    return DL::StakeToFullDimStr(m_StakeDimSet, m_BrokenChain.AdjustStake(station, letter));
}

double CDrawTable::RealStake(const CString& text) const {
    double station = 0.0;
    return schedules::ReadTableStake(m_BrokenChain, text, station) ? station : 0.0;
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

bool CDrawKmRunTable::CalcUnitDataCount() {
    if (!CDrawTable::CalcUnitDataCount()) return false;
    if (m_bDrawBorder && m_bIsKm) --m_nUnitDataCount;
    return m_nUnitDataCount > 1;
}

bool CDrawKmRunTable::CalcTblCount() {
    AcArray<int> firsts, lasts;
    if (!CalcSeperateArr(firsts, lasts) || !CalcUnitDataCount()) return false;
    int tables = 0;
    for (int k = 0; k < firsts.length() && k < lasts.length(); ++k)
        tables += TablePub::CalcTblCount(lasts[k] - firsts[k] + 1, m_nUnitDataCount, true);
    m_nTblCount = tables;
    return tables > 0;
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
    case 0:
    case 1:
    case 2:
        return PlacePages();
    case 3:
        return DrawWordTable();
    case 4:
        return DrawExcelTable();
    default:
        return false;
    }
}

bool CDrawTable::PlacePages() {
    m_runEntities.setLogicalLength(0);
    bool placed = false;
    if (m_nDrawType == 0) {
        if (AcDbLayoutManager* manager = acdbLayoutManager())
            manager->setCurrentLayout(L"Model", acdbHostApplicationServices()->workingDatabase());
        m_strOwnerName = L"Model";
        placed = DrawInCurSpace();
    } else {
        placed = m_nDrawType == 1 ? DrawInSinglePaper() : DrawInMulPaper();
    }
    // The pages of one run are one group.
    AcDbObjectId group;
    if (m_runEntities.length() > 0) TablePub::CreateTableGroup(m_runEntities, group);
    return placed;
}

bool CDrawTable::DrawWordTable() {
    schedules::TableExportInput input;
    FillOfficeBuffer(input);
    return schedules::RunTableExport(static_cast<int>(m_nTableType), true, input);
}

bool CDrawTable::DrawExcelTable() {
    schedules::TableExportInput input;
    FillOfficeBuffer(input);
    return schedules::RunTableExport(static_cast<int>(m_nTableType), false, input);
}

// --- placement ------------------------------------------------------------

namespace {

// The progress window of a placement: shown for more than 9 pages, moved
// at most every 100 ms, closed on every way out.
class PlacementProgress {
public:
    explicit PlacementProgress(int pages) : m_show(pages > 9) {
        if (!m_show) return;
        CProgressBar::Init(adsw_acadMainWnd(), false);
        CProgressBar::SetInfomation(L"正在绘图，请稍后...");
        m_last = std::chrono::steady_clock::now();
    }
    ~PlacementProgress() {
        if (m_show) CProgressBar::Release();
    }
    PlacementProgress(const PlacementProgress&) = delete;
    PlacementProgress& operator=(const PlacementProgress&) = delete;
    void At(int done, int count) {
        if (!m_show || count <= 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last <= std::chrono::milliseconds(100)) return;
        m_last = now;
        CProgressBar::SetPos(static_cast<int>(static_cast<double>(done) / count * 100.0));
    }

private:
    bool m_show;
    std::chrono::steady_clock::time_point m_last;
};

} // namespace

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

bool CDrawTable::DrawPageOfRun(int page, const AcGePoint3d& point) {
    try {
        const AcDbObjectId id = DrawTableEnt(page, point);
        if (!id.isNull()) m_runEntities.append(id);
    } catch (const std::exception&) {
        // The pages made so far stay; the run did not finish.
        acutPrintf(L"\n未知错误！");
        return false;
    }
    return true;
}

CString CDrawTable::NextLayoutName(const CString& base) {
    CStringArray names;
    int last = 0;
    const int length = base.GetLength();
    if (TablePub::GetLayoutNames(names)) {
        for (int i = 0; i < names.GetSize(); ++i) {
            const CString& name = names[i];
            if (name.GetLength() < length || name.Left(length).CompareNoCase(base) != 0) continue;
            int number = 0; // a layout the tables named "<base><n>"
            if (KV::ReadWholeInt(name.Mid(length), number) && number > last && number < INT_MAX) last = number;
        }
    }
    CString next;
    next.Format(L"%s%d", base.GetString(), last + 1);
    return next;
}

bool CDrawTable::DrawInCurSpace() {
    if (GetStyle() == nullptr) return false;
    AcGePoint3d point;
    if (!PickFirstCorner(point)) return false;
    const double step = PageStep();
    PlacementProgress progress(m_nPageCount);
    for (int page = 0; page < m_nPageCount; ++page) {
        progress.At(page, m_nPageCount);
        if (!DrawPageOfRun(page, point)) return false;
        point.x += step;
    }
    return true;
}

bool CDrawTable::DrawInSinglePaper() {
    const CString name = GetPaperName();
    if (!TablePub::CreateLayout(name, true)) return false;
    m_strOwnerName = name;
    return DrawInCurSpace();
}

bool CDrawTable::DrawInMulPaper() {
    const CString base = GetPaperName();
    PlacementProgress progress(m_nPageCount);
    for (int page = 0; page < m_nPageCount; ++page) {
        progress.At(page, m_nPageCount);
        const CString name = NextLayoutName(base);
        if (!TablePub::CreateLayout(name, true)) return false;
        m_strOwnerName = name;
        if (!DrawPageOfRun(page, AcGePoint3d::kOrigin)) return false;
    }
    return true;
}

// --- the page entity -------------------------------------------------------

void CDrawTable::FillPageEntity(CBaseTableEntity& entity, int page, const AcGePoint3d& point, bool withStyleId,
                                bool withRoadFiles) {
    if (withStyleId) entity.SetStyleId(m_styleId);
    entity.SetOwnerName(m_strOwnerName);
    entity.SetPosPt(point);
    entity.SetDrawBorder(m_bDrawBorder != 0);
    entity.SetBorderData(GetBorderData(point));
    entity.SetCurPage(page);
    entity.SetTotalPage(m_nPageCount);
    entity.SetId(PageId());
    if (withRoadFiles) {
        entity.SetStakeCode(m_strStakeCode);
        entity.SetPrjName(m_strPrjName);
        entity.SetFilePath(m_strFilePath);
    }
    entity.SetInOneSpace(m_nDrawType == 0 || m_nDrawType == 1);
    entity.SetDrawScale(m_dScale);
}

void CDrawTable::SetRangeOfStakes(CBaseTableEntity& entity) const {
    double first = 0.0, last = 0.0;
    for (int i = 0; i < m_stakeArr.length(); ++i) {
        if (i == 0 || m_stakeArr[i] < first) first = m_stakeArr[i];
        if (i == 0 || m_stakeArr[i] > last) last = m_stakeArr[i];
    }
    entity.SetStartStake(first);
    entity.SetEndStake(last);
}

AcDbObjectId CDrawTable::AddPageEntity(CBaseTableEntity* entity) {
    AcDbObjectId id;
    if (entity->AddToDatabase() == Acad::eOk) {
        id = entity->GetObjectId();
        entity->Close();
    }
    delete entity;
    return id;
}

// --- the per-side tables ------------------------------------------------------

CDrawSepLeftRightTable::CDrawSepLeftRightTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    CoCreateGuid(&m_leftId);
    CoCreateGuid(&m_rightId);
}

bool CDrawSepLeftRightTable::DrawInCurSpace() {
    if (GetStyle() == nullptr) return false;
    AcGePoint3d point;
    if (!PickFirstCorner(point)) return false;
    return PlaceSidesFrom(point);
}

bool CDrawSepLeftRightTable::PlaceSidesFrom(AcGePoint3d& point) {
    const AcGePoint3d start = point;
    const double step = PageStep();
    const int pages = 2 * m_nPageCount;
    m_bIsLeft = true;
    AcDbExtents first(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0));
    PlacementProgress progress(m_nPageCount);
    for (int i = 0; i < pages; ++i) {
        if (i == m_nPageCount) m_bIsLeft = false;
        progress.At(i, pages);
        const int entities = m_runEntities.length();
        if (!DrawPageOfRun(i % m_nPageCount, point)) return false;
        point.x += step;
        if (i == 0 && m_runEntities.length() > entities) {
            Tarvel::CCivilEntity* page = nullptr;
            if (Tarvel::openCivilEntity(page, m_runEntities.last(), AcDb::kForRead) == Acad::eOk && page != nullptr) {
                AcDbExtents extents;
                if (page->GetGeomExtents(extents) == Acad::eOk) first = extents;
                page->Close();
            }
            delete page;
        }
        if (i == m_nPageCount - 1) {
            // The right-side pages form a second row under the first left page.
            const double below = first.maxPoint().y - first.minPoint().y + 50.0 * m_dScale;
            point = AcGePoint3d(start.x, start.y - below, start.z);
        }
    }
    return true;
}

bool CDrawSepLeftRightTable::DrawInMulPaper() {
    const CString kind = GetPaperName();
    const int pages = 2 * m_nPageCount;
    PlacementProgress progress(m_nPageCount);
    for (int i = 0; i < pages; ++i) {
        m_bIsLeft = i < m_nPageCount;
        progress.At(i, pages);
        const CString name = NextLayoutName((m_bIsLeft ? CString(L"左侧") : CString(L"右侧")) + kind);
        if (!TablePub::CreateLayout(name, true)) return false;
        m_strOwnerName = name;
        if (!DrawPageOfRun(i % m_nPageCount, AcGePoint3d::kOrigin)) return false;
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
