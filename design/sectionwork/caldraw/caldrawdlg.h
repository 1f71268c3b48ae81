// The calculate-and-draw dialog "横断面计算绘图" (resource 469): the road's
// file set from the project index, the sheet size kept under "TuFu", the
// question whether the last calculation's stakes are reused, the road's
// stake list file, the stake list window and the property grid.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/caldraw/calcgrid.h"
#include "sectionwork/calc/grounddata.h"

#include "roadcore/model/stakelistwnd.h"
#include "roadstore/brokenchain.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

// The drawing area of the border of the standard sheet `sheet` (0 to 4), in
// whole millimetres; false, the sizes untouched, when the border is not had.
bool CalcDrawSheetSize(int sheet, int& length, int& width);

class CHDMCalDrawNewDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHDMCalDrawNewDlg)
public:
    enum {
        IDD = 469,
        IDC_CALDRAW_CALC = 305,
        IDC_CALDRAW_STAKE_GROUP = 554,
        IDC_CALDRAW_GRID_FRAME = 558,
        IDC_CALDRAW_DRAW = 559,
        IDC_CALDRAW_SETTINGS = 560,
        IDC_CALDRAW_SKETCH = 567,
        IDC_CALDRAW_STAKES = 620,
        IDC_CALDRAW_PREVIEW = 691,
        IDC_CALDRAW_GRID = 1443,
    };
    static constexpr const wchar_t* kDialogKey = L"VORL:DrawHDMNewDlg";
    static constexpr const wchar_t* kSheetItem = L"TuFu";
    static constexpr const wchar_t* kReuseQuestion = L"已经进行过横断面计算,是否利用上次计算的数据?";

    // Without a resource instance the module's own template is used.
    explicit CHDMCalDrawNewDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CHDMCalDrawNewDlg() override;

    bool m_bDrawOption = false;
    bool m_bStakeListChanged = false;
    bool m_bFromStakeFile = false;
    CString m_strPrjDir, m_strPrjName, m_strStakeCode;
    int m_nSheet = -1;
    int m_nSheetLength = 0, m_nSheetWidth = 0;
    CString m_files[kSlotCount];
    StakeList m_calcStakes;
    double m_dDrawStart = 0, m_dDrawEnd = 0;
    double m_dMaxStake = 9999.0, m_dMinStake = -9999.0;
    CStakeListWnd m_stakeList;
    CXTPPropertyGrid m_grid;
    CBrokenChain m_chain;

    // The stakes the list shows, in order.
    void ListedStakes(StakeList& stakes);

protected:
    BOOL OnInitDialog() override;
    // The sheet size is kept, then the dialog ends cancelled.
    void OnCancel() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // "TuFu", else the frame settings' default sheet; then the border's size.
    void ReadSheetSize();
    // Each slot's file of the road in the project index (existing files only).
    void LoadProjectFiles();
    // The stakes of the earthwork results in the list.
    void ListEarthworkStakes();
    // The road's stake list file in the list when it gives a stake.
    void ListStakeFile();
    CalcDrawGridValues GridValues() const;
};

#pragma GCC visibility pop
