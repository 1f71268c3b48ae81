// The wall design input files dialog.
#include "sectionwork/wallelev/predatadlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"

#include <algorithm>
#include <iterator>

namespace {

using D = CDtqPreDataDlg;

// One row drives the layout, the initial text, the browse button and the reading back on OK. A new
// row also needs a case in Field, whose result is used without a null check.
struct PreDataRow {
    int edit;
    const wchar_t* label;
    int button;           // 0: no browse button (the drag step)
    const wchar_t* ext;   // the browse dialog's default extension
    // Alternates shown text and file pattern, separated by bars.
    const wchar_t* filter;
    bool dlPrjDir;        // starts in DL::GetCurPrjDir's folder (else the application's)
};

// In the dialog's order, top to bottom.
constexpr PreDataRow kPreDataRows[] = {
    {D::IDC_PD_STEP, L"拖动步长", 0, nullptr, nullptr, false},
    {D::IDC_PD_BGHN, L"*横断自然标高", D::IDC_PD_BROWSE_BGHN, L"bghn",
     L"横断面自然标高数据文件(*.bghn)|*.bghn|Excel文件(*.xls)|*.xls|", false},
    {D::IDC_PD_BGS, L"*设计标高", D::IDC_PD_BROWSE_BGS, L"bgs",
     L"横断面设计标高数据文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", false},
    {D::IDC_PD_HDM, L"*横断面定义", D::IDC_PD_BROWSE_HDM, L"hdm",
     L"标准土方断面数据文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|", false},
    {D::IDC_PD_MDB, L"*挡墙尺寸库", D::IDC_PD_BROWSE_MDB, L"mdb", L"挡墙尺寸库文件(*.mdb)|*.mdb|", false},
    {D::IDC_PD_SPD, L"*边坡定义", D::IDC_PD_BROWSE_SPD, L"spd", L"边坡参数定义文件(*.spd)|*.spd|", false},
    {D::IDC_PD_CG, L"超高文件", D::IDC_PD_BROWSE_CG, L"cg", L"超高数据文件(*.cg)|*.cg|Excel文件(*.xls)|*.xls|", false},
    {D::IDC_PD_HTHN, L"换土层文件", D::IDC_PD_BROWSE_HTHN, L"hthn",
     L"换土层厚度定义文件(*.hth,*.hthn)|*.hth;*.hthn|Excel文件(*.xls)|*.xls|", true},
    {D::IDC_PD_JK, L"加宽文件", D::IDC_PD_BROWSE_JK, L"jk", L"加宽数据文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", false},
    {D::IDC_PD_DTQLM, L"立面结果文件", D::IDC_PD_BROWSE_DTQLM, L"dtqLM",
     L"挡土墙立面结果文件(*.dtqLM)|*.dtqLM|", false},
    {D::IDC_PD_HDR, L"放坡结果文件", D::IDC_PD_BROWSE_HDR, L"hdr", L"放坡结果数据文件(*.hdr)|*.hdr|", false},
    {D::IDC_PD_DL, L"断链文件", D::IDC_PD_BROWSE_DL, L"dl", L"断链文件(*.dl)|*.dl|", false},
};

// The required files in the order they are checked, with their messages.
constexpr struct {
    // Must also be an id that Field knows. The order here decides which message comes first when
    // several files are missing.
    int edit;
    const wchar_t* message;
} kPreDataRequired[] = {
    {D::IDC_PD_BGHN, L"自然标高文件不存在!"}, {D::IDC_PD_BGS, L"设计标高文件不存在!"},
    {D::IDC_PD_HDM, L"横断面文件不存在!"},   {D::IDC_PD_SPD, L"边坡定义文件不存在!"},
    {D::IDC_PD_MDB, L"挡墙尺寸文件不存在!"},
};

// Lays out the controls by walking kPreDataRows, so the row order there is the order on screen and
// the tab order.
platform::ResourceTable PreDataTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = D::IDD,
                               .caption = L"挡土墙前提数据",
                               .style = kModal,
                               .rect = {0, 0, 300, 214},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Rows are 16 units apart, the first at 7 and the second at 23; the twelve rows leave y at 199
    // for the buttons. The dialog's height is a fixed number above and does not grow with the
    // table.
    short y = 7;
    for (const PreDataRow& row : kPreDataRows) {
        // The labels share one id because nothing looks them up later. The 2 units bring the text
        // level with the field.
        d.controls.push_back({0xFFFF, L"Static", row.label, kChild, {7, static_cast<short>(y + 2), 60, 8}});
        // A row without a browse button holds a short value, so its field is 60 units wide instead
        // of 200.
        d.controls.push_back({static_cast<UINT>(row.edit), L"Edit", L"", kEdit, {70, y, static_cast<short>(row.button != 0 ? 200 : 60), 12}});
        if (row.button != 0)
            d.controls.push_back({static_cast<UINT>(row.button), L"Button", L"…", kButton, {274, y, 18, 12}});
        y = static_cast<short>(y + 16);
    }
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {170, static_cast<short>(y + 2), 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {230, static_cast<short>(y + 2), 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The row table is constexpr, so it is ready before this static initialiser walks it.
const platform::ResourceRegistration kPreDataResources(PreDataTemplate());

} // namespace

// The range handler catches ids that lie numerically between its two bounds, so the id of a
// further browse button has to fall inside them to reach OnBrowse.
BEGIN_MESSAGE_MAP(CDtqPreDataDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, CDtqPreDataDlg::IDC_PD_BROWSE_BGS, CDtqPreDataDlg::IDC_PD_BROWSE_DL,
                 &CDtqPreDataDlg::OnBrowse)
END_MESSAGE_MAP()

CDtqPreDataDlg::CDtqPreDataDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Maps an edit control to the member behind it, letting the loops below treat all rows alike.
// Unknown ids give null, which the callers do not test, so pass just ids from the tables.
CString* CDtqPreDataDlg::Field(int editId) {
    switch (editId) {
    case IDC_PD_STEP: return &m_strStep;
    case IDC_PD_BGHN: return &m_strBghn;
    case IDC_PD_BGS: return &m_strBgs;
    case IDC_PD_HDM: return &m_strHdm;
    case IDC_PD_MDB: return &m_strMdb;
    case IDC_PD_SPD: return &m_strSpd;
    case IDC_PD_CG: return &m_strCg;
    case IDC_PD_HTHN: return &m_strHthn;
    case IDC_PD_JK: return &m_strJk;
    case IDC_PD_DTQLM: return &m_strDtqLM;
    case IDC_PD_HDR: return &m_strHdr;
    case IDC_PD_DL: return &m_strDl;
    default: return nullptr;
    }
}

BOOL CDtqPreDataDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const PreDataRow& row : kPreDataRows)
        SetDlgItemText(row.edit, *Field(row.edit));
    return TRUE;
}

