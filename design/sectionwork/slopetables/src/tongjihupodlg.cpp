// The statistics dialog of slope protection by slope height: segments from
// the earthwork records, their bands in a tree, the types' materials edited
// for this run, the checks of OK.
#include "sectionwork/slopetables/tongjihupodlg.h"
#include "sectionwork/slopetables/slopeunits.h"

#include "materiallist.h"
#include "slopetablepage.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using TjhpDlg = CTongJiHuPoDlg;

constexpr int kTjhpUsageWidth = 75;
constexpr UINT kTjhpTipIcon = 64;
constexpr int kTjhpTipMilliseconds = 4000;

platform::ResourceTable TongJiHuPoTemplate() {
    platform::DialogTemplate d{.id = TjhpDlg::IDD,
                               .caption = L"统计护坡工程量",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 250, 300},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kDropList;
    using platform::dialogstyle::kEdit;
    CSlopeEwkDlg::AddEarthworkControls(d, TjhpDlg::IDC_TJHP_FILE, TjhpDlg::IDC_TJHP_BROWSE, TjhpDlg::IDC_TJHP_RANGE,
                                       TjhpDlg::IDC_TJHP_START, TjhpDlg::IDC_TJHP_END);
    d.controls.push_back({TjhpDlg::IDC_TJHP_TREE, L"SysTreeView32", L"",
                          kChild | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS,
                          {7, 62, 236, 80}});
    d.controls.push_back({0xFFFF, L"Static", L"坡高从:", kChild, {7, 150, 30, 8}});
    d.controls.push_back({TjhpDlg::IDC_TJHP_LOWER, L"Edit", L"", kEdit, {40, 148, 40, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"到:", kChild, {85, 150, 12, 8}});
    d.controls.push_back({TjhpDlg::IDC_TJHP_UPPER, L"Edit", L"", kEdit, {100, 148, 40, 14}});
    d.controls.push_back({TjhpDlg::IDC_TJHP_TYPE, L"ComboBox", L"",
                          kDropList, {150, 148, 93, 100}});
    d.controls.push_back({TjhpDlg::IDC_TJHP_MATERIALS, L"SysListView32", L"",
                          kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {7, 168, 236, 100}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {65, 276, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {135, 276, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kTongJiHuPoResources(TongJiHuPoTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CTongJiHuPoDlg, CSlopeEwkDlg)

BEGIN_MESSAGE_MAP(CTongJiHuPoDlg, CSlopeEwkDlg)
ON_BN_CLICKED(CTongJiHuPoDlg::IDC_TJHP_BROWSE, &CTongJiHuPoDlg::OnBrowse)
ON_NOTIFY(NM_RCLICK, CTongJiHuPoDlg::IDC_TJHP_TREE, &CTongJiHuPoDlg::OnTreeRightClick)
ON_NOTIFY(TVN_SELCHANGED, CTongJiHuPoDlg::IDC_TJHP_TREE, &CTongJiHuPoDlg::OnTreeSelChanged)
ON_COMMAND(CTongJiHuPoDlg::IDC_TJHP_ADD, &CTongJiHuPoDlg::OnAddRange)
ON_COMMAND(CTongJiHuPoDlg::IDC_TJHP_DELETE, &CTongJiHuPoDlg::OnDeleteRange)
ON_CBN_SELCHANGE(CTongJiHuPoDlg::IDC_TJHP_TYPE, &CTongJiHuPoDlg::OnTypeSelChange)
ON_CBN_DROPDOWN(CTongJiHuPoDlg::IDC_TJHP_TYPE, &CTongJiHuPoDlg::OnTypeDropDown)
ON_NOTIFY(LVN_BEGINLABELEDIT, CTongJiHuPoDlg::IDC_TJHP_MATERIALS, &CTongJiHuPoDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CTongJiHuPoDlg::IDC_TJHP_MATERIALS, &CTongJiHuPoDlg::OnEndLabelEdit)
ON_EN_CHANGE(CTongJiHuPoDlg::IDC_TJHP_LOWER, &CTongJiHuPoDlg::OnHeightChange)
ON_EN_CHANGE(CTongJiHuPoDlg::IDC_TJHP_UPPER, &CTongJiHuPoDlg::OnHeightChange)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CTongJiHuPoDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CTongJiHuPoDlg::CTongJiHuPoDlg(CWnd* parent, HINSTANCE resources)
    : CSlopeEwkDlg(IDD, parent, resources != nullptr ? resources : kTongJiHuPoResources.Module()) {
    m_bSayReadFailure = true;
}

void CTongJiHuPoDlg::DoDataExchange(CDataExchange* dx) {
    CSlopeEwkDlg::DoDataExchange(dx);
    BindEarthworkControls(dx, IDC_TJHP_FILE, IDC_TJHP_START, IDC_TJHP_END);
    DDX_Control(dx, IDC_TJHP_TREE, m_tree);
    DDX_Control(dx, IDC_TJHP_MATERIALS, m_listMaterials);
    DDX_Control(dx, IDC_TJHP_LOWER, m_editLower);
    DDX_Control(dx, IDC_TJHP_UPPER, m_editUpper);
    DDX_Text(dx, IDC_TJHP_LOWER, m_strLower);
    DDX_Text(dx, IDC_TJHP_UPPER, m_strUpper);
}

CString CTongJiHuPoDlg::Number(double value) const {
    return DL::ConvertDoubleToString(value, m_nDecimals);
}

CString CTongJiHuPoDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false);
}

CString CTongJiHuPoDlg::TypeText() const {
    CString text;
    GetDlgItemText(IDC_TJHP_TYPE, text);
    return text;
}

const sectionwork::FHType* CTongJiHuPoDlg::BandOf(HTREEITEM item) const {
    const auto found = m_bands.find(item);
    return found != m_bands.end() ? found->second.get() : nullptr;
}

bool CTongJiHuPoDlg::StationSlopeHeights(const HDM::CEwkData& record, double& left, double& right) {
    left = right = 0;
    return sectionwork::SideSlopeHeight(record.m_leftDM, left) && sectionwork::SideSlopeHeight(record.m_rightDM, right);
}

BOOL CTongJiHuPoDlg::OnInitDialog() {
    CSlopeEwkDlg::OnInitDialog();
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    m_brokenChain.SetStakeCode(stakeCode);
    m_nDecimals = sectionwork::SlopeTableDecimals();
    CString path;
    if (CProjManager::GetFilePath(CProjManager::eEwk, stakeCode, path, true) && KV::IsExist(path)) {
        m_strFile = path;
        UpdateData(FALSE);
        ReadEarthworkFile();
        BuildSegmentTree();
    }
    m_bFilling = true;
    m_editLower.SetInputFloat(0, 0, 9999, 0, 0, L"");
    m_editUpper.SetInputFloat(3, 0, 9999, 0, 0, L"");
    m_bFilling = false;
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_TJHP_TYPE));
    for (const wchar_t* type : kTypes)
        types->AddString(type);
    types->SetCurSel(0);
    m_bEdited = false;
    sectionwork::SetUpMaterialList(m_listMaterials, kTjhpUsageWidth);
    m_types.LoadProtectionTypes();
    // The selected band's type, else the lattice frame.
    const sectionwork::FHType* band = BandOf(m_tree.GetSelectedItem());
    const int shown = types->FindStringExact(-1, band != nullptr ? band->type : CString(kTypes[1]));
    types->SetCurSel(shown >= 0 ? shown : 1);
    m_strShownType = TypeText();
    ShowTypeMaterials(m_types.Types().Lookup(m_strShownType));
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
    return TRUE;
}

bool CTongJiHuPoDlg::ReadEarthworkFile() {
    if (m_strFile.IsEmpty() || !CSlopeEwkDlg::ReadEarthworkFile(IDC_TJHP_RANGE)) return false;
    // No records, and spreadsheet records without components, are refused
    // as an old file is.
    if (!HasSlopeComponents(L"边坡面积表")) return false;
    m_strStart = StakeText(m_dFirst);
    m_strEnd = StakeText(m_dLast);
    for (CSuperEdit* edit : {&m_editStart, &m_editEnd})
        edit->SetDisableValidation(1);
    SetDlgItemText(IDC_TJHP_RANGE, L"桩号范围： " + m_strStart + L" ~ " + m_strEnd);
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
    return true;
}

HTREEITEM CTongJiHuPoDlg::AddBand(HTREEITEM segment, HTREEITEM after, const sectionwork::FHType& band) {
    const HTREEITEM item =
        m_tree.InsertItem(L"坡高(" + Number(band.lower) + L"~" + Number(band.upper) + L")", segment, after);
    m_bands[item] = std::make_unique<sectionwork::FHType>(band);
    return item;
}

void CTongJiHuPoDlg::EmitSegment(double start, double end, double largest) {
    sectionwork::fhDlgData segment;
    segment.start = start;
    segment.end = end;
    m_segments.Add(segment);
    const HTREEITEM item = m_tree.InsertItem(L"桩号(" + StakeText(start) + L"~" + StakeText(end) + L")" +
                                                 L"最大坡高:(" + Number(largest) + L")",
                                             TVI_ROOT, TVI_LAST);
    if (!KV::IsDoubleEQ(m_dMinHeight, 0, road::kSameElevation))
        AddBand(item, TVI_LAST, sectionwork::FHType(L"草皮", 0, m_dMinHeight));
    const HTREEITEM last = AddBand(item, TVI_LAST, sectionwork::FHType(L"框格", m_dMinHeight, largest));
    m_tree.Expand(item, TVE_EXPAND);
    m_tree.SelectItem(last);
}

void CTongJiHuPoDlg::BuildSegmentTree() {
    m_tree.DeleteAllItems();
    m_bands.clear();
    m_segments.RemoveAll();
    if (m_records.IsEmpty()) return;
    const double m = m_dMinHeight;
    double largest = 0, start = m_records[0].m_dStake, end = m_records[m_records.GetSize() - 1].m_dStake;
    bool open = false, closed = false;
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
        const HDM::CEwkData& record = m_records[i];
        double left = 0, right = 0;
        if (!StationSlopeHeights(record, left, right)) continue;
        left = std::fabs(left);
        right = std::fabs(right);
        largest = std::max({largest, left, right});
        if (m <= left || m <= right) {
            if (!open) {
                open = true;
                closed = false;
                start = record.m_dStake;
            }
        } else if (open && !closed) {
            closed = true;
            end = record.m_dStake;
        }
        if (open && closed) {
            EmitSegment(start, end, largest);
            largest = 0;
            open = closed = false;
        }
    }
    if (open) EmitSegment(start, m_records[m_records.GetSize() - 1].m_dStake, largest);
}

void CTongJiHuPoDlg::SetItemRange(HTREEITEM item, double lower, double upper, const CString& type) {
    if (item == nullptr || m_tree.GetParentItem(item) == nullptr) return;
    m_bands[item] = std::make_unique<sectionwork::FHType>(type, lower, upper);
}

void CTongJiHuPoDlg::OnTreeRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, IDC_TJHP_ADD, L"添加");
    menu.AppendMenu(MF_STRING, IDC_TJHP_DELETE, L"删除");
    CPoint cursor;
    GetCursorPos(&cursor);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CTongJiHuPoDlg::OnAddRange() {
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return;
    const HTREEITEM parent = m_tree.GetParentItem(selected);
    const HTREEITEM item = parent != nullptr ? AddBand(parent, selected, sectionwork::FHType(L"草皮", 0, 0))
                                             : AddBand(selected, TVI_LAST, sectionwork::FHType(L"草皮", 0, 0));
    m_tree.SelectItem(item);
}

