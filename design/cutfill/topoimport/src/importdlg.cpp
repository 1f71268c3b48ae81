// The topographic data import: the dialog's template and menu, the layers
// of the chosen file, the import types of the rows, the copy of the chosen
// entities (with the X and Y swap) and their move to the terrain layers.
#include "cutfill/topoimport/importdlg.h"
#include "cutfill/topoimport/surveyfile.h"

#include "roadcore/frame/dbbasics.h"
#include "roadstore/htmlview.h"
#include "roadstore/progressbar.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "drafting/layerslide.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/rxevent.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"
#include "win/resource.h"

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using Dlg = CImportTopographyDataDlg;

// Builds the import dialog in code and carries the chosen survey layers into the working drawing.
// Opening a file fills the list, and the text in a row's type column then decides whether and how
// that layer is imported. On OK the survey is read again, its entities are sorted into ones to
// clone and contours already converted, and both groups are brought in with X and Y swapped if
// asked. A list of row numbers runs parallel to the new entities, so that the last step can look
// up each one's type and set its layer. Row numbers are the link throughout, so the list must not
// be refilled or reordered during an import.
constexpr const wchar_t* kImportCaption = L"Tarvel提示";
constexpr int kTipMilliseconds = 4000;
// The smallest elevation range the check takes: a minimum must lie at
// least this below the maximum.
constexpr double kLeastElevationRange = 0.0001;
constexpr const wchar_t* kPointLayer = L"PP-DX-PT";
constexpr const wchar_t* kContourLayer = L"PP-DX-DGXZ";

