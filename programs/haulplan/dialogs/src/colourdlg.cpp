/*
 * Shows the model's drawing colours as text cells, lets the user replace them through the colour
 * chooser and writes them back on OK. Opening the dialog copies the model's colours into members;
 * a click then changes the cell and the matching member together, so the model stays untouched
 * until OnOK. The display mode is asked of the model at each step and decides whether the total or
 * the class colours are in play.
 */
#include "haulplan/dialogs/colourdlg.h"
#include "commonkit/rowfile.h"

#include "tablerows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"

#include <cwchar>

namespace {

using namespace platform::dialogstyle;

const platform::ResourceRegistration kColourResources({
    .dialogs = {{.id = CSysColorSettingDlg::IDD,
                 .caption = L"颜色设置",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 236, 155},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CSysColorSettingDlg::IDC_LIST, L"SysListView32", L"", kReportList, {7, 7, 222, 121}},
                              {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {56, 134, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kButton, {131, 134, 50, 14}}}}},
});

constexpr int kTotalMode = 1;
constexpr const wchar_t* kClassNames[6] = {L"松土", L"普通土", L"硬土", L"软石", L"次坚石", L"坚石"};

// The cell text is also the input of ColourOfText, so the two formats must change together.
CString ColourText(COLORREF colour) {
    CString text;
    text.Format(L"(%d, %d, %d)", static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                static_cast<int>(GetBValue(colour)));
    return text;
}

// The colour of a text written as "(%d, %d, %d)".
COLORREF ColourOfText(const CString& text) {
    // The three whole numbers the dialog wrote (a part that is none: 0).
    int parts[3] = {0, 0, 0};
    CString inner = text;
    // For "(255, 128, 0)" this leaves "255, 128, 0"; the loop then cuts at the commas, and the
    // last part, having none after it, sets start to -1 and ends the loop.
    inner.Trim(L"() ");
    for (int k = 0, start = 0; k < 3 && start >= 0; ++k) {
        const int comma = inner.Find(L',', start);
        CString part = comma >= 0 ? inner.Mid(start, comma - start) : inner.Mid(start);
        part.Trim();
        KV::ReadWholeInt(part, parts[k]);
        start = comma >= 0 ? comma + 1 : -1;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

} // namespace

BEGIN_MESSAGE_MAP(CSysColorSettingDlg, CDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSysColorSettingDlg::IDC_LIST, &CSysColorSettingDlg::OnBeginEdit)
END_MESSAGE_MAP()

CSysColorSettingDlg::CSysColorSettingDlg(CAllocationManager* model, CWnd* parent)
    : CDialog(IDD, parent), m_model(model) {}

void CSysColorSettingDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CSysColorSettingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_model == nullptr) return TRUE;
    haulplan::SetUpTableList(m_list);
    m_list.InsertColumn(0, L"土石种类", LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, L"颜色", LVCFMT_LEFT, 180);
    m_list.SetIsColorColumn(1, 1);
    if (m_model->GetDisplayMode() == kTotalMode) {
        m_totalColour = m_model->GetTotalColour();
        m_list.InsertItem(0, L"总计");
        m_list.SetItemText(0, 1, ColourText(m_totalColour));
        return TRUE;
    }
    m_classColours = m_model->GetClassColours();
    for (int k = 0; k < 6; ++k) {
        m_list.InsertItem(k, kClassNames[k]);
        m_list.SetItemText(k, 1, ColourText(m_classColours[static_cast<std::size_t>(k)]));
    }
    return TRUE;
}

void CSysColorSettingDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const haulplan::EditedCell cell = haulplan::CellOf(header);
    const int row = cell.row;
    if (m_model == nullptr || cell.column != 1) return;
    // The chooser starts from the cell rather than from a member, which serves both modes with the
    // same line.
    CColorDialog chooser(ColourOfText(m_list.GetItemText(row, 1)), 0, this);
    if (chooser.DoModal() != IDOK) return;
    const COLORREF colour = chooser.GetColor();
    m_list.SetItemText(row, 1, ColourText(colour));
    // The cell is only the display; OnOK reads the members, so the choice has to be stored here
    // too. The row test keeps the index within the six classes.
    if (m_model->GetDisplayMode() == kTotalMode)
        m_totalColour = colour;
    else if (row >= 0 && row < 6)
        m_classColours[static_cast<std::size_t>(row)] = colour;
}

void CSysColorSettingDlg::OnOK() {
    if (m_model != nullptr) {
        // SetClassColours takes both sets at once. The set that was not shown comes from the model
        // itself, because its member was never loaded and still holds zeros, which would turn
        // those colours black.
        if (m_model->GetDisplayMode() == kTotalMode)
            m_model->SetClassColours(m_model->GetClassColours(), m_totalColour);
        else
            m_model->SetClassColours(m_classColours, m_model->GetTotalColour());
    }
    CDialog::OnOK();
}
