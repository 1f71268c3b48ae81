// The plan sheet cutting dialog and its command (cutdialog.h).
#include "planworks/sheets/cutdialog.h"
#include "planworks/boards/planhost.h"
#include "planworks/entries/sheetentries.h"
#include "planworks/sheets/boundarymarks.h"
#include "planworks/sheets/sheetcut.h"
#include "planworks/sheets/sheetsegments.h"
#include "planworks/boards/stakesegments.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/valuestore.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/atomicfile.h"
#include "base/crt.h"
#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

namespace planworks {
namespace {

// Runs the plan sheet cutting command: a staked road is picked, a dialog settles how it is
// divided, and the resulting stake segments go to the cutter. CutDwgFn drives this and reads the
// dialog's members after it closes. In the dialog, OnInitDialog loads the saved values,
// ReadControls takes the controls back into members before they are used, and SaveKeys stores them
// on OK. The segment rows live in the list control and are handled through m_rows. Sheet lengths
// are paper millimetres until multiplied by scale / 1000, while stakes are already in drawing
// units.
constexpr const wchar_t* kCutDlgName = L"VORL:PMCUTDLG";
// The same layer name as the drag marks use, so starting a drag clears whatever lies on it.
// OnDynamicDrag also hands it to the marks as their xdata app name.
constexpr const wchar_t* kCutLineLayer = L"VORL_FGZH";
// Written as the first line of a segment file. The reader skips that line without comparing it.
constexpr const char* kCutSegVersion = "Version=VORL74";
// Length and width in millimetres, indexed by the digit of the paper name, A0 to A4.
constexpr int kCutPaperSizes[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
constexpr double kCutFixedShare = 0.075;
constexpr double kCutTextHeights = 12;
// Half of this, 25, is the greatest break symbol length OnBreakLenChange accepts without a
// message.
constexpr double kCutDragRoadWidth = 50;
constexpr int kCutColumnWidth = 70;

using CutDlg = CNewPMCutDWG;

// The first radio button carries WS_GROUP, which makes the three one group, and CheckRadioButton
// later addresses them as an id range. The third is created disabled and has no mode of its own:
// ReadControls knows only mode 1, by cut lines, and mode 0 for everything else.
const platform::ResourceRegistration kCutDialogResources({
    .dialogs = {{.id = CutDlg::IDD,
                 .caption = L"平面裁图",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 330, 250},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {
                     {CutDlg::IDC_ROAD, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | ES_READONLY,
                      {8, 6, 314, 12}},
                     {0xFFFF, L"Static", L"标准图幅", platform::dialogstyle::kChild, {8, 24, 36, 8}},
                     {CutDlg::IDC_PAPER, L"ComboBox", L"",
                      platform::dialogstyle::kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, {48, 22, 40, 80}},
                     {0xFFFF, L"Static", L"图幅长", platform::dialogstyle::kChild, {96, 24, 28, 8}},
                     {CutDlg::IDC_PAPER_LENGTH, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {124, 22, 36, 12}},
                     {0xFFFF, L"Static", L"图幅宽", platform::dialogstyle::kChild, {168, 24, 28, 8}},
                     {CutDlg::IDC_PAPER_WIDTH, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {196, 22, 36, 12}},
                     {CutDlg::IDC_FIXED, L"Button", L"固定长度",
                      platform::dialogstyle::kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {8, 40, 50, 10}},
                     {CutDlg::IDC_BY_LINES, L"Button", L"按裁图线", platform::dialogstyle::kChild | BS_AUTORADIOBUTTON,
                      {64, 40, 50, 10}},
                     {CutDlg::IDC_BY_FRAMES, L"Button", L"图框裁图",
                      platform::dialogstyle::kChild | BS_AUTORADIOBUTTON | WS_DISABLED, {120, 40, 50, 10}},
                     {CutDlg::IDC_LIST, L"SysListView32", L"",
                      platform::dialogstyle::kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP, {8, 56, 150, 150}},
                     {CutDlg::IDC_GENERATE, L"Button", L"<--生成裁图桩号列表", platform::dialogstyle::kChild | WS_TABSTOP,
                      {164, 56, 90, 14}},
                     {0xFFFF, L"Static", L"固定分图长度", platform::dialogstyle::kChild, {164, 76, 56, 8}},
                     {CutDlg::IDC_SHEET_LENGTH, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 74, 40, 12}},
                     {0xFFFF, L"Static", L"道路两侧宽度", platform::dialogstyle::kChild, {164, 92, 56, 8}},
                     {CutDlg::IDC_EXT_WIDTH, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 90, 40, 12}},
                     {0xFFFF, L"Static", L"每幅重叠长度", platform::dialogstyle::kChild, {164, 108, 56, 8}},
                     {CutDlg::IDC_WRAP, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 106, 40, 12}},
                     {0xFFFF, L"Static", L"首桩延伸长度", platform::dialogstyle::kChild, {164, 124, 56, 8}},
                     {CutDlg::IDC_PRE_LENGTH, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 122, 40, 12}},
                     {0xFFFF, L"Static", L"尾桩延伸长度", platform::dialogstyle::kChild, {164, 140, 56, 8}},
                     {CutDlg::IDC_LAST_LENGTH, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 138, 40, 12}},
                     {0xFFFF, L"Static", L"裁图线路外", platform::dialogstyle::kChild, {164, 156, 56, 8}},
                     {CutDlg::IDC_CUT_LINE_OUT, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 154, 40, 12}},
                     {CutDlg::IDC_BREAK_LINE, L"Button", L"标打断线",
                      platform::dialogstyle::kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {164, 172, 50, 10}},
                     {CutDlg::IDC_ROAD_WIDTH, L"Button", L"标路宽",
                      platform::dialogstyle::kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {220, 172, 50, 10}},
                     {0xFFFF, L"Static", L"打断符长度", platform::dialogstyle::kChild, {164, 188, 56, 8}},
                     {CutDlg::IDC_BREAK_LEN, L"Edit", L"", platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                      {224, 186, 40, 12}},
                     {0xFFFF, L"Static", L"打断线路外", platform::dialogstyle::kChild, {164, 204, 56, 8}},
                     {CutDlg::IDC_BREAK_LINE_OUT, L"Edit", L"",
                      platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP, {224, 202, 40, 12}},
                     {CutDlg::IDC_OPEN_LIST, L"Button", L"打开列表", platform::dialogstyle::kChild | WS_TABSTOP,
                      {8, 212, 48, 14}},
                     {CutDlg::IDC_SAVE_LIST, L"Button", L"保存列表", platform::dialogstyle::kChild | WS_TABSTOP,
                      {60, 212, 48, 14}},
                     {CutDlg::IDC_DRAG, L"Button", L"动态拖动", platform::dialogstyle::kChild | WS_TABSTOP,
                      {112, 212, 48, 14}},
                     {IDOK, L"Button", L"裁图", platform::dialogstyle::kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                      {214, 230, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", platform::dialogstyle::kChild | WS_TABSTOP, {272, 230, 50, 14}}}}},
});

// Whether the word reads wholly as a finite number (the typed rule).
bool CutWordIsNumber(const CString& word, double& value) {
    return ui::ReadTypedNumber(word, value);
}

// A stake text of the road as the continuous stake its chains give it: the
// labelled form "K0+100.000" (kilometres + metres, a chain letter before the
// "K" where the road has breaks), or a broken-chain text ("b1250.5",
// "bK1250.5", "K1250.5").
bool CutStakeTextOf(const CString& word, const CBrokenChain& chains, double& stake) {
    // Both forms are reduced to a chain letter and a plain number. For "bK1+250.500" the digits
    // before the plus give 1 kilometre, the prefix is "bK" and the number becomes "1250.500000";
    // the K is then dropped and the chains are asked for "b1250.500000".
    CString prefix = word, number;
    const int plus = word.ReverseFind(L'+');
    // The last plus sign divides kilometres from metres. A plus in first place has no kilometres
    // before it and is left to the other branch.
    if (plus > 0) {
        int digits = plus;
        while (digits > 0 && std::iswdigit(word[digits - 1]))
            --digits;
        double metres = 0;
        // "K+100" has no kilometre digits and is refused, as is a text whose metres do not read
        // wholly as a number.
        if (digits == plus || !CutWordIsNumber(word.Mid(plus + 1), metres)) return false;
        prefix = word.Left(digits);
        int kilometres = 0;
        KV::ReadWholeInt(word.Mid(digits, plus - digits), kilometres);
        number.Format(L"%.6f", kilometres * 1000.0 + metres);
    } else {
        // Only leading letters form the prefix here; whether the remainder is a valid stake is
        // left to the chains.
        int letters = 0;
        while (letters < word.GetLength() && std::iswalpha(word[letters]))
            ++letters;
        prefix = word.Left(letters);
        number = word.Mid(letters);
    }
    if (!prefix.IsEmpty() && (prefix.Right(1) == L"K" || prefix.Right(1) == L"k"))
        prefix = prefix.Left(prefix.GetLength() - 1);
    return chains.GetRealStake(prefix + number, stake, false);
}


} // namespace

