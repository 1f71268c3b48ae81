// Bridges and culverts on the plan (planstructures.h).
#include "planworks/facilities/planstructures.h"

#include "facilityprompts.h"

#include "planworks/junctiontools/pickers.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stationjig.h"
#include "roadcore/sectiondata/planformation.h"
#include "roadstore/curprj.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

#include <cmath>
#include <numbers>

namespace planworks {
namespace {

using platform::dialogstyle::kChild;

// The dialog's saved inputs are kept under this name, so changing it loses the users' earlier
// values.
constexpr const wchar_t* kStructureDialogKey = L"PLANWORKS:DRAWPMQH";
// Structures within this of each other's stake are the same structure.
constexpr double kStructureSameStake = 0.01;
// Groups are joined by a plus sign: 2*20*1.2+1*30*1.5 stands for two spans of 20 and one of 30,
// each with its own height of superstructure.
constexpr const wchar_t* kStructureSpanNotation = L"跨径表示 = 跨数*跨径*上部结构高 +...";
constexpr const wchar_t* kStructureHoleNotation = L"跨径表示 = 孔数*孔径*高度";
constexpr const wchar_t* kStructureOneHoleNotation = L"跨径表示 = 1*孔径*高度";

// One type of the combo: its name, the notation, the picture and which
// inputs it takes.
struct StructureKind {
    // The name is also the key: the record's type is found from it, and a record's type is turned
    // back into it to find the row. It must match the text that ZDM::FormationData uses for the
    // type.
    const wchar_t* name;
    const wchar_t* notation;
    // Resource number of the picture, passed on through m_nPicture.
    int bitmap;
    bool bottom;    // 涵底高程
    // Governs the check box and the L input together; L also needs the box to be clear.
    bool length;    // "L 从跨径取值" and L
    bool height;    // H
};
// The row number is the combo's index and is also saved as nType. A new row belongs at the end:
// one put in between would make a saved number select another type.
constexpr StructureKind kStructureKinds[] = {
    {L"桥梁", kStructureSpanNotation, 1049, false, true, false},
    {L"分离式立交(上跨)", kStructureSpanNotation, 1047, false, true, true},
    {L"分离式立交(下穿)", L"跨径表示 = 1*跨径*桥下净空", 1048, false, true, false},
    {L"箱涵", kStructureHoleNotation, 1046, true, false, false},
    {L"圆管涵", kStructureOneHoleNotation, 1046, true, false, false},
    {L"盖板涵", kStructureHoleNotation, 1046, true, false, false},
    {L"拱涵", kStructureOneHoleNotation, 1046, true, false, false},
    {L"箱型通道", kStructureHoleNotation, 1050, true, true, false},
};

// Registered when the module's static objects are built, before a dialog can be opened. Rectangles
// are x, y, width and height in dialog units; the combo's height of 120 includes its dropped list.
// The combo has no sort style, which keeps its entries in the order they are added.
const platform::ResourceRegistration kPlanStructureResources({
    .dialogs = {{.id = CPMDrawQHDlg::IDD,
                 .caption = L"绘制桥涵",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 320, 262},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Static", L"类型", kChild, {8, 10, 40, 8}},
                     {CPMDrawQHDlg::IDC_TYPE,
                      L"ComboBox",
                      L"",
                      kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                      {52, 8, 100, 120}},
                     {CPMDrawQHDlg::IDC_NOTATION, L"Static", L"", kChild, {8, 26, 150, 8}},
                     {0xFFFF, L"Static", L"跨径", kChild, {8, 42, 40, 8}},
                     {CPMDrawQHDlg::IDC_SPANS, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {52, 40, 100, 12}},
                     {0xFFFF, L"Static", L"标注文字", kChild, {8, 60, 40, 8}},
                     {CPMDrawQHDlg::IDC_LABEL, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {52, 58, 100, 12}},
                     {0xFFFF, L"Static", L"涵底高程", kChild, {8, 78, 40, 8}},
                     {CPMDrawQHDlg::IDC_BOTTOM, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {52, 76, 100, 12}},
                     {0xFFFF, L"Static", L"斜交角度", kChild, {8, 96, 40, 8}},
                     {CPMDrawQHDlg::IDC_ANGLE, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {52, 94, 100, 12}},
                     {CPMDrawQHDlg::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {166, 8, 146, 96}},
                     {0xFFFF, L"Static", L"W", kChild, {8, 114, 20, 8}},
                     {CPMDrawQHDlg::IDC_WIDTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {30, 112, 50, 12}},
                     {0xFFFF, L"Static", L"D", kChild, {90, 114, 20, 8}},
                     {CPMDrawQHDlg::IDC_D, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {112, 112, 50, 12}},
                     {0xFFFF, L"Static", L"L", kChild, {8, 132, 20, 8}},
                     {CPMDrawQHDlg::IDC_LENGTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {30, 130, 50, 12}},
                     {0xFFFF, L"Static", L"H", kChild, {90, 132, 20, 8}},
                     {CPMDrawQHDlg::IDC_H, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {112, 130, 50, 12}},
                     {CPMDrawQHDlg::IDC_L_FROM_SPANS,
                      L"Button",
                      L"L 从跨径取值",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {170, 132, 80, 10}},
                     {CPMDrawQHDlg::IDC_INPUT_WIDTHS,
                      L"Button",
                      L"输入左右路宽",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {8, 150, 80, 10}},
                     {CPMDrawQHDlg::IDC_LEFT, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {90, 148, 50, 12}},
                     {CPMDrawQHDlg::IDC_RIGHT, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {150, 148, 50, 12}},
                     {0xFFFF, L"Button", L"纵断综合数据", kChild | BS_GROUPBOX, {6, 168, 308, 62}},
                     {CPMDrawQHDlg::IDC_SAVE,
                      L"Button",
                      L"保    存",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {12, 182, 60, 10}},
                     {CPMDrawQHDlg::IDC_DATA_FILE,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP,
                      {76, 180, 210, 12}},
                     {CPMDrawQHDlg::IDC_BROWSE, L"Button", L"...", kChild, {290, 180, 18, 12}},
                     {CPMDrawQHDlg::IDC_UPDATE,
                      L"Button",
                      L"关联更新",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {12, 202, 60, 10}},
                     {CPMDrawQHDlg::IDC_UPDATE_SETTINGS,
                      L"Button",
                      L"设  置",
                      kChild | WS_TABSTOP,
                      {76, 200, 50, 14}},
                     {CPMDrawQHDlg::IDC_PLACE, L"Button", L"绘  制", kChild | WS_TABSTOP, {140, 240, 52, 14}},
                     {IDOK, L"Button", L"确  定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {198, 240, 52, 14}},
                     {IDCANCEL, L"Button", L"取  消", kChild | WS_TABSTOP, {256, 240, 52, 14}}}}},
});

// The dynamic update of the dialog's kind.
class DynFormationUpdate : public FormationUpdateTarget {
public:
    // Keeps a reference and does not own the update, which must outlive this object. The dialog
    // makes one on the stack for the length of a call.
    explicit DynFormationUpdate(CDynUpdate& update) : m_update(update) {}
    void SetBackUpFile(const CString& path) override { m_update.SetBackUpFile(path); }
    void Log(int kind, const CString& text) override { m_update.AddUpdateLog(kind, text); }
    void Start(CDynUpdate::EDataType kind, const CString& stakeCode, const AcArray<CStakeRange>& ranges) override {
        CDynUpdateContent& content = m_update.GetDynUpdateContent(kind, stakeCode);
        // The update is limited to the ranges passed in, which replace those left from an earlier
        // start.
        content.StakeRange.m_restricted = TRUE;
        content.StakeRange.m_ranges = ranges;
        m_update.UpDate(L"动态更新" + CDynUpdate::GetFunctionType(kind));
    }

private:
    CDynUpdate& m_update;
};

} // namespace

