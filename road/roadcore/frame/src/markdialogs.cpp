// The mark library dialogs and the mark chooser.
#include "roadcore/frame/markdialogs.h"

#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/framedialogs.h"

#include "doclock.h"
#include "sidedrawing.h"

#include "commonkit/fileutil.h"
#include "db/dbsymtb.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "hostui/hostwnd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

namespace {

constexpr const wchar_t* kMarkDlgCaption = L"Tarvel提示";
constexpr const wchar_t* kDialogName = L"BlockPub:CImportMarkDlg";
constexpr const wchar_t* kFileValue = L"m_strFileName";
using namespace platform::dialogstyle;
constexpr UINT kStatic = static_cast<UINT>(IDC_STATIC);

const platform::ResourceRegistration kMarkDlgResources({
    .dialogs =
        {{.id = CImportMarkDlg::IDD,
          .caption = L"导入标记",
          .style = kModal,
          .rect = {0, 0, 300, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kStatic, L"Static", L"文件:", kChild | SS_LEFT, {7, 9, 24, 10}},
               {CImportMarkDlg::IDC_FILE,
                L"Edit",
                L"",
                kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY,
                {33, 7, 206, 14}},
               {CImportMarkDlg::IDC_BROWSE,
                L"Button",
                L"浏览",
                kChild | WS_TABSTOP | BS_PUSHBUTTON,
                {243, 7, 50, 14}},
               {kStatic, L"Static", L"图块列表:", kChild | SS_LEFT, {7, 26, 60, 10}},
               {CImportMarkDlg::IDC_LIST,
                L"ListBox",
                L"",
                kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
                {7, 38, 130, 132}},
               {kStatic, L"Static", L"预览:", kChild | SS_LEFT, {145, 26, 40, 10}},
               {CImportMarkDlg::IDC_PREVIEW, L"Static", L"", kChild | SS_BLACKFRAME, {145, 38, 148, 132}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {186, 178, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {243, 178, 50, 14}}}},
         {.id = CSelectUnitMarkDlg::IDD,
          .caption = L"选择标记",
          .style = kModal,
          .rect = {0, 0, 300, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kStatic, L"Static", L"标记列表:", kChild | SS_LEFT, {7, 7, 60, 10}},
               {CSelectUnitMarkDlg::IDC_LIST,
                L"ListBox",
                L"",
                kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT,
                {7, 19, 130, 151}},
               {kStatic, L"Static", L"预览:", kChild | SS_LEFT, {145, 7, 40, 10}},
               {CSelectUnitMarkDlg::IDC_PREVIEW, L"Static", L"", kChild | SS_BLACKFRAME, {145, 19, 148, 151}},
               {CSelectUnitMarkDlg::IDC_IMPORT,
                L"Button",
                L"导入标记",
                kChild | WS_TABSTOP | BS_PUSHBUTTON,
                {7, 178, 50, 14}},
               {CSelectUnitMarkDlg::IDC_ADD,
                L"Button",
                L"添加标记",
                kChild | WS_TABSTOP | BS_PUSHBUTTON,
                {62, 178, 50, 14}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {186, 178, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {243, 178, 50, 14}}}}},
});

void FillNames(CListBox& list, AcDbDatabase* db) {
    list.ResetContent();
    CStringArray names;
    if (db == nullptr || !BlockPub::GetBlockNames(db, names)) return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        list.AddString(names[i]);
}

CString ItemText(const CListBox& list, int index) {
    CString text;
    if (index >= 0 && index < list.GetCount()) list.GetText(index, text);
    return text;
}

// Shows the named block of the side database in the preview, seen as the
// side database's active viewport looks; nothing without the database or
// the block.
void PreviewBlock(CGsPreviewCtrl& preview, std::unique_ptr<acgs::BlockDrawable>& shown, AcDbDatabase* db,
                  const CString& name) {
    if (AcGsView* view = preview.view()) view->eraseAll();
    shown.reset();
    if (db == nullptr) return;
    roadframe::DocWriteLock lock;
    AcGePoint3d upper, lower;
    BlockPub::Asdkaddblock(db, name, upper, lower);
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectId block;
    const bool found = !name.IsEmpty() && table->getAt(name, block) == Acad::eOk;
    table->close();
    if (!found) return;
    double height = 0, width = 0, twist = 0;
    AcGePoint3d centre;
    AcGeVector3d direction = AcGeVector3d::kZAxis;
    BlockPub::GetViewPortInfoByPath(db, height, width, centre, direction, twist, true);
    AcDbExtents box;
    box.addPoint(lower);
    box.addPoint(upper);
    preview.extents = box;
    preview.SetView(box, direction, twist);
    AcGsView* view = preview.view();
    if (view == nullptr) return;
    shown = std::make_unique<acgs::BlockDrawable>(block);
    view->add(shown.get(), preview.model());
    view->invalidate();
    view->update();
}

} // namespace