// Labels and the group frame share the id 0xFFFF because no code looks them up. The path box is
// read-only, so a path gets there only through the file dialog.
platform::ResourceTable ImportResources() {
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"地形数据导入",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 260, 220},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kReportList;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Static", L"dwg文件:", kChild, {7, 9, 34, 8});
    add(Dlg::IDC_PATH, L"Edit", L"", kEdit | ES_READONLY, {42, 7, 170, 12});
    add(Dlg::IDC_OPEN, L"Button", L"打开", kButton, {216, 6, 36, 14});
    add(Dlg::IDC_SWAP_XY, L"Button", L"交换XY坐标", kCheck, {7, 24, 80, 10});
    add(0xFFFF, L"Button", L"", kGroup, {7, 36, 246, 26});
    add(Dlg::IDC_ELEV_CHECK, L"Button", L"高程检查", kCheck, {13, 46, 50, 10});
    add(0xFFFF, L"Static", L"高程范围:", kChild, {70, 47, 40, 8});
    add(Dlg::IDC_MIN_ELEV, L"Edit", L"", kEdit, {112, 45, 56, 12});
    add(0xFFFF, L"Static", L"~", kChild, {172, 47, 8, 8});
    add(Dlg::IDC_MAX_ELEV, L"Edit", L"", kEdit, {184, 45, 56, 12});
    add(Dlg::IDC_LAYERS, L"SysListView32", L"", kReportList, {7, 66, 246, 126});
    add(IDOK, L"Button", L"导入", kButton | BS_DEFPUSHBUTTON, {140, 198, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {200, 198, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The four commands sit under one top-level popup entry because TrackPopupMenu needs a popup
    // menu, which OnRightClick fetches with GetSubMenu(0).
    table.menus.push_back({Dlg::IDR_TYPE_MENU,
                           {{L"类型",
                             0,
                             MF_POPUP,
                             {{L"自然标高点", Dlg::ID_TYPE_POINTS},
                              {L"自然等高线", Dlg::ID_TYPE_CONTOURS},
                              {L"直接导入", Dlg::ID_TYPE_DIRECT},
                              {L"置空", Dlg::ID_TYPE_NONE}}}}});
    return table;
}

const platform::ResourceRegistration kImportResources(ImportResources());

// Closes the progress window on every way out.
struct ProgressWindow {
    ProgressWindow(HWND owner, bool cancel, const wchar_t* text) {
        CProgressBar::Init(owner, cancel);
        CProgressBar::SetInfomation(text);
    }
    ~ProgressWindow() { CProgressBar::Release(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
};

void ErrorBox(HWND owner, const CString& text) {
    MessageBox(owner, text, kImportCaption, MB_OK | MB_ICONERROR);
}

// The natural elevation of a point, when it has none, is its z.
void GiveNaturalElevation(AcDbObjectId id) {
    AcDbPoint* point = nullptr;
    if (acdbOpenObject(point, id, AcDb::kForWrite) != Acad::eOk) return;
    modulekit::RbChain existing(point->xData(L"ZRBG"));
    if (existing == nullptr) {
        // The application name has to be registered in the drawing before setXData accepts data
        // under it.
        acdbRegApp(L"ZRBG");
        modulekit::RbChain data(
            acutBuildList(1001, L"ZRBG", 1002, L"{", 1040, point->position().z, 1002, L"}", 0));
        point->setXData(data.get());
    }
    point->close();
}

} // namespace

IMPLEMENT_DYNAMIC(CImportTopographyDataDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CImportTopographyDataDlg, CAcUiDialog)
ON_BN_CLICKED(CImportTopographyDataDlg::IDC_OPEN, &CImportTopographyDataDlg::OnOpenFile)
ON_BN_CLICKED(CImportTopographyDataDlg::IDC_ELEV_CHECK, &CImportTopographyDataDlg::OnElevCheck)
ON_NOTIFY(LVN_BEGINLABELEDIT, CImportTopographyDataDlg::IDC_LAYERS, &CImportTopographyDataDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CImportTopographyDataDlg::IDC_LAYERS, &CImportTopographyDataDlg::OnEndEdit)
ON_NOTIFY(NM_RCLICK, CImportTopographyDataDlg::IDC_LAYERS, &CImportTopographyDataDlg::OnRightClick)
ON_COMMAND(CImportTopographyDataDlg::ID_TYPE_POINTS, &CImportTopographyDataDlg::OnTypePoints)
ON_COMMAND(CImportTopographyDataDlg::ID_TYPE_CONTOURS, &CImportTopographyDataDlg::OnTypeContours)
ON_COMMAND(CImportTopographyDataDlg::ID_TYPE_DIRECT, &CImportTopographyDataDlg::OnTypeDirect)
ON_COMMAND(CImportTopographyDataDlg::ID_TYPE_NONE, &CImportTopographyDataDlg::OnTypeNone)
END_MESSAGE_MAP()

CImportTopographyDataDlg::CImportTopographyDataDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kImportResources.Module()) {
    // Set before the window exists, since OnInitDialog already reads the kept settings under this
    // name.
    SetDialogName(kDialogKey);
}

CImportTopographyDataDlg::~CImportTopographyDataDlg() = default;

HINSTANCE CImportTopographyDataDlg::Resources() {
    return kImportResources.Module();
}

void CImportTopographyDataDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LAYERS, m_list);
    DDX_Control(dx, IDC_MIN_ELEV, m_editMin);
    DDX_Control(dx, IDC_MAX_ELEV, m_editMax);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Check(dx, IDC_SWAP_XY, m_bSwapXY);
    DDX_Check(dx, IDC_ELEV_CHECK, m_bElevCheck);
    DDX_Text(dx, IDC_MIN_ELEV, m_dMinElev);
    DDX_Text(dx, IDC_MAX_ELEV, m_dMaxElev);
}

BOOL CImportTopographyDataDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list and the two edits to their windows.
    // Everything below uses those members, so it has to come after. LoadSettings then overwrites
    // the numbers that the exchange wrote into the edits.
    CAcUiDialog::OnInitDialog();
    m_editMin.SetInputFloat(0, -1e30, 1e30, 0, 1, L"");
    m_editMax.SetInputFloat(0, -1e30, 1e30, 0, 1, L"");
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(kColName, L"层名", LVCFMT_LEFT, 200);
    m_list.InsertColumn(kColColour, L"颜色", LVCFMT_LEFT, 60);
    m_list.InsertColumn(kColType, L"设置类型", LVCFMT_LEFT, 100);
    m_list.EnableSort(0);
    m_list.SetIsColorColumn(kColColour, 1);
    LoadSettings();
    return TRUE;
}

