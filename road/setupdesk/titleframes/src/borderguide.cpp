// The drawing frame wizard: the sheet records, their rows of "tkset.cfg",
// the option changes, the save as a border style and the block drawings of
// the title and countersign blocks.
#include "setupdesk/borders/bordersetup.h"
#include "ui/dialog.h"
#include "commonkit/rowfile.h"
#include "commonkit/inisetting.h"
#include "setupdesk/titleframes/borderguide.h"

#include "setupdesk/borders/borderutil.h"

#include "setupdesk/titleframes/framedef.h"
#include "setupdesk/titleframes/hztk.h"
#include "setupdesk/titleframes/tkfiles.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/preview.h"
#include "roadcore/frame/titleframes.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ge/matrix3d.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "ui/menu.h"
#include "win/files.h"
#include "win/window.h"

#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <vector>

using namespace setupdesk::borders;

namespace {

// Holds one record for each sheet, A0 to A4, and edits a copy of one of them, m_current. A
// control's message handler passes the new value to the matching change method, which checks it,
// stores it and rebuilds the preview; values that have a place in the settings row are also
// written to the file at once. OnOK builds a frame definition from m_current, while OnCancel puts
// back the file bytes read at the start. m_showing mutes the messages caused by filling the
// controls, and m_ready holds back preview and row writes while FillControls works.
struct Sheet {
    double length;
    double width;
    double step; // between lengthening factors
    int factors; // how many are offered, from 0
};
// Indexed by sheet number. The A3 row offers eight factors from 0 to 3.5 in steps of 0.5, so its
// longest sheet is (3.5 + 1) × 420 = 1890; A4 has the factor 0 only.
constexpr Sheet kSheetTable[CBorderGuideDlg::kSheets] = {
    {1189, 841, 0.125, 8}, {841, 594, 0.25, 7}, {594, 420, 0.25, 11}, {420, 297, 0.5, 8}, {297, 210, 0, 1}};
constexpr int kA4 = 4;
// The factors are listed with three decimals: a record's factor is the
// listed one within the last of them.
constexpr double kFactorTolerance = 0.001;
// The upper limit for a typed length or width.
constexpr double kLargestSize = 1000000;
// The wblock status for which SaveBlockDrawing tells the user about proxy entities instead of
// showing the bare number.
constexpr int kProxyStatus = 303;

// The only source of a record's size and placement at start, as the settings row has no items for
// them. A4 starts upright and without ruler, yet its length is still the long side, 297.
BorderFrameRecord DefaultRecord(int sheet) {
    BorderFrameRecord r;
    r.width = kSheetTable[sheet].width;
    r.length = kSheetTable[sheet].length;
    r.sheet = sheet;
    r.placement = sheet == kA4 ? 1 : 0;
    r.ruler = sheet != kA4;
    return r;
}

// Blank lines count as comments too, so the row list built from this test points at content lines
// only.
bool IsComment(const CString& line) {
    CString t = line;
    t.Trim();
    return t.IsEmpty() || t.Left(1) == L";" || t.Left(2) == L"//";
}

// False only when the file cannot be opened. An empty file gives true and no bytes, which lets
// OnCancel tell an empty file from a missing one.
bool ReadBytes(const wchar_t* path, std::string& bytes) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // A read shorter than the stated length must not leave zero bytes at the end, because OnCancel
    // writes these bytes back.
    bytes.resize(read);
    file.Close();
    return true;
}

// The frame's entities, outside any drawing: what the frame drawer makes in
// its preview mode and copies of the page box (drawn into the drawing, then
// erased there).
void GenerateFrameEntities(const BorderFrameRecord& record, AcArray<void*>& entities) {
    setupdesk::CKvHztk drawer(setupdesk::CKvHztk::tag_hztk_params{1.0});
    // Preview mode: the entities are listed and not added to the drawing. This drawer makes one
    // drawing only, since a second one would delete the entities still on its list.
    drawer.SetIsDrawTkEnt(false);
    KV::Set0();
    // The record's length is the drawer's width and the record's width its height; OnOK swaps the
    // names in the same way.
    resbuf* frame =
        drawer.DrawTitleframes(AcGePoint2d(0, 0), record.length, record.width, record.placement,
                               static_cast<setupdesk::CKvHztk::enumTQ>(record.style), false, true);
    KV::Set1();
    drawer.GetTkEntPtrs(entities);
    // Without a frame there are no corners to place the page box at, so it is left out.
    if (!frame) return;
    AcGePoint3d centre, upperRight, lowerLeft;
    DlTitleframes::GetTitleframesCenterPt(frame, record.style, centre, upperRight, lowerLeft);
    acutRelRb(frame);
    AcDbObjectIdArray box;
    AcGePoint3d pageCount, pageNumber, stakeRange;
    // The box can only be made in the drawing's current space, so its entities are cloned and the
    // originals erased. The three text points are required by the call and not used here.
    setupdesk::DrawPageInfoBox(lowerLeft, upperRight, record.style, box, pageCount, pageNumber, stakeRange);
    for (const AcDbObjectId& id : box) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        // The clone belongs to no database and therefore outlives the erasing of the box below.
        if (auto* copy = AcDbEntity::cast(entity->clone())) entities.append(copy);
        entity->close();
    }
    KV::Erase(box);
}

// Replaces each block reference of the list by its parts; a reference that
// cannot be exploded stays as it is.
void ExplodeReferences(AcArray<void*>& entities) {
    AcArray<void*> result;
    for (void* item : entities) {
        auto* reference = AcDbBlockReference::cast(static_cast<AcDbEntity*>(item));
        AcDbVoidPtrArray parts;
        if (!reference || reference->explode(parts) != Acad::eOk) {
            result.append(item);
            continue;
        }
        for (void* part : parts)
            result.append(part);
        // Its parts have taken its place in the list, and nothing else would free it.
        delete reference;
    }
    entities = result;
}

