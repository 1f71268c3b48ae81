// The expansion joints dialog of a side's retaining walls.
#include "sectionwork/walls/walljoints.h"
#include "sectionwork/walls/wallsettings.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "roadstore/roadtol.h"
#include "ui/commdlg.h"

#include <cmath>
#include <cwchar>

namespace sectionwork::walls {
namespace {

// A piece shorter than this (m) is not kept at a segment's end.
constexpr double kJointShortestPiece = 1;
// A whole-metre length shows a length just under it as the metre.
constexpr double kJointWholeSlack = 0.01;
// Used twice on opening: as the fallback of the settings read, and again when the value read
// truncates to 0 or less. A setting of 0.8, for example, becomes 0 and then 10.
constexpr double kJointDefaultSpacing = 10;
constexpr const wchar_t* kJointPieceCaption = L"伸缩缝%d";
constexpr const wchar_t* kJointStakeCaption = L"桩号";

// One chooser for all instances of the dialog. While it is null, OpenFile stops after the file has
// been picked and changes nothing.
CDtqLiMianSSFDlg::SideChooser g_jointSideChooser = nullptr;

// The grid control is a bare static: it marks the place where OnInitDialog creates the real
// property grid.
platform::ResourceTable JointTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = CDtqLiMianSSFDlg::IDD,
                               .caption = L"伸缩缝设置",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 240, 260},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({CDtqLiMianSSFDlg::IDC_GRID, L"Static", L"", kChild, {7, 7, 226, 222}});
    d.controls.push_back({CDtqLiMianSSFDlg::IDC_SAVE, L"Button", L"保存文件", kChild | WS_TABSTOP, {20, 238, 56, 14}});
    d.controls.push_back({CDtqLiMianSSFDlg::IDC_OPEN, L"Button", L"打开文件", kChild | WS_TABSTOP, {92, 238, 56, 14}});
    d.controls.push_back({CDtqLiMianSSFDlg::IDC_CLOSE, L"Button", L"退出", kChild | WS_TABSTOP, {164, 238, 56, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built at static initialisation, before a dialog can be made; the constructor takes its module
// when the caller passes no resource handle.
const platform::ResourceRegistration kJointResources(JointTemplate());

// Joints, start and end of two sides' segments alike within the precision.
bool SameSegments(const Dtq::CLiMianResult& a, const Dtq::CLiMianResult& b) {
    const double precision = DL::GetDoublePrec(-1);
    if (a.m_arrLiMian.GetSize() != b.m_arrLiMian.GetSize()) return false;
    for (INT_PTR i = 0; i < a.m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& x = a.m_arrLiMian[i];
        const Dtq::CLiMianData& y = b.m_arrLiMian[i];
        // The joint counts are compared in the same condition as the stakes, so the loop below can
        // index both arrays with one count.
        if (std::fabs(x.m_dSZh - y.m_dSZh) > precision || std::fabs(x.m_dEZh - y.m_dEZh) > precision ||
            x.m_arrSSFZh.GetSize() != y.m_arrSSFZh.GetSize())
            return false;
        for (INT_PTR k = 0; k < x.m_arrSSFZh.GetSize(); ++k)
            if (std::fabs(x.m_arrSSFZh[k] - y.m_arrSSFZh[k]) > precision) return false;
    }
    return true;
}

// AddPiece puts the stake row in as the first child of its piece. Null for a piece without
// children, which callers test for.
CXTPPropertyGridItem* JointStakeItem(CXTPPropertyGridItem* piece) {
    return piece->GetChildCount() > 0 ? piece->GetChild(0) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CDtqLiMianSSFDlg, CAcUiDialog)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CDtqLiMianSSFDlg::OnGridNotify)
ON_BN_CLICKED(CDtqLiMianSSFDlg::IDC_OPEN, &CDtqLiMianSSFDlg::OpenFile)
END_MESSAGE_MAP()

CDtqLiMianSSFDlg::SideChooser CDtqLiMianSSFDlg::SetSideChooser(SideChooser chooser) {
    const SideChooser previous = g_jointSideChooser;
    g_jointSideChooser = chooser;
    return previous;
}

// Stores the side and path and no more; the file is read in OnInitDialog, once the stake chain is
// set.
CDtqLiMianSSFDlg::CDtqLiMianSSFDlg(bool left, const CString& path, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kJointResources.Module()), m_left(left),
      m_path(path) {}

// Works from a real, continuous stake to its chain text. Save and ParseCaption go the other way
// with GetRealStake, so a stake that passes through the grid keeps just the precision of this
// text.
CString CDtqLiMianSSFDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chains.GetBCStake(stake, true), -1, false);
}

// The text is more than a label: it is the key into m_lists and the input of ParseCaption. A
// change to the format must keep the tilde between the stakes and the bracket after them, and must
// be the same for the lists and the grid.
CString CDtqLiMianSSFDlg::Caption(const Dtq::CLiMianData& segment) const {
    CString caption;
    caption.Format(L"%s ~ %s(段长%.3f)", StakeText(segment.m_dSZh).GetString(), StakeText(segment.m_dEZh).GetString(),
                   segment.m_dEZh - segment.m_dSZh);
    return caption;
}

bool CDtqLiMianSSFDlg::ParseCaption(const CString& caption, double& start, double& end) const {
    const int tilde = caption.Find(L'~');
    const int bracket = caption.Find(L'(');
    // Find gives -1 for a missing character, so the second test also catches a caption without a
    // bracket.
    if (tilde < 0 || bracket < tilde) return false;
    CString first = caption.Left(tilde), second = caption.Mid(tilde + 1, bracket - tilde - 1);
    first.Trim();
    second.Trim();
    start = m_chains.GetRealStake(first, true);
    end = m_chains.GetRealStake(second, true);
    return true;
}

void CDtqLiMianSSFDlg::Load() {
    m_result = Dtq::CLiMianResult();
    if (KV::IsExist(m_path)) Dtq::ReadDtqLiMianFile(m_path, m_result, m_left, true);
    // Copied before the joints are filled in below, so m_loaded stays as the file had it. Save
    // compares the file with this copy to notice a change made meanwhile.
    m_loaded = m_result;
    // Segments that follow on are one wall, its joints counted from its start.
    m_result.InitSSFZhArr(m_spacing);
    // One flag per segment, by the same index as the segments and the grid categories.
    m_edited.assign(static_cast<size_t>(m_result.m_arrLiMian.GetSize()), false);
}

// Turns joint stakes into piece lengths, each measured from the joint before it and the first from
// the segment's start. A start of 100 with joints at 110, 120 and 125 gives 10, 10 and 5.
void CDtqLiMianSSFDlg::BuildLists() {
    m_lists.clear();
    for (INT_PTR i = 0; i < m_result.m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& segment = m_result.m_arrLiMian[i];
        std::vector<double> lengths;
        for (INT_PTR k = 0; k < segment.m_arrSSFZh.GetSize(); ++k) {
            if (k == 0) {
                CString text;
                // The first length goes through text and back, which rounds it to three decimals.
                text.Format(L"%.3f", segment.m_arrSSFZh[0] - segment.m_dSZh);
                double length = 0;
                KV::ReadPlainNumber(text, length);
                lengths.push_back(length);
            } else {
                lengths.push_back(segment.m_arrSSFZh[k] - segment.m_arrSSFZh[k - 1]);
            }
        }
        m_lists[Caption(segment)] = lengths;
    }
    if (m_result.m_arrLiMian.IsEmpty()) KV::ShowMessage(L"该侧没有定义挡墙，不能设置伸缩缝！", L"");
}

CDtqNumberItem* CDtqLiMianSSFDlg::AddPiece(CXTPPropertyGridItem* category, double length, double endStake) {
    CString caption;
    // Numbered from the count before the piece is added, so the first is 1.
    caption.Format(kJointPieceCaption, category->GetChildCount() + 1);
    auto* piece = new CDtqNumberItem(caption, length);
    category->AddChildItem(piece);
    auto* stake = new CXTPPropertyGridItem(kJointStakeCaption, StakeText(endStake));
    stake->SetReadOnly(TRUE);
    piece->AddChildItem(stake);
    piece->Expand();
    return piece;
}

// Rebuilds the rows from m_lists. This serves the first fill and also undoes a refused edit, since
// EditPiece changes the list only after the edit has been accepted.
void CDtqLiMianSSFDlg::ShowPieces(CXTPPropertyGridItem* category, double start) {
    while (category->GetChildCount() > 0)
        category->GetChild(0)->Remove();
    const auto found = m_lists.find(category->GetCaption());
    if (found == m_lists.end()) return;
    double sum = 0;
    for (double length : found->second) {
        // The cast cuts off decimals, and the slack is added first: 9.995 shows as 10, while 9.98
        // shows as 9.
        const int whole = static_cast<int>(length + kJointWholeSlack);
        sum += whole;
        AddPiece(category, whole, start + sum);
    }
}

// Adds one category per segment in array order. EditPiece and Save match categories to segments by
// this index, so no other category may be put in between.
void CDtqLiMianSSFDlg::FillGrid() {
    m_grid.ResetContent();
    for (INT_PTR i = 0; i < m_result.m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& segment = m_result.m_arrLiMian[i];
        CXTPPropertyGridItem* category = m_grid.AddCategory(Caption(segment));
        ShowPieces(category, segment.m_dSZh);
        category->Expand();
    }
}

BOOL CDtqLiMianSSFDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CString ini;
    if (DL::CheckKvvrcfgIni(ini)) {
        INISetting settings;
        settings.SetFilePath(ini);
        const double spacing = KV::GetSettingNumber(settings, L"伸缩缝间距", kJointDefaultSpacing, kWallSheetSettingsSection);
        // A spacing of 0 or less would never end the joints.
        m_spacing = spacing > 0 ? std::trunc(spacing) : 0;
        if (m_spacing <= 0) m_spacing = kJointDefaultSpacing;
    }
    CString stakeCode;
    // The stake code found for the file comes first, then the main stake. It must be set before
    // Load and FillGrid, as the captions and stake rows are written through m_chains.
    if (!CProjManager::GetStakeCode(m_path, stakeCode) || stakeCode.IsEmpty())
        if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    if (!stakeCode.IsEmpty()) m_chains.SetStakeCode(stakeCode);
    RECT place{};
    if (CWnd* frame = GetDlgItem(IDC_GRID)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_grid.Create(place, this, IDC_GRID + 1);
    // The order matters here and in OpenFile: the lists are made from the segments, and the grid
    // rows from the lists.
    Load();
    BuildLists();
    FillGrid();
    return TRUE;
}

LRESULT CDtqLiMianSSFDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
    if (code != XTP_PGN_ITEMVALUE_CHANGED) return 0;
    // Stake rows are plain items, so the cast gives null for them and just length edits go on.
    if (auto* piece = dynamic_cast<CDtqNumberItem*>(reinterpret_cast<CXTPPropertyGridItem*>(lParam)))
        EditPiece(piece);
    return 0;
}

