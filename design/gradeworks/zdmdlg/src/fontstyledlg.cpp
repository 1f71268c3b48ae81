// "定制文字标注样式": the two grids, their check, the kept values.
#include "gradeworks/zdmdlg/fontstyledlg.h"

#include "roadcore/frame/numlists.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "editorkit/edutil.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

namespace {

using FontStyleDlg = CCustomizeDimFontStyleDlg;
// The name under which the settings are stored. PrepareDialogData and OnInitDialog both use it, so
// the values are the same whether the dialog is shown or only used for loading. A different name
// would lose sight of values already saved.
constexpr const wchar_t* kFontStyleDialogName = L"gradeworks:CCustomizeDimFontStyleDlg";

// Registered by a static object's constructor, so the template is there before any dialog is
// created. The two group boxes also mark the places of the grids, which are not in the template
// because OnInitDialog creates them at run time.
const platform::ResourceRegistration kFontStyleResources({
    .dialogs = {{.id = FontStyleDlg::IDD,
                 .caption = L"定制文字标注样式",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 208, 144},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {IDOK, L"Button", L"确定", platform::dialogstyle::kButton | BS_DEFPUSHBUTTON, {97, 123, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", platform::dialogstyle::kButton, {151, 123, 50, 14}},
                     {FontStyleDlg::IDC_GROUND_BOX, L"Button", L"自然线文字", WS_CHILD | BS_GROUPBOX, {7, 7, 95, 114}},
                     {FontStyleDlg::IDC_DESIGN_BOX, L"Button", L"设计线文字", WS_CHILD | BS_GROUPBOX, {106, 7, 95, 114}},
                 }}},
});

// One line's fields of the record: the grids' rows in order.
struct FontStyleLine {
    const wchar_t* category;
    const wchar_t* textDescription;
    // Pointers to members let the same loops fill and read both grids: a line supplies the fields,
    // and the record is chosen where they are applied.
    CString gradeworks::DimFontStyle::* text;
    CString gradeworks::DimFontStyle::* style;
    double gradeworks::DimFontStyle::* angle;
    double gradeworks::DimFontStyle::* height;
};
// The ground line uses the fields ending in N and the design line those ending in D. A mix-up here
// would show and save one line's values under the other.
constexpr FontStyleLine kFontStyleGround{L"自然线",
                                         L"自然线标注文字内容",
                                         &gradeworks::DimFontStyle::m_strNatureLine,
                                         &gradeworks::DimFontStyle::m_strFontStyleN,
                                         &gradeworks::DimFontStyle::m_dAngleN,
                                         &gradeworks::DimFontStyle::m_dTextHightN};
constexpr FontStyleLine kFontStyleDesign{L"设计线",
                                         L"设计线标注文字内容",
                                         &gradeworks::DimFontStyle::m_strDesignLine,
                                         &gradeworks::DimFontStyle::m_strFontStyleD,
                                         &gradeworks::DimFontStyle::m_dAngleD,
                                         &gradeworks::DimFontStyle::m_dTextHightD};

// The store's keys: the member names, strings first.
struct FontStyleKey {
    const wchar_t* key;
    // Exactly one of the two pointers is set in each entry. LoadStyle and SaveStyle test this one,
    // and when it is null they use the number field without a further check.
    CString gradeworks::DimFontStyle::* text;
    double gradeworks::DimFontStyle::* real;
};
// The key strings are what is stored, so they must stay as they are even if a member is renamed,
// or saved values are no longer found. A new field needs an entry here to be kept.
constexpr FontStyleKey kFontStyleKeys[] = {
    {L"m_strNatureLine", &gradeworks::DimFontStyle::m_strNatureLine, nullptr},
    {L"m_strDesignLine", &gradeworks::DimFontStyle::m_strDesignLine, nullptr},
    {L"m_strFontStyleN", &gradeworks::DimFontStyle::m_strFontStyleN, nullptr},
    {L"m_strFontStyleD", &gradeworks::DimFontStyle::m_strFontStyleD, nullptr},
    {L"m_dAngleN", nullptr, &gradeworks::DimFontStyle::m_dAngleN},
    {L"m_dAngleD", nullptr, &gradeworks::DimFontStyle::m_dAngleD},
    {L"m_dTextHightN", nullptr, &gradeworks::DimFontStyle::m_dTextHightN},
    {L"m_dTextHightD", nullptr, &gradeworks::DimFontStyle::m_dTextHightD},
};

// The smallest text size accepted.
constexpr double kFontStyleMinHeight = 1e-6;

// Adds one row and returns it, so the caller can go on to set choices or flags.
CXTPPropertyGridItem* FontStyleRow(CXTPPropertyGridItem* category, UINT id, const wchar_t* caption,
                                   const CString& value, const wchar_t* description) {
    CXTPPropertyGridItem* item = category->AddChildItem(new CXTPPropertyGridItem(caption, value));
    item->SetID(id);
    item->SetDescription(description);
    return item;
}

// Finds a category by its exact caption and returns null when there is none, as with a grid that
// was never filled.
CXTPPropertyGridItem* FontStyleCategory(CXTPPropertyGrid& grid, const wchar_t* caption) {
    for (int i = 0; i < grid.GetCategoryCount(); ++i)
        if (grid.GetCategory(i)->GetCaption() == caption) return grid.GetCategory(i);
    return nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CCustomizeDimFontStyleDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCustomizeDimFontStyleDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCustomizeDimFontStyleDlg::OnAcadKeepFocus)
ON_WM_PAINT()
END_MESSAGE_MAP()

CCustomizeDimFontStyleDlg::CCustomizeDimFontStyleDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : platform::ThisModule()) {}

void CCustomizeDimFontStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GROUND_BOX, m_groundBox);
    DDX_Control(dx, IDC_DESIGN_BOX, m_designBox);
}

// Returning TRUE tells AutoCAD to leave the focus in this dialog instead of taking it back to the
// drawing window.
LRESULT CCustomizeDimFontStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Paint messages can come before the grids exist, and a grid may have failed to be created, hence
// the handle checks. Default then does the standard painting, which also marks the window as
// painted. Without it, Windows would keep sending the message.
void CCustomizeDimFontStyleDlg::OnPaint() {
    if (m_groundGrid.GetSafeHwnd() != nullptr) m_groundGrid.RedrawControl();
    if (m_designGrid.GetSafeHwnd() != nullptr) m_designGrid.RedrawControl();
    Default();
}

// For callers that load the style without opening the window, so OnInitDialog never runs to set
// the name.
void CCustomizeDimFontStyleDlg::PrepareDialogData() {
    SetDialogName(kFontStyleDialogName);
}

// Overwrites only the fields that have a stored value, so the record passed in supplies the
// defaults and must be initialised beforehand.
void CCustomizeDimFontStyleDlg::LoadStyle(gradeworks::DimFontStyle& style) const {
    for (const FontStyleKey& key : kFontStyleKeys) {
        CString value;
        if (!GetDialogData(key.key, value)) continue;
        if (key.text != nullptr)
            style.*key.text = value;
        else
            style.*key.real = KV::SettingNumber(value, style.*key.real, GetDialogKey() + L"\\" + key.key);
    }
}

// Writes every key, including unchanged ones. Numbers go through the same conversion the grid rows
// are shown with.
void CCustomizeDimFontStyleDlg::SaveStyle(const gradeworks::DimFontStyle& style) {
    for (const FontStyleKey& key : kFontStyleKeys)
        SetDialogData(key.key, key.text != nullptr ? style.*key.text : DL::ConvertDoubleToString(style.*key.real, 3));
}

// Adds the names of the text styles in the working drawing. False means there is no drawing or the
// table could not be read to the end, in which case names may already hold part of the list.
bool CCustomizeDimFontStyleDlg::ListTextStyles(CStringArray& names) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (db == nullptr || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbTextStyleTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) != Acad::eOk) {
        // The table is already open at this point, so it must be closed on this path too. An
        // object left open for reading blocks later attempts to open it for writing.
        table->close();
        return false;
    }
    bool read = true;
    for (; !it->done(); it->step()) {
        AcDbTextStyleTableRecord* record = nullptr;
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) {
            // Leaves the loop rather than the function, so that the iterator and the table are
            // still released below.
            read = false;
            break;
        }
        const wchar_t* name = nullptr;
        // The name points into the record, so it is copied into the array before the record is
        // closed.
        if (record->getName(name) == Acad::eOk && name != nullptr) names.Add(name);
        record->close();
    }
    delete it;
    table->close();
    return read;
}

