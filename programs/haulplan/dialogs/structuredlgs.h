// The tables of structures and of cross-section areas, edited in place:
//
// - CEaBuildingDataInputDlg ("构造物数据录入"): the bridges and culverts on
//   the road, one row a structure: its stake range, its type and whether
//   haulage may cross it;
// - CEaPerStakeDataInputDlg ("逐桩数据录入"): the cross-sections, one row a
//   stake with its fill and cut areas, kept in stake order.
//
// Both work on a copy of the caller's list; OK checks the rows (the dialog
// stays open after a message naming the row at fault) and only then writes
// them back into the copy, which the caller takes afterwards. The right
// button on the list opens the menu "操作" (添加, 删除). A cell whose text
// does not begin with a number reads as 0.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocrecords.h"

#include "roadstore/kvlistctrl.h"
#include "ui/dialog.h"

#include <vector>

class CEaBuildingDataInputDlg : public CDialog {
public:
    enum { IDD = 161, IDC_LIST = 1007 };
    explicit CEaBuildingDataInputDlg(const std::vector<BuildingRecord>& buildings, CWnd* parent = nullptr);

    // The rows as OK wrote them back (the caller's list before).
    std::vector<BuildingRecord> GetBuildings() const { return m_buildings; }

    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnAddRow();
    void OnDeleteRow();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<BuildingRecord> m_buildings;
};

class CEaPerStakeDataInputDlg : public CDialog {
public:
    enum { IDD = 158, IDC_LIST = 1004 };
    explicit CEaPerStakeDataInputDlg(const std::vector<SectionAreaRow>& rows, CWnd* parent = nullptr);

    // The rows as OK wrote them back, in stake order (the caller's list
    // before).
    std::vector<SectionAreaRow> GetSectionRows() const { return m_rows; }

    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnLeftClick(NMHDR* header, LRESULT* result);
    void OnAddRow();
    void OnDeleteRow();
    DECLARE_MESSAGE_MAP()

private:
    // No two neighbouring rows at one stake, and at least two rows; false
    // after the message.
    bool ValidateStakes();
    void SortByStake();

    std::vector<SectionAreaRow> m_rows;
};

#pragma GCC visibility pop