// The preview's margin: a step along the diagonal either way.
constexpr double kPreviewMargin = 0.05;
// A frame about as wide as tall is shown a little smaller.
constexpr double kSquareFrameScale = 0.9;

} // namespace

// What the preview shows and what it is made of. Without a window `attached` stays false, and the
// entities and extents are still computed, so PreviewEntity and PreviewExtents work without a
// dialog on screen.
struct CBorderGuideDlg::PreviewState {
    CGsPreviewCtrl control;
    bool attached = false;
    AcArray<void*> entities; // outside any drawing, owned here
    std::vector<std::unique_ptr<acgs::EntityDrawable>> drawables;
    AcDbExtents extents;

    // Goes from user to used: the view lets go of the drawables, then the drawables are freed,
    // then the entities they point at. The other order would leave the view with dangling
    // pointers. A second call finds empty lists and does no harm.
    void Clear() {
        if (AcGsView* view = attached ? control.view() : nullptr) view->eraseAll();
        drawables.clear();
        DL::DeleteAcDbObjectPtrArray(entities);
        extents = AcDbExtents();
    }
};

namespace {

using Guide = CBorderGuideDlg;
using namespace platform::dialogstyle;
constexpr UINT kLabel = static_cast<UINT>(-1);

// A namespace-scope object, so the dialog and the menu are registered during static
// initialisation, before the constructor or ChooseTitleBlockPart asks for them by id.
const platform::ResourceRegistration kGuideResources({
    .dialogs =
        {{.id = Guide::IDD,
          .caption = L"图框向导",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 330, 230},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{kLabel, L"Static", L"图框名称:", kChild | SS_LEFT, {7, 9, 40, 8}},
                       {Guide::IDC_NAME, L"Edit", L"", kEdit, {50, 7, 90, 12}},
                       {kLabel, L"Static", L"标准图幅:", kChild | SS_LEFT, {7, 27, 40, 8}},
                       {Guide::IDC_SHEET, L"ComboBox", L"", kDropList, {50, 25, 90, 80}},
                       {kLabel, L"Static", L"加长系数:", kChild | SS_LEFT, {7, 45, 40, 8}},
                       {Guide::IDC_FACTOR, L"ComboBox", L"", kDropList, {50, 43, 90, 80}},
                       {kLabel, L"Static", L"放置样式:", kChild | SS_LEFT, {7, 63, 40, 8}},
                       {Guide::IDC_PLACEMENT, L"ComboBox", L"", kDropList, {50, 61, 90, 60}},
                       {kLabel, L"Static", L"长(mm):", kChild | SS_LEFT, {7, 81, 40, 8}},
                       {Guide::IDC_LENGTH, L"Edit", L"", kEdit, {50, 79, 90, 12}},
                       {kLabel, L"Static", L"宽(mm):", kChild | SS_LEFT, {7, 99, 40, 8}},
                       {Guide::IDC_WIDTH, L"Edit", L"", kEdit, {50, 97, 90, 12}},
                       {kLabel, L"Static", L"出图比例:", kChild | SS_LEFT, {7, 117, 40, 8}},
                       {kLabel, L"Static", L"1 : 1000", kChild | SS_LEFT, {50, 117, 90, 8}},
                       {Guide::IDC_CENTRING, L"Button", L"对中线", kCheck, {7, 133, 60, 10}},
                       {Guide::IDC_RULER, L"Button", L"标尺线", kCheck, {75, 133, 60, 10}},
                       {Guide::IDC_COUNTERSIGN, L"Button", L"会签栏", kCheck, {7, 149, 60, 10}},
                       {Guide::IDC_CORNER, L"ComboBox", L"", kDropList, {75, 147, 65, 60}},
                       {kLabel, L"Static", L"图签样式:", kChild | SS_LEFT, {7, 167, 40, 8}},
                       {Guide::IDC_STYLE, L"ComboBox", L"", kDropList, {50, 165, 90, 80}},
                       {kLabel, L"Button", L"图示", kChild | BS_GROUPBOX, {150, 4, 173, 150}},
                       {Guide::IDC_PREVIEW_AREA, L"Static", L"", kChild, {155, 14, 163, 135}},
                       {Guide::IDC_FETCH_COUNTERSIGN, L"Button", L"调出会签栏", kButton, {150, 160, 55, 14}},
                       {Guide::IDC_SAVE_COUNTERSIGN, L"Button", L"保存会签栏", kButton, {209, 160, 55, 14}},
                       {Guide::IDC_INSERT_ONCE, L"Button", L"预览", kButton, {268, 160, 55, 14}},
                       {Guide::IDC_FETCH_TITLE, L"Button", L"调出图签", kButton, {150, 178, 55, 14}},
                       {Guide::IDC_SAVE_TITLE, L"Button", L"保存图签", kButton, {209, 178, 55, 14}},
                       {Guide::IDC_RESTORE_TITLE, L"Button", L"默认图签", kButton, {268, 178, 55, 14}},
                       {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {209, 208, 55, 14}},
                       {IDCANCEL, L"Button", L"退出", kButton, {268, 208, 55, 14}}}}},
    .menus = {{.id = CBorderGuideDlg::IDR_TQ_MENU,
               .items = {{.text = L"TQ_MENU",
                          .flags = MF_POPUP,
                          .popup = {{.text = L"上部", .id = CBorderGuideDlg::ID_UPPER_PART},
                                    {.text = L"下部", .id = CBorderGuideDlg::ID_LOWER_PART}}}}}},
});

// Finds the module by the address of a function in this file, so dialog and menu are looked up
// where they were registered and not in the host program.
HINSTANCE GuideModule() {
    return platform::ModuleFromAddress(reinterpret_cast<const void*>(&CBorderGuideDlg::SettingsPath));
}

} // namespace

