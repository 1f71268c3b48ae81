// The grade change point parameter form of the grade pulling drag.
#include "gradeworks/sketch/gcpparamdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/brokenchain.h"

#include "base/crt.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <array>
#include <utility>

namespace gradeworks::sketch {

namespace {

using Dlg = CInputGCPParamDlg;

// ParamCategory finds the category again by this caption, so creation and search must use the same
// text.
constexpr const wchar_t* kGcpParamCategory = L"拉坡参数";
constexpr const wchar_t* kGcpParamCaption = L"Tarvel提示";
// The form's distance from the cursor (pixels).
constexpr int kGcpParamCursorGap = 10;
// A radius this far below 0 is still no curve rather than a negative one.
constexpr double kGcpParamRadiusSlack = 1e-6;

// The template is built in code; its positions and sizes are dialog units, not pixels.
platform::ResourceTable GcpParamTemplate() {
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"",
                               .style = WS_POPUP,
                               .rect = {0, 0, 132, 130},
                               .fontName = L"MS Shell Dlg",
                               .fontSize = 8};
    d.controls.push_back(
        {IDOK, L"Button", L"确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {22, 109, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {75, 109, 50, 14}});
    // The group box is not visible. It marks the rectangle in which OnInitDialog creates the grid.
    d.controls.push_back({Dlg::IDC_GRID_FRAME, L"Button", L"拉坡参数", WS_CHILD | BS_GROUPBOX, {7, 7, 118, 101}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered once at namespace scope, so the constructor can hand its module to the base class for
// each form.
const platform::ResourceRegistration kGcpParamResources(GcpParamTemplate());

CString GcpParamNumber(double value) {
    return DL::ConvertDoubleToString(value, 3);
}

// The result is false in every case, so a check can show its message and refuse in one return
// statement.
bool GcpParamRefuse(CWnd& dialog, const CString& text) {
    ::MessageBox(dialog.GetSafeHwnd(), text, kGcpParamCaption, MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace

IMPLEMENT_DYNAMIC(CInputGCPParamDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CInputGCPParamDlg, CAcUiDialog)
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CInputGCPParamDlg::CInputGCPParamDlg(CWnd* parent, const CBrokenChain* chain)
    : CAcUiDialog(IDD, parent, kGcpParamResources.Module()), m_pChain(chain) {}

void CInputGCPParamDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRID_FRAME, m_frame);
}

// Changes the members alone, so it can be called before the window exists. The grid shows the
// values when WriteItems runs next.
void CInputGCPParamDlg::SetValues(const GcpDrawRecord& record) {
    m_dStake = record.m_dStake;
    m_dGroundElev = record.m_dGroundElev;
    m_dDesignElev = record.m_dDesignElev;
    m_dRadius = record.m_dRadius;
}

void CInputGCPParamDlg::SetGradeTexts(const CString& preLength, const CString& preGrade, const CString& nextLength,
                                      const CString& nextGrade) {
    m_strPreLen = preLength;
    m_strPreGrade = preGrade;
    m_strNextLen = nextLength;
    m_strNextGrade = nextGrade;
}

// Both limits are themselves allowed stakes; ValidateAndAccept adds a small tolerance on either
// side.
void CInputGCPParamDlg::SetStakeRange(double lowest, double highest) {
    m_dMinStake = lowest;
    m_dMaxStake = highest;
}

// Without a chain an empty one is used, so the stake takes the same path and gets the same
// formatting in both cases.
CString CInputGCPParamDlg::StakeText(double stake) const {
    const CBrokenChain plain;
    const CBrokenChain& chain = m_pChain != nullptr ? *m_pChain : plain;
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

BOOL CInputGCPParamDlg::OnInitDialog() {
    // The base call comes first because its data exchange attaches m_frame, whose rectangle is
    // read next.
    CAcUiDialog::OnInitDialog();
    CRect frame;
    m_frame.GetWindowRect(&frame);
    // The rectangle was read in screen coordinates, but the grid is created as a child and needs
    // client ones.
    ScreenToClient(&frame);
    m_grid.Create(frame, this, IDC_GRID);
    CXTPPropertyGridItem* category = m_grid.AddCategory(kGcpParamCategory);
    // The order is part of the contract: ValidateAndAccept reads children 0 to 3 by position,
    // while WriteItems finds them by id. A new row placed between them would shift what is
    // validated.
    const std::array<std::pair<UINT, const wchar_t*>, 4> values{{{ID_ITEM_STAKE, L"变坡点桩号"},
                                                                {ID_ITEM_GROUND, L"自然标高"},
                                                                {ID_ITEM_DESIGN, L"设计标高"},
                                                                {ID_ITEM_RADIUS, L"竖曲线半径"}}};
    for (const auto& [id, caption] : values) {
        CXTPPropertyGridItem* item = category->AddChildItem(new CXTPPropertyGridItem(caption));
        item->SetID(id);
        // The ground elevation is shown for information and cannot be edited.
        item->SetReadOnly(id == ID_ITEM_GROUND ? TRUE : FALSE);
    }
    category->Expand();
    WriteItems();
    // The modal form places itself once here; the floating one is placed by the jig's sampler as
    // the cursor moves.
    if (m_bModal) FollowCursor(m_bAbove);
    return TRUE;
}

// Gives null until the grid has a window, which lets the callers run before the form is created.
CXTPPropertyGridItem* CInputGCPParamDlg::ParamCategory() const {
    if (m_grid.GetSafeHwnd() == nullptr) return nullptr;
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i)
        if (m_grid.GetCategory(i)->GetCaption() == kGcpParamCategory) return m_grid.GetCategory(i);
    return nullptr;
}

void CInputGCPParamDlg::WriteItems() {
    CXTPPropertyGridItem* category = ParamCategory();
    if (category == nullptr) return;
    // The four value items are used without a test, so OnInitDialog has to add them before it
    // calls WriteItems.
    category->FindItem(ID_ITEM_STAKE)->SetValue(StakeText(m_dStake));
    category->FindItem(ID_ITEM_GROUND)->SetValue(GcpParamNumber(m_dGroundElev));
    category->FindItem(ID_ITEM_DESIGN)->SetValue(GcpParamNumber(m_dDesignElev));
    category->FindItem(ID_ITEM_RADIUS)->SetValue(GcpParamNumber(m_dRadius));
    // The four texts follow the values; an empty one is left out.
    for (UINT id = ID_ITEM_PRE_LENGTH; id <= ID_ITEM_NEXT_GRADE; ++id)
        if (CXTPPropertyGridItem* item = category->FindItem(id)) item->Remove();
    // The row order must follow the ids counted up from ID_ITEM_PRE_LENGTH, because the index into
    // this table is added to that id.
    const std::array<std::pair<const wchar_t*, const CString*>, 4> texts{{{L"前坡长", &m_strPreLen},
                                                                         {L"前坡度", &m_strPreGrade},
                                                                         {L"后坡长", &m_strNextLen},
                                                                         {L"后坡度", &m_strNextGrade}}};
    for (UINT i = 0; i < texts.size(); ++i) {
        if (texts[i].second->IsEmpty()) continue;
        CXTPPropertyGridItem* item =
            category->AddChildItem(new CXTPPropertyGridItem(texts[i].first, texts[i].second->GetString()));
        // The id comes from the table position, not from the number of rows added. With both
        // preceding texts empty, the next length still gets ID_ITEM_PRE_LENGTH + 2, and the
        // removal loop finds it again.
        item->SetID(ID_ITEM_PRE_LENGTH + i);
        item->SetReadOnly(TRUE);
    }
}

void CInputGCPParamDlg::ShowValues(const GcpDrawRecord& record, const CString& preLength, const CString& preGrade,
                                   const CString& nextLength, const CString& nextGrade) {
    SetValues(record);
    SetGradeTexts(preLength, preGrade, nextLength, nextGrade);
    WriteItems();
}

void CInputGCPParamDlg::FollowCursor(bool above) {
    // The side is remembered even without a window, so it can decide the placement once there is
    // one.
    m_bAbove = above;
    if (GetSafeHwnd() == nullptr) return;
    POINT at{};
    ::GetCursorPos(&at);
    CRect window;
    GetWindowRect(&window);
    // With the cursor at y 500 and a form 200 high, the top is 290 above the cursor or 510 below
    // it, leaving the gap of 10 either way.
    const int top = above ? at.y - kGcpParamCursorGap - window.Height() : at.y + kGcpParamCursorGap;
    // The form moves without being activated, so the keyboard focus stays where it was during the
    // drag.
    SetWindowPos(nullptr, at.x + kGcpParamCursorGap, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

INT_PTR CInputGCPParamDlg::DoModal() {
    // Set before the base call, because OnInitDialog and PostNcDestroy both read it while that
    // call is running.
    m_bModal = true;
    return CAcUiDialog::DoModal();
}

LRESULT CInputGCPParamDlg::OnNcHitTest(CPoint point) {
    CRect client;
    GetClientRect(&client);
    // The hit point arrives in screen coordinates, so the client rectangle is converted before the
    // comparison.
    ClientToScreen(&client);
    // The form is dragged by any point of it.
    if (client.PtInRect(point)) return HTCAPTION;
    return CAcUiDialog::OnNcHitTest(point);
}

// Fills the record field by field as the checks pass, so after a refusal it may be partly filled.
// The record counts only when the form closes with IDOK, which is when TypeValues reads it.
bool CInputGCPParamDlg::ValidateAndAccept(GcpDrawRecord& record) {
    CXTPPropertyGridItem* category = ParamCategory();
    if (category == nullptr) return true;
    const CString stakeText = category->GetChild(0)->GetValue();
    // With a filled chain the text is turned into a stake by the chain; otherwise it has to be a
    // plain number.
    const bool chained = m_pChain != nullptr && !m_pChain->IsEmpty();
    double stake = 0;
    if (chained)
        stake = m_pChain->GetRealStake(stakeText, false);
    else if (!ui::ReadTypedNumber(stakeText, stake))
        return GcpParamRefuse(*this, L"桩号请输入数字。");
    const double step = DL::GetDoublePrec(-1);
    // One precision step of slack lets a limit that was rounded for display be typed back. With a
    // step of 0.01 and a range of 100 to 200, 99.995 passes and 99.98 is refused.
    if (stake < m_dMinStake - step || stake > m_dMaxStake + step) {
        CString text;
        text.Format(L"您输入的桩号(=%.3f)超出了允许的桩号范围(%.3f~%.3f)，请检查。", stake, m_dMinStake, m_dMaxStake);
        return GcpParamRefuse(*this, text);
    }
    record.m_dStake = stake;
    if (!ui::ReadTypedNumber(category->GetChild(1)->GetValue(), record.m_dGroundElev))
        return GcpParamRefuse(*this, L"地面标高请输入数字。");
    if (!ui::ReadTypedNumber(category->GetChild(2)->GetValue(), record.m_dDesignElev))
        return GcpParamRefuse(*this, L"设计标高请输入数字。");
    double radius = 0;
    if (!ui::ReadTypedNumber(category->GetChild(3)->GetValue(), radius))
        return GcpParamRefuse(*this, L"竖曲线半径请输入数字。");
    // A tiny negative value passes and is stored as it is; ApplyCurrentPoint treats it as no typed
    // radius.
    if (radius < -kGcpParamRadiusSlack) return GcpParamRefuse(*this, L"竖曲线半径必须为正。");
    // The jig sets this limit from MaxTypedRadius, where a very large number stands for no limit.
    if (radius > m_dMaxRadius) {
        CString text;
        text.Format(L"您输入的竖曲线半径(=%.3f)超出了最大竖曲线半径(=%.3f)，请检查。", radius, m_dMaxRadius);
        return GcpParamRefuse(*this, text);
    }
    record.m_dRadius = radius;
    return true;
}

void CInputGCPParamDlg::OnOK() {
    // After a refusal the base method is not called, so the form stays open with the typed texts.
    if (ValidateAndAccept(m_recResult)) CAcUiDialog::OnOK();
}

void CInputGCPParamDlg::PostNcDestroy() {
    CAcUiDialog::PostNcDestroy();
    // The floating form is the jig's only while its window lives.
    if (!m_bModal) delete this;
}

} // namespace gradeworks::sketch
