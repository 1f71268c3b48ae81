// The guide-arrow dialog: the chosen arrow and speed class kept in the
// host's dialog data, the arrow placed and turned by the user until a
// placing is cancelled.
#include "symbolshelf/markings/guidearrows.h"
#include "commonkit/inisetting.h"

#include "symbolshelf/gallery/galleryshow.h"

#include "commonkit/folders.h"
#include "drafting/cadvar.h"
#include "drafting/layerslide.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "ed/acdocman.h"

#include <cwchar>
#include <iterator>

namespace {

// Offers seven arrows as slide buttons and places the chosen one repeatedly. OnInitDialog loads
// the stored choice, Choose keeps the highlighted button, index and block name in step, and OnOK
// stores the choice and runs the placing loop before DoModal returns. PlaceGuideArrows builds a
// new dialog after each OK, so the choice passes from one showing to the next only through the
// host's dialog data.
constexpr const wchar_t* kArrowNames[] = {L"bx_dxjt1",   L"bx_dxjt2", L"bx_dxjt2_1", L"bx_dxjt3",
                                          L"bx_dxjt3_1", L"bx_dxjt4", L"bx_dxjt4_1"};
// An index stands for both a button and a name, so the two counts must agree; the order of the
// names must follow the button ids as well.
static_assert(std::size(kArrowNames) == CDXJTDlg::kArrowCount);

constexpr const wchar_t* kDialogName = L"roadglyph:CDXJTDlg";
constexpr const wchar_t* kArrowKey = L"nArrowType";
constexpr const wchar_t* kSpeedKey = L"nSpeedType";
constexpr const wchar_t* kPlacePrompt = L"\n 请点取导向箭头放置点:";
constexpr int kSpeedClasses = 3;
// The arrow layer's colour when the layer standard does not name it (white).
constexpr int kArrowLayerColour = 7;
// The scale a drawing without one is drawn at, and the one a block is
// drawn for.
constexpr int kUnitScale = 1000;

// The stored number, 0 when it is missing or outside [0, count).
int StoredChoice(const CAcUiDialog& dialog, const wchar_t* key, int count) {
    CString text;
    if (!dialog.GetDialogData(key, text)) return 0;
    const int value = KV::SettingInteger(text, 0, key);
    // The result is used as an array index, so the range matters: for the seven arrows a stored 6
    // is kept and a stored 7 becomes 0.
    return value >= 0 && value < count ? value : 0;
}

void StoreChoice(CAcUiDialog& dialog, const wchar_t* key, int value) {
    CString text;
    text.Format(L"%d", value);
    dialog.SetDialogData(key, text);
}

} // namespace

IMPLEMENT_DYNAMIC(CDXJTDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDXJTDlg, CAcUiDialog)
ON_BN_CLICKED(CDXJTDlg::IDC_SPEED_LOW, &CDXJTDlg::OnSpeedLow)
ON_BN_CLICKED(CDXJTDlg::IDC_SPEED_MIDDLE, &CDXJTDlg::OnSpeedMiddle)
ON_BN_CLICKED(CDXJTDlg::IDC_SPEED_HIGH, &CDXJTDlg::OnSpeedHigh)
ON_CONTROL_RANGE(BN_CLICKED, CDXJTDlg::IDC_ARROW_FIRST, CDXJTDlg::IDC_ARROW_FIRST + CDXJTDlg::kArrowCount - 1,
                 &CDXJTDlg::OnArrow)
END_MESSAGE_MAP()

CDXJTDlg::CDXJTDlg(CWnd* parent) : CAcUiDialog(IDD, parent, symbolshelf::ModuleInstance()) {
    // The pointers refer to the dialog's own slide members, so nothing has to be freed.
    for (int i = 0; i < kArrowCount; ++i)
        m_arrButtons[i] = &m_slides[i];
}

CDXJTDlg::~CDXJTDlg() = default;

const wchar_t* CDXJTDlg::ArrowName(int index) {
    return index >= 0 && index < kArrowCount ? kArrowNames[index] : L"";
}

CString CDXJTDlg::ArrowDrawing(int index) {
    CString folder;
    if (!KV::GetInstallDir(folder)) folder.Empty();
    // No separator is added here, so the folder has to end in one; without an installation folder
    // the path is relative.
    return folder + L"Commres\\Block\\" + ArrowName(index) + L".dwg";
}

CString CDXJTDlg::ArrowSlide(int index) {
    CString path;
    path.Format(L"%s\\%s.sld", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->SlideFileDir() : L"", ArrowName(index));
    return path;
}

void CDXJTDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    for (int i = 0; i < kArrowCount; ++i)
        DDX_Control(dx, IDC_ARROW_FIRST + i, m_slides[i]);
    // The radio group maps to 0, 1 and 2 in button order, the same values the click handlers set.
    DDX_Radio(dx, IDC_SPEED_LOW, m_nSpeedType);
}

BOOL CDXJTDlg::OnInitDialog() {
    // The name comes first because the stored values are read under it.
    SetDialogName(kDialogName);
    m_arrArrowNames.RemoveAll();
    for (const wchar_t* name : kArrowNames)
        m_arrArrowNames.Add(name);
    m_nArrowIndex = StoredChoice(*this, kArrowKey, kArrowCount);
    m_nSpeedType = StoredChoice(*this, kSpeedKey, kSpeedClasses);
    // The base call runs the data exchange: the speed class must be loaded before it to check the
    // right radio button, and the slides have their windows only after it.
    CAcUiDialog::OnInitDialog();
    for (int i = 0; i < kArrowCount; ++i) {
        m_arrButtons[i]->SetFileName(ArrowSlide(i));
        m_arrButtons[i]->SetBkColor(kPlainColour);
    }
    Choose(m_nArrowIndex);
    UpdateData(FALSE);
    return FALSE; // the chosen arrow has the focus
}

// The index must be within 0 to 6, as it is not checked here; StoredChoice and the message map's
// id range see to that.
void CDXJTDlg::Choose(int index) {
    // The old button is reset while m_nArrowIndex still names it.
    if (index != m_nArrowIndex) m_arrButtons[m_nArrowIndex]->SetBkColor(kPlainColour);
    m_arrButtons[index]->SetFocus();
    m_arrButtons[index]->SetBkColor(kChosenColour);
    m_nArrowIndex = index;
    m_strArrowName = m_arrArrowNames[index];
}

void CDXJTDlg::OnArrow(UINT id) {
    // Button 203 gives index 3, which is bx_dxjt3.
    Choose(static_cast<int>(id) - IDC_ARROW_FIRST);
}

void CDXJTDlg::OnSpeedLow() {
    m_nSpeedType = 0;
}

void CDXJTDlg::OnSpeedMiddle() {
    m_nSpeedType = 1;
}

void CDXJTDlg::OnSpeedHigh() {
    m_nSpeedType = 2;
}

BOOL CDXJTDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDBLCLK) {
        for (CSlide* button : m_arrButtons) {
            // The handle check keeps a button without a window from matching a message that has
            // none either.
            if (button->GetSafeHwnd() != nullptr && msg->hwnd == button->GetSafeHwnd()) {
                OnOK();
                return TRUE;
            }
        }
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CDXJTDlg::OnOK() {
    UpdateData(TRUE);
    StoreChoice(*this, kArrowKey, m_nArrowIndex);
    StoreChoice(*this, kSpeedKey, m_nSpeedType);
    // EndDialog only marks the modal loop as finished; DoModal returns after this method does, so
    // the members stay valid during the placing below.
    EndDialog(IDOK);

    int drawingScale = kUnitScale;
    if (!DL::GetDrawingScale(drawingScale)) drawingScale = kUnitScale;
    // A drawing scale of 500 with the middle class gives 500 / 1000 * 2 = 1.0. The cast keeps 500
    // / 1000 from becoming 0 in integer division.
    const double scale = static_cast<double>(drawingScale) / kUnitScale * (m_nSpeedType + 1);
    const CString drawing = ArrowDrawing(m_nArrowIndex);
    for (;;) {
        AcDbObjectId reference;
        // A result of 0 ends the placing; any other asks for a further arrow.
        if (BlockPub::InsertRotateBlock(drawing, kPlacePrompt, reference, 1, scale, scale, scale) == 0) break;
    }
}

namespace symbolshelf {

void PlaceGuideArrows() {
    KV::Set0();
    // A layer standard without the arrow layer still gets the arrows on it.
    if (!DL::MakeLayer(kArrowLayer, true)) KV::CreateLayer(kArrowLayer, L"Continuous", kArrowLayerColour, true);
    // The dialog's resources are in this module, so its handle stays pushed for all showings; the
    // loop's one exit leads to the matching pop and to Set1.
    acDocManager->pushResourceHandle(ModuleInstance());
    for (;;) {
        CDXJTDlg dialog(nullptr);
        if (dialog.DoModal() != IDOK) break;
    }
    acDocManager->popResourceHandle();
    KV::Set1();
}

} // namespace symbolshelf
