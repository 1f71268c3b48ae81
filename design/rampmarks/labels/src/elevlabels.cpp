// Station and elevation labels: the command, the dialog with its files,
// style and station list, and the drawer's calculation and drawing.
#include "rampmarks/labels/elevlabels.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "makerlibs/corelib.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <vector>

#include <algorithm>
#include <cmath>

namespace rampmarks {
namespace {

using ge::kPi;
using ElevIds = CDimOneStakeAndElevDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// The two ids tie the context menu of the station list to the ON_COMMAND entries in the dialog's
// message map.
constexpr UINT kAddRow = 32782;
constexpr UINT kDeleteRow = 32783;
// The row number is the stored style code. Calculate, NeedsDesign and NeedsGround test these
// numbers directly, so reordering the entries changes what existing settings mean; 3 stands for no
// text.
constexpr const wchar_t* kElevFirstLines[] = {L"桩号", L"桩号+设计高程", L"桩号+填挖高度", L"<无>"};
// As with the first line, the position is the code: 0 needs the design elevation, 1 and 2 need
// design and ground, and 3 leaves the line empty.
constexpr const wchar_t* kElevSecondLines[] = {L"设计高程", L"设计高程+地面高程", L"填挖高度+地面高程", L"<无>"};

platform::ResourceTable ElevTemplate() {
    platform::DialogTemplate d{.id = ElevIds::IDD,
                               .caption = L"标注桩号与高程",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 330, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // The accepting button has the id IDC_OK, not IDOK, so it reaches OnAccept through the message
    // map while OnOK stays empty.
    d.controls = {
        {0xFFFF, L"Static", L"纵断自然标高文件：", kChild, {6, 8, 76, 8}},
        {ElevIds::IDC_GROUND, L"Edit", L"", kEdit, {84, 6, 130, 12}},
        {ElevIds::IDC_BROWSE_GROUND, L"Button", L"...", kButton | BS_BITMAP, {216, 6, 16, 12}},
        {0xFFFF, L"Static", L"纵断设计标高文件：", kChild, {6, 24, 76, 8}},
        {ElevIds::IDC_DESIGN, L"Edit", L"", kEdit, {84, 22, 130, 12}},
        {ElevIds::IDC_BROWSE_DESIGN, L"Button", L"...", kButton | BS_BITMAP, {216, 22, 16, 12}},
        {ElevIds::IDC_DEFAULT_STYLE, L"Button", L"默认标注样式", kRadio | WS_GROUP, {6, 40, 70, 10}},
        {ElevIds::IDC_CUSTOM_STYLE, L"Button", L"自定义样式", kRadio, {80, 40, 70, 10}},
        {0xFFFF, L"Static", L"第一行文字：", kChild, {6, 58, 50, 8}},
        {ElevIds::IDC_FIRST_LINE, L"ComboBox", L"", kDropList, {58, 56, 90, 80}},
        {0xFFFF, L"Static", L"第二行文字：", kChild, {6, 74, 50, 8}},
        {ElevIds::IDC_SECOND_LINE, L"ComboBox", L"", kDropList, {58, 72, 90, 80}},
        {ElevIds::IDC_LEFT, L"Button", L"左侧", kRadio | WS_GROUP, {6, 90, 36, 10}},
        {ElevIds::IDC_RIGHT, L"Button", L"右侧", kRadio, {44, 90, 36, 10}},
        {ElevIds::IDC_CENTRED, L"Button", L"居中", kRadio, {82, 90, 36, 10}},
        {ElevIds::IDC_TO_START, L"Button", L"起点", kRadio | WS_GROUP, {6, 106, 36, 10}},
        {ElevIds::IDC_TO_END, L"Button", L"终点", kRadio, {44, 106, 36, 10}},
        {0xFFFF, L"Static", L"与中心线距离：", kChild, {6, 122, 60, 8}},
        {ElevIds::IDC_DISTANCE, L"Edit", L"", kEdit, {68, 120, 50, 12}},
        {0xFFFF, L"Static", L"米", kChild, {120, 122, 10, 8}},
        {ElevIds::IDC_NAMES_ON, L"Button", L"标注变量名字符", kCheck, {6, 138, 80, 10}},
        {0xFFFF, L"Static", L"设计高程：", kChild, {6, 154, 44, 8}},
        {ElevIds::IDC_DESIGN_NAME, L"Edit", L"", kEdit, {52, 152, 60, 12}},
        {0xFFFF, L"Static", L"自然标高：", kChild, {6, 170, 44, 8}},
        {ElevIds::IDC_NATURAL_NAME, L"Edit", L"", kEdit, {52, 168, 60, 12}},
        {0xFFFF, L"Static", L"填挖高度：", kChild, {6, 186, 44, 8}},
        {ElevIds::IDC_FILL_NAME, L"Edit", L"", kEdit, {52, 184, 60, 12}},
        {0xFFFF, L"Button", L"桩号列表", kGroup, {240, 4, 84, 220}},
        {ElevIds::IDC_LIST, L"SysListView32", L"", platform::dialogstyle::kReportList, {246, 16, 72, 160}},
        {ElevIds::IDC_ENTRY, L"Edit", L"", kEdit, {246, 180, 72, 12}},
        {ElevIds::IDC_OPEN_LIST, L"Button", L"打开桩号文件", kButton, {246, 196, 72, 14}},
        {ElevIds::IDC_OK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {190, 230, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {250, 230, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kElevResources(ElevTemplate());

CString ElevStationText(const CBrokenChain& chain, double station) {
    return DL::SetBCStakePrec(chain.GetBCStake(station, false), -1, false);
}

// A stake code that names a file of the project folder and nothing beyond.
bool SafeStakeCode(const CString& code) {
    // The code becomes part of a file path in DefaultRoadFile. Two dots in a row are refused
    // anywhere in it, even in the middle of a name, and an empty code is refused because it names
    // no road.
    if (code.IsEmpty() || code.Find(L"..") >= 0) return false;
    for (int i = 0; i < code.GetLength(); ++i) {
        const wchar_t c = code[i];
        // Separators and the drive colon could lead out of the project folder, and control
        // characters have no place in a file name.
        if (c == L'\\' || c == L'/' || c == L':' || c < 0x20) return false;
    }
    return true;
}

void Tip(CWnd* edit, const CString& text) {
    DL::ShowToolTip(edit, L"Tarvel提示", text.GetString(), 64, 4000);
}

void FillLineCombo(CWnd& dialog, int id, const wchar_t* const (&entries)[4], int selected) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    // A missing control is passed over, so the caller needs no check of its own.
    if (combo == nullptr) return;
    combo->ResetContent();
    for (const wchar_t* entry : entries)
        combo->AddString(entry);
    // A stored code outside 0 to 3 selects the first entry.
    combo->SetCurSel(selected >= 0 && selected < 4 ? selected : 0);
}

int Selected(const CWnd& dialog, int id, int current) {
    const auto* combo = static_cast<const CComboBox*>(dialog.GetDlgItem(id));
    const int row = combo != nullptr ? combo->GetCurSel() : -1;
    // With no row selected the combo answers -1, and the present code is kept, so -1 never enters
    // the style through here.
    return row >= 0 ? row : current;
}

bool NeedsDesign(const DimStakeAndElevStyle& s) {
    return s.type == 0 || s.firstLine == 1 || s.firstLine == 2 || (s.secondLine >= 0 && s.secondLine <= 2);
}

bool NeedsGround(const DimStakeAndElevStyle& s) {
    return s.type == 0 || s.firstLine == 2 || s.secondLine == 1 || s.secondLine == 2;
}

} // namespace

CString DefaultRoadFile(const CString& stakeCode, int fileType) {
    // An empty result stands for every failure: an unfit code, no path from the project manager or
    // a file that does not exist. The dialog takes it as no default file.
    if (!SafeStakeCode(stakeCode)) return CString();
    CString path;
    if (!CProjManager::GetFilePath(static_cast<CProjManager::EFileType>(fileType), stakeCode, path, true) ||
        !KV::IsExist(path))
        return CString();
    return path;
}

// --- the drawer -----------------------------------------------------------------

CDimStakeAndElev::CDimStakeAndElev() {
    double height = 0;
    CString style;
    YUXDimPub::GetDimParam(height, m_nPrec, m_dG6, m_dG7, m_dG8, style, 1000);
    // Label settings without a positive height fall back to 2.5 times the drawing scale. The
    // height matters before drawing too, since Calculate measures text widths with it.
    m_dHeight = height > 0 ? height : 2.5 * ScaleFactor();
}

// Works out every label without touching the drawing. It returns false for a missing or
// discontinuous road and when the user presses ESC. The fields copied in by the command must be
// set first: m_stakes, the road, both file names, the stake code and the style.
bool CDimStakeAndElev::Calculate() {
    m_labels.clear();
    m_nLeftOut = 0;
    CRoadStake road;
    if (m_road.isEmpty() || !road.Set(m_road, false)) return false;
    CBrokenChain chain;
    chain.SetStakeCode(m_sStakeCode);
    ZDM::CZdmSjgFile design;
    ZDM::CZdmZrgFile ground;
    // An empty name is not opened, and a design file without grade points counts as absent. A
    // missing file is no error by itself; the stations that need it are counted as left out
    // further down.
    const bool haveDesign = !m_sDesignFile.IsEmpty() && design.Read(m_sDesignFile, &chain) &&
                            design.gradePoints.GetSize() > 0;
    const bool haveGround = !m_sGroundFile.IsEmpty() && ground.Read(m_sGroundFile, &chain);
    CString textStyle;
    DL::GetTextStyle(textStyle);
    const auto width = [&](const CString& text) {
        double w = 0;
        // Empty text measures 0 without a call, so a label with one line takes the width of the
        // other.
        if (!text.IsEmpty()) DL::GetTextWidth(text.GetString(), m_dHeight, w, nullptr, textStyle.GetString());
        return w;
    };
    const DimStakeAndElevStyle& s = m_style;
    const bool custom = s.type == 1;
    // With the names switched off the three strings are empty, so the concatenations below need no
    // cases of their own. A design name of H= gives H=105.20, without it the text is 105.20.
    const CString design0 = s.names ? s.designName : CString();
    const CString natural0 = s.names ? s.naturalName : CString();
    const CString fill0 = s.names ? s.cutFillName : CString();
    const double d = s.distance;
    const int n = static_cast<int>(m_stakes.GetSize());
    // The meter's upper limit is the last index, held at 0 for an empty list. Each way out after
    // this line has to restore the status bar.
    acedSetStatusBarProgressMeter(L"正在计算,ESC退出", 0, std::max(n - 1, 0));
    for (int i = 0; i < n; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        if (acedUsrBrk()) {
            // A cancelled run drops the labels already computed, so that no partial set is drawn.
            m_labels.clear();
            acedRestoreStatusBar();
            return false;
        }
        const double station = m_stakes[i];
        double a = 0;
        road.GetRoadAng(station, a);
        CString letter;
        // The station is first adjusted to the broken chain, so the label prints the local number
        // rather than the continuous one used for the geometry.
        const CString stakeText = DL::StakeToDimStr(chain.AdjustStake(station, letter), nullptr, CString(), CString());
        double ed = 0, eg = 0;
        bool designOk = haveDesign && design.ZdmCalSjElev(station, ed, true);
        bool hasSecond = false;
        double second = 0;
        bool groundOk = haveGround && ground.GetElevAtStake(station, eg, hasSecond, second) &&
                        ground.ZdmCalZrElev(station, eg);
        if ((NeedsDesign(s) && !designOk) || (NeedsGround(s) && !groundOk)) {
            ++m_nLeftOut;
            continue;
        }
        const CString edText = KV::FloatToStr(ed, m_nPrec), egText = KV::FloatToStr(eg, m_nPrec);
        // Design minus ground: 105.20 over 103.00 gives 2.20, a fill, and a cut comes out
        // negative. The difference is taken before rounding, so it can differ in the last digit
        // from the difference of the two printed values.
        const CString fillText = KV::FloatToStr(ed - eg, m_nPrec);
        Label label;
        label.stake = stakeText;
        if (!custom) {
            // The default style points left of the road's direction whatever position is stored,
            // and puts the design elevation in brackets above the ground elevation.
            label.rotation = a + kPi / 2;
            label.line1 = L"(" + edText + L")";
            label.line2 = egText;
        } else {
            // Left and centred labels point left of the road's direction, right ones the opposite
            // way. All points below are built from this angle, so the side needs no separate sign
            // for the distance.
            label.rotation = s.position == 1 ? a - kPi / 2 : a + kPi / 2;
            switch (s.firstLine) {
            case 0: label.line1 = stakeText; break;
            case 1: label.line1 = stakeText + L"+" + design0 + edText; break;
            case 2: label.line1 = stakeText + L"+" + fill0 + fillText; break;
            // Code 3 and any unknown code leave the line empty; its width is then 0.
            default: break;
            }
            switch (s.secondLine) {
            case 0: label.line2 = design0 + edText; break;
            case 1: label.line2 = design0 + edText + L"+" + natural0 + egText; break;
            case 2: label.line2 = fill0 + fillText + L"+" + natural0 + egText; break;
            default: break;
            }
        }
        AcGePoint3d p0;
        AcDbObjectId piece;
        road.Zh_GetPt(station, p0, piece);
        const AcGeVector3d u = ge::directionAt(label.rotation);
        // The normal is a quarter turn counter-clockwise from the label's direction, which is the
        // upward direction of text drawn at that rotation.
        const AcGeVector3d nv = ge::directionAt(label.rotation + kPi / 2);
        label.leaderStart = p0;
        const double lines = std::max(width(label.line1), width(label.line2));
        if (!custom) {
            // The default label lies on one axis: a leader of length d, a gap for the station
            // text, then a line with the elevations on either side. With d = 5, a station text 12
            // wide, G6 = G7 = 1 and elevations 8 wide, p24 lies at 5, p136 at 5 + 14 = 19 and p160
            // at 19 + 10 = 29.
            label.p24 = p0 + u * d;
            label.p136 = label.p24 + u * (width(stakeText) + m_dG6 + m_dG7);
            label.p160 = label.p136 + u * (lines + m_dG6 + m_dG7);
            const AcGeVector3d t = ge::directionAt(label.rotation - kPi / 2);
            label.p112 = label.p24 + t * (m_dG6 + m_dHeight / 2);
            const AcGeVector3d e = u, m = nv;
            // The two elevation texts start G6 along the line and sit G8 from it, the first on the
            // normal's side and the second opposite.
            label.p48 = label.p136 + e * m_dG6 + m * m_dG8;
            label.p72 = label.p48 - m * (2 * m_dG8);
        } else {
            const double length = lines + m_dG6 + m_dG7;
            // The centred label ignores the distance: its line runs through the station, half the
            // length to each side, with both texts anchored at the middle. This is the one case
            // where the leader does not start on the centre line.
            if (s.position == 2) {
                label.p48 = p0 + nv * m_dG8;
                label.p72 = p0 - nv * m_dG8;
                label.p24 = p0 + u * (length / 2);
                label.leaderStart = p0 - u * (length / 2);
            } else {
                // The line reaches past the text, which starts at d + G6. With d = 5, G6 = G7 = 1
                // and texts 8 wide, length is 10, the text runs from 6 to 14 and the line ends at
                // 17.
                label.p24 = p0 + u * (length + d + m_dG6 + m_dG7);
                label.p48 = p0 + u * (d + m_dG6) + nv * m_dG8;
                label.p72 = p0 + u * (d + m_dG6) - nv * m_dG8;
                if (s.position == 1) std::swap(label.p48, label.p72);
            }
        }
        m_labels.push_back(label);
    }
    acedRestoreStatusBar();
    return true;
}

// Draws what Calculate left in m_labels, in the order of the stations. ESC stops between two
// labels, and those already drawn stay in the drawing.
void CDimStakeAndElev::Draw() {
    // The layer must exist before the first line or text is placed on it.
    DL::MakeLayer(kElevLayer, true);
    const int n = static_cast<int>(m_labels.size());
    acedSetStatusBarProgressMeter(L"正在绘制,ESC退出", 0, std::max(n - 1, 0));
    const DimStakeAndElevStyle& s = m_style;
    for (int i = 0; i < n; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        if (acedUsrBrk()) break;
        const Label& label = m_labels[static_cast<size_t>(i)];
        AcDbObjectId id;
        YUXDimPub::CreateLine(label.leaderStart, label.p24, kElevLayer, id);
        const double u = label.rotation, turned = label.rotation + kPi;
        const auto text = [&](const CString& value, const AcGePoint3d& at, DL::Justify justify, double rotation) {
            DL::Text(value.GetString(), at, m_dHeight, justify, rotation, kElevLayer);
        };
        const bool toEnd = s.facing == 1;
        if (s.type != 1) {
            // The first elevation stands on its bottom edge and the second hangs from its top
            // edge, so both grow away from the line between them.
            text(label.line1, label.p48, DL::kBottomLeft, u);
            text(label.line2, label.p72, DL::kTopLeft, u);
            YUXDimPub::CreateLine(label.p136, label.p160, kElevLayer, id);
            text(label.stake, label.p112, DL::kBottomLeft, u);
        } else if (s.position == 2) {
            // Turning the text by half a circle swaps its top and bottom, so the justification is
            // swapped with it; otherwise both texts would grow across the line.
            text(label.line1, label.p48, toEnd ? DL::kTopCenter : DL::kBottomCenter, toEnd ? turned : u);
            text(label.line2, label.p72, toEnd ? DL::kBottomCenter : DL::kTopCenter, toEnd ? turned : u);
        } else if (s.position == 0) {
            // As for the centred label, and left and right change too: the turned text is read
            // from the far end, so its right edge has to stay at the anchor near the road.
            text(label.line1, label.p48, toEnd ? DL::kTopRight : DL::kBottomLeft, toEnd ? turned : u);
            text(label.line2, label.p72, toEnd ? DL::kBottomRight : DL::kTopLeft, toEnd ? turned : u);
        } else {
            // On the right the two lines changed places: line 2 at P48.
            text(label.line2, label.p48, toEnd ? DL::kBottomLeft : DL::kTopRight, toEnd ? u : turned);
            text(label.line1, label.p72, toEnd ? DL::kTopLeft : DL::kBottomRight, toEnd ? u : turned);
        }
    }
    acedRestoreStatusBar();
}

void CDimStakeAndElev::Run() {
    // The count of left-out stations is reported even when nothing can be drawn, since that is
    // when all stations may lack data.
    const bool calculated = Calculate();
    if (m_nLeftOut > 0) acutPrintf(L"\n提示：%d个桩号没有纵断面数据，未标注。", m_nLeftOut);
    if (calculated && !m_labels.empty()) Draw();
}

// --- the command ----------------------------------------------------------------

int OneStakeAndElevFn() {
    acedRetNil();
    DraftingVarsKept kept;
    // Placed before the selection and the dialog; the cancel branch below answers it with UndoB.
    KV::UndoM();
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    CString keywords, stakeCode;
    AcDbObjectId picked;
    AcGePoint3d at;
    const int rc = DL::mentsel(L"\n回车主道路/请选择已定义桩号的中心线：", keywords, filter.get(), picked, at);
    // Code 2 means an entity was picked and 3 that Enter chose the main road. Any other code, or a
    // road without a stake code, ends the command before the dialog opens.
    if (rc == 2) {
        if (!DL::GetRoadStakeCode(picked, stakeCode)) return RTNORM;
    } else if (rc == 3) {
        if (!DL::GetMainStake(stakeCode)) return RTNORM;
    } else {
        return RTNORM;
    }
    CAcModuleResourceOverride resources(kElevResources.Module());
    CDimOneStakeAndElevDlg dialog;
    // Must be set before DoModal: OnInitDialog derives the default files, the broken chain and the
    // road search from it.
    dialog.m_sStakeCode = stakeCode;
    if (dialog.DoModal() != IDOK) {
        KV::UndoB();
        return RTNORM;
    }
    CDimStakeAndElev drawer;
    // The drawer works on its own list and on the road entities the dialog already found, so the
    // drawing is not searched a second time.
    drawer.m_stakes.Copy(dialog.m_stakes);
    drawer.m_sStakeCode = stakeCode;
    drawer.m_sDesignFile = dialog.m_strDesignFile;
    drawer.m_sGroundFile = dialog.m_strGroundFile;
    drawer.m_style = dialog.m_style;
    drawer.m_road = dialog.m_road;
    drawer.Run();
    return RTNORM;
}

// --- CSubEdit -------------------------------------------------------------------

CSubEdit::~CSubEdit() = default;

LRESULT CSubEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Acts when the key is released, by which time the edit holds the typed text. Space and Enter
    // both add the station, and the message still goes on to the edit.
    if (message == WM_KEYUP && (wParam == VK_SPACE || wParam == VK_RETURN) && m_dialog != nullptr)
        m_dialog->AddTypedStation();
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// --- CDimOneStakeAndElevDlg -----------------------------------------------------

BEGIN_MESSAGE_MAP(CDimOneStakeAndElevDlg, CAcUiDialog)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_OK, &CDimOneStakeAndElevDlg::OnAccept)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_DEFAULT_STYLE, &CDimOneStakeAndElevDlg::OnStyleKind)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_CUSTOM_STYLE, &CDimOneStakeAndElevDlg::OnStyleKind)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_LEFT, &CDimOneStakeAndElevDlg::OnPosition)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_RIGHT, &CDimOneStakeAndElevDlg::OnPosition)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_CENTRED, &CDimOneStakeAndElevDlg::OnPosition)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_NAMES_ON, &CDimOneStakeAndElevDlg::OnNamesOn)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_BROWSE_GROUND, &CDimOneStakeAndElevDlg::OnBrowseGround)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_BROWSE_DESIGN, &CDimOneStakeAndElevDlg::OnBrowseDesign)
ON_BN_CLICKED(CDimOneStakeAndElevDlg::IDC_OPEN_LIST, &CDimOneStakeAndElevDlg::OnOpenList)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDimOneStakeAndElevDlg::IDC_LIST, &CDimOneStakeAndElevDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDimOneStakeAndElevDlg::IDC_LIST, &CDimOneStakeAndElevDlg::OnEndEdit)
ON_WM_CONTEXTMENU()
ON_COMMAND(kAddRow, &CDimOneStakeAndElevDlg::OnAddRow)
ON_COMMAND(kDeleteRow, &CDimOneStakeAndElevDlg::OnDeleteRow)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimOneStakeAndElevDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimOneStakeAndElevDlg::CDimOneStakeAndElevDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, kElevResources.Module()), m_entryWatch(this) {}