void CTongJiHuPoDlg::OnDeleteRange() {
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr || m_tree.GetParentItem(selected) == nullptr) return;
    m_bands.erase(selected);
    m_tree.DeleteItem(selected);
}

void CTongJiHuPoDlg::OnTreeSelChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_listMaterials.EndEdit();
    const sectionwork::FHType* band = BandOf(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
    if (band == nullptr) return;
    m_strLower = Number(band->lower);
    m_strUpper = Number(band->upper);
    const CString type = band->type;
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_TJHP_TYPE));
    for (int i = 0; i < types->GetCount(); ++i) {
        CString text;
        types->GetLBText(i, text);
        if (text.CompareNoCase(type) != 0) continue;
        types->SetCurSel(i);
        OnTypeSelChange();
        break;
    }
}

void CTongJiHuPoDlg::OnHeightChange() {
    if (m_bFilling) return;
    UpdateData(TRUE);
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || m_tree.GetParentItem(item) == nullptr) return;
    const double lower = platform::ParseDouble(m_strLower.GetString());
    const double upper = platform::ParseDouble(m_strUpper.GetString());
    m_tree.SetItemText(item, L"坡高(" + Number(lower) + L"~" + Number(upper) + L")");
    SetItemRange(item, lower, upper, TypeText());
}

