// The board panel of the line-to-road dialog (boardpanel.h).
#include "planworks/linetoroad/boardpanel.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/boards/boardfiles.h"
#include "planworks/boards/keylines.h"
#include "planworks/linetoroad/zhdfile.h"

#include "roadcore/frame/numbertext.h"
#include "roadcore/sectiondata/boardtypes.h"

#include "ui/commdlg.h"

#include <stdexcept>

namespace {

// Moves boards between the panel's rows, the current section, the templates and the board files.
// OnImportBoards, OnExportBoards and SaveBoardTemplates first call TakeControls, so they work on
// members that match the controls. ShowSectionBoards and ReadZhdFile go the other way: they set
// the members and end by calling ShowControls. The file formats themselves are left to the readers
// and writers of the boards module and zhdfile.h.
constexpr const wchar_t* kBkFilter = L"板块定义文件(*.bk)|*.bk|";
constexpr int kPanelWidthDecimals = 3;

// A template side as the template library keeps it; shoulders and slopes,
// which no board form holds, are left out.
void TemplateSideOf(const HDM::CBlkDataArray& boards, CBkDataArray& side) {
    side.RemoveAll();
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const int type = boards[i].m_nType;
        // The test must come before the cast below, because template kinds are one lower than
        // road-library types: type 2 is stored as 1.
        if (type < HDM::kFastLane || type > HDM::kSidewalk) continue;
        CBkData board;
        board.m_nType = static_cast<CBkData::BkType>(type - 1);
        board.m_dWidth = boards[i].m_dWidth;
        side.Add(board);
    }
}

} // namespace

HDM::CBlkDataArray CXzdlBoardPanel::BoardsOfRows() const {
    HDM::CBlkDataArray boards;
    for (const BoardListRow& row : m_rows) {
        HDM::CBlkData board;
        // The type is looked up from the row's name, so a row must carry a name as GetBkName
        // writes it in ShowSectionBoards. The width also comes back from text, so digits beyond
        // the shown decimals are lost.
        board.m_nType = RoadPub::GetBkLx(row.m_strName);
        board.m_dWidth = ShownNumber(row.m_strWidth);
        boards.Add(board);
    }
    return boards;
}