// The title-block buttons go through separate ...Button handlers, as a click cannot carry the
// lowerPart argument the real methods take.
BEGIN_MESSAGE_MAP(CBorderGuideDlg, CAcUiDialog)
ON_BN_CLICKED(CBorderGuideDlg::IDC_FETCH_COUNTERSIGN, &CBorderGuideDlg::OnFetchCountersignButton)
ON_BN_CLICKED(CBorderGuideDlg::IDC_SAVE_COUNTERSIGN, &CBorderGuideDlg::OnSaveCountersign)
ON_BN_CLICKED(CBorderGuideDlg::IDC_FETCH_TITLE, &CBorderGuideDlg::OnFetchTitleBlockButton)
ON_BN_CLICKED(CBorderGuideDlg::IDC_SAVE_TITLE, &CBorderGuideDlg::OnSaveTitleBlockButton)
ON_BN_CLICKED(CBorderGuideDlg::IDC_RESTORE_TITLE, &CBorderGuideDlg::OnRestoreTitleBlockButton)
ON_CBN_SELCHANGE(CBorderGuideDlg::IDC_SHEET, &CBorderGuideDlg::OnSheetSelected)
ON_CBN_SELCHANGE(CBorderGuideDlg::IDC_FACTOR, &CBorderGuideDlg::OnFactorSelected)
ON_CBN_SELCHANGE(CBorderGuideDlg::IDC_PLACEMENT, &CBorderGuideDlg::OnPlacementSelected)
ON_CBN_SELCHANGE(CBorderGuideDlg::IDC_CORNER, &CBorderGuideDlg::OnCornerSelected)
ON_CBN_SELCHANGE(CBorderGuideDlg::IDC_STYLE, &CBorderGuideDlg::OnStyleSelected)
ON_BN_CLICKED(CBorderGuideDlg::IDC_CENTRING, &CBorderGuideDlg::OnCentringClicked)
ON_BN_CLICKED(CBorderGuideDlg::IDC_RULER, &CBorderGuideDlg::OnRulerClicked)
ON_BN_CLICKED(CBorderGuideDlg::IDC_COUNTERSIGN, &CBorderGuideDlg::OnCountersignClicked)
ON_EN_CHANGE(CBorderGuideDlg::IDC_LENGTH, &CBorderGuideDlg::OnLengthEdited)
ON_EN_CHANGE(CBorderGuideDlg::IDC_WIDTH, &CBorderGuideDlg::OnWidthEdited)
ON_BN_CLICKED(CBorderGuideDlg::IDC_INSERT_ONCE, &CBorderGuideDlg::OnInsertOnce)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBorderGuideDlg::CBorderGuideDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, GuideModule()), m_preview(std::make_unique<PreviewState>()) {}

// Gives -1 both for a missing control and for a list without a selection; the change methods
// refuse negative values.
int CBorderGuideDlg::Selection(UINT id) const {
    const auto* list = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    return list ? list->GetCurSel() : -1;
}

bool CBorderGuideDlg::Checked(UINT id) const {
    return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
}

// Refills every control from m_current. Setting an edit text sends a change message at once, and
// m_showing keeps it from coming back as user input. Otherwise the shown text, cut to six
// significant digits by %g, would replace the stored number: an A0 length of 1337.625 would lose
// its last digit.
void CBorderGuideDlg::ShowFrame() {
    if (!GetSafeHwnd()) return;
    m_showing = true;
    auto fill = [this](UINT id, std::initializer_list<const wchar_t*> items, const CStringArray* texts,
                       int selected, bool enabled) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
        if (!list) return;
        // The lists are filled again after each change, so the old items have to go or they would
        // pile up.
        list->ResetContent();
        for (const wchar_t* item : items)
            list->AddString(item);
        for (INT_PTR i = 0; texts && i < texts->GetSize(); ++i)
            list->AddString(texts->GetAt(i));
        list->SetCurSel(selected);
        list->EnableWindow(enabled);
    };
    fill(IDC_SHEET, {L"A0", L"A1", L"A2", L"A3", L"A4"}, nullptr, m_current.sheet, true);
    fill(IDC_FACTOR, {}, &m_factors, m_factor, true);
    fill(IDC_PLACEMENT, {L"横式", L"立式"}, nullptr, m_current.placement, m_placementEnabled);
    fill(IDC_CORNER, {L"左上", L"左下"}, nullptr, m_current.corner, m_current.countersign);
    fill(IDC_STYLE, {L"通用式", L"下通栏", L"上通栏", L"上下两块式"}, nullptr, m_current.style, true);
    CString number;
    number.Format(L"%g", m_current.length);
    SetDlgItemText(IDC_LENGTH, number);
    number.Format(L"%g", m_current.width);
    SetDlgItemText(IDC_WIDTH, number);
    CheckDlgButton(IDC_CENTRING, m_current.centring ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RULER, m_current.ruler ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COUNTERSIGN, m_current.countersign ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* ruler = GetDlgItem(IDC_RULER)) ruler->EnableWindow(m_rulerEnabled);
    m_showing = false;
}

// The pattern of the list and check box handlers: ignore messages from ShowFrame, apply the value,
// then refill everything, because one change can affect other controls. Choosing A4, for example,
// disables placement and ruler.
void CBorderGuideDlg::OnSheetSelected() {
    if (m_showing) return;
    OnSheetChanged(Selection(IDC_SHEET));
    ShowFrame();
}

void CBorderGuideDlg::OnFactorSelected() {
    if (m_showing) return;
    OnFactorChanged(Selection(IDC_FACTOR));
    ShowFrame();
}

void CBorderGuideDlg::OnPlacementSelected() {
    if (m_showing) return;
    OnPlacementChanged(Selection(IDC_PLACEMENT));
    ShowFrame();
}

