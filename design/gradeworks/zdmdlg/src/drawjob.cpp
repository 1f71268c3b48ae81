// "绘制纵断面": the drawing job made from the dialog ("绘   制" and
// "绘制草图") and the band table, stake file and label style buttons.
#include "gradeworks/zdmdlg/fontstyledlg.h"
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "makerlibs/corelib.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The upper bound RunJob accepts for both the horizontal and the vertical scale. The lower bound
// is 1, so 1 and 99999 themselves pass.
constexpr int kJobMostScale = 99999;

// Finds a category by its caption, ignoring case, and returns the first match or null. The
// captions passed in must match those FillFileGrid adds, since nothing else links this code to the
// grid's categories.
CXTPPropertyGridItem* JobCategory(CXTPPropertyGrid& grid, const wchar_t* caption) {
    for (int i = 0; i < grid.GetCategoryCount(); ++i)
        if (grid.GetCategory(i)->GetCaption().CompareNoCase(caption) == 0) return grid.GetCategory(i);
    return nullptr;
}

// True as soon as one ending fits. The endings name the formats a row may hold, so the test runs
// before the file is looked for on disk.
bool JobEndsWithAny(const CString& path, std::initializer_list<const wchar_t*> endings) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](const wchar_t* ending) { return KV::PathEndsWith(path, ending); });
}

// Used for messages that name a row. Callers pass the zero-based index plus one, so the number
// agrees with the "文件%d" captions RenumberFileRows gives.
CString JobNumbered(const wchar_t* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// A further file row's path: false after the message for a wrong ending;
// a missing file is named and left out, an existing one appended.
bool JobOtherFile(const CString& path, std::initializer_list<const wchar_t*> endings, const CString& message,
                  CStringArray& files) {
    // Only a wrong ending stops the collecting. A file that is merely absent gets the same message
    // but returns true, so the rows after it are still read.
    if (!JobEndsWithAny(path, endings)) {
        KV::ShowMessage(message, nullptr);
        return false;
    }
    if (!corelib::FileExists(path))
        KV::ShowMessage(message, nullptr);
    else
        files.Add(path);
    return true;
}

// One category's file rows into the list: the main row (empty allowed)
// then the others; false after the message of a refused row.
bool JobFileRows(CXTPPropertyGridItem* category, std::initializer_list<const wchar_t*> endings,
                 const wchar_t* mainMissing, const wchar_t* otherMissing, CString& mainMember, CStringArray& files) {
    const CString main = category->GetChild(0)->GetValue();
    if (main.IsEmpty()) {
        // The empty entry holds the main file's place. RunJob looks at index 0 to learn whether
        // there is a main file, and without this entry a further file would be taken for it.
        files.Add(L"");
    } else if (!JobEndsWithAny(main, endings)) {
        KV::ShowMessage(mainMissing, nullptr);
        // A wrong ending also clears the dialog's main file member, while a missing file with a
        // good ending leaves the member as it was.
        mainMember.Empty();
        return false;
    } else if (!corelib::FileExists(main)) {
        KV::ShowMessage(mainMissing, nullptr);
        return false;
    } else {
        files.Add(main);
    }
    for (int i = 1; i < category->GetChildCount(); ++i) {
        const CString path = category->GetChild(i)->GetValue();
        // Empty further rows are skipped without a message and leave no entry. With rows 1 to 3
        // where row 2 is empty, the list gets two entries, yet a message about the third row still
        // says 3.
        if (!path.IsEmpty() && !JobOtherFile(path, endings, JobNumbered(otherMissing, i + 1), files)) return false;
    }
    return true;
}

} // namespace

