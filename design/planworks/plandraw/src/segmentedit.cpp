// The road drawing dialog's segment and board editing (segmentedit.h).
#include "planworks/plandraw/segmentedit.h"

#include "planworks/boards/boardcheck.h"
#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "roadcore/model/roadlookup.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "ui/commdlg.h"

namespace {

// ImportBoardRows passes over the lines with this name.
constexpr const wchar_t* kShoulderName = L"路肩";

} // namespace

// Reads the boards back from the shown texts, so a width keeps only its three decimals: 3.7504 is
// listed as "3.750" and returns as 3.75.
CBkDataArray CPlanviewEdit::RowBoards() const {
    CBkDataArray boards;
    for (const BoardListRow& row : m_rows) {
        CBkData board;
        board.m_nType = BkTypeFromName(row.m_strName);
        board.m_dWidth = ShownNumber(row.m_strWidth);
        boards.Add(board);
    }
    return boards;
}

// Replaces the rows only; the callers refresh the controls when they have set the rest of the
// state.
void CPlanviewEdit::ListBoards(const CBkDataArray& side) {
    m_rows.clear();
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        CString width;
        width.Format(L"%.3f", side[i].m_dWidth);
        m_rows.push_back({BkTypeName(side[i].m_nType), width});
    }
}

void CPlanviewEdit::FillSegmentList() {
    m_segmentRows.clear();
    // One row for each segment in the same order: CommitBoardList and ValidateSegments use a
    // segment's index as its row index.
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
        m_segmentRows.emplace_back(SegmentStakeText(m_chains, m_segments[i].m_dStartStake),
                                   SegmentStakeText(m_chains, m_segments[i].m_dEndStake));
    ShowControls();
}

void CPlanviewEdit::ShowSegmentBoards() {
    // Cleared before the index check, so a segment out of range leaves no rows of another one
    // behind.
    m_rows.clear();
    if (m_nCurSegment < 0 || m_nCurSegment >= m_segments.GetSize()) return;
    const CRdSesData& segment = m_segments[m_nCurSegment];
    m_nSesType = segment.m_nLayoutType;
    // Remembers whose boards the rows now hold; OnSectionTypeChange relies on it to know whether a
    // custom list has to be kept.
    m_nShownSesType = m_nSesType;
    m_bSymmetric = segment.m_nSymmetry != 0 ? TRUE : FALSE;
    m_bSideRadios = !m_bSymmetric;
    ListBoards(m_nSide == 1 ? segment.m_rightBks : segment.m_leftBks);
    ShowControls();
}

void CPlanviewEdit::CommitBoardList(int segment, int side) {
    // Comes first, because everything below reads the members the controls are taken into.
    TakeControls();
    if (segment < 0 || segment >= m_segments.GetSize()) return;
    CRdSesData& target = m_segments[segment];
    target.m_nLayoutType = m_nSesType;
    target.m_nSymmetry = m_bSymmetric ? 1 : 0;
    if (m_nMode == kLineToRoadMode) {
        // A segment that has no row yet keeps the stakes it has. GetRealStake turns the
        // broken-chain texts written by FillSegmentList back into stakes.
        if (m_bStaked && segment < static_cast<int>(m_segmentRows.size())) {
            target.m_dStartStake = m_chains.GetRealStake(m_segmentRows[segment].first, false);
            target.m_dEndStake = m_chains.GetRealStake(m_segmentRows[segment].second, false);
        } else if (!m_bStaked) {
            target.m_dStartStake = m_dRoadStart;
            target.m_dEndStake = m_dRoadEnd;
        }
    }
    const CBkDataArray boards = RowBoards();
    if (m_bSymmetric) {
        target.m_leftBks.Copy(boards);
        target.m_rightBks.Copy(boards);
    } else {
        (side == 1 ? target.m_rightBks : target.m_leftBks).Copy(boards);
    }
}