// An index outside 0 to 4 leaves both outputs as they were.
bool StandardPaperSize(int index, int& length, int& width) {
    if (index < 0 || index > 4) return false;
    length = kCutPaperSizes[index][0];
    width = kCutPaperSizes[index][1];
    return true;
}

double FixedSheetLength(int paperLength, int paperWidth, double textHeight) {
    // The share is cut to a whole number before the multiplication, so lengths come in steps of
    // ten. A3 with 2.5 mm text: 420 * 0.075 is 31.5, cut to 31, giving 310; less 12 * 2.5 this
    // makes 280.
    double length = static_cast<int>(paperLength * kCutFixedShare) * 10.0;
    // Reached when the paper length is below 14, where the share is cut to 0; the width then
    // decides.
    if (length <= 0) length = static_cast<int>(paperWidth / 1.5);
    return length - kCutTextHeights * textHeight;
}

std::vector<StakeSeg> FixedLengthSegments(double start, double end, double length, double preLength,
                                          double overlap, double step, bool* tooMany) {
    // Each further row starts twice the overlap before the previous end, so rows advance by length
    // - 2 * overlap. With length 200 and overlap 10 the second row starts at 180; with overlap 100
    // it would start at 0 again and the division would never reach the end. The check applies only
    // when the first row falls short of the end, because a single row needs no advance. An empty
    // result with tooMany false therefore tells the caller that the overlap is too large.
    bool many = false;
    if (tooMany) *tooMany = false;
    // Rows that would not advance are no rows.
    if (length + start - preLength <= end - step && length - 2 * overlap <= step) return {};
    std::vector<StakeSeg> segs = DivideStakeRange(start, end, length, preLength, overlap, step, many);
    if (tooMany) *tooMany = many;
    return segs;
}

