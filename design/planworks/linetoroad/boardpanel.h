// The line-to-road dialog "线转道路" on its data: its road fields (name,
// stake code, grade and speed lists) read from a line-to-road data file, and
// its board panel: the board layout of the selected stake segment (the
// dialog's current section) shown as a list of rows, its board form,
// symmetry and shown side, and what moves boards between the panel, the
// current section and the board files: a side's boards from and to a .bk,
// one standard section from and to a .bdm, and the six board templates into
// DLbkxx.dat.
//
// The dialog derives from the panel and keeps its controls in step with the
// members through TakeControls (controls into members) and ShowControls
// (members into controls); the file dialogs are owned by PanelOwner.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/boardkinds.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/sectiondata/sesdata.h"

#include "mfc/cstring.h"

#include <vector>

class CBrokenChain;
class CWnd;


class CXzdlBoardPanel {
public:
    CXzdlBoardPanel() = default;
    virtual ~CXzdlBoardPanel() = default;
    CXzdlBoardPanel(const CXzdlBoardPanel&) = delete;
    CXzdlBoardPanel& operator=(const CXzdlBoardPanel&) = delete;

    // Button "导入": a .bk the user picks (in the project folder, named as
    // the stake code) becomes both sides of the current section when
    // symmetric, else the side the radio shows; then the section is shown.
    // A cancelled dialog or a file that does not read changes nothing.
    void OnImportBoards();
    // Button "导出": the left boards (the right ones when not symmetric and
    // the radio shows "右板块") into a .bk the user names.
    void OnExportBoards();
    // A .bdm into the section: both sides emptied once the file is read, the
    // boards completed from the default board values. False with the read
    // message, the section unchanged, when it does not read.
    bool ReadStandardSection(const CString& path, HDM::CSesData& section) const;
    // The section into a .bdm with the dialog's road name, added to the
    // project; false with the write message when it cannot be written.
    bool WriteStandardSection(const CString& path, const HDM::CSesData& section) const;
    // The six templates into DLbkxx.dat in the user settings folder; with
    // the board form on "自定义" the rows first replace both sides of
    // template 5 (symmetric), its right side ("右板块") or its left one. A
    // failed write keeps the old file and says so.
    bool SaveBoardTemplates();
    // The section's boards in the list: its form and symmetry taken over;
    // symmetric: the side radios disabled and the left boards listed, else
    // the radios enabled and the side the radio member names listed.
    void ShowSectionBoards(HDM::CSesData section);

    // The rows as road-library boards: type by RoadPub::GetBkLx, the width of
    // the row, the other values of a new board.
    HDM::CBlkDataArray BoardsOfRows() const;

    // A .zhd: the road name and stake code taken over, the grade of its
    // position selected (the first for -1 or a position the list lacks), the
    // speed list refilled for it with the speed read; the sections by stake,
    // both transition kinds 3. False with the read message when the file
    // does not read; a damaged file throws std::invalid_argument after the
    // road fields were taken over, no section taken.
    bool ReadZhdFile(const CString& path, const CBrokenChain& chains, HDM::CSesDataArray& sections);
    // The speed list of the selected grade: its allowed speeds without
    // decimals, the entry beginning with `speed` so written selected (the
    // grade's default speed for none), else the first.
    void FillSpeedList(const double* speed);

    CString m_strRoadName;        // edit 1445
    CString m_strStakeCode;       // edit 1447
    int m_nBoardForm = 3;         // combo box 1452, "简绘道路" ... "自定义"
    BOOL m_bSymmetric = TRUE;     // check box 1456 "左右对称"
    int m_nSide = 0;              // radios 1457 "左板块" (0) and 1458 "右板块" (1)
    bool m_bSideRadios = false;   // the side radios enabled
    std::vector<BoardListRow> m_rows; // list 1453, the shown side from the centre line out
    HDM::CSesData m_curSection;
    HDM::CBlkDataArray m_defaults;  // default board values, type t at t - 1
    HDM::CSesDataArray m_templates; // the six board templates, by board form
    CArray<RoadPub::RdGradeData, const RoadPub::RdGradeData&> m_grades; // the grade list (box 1444)
    int m_nGrade = 0;                // the selected grade
    std::vector<CString> m_speeds;   // the speed list (box 1446)
    int m_nSpeed = 0;                // the selected speed

protected:
    virtual void TakeControls() {}
    virtual void ShowControls() {}
    virtual CWnd* PanelOwner() { return nullptr; }

private:
    bool ShowsRightSide() const { return !m_bSymmetric && m_nSide == 1; }
    bool AskBkFile(bool open, CString& path);
};

#pragma GCC visibility pop
