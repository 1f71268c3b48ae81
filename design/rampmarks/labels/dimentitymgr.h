// The label-entity manager: (icdim_managedimentity) runs
// CManageDimEntityDlg (dialog 138 "路线标注实体管理"), which finds one road's
// labels of five kinds (feature points, curve parameters, stations, element
// tangent points, cross-wire marks along the road), erases them, hides or
// shows their layers, or, after asking, empties a layer. Each erasing sets
// an undo mark first.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace rampmarks {

// (icdim_managedimentity): nil whatever its arguments.
int ManageDimEntityFn();

class CManageDimEntityDlg : public CAcUiDialog {
public:
    enum { IDD = 138, IDC_CODE = 262, IDC_NAME = 264, IDC_CHOOSE_ROAD = 256 };
    static constexpr int kKinds = 5;
    // Per kind: the status text, 删除, the layer button and 清空图层.
    static constexpr int kStatus[kKinds] = {251, 252, 257, 254, 255};
    static constexpr int kDelete[kKinds] = {143, 144, 145, 146, 147};
    static constexpr int kLayerButton[kKinds] = {175, 177, 179, 181, 183};
    static constexpr int kClear[kKinds] = {176, 178, 180, 182, 184};

    explicit CManageDimEntityDlg(CWnd* parent = nullptr);
    ~CManageDimEntityDlg() override;

    CString m_strStakeCode, m_strRoadName;
    AcDbObjectIdArray m_found[kKinds];

    // The five kinds' labels of the road of the centre-line piece.
    void Search(AcDbObjectId centreLine);
    static const wchar_t* KindLayer(int kind);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChooseRoad();

private:
    void ShowStatus(int kind);
    void Delete(int kind);
    void ToggleLayer(int kind);
    void ClearLayer(int kind);
};

} // namespace rampmarks

#pragma GCC visibility pop