CDimOneStakeAndElevDlg::~CDimOneStakeAndElevDlg() {
    // The watch is taken off the entry edit while both members still exist; the edit must not send
    // messages to a watch that is being destroyed.
    m_entryWatch.HookWindow(static_cast<HWND>(nullptr));
}

void CDimOneStakeAndElevDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_ENTRY, m_entry);
    DDX_Control(dx, IDC_DISTANCE, m_distance);
}

LRESULT CDimOneStakeAndElevDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDimOneStakeAndElevDlg::OnInitDialog() {
    // Names the store of the remembered values, so it precedes the first GetDialogData.
    SetDialogName(L"rampmarks:CDimOneStakeAndElevDlg");
    CAcUiDialog::OnInitDialog();
    CString text;
    DWORD value = 0;
    // The style is remembered between runs, but the data files and the station list are not: they
    // depend on the road and are worked out again from its stake code.
    if (GetDialogData(L"m_strDesignElev", text)) m_strDesignElev = text;
    if (GetDialogData(L"m_strNatureElev", text)) m_strNatureElev = text;
    if (GetDialogData(L"m_strDigFillElev", text)) m_strDigFillElev = text;
    if (GetDialogData(L"m_dAxisDist", text)) m_dAxisDist = platform::ParseDouble(text.GetString());
    if (GetDialogData(L"m_nDimStyle", value)) m_nDimStyle = static_cast<int>(value);
    if (GetDialogData(L"m_nDimPos", value)) m_nDimPos = static_cast<int>(value);
    if (GetDialogData(L"m_nTextDirect", value)) m_nTextDirect = static_cast<int>(value);
    if (GetDialogData(L"m_nFirstLine", value)) m_nFirstLine = static_cast<int>(value);
    if (GetDialogData(L"m_nSecondLine", value)) m_nSecondLine = static_cast<int>(value);
    if (GetDialogData(L"m_bDimStr", value)) m_bDimStr = value == 1 ? TRUE : FALSE;
    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    // The columns have to exist before any station is inserted. The station text in column 0 is
    // the list's only data; RowStations reads it back.
    m_list.InsertColumn(0, L"桩号", LVCFMT_CENTER, 70);
    m_list.InsertColumn(1, L"Sel", LVCFMT_CENTER, 10);
    // Hooked after the base class call, which binds m_entry to its window.
    m_entryWatch.HookWindow(&m_entry);
    m_entry.SetInputFloat(0, -1e30, 1e30, 1, 1, L"请输入桩号");
    m_entry.SetAllCharEntry(1);
    m_distance.SetInputFloat(5, 0, 1e30, 0, 1, L"");
    m_strDesignFile = DefaultRoadFile(m_sStakeCode, CProjManager::eBgs);
    m_strGroundFile = DefaultRoadFile(m_sStakeCode, CProjManager::eBgz);
    m_strListFile = DefaultRoadFile(m_sStakeCode, CProjManager::eSl);
    // The order matters from here: the chain must know the road to read station texts, and
    // SearchRoad must set the road's range before the list is filled, because LoadStationFile and
    // InsertStation check against both.
    m_brokenChain.SetStakeCode(m_sStakeCode);
    SearchRoad();
    // An existing station file of the project takes precedence; only without one are stations
    // generated from the road.
    if (!m_strListFile.IsEmpty())
        LoadStationFile(m_strListFile);
    else
        FillFromRoad();
    FillLineCombo(*this, IDC_FIRST_LINE, kElevFirstLines, m_nFirstLine);
    FillLineCombo(*this, IDC_SECOND_LINE, kElevSecondLines, m_nSecondLine);
    ShowControls();
    return TRUE;
}