void CImportTopographyDataDlg::LoadSettings() {
    // A missing (or empty) value gives the default.
    auto kept = [this](const wchar_t* key, const wchar_t* fallback) {
        CString text;
        return GetDialogData(key, text) && !text.IsEmpty() ? text : CString(fallback);
    };
    m_bElevCheck = KV::SettingInteger(kept(L"m_bElevCheck", L"0"), 0, GetDialogKey() + L"\\m_bElevCheck") != 0 ? 1 : 0;
    const CString minimum = kept(L"strMinElev", L"0");
    const CString maximum = kept(L"strMaxElev", L"500");
    if (CWnd* check = GetDlgItem(IDC_ELEV_CHECK)) static_cast<CButton*>(check)->SetCheck(m_bElevCheck);
    m_editMin.SetWindowText(minimum);
    m_editMax.SetWindowText(maximum);
    EnableRange();
}

void CImportTopographyDataDlg::SaveSettings() {
    CString minimum, maximum;
    // The range is stored as the text in the edits, not as the parsed numbers, so it comes back
    // the way it was typed.
    m_editMin.GetWindowText(minimum);
    m_editMax.GetWindowText(maximum);
    SetDialogData(L"m_bElevCheck", std::to_wstring(m_bElevCheck).c_str());
    SetDialogData(L"strMinElev", minimum);
    SetDialogData(L"strMaxElev", maximum);
}

void CImportTopographyDataDlg::EnableRange() {
    m_editMin.EnableWindow(m_bElevCheck != 0);
    m_editMax.EnableWindow(m_bElevCheck != 0);
}

void CImportTopographyDataDlg::OnElevCheck() {
    // Brings the new state of the check box into m_bElevCheck, which EnableRange goes by.
    UpdateData(TRUE);
    EnableRange();
}

void CImportTopographyDataDlg::Tip(int control, const wchar_t* text) {
    DL::ShowToolTip(GetDlgItem(control), kImportCaption, text, MB_ICONINFORMATION, kTipMilliseconds);
}

void CImportTopographyDataDlg::OnOpenFile() {
    // Saves what has been typed and ticked so far, because the UpdateData(FALSE) after a
    // successful load writes every member back to its control. It must also precede the assignment
    // of m_strPath, which it would otherwise overwrite with the old path.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"Dwg", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"AutoCad文件(*.Dwg)|*.Dwg|", this);
    if (dialog.DoModal() != IDOK) return;
    m_strPath = dialog.GetPathName();
    if (LoadLayers(m_strPath))
        UpdateData(FALSE);
    else if (CWnd* path = GetDlgItem(IDC_PATH))
        path->SetWindowText(m_strPath);
}

bool CImportTopographyDataDlg::LoadLayers(const CString& path) {
    if (!KV::IsExist(path)) {
        Tip(IDC_PATH, L"选择的dwg文件不存在，请重新选择！");
        return false;
    }
    // This database lives only for the listing and is freed on return. ImportChosenLayers reads
    // the file anew, so an import sees the file as it is at that moment.
    std::unique_ptr<AcDbDatabase> side;
    const Acad::ErrorStatus status = cutfill::ReadSurvey(path, side);
    if (status != Acad::eOk) {
        CString text;
        if (status == 37 || status == 314)
            text.Format(
                L"无法读取文件:%s\n该DWG文件与当前版本的AutoCAD不兼容，请使用更高版本的AutoCAD来打开该文件。",
                path.GetString());
        else
            text.Format(L"无法读取文件:%s，错误原因:%d\n请检查文件内容是否正确。", path.GetString(),
                        static_cast<int>(status));
        ErrorBox(m_hWnd, text);
        return false;
    }
    std::vector<cutfill::SurveyLayer> layers;
    if (!cutfill::SurveyLayers(side.get(), layers)) return false;
    // Cleared only once the layers have been read, so a load that fails leaves the former rows in
    // place.
    m_list.DeleteAllItems();
    ProgressWindow progress(m_hWnd, false, L"正在打开文件，请稍后。。。");
    for (size_t row = 0; row < layers.size(); ++row) {
        CProgressBar::SetPos(10);
        const int at = static_cast<int>(row);
        m_list.InsertItem(at, layers[row].name);
        m_list.SetItemText(at, kColColour, std::to_wstring(layers[row].colour).c_str());
        // A new row has no type, which means it is not imported until one is set.
        m_list.SetItemText(at, kColType, L"");
    }
    return true;
}

void CImportTopographyDataDlg::SetTypeOfSelectedRows(const wchar_t* type) {
    // Acts on the whole selection, so one choice can type many layers at once. An empty string
    // takes the rows out of the import again.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) m_list.SetItemText(row, kColType, type);
}

void CImportTopographyDataDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.iSubItem != kColType) return;
    CComboBox* combo = m_list.ShowInPlaceComboBox(info->item.iItem, kColType, CBS_DROPDOWNLIST, 0);
    if (combo == nullptr) return;
    for (const wchar_t* type : {kPoints, kContours, kDirect})
        combo->AddString(type);
    // For a row without a type the search gives -1, and SetCurSel(-1) leaves the box with nothing
    // selected.
    const int at = combo->FindStringExact(-1, m_list.GetItemText(info->item.iItem, kColType));
    combo->SetCurSel(at);
}

void CImportTopographyDataDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // The text is null when the edit was cancelled, and the types then stay as they are. Otherwise
    // the choice goes to all selected rows, not just to the one edited.
    if (info->item.iSubItem != kColType || info->item.pszText == nullptr) return;
    SetTypeOfSelectedRows(info->item.pszText);
}

void CImportTopographyDataDlg::OnRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CMenu menu;
    // LoadMenu looks in the current MFC resource handle, so this module's handle is put in for the
    // one call. The former handle is restored before the result is tested, so that the early
    // return cannot leave the wrong one in place.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(kImportResources.Module());
    const BOOL loaded = menu.LoadMenu(IDR_TYPE_MENU);
    AfxSetResourceHandle(previous);
    if (!loaded) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CImportTopographyDataDlg::OnTypePoints() {
    SetTypeOfSelectedRows(kPoints);
}
void CImportTopographyDataDlg::OnTypeContours() {
    SetTypeOfSelectedRows(kContours);
}
void CImportTopographyDataDlg::OnTypeDirect() {
    SetTypeOfSelectedRows(kDirect);
}
void CImportTopographyDataDlg::OnTypeNone() {
    SetTypeOfSelectedRows(L"");
}

void CImportTopographyDataDlg::OnOK() {
    // Fails when an edit does not hold a number; the dialog then stays open.
    if (!UpdateData(TRUE)) return;
    // With a minimum of 10, a maximum of 10.00005 gives -0.00005, which is above -0.0001, and is
    // refused; 10.5 gives -0.5 and passes. The test is skipped when the range is not in use.
    if (m_bElevCheck && m_dMinElev - m_dMaxElev > -kLeastElevationRange) {
        Tip(IDC_MIN_ELEV, L"最小高程必须小于最大高程");
        return;
    }
    // A failed or cancelled import leaves the dialog open and the kept settings untouched.
    if (!ImportChosenLayers()) return;
    SaveSettings();
    CAcUiDialog::OnOK();
}

void CImportTopographyDataDlg::CollectChosenRows(CArray<int, int>& rows) {
    rows.RemoveAll();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (!m_list.GetItemText(row, kColType).IsEmpty()) rows.Add(row);
}