void CBorderGuideDlg::OnCornerSelected() {
    if (m_showing) return;
    OnCornerChanged(Selection(IDC_CORNER));
    ShowFrame();
}

// The refill also sets the list back when OnStyleChanged has refused a style for A4.
void CBorderGuideDlg::OnStyleSelected() {
    if (m_showing) return;
    OnStyleChanged(Selection(IDC_STYLE));
    ShowFrame();
}

void CBorderGuideDlg::OnCentringClicked() {
    if (m_showing) return;
    OnCentringChanged(Checked(IDC_CENTRING));
    ShowFrame();
}

void CBorderGuideDlg::OnRulerClicked() {
    if (m_showing) return;
    OnRulerChanged(Checked(IDC_RULER));
    ShowFrame();
}

void CBorderGuideDlg::OnCountersignClicked() {
    if (m_showing) return;
    OnCountersignChanged(Checked(IDC_COUNTERSIGN));
    ShowFrame();
}

// Runs on every change of the text and, unlike the list handlers, does not call ShowFrame: that
// would replace the text while the user is typing in it.
void CBorderGuideDlg::OnLengthEdited() {
    if (m_showing) return;
    CString text;
    GetDlgItemText(IDC_LENGTH, text);
    OnLengthChanged(text);
}

void CBorderGuideDlg::OnWidthEdited() {
    if (m_showing) return;
    CString text;
    GetDlgItemText(IDC_WIDTH, text);
    OnWidthChanged(text);
}

// Style 3 has two drawings, so a popup at the cursor asks which one is meant; the other styles
// have one and return true without asking. False means that the menu could not be shown or was
// dismissed, and the callers then do nothing.
bool CBorderGuideDlg::ChooseTitleBlockPart(bool& lowerPart) {
    lowerPart = false;
    if (m_current.style != 3) return true;
    CMenu menu;
    {
        // Makes LoadMenu search this module; the scope ends right after the load.
        platform::ResourceModuleScope scope(GuideModule());
        if (!menu.LoadMenu(IDR_TQ_MENU)) return false;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen id and not send it as a command; a dismissed
    // menu gives 0, which the next test turns into false.
    const UINT chosen = static_cast<UINT>(
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this));
    if (chosen != ID_UPPER_PART && chosen != ID_LOWER_PART) return false;
    lowerPart = chosen == ID_LOWER_PART;
    return true;
}

void CBorderGuideDlg::OnFetchTitleBlockButton() {
    bool lowerPart = false;
    if (ChooseTitleBlockPart(lowerPart)) OnFetchTitleBlock(lowerPart);
}

void CBorderGuideDlg::OnSaveTitleBlockButton() {
    bool lowerPart = false;
    if (ChooseTitleBlockPart(lowerPart)) OnSaveTitleBlock(lowerPart);
}

void CBorderGuideDlg::OnRestoreTitleBlockButton() {
    bool lowerPart = false;
    if (ChooseTitleBlockPart(lowerPart)) OnRestoreTitleBlock(lowerPart);
}

void CBorderGuideDlg::OnFetchCountersignButton() {
    OnFetchCountersign();
}

CBorderGuideDlg::~CBorderGuideDlg() {
    m_preview->Clear();
}

// Empties the view while the control's window still exists. The destructor clears again for a
// dialog that never had a window.
void CBorderGuideDlg::OnDestroy() {
    m_preview->Clear();
    CAcUiDialog::OnDestroy();
}

int CBorderGuideDlg::PreviewEntityCount() const {
    return m_preview->entities.length();
}

// The entity stays owned by the preview, and the pointer is valid only until the next
// RefreshPreview or Clear.
AcDbEntity* CBorderGuideDlg::PreviewEntity(int index) const {
    if (index < 0 || index >= m_preview->entities.length()) return nullptr;
    return static_cast<AcDbEntity*>(m_preview->entities[index]);
}

const AcDbExtents& CBorderGuideDlg::PreviewExtents() const {
    return m_preview->extents;
}

// Rebuilds the whole preview from m_current. Entities and extents come first and need no window;
// the drawing part follows only when a view is attached. Returns at once while FillControls has
// m_ready off, so a half-set record is never drawn.
void CBorderGuideDlg::RefreshPreview() {
    if (!m_ready) return;
    PreviewState& preview = *m_preview;
    preview.Clear();
    GenerateFrameEntities(m_current, preview.entities);
    ExplodeReferences(preview.entities);
    AcDbExtents extents;
    for (void* item : preview.entities) {
        AcDbExtents one;
        // An entity that has no extents is still shown but does not count for the box.
        if (static_cast<AcDbEntity*>(item)->getGeomExtents(one) == Acad::eOk) extents.addExt(one);
    }
    if (!extents.isEmpty()) {
        const double diagonal = std::sqrt(0.5); // cos 45° and sin 45°
        const AcGeVector3d margin = AcGeVector3d(diagonal, diagonal, 0) * kPreviewMargin;
        // Each call stretches the box along one direction only, so two are needed for a margin on
        // all sides. The step is 0.05 × 0.7071, about 0.035 on each axis.
        extents.expandBy(margin);
        extents.expandBy(-margin);
        const double length = m_current.length;
        const double width = m_current.width;
        const bool nearlySquare =
            (m_current.placement == 0 && std::sqrt(2.0) * width + 1 >= length && width < length) ||
            (m_current.placement == 1 && std::sqrt(2.0) * length + 1 >= width);
        if (nearlySquare) {
            const AcGePoint3d low = extents.minPoint();
            const AcGePoint3d centre = low + (extents.maxPoint() - low) / 2;
            extents.transformBy(AcGeMatrix3d::scaling(kSquareFrameScale, centre));
        }
    }
    preview.extents = extents;
    AcGsView* view = preview.attached ? preview.control.view() : nullptr;
    if (!view) return;
    for (void* item : preview.entities) {
        // The view is given a bare pointer, so the drawable has to live in the preview state until
        // Clear.
        preview.drawables.push_back(std::make_unique<acgs::EntityDrawable>(static_cast<AcDbEntity*>(item)));
        view->add(preview.drawables.back().get(), preview.control.model());
    }
    if (!extents.isEmpty()) {
        preview.control.extents = extents;
        preview.control.SetView(extents);
    }
    view->invalidate();
    view->update();
}