// Finds the row by its button id and puts the chosen path into that row's edit control. The member
// behind it is not touched until OnOK.
void CDtqPreDataDlg::OnBrowse(UINT id) {
    const PreDataRow* row = std::find_if(std::begin(kPreDataRows), std::end(kPreDataRows),
                                         [id](const PreDataRow& r) { return r.button == static_cast<int>(id); });
    if (row == std::end(kPreDataRows)) return;
    CString current;
    GetDlgItemText(row->edit, current);
    CString folder;
    if (row->dlPrjDir) {
        // Without a project folder the initial directory is left empty, and the system's file
        // dialog picks its own.
        if (!DL::GetCurPrjDir(folder)) folder.Empty();
    } else if (g_pVorlAppInfo != nullptr) {
        folder = g_pVorlAppInfo->CurPrjDir();
    }
    // OFN_NOCHANGEDIR keeps browsing from changing the process's current directory.
    // OFN_FILEMUSTEXIST covers just files picked here; a path typed into the field is tested in
    // OnOK.
    CFileDialog dialog(TRUE, row->ext, current, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, row->filter,
                       this);
    // The structure keeps a bare pointer, so folder must stay alive and unchanged until DoModal
    // returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() == IDOK) SetDlgItemText(row->edit, dialog.GetPathName());
}

// Reads all the fields into the members first, trimmed, because the checks work on the members.
// The first required file that is empty or missing is reported and keeps the dialog open; the
// other rows are not checked.
void CDtqPreDataDlg::OnOK() {
    for (const PreDataRow& row : kPreDataRows) {
        CString text;
        GetDlgItemText(row.edit, text);
        *Field(row.edit) = text.Trim();
    }
    for (const auto& required : kPreDataRequired) {
        const CString& path = *Field(required.edit);
        if (path.IsEmpty() || !KV::IsExist(path)) {
            KV::ShowMessage(required.message, L"");
            return;
        }
    }
    CDialog::OnOK();
}