bool CImportTopographyDataDlg::ImportChosenLayers() {
    if (!KV::IsExist(m_strPath)) {
        Tip(IDC_PATH, L"Dwg文件路径不存在，请重新选择！");
        return false;
    }
    // Both target layers are made up front, since RelayerAndZoom moves entities to them by name.
    for (const wchar_t* layer : {kContourLayer, kPointLayer})
        KV::CreateLayer(layer, L"CONTINUOUS", 3, false);
    CArray<int, int> rows;
    CollectChosenRows(rows);
    std::unique_ptr<AcDbDatabase> side;
    if (cutfill::ReadSurvey(m_strPath, side) != Acad::eOk) return false;
    const cutfill::ElevationRange range{m_bElevCheck != 0, m_dMinElev, m_dMaxElev};
    // Two results build up over the layers: ids of survey entities that are still to be cloned,
    // and new contour objects owned here until they are posted. Each has a parallel list of the
    // rows its items came from.
    AcDbObjectIdArray listed;
    std::vector<int> listedRows;
    std::vector<std::unique_ptr<AcDbEntity>> converted;
    std::vector<int> convertedRows;
    {
        ProgressWindow progress(m_hWnd, true, L"正在导入，请稍后。。。");
        const int m = static_cast<int>(rows.GetSize());
        // With no rows chosen the loop never runs, so the division by m below cannot meet a zero.
        for (int k = 0; k < m; ++k) {
            // Cancel is noticed between layers only. At this point no entity has been copied, and
            // leaving the block closes the progress window.
            if (CProgressBar::IsCanceled()) return false;
            const CString layerName = m_list.GetItemText(rows[k], kColName);
            CProgressBar::SetPos(k * 100 / m);
            CProgressBar::SetInfomation(L"正在导入图层:" + layerName);
            cutfill::SurveyEntities(side.get(), layerName, m_list.GetItemText(rows[k], kColType), range,
                                    listed, converted);
            // resize fills only the slots added since the last layer, which gives the new entities
            // the current row. Three entities from row 0 and then two from row 4 give 0, 0, 0, 4,
            // 4.
            listedRows.resize(static_cast<size_t>(listed.length()), rows[k]);
            convertedRows.resize(converted.size(), rows[k]);
        }
    }
    if (listed.isEmpty() && converted.empty()) {
        Tip(IDC_LAYERS, L"在选定的图层上没有找到任何实体");
        return false;
    }
    AcDbObjectIdArray copies;
    Acad::ErrorStatus status = Acad::eOk;
    if (!listed.isEmpty()) status = CopyEntitiesIn(listed, side.get(), copies);
    if (status != Acad::eOk) {
        CString text;
        if (status == 303)
            text = L"无法完成导入，错误原因:源图形中有代理实体。\n请检查以后重试。";
        else
            text.Format(L"无法完成导入，错误代码:%d", static_cast<int>(status));
        ErrorBox(m_hWnd, text);
        return false;
    }
    // The survey may go only now: the ids in listed belong to it, and the cloning above reads from
    // it. From here on only the copies and the converted contours are used.
    side.reset();
    // Made entities and their rows: the copies, then the converted contours.
    AcDbObjectIdArray made;
    std::vector<int> madeRows;
    for (int i = 0; i < copies.length(); ++i) {
        // A null marks a source entity without a copy. It is skipped here and not earlier, because
        // index i has to match listedRows.
        if (copies[i].isNull()) continue;
        made.append(copies[i]);
        madeRows.push_back(listedRows[static_cast<size_t>(i)]);
    }
    const AcGeMatrix3d swap =
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, -1, 0)));
    for (size_t i = 0; i < converted.size(); ++i) {
        AcDbEntity* contour = converted[i].get();
        // Converted contours do not pass through the insert that swaps the clones, so they are
        // mirrored here one by one.
        if (m_bSwapXY) contour->transformBy(swap);
        AcDbObjectId id;
        if (DL::postToDatabase(contour, true, id) != Acad::eOk) continue;
        // Once posted, the contour belongs to the drawing and must not be deleted here too. One
        // that could not be posted stays with its pointer and is freed at the end, without an
        // entry in either list.
        converted[i].release();
        made.append(id);
        madeRows.push_back(convertedRows[i]);
    }
    CArray<int, int> rowOfMade;
    for (int row : madeRows)
        rowOfMade.Add(row);
    // RelayerAndZoom reads m_madeRows[k] for made[k], so this has to be set before the call and be
    // of the same length.
    m_madeRows.Copy(rowOfMade);
    RelayerAndZoom(rows, made);
    return true;
}

namespace {

// Hears the write block into the temporary drawing and the insert of that
// drawing: which copy each source entity became on the way.
class CopyTracker : public AcRxEventReactor {
public:
    // Registers for the global events on construction and leaves them on destruction, so one
    // tracker must live across both the write block and the insert. It keeps its own copy of the
    // ids.
    explicit CopyTracker(const AcDbObjectIdArray& ids) : m_ids(ids) { acrxEvent->addReactor(this); }
    ~CopyTracker() override { acrxEvent->removeReactor(this); }
    CopyTracker(const CopyTracker&) = delete;
    CopyTracker& operator=(const CopyTracker&) = delete;