// With chains the stakes are written in broken-chain notation, with a null pointer as plain
// numbers with six decimals. ReadStakeSegmentFile accepts both.
bool WriteStakeSegmentFile(const CString& path, const std::vector<StakeSeg>& segs, const CBrokenChain* chains) {
    std::string bytes = std::string(kCutSegVersion) + "\r\n";
    for (const StakeSeg& seg : segs) {
        CString line;
        if (chains != nullptr)
            line.Format(L"%s %s ", SegmentStakeText(*chains, seg.start).GetString(),
                        SegmentStakeText(*chains, seg.end).GetString());
        else
            line.Format(L"%f %f ", seg.start, seg.end);
        bytes += platform::FromWide(line.GetString()) + "\r\n";
    }
    // The whole text is put together first, so the file is touched once, after the last row has
    // been formatted.
    return platform::ReplaceFileContents(platform::MapPath(path.GetString()), bytes);
}

// A file that cannot be read gives false and leaves segs alone. Otherwise segs is replaced, and
// the result is true even when no line yields a segment.
bool ReadStakeSegmentFile(const CString& path, const CBrokenChain& chains, std::vector<StakeSeg>& segs) {
    std::vector<platform::TextLine> lines;
    if (!platform::ReadTextFileLines(platform::MapPath(path.GetString()), lines)) return false;
    segs.clear();
    for (size_t i = 1; i < lines.size(); ++i) {
        CStringArray words;
        // Blank lines and lines with a single word are passed over; words after the second are
        // ignored.
        if (KVOLD::DisSpaceString(lines[i].text.c_str(), words) < 2) continue;
        double stakes[2] = {0, 0};
        bool read = true;
        // A plain number is tried first and taken as a continuous stake as it stands. Only other
        // words go through the chains, so one line may mix both notations. If either word fails,
        // the whole row is dropped.
        for (int k = 0; k < 2; ++k)
            if (!CutWordIsNumber(words[k], stakes[k])) read = read && CutStakeTextOf(words[k], chains, stakes[k]);
        if (read) segs.emplace_back(stakes[0], stakes[1]);
    }
    return true;
}

// Of the edit fields only the break length reacts while typing. The others are read by
// ReadControls when the list is generated or the dialog is accepted.
BEGIN_MESSAGE_MAP(CNewPMCutDWG, CAcUiDialog)
ON_CBN_SELCHANGE(CNewPMCutDWG::IDC_PAPER, &CNewPMCutDWG::OnSelChangePaper)
ON_BN_CLICKED(CNewPMCutDWG::IDC_GENERATE, &CNewPMCutDWG::OnGenerateList)
ON_BN_CLICKED(CNewPMCutDWG::IDC_DRAG, &CNewPMCutDWG::OnDynamicDrag)
ON_BN_CLICKED(CNewPMCutDWG::IDC_SAVE_LIST, &CNewPMCutDWG::OnSaveList)
ON_BN_CLICKED(CNewPMCutDWG::IDC_OPEN_LIST, &CNewPMCutDWG::OnOpenList)
ON_BN_CLICKED(CNewPMCutDWG::IDC_BREAK_LINE, &CNewPMCutDWG::OnBreakLineCheck)
ON_EN_CHANGE(CNewPMCutDWG::IDC_BREAK_LEN, &CNewPMCutDWG::OnBreakLenChange)
ON_BN_CLICKED(CNewPMCutDWG::IDC_FIXED, &CNewPMCutDWG::OnFixedLength)
ON_BN_CLICKED(CNewPMCutDWG::IDC_BY_LINES, &CNewPMCutDWG::OnByCutLines)
ON_NOTIFY(LVN_BEGINLABELEDIT, CNewPMCutDWG::IDC_LIST, &CNewPMCutDWG::OnListBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CNewPMCutDWG::IDC_LIST, &CNewPMCutDWG::OnListEndEdit)
ON_NOTIFY(NM_RCLICK, CNewPMCutDWG::IDC_LIST, &CNewPMCutDWG::OnListMenu)
END_MESSAGE_MAP()