// Checks the ground rows, then the design rows, and fills the two output lists only when
// everything has passed, so a false return leaves the caller's lists untouched. A category that is
// absent or has no rows returns false without a message.
bool CZdmDrawNewDlg::CollectElevationFiles(CStringArray& ground, CStringArray& design) {
    CXTPPropertyGridItem* grounds = JobCategory(m_FileGrid, L"自然标高文件");
    if (grounds == nullptr || grounds->GetChildCount() == 0) return false;
    CStringArray groundFiles;
    if (!JobFileRows(grounds, {L".bgz", L".xls"}, L"自然标高主文件不存在!", L"自然标高文件%d不存在!", m_strGroundFile,
                     groundFiles))
        return false;
    CXTPPropertyGridItem* designs = JobCategory(m_FileGrid, L"设计标高文件");
    if (designs == nullptr || designs->GetChildCount() == 0) return false;
    // One main file may be missing, but not both. The test comes after the ground rows are
    // collected, because it needs entry 0 of their list, and before the design rows are checked.
    if (designs->GetChild(0)->GetValue().IsEmpty() && (groundFiles.IsEmpty() || groundFiles[0].IsEmpty())) {
        KV::ShowMessage(L"自然标高主文件和设计标高主文件必须有一个存在!", nullptr);
        return false;
    }
    CStringArray designFiles;
    if (!JobFileRows(designs, {L".bgs", L".xls"}, L"设计标高主文件不存在!", L"设计标高文件%d不存在!", m_strDesignFile,
                     designFiles))
        return false;
    // A design file its reader refuses (a word that is no number) is no
    // grade line to draw: its sheets would show none, or one without a point.
    for (const CString& path : designFiles) {
        if (path.IsEmpty()) continue;
        ZDM::CZdmSjgFile file;
        std::vector<ZDM::CBgzRefusal> refused;
        // Both conditions are needed: only a failed read that also lists refused entries stops the
        // job here. The file object is local, so this trial read does not touch m_DesignFile.
        if (!file.Read(path, &m_BrokenChain, refused) && !refused.empty()) {
            KV::ShowMessage(ZDM::RefusedGradeFileText(path, refused), nullptr);
            return false;
        }
    }
    ground.Append(groundFiles);
    design.Append(designFiles);
    return true;
}

// Gives the stake range the data covers. The design file decides when one is named, otherwise the
// ground file does. The first and last points serve as the bounds, which relies on the points
// being in ascending stake order. A file without points returns false with both bounds at 0.
bool CZdmDrawNewDlg::GetCheckStakeRange(double& low, double& high) const {
    low = high = 0;
    if (!m_strDesignFile.IsEmpty()) {
        if (m_DesignFile.gradePoints.IsEmpty()) return false;
        low = m_DesignFile.gradePoints[0].stake;
        high = m_DesignFile.gradePoints[m_DesignFile.gradePoints.GetSize() - 1].stake;
        return true;
    }
    if (m_GroundFile.groundPoints.IsEmpty()) return false;
    low = m_GroundFile.groundPoints[0].stake;
    high = m_GroundFile.groundPoints[m_GroundFile.groundPoints.GetSize() - 1].stake;
    return true;
}