void CDimOneStakeAndElevDlg::SearchRoad() {
    acutPrintf(L"\n正在搜索道路，请稍候...");
    // The code is escaped because the filter treats the name as a wildcard pattern and only this
    // road is wanted.
    const CString app = L"DOZI_" + DL::EscapeWildcards(m_sStakeCode.GetString());
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (m_sStakeCode.IsEmpty() || set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return;
    set.asArray(m_road);
    CRoadStake road;
    // The range is set only for a continuous road. Otherwise m_dFirst and m_dLast keep their
    // former values, while m_road still holds the entities found; Calculate repeats this test
    // before drawing.
    if (!road.Set(m_road, false)) {
        acutPrintf(L"\n 提示：代号为：%s的道路不连续,请检查。", m_sStakeCode.GetString());
        return;
    }
    road.GetStakeRange(m_dFirst, m_dLast);
}

void CDimOneStakeAndElevDlg::FillFromRoad() {
    // A first station at or below -1e30 is taken as no range known.
    if (m_road.isEmpty() || m_dFirst <= -1e30) return;
    CRoadStake road;
    if (!road.Set(m_road, false)) return;
    CArray<double, double> stations;
    // Round stations within the range come first, then the road's own characteristic stations are
    // collected in the same array. The two sets may overlap and are not in order, hence the sort.
    CRoadStake::GetIntZhArr(m_dFirst, m_dLast, stations, &m_brokenChain);
    road.GetPQXZhArr(stations);
    std::vector<double> sorted(stations.GetData(), stations.GetData() + stations.GetSize());
    std::sort(sorted.begin(), sorted.end());
    // The road's ends are added unless already present. On a road from 12.5 to 95 with generated
    // stations 20, 40, 60 and 80, the list becomes 12.5, 20, 40, 60, 80, 95. Testing for empty
    // first also makes the back() below valid.
    if (sorted.empty() || !KV::IsDoubleEQ(sorted.front(), m_dFirst)) sorted.insert(sorted.begin(), m_dFirst);
    if (!KV::IsDoubleEQ(sorted.back(), m_dLast)) sorted.push_back(m_dLast);
    for (double s : sorted)
        InsertStation(s);
}

std::vector<double> CDimOneStakeAndElevDlg::RowStations() const {
    std::vector<double> out;
    // The rows are read back through the broken chain, so the values have the precision of the
    // displayed text, not that of the station first inserted.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        out.push_back(m_brokenChain.GetRealStake(m_list.GetItemText(i, 0), true));
    return out;
}

// Keeps the list ascending and without duplicates. The result is the new row, or -1 when the
// station is off the road or already listed; callers that only fill the list ignore it.
int CDimOneStakeAndElevDlg::InsertStation(double station) {
    if (station < m_dFirst - kStationTol || station > m_dLast + kStationTol) return -1;
    // All rows are read again for each insertion, so filling a long list costs time in proportion
    // to the square of its length.
    const std::vector<double> rows = RowStations();
    int at = static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Passes the rows before the station. With rows 100, 120 and 140, station 130 stops at 140
        // and goes in at index 2, while 120 meets its equal and is refused. If no row stops the
        // loop, the station goes to the end.
        if (rows[i] < station - kStationTol) continue;
        if (KV::IsDoubleEQ(rows[i], station, kStationTol)) return -1;
        at = static_cast<int>(i);
        break;
    }
    return m_list.InsertItem(at, ElevStationText(m_brokenChain, station));
}