CNewPMCutDWG::CNewPMCutDWG(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CNewPMCutDWG::~CNewPMCutDWG() = default;

// The tolerance for the fixed-length division, asked for each time instead of being stored.
double CNewPMCutDWG::Step() const {
    return DL::GetDoublePrec(-1);
}

// The dialog name is set before the base class initialises, since CAcUiDialog keeps its saved data
// under that name. The scale and text height must be known before OnSelChangePaper is called,
// because it computes the sheet length from them.
BOOL CNewPMCutDWG::OnInitDialog() {
    SetDialogName(kCutDlgName);
    CAcUiDialog::OnInitDialog();
    if (m_pRoadStake != nullptr) m_pRoadStake->GetStakeRange(m_dStartStake, m_dEndStake);
    const struct {
        CSuperEdit* edit;
        int id;
    } edits[] = {{&m_editSheetLength, IDC_SHEET_LENGTH}, {&m_editExtWidth, IDC_EXT_WIDTH},
                 {&m_editWrap, IDC_WRAP},                {&m_editPreLength, IDC_PRE_LENGTH},
                 {&m_editLastLength, IDC_LAST_LENGTH},   {&m_editCutLineOut, IDC_CUT_LINE_OUT},
                 {&m_editBreakLen, IDC_BREAK_LEN},       {&m_editBreakLineOut, IDC_BREAK_LINE_OUT}};
    // The edits have to be attached to their controls before their input rules are set. The texts
    // finally shown come later, from OnSelChangePaper and the SetDlgItem calls below.
    for (const auto& e : edits)
        e.edit->SubclassDlgItem(e.id, this);
    m_editSheetLength.SetInputFloat(200, 50, 100000, 0, 0, L"");
    m_editExtWidth.SetInputFloat(15, 0, 500, 0, 0, L"");
    m_editWrap.SetInputFloat(0, 0, 100, 0, 0, L"");
    m_editPreLength.SetInputFloat(0, 0, 500, 0, 0, L"");
    m_editLastLength.SetInputFloat(0, 0, 500, 0, 0, L"");
    m_editCutLineOut.SetInputFloat(5, 0, 30, 0, 0, L"");
    m_editBreakLen.SetInputFloat(3, 0.2, 20, 0, 0, L"");
    m_editBreakLineOut.SetInputFloat(5, 0, 20, 0, 0, L"");

    DWORD number = 0;
    CString text;
    // A value never saved falls back to a default: 5 for the three whole-number lengths, and
    // ticked for the two check boxes. A saved flag counts as ticked only when it is exactly 1.
    m_nCutLineOut = GetDialogData(L"CTXLWLen", number) ? static_cast<int>(number) : 5;
    m_bBreakLine = GetDialogData(L"IfBDDX", number) ? number == 1 : true;
    m_nBreakLen = GetDialogData(L"DDFLen", number) ? static_cast<int>(number) : 5;
    m_nBreakLineOut = GetDialogData(L"DDXLWLen", number) ? static_cast<int>(number) : 5;
    m_bRoadWidth = GetDialogData(L"IfBLK", number) ? number == 1 : true;
    // The real lengths are saved as text, and an empty text counts as not saved.
    m_dPreLength = GetDialogData(L"PreLength", text) && !text.IsEmpty() ? SheetNumberOf(text) : 0;
    m_dLastLength = GetDialogData(L"LastLength", text) && !text.IsEmpty() ? SheetNumberOf(text) : 0;
    m_dExtWidth = GetDialogData(L"ExtWidth", text) && !text.IsEmpty() ? SheetNumberOf(text) : 15;
    m_strPaper = GetDialogData(L"TKH", text) && !text.IsEmpty() ? text : CString(L"A3");
    m_dWrapLen = GetDialogData(L"WrapLen", text) && !text.IsEmpty() ? SheetNumberOf(text) : 0;

    int scale = 1000;
    // The scale is used as a divisor in OnSelChangePaper, so zero and negative values are replaced
    // by 1000.
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_nScale = scale;
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    // From paper millimetres to drawing units: 2.5 stays 2.5 at 1:1000 and becomes 1.25 at 1:500.
    m_dTextHeight = height * m_nScale / 1000.0;

    m_comboPaper.SubclassDlgItem(IDC_PAPER, this);
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format(L"A%d", i);
        m_comboPaper.AddString(name);
    }
    // The digit after the letter is the paper index, "A3" giving 3. A text too short or with a
    // character outside 0 to 4 there falls back to A3.
    int paper = m_strPaper.GetLength() > 1 ? m_strPaper[1] - L'0' : 3;
    if (paper < 0 || paper > 4) paper = 3;
    m_comboPaper.SetCurSel(paper);
    // SetCurSel sends no selection message, so the handler is called directly to fill in the sizes
    // and the sheet length.
    OnSelChangePaper();

    CString road;
    road.Format(L"道路名[%s]桩代号[%s]桩号范围[%s~%s]", m_strRoadName.GetString(), m_strStakeCode.GetString(),
                DL::TrimRight0(DL::ConvertDoubleToString(m_dStartStake, 3)).GetString(),
                DL::TrimRight0(DL::ConvertDoubleToString(m_dEndStake, 3)).GetString());
    SetDlgItemText(IDC_ROAD, road);

    m_list.SubclassDlgItem(IDC_LIST, this);
    m_rows.SetUpColumns(kCutColumnWidth);
    // The road comes before the rows, since stakes may have to be shown in the notation of its
    // chains.
    m_rows.SetRoad(m_dStartStake, m_dEndStake, CBrokenChain(m_strStakeCode));
    m_rows.FillRows(m_segs);
    KV::CreateLayer(kCutLineLayer, L"CONTINUOUS", -1, false);

    SetDlgItemText(IDC_EXT_WIDTH, SheetLengthText(m_dExtWidth));
    SetDlgItemText(IDC_WRAP, SheetLengthText(m_dWrapLen));
    SetDlgItemText(IDC_PRE_LENGTH, SheetLengthText(m_dPreLength));
    SetDlgItemText(IDC_LAST_LENGTH, SheetLengthText(m_dLastLength));
    SetDlgItemInt(IDC_CUT_LINE_OUT, static_cast<UINT>(m_nCutLineOut), FALSE);
    SetDlgItemInt(IDC_BREAK_LEN, static_cast<UINT>(m_nBreakLen), FALSE);
    SetDlgItemInt(IDC_BREAK_LINE_OUT, static_cast<UINT>(m_nBreakLineOut), FALSE);
    CheckDlgButton(IDC_BREAK_LINE, m_bBreakLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ROAD_WIDTH, m_bRoadWidth ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_BREAK_LEN)->EnableWindow(m_bBreakLine);
    GetDlgItem(IDC_BREAK_LINE_OUT)->EnableWindow(m_bBreakLine);
    // This checks one button of the id range and clears the rest, but sends no click, so the
    // mode's controls are set separately on the next line.
    CheckRadioButton(IDC_FIXED, IDC_BY_FRAMES, m_nCutMode == 1 ? IDC_BY_LINES : IDC_FIXED);
    EnableModeControls(m_nCutMode != 1);
    return TRUE;
}