// Places the current frame in the drawing as one block reference without registering a border. The
// entities are made anew and not taken from the preview, because the block becomes their owner.
// Every early return deletes them, as nothing else holds them by then.
void CBorderGuideDlg::OnInsertOnce() {
    AcArray<void*> entities;
    GenerateFrameEntities(m_current, entities);
    ExplodeReferences(entities);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) {
        DL::DeleteAcDbObjectPtrArray(entities);
        return;
    }
    auto* block = new AcDbBlockTableRecord;
    // With the name *U the database gives the block a unique anonymous name, so repeated
    // insertions do not collide.
    block->setName(L"*U");
    block->setOrigin(AcGePoint3d::kOrigin);
    AcDbObjectId blockId;
    const bool added = table->add(blockId, block) == Acad::eOk;
    table->close();
    if (!added) {
        // The table did not take the block, so it is still ours to delete.
        delete block;
        DL::DeleteAcDbObjectPtrArray(entities);
        return;
    }
    for (void* item : entities) {
        auto* entity = static_cast<AcDbEntity*>(item);
        // An appended entity belongs to the database and is closed; a refused one is still ours
        // and is deleted.
        if (block->appendAcDbEntity(entity) == Acad::eOk)
            entity->close();
        else
            delete entity;
    }
    block->close();
    StoreSheet();
    // The dialog is ended before the insertion point is asked for. The code after it uses only
    // local values.
    if (GetSafeHwnd()) EndDialog(IDOK);
    AcDbObjectId reference;
    BlockPub::InsertRotateBlock(blockId, L"\n请图框选择插入点:", reference, 0, 1, 1, 1);
}

CString CBorderGuideDlg::SettingsPath() {
    return setupdesk::GetUserTkSetFilePath();
}

// Also runs without a window; the control work is then skipped, and the records, lists and preview
// are set up all the same.
BOOL CBorderGuideDlg::OnInitDialog() {
    SetDialogName(L"setupdesk::CBorderGuideDlg");
    if (GetSafeHwnd()) CAcUiDialog::OnInitDialog();
    DWORD stored = 3;
    // Sheet 3, A3, stands in for a missing or impossible stored value. The type is unsigned, so
    // the upper limit is the only check needed.
    if (!GetDialogData(L"nBorderType", stored) || stored >= static_cast<DWORD>(kSheets)) stored = 3;

    // Defaults go in first, so a sheet without a row in the file still has a usable record.
    for (int i = 0; i < kSheets; ++i)
        m_records[i] = DefaultRecord(i);
    m_path = SettingsPath();
    m_original.clear();
    m_lines.RemoveAll();
    m_rows.RemoveAll();
    // The untouched bytes are kept beside the split lines, because OnCancel has to restore the
    // file exactly and the lines do not keep their line ends.
    m_hadFile = ReadBytes(m_path, m_original);
    if (m_hadFile) {
        for (const platform::TextLine& line : platform::SplitTextLines(m_original))
            m_lines.Add(line.text.c_str());
        // Holds the line number of each content line. WriteLine uses it to replace a row in place
        // and leave the comments around it where they are.
        for (int i = 0; i < m_lines.GetSize(); ++i)
            if (!IsComment(m_lines[i])) m_rows.Add(i);
        // Rows are matched by position, so they have to stand in the order A0 to A4; WriteLine
        // relies on the same order. Rows after the fifth are ignored but stay in the file.
        for (int r = 0; r < m_rows.GetSize() && r < kSheets; ++r) {
            const CString line = m_lines[m_rows[r]];
            BorderFrameRecord& record = m_records[r];
            const CString name = KV::Nth(line, 0, true);
            if (!name.IsEmpty()) {
                int sheet = -1;
                // The last character of the name is the sheet: "A3" gives 3. A name ending in a
                // letter or in a digit above 4 leaves the default sheet number.
                if (KV::ReadWholeInt(name.Right(1), sheet) && sheet >= 0 && sheet < kSheets) record.sheet = sheet;
            }
            // The settings table's row: a value that is no number is named, 0 used.
            record.centring = KV::SettingInteger(KV::Nth(line, 1, true), 0, name) != 0;
            record.ruler = KV::SettingInteger(KV::Nth(line, 2, true), 0, name) != 0;
            record.countersign = KV::SettingInteger(KV::Nth(line, 3, true), 0, name) != 0;
            record.corner = KV::SettingInteger(KV::Nth(line, 4, true), 0, name);
            record.style = KV::SettingInteger(KV::Nth(line, 5, true), 0, name);
        }
    }
    m_current = m_records[stored];
    if (GetSafeHwnd()) {
        // The preview area becomes the drawing preview.
        if (!m_preview->control.SubclassDlgItem(IDC_PREVIEW_AREA, this)) return FALSE;
        m_preview->control.init(true);
        if (!m_preview->control.view()) return FALSE;
        // Set only once the view exists; until then Clear and RefreshPreview do not touch the
        // control.
        m_preview->attached = true;
    }
    // Has to come before RefreshPreview, since it fills the factor list and turns m_ready on.
    FillControls();
    if (GetSafeHwnd()) ShowFrame();
    RefreshPreview();
    m_strName = L"自定义图框";
    if (GetSafeHwnd()) SetDlgItemText(IDC_NAME, m_strName);
    return TRUE;
}