// ---------------------------------------------------------------------------
// CImportMarkDlg

BEGIN_MESSAGE_MAP(CImportMarkDlg, CAcUiDialog)
ON_BN_CLICKED(CImportMarkDlg::IDC_BROWSE, &CImportMarkDlg::OnBrowse)
ON_LBN_SELCHANGE(CImportMarkDlg::IDC_LIST, &CImportMarkDlg::OnSelchangeList)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CImportMarkDlg::CImportMarkDlg(CWnd* parent, HINSTANCE resources, const wchar_t* dialogName)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kMarkDlgResources.Module()),
      m_dialogName(dialogName != nullptr ? dialogName : kDialogName) {}

CImportMarkDlg::~CImportMarkDlg() {
    m_shown.reset();
    delete m_pDb;
}

void CImportMarkDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CImportMarkDlg::OnInitDialog() {
    SetDialogName(m_dialogName);
    CAcUiDialog::OnInitDialog();
    if (!GetDialogData(kFileValue, m_strFileName) || !KV::IsExist(m_strFileName)) m_strFileName.Empty();
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    m_preview.init(true);
    LoadFile();
    return TRUE;
}

void CImportMarkDlg::LoadFile() {
    SetDlgItemText(IDC_FILE, m_strFileName);
    PreviewBlock(m_preview, m_shown, nullptr, CString());
    delete m_pDb;
    m_pDb = roadframe::ReadSideDrawing(m_strFileName).release();
    FillNames(m_list, m_pDb);
    if (m_list.GetCount() == 0) return;
    m_list.SetCurSel(0);
    CString first = ItemText(m_list, 0);
    first.Trim();
    if (!first.IsEmpty()) PreviewBlock(m_preview, m_shown, m_pDb, ItemText(m_list, 0));
}

void CImportMarkDlg::OnBrowse() {
    CFileDialog dialog(TRUE, L"dwg", m_strFileName, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       L"图形(*.dwg)|*.dwg|", this);
    if (dialog.DoModal() != IDOK) return;
    m_strFileName = dialog.GetPathName();
    LoadFile();
}

void CImportMarkDlg::OnSelchangeList() {
    PreviewBlock(m_preview, m_shown, m_pDb, ItemText(m_list, m_list.GetCurSel()));
}

void CImportMarkDlg::OnOK() {
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetCheck(i) == BST_CHECKED) m_arrNames.Add(ItemText(m_list, i));
    EndDialog(IDOK);
}

void CImportMarkDlg::OnDestroy() {
    SetDialogData(kFileValue, m_strFileName);
    PreviewBlock(m_preview, m_shown, nullptr, CString());
    m_preview.clearAll();
    delete m_pDb;
    m_pDb = nullptr;
    CAcUiDialog::OnDestroy();
}

// ---------------------------------------------------------------------------
// CSelectUnitMarkDlg

BEGIN_MESSAGE_MAP(CSelectUnitMarkDlg, CAcUiDialog)
ON_LBN_SELCHANGE(CSelectUnitMarkDlg::IDC_LIST, &CSelectUnitMarkDlg::OnSelchangeList)
ON_LBN_DBLCLK(CSelectUnitMarkDlg::IDC_LIST, &CSelectUnitMarkDlg::OnDblclkList)
ON_BN_CLICKED(CSelectUnitMarkDlg::IDC_IMPORT, &CSelectUnitMarkDlg::OnImport)
ON_BN_CLICKED(CSelectUnitMarkDlg::IDC_ADD, &CSelectUnitMarkDlg::OnAdd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSelectUnitMarkDlg::CSelectUnitMarkDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kMarkDlgResources.Module()) {}

CSelectUnitMarkDlg::~CSelectUnitMarkDlg() {
    m_shown.reset();
    delete m_pDb;
}

void CSelectUnitMarkDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CSelectUnitMarkDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    m_preview.init(true);
    delete m_pDb;
    m_pDb = roadframe::ReadSideDrawing(m_strLibPath).release();
    // A library that is missing or does not read is an empty one, which
    // imported and new marks fill.
    if (m_pDb == nullptr) m_pDb = new AcDbDatabase(true, true);
    FillNames(m_list, m_pDb);
    CString current = m_strCurName;
    current.Trim();
    int selected = 0;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (ItemText(m_list, i).CompareNoCase(current) == 0) {
            selected = i;
            break;
        }
    if (m_list.GetCount() > 0) {
        m_list.SetCurSel(selected);
        Preview(selected);
    }
    return TRUE;
}