// Choosing a paper overwrites the sizes and the sheet length in the fields, including values typed
// by hand.
void CNewPMCutDWG::OnSelChangePaper() {
    int paper = m_comboPaper.GetCurSel();
    if (paper < 0 || paper > 4) paper = 3;
    m_strPaper.Format(L"A%d", paper);
    StandardPaperSize(paper, m_nPaperLength, m_nPaperWidth);
    CString project;
    // The project's sheet setting "<paper> <length> … <margin>": words of one
    // setting, read by the settings' rule.
    const auto word = [&project](int index) {
        return KV::SettingInteger(KV::Nth(project, index, false), 0, L"ENV_VR_TKCS");
    };
    // The project's length counts only when its setting is for the chosen paper; the width stays
    // the standard one. With words 0, 1 and 4 being 3, 420 and 30, A3 gets a length of 450 and,
    // with 2.5 mm text, a sheet length of 330 - 30 = 300.
    if (DL::GetPrjVal(L"ENV_VR_TKCS", project) && !project.IsEmpty() && word(0) == paper)
        m_nPaperLength = word(1) + word(4);
    // The sheet length is worked out on paper, so the text height is turned back from drawing
    // units into millimetres.
    m_dSheetLength = FixedSheetLength(m_nPaperLength, m_nPaperWidth, m_dTextHeight * 1000.0 / m_nScale);
    SetDlgItemInt(IDC_PAPER_LENGTH, static_cast<UINT>(m_nPaperLength), FALSE);
    SetDlgItemInt(IDC_PAPER_WIDTH, static_cast<UINT>(m_nPaperWidth), FALSE);
    SetDlgItemText(IDC_SHEET_LENGTH, SheetLengthText(m_dSheetLength));
}