void CTongJiHuPoDlg::ShowTypeMaterials(const sectionwork::HuPoCaiLiaoArray* list) {
    // A type without materials shows none.
    m_strShownType = TypeText();
    sectionwork::ShowMaterialRows(m_listMaterials, list, m_nDecimals);
}

void CTongJiHuPoDlg::StoreTypeMaterials(const CString& type) {
    if (m_listMaterials.GetItemCount() == 0 || type.IsEmpty()) return;
    auto* list = new sectionwork::HuPoCaiLiaoArray;
    list->Append(sectionwork::ListedMaterialRows(m_listMaterials));
    m_types.Types().SetAt(type, list);
}

void CTongJiHuPoDlg::OnTypeDropDown() {
    if (m_bEdited) StoreTypeMaterials(m_strShownType);
}

void CTongJiHuPoDlg::OnTypeSelChange() {
    // The edits stay with the type they were made for.
    if (m_bEdited) StoreTypeMaterials(m_strShownType);
    ShowTypeMaterials(m_types.Types().Lookup(TypeText()));
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (m_tree.GetParentItem(item) == nullptr) return;
    SetItemRange(item, platform::ParseDouble(m_strLower.GetString()), platform::ParseDouble(m_strUpper.GetString()),
                 TypeText());
}

void CTongJiHuPoDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    sectionwork::BeginMaterialEdit(m_listMaterials, header);
}

void CTongJiHuPoDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!sectionwork::EndMaterialEdit(m_listMaterials, header)) return;
    m_bEdited = true;
    StoreTypeMaterials(m_strShownType);
}

void CTongJiHuPoDlg::OnBrowse() {
    const CString previous = m_strFile;
    BrowseEarthworkFile(IDC_TJHP_RANGE);
    if (m_strFile == previous) return;
    CString stakeCode;
    if (CProjManager::GetStakeCode(m_strFile, stakeCode)) m_brokenChain.SetStakeCode(stakeCode);
    if (ReadEarthworkFile()) BuildSegmentTree();
}

bool CTongJiHuPoDlg::RefuseBand(HTREEITEM item, const wchar_t* text) {
    KV::ShowMessage(text, L"");
    m_tree.SelectItem(item);
    return false;
}

bool CTongJiHuPoDlg::CheckRanges() {
    for (HTREEITEM segment = m_tree.GetRootItem(); segment != nullptr; segment = m_tree.GetNextSiblingItem(segment)) {
        std::vector<std::pair<double, double>> earlier;
        for (HTREEITEM child = m_tree.GetChildItem(segment); child != nullptr;
             child = m_tree.GetNextSiblingItem(child)) {
            auto found = m_bands.find(child);
            if (found == m_bands.end()) continue;
            sectionwork::FHType& band = *found->second;
            // A band typed from the top down is put in order.
            if (band.lower > band.upper) std::swap(band.lower, band.upper);
            if (KV::IsDoubleEQ(band.lower, band.upper, road::kSameElevation))
                return RefuseBand(child, L"对话框中高亮显示为无效的坡高定义，请修改坡高定义!");
            for (const auto& [low, high] : earlier) {
                double a = band.lower, b = band.upper;
                if (DL::InterSection(a, b, low, high))
                    return RefuseBand(child, L"对话框中高亮显示的桩号段内有重复的坡高定义，请修改坡高定义!");
            }
            earlier.emplace_back(band.lower, band.upper);
        }
    }
    return true;
}

