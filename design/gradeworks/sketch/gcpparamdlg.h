// The grade change point parameter form (240) of the grade pulling drag:
// the moving point's stake, ground and design elevations, radius and the
// lengths and grades beside it, in a property grid "拉坡参数". One instance
// floats beside the cursor and only shows the values (it deletes itself
// with its window); another runs modally after the keyword "I", where the
// stake, the design elevation and the radius are typed and checked on OK.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketch/designline.h"

#include "hostui/acui.h"
#include "ui/propgrid.h"

class CBrokenChain;

namespace gradeworks::sketch {

class CInputGCPParamDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CInputGCPParamDlg)
public:
    enum { IDD = 240, IDC_GRID_FRAME = 364, IDC_GRID = 2000 };
    // The grid's items.
    enum {
        ID_ITEM_STAKE = 1,
        ID_ITEM_GROUND = 2,
        ID_ITEM_DESIGN = 3,
        ID_ITEM_RADIUS = 4,
        ID_ITEM_PRE_LENGTH = 5,
        ID_ITEM_PRE_GRADE = 6,
        ID_ITEM_NEXT_LENGTH = 7,
        ID_ITEM_NEXT_GRADE = 8,
    };

    // `chain`: the road's broken chains the stake is shown and read with
    // (none: plain numbers); not owned.
    CInputGCPParamDlg(CWnd* parent, const CBrokenChain* chain);

    void SetValues(const GcpDrawRecord& record);
    void SetGradeTexts(const CString& preLength, const CString& preGrade, const CString& nextLength,
                       const CString& nextGrade);
    void SetStakeRange(double lowest, double highest);
    void SetMaxRadius(double radius) { m_dMaxRadius = radius; }
    // The open form's items refreshed: the four values, and the four texts
    // each shown only when not empty.
    void ShowValues(const GcpDrawRecord& record, const CString& preLength, const CString& preGrade,
                    const CString& nextLength, const CString& nextGrade);
    // Moved, unsized and without the focus, 10 pixels right of the cursor
    // and 10 below it, or with its bottom 10 above it.
    void FollowCursor(bool above);
    // Modal, placed beside the cursor.
    INT_PTR DoModal() override;
    // The check of OK: the stake (a number, or a chained stake on a road
    // with chains) within the range by the rounding step, the design
    // elevation a number, the radius a number from −1e−6 to the largest;
    // each failure its message box and false, `record` then partly set.
    bool ValidateAndAccept(GcpDrawRecord& record);

    // The items' category, null before the window exists.
    CXTPPropertyGridItem* ParamCategory() const;
    CXTPPropertyGrid m_grid;
    bool m_bAbove = true;
    GcpDrawRecord m_recResult;
    bool m_bModal = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void PostNcDestroy() override;
    LRESULT OnNcHitTest(CPoint point) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    // Items 1 to 4 set from the values, items 5 to 8 from the texts.
    void WriteItems();
    CString StakeText(double stake) const;

    const CBrokenChain* m_pChain = nullptr;
    CStatic m_frame;
    double m_dStake = 0;
    double m_dGroundElev = 0;
    double m_dDesignElev = 0;
    double m_dRadius = 0;
    double m_dMinStake = -1e30;
    double m_dMaxStake = 1e30;
    double m_dMaxRadius = 1e30;
    CString m_strPreLen;
    CString m_strPreGrade;
    CString m_strNextLen;
    CString m_strNextGrade;
};

} // namespace gradeworks::sketch

#pragma GCC visibility pop