// An empty field reads as 0. Nothing is checked here; the callers test the values they depend on.
void CNewPMCutDWG::ReadControls() {
    CString text;
    const auto real = [&](int id) {
        GetDlgItemText(id, text);
        return SheetNumberOf(text);
    };
    // Whole-number fields lose their decimals: 297.9 is taken as 297.
    m_nPaperLength = static_cast<int>(real(IDC_PAPER_LENGTH));
    m_nPaperWidth = static_cast<int>(real(IDC_PAPER_WIDTH));
    m_dSheetLength = real(IDC_SHEET_LENGTH);
    m_dExtWidth = real(IDC_EXT_WIDTH);
    m_dWrapLen = real(IDC_WRAP);
    m_dPreLength = real(IDC_PRE_LENGTH);
    m_dLastLength = real(IDC_LAST_LENGTH);
    m_nCutLineOut = static_cast<int>(real(IDC_CUT_LINE_OUT));
    m_nBreakLen = static_cast<int>(real(IDC_BREAK_LEN));
    m_nBreakLineOut = static_cast<int>(real(IDC_BREAK_LINE_OUT));
    m_bBreakLine = IsDlgButtonChecked(IDC_BREAK_LINE) == BST_CHECKED;
    m_bRoadWidth = IsDlgButtonChecked(IDC_ROAD_WIDTH) == BST_CHECKED;
    m_nCutMode = IsDlgButtonChecked(IDC_BY_LINES) == BST_CHECKED ? 1 : 0;
    int paper = m_comboPaper.GetCurSel();
    // Without a selection the paper name from before is kept.
    if (paper >= 0 && paper <= 4) m_strPaper.Format(L"A%d", paper);
}

// The keys must match those OnInitDialog reads. Only OnOK calls this, so a cancelled dialog or a
// failed check stores nothing. The sheet length is not stored because it is derived again from the
// paper, and the cutting mode is not stored either.
void CNewPMCutDWG::SaveKeys() {
    SetDialogData(L"CTXLWLen", static_cast<DWORD>(m_nCutLineOut));
    SetDialogData(L"IfBDDX", static_cast<DWORD>(m_bBreakLine ? 1 : 0));
    SetDialogData(L"DDFLen", static_cast<DWORD>(m_nBreakLen));
    SetDialogData(L"DDXLWLen", static_cast<DWORD>(m_nBreakLineOut));
    SetDialogData(L"IfBLK", static_cast<DWORD>(m_bRoadWidth ? 1 : 0));
    SetDialogData(L"PreLength", SheetLengthText(m_dPreLength));
    SetDialogData(L"LastLength", SheetLengthText(m_dLastLength));
    SetDialogData(L"ExtWidth", SheetLengthText(m_dExtWidth));
    SetDialogData(L"TKH", m_strPaper);
    SetDialogData(L"WrapLen", SheetLengthText(m_dWrapLen));
}

// The rows in the list are replaced only after every check has passed, so after a message the
// previous rows are still there.
void CNewPMCutDWG::OnGenerateList() {
    ReadControls();
    const double a = m_dSheetLength;
    if (a <= 1) {
        KV::MsgBox(GetSafeHwnd(), L"桩号长度过小，请适当增加分图长度", MB_OK);
        return;
    }
    // Both values are paper millimetres here, so they can be compared without the scale.
    if (a > m_nPaperLength) {
        KV::MsgBox(GetSafeHwnd(), L"桩号长度大于图框长度，请适当减小桩号长度", MB_OK);
        return;
    }
    // Paper lengths in the drawing, as the engine takes them.
    const double k = m_nScale / 1000.0;
    // At 1:500 the factor is 0.5, so a 280 mm sheet covers 140 units along the road. Extension and
    // overlap are scaled in the same way, while the two road stakes are not.
    bool tooMany = false;
    const std::vector<StakeSeg> segs =
        FixedLengthSegments(m_dStartStake, m_dEndStake, a * k, m_dPreLength * k, m_dWrapLen * k, Step(), &tooMany);
    if (tooMany) {
        CString text;
        text.Format(L"分图数超过%d幅，请适当增大分图长度!", static_cast<int>(kMostSheetRows));
        KV::MsgBox(GetSafeHwnd(), text, MB_OK);
        return;
    }
    // The sheet count was dealt with above, so an empty result here means that the rows would not
    // advance.
    if (segs.empty()) {
        KV::MsgBox(GetSafeHwnd(), L"每幅重叠长度过大，请适当减小重叠长度", MB_OK);
        return;
    }
    m_rows.FillRows(segs);
}

// Returning without calling the base class keeps the dialog open, which is how each failed check
// lets the user correct the input.
void CNewPMCutDWG::OnOK() {
    ReadControls();
    // In cut-line mode the list plays no part: CutDwgFn asks for the lines once the dialog has
    // closed. The paper and length checks below are passed over too.
    if (m_nCutMode != 0) {
        SaveKeys();
        CAcUiDialog::OnOK();
        return;
    }
    if (m_nPaperLength < m_dSheetLength) {
        ShowSheetMessage(this, L"图面长度大于图幅长度！请适当减小图面长度");
        return;
    }
    // Read into a local list first, so m_segs keeps its value when a row is refused. ReadSegments
    // shows its own message in that case.
    std::vector<StakeSeg> segs;
    if (!m_rows.ReadSegments(this, segs)) return;
    if (segs.empty()) {
        ShowSheetMessage(this, L"没有分段桩号");
        return;
    }
    m_segs = segs;
    SaveKeys();
    CAcUiDialog::OnOK();
}

void CNewPMCutDWG::OnSaveList() {
    m_rows.SaveFile(this, m_strStakeCode);
}