bool CXzdlBoardPanel::AskBkFile(bool open, CString& path) {
    // OFN_NOCHANGEDIR keeps the process's current directory as it was, wherever the user browses.
    const DWORD flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dialog(open ? TRUE : FALSE, L"bk", m_strStakeCode, flags, kBkFilter, PanelOwner());
    const CString folder = ProjectFolder();
    // The dialog keeps only this pointer, so `folder` must live until DoModal has returned.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

void CXzdlBoardPanel::OnImportBoards() {
    TakeControls();
    CString path;
    if (!AskBkFile(true, path)) return;
    HDM::CBlkDataArray boards;
    // The file is read into a local array, so a failed read returns before either side of the
    // section is touched.
    if (!ReadBkFile(path, boards)) return;
    if (m_bSymmetric) {
        m_curSection.m_LeftBlkArr.Copy(boards);
        m_curSection.m_RightBlkArr.Copy(boards);
    } else if (m_nSide == 1) {
        m_curSection.m_RightBlkArr.Copy(boards);
    } else {
        m_curSection.m_LeftBlkArr.Copy(boards);
    }
    ShowSectionBoards(m_curSection);
}

void CXzdlBoardPanel::OnExportBoards() {
    TakeControls();
    CString path;
    if (!AskBkFile(false, path)) return;
    WriteBkFile(path, ShowsRightSide() ? m_curSection.m_RightBlkArr : m_curSection.m_LeftBlkArr);
}

bool CXzdlBoardPanel::ReadStandardSection(const CString& path, HDM::CSesData& section) const {
    return ReadBdmFile(path, m_defaults, section);
}

bool CXzdlBoardPanel::WriteStandardSection(const CString& path, const HDM::CSesData& section) const {
    return WriteBdmFile(path, section, m_strRoadName);
}

bool CXzdlBoardPanel::SaveBoardTemplates() {
    TakeControls();
    BkTemplateLibrary library;
    // Bounded by both counts: fewer loaded templates than board forms leave the remaining library
    // entries as constructed.
    for (int form = 0; form < kPlanSesTypeCount && form < m_templates.GetSize(); ++form) {
        TemplateSideOf(m_templates[form].m_LeftBlkArr, library[form].m_leftBks);
        TemplateSideOf(m_templates[form].m_RightBlkArr, library[form].m_rightBks);
    }
    const HDM::CBlkDataArray rowBoards = BoardsOfRows();
    CBkDataArray rows;
    TemplateSideOf(rowBoards, rows);
    // True for a symmetric layout as well, whatever the side radio says.
    const bool left = !ShowsRightSide();
    const bool saved =
        SaveBkTemplates(library, rows, m_nBoardForm, left, m_bSymmetric != FALSE, BkTemplateFilePath());
    // The library and rows given to SaveBkTemplates are separate objects, so the template held in
    // memory is brought in step here.
    if (m_nBoardForm == kCustomSes && m_templates.GetSize() > kCustomSes) {
        HDM::CSesData& custom = m_templates[kCustomSes];
        if (m_bSymmetric || left) custom.m_LeftBlkArr.Copy(rowBoards);
        if (m_bSymmetric || !left) custom.m_RightBlkArr.Copy(rowBoards);
    }
    return saved;
}

void CXzdlBoardPanel::ShowSectionBoards(HDM::CSesData section) {
    m_rows.clear();
    m_nBoardForm = section.m_nRoadType;
    m_bSymmetric = section.m_nSymmetric != 0 ? TRUE : FALSE;
    m_bSideRadios = !m_bSymmetric;
    // The symmetry must be taken over before this line, since ShowsRightSide reads it. A symmetric
    // section lists its left boards even while m_nSide is still 1.
    const HDM::CBlkDataArray& shown = ShowsRightSide() ? section.m_RightBlkArr : section.m_LeftBlkArr;
    for (INT_PTR i = 0; i < shown.GetSize(); ++i)
        m_rows.push_back({RoadPub::GetBkName(shown[i].m_nType),
                          DL::FormatString(shown[i].m_dWidth, kPanelWidthDecimals, true)});
    ShowControls();
}

void CXzdlBoardPanel::FillSpeedList(const double* speed) {
    m_speeds.clear();
    m_nSpeed = 0;
    // An invalid grade leaves the list empty with m_nSpeed 0, so check m_speeds before using it as
    // an index.
    if (m_nGrade < 0 || m_nGrade >= m_grades.GetSize()) return;
    const RoadPub::RdGradeData& grade = m_grades[m_nGrade];
    for (INT_PTR i = 0; i < grade.speeds.GetSize(); ++i)
        m_speeds.push_back(DL::FormatString(grade.speeds[i], 0));
    // The match is made on text without decimals: a speed of 60.0 becomes "60" and selects the
    // first entry starting with it.
    const CString wanted = DL::FormatString(speed != nullptr ? *speed : grade.defaultSpeed, 0);
    for (size_t i = 0; i < m_speeds.size(); ++i) {
        if (m_speeds[i].Find(wanted) == 0) {
            m_nSpeed = static_cast<int>(i);
            return;
        }
    }
}

bool CXzdlBoardPanel::ReadZhdFile(const CString& path, const CBrokenChain& chains, HDM::CSesDataArray& sections) {
    ZhdRoad road;
    // Starting from the panel's own values means that a field the reader leaves alone keeps its
    // present value.
    road.m_strRoadName = m_strRoadName;
    road.m_strStakeCode = m_strStakeCode;
    road.m_nGrade = m_nGrade;
    const auto takeRoad = [&] {
        m_strRoadName = road.m_strRoadName;
        m_strStakeCode = road.m_strStakeCode;
        // With five grades, positions -1 and 7 both become 0. The grade must be set before
        // FillSpeedList, which reads m_nGrade.
        m_nGrade = road.m_nGrade < 0 || road.m_nGrade >= m_grades.GetSize() ? 0 : road.m_nGrade;
        FillSpeedList(&road.m_dSpeed);
        ShowControls();
    };
    bool read = false;
    try {
        // The leading :: selects the free function; without it the name would resolve to this
        // member.
        read = ::ReadZhdFile(path, chains, m_defaults, road, sections);
    } catch (const std::invalid_argument&) {
        takeRoad();
        throw;
    }
    if (read) takeRoad();
    return read;
}
