/*
 * Builds road entities from stakes and section data and shows them beside the drawing's own road
 * curves. ShowRoadPreview has CallCreateRoadByHdm fill one array through a builder function in
 * another module, and GetRoadCurves fill a second with clones of curves in the drawing. The dialog
 * then shows the clones on the left and the built entities on the right, under one common view.
 * The arrays hold raw pointers that ShowRoadPreview owns: it deletes them after the dialog is
 * gone, and the dialog only borrows them.
 */
#include "routeplan/sectionforms/roadpreview.h"

#include "routeplan/sectionforms/createroadbyhdm.h"

#include "roadcore/frame/dbbasics.h"

#include "commonkit/debugtrace.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/acgs.h"
#include "gi/acgi.h"
#include "ui/dialog.h"
#include "win/module.h"
#include "win/msgbox.h"

#include <cstdint>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kFailed = L"预览失败，请检查横断数据。";
using platform::dialogstyle::kChild;
using Dlg = CHdmPreViewDlg;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = Dlg::IDD,
          .caption = L"横断预览",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
          .rect = {0, 0, 420, 260},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{Dlg::IDC_LEFT_VIEW, L"Static", L"LeftView", kChild | WS_BORDER, {7, 7, 200, 220}},
               {Dlg::IDC_RIGHT_VIEW, L"Static", L"RightView", kChild | WS_BORDER, {213, 7, 200, 220}},
               {Dlg::IDC_LEFT_LABEL, L"Static", L"道路原图", kChild, {7, 234, 80, 10}},
               {Dlg::IDC_RIGHT_LABEL, L"Static", L"横断数据预览", kChild, {213, 234, 80, 10}},
               {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {363, 232, 50, 14}}}}},
});

// The module is freed when the call is over, however it ends.
class ModuleHold {
public:
    explicit ModuleHold(HMODULE module) : m_module(module) {}
    ~ModuleHold() {
        if (m_module != nullptr) AfxFreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    ModuleHold(const ModuleHold&) = delete;
    ModuleHold& operator=(const ModuleHold&) = delete;

private:
    HMODULE m_module;
};

// An entity of no drawing drawn in a preview view.
class EntityDrawable : public AcGiDrawable {
public:
    explicit EntityDrawable(AcDbEntity* entity) : m_entity(entity) {}
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override {
        return m_entity->setAttributes(traits);
    }
    bool worldDraw(AcGiWorldDraw* mode) override { return m_entity->worldDraw(mode); }
    void viewportDraw(AcGiViewportDraw* mode) override { m_entity->viewportDraw(mode); }

private:
    // Borrowed: deleting the drawable leaves the entity alone, as it belongs to the arrays of
    // ShowRoadPreview.
    AcDbEntity* m_entity;
};

// The arrays store untyped pointers, so what goes into them must be an AcRxObject pointer for this
// cast to hold. A null, or an object that is no entity, gives null, and callers skip it.
AcDbEntity* EntityOf(void* object) {
    return AcDbEntity::cast(static_cast<AcRxObject*>(object));
}

} // namespace

namespace RoadPreview {

bool CallCreateRoadByHdm(const CRoadStake* stakes, const HDM::CHdmDataFile* forms, AcArray<void*>* created) {
    if (stakes == nullptr || forms == nullptr || created == nullptr) return false;
    // The module is found by the host's mapping of module names onto its
    // module folders, as every module of the suite is.
    HMODULE module = AfxLoadLibrary(kPlanWorksModule);
    if (module == nullptr) {
        DebugPrintf(L"\nUnexpect load arx failed...:%s", kPlanWorksModule);
        return false;
    }
    // Declared before the function is looked up, so the module stays loaded during the call and is
    // released on every return below.
    const ModuleHold hold(module);
    auto build = reinterpret_cast<CreateRoadByHdmFn>(GetProcAddress(module, kCreateRoadByHdmExport));
    if (build == nullptr) {
        DebugPrintf(L"\nUnexpect proc address failed...:%s::%s", kPlanWorksModule, L"_CreateRoadByHdm");
        return false;
    }
    // The builder copies the file and changes nothing; it takes it by
    // reference only because that is its exported form.
    HDM::CHdmDataFile& file = const_cast<HDM::CHdmDataFile&>(*forms);
    bool built = false;
    // An exception from the module is turned into a message and a false result, so it does not
    // reach the caller.
    try {
        built = build(*stakes, file, created);
    } catch (...) {
        CString text;
        text.Format(L"模块:%s 函数:%s调用崩溃，请查找原因", kPlanWorksModule, L"_CreateRoadByHdm");
        ::MessageBox(nullptr, text, kCaption, MB_OK | MB_ICONERROR);
        built = false;
    }
    // A failed build may have left some entities in the array; they are deleted here rather than
    // handed on as half a road.
    if (!built) DL::DeleteAcDbObjectPtrArray(*created);
    return built;
}

bool GetRoadCurves(AcArray<void*>& clones) {
    // Group 0 filters by entity type and group 8 by layer, with commas between alternatives. The
    // wildcard takes in both LWPOLYLINE and POLYLINE. A line on layer Road matches, a circle there
    // or a line on another layer does not.
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, L"*polyline,arc,line", 8, L"AXIS,Road-1,Road,XRoad", 0));
    ads_name set;
    // The "X" mode searches the whole drawing without asking the user. A drawing with no match
    // ends here as well, and there is no set to free yet.
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), set) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    bool any = false;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        // The clone belongs to no database, so it can be shown after the original is closed and
        // must be deleted by whoever holds the array.
        if (AcRxObject* copy = curve->clone()) {
            clones.append(copy);
            any = true;
        }
    }
    // The host allows only a limited number of open selection sets, so each one has to be given
    // back.
    acedSSFree(set);
    return any;
}