// The rows are not checked against the road when opened; that happens in OnOK through
// ReadSegments.
void CNewPMCutDWG::OnOpenList() {
    m_rows.OpenFile(this, m_strStakeCode);
}

// Both fields matter only when break lines are drawn, so they follow the check box. OnInitDialog
// sets the same state at the start.
void CNewPMCutDWG::OnBreakLineCheck() {
    const BOOL on = IsDlgButtonChecked(IDC_BREAK_LINE) == BST_CHECKED;
    GetDlgItem(IDC_BREAK_LEN)->EnableWindow(on);
    GetDlgItem(IDC_BREAK_LINE_OUT)->EnableWindow(on);
}

// Gives a message above 25 and leaves the typed text as it is; 25 itself passes.
void CNewPMCutDWG::OnBreakLenChange() {
    CString text;
    GetDlgItemText(IDC_BREAK_LEN, text);
    if (SheetNumberOf(text) > kCutDragRoadWidth / 2) {
        CString message;
        message.Format(L"打断符太长请适当减小%.3f~%.3f", 5.0, kCutDragRoadWidth / 2);
        KV::MsgBox(GetSafeHwnd(), message, MB_OK);
    }
}

// The list, its length field and its two buttons serve the fixed-length mode only. The paper
// fields are never disabled here, because the paper name and size are passed to the cutter in both
// modes.
void CNewPMCutDWG::EnableModeControls(bool fixed) {
    for (const int id : {IDC_LIST, IDC_SHEET_LENGTH, IDC_GENERATE, IDC_DRAG})
        GetDlgItem(id)->EnableWindow(fixed);
    if (fixed)
        for (const int id : {IDC_PAPER, IDC_PAPER_LENGTH, IDC_PAPER_WIDTH})
            GetDlgItem(id)->EnableWindow(TRUE);
}

void CNewPMCutDWG::OnFixedLength() {
    EnableModeControls(true);
}

void CNewPMCutDWG::OnByCutLines() {
    EnableModeControls(false);
}

// A zero result lets the list control go ahead with the edit.
void CNewPMCutDWG::OnListBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_rows.BeginEdit(header);
}

// Here zero makes the list control discard its own text change, so the cell shows what
// m_rows.EndEdit puts there.
void CNewPMCutDWG::OnListEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_rows.EndEdit(header);
}

void CNewPMCutDWG::OnListMenu(NMHDR*, LRESULT* result) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ROW_NEW, L"新建");
    menu.AppendMenu(MF_STRING, ID_ROW_DELETE, L"删除");
    CPoint at;
    GetCursorPos(&at);
    // TPM_RETURNCMD gives the chosen id as the return value instead of sending a command message.
    // Dismissing the menu gives 0, which matches neither branch.
    const UINT id = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this);
    if (id == ID_ROW_NEW) {
        // The new row goes to the end with empty cells. It may stay that way, as ReadSegments
        // skips rows with an empty cell.
        const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetSelectionMark(row);
    } else if (id == ID_ROW_DELETE) {
        // Gives the first selected row, or -1 when none is selected, and then nothing is deleted.
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) {
            m_list.DeleteItem(row);
            const int count = m_list.GetItemCount();
            if (count > 0) {
                // Selection moves to the row that took the deleted one's place, or to the new last
                // row. Of five rows, deleting row 2 selects row 2 again; deleting row 4 leaves
                // four rows and selects row 3.
                const int next = row < count ? row : count - 1;
                m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                m_list.SetSelectionMark(next);
            }
        }
    }
    if (result != nullptr) *result = 0;
}

// BeginEditorCommand takes the modal dialog out of the way so that the user can work in the
// drawing. It must be matched by CompleteEditorCommand on each way out, or the dialog would not
// come back.
void CNewPMCutDWG::OnDynamicDrag() {
    BeginEditorCommand();
    std::vector<StakeSeg> segs;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CString from = m_list.GetItemText(row, 0), to = m_list.GetItemText(row, 1);
        from.Trim();
        to.Trim();
        if (!from.IsEmpty() && !to.IsEmpty()) segs.emplace_back(SheetNumberOf(from), SheetNumberOf(to));
    }
    if (segs.empty() || m_pRoadStake == nullptr) {
        // The dialog is brought back before the message is shown, since it is the owner of the
        // message box.
        CompleteEditorCommand();
        ShowSheetMessage(this, L"没有分段桩号");
        return;
    }
    const CSheetBoundaryMarks marks(*m_pRoadStake, m_pieces, m_dStartStake, m_dEndStake,
                                    {kCutLineLayer, L"\n 请选取黄色桩号分割线：<回车不选>", m_dEndStake, m_strStakeCode,
                                     m_dTextHeight});
    // A cancelled drag leaves the list as it was. m_segs is not updated here; OnOK reads the rows
    // again.
    if (marks.DragSegments(segs)) m_rows.FillRows(segs);
    CompleteEditorCommand();
}

