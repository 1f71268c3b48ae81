// The board default dialog (CSetBlickValueDlg, "板块默认值"), its rows, and
// the default boards kept in the project's kvvrcfg.ini (section
// "默认板块形式", one key per kind name, "%.3f %d %.3f %.3f %.3f %d": cross
// slope, two slopes, layer thickness, kerb height, kerb width, widening),
// which RoadPub::GetDefaultBlkValue reads back.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace BoardDefaults {

// An empty array gets kinds 1 to 5 with slope -1.5, one slope, thickness
// 0.5, kerb height 0.18, kerb width 0, no widening, width 0.
void FillWhenEmpty(HDM::CBlkDataArray& boards);
// The seven cells of a row: kind name, slope, "单坡"/"双坡", thickness, kerb
// width, kerb height (three decimals), "是"/"否".
void BoardToRow(const HDM::CBlkData& board, CStringArray& cells);
// A row back as a board (width 0; cells that are no number give 0).
HDM::CBlkData RowToBoard(const CStringArray& cells);
// The stored text of a board.
CString ValueText(const HDM::CBlkData& board);
// Writes every board under its kind name (the project's copy made from the
// system one first); false when the file could not be written.
bool Save(const HDM::CBlkDataArray& boards);

} // namespace BoardDefaults

// "板块默认值": one row per default board. The caller fills m_arrBlk (index
// kind - 1; empty gives the five built-in boards) and after IDOK takes it
// back; OK also stores the values in kvvrcfg.ini and stays open, with
// "板块默认值保存失败!", when they cannot be written. "取消" changes nothing.
class CSetBlickValueDlg : public CAcUiDialog {
public:
    enum { IDD = 1091, IDC_LIST = 1214 };

    explicit CSetBlickValueDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CKVListCtrl m_list;
    HDM::CBlkDataArray m_arrBlk;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }

    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