void CDimOneStakeAndElevDlg::LoadStationFile(const CString& path) {
    // The old list goes before the file is read, so a file that cannot be read leaves it empty.
    m_list.DeleteAllItems();
    m_nSkippedLines = 0;
    CStringArray lines;
    if (!corelib::ReadTextLines(path.GetString(), lines, L';')) return;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString text = lines[i];
        text.Trim();
        if (text.IsEmpty()) continue;
        double station = 0;
        // A line counts as skipped if its text does not exist in the broken chain, cannot be
        // converted or lies off the road. Blank lines and repeated stations are dropped without
        // being counted.
        if (!m_brokenChain.IsHaveStake(text) || !m_brokenChain.GetRealStake(text, station, true) ||
            station < m_dFirst - kStationTol || station > m_dLast + kStationTol) {
            ++m_nSkippedLines;
            continue;
        }
        InsertStation(station);
    }
    if (m_nSkippedLines > 0) acutPrintf(L"\n提示：桩号文件中有%d行不是该道路的桩号，已忽略。", m_nSkippedLines);
}

void CDimOneStakeAndElevDlg::AddTypedStation() {
    CString text;
    GetDlgItemText(IDC_ENTRY, text);
    text.Trim();
    CWnd* entry = GetDlgItem(IDC_ENTRY);
    // Existence comes before the range tests: a text inside a gap of the chain has no continuous
    // station to compare.
    if (!m_brokenChain.IsHaveStake(text)) {
        Tip(entry, L"受断链影响,桩号 " + text + L" 不存在");
        return;
    }
    const double station = m_brokenChain.GetRealStake(text, true);
    // The tolerance matches that of InsertStation, so a station passing both tests can be refused
    // there only as a duplicate.
    if (station - m_dFirst < -kStationTol) {
        Tip(entry, L"桩号 " + text + L" 小于最小桩号 " + ElevStationText(m_brokenChain, m_dFirst));
        return;
    }
    if (station - m_dLast > kStationTol) {
        Tip(entry, L"桩号 " + text + L" 大于最大桩号 " + ElevStationText(m_brokenChain, m_dLast));
        return;
    }
    const int row = InsertStation(station);
    // A duplicate gives -1 and the list's selection stays where it was, without a message.
    if (row >= 0) {
        m_list.EnsureVisible(row, FALSE);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Selects the whole entry, so the next station typed replaces this one.
    m_entry.SetSel(0, -1);
    m_entry.SetFocus();
}

void CDimOneStakeAndElevDlg::ShowControls() {
    SetDlgItemText(IDC_GROUND, m_strGroundFile);
    SetDlgItemText(IDC_DESIGN, m_strDesignFile);
    // Each group's buttons are set one by one; a stored code that matches none leaves the group
    // clear, and ReadControls then keeps the code.
    CheckDlgButton(IDC_DEFAULT_STYLE, m_nDimStyle == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CUSTOM_STYLE, m_nDimStyle == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LEFT, m_nDimPos == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RIGHT, m_nDimPos == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CENTRED, m_nDimPos == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TO_START, m_nTextDirect == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TO_END, m_nTextDirect == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_NAMES_ON, m_bDimStr ? BST_CHECKED : BST_UNCHECKED);
    CString distance;
    distance.Format(L"%.3f", m_dAxisDist);
    SetDlgItemText(IDC_DISTANCE, distance);
    SetDlgItemText(IDC_DESIGN_NAME, m_strDesignElev);
    SetDlgItemText(IDC_NATURAL_NAME, m_strNatureElev);
    SetDlgItemText(IDC_FILL_NAME, m_strDigFillElev);
    UpdateEnabling();
}

void CDimOneStakeAndElevDlg::ReadControls() {
    GetDlgItemText(IDC_GROUND, m_strGroundFile);
    GetDlgItemText(IDC_DESIGN, m_strDesignFile);
    m_strGroundFile.Trim();
    m_strDesignFile.Trim();
    if (IsDlgButtonChecked(IDC_DEFAULT_STYLE) == BST_CHECKED) m_nDimStyle = 0;
    if (IsDlgButtonChecked(IDC_CUSTOM_STYLE) == BST_CHECKED) m_nDimStyle = 1;
    if (IsDlgButtonChecked(IDC_LEFT) == BST_CHECKED) m_nDimPos = 0;
    if (IsDlgButtonChecked(IDC_RIGHT) == BST_CHECKED) m_nDimPos = 1;
    if (IsDlgButtonChecked(IDC_CENTRED) == BST_CHECKED) m_nDimPos = 2;
    if (IsDlgButtonChecked(IDC_TO_START) == BST_CHECKED) m_nTextDirect = 0;
    if (IsDlgButtonChecked(IDC_TO_END) == BST_CHECKED) m_nTextDirect = 1;
    m_bDimStr = IsDlgButtonChecked(IDC_NAMES_ON) == BST_CHECKED ? TRUE : FALSE;
    m_nFirstLine = Selected(*this, IDC_FIRST_LINE, m_nFirstLine);
    m_nSecondLine = Selected(*this, IDC_SECOND_LINE, m_nSecondLine);
    CString text;
    GetDlgItemText(IDC_DISTANCE, text);
    // An empty field keeps the former distance rather than turning it into 0.
    if (!text.IsEmpty()) m_dAxisDist = platform::ParseDouble(text.GetString());
    GetDlgItemText(IDC_DESIGN_NAME, m_strDesignElev);
    GetDlgItemText(IDC_NATURAL_NAME, m_strNatureElev);
    GetDlgItemText(IDC_FILL_NAME, m_strDigFillElev);
}

void CDimOneStakeAndElevDlg::UpdateEnabling() {
    const bool custom = m_nDimStyle == 1;
    for (int id : {IDC_FIRST_LINE, IDC_SECOND_LINE, IDC_LEFT, IDC_RIGHT, IDC_CENTRED, IDC_TO_START, IDC_TO_END,
                   IDC_NAMES_ON})
        EnableItem(*this, id, custom);
    // The name fields matter only when names are printed, so they need the custom style as well as
    // the check box.
    for (int id : {IDC_DESIGN_NAME, IDC_NATURAL_NAME, IDC_FILL_NAME})
        EnableItem(*this, id, custom && m_bDimStr);
    EnableItem(*this, IDC_DISTANCE, m_nDimPos != 2);
}

void CDimOneStakeAndElevDlg::OnStyleKind() {
    // The fields are read first because UpdateEnabling decides from the members, not from the
    // buttons.
    ReadControls();
    UpdateEnabling();
}

void CDimOneStakeAndElevDlg::OnPosition() {
    ReadControls();
    UpdateEnabling();
}

void CDimOneStakeAndElevDlg::OnNamesOn() {
    ReadControls();
    UpdateEnabling();
}

void CDimOneStakeAndElevDlg::OnBrowseGround() {
    CString folder;
    DL::GetCurPrjDir(folder);
    CFileDialog dialog(TRUE, L"BGZ", L"*.bgz", OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       L"纵断自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|", this);
    // The dialog structure holds only a pointer into folder, so the string must stay unchanged
    // until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strGroundFile = dialog.GetPathName();
    // The path is also written to the edit, since ReadControls takes the file name from there when
    // the user accepts.
    SetDlgItemText(IDC_GROUND, m_strGroundFile);
}

void CDimOneStakeAndElevDlg::OnBrowseDesign() {
    CString folder;
    DL::GetCurPrjDir(folder);
    CFileDialog dialog(TRUE, L"BGS", L"*.bgs", OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       L"纵断设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strDesignFile = dialog.GetPathName();
    SetDlgItemText(IDC_DESIGN, m_strDesignFile);
}

void CDimOneStakeAndElevDlg::OnOpenList() {
    CString folder;
    DL::GetCurPrjDir(folder);
    CFileDialog dialog(TRUE, L"SL", L"*.sl", OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, L"桩号文件(*.sl)|*.sl||", this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strListFile = dialog.GetPathName();
    // Replaces the whole list, including stations typed by hand.
    LoadStationFile(m_strListFile);
}

void CDimOneStakeAndElevDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.iSubItem != 0) return;
    // Column 0 alone is edited. The in-place edit starts with the row's text fully selected, so
    // typing replaces it.
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(info->item.iItem, 0, m_list.GetItemText(info->item.iItem, 0)))
        edit->SetSel(0, -1);
}

void CDimOneStakeAndElevDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    // A null text means the edit was cancelled; the list stays as it is.
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    CString text = info->item.pszText;
    text.Trim();
    // Read before the row is changed: an empty old text marks a row made by OnAddRow that never
    // had a station.
    const CString old = m_list.GetItemText(row, 0);
    if (text.IsEmpty() || !m_brokenChain.IsHaveStake(text)) {
        if (old.IsEmpty()) m_list.DeleteItem(row); // a new row left without a station
        return;
    }
    // Unlike AddTypedStation, an entry off the road is moved to the nearer end instead of being
    // refused: on a road from 0 to 800, 950 becomes 800.
    const double station = std::clamp(m_brokenChain.GetRealStake(text, true), m_dFirst, m_dLast);
    // An unchanged station leaves the row alone, so it keeps its place and selection.
    if (!old.IsEmpty() && std::fabs(station - m_brokenChain.GetRealStake(old, true)) < kStationTol) return;
    // The edited row goes, the station comes in at its place in the order.
    m_list.DeleteItem(row);
    // Reinserting restores the ascending order after any change. If another row already holds this
    // station, the insert is refused and the list ends one row shorter.
    InsertStation(station);
}

void CDimOneStakeAndElevDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // Right clicks outside the station list open no menu.
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kAddRow, L"添加");
    // Delete is greyed without a selection. The chosen command comes back through the message map
    // as OnAddRow or OnDeleteRow.
    menu.AppendMenu(MF_STRING | (m_list.GetSelectedCount() == 0 ? MF_GRAYED : 0u), kDeleteRow, L"删除");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CDimOneStakeAndElevDlg::OnAddRow() {
    // The old selection is cleared first, so that the new row is the only one selected and a
    // delete that follows cannot take others with it.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED);
    // The blank row goes to the end and has no station yet. OnEndEdit later moves it to its sorted
    // place, or removes it if the text entered is not a station.
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.EnsureVisible(row, FALSE);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
}

