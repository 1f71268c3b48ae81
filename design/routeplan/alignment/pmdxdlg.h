// The plan curve data dialog "平面曲线数据导入导出": the curve units of one
// road (one HhQx::CQxData an intersection point) taken from an IP file, a
// block-method file or a centre line of the drawing, shown in a tree and a
// property grid, saved as ".tjd" or ".icd" and drawn on the layer "AXIS"
// with their curve data and the road's stakes.
//
// The tree is the store: the root "道路名称", a child "曲线%d" per unit
// whose item data owns a copy of the unit, and under it an item per element
// ("直线%d", "圆曲线%d", "缓和曲线%d") whose data is the element's index.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

namespace HhQx {
class CQxData;
}

namespace routeplan::alignment {
// Whether the file starts with the suite's IP file header ("<tag>&<code>"):
// such a ".jd" is read with the current kind codes.
bool HasSuiteHeader(const CString& path);
} // namespace routeplan::alignment

class CpmzddxDLG : public CAcUiDialog {
public:
    enum {
        IDD = 200,
        IDC_TREE = 204,
        IDC_SEARCH = 208,
        IDC_READ = 210,
        IDC_DRAW = 211,
        IDC_GRID_FRAME = 214,
        IDC_SAVE = 215,
        IDC_EXIT = 216,
        IDC_GRID = 1990,
        ID_STAKE_CODE = 1002,
        ID_START_STAKE = 1003,
        ID_START_POINT = 1004,
        ID_JD_TYPE = 1005,
        ID_JD = 1006,
        ID_QX_TYPE = 1007,
        ID_T1 = 1008,
        ID_T2 = 1009,
        ID_JD1 = 1017,
        ID_JD2 = 1018,
        kElementItemBase = 9999,
    };
    // DoModal's result when the file given to the constructor cannot be read.
    static constexpr INT_PTR kUnreadable = 1190;
    // Stake codes: at most this many characters.
    static constexpr int kMaxStakeCode = 50;

    using Units = CArray<HhQx::CQxData, const HhQx::CQxData&>;

    explicit CpmzddxDLG(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    CpmzddxDLG(const wchar_t* path, CWnd* parent, HINSTANCE resources = nullptr);
    ~CpmzddxDLG() override;

    // Reads an IP file (".tjd"; ".jd" with the older kind codes unless its
    // first line is the suite's header), or a block-method file (".icd");
    // "不能正确读取文件!" and false otherwise, the data kept.
    bool ReadFile(const CString& path);
    // Replaces the tree's units.
    void FillTree(const Units& units);
    // The units of the tree in item order.
    void CollectUnits(Units& units) const;
    int UnitCount() const;
    // Fills the grid for the unit of the item (null: an empty unit).
    void FillGrid(HTREEITEM unitItem);
    // Writes the units to the path: ".icd" as block-method file, else as IP
    // file recorded in the project. False after a failed write.
    bool WriteFile(const CString& path);
    // The stake code check of the drawing: "" when it passes, else the
    // message.
    CString CheckStakeCode(const CString& code) const;
    // The first unit and element whose data cannot be drawn: false and
    // both set; true when all pass.
    bool CheckUnits(HTREEITEM& unitItem, HTREEITEM& elementItem) const;
    // Moves every unit by the vector from the first unit's start to `start`.
    static void TranslateTo(Units& units, const AcGePoint3d& start);
    // Draws the units (no dialog hiding, no final prompt): the curves and
    // their data, and the stakes when the code is not empty. The ids of the
    // drawn elements.
    bool DrawUnits(AcDbObjectIdArray& drawn);
    // A grid value changed: back into the unit.
    void ApplyGridChange(CXTPPropertyGridItem* item);

    CString m_strStakeCode;
    CString m_strStartStake;
    AcGePoint3d m_startPoint;
    CString m_strPath;
    CString m_strProjectDir;
    CString m_strPrefix = L"JD";
    bool m_bChineseCodes = false;
    bool m_bSaved = true;
    HTREEITEM m_hCurrentUnit = nullptr;
    CTreeCtrl m_tree;
    CXTPPropertyGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void OnSelChanged(NMHDR* header, LRESULT* result);
    LRESULT OnGridNotify(WPARAM code, LPARAM item);
    void OnSearch();
    void OnRead();
    void OnSave();
    void OnDraw();
    void OnExit();
    void OnDestroy() override;
    // Asks whether to save what the tree holds; saves on yes.
    void OfferSave(const wchar_t* question);
    void DeleteUnits();
    void Blink(HTREEITEM unitItem);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