    void otherWblock(AcDbDatabase*, AcDbIdMapping& map, AcDbDatabase*) override { Follow(map, m_written); }
    void otherInsert(AcDbDatabase*, AcDbIdMapping& map, AcDbDatabase*) override {
        // Each mapping knows one step only, so the two are chained: if A became B in the temporary
        // drawing and B became C in the current one, the entry for A ends as C. The results are
        // appended without clearing, so a tracker serves a single insert.
        AcDbObjectIdArray from = m_written;
        for (int i = 0; i < from.length(); ++i) {
            AcDbIdPair pair(from[i], AcDbObjectId::kNull, false);
            m_inserted.append(!from[i].isNull() && map.compute(pair) ? pair.value() : AcDbObjectId::kNull);
        }
    }
    // The copy in the current drawing of each source entity (null: none).
    const AcDbObjectIdArray& Inserted() const { return m_inserted; }

private:
    void Follow(AcDbIdMapping& map, AcDbObjectIdArray& out) {
        out.setLogicalLength(0);
        // Writes one entry for each id, null where the mapping has none, so positions are kept: if
        // the second of three was not cloned, the result is copy, null, copy.
        for (int i = 0; i < m_ids.length(); ++i) {
            AcDbIdPair pair(m_ids[i], AcDbObjectId::kNull, false);
            out.append(map.compute(pair) ? pair.value() : AcDbObjectId::kNull);
        }
    }
    AcDbObjectIdArray m_ids, m_written, m_inserted;
};

} // namespace

Acad::ErrorStatus CImportTopographyDataDlg::CopyEntitiesIn(const AcDbObjectIdArray& ids, AcDbDatabase* source,
                                                           AcDbObjectIdArray& copies) {
    copies.setLogicalLength(0);
    AcDbDatabase* target = acdbHostApplicationServices()->workingDatabase();
    if (target == nullptr || source == nullptr) return Acad::eNoDatabase;
    // Has to exist before wblock, or the first of the two mappings is missed and the insert has
    // nothing to follow.
    CopyTracker tracker(ids);
    AcDbDatabase* written = nullptr;
    Acad::ErrorStatus status = source->wblock(written, ids, AcGePoint3d::kOrigin);
    if (status != Acad::eOk) return status;
    // Takes ownership at once, so the temporary drawing is freed on each way out below.
    std::unique_ptr<AcDbDatabase> temporary(written);
    // The mirror in the plane through the origin that holds the Z axis and
    // (1, 1, 0) exchanges x and y.
    const AcGeMatrix3d xform =
        m_bSwapXY ? AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, -1, 0)))
                  : AcGeMatrix3d::kIdentity;
    // The last argument keeps the temporary drawing intact by cloning out of it, so its owner can
    // still delete it normally.
    status = target->insert(xform, temporary.get(), true);
    if (status != Acad::eOk) return status;
    copies = tracker.Inserted();
    // Holds the promise of one entry per listed id, which the caller needs to pair copies with
    // rows.
    copies.setLogicalLength(ids.length());
    return Acad::eOk;
}

void CImportTopographyDataDlg::RelayerAndZoom(const CArray<int, int>& rows, const AcDbObjectIdArray& made) {
    (void)rows;
    // Hidden so that the drawing is in view during the conversion and the zoom. The inner block
    // ends the progress window before the dialog is shown again.
    ShowWindow(SW_HIDE);
    {
        ProgressWindow progress(adsw_acadMainWnd(), false, L"正在进行转换，请稍后。。。");
        AcDbExtents box;
        bool any = false;
        const int m = made.length();
        for (int k = 0; k < m; ++k) {
            CProgressBar::SetPos(k * 100 / m);
            const CString type = m_list.GetItemText(m_madeRows[k], kColType);
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, made[k], AcDb::kForWrite) != Acad::eOk) continue;
            // Entities of the direct type match neither branch and keep the layer they came with.
            if (type == kPoints) {
                entity->setLayer(kPointLayer);
            } else if (type == kContours) {
                entity->setLayer(kContourLayer);
            }
            AcDbExtents extents;
            // Entities without extents are still moved but do not count for the zoom.
            if (entity->getGeomExtents(extents) == Acad::eOk) {
                box.addExt(extents);
                any = true;
            }
            entity->close();
            // Only after the close, because GiveNaturalElevation opens the same entity for write.
            // The z it stores is that of the finished copy.
            if (type == kPoints) GiveNaturalElevation(made[k]);
        }
        // Without a single extent the box holds no real corners, so the zoom is left out. All
        // entities are closed by now, before the command runs.
        if (any) {
            const ads_point from = {box.minPoint().x, box.minPoint().y, box.minPoint().z};
            const ads_point to = {box.maxPoint().x, box.maxPoint().y, box.maxPoint().z};
            acedCommand(RTSTR, L"ZOOM", RTSTR, L"w", RT3DPOINT, from, RT3DPOINT, to, RTNONE);
        }
    }
    ShowWindow(SW_SHOW);
}
