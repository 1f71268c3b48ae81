// Label layer standards: the rows of YUXLayer, their editing with the
// host's pickers, the transaction that writes them and the drawing's layers.
#include "rampmarks/labels/layerstandards.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/cmcolor.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/linetypefile.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "roadstore/superedit.h"
#include "ui/dialog.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <cwchar>

namespace rampmarks {
namespace {

using LayerIds = CLayerManagerDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kReportList;

constexpr int kColumns = 5; // name, meaning, colour, line type, weight
constexpr int kNameColumn = 0, kColourColumn = 2, kLinetypeColumn = 3, kWeightColumn = 4;

platform::ResourceTable LayerTemplate() {
    platform::DialogTemplate d{.id = LayerIds::IDD,
                               .caption = L"图层设置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 420, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {LayerIds::IDC_LAYERS, L"SysListView32", L"", kReportList, {6, 6, 408, 166}},
        {LayerIds::IDC_DEFAULTS, L"Button", L"默认", kButton, {6, 180, 50, 14}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {304, 180, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {364, 180, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kLayerResources(LayerTemplate());

// The host's weight of a cell: a number, or 随层, 随块, 默认.
int WeightOf(const CString& text) {
    if (text == L"随层") return -1;
    if (text == L"随块") return -2;
    if (text == L"默认") return -3;
    int weight = 0;
    KV::ReadWholeInt(text, weight);
    return weight;
}

CString WeightText(int weight) {
    switch (weight) {
    case -1: return L"随层";
    case -2: return L"随块";
    case -3: return L"默认";
    default: {
        CString text;
        text.Format(L"%d", weight);
        return text;
    }
    }
}

// The table's number of columns; -1 when it cannot be read.
int ColumnCount(CAdoForDL& db) {
    CStringArray values;
    return db.GetRecordFromDB(L"PRAGMA table_info([YUXLayer])", values);
}

} // namespace

int ManageLayerFn() {
    acedRetNil();
    CAcModuleResourceOverride resources(kLayerResources.Module());
    CLayerManagerDlg dialog;
    dialog.DoModal();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CLayerManagerDlg, CAcUiDialog)
ON_BN_CLICKED(CLayerManagerDlg::IDC_DEFAULTS, &CLayerManagerDlg::OnDefaults)
ON_NOTIFY(LVN_BEGINLABELEDIT, CLayerManagerDlg::IDC_LAYERS, &CLayerManagerDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CLayerManagerDlg::IDC_LAYERS, &CLayerManagerDlg::OnEndEdit)
END_MESSAGE_MAP()

CLayerManagerDlg::CLayerManagerDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kLayerResources.Module()) {}

CLayerManagerDlg::~CLayerManagerDlg() = default;

void CLayerManagerDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LAYERS, m_list);
}

bool CLayerManagerDlg::FillFrom(CAdoForDL& db) {
    CStringArray values;
    const CStringArray parameters = [] {
        CStringArray p;
        p.Add(L"7");
        return p;
    }();
    const int rows = db.GetRecordFromDB(L"select * from [YUXLayer] where [所属模块] = ?", parameters, values);
    if (rows < 0) return false;
    m_list.DeleteAllItems();
    const int width = rows > 0 ? static_cast<int>(values.GetSize()) / rows : 0;
    for (int r = 0; r < rows && width >= kColumns; ++r) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), values[r * width]);
        for (int c = 1; c < kColumns; ++c)
            m_list.SetItemText(row, c, values[r * width + c]);
    }
    return true;
}

BOOL CLayerManagerDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const struct {
        const wchar_t* title;
        int width;
    } columns[kColumns] = {{L"图层名", 200}, {L"图层含义", 200}, {L"颜色", 80}, {L"线型", 90}, {L"线宽", 60}};
    for (int c = 0; c < kColumns; ++c)
        m_list.InsertColumn(c, columns[c].title, LVCFMT_LEFT, columns[c].width);
    if (g_pVorlAppInfo == nullptr) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_sUserPath.Format(L"%s\\setupdesk.mdb", g_pVorlAppInfo->UserSettingsDir());
    CString system;
    system.Format(L"%s\\sys\\setupdesk.mdb", g_pVorlAppInfo->Location());
    if (!KV::IsExist(m_sUserPath)) {
        if (!KV::IsExist(system)) {
            KV::MsgOk(GetSafeHwnd(), L"图层数据库被破坏,请重新安装软件.");
            EndDialog(IDCANCEL);
            return TRUE;
        }
        CopyFile(system, m_sUserPath, FALSE);
    }
    m_db.AllowShowCntErr(false);
    if (m_db.OpenAccess(m_sUserPath.GetString()) == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_bOpen = true;
    // The older layout has no 所属模块: the column comes with -1 in every row.
    if (ColumnCount(m_db) == kColumns) {
        m_db.ExecuteSQL(L"alter table [YUXLayer] add column [所属模块] INTEGER");
        m_db.ExecuteSQL(L"update [YUXLayer] set [所属模块] = -1");
    }
    FillFrom(m_db);
    return TRUE;
}