// Packs the drawing's sizes into one text, switches as 0 or 1 and numbers with three decimals.
// With L 10, W 5, D 3, H 4, both switches off and both sides 7.5 it gives
// 0*10.000*5.000*3.000*4.000*0*7.500*7.500. The order of the fields is the format, so it must not
// change alone.
CString FormationDisplayParam(bool useSpans, double length, double width, double d, double h, bool widthsGiven,
                              double left, double right) {
    CString text;
    text.Format(L"%d*%.3f*%.3f*%.3f*%.3f*%d*%.3f*%.3f", useSpans ? 1 : 0, length, width, d, h, widthsGiven ? 1 : 0,
                left, right);
    return text;
}

// Keeps a list that is sorted by centre stake sorted. In a list of 100, 200 and 300, a structure
// at 200.005 overwrites the second entry if replace is set and is otherwise inserted before 300.
// With replace set and no entry within the tolerance, it is inserted as a new one.
void PlaceFormation(FormationArray& list, const ZDM::FormationData& formation, bool replace) {
    const double stake = formation.m_centerStake;
    if (replace) {
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (std::fabs(list[i].m_centerStake - stake) <= kStructureSameStake) {
                list[i] = formation;
                return;
            }
        }
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // The strict comparison puts a structure after those already at the same stake.
        if (list[i].m_centerStake > stake) {
            list.InsertAt(i, formation);
            return;
        }
    }
    // Reached for an empty list or a stake that no entry exceeds.
    list.Add(formation);
}

// The spans are laid out evenly about the centre stake. Counts 2 and 1 with lengths 20 and 30
// total 70, so a centre of 1000 gives 965 to 1035. Without spans the range shrinks to the centre
// itself.
CStakeRange FormationRange(const ZDM::FormationData& formation) {
    double total = 0;
    // Both lengths are checked, so an incomplete pair at the end is left out of the total.
    for (INT_PTR i = 0; i < formation.m_spanCounts.GetSize() && i < formation.m_spanLengths.GetSize(); ++i)
        total += formation.m_spanCounts[i] * formation.m_spanLengths[i];
    return CStakeRange(formation.m_centerStake - total / 2, formation.m_centerStake + total / 2);
}