bool ShowRoadPreview(const CRoadStake& stakes, const HDM::CHdmDataFile& forms, HWND owner) {
    AcArray<void*> created(0, 8);
    AcArray<void*> drawn(0, 8);
    const bool built = CallCreateRoadByHdm(&stakes, &forms, &created);
    // The drawing is searched only after a successful build. A preview needs both halves, so a
    // drawing without road curves counts as a failure too.
    const bool found = built && GetRoadCurves(drawn);
    if (!built || !found) {
        DebugPrintf(L"\n Error at create entity");
        ::MessageBox(owner, kFailed, kCaption, MB_OK);
        DL::DeleteAcDbObjectPtrArray(created);
        DL::DeleteAcDbObjectPtrArray(drawn);
        return false;
    }
    {
        CHdmPreViewDlg dialog(nullptr);
        // Must come before DoModal, because OnInitDialog fills the views from these arrays.
        dialog.SetData(drawn, created);
        dialog.DoModal();
    }
    DL::DeleteAcDbObjectPtrArray(drawn);
    DL::DeleteAcDbObjectPtrArray(created);
    return true;
}

} // namespace RoadPreview

// ---------------------------------------------------------------------------
// CHdmPreViewDlg

BEGIN_MESSAGE_MAP(CHdmPreViewDlg, CAcUiDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CHdmPreViewDlg::CHdmPreViewDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_arrLeft(0, 8), m_arrRight(0, 8) {}

// Copies the pointers, not the entities, and appends to what is already there.
bool CHdmPreViewDlg::SetData(const AcArray<void*>& left, const AcArray<void*>& right) {
    for (int i = 0; i < left.length(); ++i)
        m_arrLeft.append(left[i]);
    for (int i = 0; i < right.length(); ++i)
        m_arrRight.append(right[i]);
    return true;
}

void CHdmPreViewDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LEFT_VIEW, m_leftView);
    DDX_Control(dx, IDC_RIGHT_VIEW, m_rightView);
}

BOOL CHdmPreViewDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_resize.InitDlg(this);
    m_resize.AddCtrl(IDC_LEFT_VIEW, 0, 0, 0.5, 1);
    m_resize.AddCtrl(IDC_RIGHT_VIEW, 0.5, 0, 0.5, 1);
    m_resize.AddCtrl(IDC_LEFT_LABEL, 0, 1, 0, 0);
    m_resize.AddCtrl(IDC_RIGHT_LABEL, 0.5, 1, 0, 0);
    m_resize.AddCtrl(IDOK, 1, 1, 0, 0);
    // WM_SIZE can arrive while the dialog is still being created. OnSize leaves the layout alone
    // until the controls are registered and this flag is set.
    m_resizeReady = true;
    // The right view goes first because it computes the centre, camera and size that the left view
    // then reuses. Both views so show the same piece of the plan, and the two roads can be
    // compared by position.
    ShowSet(m_rightView, m_arrRight, true);
    ShowSet(m_leftView, m_arrLeft, false);
    TakeViewRects();
    return TRUE;
}