void CLayerManagerDlg::OnDefaults() {
    CString system;
    if (g_pVorlAppInfo != nullptr) system.Format(L"%s\\sys\\setupdesk.mdb", g_pVorlAppInfo->Location());
    CAdoForDL defaults;
    defaults.AllowShowCntErr(false);
    if (system.IsEmpty() || !KV::IsExist(system) || defaults.OpenAccess(system.GetString()) == 0) {
        KV::MsgOk(GetSafeHwnd(), L"取默认值失败.");
        return;
    }
    FillFrom(defaults);
}

void CLayerManagerDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = m_list.GetItemText(row, column);
    if (column == kColourColumn) {
        // The cell's colour number (the list's own) starts the dialog.
        int colour = 0;
        KV::ReadWholeInt(text, colour);
        if (acedSetColorDialog(colour, false, 7)) {
            CString chosen;
            chosen.Format(L"%d", colour);
            m_list.SetItemText(row, column, chosen);
        }
        return;
    }
    if (column == kLinetypeColumn) {
        AcDbObjectId current;
        // A line type the drawing lacks comes from the installation's acad.lin first.
        if (!DL::GetLinetypeObjectId(text.GetString(), current) && !text.IsEmpty() && g_pVorlAppInfo != nullptr) {
            CString file;
            file.Format(L"%s\\Sys\\acad.lin", g_pVorlAppInfo->Location());
            if (acdbLoadLinetypeFromFile(acdbCurDwg(), text.GetString(), file.GetString(), &current) != Acad::eOk)
                current = AcDbObjectId();
        }
        wchar_t* name = nullptr;
        AcDbObjectId chosen;
        if (acedLinetypeDialog(current, false, name, chosen) && name != nullptr) m_list.SetItemText(row, column, name);
        delete[] name;
        return;
    }
    if (column == kWeightColumn) {
        AcDb::LineWeight chosen = AcDb::kLnWtByLwDefault;
        if (acedLineWeightDialog(static_cast<AcDb::LineWeight>(WeightOf(text)), false, chosen))
            m_list.SetItemText(row, column, WeightText(static_cast<int>(chosen)));
        return;
    }
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text)) edit->SetSel(0, -1);
}

void CLayerManagerDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    const CString text = info->item.pszText;
    if (column == kWeightColumn && !KV::IsNum(text.GetString()) && text != L"随层" && text != L"随块" &&
        text != L"默认") {
        KV::MsgOk(GetSafeHwnd(), L"线宽必须是一个实数！");
        return;
    }
    m_list.SetItemText(row, column, text);
}

bool CLayerManagerDlg::WriteRows() {
    if (!m_bOpen || m_db.BeginTrans() == 0) return false;
    CStringArray module;
    module.Add(L"7");
    bool ok = m_db.ExecuteSQL(L"delete from [YUXLayer] where [所属模块] = ?", module) != 0;
    for (int r = 0; ok && r < m_list.GetItemCount(); ++r) {
        CStringArray values;
        for (int c = 0; c < kColumns; ++c)
            values.Add(m_list.GetItemText(r, c));
        values.Add(L"7");
        ok = m_db.ExecuteSQL(L"insert into [YUXLayer] values (?, ?, ?, ?, ?, ?)", values) != 0;
    }
    if (!ok) {
        m_db.RollbackTrans();
        return false;
    }
    return m_db.CommitTrans() != 0;
}

void CLayerManagerDlg::ApplyToDrawing() const {
    AcDbDatabase* db = acdbCurDwg();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    table->close();
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbLayerTableRecord* layer = nullptr;
        if (it->getRecord(layer, AcDb::kForWrite) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        layer->getName(name);
        for (int r = 0; name != nullptr && r < m_list.GetItemCount(); ++r) {
            if (m_list.GetItemText(r, kNameColumn).CompareNoCase(name) != 0) continue;
            AcDbObjectId linetype;
            if (DL::GetLinetypeObjectId(m_list.GetItemText(r, kLinetypeColumn).GetString(), linetype))
                layer->setLinetypeObjectId(linetype);
            layer->setIsFrozen(false);
            AcCmColor colour;
            int index = 0;
            KV::ReadWholeInt(m_list.GetItemText(r, kColourColumn), index);
            colour.setColorIndex(static_cast<Adesk::UInt16>(index));
            layer->setColor(colour);
            layer->setLineWeight(static_cast<AcDb::LineWeight>(WeightOf(m_list.GetItemText(r, kWeightColumn))));
        }
        layer->close();
    }
    delete it;
}

void CLayerManagerDlg::OnOK() {
    if (!WriteRows()) {
        KV::MsgOk(GetSafeHwnd(), L"保存图层设置失败。");
        return;
    }
    DL::ClearLayerMap();
    ApplyToDrawing();
    CAcUiDialog::OnOK();
}

} // namespace rampmarks