// Derives the factor list, the selected factor and the enabled flags from m_current. It touches no
// window, so ShowFrame has to follow for the user to see the result.
void CBorderGuideDlg::FillControls() {
    m_ready = false;
    m_rulerEnabled = m_placementEnabled = true;
    const Sheet& sheet = kSheetTable[m_current.sheet];
    m_factors.RemoveAll();
    m_factor = 0;
    for (int i = 0; i < sheet.factors; ++i) {
        m_factors.Add(KV::FloatToStr(i * sheet.step, 3));
        // A factor that matches no listed one leaves the first entry, 0, selected.
        if (KV::IsDoubleEQ(i * sheet.step, m_current.factor, kFactorTolerance)) m_factor = i;
    }
    // Applied after the record is loaded, so it overrules the row: an A4 row with the ruler on is
    // still shown, and later written, with it off.
    if (m_current.sheet == kA4) {
        m_rulerEnabled = m_placementEnabled = false;
        m_current.placement = 1;
        m_current.ruler = false;
    }
    m_ready = true;
}

bool CBorderGuideDlg::WriteFile(const std::string& bytes) {
    // The whole file is replaced (base/atomicfile.h): a failed write keeps it.
    if (platform::ReplaceFileContents(platform::MapPath(m_path.GetString()), bytes)) return true;
    ShowBox(L"无法写入文件" + m_path + L"，请检查该文件是否只读或被占用。", L"X");
    return false;
}

// Puts m_current into its row and writes the whole file. True also means that there was nothing to
// write: without a file, or without a row for this sheet, no row is added. An A3 row "1" "1" "1"
// "0" "0" becomes "1" "0" "1" "1" "2" once the ruler is off, the corner is 1 and the style 2.
bool CBorderGuideDlg::WriteLine() {
    if (!m_ready) return true;
    const int sheet = m_current.sheet;
    if (sheet < 0 || sheet >= m_rows.GetSize()) return true;
    const CString old = m_lines[m_rows[sheet]];
    CString line;
    line.Format(L"(\"A%d\" \"%s\" \"%s\" \"%s\" \"%d\" \"%d\"", sheet, m_current.centring ? L"1" : L"0",
                m_current.ruler ? L"1" : L"0", m_current.countersign ? L"1" : L"0", m_current.corner,
                m_current.style);
    // Items 6 to 9 are not edited in this dialog, so they are carried over from the old row.
    for (int item = 6; item <= 9; ++item)
        line += L" \"" + KV::Nth(old, item, true) + L"\"";
    line += L")";
    m_lines[m_rows[sheet]] = line;
    std::wstring text;
    // All lines are written with CR LF, whatever ending they were read with.
    for (int i = 0; i < m_lines.GetSize(); ++i)
        text += std::wstring(m_lines[i].GetString()) + L"\r\n";
    return WriteFile(platform::WideToAnsi(text));
}

// The next OnInitDialog opens on this sheet.
void CBorderGuideDlg::StoreSheet() {
    SetDialogData(L"nBorderType", static_cast<DWORD>(m_current.sheet));
}

// The order matters. WriteLine picks its row by m_current.sheet, so it runs before m_current is
// replaced. The record is stored next, because size, factor and placement are not in the file and
// would be lost on returning to the sheet.
void CBorderGuideDlg::OnSheetChanged(int sheet) {
    if (sheet < 0 || sheet >= kSheets) return;
    WriteLine();
    m_records[m_current.sheet] = m_current;
    m_current = m_records[sheet];
    FillControls();
    RefreshPreview();
}

// The length is computed from the sheet's standard length and not from the current one, so factors
// do not add up: A2 with 0.75 gives 1.75 × 594 = 1039.5, and a typed length is replaced. The
// settings row has no factor, so no row is written.
void CBorderGuideDlg::OnFactorChanged(int index) {
    if (index < 0 || index >= m_factors.GetSize()) return;
    m_factor = index;
    m_current.factor = 0; // a factor the dialog listed
    KV::ReadPlainNumber(m_factors[index], m_current.factor);
    m_current.length = (m_current.factor + 1) * kSheetTable[m_current.sheet].length;
    RefreshPreview();
}

// Only the flag changes; length and width are not swapped, as the drawer takes the upright flag
// separately. Placement has no item in the settings row, so no row is written.
void CBorderGuideDlg::OnPlacementChanged(int placement) {
    if (!m_placementEnabled || placement < 0 || placement > 1) return;
    m_current.placement = placement;
    RefreshPreview();
}

// 0 is the upper-left corner and 1 the lower-left, and a corner is accepted only while the
// countersign strip is on.
void CBorderGuideDlg::OnCornerChanged(int corner) {
    if (!m_current.countersign || corner < 0 || corner > 1) return;
    m_current.corner = corner;
    WriteLine();
    RefreshPreview();
}

void CBorderGuideDlg::OnStyleChanged(int style) {
    if (style < 0 || style > 3) return;
    m_current.style = style;
    if (m_current.sheet == kA4 && (style == 1 || style == 2)) {
        KV::MsgOk(nullptr, L"对A4, 不支持上、下通栏图签样式, 并且不绘标尺线!");
        // The refused style becomes the general one, not the style chosen before, and that is what
        // the row gets.
        m_current.style = 0;
    }
    WriteLine();
    RefreshPreview();
}

void CBorderGuideDlg::OnCentringChanged(bool on) {
    m_current.centring = on;
    WriteLine();
    RefreshPreview();
}

void CBorderGuideDlg::OnRulerChanged(bool on) {
    if (!m_rulerEnabled) return;
    m_current.ruler = on;
    WriteLine();
    RefreshPreview();
}