// The command's entry: it reads the mode, lets the user pick the road and, for editing, the
// structure, then runs the dialog. Each way out returns nil to LISP and RTNORM to the host, so a
// cancelled pick is no error.
int DrawFormationFn() {
    modulekit::LispArgs in(acedGetArgs());
    const int mode = in.Int(modulekit::ArgMessage{L"\n 参数类型错误! Dl_DefineStake (int)"});
    if (!in) {
        acedRetNil();
        return RTNORM;
    }
    AcDbObjectIdArray road;
    if (!SelectRoadAxis(road, true) || road.isEmpty()) {
        acedRetNil();
        return RTNORM;
    }
    CPMDrawQHDlg dialog;
    dialog.m_centreLine = road;
    // Mode 0 draws new structures; any other number edits an existing one.
    dialog.m_nMode = mode == 0 ? CPMDrawQHDlg::kDrawMode : CPMDrawQHDlg::kEditMode;
    if (dialog.m_nMode == CPMDrawQHDlg::kEditMode) {
        // Group code 8 is the layer name, so the pick takes entities of the structure layer; the
        // closing 0 ends the list.
        const modulekit::RbChain filter(acutBuildList(8, ZDM::kFormationLayer, 0));
        Tarvel::CAcUiPrEntity pick(L"请选择要编辑的桥涵", nullptr, filter.get());
        ZDM::FormationData probe;
        // The probe just shows that the picked entity carries structure data. ReadEditedStructure
        // reads the record again once the dialog is up.
        if (pick.go() != Tarvel::CAcUiPrBase::kNormal ||
            !ZDM::CDrawFormation::ReadFormationDataFromXdata(pick.objectId(), probe)) {
            acedRetNil();
            return RTNORM;
        }
        dialog.m_idFormation = pick.objectId();
        ZDM::CDrawFormation reader;
        ZDM::CDrawFormation::DrawFactor factors;
        // The stored base point is preferred because PlaceStructures turns this position back into
        // a stake, and the pick may lie anywhere on the entity.
        dialog.m_ptPosition = reader.ReadExDataFromXdata(pick.objectId(), factors) ? factors.basePoint
                                                                                  : pick.pickPoint();
    }
    // Must live until DoModal returns: while it exists, resources are looked up in this module.
    CAcModuleResourceOverride resources;
    dialog.DoModal();
    acedRetNil();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CPMDrawQHDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CPMDrawQHDlg::IDC_TYPE, &CPMDrawQHDlg::OnTypeChanged)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_L_FROM_SPANS, &CPMDrawQHDlg::OnLFromSpans)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_INPUT_WIDTHS, &CPMDrawQHDlg::OnInputWidths)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_SAVE, &CPMDrawQHDlg::OnSave)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_UPDATE, &CPMDrawQHDlg::OnUpdateSwitch)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_UPDATE_SETTINGS, &CPMDrawQHDlg::OnUpdateSettings)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_BROWSE, &CPMDrawQHDlg::OnBrowse)
ON_BN_CLICKED(CPMDrawQHDlg::IDC_PLACE, &CPMDrawQHDlg::PlaceStructures)
END_MESSAGE_MAP()

CPMDrawQHDlg::CPMDrawQHDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_dynUpdate(new CDynUpdate()) {}

CPMDrawQHDlg::~CPMDrawQHDlg() = default;

// OnInitDialog prepares the update's content under this kind and UpdateZdData starts it under the
// same one, so both must ask here.
CDynUpdate::EDataType CPMDrawQHDlg::Kind() const {
    return m_nMode == kEditMode ? CDynUpdate::eQiaoHanBianJi : CDynUpdate::eQiaoHanDingYi;
}

void CPMDrawQHDlg::LoadSettings() {
    int type = nType;
    ReadFacilityCount(*this, L"nType", type);
    // The saved number indexes kStructureKinds later, so it is held to the table: with eight rows
    // 0 to 7 pass, and -1 or 8 becomes 0.
    nType = type >= 0 && type < static_cast<int>(std::size(kStructureKinds)) ? type : 0;
    CString text;
    if (GetDialogData(L"sKJ", text)) sKJ = text;
    if (GetDialogData(L"sText", text)) sText = text;
    ReadFacilityValue(*this, L"sHeight", sHeight);
    ReadFacilityValue(*this, L"sAng", sAng);
    m_bUpdate = ReadFacilitySwitch(*this, L"m_bUpdate", FALSE);
    m_bSaveSection = ReadFacilitySwitch(*this, L"m_bSaveSection", FALSE);
    m_bL = ReadFacilitySwitch(*this, L"m_bL", FALSE);
    m_bInputWid = ReadFacilitySwitch(*this, L"m_bInputWid", FALSE);
    ReadFacilityValue(*this, L"m_dLeng", m_dLeng);
    ReadFacilityValue(*this, L"m_dWid", m_dWid);
    ReadFacilityValue(*this, L"m_dd", m_dd);
    ReadFacilityValue(*this, L"m_dH", m_dH);
    ReadFacilityValue(*this, L"m_dLWid", m_dLWid);
    ReadFacilityValue(*this, L"m_dRWid", m_dRWid);
}

void CPMDrawQHDlg::SaveSettings() {
    KeepFacilityCount(*this, L"nType", nType);
    SetDialogData(L"sKJ", sKJ);
    SetDialogData(L"sText", sText);
    KeepFacilityValue(*this, L"sHeight", sHeight, true);
    KeepFacilityValue(*this, L"sAng", sAng, true);
    SetDialogData(L"m_bUpdate", static_cast<DWORD>(m_bUpdate ? 1 : 0));
    SetDialogData(L"m_bSaveSection", static_cast<DWORD>(m_bSaveSection ? 1 : 0));
    SetDialogData(L"m_strZdmDataFile", m_strZdmDataFile);
    SetDialogData(L"m_bL", static_cast<DWORD>(m_bL ? 1 : 0));
    KeepFacilityValue(*this, L"m_dLeng", m_dLeng, false);
    KeepFacilityValue(*this, L"m_dWid", m_dWid, false);
    KeepFacilityValue(*this, L"m_dd", m_dd, false);
    KeepFacilityValue(*this, L"m_dH", m_dH, false);
    SetDialogData(L"m_bInputWid", static_cast<DWORD>(m_bInputWid ? 1 : 0));
    KeepFacilityValue(*this, L"m_dLWid", m_dLWid, false);
    KeepFacilityValue(*this, L"m_dRWid", m_dRWid, false);
}

