// The board panel of the line-to-road dialog "线转道路": the board layout of
// the selected stake segment (the dialog's current section) shown as a list
// of rows, its board form, symmetry and shown side, and what moves boards
// between the panel, the current section and the board files: a side's
// boards from and to a .bk, one standard section from and to a .bdm, and the
// six board templates into DLbkxx.dat.
//
// The dialog derives from the panel and keeps its controls in step with the
// members through TakeControls (controls into members) and ShowControls
// (members into controls); the file dialogs are owned by PanelOwner.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "mfc/cstring.h"

#include <vector>

class CWnd;

// One row of the board list: "板块名称" and "宽度(m)".
struct XzdlBoardRow {
    CString m_strName;
    CString m_strWidth;
};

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

    CString m_strRoadName;        // edit 1445
    CString m_strStakeCode;       // edit 1447
    int m_nBoardForm = 3;         // combo box 1452, "简绘道路" ... "自定义"
    BOOL m_bSymmetric = TRUE;     // check box 1456 "左右对称"
    int m_nSide = 0;              // radios 1457 "左板块" (0) and 1458 "右板块" (1)
    bool m_bSideRadios = false;   // the side radios enabled
    std::vector<XzdlBoardRow> m_rows; // list 1453, the shown side from the centre line out
    HDM::CSesData m_curSection;
    HDM::CBlkDataArray m_defaults;  // default board values, type t at t - 1
    HDM::CSesDataArray m_templates; // the six board templates, by board form

protected:
    virtual void TakeControls() {}
    virtual void ShowControls() {}
    virtual CWnd* PanelOwner() { return nullptr; }

private:
    bool ShowsRightSide() const { return !m_bSymmetric && m_nSide == 1; }
    bool AskBkFile(bool open, CString& path);
};

#pragma GCC visibility pop