// The corner value is kept when the strip is turned off, so turning it on again brings back the
// same corner.
void CBorderGuideDlg::OnCountersignChanged(bool on) {
    m_current.countersign = on;
    WriteLine();
    RefreshPreview();
}

// Called for each change of the text, so typing 420 draws the frame for 4, 42 and 420 in turn.
// Text that is no number leaves 0, which the range test refuses; accepted values are above 1 and
// up to kLargestSize.
void CBorderGuideDlg::OnLengthChanged(const wchar_t* text) {
    double value = 0; // as typed: one that is no number changes nothing
    if (text) ui::ReadTypedNumber(text, value);
    if (KV::IsDoubleEQ(value, 1.0) || value < 1 || value > kLargestSize) return;
    m_current.length = value;
    RefreshPreview();
}

void CBorderGuideDlg::OnWidthChanged(const wchar_t* text) {
    double value = 0;
    if (text) ui::ReadTypedNumber(text, value);
    if (KV::IsDoubleEQ(value, 1.0) || value < 1 || value > kLargestSize) return;
    m_current.width = value;
    RefreshPreview();
}

// Each failed check returns with the dialog open, so the user can correct the name. The settings
// rows are not written here, as the change methods have done that already.
void CBorderGuideDlg::OnOK() {
    if (GetSafeHwnd()) {
        GetDlgItemText(IDC_NAME, m_strName);
        m_strName.Trim();
    }
    if (m_strName.IsEmpty()) {
        ShowBox(L"请输入图框名!", L"I");
        return;
    }
    // Has to come before the next check, which builds a file path from the name.
    if (!CBorderSetupPanelChildDlg::IsValidStyleName(m_strName)) {
        ShowBox(L"图框名称不能含有路径符号、\"..\"、控制字符或 <>:\"|?* 中的字符，请重新命名。", L"I");
        return;
    }
    // The path depends on the sheet as well, so the check is for this name at the current size.
    if (KV::IsExist(setupdesk::GetFrameDwgPath(m_strName, m_current.sheet))) {
        ShowBox(L"和已有图框重名，请重新命名。", L"I");
        return;
    }
    setupdesk::TkSheetRecord sheet;
    sheet.name.Format(L"A%d", m_current.sheet);
    sheet.lengthFactor = m_current.factor;
    // For a plain A3 this gives width 420 and height 297.
    sheet.width = m_current.length;
    sheet.height = m_current.width;
    sheet.titleBlockType = m_current.style;
    sheet.orientation = m_current.placement;
    // A failed definition leaves the dialog open, with m_bSaved and the stored sheet unchanged.
    if (setupdesk::MakeFrameDefinition(sheet, m_strName) < 0) return;
    m_bSaved = true;
    StoreSheet();
    if (GetSafeHwnd()) EndDialog(IDOK);
}

// The change methods write the file as the user goes, so cancelling means writing the old bytes
// back. If that fails the dialog stays open and the user can try again. Without a file at the
// start there is nothing to undo, because WriteLine then writes none.
void CBorderGuideDlg::OnCancel() {
    if (m_hadFile && !WriteFile(m_original)) return;
    StoreSheet();
    if (GetSafeHwnd()) EndDialog(IDCANCEL);
}

void CBorderGuideDlg::OnSaveTitleBlock(bool lowerPart) {
    const bool upper = m_current.style == 3 && !lowerPart;
    const CString name =
        setupdesk::CKvHztk::get_tq_name(static_cast<setupdesk::CKvHztk::enumTF>(m_current.sheet),
                                        static_cast<setupdesk::CKvHztk::enumTQ>(m_current.style), upper);
    const CString path =
        setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false), name) + L".dwg";
    // The top strip and the upper piece get their base point at the upper-right corner, the other
    // title blocks at the lower-right.
    SaveBlockDrawing(path, L"\n 请选择要保存的图签:", m_current.style == 2 || upper);
}

// Brings in the user's own drawing, the same path OnSaveTitleBlock writes to, so a fetched block
// can be edited and saved back.
bool CBorderGuideDlg::OnFetchTitleBlock(bool lowerPart) {
    const bool upper = m_current.style == 3 && !lowerPart;
    const CString name =
        setupdesk::CKvHztk::get_tq_name(static_cast<setupdesk::CKvHztk::enumTF>(m_current.sheet),
                                        static_cast<setupdesk::CKvHztk::enumTQ>(m_current.style), upper);
    return FetchBlockDrawing(
        setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false), name) + L".dwg",
        L"\n 请在空白区域点取<图签>图块插入点: ", L"\n 修改完成后, 用<保存图签>按钮更新系统.");
}

bool CBorderGuideDlg::OnFetchCountersign() {
    return FetchBlockDrawing(
        setupdesk::CKvHztk::get_hql_path(false) + setupdesk::CKvHztk::get_hql_name() + L".dwg",
        L"\n 请在空白区域点取<会签栏>图块插入点: ", L"\n修改完成后, 用<保存会签栏>按钮更新系统.");
}

// The file is looked for first, so a missing one leaves the dialog open. After that the dialog is
// ended, and false means that the insertion was cancelled or failed.
bool CBorderGuideDlg::FetchBlockDrawing(const CString& path, const wchar_t* prompt, const wchar_t* done) {
    if (!KV::IsExist(path)) {
        ShowBox(L"没有找到文件" + path + L"!", L"I");
        return false;
    }
    StoreSheet();
    if (GetSafeHwnd()) EndDialog(IDOK);
    AcDbObjectId reference;
    if (!BlockPub::InsertRotateBlock(path, prompt, reference, 0, 1, 1, 1) || reference.isNull()) return false;
    // Leaves the single entities in the drawing, so the user can edit them and select them again
    // for saving.
    DL::explodeBlock(reference);
    acutPrintf(done);
    return true;
}