void CPMDrawQHDlg::ReadValues() {
    // With nothing selected the combo gives -1; the former type is then kept, so nType stays a
    // valid row.
    nType = m_types.GetCurSel() >= 0 ? m_types.GetCurSel() : nType;
    GetDlgItemText(IDC_SPANS, sKJ);
    GetDlgItemText(IDC_LABEL, sText);
    m_editBottom.GetWindowValue(sHeight);
    m_editAngle.GetWindowValue(sAng);
    m_editWidth.GetWindowValue(m_dWid);
    m_editLength.GetWindowValue(m_dLeng);
    m_editD.GetWindowValue(m_dd);
    m_editH.GetWindowValue(m_dH);
    m_editLeft.GetWindowValue(m_dLWid);
    m_editRight.GetWindowValue(m_dRWid);
    m_bL = IsDlgButtonChecked(IDC_L_FROM_SPANS) == BST_CHECKED ? TRUE : FALSE;
    m_bInputWid = IsDlgButtonChecked(IDC_INPUT_WIDTHS) == BST_CHECKED ? TRUE : FALSE;
    m_bSaveSection = IsDlgButtonChecked(IDC_SAVE) == BST_CHECKED ? TRUE : FALSE;
    m_bUpdate = IsDlgButtonChecked(IDC_UPDATE) == BST_CHECKED ? TRUE : FALSE;
    GetDlgItemText(IDC_DATA_FILE, m_strZdmDataFile);
}

// The reverse of ReadValues, except for the type, which is not set here: OnInitDialog selects it
// in the combo itself.
void CPMDrawQHDlg::ShowValues() {
    SetDlgItemText(IDC_SPANS, sKJ);
    SetDlgItemText(IDC_LABEL, sText);
    m_editBottom.SetWindowValue(sHeight);
    m_editAngle.SetWindowValue(sAng);
    m_editWidth.SetWindowValue(m_dWid);
    m_editLength.SetWindowValue(m_dLeng);
    m_editD.SetWindowValue(m_dd);
    m_editH.SetWindowValue(m_dH);
    m_editLeft.SetWindowValue(m_dLWid);
    m_editRight.SetWindowValue(m_dRWid);
    CheckDlgButton(IDC_L_FROM_SPANS, m_bL ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_INPUT_WIDTHS, m_bInputWid ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SAVE, m_bSaveSection ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UPDATE, m_bUpdate ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_DATA_FILE, m_strZdmDataFile);
}

// The switches form a chain: the file and the update depend on saving, the settings on both. With
// saving off and the update still ticked, all three are disabled, but m_bUpdate keeps its value.
void CPMDrawQHDlg::EnableSwitches() {
    if (CWnd* file = GetDlgItem(IDC_DATA_FILE)) file->EnableWindow(m_bSaveSection);
    if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(m_bSaveSection);
    if (CWnd* settings = GetDlgItem(IDC_UPDATE_SETTINGS)) settings->EnableWindow(m_bSaveSection && m_bUpdate);
}

