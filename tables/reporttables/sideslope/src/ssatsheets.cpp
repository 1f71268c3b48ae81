// The side slope area table's sheets: two pages of a side a sheet (one on
// A4), the side's last page in the closing template with its grand total,
// the left side's sheets in a row and the right side's one row gap below.
#include "reporttables/sideslope/ssattable.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"

#include "ed/aced.h"

namespace {

// Upper left corners of the left and right table and the title, from the
// frame's centre, by paper size A0 to A4.
struct SsatPlaces {
    double leftX, rightX, tableY, titleY;
};
constexpr SsatPlaces kSsatPlaces[] = {
    {-162.5, 12.5, 253.75, 270}, {-162.5, 12.5, 183.75, 190}, {-162.5, 12.5, 133.75, 140},
    {-162.5, 12.5, 93.75, 100},  {-70.5, 12.5, 93.75, 100},
};
constexpr double kSsatTitleHeight = 5.0;
constexpr double kSsatSheetGap = 100;
// A2's sheets step and rows of sheets lie apart by these instead.
constexpr double kSsatA2Step = 740;
constexpr double kSsatA2RowGap = 520;
constexpr double kSsatRowHeight = 7.5;
// A length or area at most this is left blank.
constexpr double kSsatBlank = 0.0001;
// Cell columns from the table's corner.
constexpr double kSsatStakeX = 8.75;
constexpr double kSsatSpacingX = 26.25;
constexpr double kSsatFillX = 43.75;
constexpr double kSsatCutX = 61.75;
constexpr double kSsatAverageFillX = 79.25;
constexpr double kSsatAverageCutX = 96.75;
constexpr double kSsatFillAreaX = 114.25;
constexpr double kSsatCutAreaX = 131.75;

int SsatSheetsOfSide(int pages, bool a4) {
    return a4 ? pages : (pages + 1) / 2;
}

} // namespace

CString CSideSlopeAreaTable::StakeText(double stake) const {
    CString letter;
    return DL::StakeToFullDimStr(m_stakeFormat, m_brokenChain.AdjustStake(stake, letter));
}

CString CSideSlopeAreaTable::NumberText(double value) const {
    return DL::ConvertDoubleToString(value, m_settings.precision);
}

void CSideSlopeAreaTable::DrawSheets() {
    if (!reporttables::PickTableCorner(m_basePt, true)) return;
    reporttables::CSysVarHold cmdecho(L"CMDECHO");
    reporttables::MakeSheetLayer();
    m_settings = reporttables::ReadSheetSettings();
    const double s = m_settings.scale;
    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(m_nPaperSize), true, L"")) return;
    const bool a2 = m_nPaperSize == reporttables::kPaperA2;
    const double step = a2 ? kSsatA2Step : border.GetWidth() + kSsatSheetGap;
    const double rowGap = a2 ? kSsatA2RowGap : border.GetHight() + kSsatSheetGap;
    if (!reporttables::PaperTemplate(L"边坡面积表", L"SideSlopeAreaTable", m_nPaperSize, m_strTemplate)) return;
    if (!reporttables::PaperTemplate(L"边坡面积表", L"SideSlopeAreaTable2", m_nPaperSize, m_strClosingTemplate)) return;
    const bool a4 = m_nPaperSize == reporttables::kPaperA4;
    const int sheets = SsatSheetsOfSide(static_cast<int>(reporttables::g_ssatRows.GetSize()), a4) +
                       SsatSheetsOfSide(static_cast<int>(reporttables::g_ssatRightRows.GetSize()), a4);
    const AcGePoint3d picked = m_basePt;
    int sheet = 0;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const CArray<SSATData, const SSATData&>& pages = left ? reporttables::g_ssatRows : reporttables::g_ssatRightRows;
        if (!left) m_basePt = AcGePoint3d(picked.x, picked.y - rowGap * s, picked.z);
        const int count = static_cast<int>(pages.GetSize());
        for (int i = 0; i < count; i += a4 ? 1 : 2) {
            ++sheet;
            const bool lastPage = i == count - 1;
            if (lastPage) {
                DrawSheet(sheet, sheets, left, pages[i], nullptr, true);
            } else if (a4) {
                DrawSheet(sheet, sheets, left, pages[i], &pages[i + 1], false);
            } else {
                DrawSheet(sheet, sheets, left, pages[i], &pages[i + 1], i + 1 == count - 1);
            }
            m_basePt.x += step * s;
        }
    }
}