void CTongJiHuPoDlg::ShowTip(int id, const CString& text) {
    DL::ShowToolTip(GetDlgItem(id), L"Tarvel提示", text, kTjhpTipIcon, kTjhpTipMilliseconds);
}

bool CTongJiHuPoDlg::CheckStakes() {
    if (!m_brokenChain.IsHaveStake(m_strStart)) {
        ShowTip(IDC_TJHP_START, L"受断链影响，起始桩号不存在，请重新输入");
        return false;
    }
    if (!m_brokenChain.IsHaveStake(m_strEnd)) {
        ShowTip(IDC_TJHP_END, L"受断链影响，结束桩号不存在，请重新输入");
        return false;
    }
    const double start = m_brokenChain.GetRealStake(m_strStart, false);
    const double end = m_brokenChain.GetRealStake(m_strEnd, false);
    const double t = DL::GetDoublePrec(-1);
    CString text;
    if (start < m_dFirst - t) {
        text.Format(L"起始桩号%s小于最小桩号%s", m_strStart.GetString(), StakeText(m_dFirst).GetString());
        ShowTip(IDC_TJHP_START, text);
        return false;
    }
    if (end > m_dLast + t) {
        text.Format(L"结束桩号%s大于最大桩号%s", m_strEnd.GetString(), StakeText(m_dLast).GetString());
        ShowTip(IDC_TJHP_END, text);
        return false;
    }
    if (end - start < t) {
        ShowTip(IDC_TJHP_END, L"结束桩号必须大于起始桩号");
        return false;
    }
    m_dStart = start;
    m_dEnd = end;
    return true;
}

void CTongJiHuPoDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Without records there is nothing to count.
    if (!HasSlopeComponents(L"边坡面积表")) return;
    const HTREEITEM first = m_tree.GetRootItem();
    if (first == nullptr || m_tree.GetChildItem(first) == nullptr) {
        CString question;
        question.Format(L"坡高范围段不能为空!重新根据放坡结果文件 <%s> 计算吗(Y/N)?", m_strFile.GetString());
        if (KV::MsgYesNo(m_hWnd, question, false) && ReadEarthworkFile()) BuildSegmentTree();
        return;
    }
    if (!CheckRanges() || !CheckStakes()) return;
    INT_PTR index = 0;
    for (HTREEITEM segment = first; segment != nullptr && index < m_segments.GetSize();
         segment = m_tree.GetNextSiblingItem(segment), ++index) {
        sectionwork::FHTypeArray bands;
        for (HTREEITEM child = m_tree.GetChildItem(segment); child != nullptr;
             child = m_tree.GetNextSiblingItem(child)) {
            const sectionwork::FHType* record = BandOf(child);
            if (record == nullptr) continue;
            // A type without materials keeps its band: its slope counts.
            sectionwork::FHType band(record->type, record->lower, record->upper);
            if (const sectionwork::HuPoCaiLiaoArray* materials = m_types.Types().Lookup(band.type))
                band.materials.Copy(*materials);
            bands.Add(band);
        }
        m_segments[index].bands.Copy(bands);
    }
    EndDialog(IDOK);
}