void CSelectUnitMarkDlg::Preview(int index) {
    PreviewBlock(m_preview, m_shown, m_pDb, ItemText(m_list, index));
}

void CSelectUnitMarkDlg::OnSelchangeList() {
    Preview(m_list.GetCurSel());
}

void CSelectUnitMarkDlg::OnOK() {
    m_strSelName = ItemText(m_list, m_list.GetCurSel());
    EndDialog(IDOK);
}

bool CSelectUnitMarkDlg::SaveLibrary() {
    const int saved = m_pDb != nullptr ? m_pDb->saveAs(m_strLibPath) : Acad::eNoDatabase;
    if (saved == Acad::eOk) return true;
    CString message;
    message.Format(L"\n 保存文件：%s时发生错误，错误原因：%d", m_strLibPath.GetString(), saved);
    acedGetAcadFrame()->MessageBox(message, kMarkDlgCaption, MB_OK | MB_ICONWARNING);
    return false;
}

void CSelectUnitMarkDlg::OnImport() {
    CStringArray chosen;
    CString importFile;
    {
        CAcModuleResourceOverride resources(kMarkDlgResources.Module());
        CImportMarkDlg dialog(this, nullptr, m_importDialogName);
        if (dialog.DoModal() != IDOK) return;
        chosen.Copy(dialog.m_arrNames);
        importFile = dialog.m_strFileName;
    }
    CStringArray anonymous, duplicates, fresh;
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
        const CString& name = chosen[i];
        if (name.Left(1) == L"*")
            anonymous.Add(name);
        else if (m_list.FindStringExact(-1, name) >= 0)
            duplicates.Add(name);
        else
            fresh.Add(name);
    }
    if (fresh.GetSize() > 0) {
        BlockPub::InsertBlockBtwDwg(importFile, fresh, m_pDb);
        // Marks the library file does not hold are not listed.
        if (SaveLibrary()) {
            for (INT_PTR i = 0; i < fresh.GetSize(); ++i)
                m_list.AddString(fresh[i]);
        }
    }
    if (duplicates.GetSize() == 0 && anonymous.GetSize() == 0) return;
    CString message;
    if (duplicates.GetSize() > 0) {
        message = L"存在重复的块:\n";
        for (INT_PTR i = 0; i < duplicates.GetSize(); ++i)
            message += (i > 0 ? L"\n" : L"") + duplicates[i];
    }
    if (anonymous.GetSize() > 0) {
        message += duplicates.GetSize() > 0 ? L"\n\n以下匿名块不能导入:\n" : L"以下匿名块不能导入:\n";
        for (INT_PTR i = 0; i < anonymous.GetSize(); ++i)
            message += (i > 0 ? L"\n" : L"") + anonymous[i];
    }
    MessageBox(message, kMarkDlgCaption, MB_OK | MB_ICONINFORMATION);
}

void CSelectUnitMarkDlg::OnAdd() {
    CString name;
    {
        CAcModuleResourceOverride resources(kMarkDlgResources.Module());
        for (;;) {
            CAskLibNameDlg ask(this);
            ask.m_nMode = CAskLibNameDlg::kBlockName;
            if (ask.DoModal() != IDOK) return;
            if (!BlockPub::IsBlockExist(m_strLibPath, ask.m_strName)) {
                name = ask.m_strName;
                break;
            }
            MessageBox(L"图块名称与已有图块重名，请重新输入！", kMarkDlgCaption, MB_OK | MB_ICONINFORMATION);
        }
    }
    BeginEditorCommand();
    const bool kept = BlockPub::AddBlockInDwg(name, m_pDb) && SaveLibrary();
    CompleteEditorCommand();
    if (!kept) return;
    const int index = m_list.AddString(name);
    m_list.SetCurSel(index);
    Preview(index);
}

void CSelectUnitMarkDlg::OnDestroy() {
    PreviewBlock(m_preview, m_shown, nullptr, CString());
    m_preview.clearAll();
    delete m_pDb;
    m_pDb = nullptr;
    CAcUiDialog::OnDestroy();
}

namespace BlockPub {

bool ShowSelectBlockDlg(CString& libraryPath, CString& blockName) {
    CAcModuleResourceOverride resources(kMarkDlgResources.Module());
    CSelectUnitMarkDlg dialog(acedGetAcadFrame());
    dialog.m_strLibPath = libraryPath;
    dialog.m_strCurName = blockName;
    if (dialog.DoModal() != IDOK) return false;
    libraryPath = dialog.m_strLibPath;
    blockName = dialog.m_strSelName;
    return true;
}

} // namespace BlockPub