void CSideSlopeAreaTable::DrawSheet(int sheet, int sheets, bool left, const SSATData& first, const SSATData* second,
                                    bool last) {
    const double s = m_settings.scale;
    const bool closing = second == nullptr || UsedRows(*second) == 0;
    const bool a4 = m_nPaperSize == reporttables::kPaperA4;
    CBorderManager border;
    border.SetBorderType(static_cast<BorderType>(m_nPaperSize), true, L"");
    const AcDbObjectId frame = border.DrawBorder(m_basePt);
    const AcGePoint3d centre = border.GetCenterPt(m_basePt);
    const SsatPlaces& place = kSsatPlaces[m_nPaperSize];
    CString title;
    title.Format(L"%s侧边坡工程量统计表", left ? L"左" : L"右");
    DL::Text(title, AcGePoint3d(centre.x, centre.y + place.titleY * s, 0), kSsatTitleHeight, DL::kBottomCenter, 0.0);
    const AcGePoint3d p(centre.x + place.leftX * s, centre.y + place.tableY * s, 0);
    const AcGePoint3d q(centre.x + place.rightX * s, centre.y + place.tableY * s, 0);
    const auto table = [&](const CString& path, const AcGePoint3d& at, const SSATData& page, bool closingTable) {
        reporttables::InsertTemplate(path, at, s, false);
        FillPage(at, page, closingTable, left);
    };
    const auto lastStake = [](const SSATData& page) {
        return page.m_nUsed > 0 ? page.m_stakes[page.m_nUsed - 1] : page.m_stakes[0];
    };
    double end = 0;
    if (closing) {
        table(m_strClosingTemplate, p, first, true);
        end = m_dEnd;
    } else if (last) {
        table(m_strTemplate, p, first, false);
        table(m_strClosingTemplate, q, *second, true);
        end = lastStake(*second);
    } else if (a4) {
        table(m_strTemplate, p, first, false);
        end = lastStake(first);
    } else {
        table(m_strTemplate, p, first, false);
        table(m_strTemplate, q, *second, false);
        end = lastStake(*second);
    }
    CString letter;
    const double from = m_brokenChain.AdjustStake(first.m_stakes[0], letter);
    const double to = m_brokenChain.AdjustStake(end, letter);
    reporttables::RecordSheetFrame(border, m_basePt, frame, sheet, sheets, from, to, L"", L"", centre);
}

void CSideSlopeAreaTable::FillPage(const AcGePoint3d& corner, const SSATData& page, bool closing, bool left) {
    const double s = m_settings.scale;
    const auto cell = [&](const CString& text, double x, double y) {
        DL::Text(text, AcGePoint3d(corner.x + x * s, corner.y + y * s, 0), DL::kMidCenter);
    };
    const auto length = [&](double value, double x, double y) {
        if (value > kSsatBlank) cell(NumberText(value), x, y);
    };
    const int used = UsedRows(page);
    for (int i = 0; i < used; ++i) {
        const double y = -18.75 - kSsatRowHeight * i;
        cell(StakeText(page.m_stakes[i]), kSsatStakeX, y);
        length(page.m_fillLengths[i], kSsatFillX, y);
        length(page.m_cutLengths[i], kSsatCutX, y);
    }
    for (int i = 0; i + 1 < used; ++i) {
        const double y = -22.5 - kSsatRowHeight * i;
        cell(NumberText(page.m_spacings[i]), kSsatSpacingX, y);
        length(page.m_averageFill[i], kSsatAverageFillX, y);
        length(page.m_averageCut[i], kSsatAverageCutX, y);
    }
    const int rows = page.m_nRows;
    for (int i = 0; i + 1 < rows; ++i) {
        const double y = -22.5 - kSsatRowHeight * i;
        length(page.m_fillAreas[i], kSsatFillAreaX, y);
        length(page.m_cutAreas[i], kSsatCutAreaX, y);
    }
    const double totalY = -26.5 - kSsatRowHeight * (rows - 1);
    cell(NumberText(page.m_fillAreas[rows - 1]), kSsatFillAreaX, totalY);
    cell(NumberText(page.m_cutAreas[rows - 1]), kSsatCutAreaX, totalY);
    if (!closing) return;
    const CArray<SSATData, const SSATData&>& pages = left ? reporttables::g_ssatRows : reporttables::g_ssatRightRows;
    double fill = 0;
    double cut = 0;
    for (INT_PTR k = 0; k < pages.GetSize(); ++k) {
        fill += pages[k].m_fillAreas[pages[k].m_nRows - 1];
        cut += pages[k].m_cutAreas[pages[k].m_nRows - 1];
    }
    cell(NumberText(fill), kSsatFillAreaX, totalY - kSsatRowHeight);
    cell(NumberText(cut), kSsatCutAreaX, totalY - kSsatRowHeight);
}
