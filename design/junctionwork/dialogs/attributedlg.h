// "交叉口属性定义" (resource 1003): the editor of one junction's attributes,
// a tree of the junction and its roads, a property grid for the selected
// item and a preview of the junction. Every edit recomputes the road
// elevations; OK checks the junction, stores the drawing's label settings
// and writes the attributes onto the boundary. Placement under
// "KvJck:AttributeDlg".
#pragma once
#pragma GCC visibility push(default)

#include "junctionwork/model/crosswayattr.h"

#include "roadcore/frame/preview.h"

#include "db/dbents.h"
#include "hostui/acui.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

#include <memory>
#include <vector>

class AcDbCurve;
class AcDbPolyline;
namespace acgs {
class EntityDrawable;
}

namespace junctionwork {

class CCrosswayEntitySet;
class CCrosswayRoad;

class CCrosswayAttributeDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCrosswayAttributeDlg)
public:
    enum {
        IDD = 1003,
        IDC_GENERATE_CONTROLS = 1021,
        IDC_GRID_PLACE = 201,
        IDC_PREVIEW = 202,
        IDC_TREE = 203,
        IDC_GRID = 1023,
        IDR_ROOT_MENU = 201,
        IDR_ROAD_MENU = 203,
        ID_ADD_ROAD = 32768,
        ID_ANALYSE = 32769,
        ID_REMOVE_ROAD = 32770,
        ID_SORT_ROADS = 32774,
        ID_REMOVE_ALL_ROADS = 32775,
    };
    // The grid's items by id.
    enum : UINT {
        kPavement = 101,
        kBoardLength = 102,
        kBoardWidth = 103,
        kContourInterval = 105,
        kJunctionName = 106,
        kRoadName = 107,
        kCrossSlope = 108,
        kGrade = 109,
        kCentrePoint = 110,
        kEntryElevation = 111,
        kEntryPoint = 112,
        kLeftTurning = 113,
        kLeftKerb = 114,
        kRightTurning = 116,
        kRightKerb = 117,
        kCentreElevation = 119,
        kCrownType = 120,
        kContourMethod = 122,
        kMaxCrossSlope = 123,
        kCalcLineSpacing = 124,
        kMainRoad = 125,
        kInterpolation = 126,
        kFitSurface = 127,
        kMinGridSpacing = 128,
        kContourType = 129,
        kCornerMethod = 130,
        kCircleRatio = 131,
        kDigitsBeforePoint = 132,
        kTextHeight = 133,
        kTextDistance = 134,
        kAngleControl = 135,
        kTextAngle = 136,
        kLabelContours = 137,
        kParabolaPower = 138,
    };
    static constexpr const wchar_t* kDialogKey = L"KvJck:AttributeDlg";

    CCrosswayAttributeDlg(CCrosswayEntitySet* set, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CCrosswayAttributeDlg() override;

    CCrosswayAttribute& Attribute() { return m_attribute; }
    CXTPPropertyGrid& Grid() { return m_grid; }
    CTreeCtrl& Tree() { return m_tree; }

    // The tree's commands and the control point button.
    void OnAddRoad();
    void OnRemoveRoad();
    void OnRemoveAllRoads();
    void OnAnalyse();
    void OnSortRoads();
    void OnGenerateControlPoints();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    LRESULT OnGridNotify(WPARAM code, LPARAM item);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnTreeRightClick(NMHDR* header, LRESULT* result);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void BuildTree();
    CString RoadText(int index) const;
    CCrosswayRoad* SelectedRoad() const;
    void ShowJunctionGrid();
    void ShowRoadGrid(CCrosswayRoad* road);
    void UpdateCrownChildren();
    void UpdateItemStates();
    void RefreshValues();
    void Apply(CXTPPropertyGridItem* item);
    void ApplyRoad(CXTPPropertyGridItem* item, CCrosswayRoad& road);
    void Recalculate();
    void DrawRoadLines();
    void ClearRoadLines();
    void ClearPreview();

    CCrosswayAttribute m_attribute;
    CCrosswayEntitySet* m_set;
    std::unique_ptr<AcDbPolyline> m_boundary;
    std::vector<std::unique_ptr<AcDbCurve>> m_ridges;
    CXTPPropertyGrid m_grid;
    CTreeCtrl m_tree;
    CGsPreviewCtrl m_preview;
    std::vector<std::unique_ptr<AcDbEntity>> m_fixed;     // the boundary and ridge copies shown
    std::vector<std::unique_ptr<AcDbEntity>> m_roadLines; // a line or ridge piece a road
    std::vector<std::unique_ptr<acgs::EntityDrawable>> m_drawables;
    std::vector<std::unique_ptr<acgs::EntityDrawable>> m_roadDrawables;
    CCrosswayRoad* m_shownRoad = nullptr;
    UINT m_lastItem = kRoadName;
};

// "dljck_setattribute": the attribute dialog of the chosen junction; T
// after OK, nil otherwise.
int SetAttributeFn();

} // namespace junctionwork

#pragma GCC visibility pop
