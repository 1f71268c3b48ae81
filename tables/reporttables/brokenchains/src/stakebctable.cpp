// The total length and broken chain stake table.
#include "reporttables/brokenchains/stakebctable.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include "ed/aced.h"

#include <algorithm>

namespace {

// By paper size A0 to A4: the rows of a sheet and the first row's height
// above the frame's centre.
constexpr int kStakeBcRows[] = {89, 58, 37, 22, 22};
constexpr double kStakeBcFirstRow[] = {344, 220, 136, 76, 76};
// The first cell from the centre, the cells' width and the rows' height.
constexpr double kStakeBcLeft = -182;
constexpr double kStakeBcCellWidth = 41;
constexpr double kStakeBcRowHeight = 8;
// Between two sheets beside the frame's width.
constexpr double kStakeBcSheetGap = 100;

int StakeBcPaper(int paper) {
    return paper >= reporttables::kPaperA0 && paper <= reporttables::kPaperA4 ? paper : reporttables::kPaperA3;
}

} // namespace

CStakeAndBrokenChainTable::CStakeAndBrokenChainTable() {
    m_stakeFormat.GetSet();
}

void CStakeAndBrokenChainTable::SetRange(double start, double end) {
    m_dStartStake = start;
    m_dEndStake = end;
}

void CStakeAndBrokenChainTable::SetPaperSize(int paper) {
    m_nPaperSize = paper;
}

void CStakeAndBrokenChainTable::SetNames(const CString& roadName, const CString& stakeCode) {
    m_strRoadName = roadName;
    m_strStakeCode = stakeCode;
}

bool CStakeAndBrokenChainTable::ReadBrokenChain(const CString& path) {
    if (!m_brokenChain.ReadBCFile(path)) {
        acutPrintf(L"\n 读取断链文件:%s失败,请检查", path.GetString());
        return false;
    }
    return true;
}

int CStakeAndBrokenChainTable::RowsPerSheet(int paper) {
    return kStakeBcRows[StakeBcPaper(paper)];
}

void CStakeAndBrokenChainTable::DrawRow(const CString (&cells)[9], const AcGePoint3d& origin) const {
    for (int k = 0; k < 9; ++k) {
        if (cells[k].IsEmpty()) continue;
        reporttables::CellText(cells[k], AcGePoint3d(origin.x + kStakeBcCellWidth * k * m_settings.scale, origin.y, 0),
                               m_settings.textHeight, DL::kMidLeft);
    }
}

void CStakeAndBrokenChainTable::Draw(const AcGePoint3d& basePoint) {
    const int paper = StakeBcPaper(m_nPaperSize);
    const int rowsPerSheet = kStakeBcRows[paper];
    CBCDataArray breaks;
    m_brokenChain.GetBCData(breaks);
    const int breakCount = static_cast<int>(breaks.GetSize());
    const int rowCount = breakCount + 2; // the start row, the breaks, the end row
    const int sheets = (rowCount + rowsPerSheet - 1) / rowsPerSheet;
    if (!reporttables::PaperTemplate(L"总里程及断链桩号表", L"StakeAndBCTable", paper, m_strTemplate)) return;
    m_settings = reporttables::ReadSheetSettings();
    reporttables::MakeSheetLayer();
    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(paper), true, L"")) return;
    const double s = m_settings.scale;
    const int precision = m_settings.precision;
    const auto stakeText = [this](double stake) { return DL::StakeToFullDimStr(m_stakeFormat, stake); };
    const auto chainText = [&](double stake) {
        CString letter;
        return stakeText(m_brokenChain.AdjustStake(stake, letter));
    };
    AcGePoint3d base = basePoint;
    double forward = 0;
    double backward = 0;
    int row = 0; // over the start row, the breaks and the end row
    for (int n = 0; n < sheets; ++n) {
        const AcDbObjectId frame = border.DrawBorder(base);
        const AcGePoint3d centre = border.GetCenterPt(base);
        reporttables::InsertTemplate(m_strTemplate, centre, s, false);
        AcGePoint3d origin(centre.x + kStakeBcLeft * s, centre.y + kStakeBcFirstRow[paper] * s, 0);
        bool firstSet = false;
        double first = 0;
        double last = 0;
        const auto reach = [&](double stake) {
            if (!firstSet) first = stake;
            firstSet = true;
            last = stake;
        };
        for (int k = 0; k < rowsPerSheet && row < rowCount; ++k, ++row) {
            CString cells[9];
            if (row == 0) {
                cells[0] = chainText(m_dStartStake);
                cells[7] = stakeText(m_dStartStake);
                cells[8] = L"起点";
                reach(m_dStartStake);
            } else if (row == rowCount - 1) {
                cells[0] = chainText(m_dEndStake);
                cells[7] = stakeText(m_dEndStake);
                cells[8] = L"终点";
                reach(m_dEndStake);
            } else {
                const CBCData& chain = breaks[row - 1];
                const double jump = chain.m_after - chain.m_before;
                if (jump > 0) forward += jump;
                if (jump < 0) backward -= jump;
                cells[1] = stakeText(chain.m_before);
                cells[2] = stakeText(chain.m_after);
                if (jump > 0) cells[3] = DL::ConvertDoubleToString(jump, precision);
                if (jump < 0) cells[4] = DL::ConvertDoubleToString(-jump, precision);
                cells[5] = DL::ConvertDoubleToString(forward, precision);
                cells[6] = DL::ConvertDoubleToString(backward, precision);
                cells[7] = stakeText(chain.m_after - forward + backward);
                reach(chain.m_before);
            }
            DrawRow(cells, origin);
            origin.y -= kStakeBcRowHeight * s;
        }
        reporttables::RecordSheetFrame(border, base, frame, n + 1, sheets, first, last, m_strStakeCode,
                                       m_strRoadName, centre);
        base.x += (border.GetWidth() + kStakeBcSheetGap) * s;
    }
}