// SaveCADVar is matched by RestoreCADVar on every return, so a new early exit needs the call too.
// A failed road pick returns RTERROR; the other ends give nil to the calling expression and return
// RTNORM.
int CutDwgFn() {
    acedGetArgs(); // read and ignored
    KV::SaveCADVar();
    KV::Set0();
    CString app;
    AcDbObjectIdArray pieces;
    CRoadStake road;
    bool built = false;
    if (!PickStakedRoad(L"\n 选择定义桩号的中心线:<回车退出>", app, pieces, road, built)) {
        KV::RestoreCADVar();
        return RTERROR;
    }
    if (!built) {
        KV::RestoreCADVar();
        acedRetNil();
        return RTNORM;
    }
    // The stake code is what follows the first five characters of the app name found on the picked
    // centre line.
    const CString code = app.Mid(5);
    CString name;
    DL::GetRoadName(pieces[0], name);
    CNewPMCutDWG dialog;
    {
        // Makes the module's own resources current while the dialog runs. The enclosing block ends
        // it before the prompts and the cutting that follow.
        CAcModuleResourceOverride resources;
        dialog.m_pieces = pieces;
        dialog.m_strRoadName = name;
        dialog.m_strStakeCode = code;
        // The dialog holds only a pointer, so the road must outlive it; both are locals of this
        // function, with the road declared first.
        dialog.m_pRoadStake = &road;
        if (dialog.DoModal() != IDOK) {
            KV::RestoreCADVar();
            acedRetNil();
            return RTNORM;
        }
    }
    // The dialog object was declared outside the block above so that its members can still be read
    // after its window has closed.
    const double k = dialog.m_nScale / 1000.0;
    std::vector<double> stakes;
    // The lines are picked only now because the drawing is free for prompts once the modal dialog
    // has gone.
    if (dialog.m_nCutMode == 1) {
        if (!PickCutLineStakes(road, L"\n 请选择裁图线:", stakes)) {
            acutPrintf(L"\n 未选中裁图线!");
            KV::RestoreCADVar();
            acedRetNil();
            return RTNORM;
        }
    }
    // The overlap is scaled to drawing units here, while the dialog's segments and the picked
    // stakes are already stakes along the road. With no segments the cutting is skipped, but the
    // variables are still restored.
    const std::vector<StakeSeg> segs =
        SheetSegmentsByMode(dialog.m_nCutMode, dialog.m_segs, stakes, dialog.m_dWrapLen * k, DL::GetDoublePrec(-1));
    if (!segs.empty()) {
        CCutStyle style;
        style.m_strStakeCode = code;
        style.m_dStartStake = dialog.m_dStartStake;
        style.m_dEndStake = dialog.m_dEndStake;
        style.m_dSheetLength = dialog.m_dSheetLength;
        style.m_bBreakLine = dialog.m_bBreakLine;
        style.m_bRoadWidth = dialog.m_bRoadWidth;
        style.m_dPreLength = dialog.m_dPreLength;
        style.m_dLastLength = dialog.m_dLastLength;
        style.m_dExtWidth = dialog.m_dExtWidth;
        style.m_nCutMode = dialog.m_nCutMode;
        style.m_nCutLineOut = dialog.m_nCutLineOut;
        style.m_nBreakLen = dialog.m_nBreakLen;
        style.m_nBreakLineOut = dialog.m_nBreakLineOut;
        style.m_dWrapLen = dialog.m_dWrapLen;
        style.SetPaperName(dialog.m_strPaper);
        style.m_nPaperLength = dialog.m_nPaperLength;
        style.m_nPaperWidth = dialog.m_nPaperWidth;
        // The lengths above are handed over as paper millimetres with this factor beside them. The
        // text height below is already in drawing units and must not be scaled again.
        style.m_dScale = k;
        style.m_dTextHeight = dialog.m_dTextHeight;
        CCutDWG cut;
        cut.m_strRoadName = name;
        cut.m_BrokenChain.SetStakeCode(code);
        // The style points into the cutter and the cutter points to the style and the road, so all
        // three have to stay in scope until CutSheetsByTrim returns.
        style.SetBrokenChain(&cut.m_BrokenChain);
        cut.SetStakeSegs(segs);
        cut.m_pRoadStake = &road;
        cut.m_pCutStyle = &style;
        const int snap = KV::GetCADIntVar(L"OSMODE");
        const int pick = KV::GetCADIntVar(L"PICKSTYLE");
        // Running object snaps could pull computed points onto nearby geometry, and PICKSTYLE
        // above 0 would extend a selection to whole groups or associative hatches. Both are off
        // only during the cutting, and the user's values are put back right after it.
        KV::SetCADVar(L"OSMODE", 0);
        KV::SetCADVar(L"PICKSTYLE", 0);
        cut.CutSheetsByTrim();
        KV::SetCADVar(L"OSMODE", snap);
        KV::SetCADVar(L"PICKSTYLE", pick);
    }
    KV::RestoreCADVar();
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