// Reads in two stages, the record and then the drawing's sizes. If the first fails, all fields
// keep the values from LoadSettings; if the second fails, the sizes do, while spans, label,
// elevation, angle and type already come from the entity.
void CPMDrawQHDlg::ReadEditedStructure() {
    ZDM::FormationData record;
    if (!ZDM::CDrawFormation::ReadFormationDataFromXdata(m_idFormation, record)) {
        MessageBox(L"获取实体中数据失败，未能初始化对话框！", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    sKJ = ZDM::FormationData::CombineSpanArrToStr(record.m_spanCounts, record.m_spanLengths, record.m_spanHeights);
    sText = record.m_label;
    sHeight = record.m_bottomElev;
    // The record holds radians and the dialog degrees; PlaceAt converts back. A skew of 1.5708
    // shows as 90.
    sAng = record.m_skewAngle * 180 / std::numbers::pi;
    const CString name = ZDM::FormationData::GetStrByFmDataType(record.m_type);
    // The type is matched by name, not by number. A name that is not in the table leaves nType as
    // it was.
    for (int i = 0; i < static_cast<int>(std::size(kStructureKinds)); ++i)
        if (name == kStructureKinds[i].name) nType = i;
    ZDM::CDrawFormation reader;
    ZDM::CDrawFormation::DrawFactor factors;
    if (!reader.ReadExDataFromXdata(m_idFormation, factors)) {
        MessageBox(L"从实体中读取桥梁信息数据失败,将显示默认数据！", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Rounds to four decimals by way of the text, so that the field equals what the user sees:
    // 12.34567 becomes 12.3457.
    const auto cut = [](double value) {
        CString text;
        text.Format(L"%.*f", 4, value);
        double shown = 0;
        KV::ReadPlainNumber(text, shown);
        return shown;
    };
    m_bL = factors.useSpans ? TRUE : FALSE;
    m_bInputWid = factors.widthsGiven ? TRUE : FALSE;
    m_dLeng = cut(factors.lengthL);
    m_dWid = cut(factors.widthW);
    m_dd = cut(factors.lengthD);
    m_dH = cut(factors.lengthH);
    m_dLWid = cut(factors.leftWidth);
    m_dRWid = cut(factors.rightWidth);
    // PlaceAt hands this point on when it redraws, so an edited structure's label can stay where
    // it was.
    m_ptSecond = factors.labelPoint;
}

BOOL CPMDrawQHDlg::OnInitDialog() {
    // Set before the base class starts up and before LoadSettings, because the saved inputs are
    // looked up under the dialog's name.
    SetDialogName(kStructureDialogKey);
    CAcUiDialog::OnInitDialog();
    // The combo object has no window until it is attached here, so this comes before the names are
    // added.
    m_types.SubclassDlgItem(IDC_TYPE, this);
    for (const StructureKind& kind : kStructureKinds)
        m_types.AddString(kind.name);
    // The saved inputs come first, then the entity's data over them when editing. In the other
    // order the saved inputs would hide the structure's own values.
    LoadSettings();
    const bool editing = m_nMode == kEditMode;
    SetWindowText(editing ? L"编辑桥涵" : L"绘制桥涵");
    // In edit mode the place button does the work of OK, since PlaceStructures redraws the
    // structure and closes the dialog itself. IDOK is therefore hidden.
    SetDlgItemText(IDC_PLACE, editing ? L"确  定" : L"绘  制");
    if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(editing ? SW_HIDE : SW_SHOW);
    if (CWnd* browse = GetDlgItem(IDC_BROWSE)) browse->ShowWindow(SW_HIDE);
    EnableSwitches();
    if (editing) {
        // The document is locked just for this block, while the entity's data are read.
        AcAxDocLock lock;
        ReadEditedStructure();
    }
    // For each input its fallback value and its limits: the skew angle, for example, falls back to
    // 90 and has the limits -360 and 360.
    const struct {
        CSuperEdit* edit;
        int id;
        double fallback, low, high;
    } edits[] = {{&m_editWidth, IDC_WIDTH, 0, 0, 9999},   {&m_editBottom, IDC_BOTTOM, 5, -9999, 9999},
                 {&m_editAngle, IDC_ANGLE, 90, -360, 360}, {&m_editD, IDC_D, 3, 0, 100},
                 {&m_editLength, IDC_LENGTH, 10, 0.1, 9999}, {&m_editH, IDC_H, 4, 0, 100},
                 {&m_editLeft, IDC_LEFT, 10, 0, 1e30},     {&m_editRight, IDC_RIGHT, 10, 0, 1e30}};
    // The edits must be attached before ShowValues, which writes through these objects.
    for (const auto& e : edits) {
        e.edit->SubclassDlgItem(e.id, this);
        e.edit->SetInputFloat(e.fallback, e.low, e.high, 0, 0, nullptr);
    }
    // Selecting from code sends no change message, so OnTypeChanged is called directly below to
    // set the notation, the picture and the enabled inputs.
    m_types.SetCurSel(nType);
    ShowValues();
    OnTypeChanged();
    m_editLeft.EnableWindow(m_bInputWid);
    m_editRight.EnableWindow(m_bInputWid);

    // Fills the stake data, the stake code and the chains. Without a staked road both file paths
    // stay empty.
    m_staked = LoadFacilityRoad(m_centreLine, m_stake, m_strStakeCode, m_chains);
    m_strZdmDataFile.Empty();
    m_strTempFile.Empty();
    CString project;
    // The stake code becomes a file name, so it has to be usable as one. If any of these
    // conditions fails, the empty paths make UpdateZdData refuse to store anything.
    if (m_staked && setupdesk::IsPlainFileName(m_strStakeCode) && DL::GetCurPrjDir(project) && !project.IsEmpty()) {
        // Trailing backslashes go, so that the paths made below have just one separator.
        project.TrimRight(L'\\');
        // The path the project already holds for this road is preferred. Otherwise project D:\road
        // and code K1 give D:\road\K1.ZdData. The temporary file is D:\road\Temp\K1.ZdData in
        // either case.
        if (!CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, m_strZdmDataFile, false))
            m_strZdmDataFile.Format(L"%s\\%s.ZdData", static_cast<const wchar_t*>(project),
                                    static_cast<const wchar_t*>(m_strStakeCode));
        m_strTempFile.Format(L"%s\\Temp\\%s.ZdData", static_cast<const wchar_t*>(project),
                             static_cast<const wchar_t*>(m_strStakeCode));
    }
    SetDlgItemText(IDC_DATA_FILE, m_strZdmDataFile);
    m_dynUpdate->GetDynUpdateContent(Kind(), m_strStakeCode);
    // Restricted with an empty list: no stakes are named yet, and DynFormationUpdate::Start fills
    // in the ranges once structures have been saved.
    m_dynUpdate->Content().StakeRange.m_restricted = TRUE;
    m_dynUpdate->Content().StakeRange.m_ranges.removeAll();
    m_dynUpdate->BackUpDwg();
    return TRUE;
}

void CPMDrawQHDlg::OnTypeChanged() {
    const int index = m_types.GetCurSel();
    CString name;
    if (index >= 0) m_types.GetLBText(index, name);
    const StructureKind* kind = nullptr;
    // The row is found by the text of the selected entry.
    for (const StructureKind& k : kStructureKinds)
        if (name == k.name) kind = &k;
    // No selection or an unknown name: the picture is cleared, and nType and the inputs stay as
    // they were.
    if (kind == nullptr) {
        m_nPicture = 0;
        return;
    }
    nType = index;
    m_nPicture = kind->bitmap;
    SetDlgItemText(IDC_NOTATION, kind->notation);
    const auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(IDC_BOTTOM, kind->bottom);
    enable(IDC_L_FROM_SPANS, kind->length);
    // L can be typed only if the type takes it and it is not drawn from the spans. For 桥梁 that
    // depends on the check box; for 箱涵 it is off either way.
    enable(IDC_LENGTH, kind->length && !m_bL);
    enable(IDC_H, kind->height);
    sText = name;
    ShowValues();
}

void CPMDrawQHDlg::OnLFromSpans() {
    m_bL = IsDlgButtonChecked(IDC_L_FROM_SPANS) == BST_CHECKED ? TRUE : FALSE;
    // The typed L is kept while disabled, so clearing the box brings it back into use.
    m_editLength.EnableWindow(!m_bL);
}

void CPMDrawQHDlg::OnInputWidths() {
    m_bInputWid = IsDlgButtonChecked(IDC_INPUT_WIDTHS) == BST_CHECKED ? TRUE : FALSE;
    // The two widths are kept while disabled. PlaceAt passes them over when the box is clear and
    // takes the road's own widths.
    m_editLeft.EnableWindow(m_bInputWid);
    m_editRight.EnableWindow(m_bInputWid);
}

void CPMDrawQHDlg::OnSave() {
    // The controls are read first because EnableSwitches goes by the fields, not by the check
    // boxes.
    ReadValues();
    EnableSwitches();
}

void CPMDrawQHDlg::OnUpdateSwitch() {
    ReadValues();
    EnableSwitches();
}

void CPMDrawQHDlg::OnUpdateSettings() {
    m_dynUpdate->ShowDynUpdateUI(this);
}

void CPMDrawQHDlg::OnBrowse() {
    CString path;
    GetDlgItemText(IDC_DATA_FILE, path);
    CString project;
    DL::GetCurPrjDir(project);
    CFileDialog browse(TRUE, L"zddata", path, 4108, L"纵断综合文件(*.zddata)|*.zddata|", this);
    // The file dialog holds a bare pointer into this string, so the string must live, unchanged,
    // until DoModal returns.
    browse.m_ofn.lpstrInitialDir = project;
    if (browse.DoModal() != IDOK) return;
    m_strZdmDataFile = browse.GetPathName();
    SetDlgItemText(IDC_DATA_FILE, m_strZdmDataFile);
}

// Collects the sizes, draws one structure and queues its record for the data file. It does not
// write the file: the caller passes m_arrFormations to UpdateZdData. If drawing fails, nothing is
// queued.
bool CPMDrawQHDlg::PlaceAt(double station, const AcGePoint3d& position) {
    ZDM::CDrawFormation::DrawFactor factors;
    int scale = 1000;
    // The default is set again after a failed read, so whatever the call left in the variable is
    // not used. The text height below is treated the same way.
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    double height = factors.textHeight;
    if (!DL::GetTextHeight(height)) height = factors.textHeight;
    factors.basePoint = position;
    // The set height counts for a scale of 1:1000. A height of 3 becomes 6 at 1:2000 and 1.5 at
    // 1:500.
    factors.textHeight = scale / 1000.0 * height;
    factors.scale = 1.0;
    double angle = 0;
    // A staked road gives its angle at the station. Without one, the first picked curve's
    // direction at the position is used, and if that cannot be read the angle stays 0.
    if (m_staked) {
        if (!m_stake.GetRoadAng(station, angle)) {
            acutPrintf(L"\n获取所选桩号处路线的角度失败，按默认0度角处理！");
            angle = 0;
        }
    } else if (!m_centreLine.isEmpty()) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, m_centreLine[0], AcDb::kForRead) == Acad::eOk) {
            AcGeVector3d along;
            if (curve->getFirstDeriv(position, along) == Acad::eOk) angle = ge::planAngle(along);
            curve->close();
        }
    }
    factors.angle = angle;
    factors.lengthL = m_dLeng;
    factors.widthW = m_dWid;
    factors.lengthD = m_dd;
    factors.lengthH = m_dH;
    factors.useSpans = m_bL != FALSE;
    factors.widthsGiven = m_bInputWid != FALSE;
    if (m_bInputWid) {
        factors.leftWidth = m_dLWid;
        factors.rightWidth = m_dRWid;
    } else {
        AcGePoint3d on;
        AcDbObjectId piece;
        // If the station has no point on the road, the widths keep the defaults of DrawFactor.
        if (m_stake.Zh_GetPt(station, on, piece))
            CRoadStake::GetRoadWid(piece, on, factors.leftWidth, factors.rightWidth);
    }
    factors.labelPoint = m_ptSecond;

    ZDM::FormationData record;
    // Needs nType to be a valid row, which LoadSettings and ReadValues see to.
    record.m_type = ZDM::FormationData::GetFmDataTypeByStr(kStructureKinds[nType].name);
    record.SeprateStrToSpanArr(sKJ);
    record.m_bottomElev = sHeight;
    record.m_centerStake = station;
    record.m_skewAngle = sAng * std::numbers::pi / 180;
    record.m_label = sText;
    // Made after the widths are settled, because the text records the values really drawn, whether
    // typed or taken from the road.
    record.m_displayParam = FormationDisplayParam(factors.useSpans, factors.lengthL, factors.widthW,
                                                  factors.lengthD, factors.lengthH, factors.widthsGiven,
                                                  factors.leftWidth, factors.rightWidth);
    // Needs the span arrays and the centre stake, so it follows both. The start and end stakes are
    // derived from them and must not be set on their own.
    const CStakeRange range = FormationRange(record);
    record.m_startStake = range.m_start;
    record.m_endStake = range.m_end;

    ZDM::CDrawFormation drawer;
    drawer.roadCode = m_strStakeCode;
    // When editing, the label point comes from the old entity and is marked as given; a new
    // structure has no such point yet.
    drawer.labelPositionGiven = m_nMode == kEditMode;
    if (!drawer.DrawPMFormation(record, factors, true, record.m_skewAngle)) return false;
    // Queued only once the drawing has succeeded, so the data file gets no structure that is
    // missing from the plan. m_bDrawn tells OnOK that there is something to store.
    m_arrFormations.Add(record);
    m_bDrawn = true;
    return true;
}

