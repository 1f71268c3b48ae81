// The allocation view: one allocation job drawn with GL. Stakes run along x,
// volumes up (cut) and down (fill); the model's drawables stand in the
// document's scene, and a grid with rulers (CEaCanvas) lies behind them.
//
// World and pixels: with a client W by Hc pixels, half span H and pan
// (panX, panY), the client pixel (px, py), py downwards, is the world point
//   x = 2 H px / W - H - panX,   y = H Hc / W - panY - 2 H py / W;
// one pixel is 2 H / W world units both ways and the client centre shows
// (-panX, -panY). The wheel widens the view by 100 units a step towards the
// user and narrows it by 100 away from the user down to 100 units. A drag
// with the middle button moves the drawing with the mouse: a drag of W / 2
// pixels moves it by H. Each view keeps its own last mouse position.
//
// The view hands clicks to the model (the left button selects and
// allocates, the right button's release clears the selection), keeps the
// current-item window at its top-left corner with the figures of the item
// under the cursor, and carries the commands that edit the job's inputs,
// define pits, set the allocation principle, choose the colouring, undo and
// write the allocation tables. While one of its input dialogs is open the
// view paints nothing.
//
// Printing draws the same frame (rulers, scene, grid) with GL on the print
// device context.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/doc/haulplandoc.h"
#include "haulplan/view/eacanvas.h"

#include "gl/wgl.h"
#include "ui/cmdui.h"
#include "ui/docview.h"
#include "ui/gdi.h"

#include <memory>
#include <vector>

class CLatestInfoDlg;

class CHaulplanView : public CView {
    DECLARE_DYNCREATE(CHaulplanView)
public:
    // The view's commands.
    static constexpr UINT ID_SECTION_INPUT = 32778;     // 逐桩数据录入
    static constexpr UINT ID_FACTOR_INPUT = 32772;      // 土石方数据录入
    static constexpr UINT ID_COMPOSITION_INPUT = 32773; // 土石方比例录入
    static constexpr UINT ID_BUILDING_INPUT = 32774;    // 构造物数据录入
    static constexpr UINT ID_DEFINE_SPOIL_PIT = 32785;  // 定义弃土坑
    static constexpr UINT ID_DEFINE_BORROW_PIT = 32786; // 定义取土坑
    static constexpr UINT ID_CHANGE_SPOIL_PIT = 32787;  // 改弃土坑容量
    static constexpr UINT ID_CHANGE_BORROW_PIT = 32788; // 改借土坑容量
    static constexpr UINT ID_DISTANCE_FIRST = 32790;    // 运距优先
    static constexpr UINT ID_FILL_FIRST = 32791;        // 填料优先
    static constexpr UINT ID_OWN_SEGMENT = 32814;       // 本桩调配
    static constexpr UINT ID_EDIT_UNDO = 0xE12B;        // 撤消
    static constexpr UINT ID_CLASS_COLOURS = 32803;     // 土石成分颜色
    static constexpr UINT ID_SHOW_CLASSES = 32804;      // 土石分显
    static constexpr UINT ID_SHOW_TOTALS = 32808;       // 总量显示
    static constexpr UINT ID_TABLE_QUANTITIES = 152;
    static constexpr UINT ID_TABLE_KILOMETRES = 153;
    static constexpr UINT ID_TABLE_KILOMETRE_HAULS = 154;
    static constexpr UINT ID_TABLE_HAUL_VOLUMES = 156;
    static constexpr UINT ID_TABLE_PITS = 158;
    // The current-item window: its dialog and its size in pixels.
    static constexpr UINT IDD_LATEST_INFO = 163;
    static constexpr int kInfoWidth = 283;
    static constexpr int kInfoHeight = 143;

    CHaulplanView();
    ~CHaulplanView() override;

    CHaulplanDoc* GetDocument() const;
    // Null without a document or after it closed.
    CAllocationManager* GetModel() const;

    // The world point of a client pixel (see the top of this file).
    CGePoint3d ClientToWorld(CPoint pixel) const;
    float GetHalfSpan() const { return m_halfSpan; }
    float GetPanX() const { return m_panX; }
    float GetPanY() const { return m_panY; }
    bool IsBusy() const { return m_busy; }
    bool ShowsClasses() const { return m_showClasses; }
    HGLRC GetRenderingContext() const { return m_rc; }
    // The context the last print or print preview drew in (kept until the
    // next one), null before any.
    HGLRC GetPrintContext() const { return m_printRc; }
    const CEaCanvas* GetCanvas() const { return m_canvas.get(); }
    CLatestInfoDlg* GetInfoWindow() const { return m_info; }

    void OnDraw(CDC* dc) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnInitialUpdate() override;

    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMove(int x, int y) override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    // The view becoming the active one: the operation list and the
    // overview map show its job.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

    // Commands.
    void OnSectionInput();
    void OnFactorInput();
    void OnCompositionInput();
    void OnBuildingInput();
    void OnDefineSpoilPit();
    void OnDefineBorrowPit();
    void OnChangeSpoilPit();
    void OnChangeBorrowPit();
    void OnDistanceFirst();
    void OnFillFirst();
    void OnOwnSegment();
    void OnUndo();
    void OnClassColours();
    void OnShowClasses();
    void OnShowTotals();
    void OnUpdateShowClasses(CCmdUI* ui);
    void OnUpdateShowTotals(CCmdUI* ui);
    void OnTable(UINT id);

    // Allocates each item within its own segment, in order: the range of
    // its cut part, or of its fill part without one; an item with neither
    // is passed over. The number of items allocated.
    static int AllocateOwnSegments(CAllocationManager& model, const std::vector<CDbAllocationOneStake*>& items);

protected:
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnMiddleButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMiddleButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    // The painting itself; `track` also moves the model's cursor and runs
    // the after-paint update (the screen), not the print.
    void DrawScene(bool track);
    // Paints at once and puts the current-item window back at the corner.
    void Repaint();
    void PlaceInfoWindow();
    // The canvas, the model's view box and the current-item window follow
    // the last mouse position and the visible rectangle.
    void AfterPaintUpdate();
    // What the main frame shows of this view: the operation list, the
    // overview map's scene, the status bar's boxes.
    void RefreshOperationList();
    void HandSceneToMiniMap();
    void ShowCursorText(float x, float y, float z);
    void ShowPrincipleText(int principle);
    void ShowHoveredRecord(const StakeAllocationRecord& record);
    void SetPrinciple(int principle);
    void ChangePitCapacity(bool spoil);
    void DefinePit(bool spoil);
    void ApplyDisplayMode();

    bool m_busy = false;
    HGLRC m_rc = nullptr;
    std::unique_ptr<CClientDC> m_clientDC;
    int m_width = 0;
    int m_height = 0;
    float m_halfSpan = 400;
    float m_panX = 0;
    float m_panY = 0;
    CPoint m_lastMouse;
    bool m_panning = false;
    bool m_leftDown = false;
    std::unique_ptr<CEaCanvas> m_canvas;
    CLatestInfoDlg* m_info = nullptr;
    bool m_showClasses = true;
    // Where the mouse was at the last move over this view.
    CPoint m_previousMouse;
    bool m_observed = false;
    HGLRC m_printRc = nullptr;
};

#pragma GCC visibility pop