// Fills a view with a set of entities. With fit, the view members are first computed from the set;
// without it, they are used as they stand.
void CHdmPreViewDlg::ShowSet(Tarvel::CGraphPreviewCtrl& view, const AcArray<void*>& set, bool fit) {
    view.Clear();
    if (fit) {
        AcDbExtents joined;
        bool any = false;
        for (int i = 0; i < set.length(); ++i) {
            AcDbEntity* entity = EntityOf(set[i]);
            AcDbExtents one;
            // An entity without extents does not count towards the fit, but it is still handed to
            // the view below.
            if (entity == nullptr || entity->getGeomExtents(one) != Acad::eOk) continue;
            joined.addExt(one);
            any = true;
        }
        // When no entity has extents, the view members keep their earlier values.
        if (any) {
            const AcGePoint3d low = joined.minPoint(), high = joined.maxPoint();
            // Extents from (0,0,0) to (100,40,0) give the centre (50,20,0), the camera
            // (50,20,300), a width of 100 and a height of 40.
            m_viewCentre = low + (high - low) / 2.0;
            m_viewCamera = m_viewCentre + AcGeVector3d(0, 0, 300);
            m_viewWidth = high.x - low.x;
            m_viewHeight = high.y - low.y;
        }
    }
    if (AcGsView* gs = view.GetView())
        gs->setView(m_viewCamera, m_viewCentre, AcGeVector3d::kYAxis, m_viewWidth, m_viewHeight,
                    AcGsView::kParallel);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (int i = 0; i < set.length(); ++i) {
        AcDbEntity* entity = EntityOf(set[i]);
        if (entity == nullptr) continue;
        // These texts may belong to no database, so they take their defaults and alignment point
        // from the working one before they are drawn.
        if (auto* text = AcDbText::cast(entity); text != nullptr && db != nullptr) {
            text->setDatabaseDefaults(db);
            text->adjustAlignment(db);
        }
        view.AddOwnedDrawable(new EntityDrawable(entity));
    }
    view.Refresh();
    view.Invalidate();
}

// Keeps both view rectangles in the dialog's client coordinates, the ones PreTranslateMessage
// tests the cursor in. They change with each resize, so OnSize takes them again.
void CHdmPreViewDlg::TakeViewRects() {
    if (m_leftView.GetSafeHwnd() == nullptr || m_rightView.GetSafeHwnd() == nullptr) return;
    m_leftView.GetWindowRect(&m_rectLeft);
    ScreenToClient(&m_rectLeft);
    m_rightView.GetWindowRect(&m_rectRight);
    ScreenToClient(&m_rectRight);
}

void CHdmPreViewDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    if (!m_resizeReady) return;
    m_resize.ResizeAllCtrl(cx, cy);
    TakeViewRects();
}

// Passes middle button, move and wheel messages on to the other view as well, so that panning and
// zooming one view moves both. The message itself still goes on to its own window through the base
// class.
BOOL CHdmPreViewDlg::PreTranslateMessage(MSG* msg) {
    const HWND left = m_leftView.GetSafeHwnd(), right = m_rightView.GetSafeHwnd();
    if (msg != nullptr && left != nullptr && right != nullptr) {
        const int shift = m_rectRight.left - m_rectLeft.left;
        CWnd* focus = CWnd::GetFocus();
        const HWND focused = focus != nullptr ? focus->GetSafeHwnd() : nullptr;
        // The other view of `from`, and the x shift from `from` to it.
        auto forward = [&](HWND from, bool shifted) {
            CWnd& other = from == left ? static_cast<CWnd&>(m_rightView) : static_cast<CWnd&>(m_leftView);
            LPARAM lParam = msg->lParam;
            if (shifted) {
                const int dx = from == left ? shift : -shift;
                // The cast to short keeps the sign: a mouse held down left of a window reports a
                // negative x, which LOWORD alone would turn into a value above 32767.
                lParam = MAKELPARAM(static_cast<short>(LOWORD(msg->lParam)) + dx, HIWORD(msg->lParam));
            }
            // A sent message goes straight to the window procedure and does not pass through
            // PreTranslateMessage, so the copy is not forwarded back.
            other.SendMessage(msg->message, msg->wParam, lParam);
        };
        switch (msg->message) {
        case WM_MOUSEMOVE:
        case WM_MBUTTONUP:
            if (focused == left || focused == right) forward(focused, true);
            break;
        case WM_MBUTTONDOWN: {
            // The press is matched by cursor position, since focus may still be elsewhere. The
            // message's point is in screen coordinates and has to be converted before it is held
            // against the rectangles.
            CPoint cursor = msg->pt;
            ScreenToClient(&cursor);
            if (m_rectLeft.PtInRect(cursor))
                forward(left, true);
            else if (m_rectRight.PtInRect(cursor))
                forward(right, true);
            break;
        }
        case WM_MOUSEWHEEL:
            // A wheel message carries screen coordinates, so its position is passed on unshifted.
            if (focused == left || focused == right) forward(focused, false);
            break;
        default:
            break;
        }
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}