void CDimOneStakeAndElevDlg::OnDeleteRow() {
    std::vector<int> rows;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    while (pos != nullptr)
        rows.push_back(m_list.GetNextSelectedItem(pos));
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end());
    // Deleted from the highest index down, because each deletion moves the later rows up. For rows
    // 2 and 5, deleting 2 first would make 5 point at the former row 6.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_list.DeleteItem(*it);
    const int count = m_list.GetItemCount();
    if (count == 0) return;
    // Selects the row that moved into the first gap, or the last one left. Deleting rows 4 and 5
    // of six leaves four, so min(4, 3) selects row 3.
    const int row = std::min(rows.front(), count - 1);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
    m_list.SetFocus();
}

// Keeps an IDOK command from closing the dialog; accepting goes through OnAccept, which ends the
// dialog itself.
void CDimOneStakeAndElevDlg::OnOK() {}

void CDimOneStakeAndElevDlg::OnAccept() {
    ReadControls();
    DimStakeAndElevStyle style;
    style.type = m_nDimStyle;
    style.firstLine = m_nFirstLine;
    style.secondLine = m_nSecondLine;
    style.position = m_nDimPos;
    style.facing = m_nTextDirect;
    style.distance = m_dAxisDist;
    style.names = m_bDimStr != FALSE;
    style.designName = m_strDesignElev;
    style.naturalName = m_strNatureElev;
    style.cutFillName = m_strDigFillElev;
    // Returns nothing, like OnAccept, so a failed check can report and leave in one return
    // statement.
    const auto refuse = [this](const CString& message) {
        MessageBox(message, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    };
    // Files are demanded only if the chosen texts use them, by the same tests Calculate applies to
    // each station. A style with the station alone passes with both names empty.
    if (NeedsDesign(style)) {
        if (m_strDesignFile.IsEmpty()) return refuse(L"请选择纵断设计标高文件。");
        if (!KV::IsExist(m_strDesignFile)) return refuse(L"纵断设计标高文件：" + m_strDesignFile + L"不存在，请重新选择。");
    }
    if (NeedsGround(style)) {
        if (m_strGroundFile.IsEmpty()) return refuse(L"请选择纵断自然标高文件。");
        if (!KV::IsExist(m_strGroundFile)) return refuse(L"纵断自然标高文件：" + m_strGroundFile + L"不存在，请重新选择。");
    }
    // Written only after the checks, so a refusal leaves the results and the remembered settings
    // unchanged. An empty station list is accepted; the drawer then has no labels and draws
    // nothing.
    m_stakes.RemoveAll();
    for (double s : RowStations())
        m_stakes.Add(s);
    m_style = style;
    SetDialogData(L"m_strDesignElev", m_strDesignElev);
    SetDialogData(L"m_strNatureElev", m_strNatureElev);
    SetDialogData(L"m_strDigFillElev", m_strDigFillElev);
    CString distance;
    distance.Format(L"%.3f", m_dAxisDist);
    SetDialogData(L"m_dAxisDist", distance);
    SetDialogData(L"m_nDimStyle", static_cast<DWORD>(m_nDimStyle));
    SetDialogData(L"m_nDimPos", static_cast<DWORD>(m_nDimPos));
    SetDialogData(L"m_nTextDirect", static_cast<DWORD>(m_nTextDirect));
    SetDialogData(L"m_nFirstLine", static_cast<DWORD>(m_nFirstLine));
    SetDialogData(L"m_nSecondLine", static_cast<DWORD>(m_nSecondLine));
    SetDialogData(L"m_bDimStr", static_cast<DWORD>(m_bDimStr ? 1 : 0));
    // Ends the dialog directly with the code OneStakeAndElevFn waits for, since OnOK does nothing.
    EndDialog(IDOK);
}

} // namespace rampmarks
