// The road drawing dialog's stake segments and board list, on its data (the
// dialog derives from CPlanviewEdit): the segment list's rows, the boards of
// the current segment's chosen side in the board list, the list committed
// back, the validation that names the faulty row, a new board row, a board
// definition file imported into the list, and the section type box.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/bktemplates.h"
#include "planworks/boards/boardkinds.h"
#include "planworks/boards/stakesegments.h"

#include "roadstore/brokenchain.h"

#include "mfc/cstring.h"

#include <utility>
#include <vector>

class CWnd;

class CPlanviewEdit {
public:
    // What confirming the dialog does: line-to-road, drawing, road network.
    enum Mode { kLineToRoadMode = 0, kDrawingMode = 1, kNetworkMode = 2 };

    CPlanviewEdit() = default;
    virtual ~CPlanviewEdit() = default;
    CPlanviewEdit(const CPlanviewEdit&) = delete;
    CPlanviewEdit& operator=(const CPlanviewEdit&) = delete;

    // One row a segment: its stakes as the road's broken-chain texts.
    void FillSegmentList();
    // The current segment's section type and symmetry, and the boards of
    // the chosen side (right for 1, else left): name and width "%.3f".
    void ShowSegmentBoards();
    // The controls' section type and symmetry into the segment, in
    // line-to-road mode its stakes (from its row on a staked centre line,
    // else the road's range), then the rows: into both sides when
    // symmetric, else into the given side.
    virtual void CommitBoardList(int segment, int side);
    // In line-to-road mode the stake segments checked (an unstaked centre
    // line takes one segment only); then each segment's
    // board layout (the designer's check). With `show` the messages and the
    // faulty segment, side and board selected. False on the first fault.
    virtual bool ValidateSegments(bool show);
    // After a change to the board list: committed, and the first segment
    // shown in the preview when the layout passes.
    void RefreshPreview();
    // The row's kind and width for a new board at that place.
    void SetNewBoardRow(int row);
    // Menu "导入": a board definition file the user picks, read into rows.
    void OnBoardImport();
    // The rows of a .bk: the header line passed over, every line of at
    // least two fields that is no shoulder gives its name and width. False
    // with "读取板块定义文件失败!" when the file does not read.
    bool ImportBoardRows(const CString& path);
    // The section type box changed: a custom list kept in template 5, then
    // the boards of the new type's template listed.
    void OnSectionTypeChange(int type);

    int m_nMode = kLineToRoadMode;
    bool m_bStaked = true;        // the centre line carries stakes
    double m_dRoadStart = 0.0;    // the road's stake range
    double m_dRoadEnd = 0.0;
    BOOL m_bSymmetric = FALSE;    // 1036 "左右对称"
    int m_nSesType = -1;          // box 1029
    int m_nShownSesType = -1;     // the section type whose boards the list shows
    int m_nSide = -1;             // radios 1030 (0) and 1032 (1)
    bool m_bSideRadios = true;    // the side radios enabled
    CRdSesDataArray m_segments;
    int m_nCurSegment = 0;
    std::vector<std::pair<CString, CString>> m_segmentRows; // list 1023: "起始桩号", "结束桩号"
    int m_nSegmentRow = -1;                                 // the selected segment row
    std::vector<BoardListRow> m_rows;                       // list 1027
    int m_nBoardRow = -1;                                   // the selected board row
    BkTemplateLibrary m_templates;
    CBrokenChain m_chains;

protected:
    virtual void TakeControls() {}
    virtual void ShowControls() {}
    virtual void ShowPreview(const CRdSesData&) {}
    virtual void FocusSegmentList() {}
    virtual void FocusBoardList() {}
    virtual CWnd* DialogOwner() { return nullptr; }

    // The rows as boards.
    CBkDataArray RowBoards() const;
    // The rows of the boards: name and width "%.3f".
    void ListBoards(const CBkDataArray& side);
};

#pragma GCC visibility pop