// Loads the stored style, then builds both grids with the same loop. The style names must be
// listed first, as they become the choices of the style rows.
BOOL CCustomizeDimFontStyleDlg::OnInitDialog() {
    SetDialogName(kFontStyleDialogName);
    CAcUiDialog::OnInitDialog();
    LoadStyle(m_style);
    CStringArray styles;
    // Without the style names no grid is created. OnPaint checks the handles for this case.
    if (!ListTextStyles(styles)) return FALSE;
    CString current;
    Tarvel::getSysVar(L"textstyle", current);
    struct GridOf {
        CXTPPropertyGrid& grid;
        UINT box;
        UINT id;
        const FontStyleLine& line;
    };
    for (const GridOf& g : {GridOf{m_groundGrid, IDC_GROUND_BOX, IDC_GROUND_GRID, kFontStyleGround},
                            GridOf{m_designGrid, IDC_DESIGN_BOX, IDC_DESIGN_GRID, kFontStyleDesign}}) {
        CRect box;
        // The grid takes the place of its group box. The rectangle comes in screen coordinates and
        // must be converted, because Create expects those of the parent's client area.
        if (CWnd* group = GetDlgItem(g.box)) {
            group->GetWindowRect(&box);
            ScreenToClient(&box);
        }
        g.grid.ShowHelp(TRUE);
        if (!g.grid.Create(box, this, g.id)) continue;
        g.grid.ResetContent();
        CXTPPropertyGridItem* category = g.grid.AddCategory(g.line.category);
        // The rows are added in the order text, style, angle, height. ReadGrids fetches them by
        // index 0 to 3, so a new or moved row must be changed there as well.
        FontStyleRow(category, kRowText, L"内容", m_style.*g.line.text, g.line.textDescription);
        const CString& kept = m_style.*g.line.style;
        CXTPPropertyGridItem* style = FontStyleRow(category, kRowStyle, L"字体样式", L"", L"选择字体样式");
        for (INT_PTR i = 0; i < styles.GetSize(); ++i)
            style->GetConstraints()->AddConstraint(styles[i]);
        style->SetFlags(xtpGridItemHasComboButton);
        // The saved style may not exist in this drawing. In that case the current text style is
        // shown instead, so the row starts with a usable name. The search needs the choices added
        // above.
        style->SetValue(style->GetConstraints()->FindConstraint(kept) >= 0 ? kept : current);
        FontStyleRow(category, kRowAngle, L"旋转角度", DL::ConvertDoubleToString(m_style.*g.line.angle, 3),
                     L"输入文字旋转角度");
        FontStyleRow(category, kRowHeight, L"文字大小", DL::ConvertDoubleToString(m_style.*g.line.height, 3),
                     L"输入文字大小");
        category->Expand();
    }
    return TRUE;
}

// Copies the grids into the record and stops with a warning at the first bad number. Fields are
// written as they are read, so after a false return the record may be partly updated. OnOK saves
// nothing in that case, and the next OK reads all the rows again.
bool CCustomizeDimFontStyleDlg::ReadGrids(gradeworks::DimFontStyle& style) {
    // Always returns false, so a failed check can warn and leave in a single statement.
    const auto warn = [this](const wchar_t* text) {
        ::MessageBox(GetSafeHwnd(), text, L"Tarvel提示", MB_OK | MB_ICONWARNING);
        return false;
    };
    for (const auto& [grid, line] : {std::pair<CXTPPropertyGrid*, const FontStyleLine*>{&m_groundGrid, &kFontStyleGround},
                                     std::pair<CXTPPropertyGrid*, const FontStyleLine*>{&m_designGrid, &kFontStyleDesign}}) {
        CXTPPropertyGridItem* category = FontStyleCategory(*grid, line->category);
        // A grid that was not filled is skipped, and its fields keep the loaded values.
        if (category == nullptr) continue;
        if (CXTPPropertyGridItem* row = category->GetChild(0)) style.*line->text = row->GetValue();
        if (CXTPPropertyGridItem* row = category->GetChild(1)) style.*line->style = row->GetValue();
        if (CXTPPropertyGridItem* row = category->GetChild(2)) {
            if (!ui::ReadTypedNumber(row->GetValue(), style.*line->angle)) return warn(L"旋转角度请输入数字");
        }
        if (CXTPPropertyGridItem* row = category->GetChild(3)) {
            // The height is read into a local first, so a value that is not positive never reaches
            // the record. With the limit of 1e-6, both 0 and -3 are refused, while 0.5 passes.
            double height = 0;
            if (!ui::ReadTypedNumber(row->GetValue(), height)) return warn(L"文字大小请输入数字");
            if (height < kFontStyleMinHeight) return warn(L"文字大小必须为正");
            style.*line->height = height;
        }
    }
    return true;
}

// A failed check leaves the dialog open for correction. The values are stored only here, so Cancel
// keeps the earlier ones.
void CCustomizeDimFontStyleDlg::OnOK() {
    if (!ReadGrids(m_style)) return;
    SaveStyle(m_style);
    EndDialog(IDOK);
}

namespace gradeworks {

// Gives the stored label style without showing the dialog. Fields with no stored value keep the
// defaults of a new DimFontStyle.
DimFontStyle LoadSavedLabelStyle() {
    DimFontStyle style;
    CCustomizeDimFontStyleDlg dialog;
    dialog.PrepareDialogData();
    dialog.LoadStyle(style);
    return style;
}

} // namespace gradeworks
