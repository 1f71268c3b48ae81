// The segment parameters dialog "分段添加街沟" (dialog 105; "编辑街沟分段"
// when it edits a segment): the stake range, the gully spacing, the kerb
// exposures at gullies and at watersheds, whether watersheds are set and the
// layout mode, on a property grid. OK checks the values against the sketch's
// stakes and the stored segments, remembers them under the dialog name
// "sawgutter:CAddSegDlg" and closes; "退出" closes and remembers nothing.
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

#include "hostui/acui.h"
#include "ui/propgrid.h"

namespace sawgutter {

class CAddSegDlg : public CAcUiDialog {
public:
    enum { IDD = 105, IDC_GRID_FRAME = 105, IDC_GRID = 1000 };

    explicit CAddSegDlg(CWnd* parent = nullptr);
    ~CAddSegDlg() override;
    CAddSegDlg(const CAddSegDlg&) = delete;
    CAddSegDlg& operator=(const CAddSegDlg&) = delete;

    void SetRulerId(AcDbObjectId id) { m_idRuler = id; }
    // Edit mode: the values are the record's, the caption and OK text
    // change and the record's own range is free in the overlap check.
    void SetEditMode(bool edit) { m_bEdit = edit; }
    void SetCrossStakes(const CArray<double, double>& stakes);

    // The grid's items by caption (null when none).
    CXTPPropertyGridItem* Item(const wchar_t* caption) const;
    CXTPPropertyGrid& Grid() { return m_grid; }
    // The first failed check of the grid's values, the record taken when all
    // pass (empty text).
    CString CheckValues();

    CZZCSegData m_segData;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);

private:
    friend class StakePickItem;
    void PickStake(CXTPPropertyGridItem* item, const wchar_t* prompt);
    void LoadRemembered();
    void Remember();

    AcDbObjectId m_idRuler;
    bool m_bEdit = false;
    CArray<double, double> m_arrCross;
    CZZCSketchMap m_sketch;
    CZZCSegData m_start;
    CXTPPropertyGrid m_grid;

    DECLARE_MESSAGE_MAP()
};

} // namespace sawgutter

#pragma GCC visibility pop