// Checks the spans, then either redraws the edited structure and closes, or places new structures
// until the user stops. Nothing is saved or drawn before the checks pass, and a failed check puts
// the focus back on the spans.
void CPMDrawQHDlg::PlaceStructures() {
    ReadValues();
    if (sKJ.IsEmpty()) {
        KV::ShowMessage(L"跨径不允许为空!", L"");
        if (CWnd* spans = GetDlgItem(IDC_SPANS)) spans->SetFocus();
        return;
    }
    CString message;
    if (!ZDM::FormationData::CheckKuaJing(sKJ, ZDM::FormationData::GetFmDataTypeByStr(kStructureKinds[nType].name),
                                          message, -1)) {
        MessageBox(message, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        if (CWnd* spans = GetDlgItem(IDC_SPANS)) spans->SetFocus();
        return;
    }
    SaveSettings();
    m_staked = LoadFacilityRoad(m_centreLine, m_stake, m_strStakeCode, m_chains);
    // Hides the dialog so that the user can work in the drawing. Each path from here on must reach
    // CompleteEditorCommand.
    BeginEditorCommand();
    if (m_nMode == kEditMode) {
        double station = 0;
        // The stake is worked out from the structure's position, not taken from its record. If the
        // position has no stake, the old structure is neither erased nor redrawn.
        if (m_stake.Pt_GetZh(m_ptPosition, station)) {
            ZDM::FormationData old;
            if (ZDM::CDrawFormation::ReadFormationDataFromXdata(m_idFormation, old)) {
                // The eraser works on a stretch of stakes, 0.01 to either side of the old centre:
                // a structure at 500 is looked for from 499.99 to 500.01.
                const CStakeRange at(old.m_centerStake - kStructureSameStake,
                                     old.m_centerStake + kStructureSameStake);
                ZDM::CDrawFormation eraser;
                // Erasing has to come before PlaceAt: the new entities usually stand at the same
                // stake and would fall in the same stretch.
                eraser.DeleteOldEntitys(m_strStakeCode, &at);
            }
            PlaceAt(station, m_ptPosition);
            // Replaces the entry at this stake in the data file. With the save box clear the
            // record goes to the temporary file instead, in spite of the commit.
            UpdateZdData(m_arrFormations, true, true);
        }
        m_bDrawn = false;
        // FALSE leaves the dialog hidden, since it is ended right after; the drawing loop below
        // passes TRUE to bring it back.
        CompleteEditorCommand(FALSE);
        EndDialog(IDOK);
        return;
    }
    double first = 0, last = 0;
    // The start of the road is what the jig is offered as its first station on each round.
    m_stake.GetStakeRange(first, last);
    for (;;) {
        GetStationJig jig(&m_stake, false);
        double station = first;
        // The one way out of the loop: the jig gives no station, as when the user cancels.
        if (!jig.GetStation(station, L"\n请选择桩号：")) break;
        AcGePoint3d position;
        AcDbObjectId piece;
        // A station without a point on the road is passed over, and the user is asked again.
        if (!m_stake.Zh_GetPt(station, position, piece)) continue;
        // Without commit the record goes to the temporary file at once and waits there until OnOK
        // writes it to the data file.
        if (PlaceAt(station, position)) UpdateZdData(m_arrFormations, false, false);
    }
    CompleteEditorCommand(TRUE);
}

void CPMDrawQHDlg::OnOK() {
    ReadValues();
    SaveSettings();
    // The queue is often empty by now, as StoreInTemp clears it after each structure. The call is
    // still needed: it merges the waiting structures from the temporary file.
    if (m_bDrawn && m_bSaveSection) UpdateZdData(m_arrFormations, false, true);
    m_bDrawn = false;
    CAcUiDialog::OnOK();
}

// With the update off the text goes to the command line, otherwise to the update's log, with kind
// 2 for a failure and 0 for a success.
void CPMDrawQHDlg::Report(const CString& text, bool failed) {
    if (!m_bUpdate) {
        acutPrintf(L"\n%s", static_cast<const wchar_t*>(text));
        return;
    }
    DynFormationUpdate standard(*m_dynUpdate);
    // A target set from outside takes the place of the dialog's own update, here and in
    // UpdateZdData alike.
    FormationUpdateTarget& target = m_updateTarget != nullptr ? *m_updateTarget : standard;
    target.Log(failed ? 2 : 0, text);
}

// False means that the file exists but does not read. A missing file is no failure: the data then
// start out empty, with just the road's code, name and stakes.
bool CPMDrawQHDlg::OpenRoadData(const CString& path, ZDM::CXMLReadDZGZ& data) {
    if (KV::IsExist(path)) return data.ReadFile(path, &m_chains);
    data.ClearData();
    // UpdateZdData compares this code before it merges a temporary file, so a new file must carry
    // it.
    data.m_stakeCode = m_strStakeCode;
    DL::GetRoadName(m_strStakeCode, data.m_roadName);
    double start = 0, end = 0;
    if (m_stake.GetStakeRange(start, end)) {
        data.m_startStake = start;
        data.m_endStake = end;
    }
    return true;
}

// Adds the structures to those already waiting in the temporary file. They leave the caller's
// array only after the file is written; after a failure they stay there for another try.
bool CPMDrawQHDlg::StoreInTemp(FormationArray& formations, AcArray<CStakeRange>& ranges) {
    ZDM::CXMLReadDZGZ temp;
    if (m_strTempFile.IsEmpty() || !OpenRoadData(m_strTempFile, temp)) return false;
    for (INT_PTR i = 0; i < formations.GetSize(); ++i) {
        // Inserted without replacing, so structures at the same stake wait side by side.
        PlaceFormation(temp.m_formations, formations[i], false);
        ranges.append(FormationRange(formations[i]));
    }
    // The part before the last backslash: D:\road\Temp\K1.ZdData gives D:\road\Temp, which is
    // created if missing.
    const CString folder = m_strTempFile.Left(m_strTempFile.ReverseFind(L'\\'));
    if (!KV::IsExist(folder)) KV::MkMDir(folder);
    if (!temp.WriteFile(m_strTempFile, &m_chains)) return false;
    formations.RemoveAll();
    return true;
}

// Brings the structures into the road's data file, together with those waiting in the temporary
// file unless replace is set. Whatever cannot be written goes to the temporary file, so a false
// result need not mean that the structures are lost. True can also mean that they were just stored
// there.
bool CPMDrawQHDlg::UpdateZdData(FormationArray& formations, bool replace, bool commit) {
    // The paths are empty when OnInitDialog found no staked road, no usable code or no project.
    // The structures then stay in the array.
    if (m_strZdmDataFile.IsEmpty() || m_strTempFile.IsEmpty()) {
        acutPrintf(L"\n桩号代号不能用作文件名, 不更新纵断综合数据文件!");
        return false;
    }
    AcArray<CStakeRange> ranges;
    // Without commit, or with the save box clear, the data file is not touched.
    if (!commit || !m_bSaveSection) return StoreInTemp(formations, ranges);

    DynFormationUpdate standard(*m_dynUpdate);
    FormationUpdateTarget& target = m_updateTarget != nullptr ? *m_updateTarget : standard;
    // Named before the data file is written, while it still has its former content.
    if (m_bUpdate) target.SetBackUpFile(m_strZdmDataFile);
    const CString failed = L"更新纵断综合数据文件: " + m_strZdmDataFile + L"失败";
    ZDM::CXMLReadDZGZ data;
    if (!OpenRoadData(m_strZdmDataFile, data)) {
        // A file that does not read is never written over: the structures
        // wait in the temporary file.
        Report(failed, true);
        StoreInTemp(formations, ranges);
        return false;
    }
    // The ranges are gathered along the way, as the update needs them after the array has been
    // emptied.
    for (INT_PTR i = 0; i < formations.GetSize(); ++i) {
        PlaceFormation(data.m_formations, formations[i], replace);
        ranges.append(FormationRange(formations[i]));
    }
    bool merged = false;
    // An edit leaves the waiting structures alone; they are merged when new ones are committed.
    if (!replace && KV::IsExist(m_strTempFile)) {
        ZDM::CXMLReadDZGZ temp;
        // The code is compared without regard to case, so that structures of another road are not
        // mixed in. A temporary file that does not match or does not read is left in place.
        if (temp.ReadFile(m_strTempFile, &m_chains) && temp.m_stakeCode.CompareNoCase(data.m_stakeCode) == 0) {
            for (INT_PTR i = 0; i < temp.m_formations.GetSize(); ++i) {
                const ZDM::FormationData& waiting = temp.m_formations[i];
                bool replaced = false;
                for (INT_PTR j = 0; j < data.m_formations.GetSize() && !replaced; ++j) {
                    // The waiting structure wins over one at the same stake: 500.004 in the
                    // temporary file replaces 500 in the data.
                    if (std::fabs(data.m_formations[j].m_centerStake - waiting.m_centerStake) <=
                        kStructureSameStake) {
                        data.m_formations[j] = waiting;
                        replaced = true;
                    }
                }
                if (!replaced) data.m_formations.Add(waiting);
                ranges.append(FormationRange(waiting));
            }
            merged = true;
        }
    }
    if (!data.WriteFile(m_strZdmDataFile, &m_chains)) {
        Report(failed, true);
        // The temporary file has not been deleted yet, so the structures waiting there are kept
        // and the new ones join them.
        StoreInTemp(formations, ranges);
        return false;
    }
    Report(L"更新纵断综合数据文件: " + m_strZdmDataFile + L"成功", false);
    // Deleted only now that its structures are in the data file. Doing it before the write would
    // lose them if the write failed.
    if (merged) KV::DeleteFiles(m_strTempFile, false);
    // The path is entered in the project only if the project finds no such file for this road, so
    // an existing entry is not changed.
    if (!replace && !CProjManager::FileExist(CProjManager::eZdData, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eZdData, m_strStakeCode, m_strZdmDataFile);
    DL::AddToProject(m_strZdmDataFile);
    // Started after the file is written and entered in the project, with the ranges of both the
    // new and the merged structures.
    if (m_bUpdate) target.Start(Kind(), m_strStakeCode, ranges);
    // Emptied last, so that a later call does not add the same structures again.
    formations.RemoveAll();
    return true;
}

} // namespace planworks