// Fits the other pieces around an edited length so that the row still suits the segment. Pieces
// before the edited one keep their length; those after it are moved, shortened or removed, and a
// remainder at the end is joined on or made a piece. The list and the edited flag are updated
// last, so an early return leaves both as they were.
void CDtqLiMianSSFDlg::EditPiece(CDtqNumberItem* piece) {
    CXTPPropertyGridItem* category = piece->GetParentItem();
    if (category == nullptr) return;
    double start = 0, end = 0;
    const auto found = m_lists.find(category->GetCaption());
    if (found == m_lists.end() || !ParseCaption(category->GetCaption(), start, end)) {
        KV::MsgOk(GetSafeHwnd(), L"Err444");
        return;
    }
    int p = 0;
    while (p < category->GetChildCount() && category->GetChild(p) != piece)
        ++p;
    const double v = piece->GetNumber();
    if (v <= 0) {
        KV::MsgOk(GetSafeHwnd(), L"输入的值必须为正值!");
        ShowPieces(category, start);
        return;
    }
    const double segLen = end - start;
    // Sums up to and including the edited piece, since the ones after it can still give way. With
    // 10, 10, 10 in a 30 m segment, the second may become 20 but not 21.
    double upTo = 0;
    for (int k = 0; k <= p; ++k)
        upTo += static_cast<CDtqNumberItem*>(category->GetChild(k))->GetNumber();
    if (segLen < upTo) {
        KV::MsgOk(GetSafeHwnd(), L"输入的值过大了!");
        ShowPieces(category, start);
        return;
    }
    auto pieceAt = [category](int k) { return static_cast<CDtqNumberItem*>(category->GetChild(k)); };
    // Save reads the joints from the stake rows, not from the lengths, so each new length needs
    // its stake set as well.
    auto setStake = [this](CDtqNumberItem* item, double stake) {
        if (CXTPPropertyGridItem* shown = JointStakeItem(item)) shown->SetValue(StakeText(stake));
    };
    double o = 0;
    int k = 0;
    // Here o is the length covered so far and k the number of pieces kept. With 10, 10, 10 from
    // 100 to 130, changing the first to 14 puts joints at 114 and 124, and the third piece is cut
    // to the 6 m left.
    while (o < segLen) {
        if (k < category->GetChildCount()) {
            CDtqNumberItem* item = pieceAt(k);
            const double h = item->GetNumber();
            if (o + h <= segLen) {
                o += h;
                setStake(item, start + o);
                ++k;
                continue;
            }
            if (segLen - o >= kJointShortestPiece) {
                item->SetNumber(segLen - o);
                setStake(item, end);
                ++k;
            } else {
                // k stays where it is, so it still counts just the pieces before the removed one.
                item->Remove();
            }
            o = segLen;
            break;
        }
        // No piece left: the remainder joins the last piece or a new one.
        const double r = segLen - o;
        // The category holds at least the edited piece, so there is a last one to take.
        CDtqNumberItem* last = pieceAt(category->GetChildCount() - 1);
        const double lv = last->GetNumber();
        // The tolerance lets a sum that equals the spacing but for rounding count as fitting.
        if (lv + r <= m_spacing || std::fabs(lv + r - m_spacing) < road::kSameLength) {
            // The value just typed must not grow by the remainder, so that becomes a piece of its
            // own: 10, 10, 10 with the last set to 6 gives 10, 10, 6, 4.
            if (last == piece) {
                setStake(last, end - r);
                AddPiece(category, std::trunc(r), end);
            } else {
                last->SetNumber(lv + r);
                setStake(last, end);
            }
        } else {
            // The last piece is filled to the spacing and the excess starts a new one. At a
            // spacing of 10, changing the first of 10, 10, 10 to 6 leaves 4 m: the last stays 10
            // with its joint at 126, and a 4 m piece ends at 130.
            last->SetNumber(m_spacing);
            setStake(last, end - (lv + r - m_spacing));
            AddPiece(category, std::trunc(lv + r - m_spacing), end);
        }
        // Takes in a piece just added, so the trimming below does not remove it.
        k = category->GetChildCount();
        o = segLen;
    }
    // Removes the pieces that lie wholly beyond the segment's end, from the back so that the
    // indexes before them hold.
    while (category->GetChildCount() > k)
        category->GetChild(category->GetChildCount() - 1)->Remove();
    std::vector<double>& lengths = found->second;
    // From here on, a refused edit goes back to these lengths.
    lengths.clear();
    for (int i = 0; i < category->GetChildCount(); ++i)
        lengths.push_back(pieceAt(i)->GetNumber());
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i)
        if (m_grid.GetCategory(i) == category && i < static_cast<int>(m_edited.size())) m_edited[static_cast<size_t>(i)] = true;
}