// Checks the number of segments, then their stakes, then the boards of each one, and stops at the
// first fault. With `show` false the selection stays untouched, which lets RefreshPreview run it
// after each edit.
bool CPlanviewEdit::ValidateSegments(bool show) {
    if (m_nMode == kLineToRoadMode && !m_bStaked && m_segments.GetSize() > 1) {
        // Every piece of an unstaked centre line is drawn with each segment:
        // it takes one layout only.
        if (show) {
            ShowPlanMessage(L"没有桩号的中心线只能有一个桩号段!");
            m_nSegmentRow = 1;
            FocusSegmentList();
        }
        return false;
    }
    if (m_nMode == kLineToRoadMode) {
        int faulty = -1;
        if (!CheckStakeSegments(m_segments, m_dRoadStart, m_dRoadEnd, faulty)) {
            if (show) {
                m_nSegmentRow = faulty;
                FocusSegmentList();
            }
            return false;
        }
    }
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        int row = -1;
        bool left = true;
        if (CheckBoards(m_segments[i], m_bSymmetric != FALSE, row, left, show)) continue;
        if (show) {
            m_nSegmentRow = static_cast<int>(i);
            m_nCurSegment = static_cast<int>(i);
            // The current segment and side are set before ShowSegmentBoards, which picks its list
            // by them; the faulty row is selected after the list is filled. With symmetry both
            // sides hold the same boards, so the side stays as it is.
            if (!m_bSymmetric) m_nSide = left ? 0 : 1;
            ShowSegmentBoards();
            m_nBoardRow = row;
            FocusBoardList();
        }
        return false;
    }
    return true;
}

void CPlanviewEdit::RefreshPreview() {
    // Committed first, since the validation and the preview read the segments and not the rows.
    CommitBoardList(m_nCurSegment, m_nSide);
    if (!m_segments.IsEmpty() && ValidateSegments(false)) ShowPreview(m_segments[0]);
}

void CPlanviewEdit::SetNewBoardRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    CBkDataArray inside = RowBoards();
    // Only the boards before the new row are passed on: for row 2 of four, boards 0 and 1. The row
    // itself must already exist in the list.
    inside.SetSize(row);
    const CBkData board = NewBoardAt(inside, row);
    CString width;
    width.Format(L"%.3f", board.m_dWidth);
    m_rows[row] = {BkTypeName(board.m_nType), width};
}

bool CPlanviewEdit::ImportBoardRows(const CString& path) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK) {
        ShowPlanMessage(L"读取板块定义文件失败!");
        return false;
    }
    // Emptied only after the file has been read, so a failed read leaves the list as it was.
    m_rows.clear();
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        CStringArray fields;
        KVOLD::DisSpaceString(lines[i].GetString(), fields);
        if (fields.GetSize() < 2 || fields[0] == kShoulderName) continue;
        // The width is taken as the text in the file, without the "%.3f" form that ListBoards
        // gives.
        m_rows.push_back({fields[0], fields[1]});
    }
    return true;
}

void CPlanviewEdit::OnBoardImport() {
    CString stakeCode;
    DL::GetMainStake(stakeCode);
    CFileDialog dialog(TRUE, L"bk", stakeCode, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, L"板块定义文件(*.bk)|*.bk|",
                       DialogOwner());
    const CString folder = ProjectFolder();
    // The dialog structure holds only the pointer, so `folder` must live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    // The controls must show the imported rows before RefreshPreview, whose commit starts by
    // taking the controls' state back.
    if (ImportBoardRows(dialog.GetPathName())) ShowControls();
    RefreshPreview();
}

void CPlanviewEdit::OnSectionTypeChange(int type) {
    if (type < 0 || type >= kPlanSesTypeCount) return;
    // Decided by the type whose boards the rows hold, not by the new choice. The custom list goes
    // into its template before the rows are replaced, so switching away and back to custom brings
    // it up again. The segment itself changes only at the next commit.
    if (m_nShownSesType == kCustomSes) {
        const CBkDataArray rows = RowBoards();
        CRdSesData& custom = m_templates[kCustomSes];
        // A side not chosen yet (-1) counts as left, as in ShowSegmentBoards.
        if (m_bSymmetric || m_nSide != 1) custom.m_leftBks.Copy(rows);
        if (m_bSymmetric || m_nSide == 1) custom.m_rightBks.Copy(rows);
    }
    const CRdSesData& chosen = m_templates[type];
    ListBoards(m_bSymmetric || m_nSide != 1 ? chosen.m_leftBks : chosen.m_rightBks);
    m_nSesType = type;
    m_nShownSesType = type;
    ShowControls();
}