void CBorderGuideDlg::OnRestoreTitleBlock(bool lowerPart) {
    const bool upper = m_current.style == 3 && !lowerPart;
    const CString name =
        setupdesk::CKvHztk::get_tq_name(static_cast<setupdesk::CKvHztk::enumTF>(m_current.sheet),
                                        static_cast<setupdesk::CKvHztk::enumTQ>(m_current.style), upper);
    const CString from = setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(true), name) + L".dwg";
    const CString to = setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false), name) + L".dwg";
    // FALSE lets the copy overwrite the user's drawing. When the default drawing is missing
    // nothing is copied, and the user's one stays.
    const bool restored = KV::IsExist(from) && CopyFile(from, to, FALSE);
    KV::MsgOk(nullptr, restored ? L"图签恢复成功!" : L"图签恢复失败!");
}

void CBorderGuideDlg::OnSaveCountersign() {
    const CString path =
        setupdesk::CKvHztk::get_hql_path(false) + setupdesk::CKvHztk::get_hql_name() + L".dwg";
    SaveBlockDrawing(path, L"\n 请选择要保存的会签栏:", true);
}

// Saves the selected entities as a drawing of their own, brings a block of the same name in the
// working drawing up to date and then erases the selection. False means that an earlier step
// failed; the selection is then still in the drawing.
bool CBorderGuideDlg::SaveBlockDrawing(const CString& path, const wchar_t* prompt, bool baseUpperRight) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    if (GetSafeHwnd()) BeginEditorCommand();
    // Gives control back to the dialog on every way out, the early returns included.
    struct Back {
        CBorderGuideDlg* dialog;
        ~Back() {
            if (dialog->GetSafeHwnd()) dialog->CompleteEditorCommand();
        }
    } back{this};
    Tarvel::CAcSelSet selection;
    if (selection.userSelect(prompt) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    // Held until the method returns, since the block table record and the selection are changed
    // further down.
    AcAxDocLock lock(db);

    AcDbExtents bounds;
    bool any = false;
    // Entities that cannot be opened or have no extents are left out of the box; only when none is
    // measured does the save stop.
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) == Acad::eOk) {
            bounds.addExt(extents);
            any = true;
        }
        entity->close();
    }
    if (!any) {
        acutPrintf(L"\n 错误: 求取左下角点和右上角点失败!");
        return false;
    }
    const AcGePoint3d upperRight(bounds.maxPoint().x, bounds.maxPoint().y, 0);
    // For a selection from (0, 0) to (180, 56) the base is (180, 56) or (180, 0), always on the
    // right edge and at height 0.
    const AcGePoint3d base = baseUpperRight ? upperRight : AcGePoint3d(upperRight.x, bounds.minPoint().y, 0);

    // The drawing is written first; the user's drawing changes only once it
    // is saved, so a failure leaves the selection and its references whole.
    AcDbDatabase* written = nullptr;
    const Acad::ErrorStatus es = db->wblock(written, ids, base);
    // Takes ownership at once, so the new database is freed on every return below.
    std::unique_ptr<AcDbDatabase> out(written);
    if (es != Acad::eOk || !out) {
        CString text;
        if (static_cast<int>(es) == kProxyStatus)
            text = L"\n wblock执行失败，失败原因：选中的实体中存在代理实体，请检查。\n\n"
                   L"提示：请尝试将图中的自定义实体炸开，再执行本操作。";
        else
            text.Format(L"\n wblock执行失败，失败原因：%d", static_cast<int>(es));
        ShowBox(text, L"!");
        return false;
    }
    // References are written as their parts.
    {
        AcDbBlockTable* table = nullptr;
        AcDbBlockTableRecord* model = nullptr;
        if (out->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
            table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
            table->close();
        }
        if (model) {
            // Done in the new database only; the references in the user's selection stay as they
            // are.
            BlockPub::ExplodeReferencesIn(model);
            model->close();
        }
    }
    // The database's save replaces the file as a whole: a failed one keeps it.
    const Acad::ErrorStatus saved = out->saveAs(path);
    if (saved != Acad::eOk) {
        CString text;
        text.Format(L"\n 保存文件%s失败，失败原因：%d", path.GetString(), static_cast<int>(saved));
        ShowBox(text, L"!");
        return false;
    }

    // The drawing's block of that drawing shows the new content.
    CString title = KV::GetFileTitle(path);
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecord* block = nullptr;
        // The block is found by the file title, the name the frame drawer gives the blocks it
        // inserts. When the drawing has no such block, there is nothing to update.
        if (table->getAt(title, block, AcDb::kForWrite) == Acad::eOk) {
            AcDbBlockTableRecordIterator* it = nullptr;
            if (block->newIterator(it) == Acad::eOk) {
                // The ids are gathered first and erased after the iterator is gone, so the walk
                // does not run over a block that is changing.
                AcDbObjectIdArray old;
                for (; !it->done(); it->step()) {
                    AcDbObjectId id;
                    it->getEntityId(id);
                    old.append(id);
                }
                delete it;
                Tarvel::eraseEntities(old);
            }
            for (const AcDbObjectId& id : ids) {
                AcDbEntity* entity = nullptr;
                if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
                // The block gets copies, because the selected entities belong to another space and
                // are erased at the end.
                auto* copy = AcDbEntity::cast(entity->clone());
                entity->close();
                if (copy && block->appendAcDbEntity(copy) == Acad::eOk)
                    copy->close();
                else
                    delete copy;
            }
            // The copies keep their drawing coordinates, so the block's origin moves to the base
            // point. Existing references then show the content in the same position relative to
            // their insertion point as the saved file does.
            block->setOrigin(base);
            block->close();
        }
        table->close();
    }
    // Comes last, as the copies above are made from these entities.
    Tarvel::eraseEntities(ids);
    return true;
}