void CDtqLiMianSSFDlg::Save() {
    // The file saved meanwhile (the elevation window) is not written over.
    Dtq::CLiMianResult stored;
    if (KV::IsExist(m_path)) Dtq::ReadDtqLiMianFile(m_path, stored, m_left, false);
    if (!SameSegments(stored, m_loaded)) {
        KV::MsgOk(GetSafeHwnd(), L"挡土墙立面数据文件已被修改，请重新打开文件后再设置伸缩缝!");
        return;
    }
    // Works on a copy, so a refused or failed save leaves m_result as it was.
    Dtq::CLiMianResult result = m_result;
    for (int i = 0; i < m_grid.GetCategoryCount() && i < result.m_arrLiMian.GetSize(); ++i) {
        // Untouched segments keep their stored joints. Their rows show whole metres and may differ
        // from the file, so they must not be written back.
        if (!m_edited[static_cast<size_t>(i)]) continue;
        Dtq::CLiMianData& segment = result.m_arrLiMian[i];
        segment.m_arrSSFZh.RemoveAll();
        CXTPPropertyGridItem* category = m_grid.GetCategory(i);
        for (int k = 0; k < category->GetChildCount(); ++k)
            if (CXTPPropertyGridItem* stake = JointStakeItem(category->GetChild(k)))
                segment.m_arrSSFZh.Add(m_chains.GetRealStake(stake->GetValue(), true));
    }
    CString text;
    if (SameSegments(result, stored)) {
        // Nothing to write: the file holds these joints already.
        KV::MsgOk(GetSafeHwnd(), L"伸缩缝没有改动，文件未保存!");
        return;
    }
    if (!Dtq::WriteDtqLiMianFile(m_path, result, m_left, false)) {
        text.Format(L"%s 文件保存失败!", m_path.GetString());
        KV::MsgOk(GetSafeHwnd(), text);
        return;
    }
    m_result = result;
    // Read back so that the next save compares with what the file now holds, not with the values
    // before writing.
    Dtq::ReadDtqLiMianFile(m_path, m_loaded, m_left, false);
    text.Format(L"%s 文件保存成功!", m_path.GetString());
    KV::MsgOk(GetSafeHwnd(), text);
    CString mainCode;
    // The path is set for the main stake just when FileExist reports none, so an entry already
    // there is not replaced.
    if (DL::GetMainStake(mainCode) && !CProjManager::FileExist(CProjManager::eDtqLM, mainCode))
        CProjManager::SetFilePath(CProjManager::eDtqLM, mainCode, m_path);
    DL::AddToProject(m_path);
}

void CDtqLiMianSSFDlg::OpenFile() {
    CString mainCode;
    if (!DL::GetMainStake(mainCode)) mainCode.Empty();
    CFileDialog files(TRUE, L"DtqLM", mainCode, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                      L"挡土墙立面设计结果文件(*.DtqLM)|*.DtqLM|", this);
    if (g_pVorlAppInfo != nullptr) files.m_ofn.lpstrInitialDir = g_pVorlAppInfo->CurPrjDir();
    if (files.DoModal() != IDOK) return;
    // Side 0 is the left one and 1 the other. The current side is passed in, and the side and path
    // are taken over after the chooser returns IDOK.
    int side = m_left ? 0 : 1;
    CString chosen = files.GetPathName();
    if (g_jointSideChooser == nullptr || g_jointSideChooser(files.GetPathName(), side, chosen) != IDOK) return;
    m_left = side == 0;
    m_path = chosen;
    if (!KV::IsExist(m_path)) return;
    Load();
    BuildLists();
    FillGrid();
}

// Closes without asking: grid edits made since the last save are dropped.
void CDtqLiMianSSFDlg::OnCancel() {
    m_lists.clear();
    CAcUiDialog::OnCancel();
}

} // namespace sectionwork::walls