// Fills the job from the dialog in stages: optional files, sheet settings, drawing range, then
// stake lists and label style. It returns false at the first refusal, after a message, a tip or a
// declined question, and the job may then be partly filled. RunJob adds the elevation files
// afterwards, and for a sketch it overrides some settings made here.
bool CZdmDrawNewDlg::BuildDrawJob(gradeworks::CZdmDraw& job) {
    job.m_strStakeCode = m_strMainStake;
    job.m_strRoadName = m_strRoadName;
    // Ties each optional row's caption to the dialog member that keeps its path. The captions are
    // compared exactly, apart from outer blanks, so they must stay equal to those in
    // kGridOptionalBrowsers.
    const struct {
        const wchar_t* caption;
        CString* member;
    } optional[] = {{L"超高图文件", &m_strSuperFile}, {L"Tarvel交点文件", &m_strJdFile},
                    {L"纵断综合数据文件", &m_strZdDataFile}, {L"横断面文件", &m_strHdmFile},
                    {L"超高文件", &m_strCgFile},           {L"加宽文件", &m_strJkFile}};
    // The grid is read again here because a path can be typed into a row without going through the
    // browse dialog. A row that is not shown leaves its member unchanged.
    if (CXTPPropertyGridItem* rows = JobCategory(m_FileGrid, L"可选文件")) {
        for (int i = 0; i < rows->GetChildCount(); ++i) {
            CString caption = rows->GetChild(i)->GetCaption();
            caption.Trim();
            for (const auto& o : optional)
                if (caption == o.caption) *o.member = rows->GetChild(i)->GetValue();
        }
    }
    // Endings are checked for all the optional files before any of them goes into the job. The
    // subgrade flag marks the three files that matter only when the band table has a subgrade
    // band.
    const struct {
        CString* member;
        std::initializer_list<const wchar_t*> endings;
        const wchar_t* message;
        bool subgrade;
    } checks[] = {{&m_strSuperFile, {L".cgt", L".xls"}, L"超高图文件不存在!", false},
                  {&m_strJdFile, {L".tjd"}, L"Tarvel交点文件不存在!", false},
                  {&m_strZdDataFile, {L".ZdData"}, L"纵断综合数据文件不存在!", false},
                  {&m_strHdmFile, {L".hdm", L".xls"}, L"横断面文件不存在!", true},
                  {&m_strCgFile, {L".cg", L".xls"}, L"超高文件不存在!", true},
                  {&m_strJkFile, {L".jk", L".xls"}, L"加宽文件不存在!", true}};
    for (const auto& c : checks) {
        // Without the band these rows are not in the grid and their members may hold older paths.
        // They are emptied further down, so their endings need no check.
        if (c.subgrade && !m_bHasSubgradeBand) continue;
        if (!c.member->IsEmpty() && !JobEndsWithAny(*c.member, c.endings)) {
            c.member->Empty();
            KV::ShowMessage(c.message, nullptr);
            return false;
        }
    }
    if (m_bHasSubgradeBand) {
        // Without a cross-section file the subgrade levels can only come from the layer thickness
        // typed in the dialog, so the user has to agree. Any answer but yes ends the job.
        if (m_strHdmFile.IsEmpty() &&
            ::MessageBox(GetSafeHwnd(),
                         L"计算路基高程时需要\"横断面\"文件，但是您没有提供这个文件。\n是否采用对话框中的\"结构层厚度\"数据来进行计算？",
                         L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    } else {
        // Paths left from a time when the band was present must not reach the job. Once emptied,
        // they also pass optionalFile without a message.
        m_strHdmFile.Empty();
        m_strCgFile.Empty();
        m_strJkFile.Empty();
    }
    // Turns a path into what the job may use: an empty path stays empty without a message, an
    // existing file is passed on, and a missing one is reported and becomes empty. A missing
    // optional file therefore does not stop the drawing.
    const auto optionalFile = [](const CString& path, const wchar_t* message) {
        if (path.IsEmpty()) return CString();
        if (corelib::FileExists(path)) return path;
        KV::ShowMessage(message, nullptr);
        return CString();
    };
    // The names cross over here. The dialog's m_strSuperFile is the .cgt diagram and goes to
    // m_strSuperDiagramFile, while the job's own m_strSuperFile takes the .cg file from
    // m_strCgFile.
    job.m_strSuperDiagramFile = optionalFile(m_strSuperFile, L"超高图文件不存在!");
    // The flag is also true when the project has such a file for the main stake, so it can be set
    // while the path above is empty. The ZdData flag works the same way.
    job.m_bSuperDiagramFound = corelib::FileExists(m_strSuperFile) ||
                               CProjManager::FileExist(CProjManager::eCgt, m_strMainStake);
    job.m_strJdFile = optionalFile(m_strJdFile, L"Tarvel交点文件不存在!");
    job.m_strZdDataFile = optionalFile(m_strZdDataFile, L"纵断综合数据文件不存在!");
    job.m_bZdDataFound = corelib::FileExists(m_strZdDataFile) ||
                         CProjManager::FileExist(CProjManager::eZdData, m_strMainStake);
    job.m_strSectionFile = optionalFile(m_strHdmFile, L"横断面文件不存在!");
    job.m_strSuperFile = optionalFile(m_strCgFile, L"超高文件不存在!");
    job.m_strWidenFile = optionalFile(m_strJkFile, L"加宽文件不存在!");

    gradeworks::ZdmDrawSet& set = job.m_Set;
    set.m_nSheetSize = m_nBZTF_Cmb;
    set.m_dLayerThick = m_dJGCHD_Edit;
    // Paper millimetres of a sheet to metres of stake at the horizontal scale.
    set.m_nSplitLength = static_cast<int>(static_cast<long long>(m_nFTCD_Edit) * m_XScale_Edit / 1000);
    set.m_nHScale = m_XScale_Edit;
    set.m_nVScale = m_YScale_Edit;
    set.m_nXOffset = m_nXMove_Edit;
    set.m_nYOffset = m_YMove_Edit;
    set.m_bLabelLines = m_bDim_SjxZrx;
    set.m_bDrawGrid = m_bHWG_Check;
    set.m_bDrawVLines = m_bHSX_Check;
    set.m_dRulerGap = m_dBTDist;
    set.m_bRulerGrad = m_bRuleGrad;
    set.m_dRulerGrad = m_dRuleGrad;
    set.m_bGridGrad = m_bNetGrad;
    set.m_dGridGrad = m_dNetGrad;
    // Every non-zero choice becomes 1, so the job sees only two ruler styles.
    set.m_nRulerStyle = m_nRuleHeighStyle != 0 ? 1 : 0;
    set.m_bLabelCurveEnds = m_bDimStartEndPt;

    // The tolerance for the stake comparisons below. Stakes come from text and from files, so
    // values meant to be equal may differ slightly.
    const double step = DL::GetDoublePrec(-1);
    // Both ends of the range go through the same two tests, and the tip is shown at the field that
    // failed. These tests come before GetRealStake turns the texts into numbers.
    for (const auto& [text, id, end] :
         {std::tuple<CString, int, const wchar_t*>{m_strRangeFrom, IDC_RANGE_FROM, L"起始"},
          std::tuple<CString, int, const wchar_t*>{m_strRangeTo, IDC_RANGE_TO, L"结束"}}) {
        // No stake at all is no broken chain's doing.
        if (CString(text).Trim().IsEmpty()) {
            ShowTip(id, CString(L"出图范围的") + end + L"桩号为空，请输入出图范围");
            return false;
        }
        if (!m_BrokenChain.IsHaveStake(text)) {
            ShowTip(id, L"受断链影响,桩号 " + text + L" 不存在");
            return false;
        }
    }
    job.m_dStartStake = m_BrokenChain.GetRealStake(m_strRangeFrom, false);
    job.m_dEndStake = m_BrokenChain.GetRealStake(m_strRangeTo, false);
    // The end must lie at least one tolerance past the start, so equal stakes are refused as well
    // as reversed ones.
    if (job.m_dEndStake - job.m_dStartStake < step) {
        ShowTip(IDC_RANGE_TO, L"结束桩号必须大于起始桩号");
        return false;
    }
    if (m_bFirstZh_Check) {
        if (!m_BrokenChain.IsHaveStake(m_strFirstZh)) {
            ShowTip(IDC_FIRST_STAKE, L"受断链影响,桩号 " + m_strFirstZh + L" 不存在");
            return false;
        }
        const double first = m_BrokenChain.GetRealStake(m_strFirstZh, false);
        // The first stake may lie on either end of the range, and the tolerance keeps a boundary
        // value from being refused over rounding.
        if (first < job.m_dStartStake - step || first > job.m_dEndStake + step) {
            ShowTip(IDC_FIRST_STAKE, L"桩号 " + m_strFirstZh + L" 不在出图范围 (" + m_strRangeFrom + L"～" +
                                         m_strRangeTo + L") 内");
            return false;
        }
    }
    set.m_bFirstStake = m_bFirstZh_Check;
    set.m_dFirstStake = m_BrokenChain.GetRealStake(m_strFirstZh, false);

    TakeRows();
    m_StakeList.SortRows();
    ShowRows();
    double low = 0;
    double high = 0;
    GetCheckStakeRange(low, high);
    // The end of the file's data, not the end of the drawing range chosen by the user.
    job.m_dDataEndStake = high;
    job.m_arrStakeList.clear();
    for (const gradeworks::ZdmStakeRow& row : m_Rows) {
        const double v = m_BrokenChain.GetRealStake(row.stake, false);
        // Rows outside the data range are dropped, which is what the question in RunJob warns
        // about. With data from 0 to 1200, a row at 1200 stays and one at 1250 goes. The remark
        // travels with its stake.
        if (v >= low - step && v <= high + step) job.m_arrStakeList.emplace_back(v, row.remark);
    }
    job.m_arrCrossStakes.clear();
    for (const CString& text : m_StakeList.m_CrossStakes) {
        // The stake list's own text (KV::FloatToStr).
        double v = 0;
        KV::ReadPlainNumber(text, v);
        // A cross stake equal to one already kept, within the tolerance, is left out. The first
        // one stays and the order of the list is preserved.
        if (std::none_of(job.m_arrCrossStakes.begin(), job.m_arrCrossStakes.end(),
                         [&](double kept) { return KV::IsDoubleEQ(kept, v, step); }))
            job.m_arrCrossStakes.push_back(v);
    }
    // The style dialog is used here only as a reader of the stored values and is never shown.
    // PrepareDialogData has to come first, as it sets the name the values are stored under.
    CCustomizeDimFontStyleDlg style;
    style.PrepareDialogData();
    style.LoadStyle(m_LabelStyle);
    job.m_LabelStyle = m_LabelStyle;
    return true;
}

// Collects the gutter rows into a local list and replaces the caller's list only on success. An
// empty row is kept as an empty entry, a missing file is reported and left out, and a wrong ending
// returns false.
bool CZdmDrawNewDlg::CollectGutterFiles(CStringArray& gutters) {
    CXTPPropertyGridItem* rows = JobCategory(m_FileGrid, L"锯齿形街沟文件");
    if (rows == nullptr || rows->GetChildCount() == 0) return false;
    CStringArray files;
    for (int i = 0; i < rows->GetChildCount(); ++i) {
        const CString path = rows->GetChild(i)->GetValue();
        if (path.IsEmpty())
            files.Add(L"");
        else if (!JobOtherFile(path, {L".jg"}, JobNumbered(L"锯齿形街沟文件%d不存在!", i + 1), files))
            return false;
    }
    gutters.RemoveAll();
    gutters.Append(files);
    return true;
}

// The common path of both buttons: collect the files, check the list and the numbers, build the
// job, close the dialog, draw. Each check that fails returns before EndDialog, so the dialog stays
// open with the user's input.
bool CZdmDrawNewDlg::RunJob(bool sketch) {
    CStringArray ground;
    CStringArray design;
    if (!CollectElevationFiles(ground, design)) return false;
    TakeRows();
    if (m_Rows.size() <= 1) {
        KV::ShowMessage(L"表中的桩号太少!", nullptr);
        return false;
    }
    // Brings the typed values into the members. The scale and graduation checks below and
    // BuildDrawJob read those members, so this has to run before them.
    if (!UpdateData(TRUE)) return false;
    // A zero scale divides by zero and a zero division never ends: both
    // buttons refuse them.
    if (m_XScale_Edit < 1 || m_XScale_Edit > kJobMostScale || m_YScale_Edit < 1 || m_YScale_Edit > kJobMostScale) {
        KV::ShowMessage(L"横向比例或是竖向比例只能为1~99999中的数!请在重新设计后保存文件，再进行纵断面绘制!", nullptr);
        return false;
    }
    // A graduation is checked only while its option is on, so a zero in a switched-off field does
    // not block the drawing.
    if ((m_bRuleGrad && m_dRuleGrad <= 0) || (m_bNetGrad && m_dNetGrad <= 0)) {
        KV::ShowMessage(L"标尺刻度和网格刻度必须大于0!", nullptr);
        return false;
    }
    double low = 0;
    double high = 0;
    GetCheckStakeRange(low, high);
    if (!sketch) {
        const double step = DL::GetDoublePrec(-1);
        const double first = m_BrokenChain.GetRealStake(m_Rows.front().stake, false);
        const double last = m_BrokenChain.GetRealStake(m_Rows.back().stake, false);
        // Asks when the list reaches past the data at either end. With data from 100 to 900 and
        // rows from 50 to 900, the first row triggers the question. Only the first and last rows
        // are compared, which relies on the rows being in stake order.
        if (low - step > first || high + step < last) {
            const wchar_t* question =
                m_strDesignFile.IsEmpty()
                    ? L"列表中桩号范围超出了自然标高文件的桩号范围，若继续会删除自然标高文件没有的桩，要继续吗?"
                    : L"列表中桩号范围超出了设计标高文件的桩号范围，若继续会删除设计标高文件没有的桩，要继续吗?";
            if (!KV::MsgYesNo(GetSafeHwnd(), question, true)) return false;
        }
    }
    gradeworks::CZdmDraw job;
    if (!BuildDrawJob(job)) return false;
    if (sketch) {
        // One sheet holds the whole data range (metres of stake).
        job.m_Set.m_nSplitLength = static_cast<int>(high - low) + 50;
        job.m_Set.m_bFirstStake = 0;
    }
    job.m_arrGroundFiles.Copy(ground);
    job.m_arrDesignFiles.Copy(design);
    // The parsed data goes along only when the main row has a file. Otherwise the job keeps its
    // own empty-handed default, even if the dialog still holds data from an earlier choice.
    if (!ground.IsEmpty() && !ground[0].IsEmpty()) job.m_GroundFile = m_GroundFile;
    if (!design.IsEmpty() && !design[0].IsEmpty()) {
        job.m_DesignFile = m_DesignFile;
        // Uses the start and end stakes BuildDrawJob has set, and works on the job's member rather
        // than on the dialog's m_DesignFile.
        gradeworks::ExtendGradePoints(job.m_DesignFile.gradePoints, job.m_dStartStake, job.m_dEndStake);
    }
    CStringArray gutters;
    // A false result is not fatal here: the profile is then drawn without gutter files.
    if (CollectGutterFiles(gutters) && !gutters.IsEmpty()) job.m_arrGutterFiles.Copy(gutters);
    if (!sketch) job.m_Set.m_bUseRulerTotal = m_bUseSketchHeight;
    SaveDialogSettings();
    // EndDialog only tells the modal loop to finish, so the dialog object is still valid and the
    // drawing below runs before DoModal returns.
    EndDialog(IDOK);
    m_bDrew = true;
    job.DrawProfile(sketch);
    return true;
}

// The base class handler is not called, because it would close the dialog even when RunJob
// refuses. RunJob ends the dialog itself.
void CZdmDrawNewDlg::OnOK() {
    RunJob(false);
}

void CZdmDrawNewDlg::OnSketch() {
    RunJob(true);
}

// A changed band table can change which stakes and file rows are needed. If no band table dialog
// is set, or it returns false, nothing is refreshed.
void CZdmDrawNewDlg::OnBandTable() {
    const gradeworks::BandTableDialog dialog = gradeworks::CurrentBandTableDialog();
    if (dialog == nullptr || !dialog()) return;
    // The kind is switched off while its stakes are rebuilt and then set back to the state of its
    // check box. Refilling comes after that, so the list shown matches the box.
    m_StakeList.MarkStakeKind(gradeworks::kVCurveDense, false);
    BuildStakeKind(gradeworks::kVCurveDense);
    m_StakeList.MarkStakeKind(gradeworks::kVCurveDense, m_bVCurveDense != 0);
    m_StakeList.RefillStakeList();
    ShowRows();
    RefreshBandRows();
}

void CZdmDrawNewDlg::OnOpenStakeFile() {
    CFileDialog dialog(TRUE, L"sl", nullptr, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       L"桩号文件(*.sl)|*.sl|所有文件 (*.*)|*.*|", this);
    // The structure keeps only a pointer, so the text must outlive DoModal. A member string does.
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir;
    if (dialog.DoModal() != IDOK) return;
    LoadStakeFileRows(dialog.GetPathName());
}

void CZdmDrawNewDlg::OnCustomizeText() {
    CCustomizeDimFontStyleDlg dialog;
    // The result is not needed: the dialog stores its values on OK, and BuildDrawJob loads them
    // again for each job.
    dialog.DoModal();
}
