// The road drawing dialog's file steps (planviewfiles.h).
#include "planworks/linetoroad/planviewfiles.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"
#include "planworks/linetoroad/zhdfile.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

namespace {

// The path the user names in the system's save dialog; false when cancelled.
bool AskSavePath(const wchar_t* extension, const wchar_t* name, const wchar_t* filter, CWnd* owner,
                 CString& path) {
    CFileDialog dialog(FALSE, extension, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, owner);
    // Held in a local because m_ofn stores only the pointer, which has to stay valid until DoModal
    // returns.
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

} // namespace

// Only the first segment's layout goes into the settings; with no segments the layout keeps the
// defaults of HzdlSettings.
HzdlSettings CPlanviewFiles::CurrentSettings() const {
    HzdlSettings settings;
    settings.m_strRoadName = m_strRoadName;
    settings.m_nGrade = m_nGrade;
    settings.m_dSpeed = m_dSpeed;
    settings.m_bCrossing = m_bCrossing != FALSE;
    settings.m_bTurning = m_bTurning != FALSE;
    if (!m_segments.IsEmpty()) settings.m_layout = m_segments[0];
    return settings;
}

bool CPlanviewFiles::WriteSettings(const CString& path) {
    return WriteHzdlFile(path, CurrentSettings());
}

bool CPlanviewFiles::SaveHzdlFile() {
    TakeControls();
    if (!ValidateSegments(true)) return false;
    return WriteSettings(HzdlFilePath());
}

// Replaces the whole segment list by one segment with the given boards and both stakes 0, so
// stakes that came with the settings are dropped. Afterwards m_segments holds exactly one entry,
// which is why LoadHzdlFile and LoadRoadData read m_segments[0] without a check.
void CPlanviewFiles::TakeSettings(const HzdlSettings& settings) {
    m_strRoadName = settings.m_strRoadName;
    m_nGrade = settings.m_nGrade;
    m_dSpeed = settings.m_dSpeed;
    m_bCrossing = settings.m_bCrossing ? TRUE : FALSE;
    m_bTurning = settings.m_bTurning ? TRUE : FALSE;
    CRdSesData layout = settings.m_layout;
    layout.m_dStartStake = layout.m_dEndStake = 0.0;
    m_segments.RemoveAll();
    m_segments.Add(layout);
    m_nCurSegment = 0;
    m_rows.clear();
}

// Any nonzero symmetry counts as symmetric, and the side radios are on only for an asymmetric
// layout.
void CPlanviewFiles::ListSide(const CRdSesData& layout, bool left) {
    m_nSesType = layout.m_nLayoutType;
    m_bSymmetric = layout.m_nSymmetry != 0 ? TRUE : FALSE;
    m_bSideRadios = !m_bSymmetric;
    ListBoards(left ? layout.m_leftBks : layout.m_rightBks);
}

bool CPlanviewFiles::LoadHzdlFile() {
    // Starting from the current values lets a field that the reader leaves alone keep what the
    // dialog has.
    HzdlSettings settings = CurrentSettings();
    if (!ReadHzdlFile(HzdlFilePath(), settings)) return false;
    TakeSettings(settings);
    const CRdSesData& layout = m_segments[0];
    // The settings are already taken at this point, so false does not mean an unchanged dialog:
    // with an empty side only the preview and the board list are skipped.
    if (layout.m_leftBks.IsEmpty() || layout.m_rightBks.IsEmpty()) {
        m_nSide = 0;
        m_bSideRadios = false;
        ShowControls();
        return false;
    }
    ShowPreview(layout);
    m_nSide = 0;
    ListSide(layout, true);
    ShowControls();
    return true;
}

void CPlanviewFiles::SaveRoadDataAs() {
    TakeControls();
    CommitBoardList(m_nCurSegment, m_nSide);
    // The test runs on a trimmed copy, so a name of blanks is refused while m_strRoadName stays as
    // typed.
    CString name = m_strRoadName;
    name.Trim();
    if (name.IsEmpty()) {
        ShowPlanMessage(L"道路名称不能为空! 请重输!");
        FocusRoadName();
        return;
    }
    if (!ValidateSegments(true)) return;
    CString path;
    if (!AskSavePath(L"dat", L"hzdl", L"绘制道路数据文件(*.dat)|*.dat||", DialogOwner(), path)) return;
    WriteSettings(path);
}

void CPlanviewFiles::LoadRoadData() {
    TakeControls();
    // Zeroed so that the tests of restype and rstring below read defined values whatever the call
    // fills in.
    resbuf answer{};
    const CString fallback = ProjectFolder() + L"\\hzdl.dat";
    if (acedGetFileD(L"打开绘制道路数据文件", fallback, L"dat", 0, &answer) != RTNORM || answer.restype != RTSTR ||
        answer.resval.rstring == nullptr)
        return;
    const CString path = answer.resval.rstring;
    delete[] answer.resval.rstring;
    // The segments are replaced only by a file that reads.
    HzdlSettings settings = CurrentSettings();
    if (!ReadHzdlFile(path, settings)) return;
    TakeSettings(settings);
    const CRdSesData& layout = m_segments[0];
    // Unlike LoadHzdlFile, which returns to side 0, this keeps the side in view: 1 lists the right
    // boards, any other value the left.
    ListSide(layout, m_nSide != 1);
    ShowPreview(layout);
    ShowControls();
}

ZhdRoad CPlanviewFiles::CurrentZhdRoad() const {
    ZhdRoad road;
    road.m_strRoadName = m_strRoadName;
    road.m_strStakeCode = m_strStakeCode;
    road.m_nGrade = m_nGrade;
    road.m_dSpeed = m_dSpeed;
    return road;
}

bool CPlanviewFiles::SaveZhdFile() {
    CString path;
    if (!AskSavePath(L"zhd", L"xzdl", L"线转道路数据文件(*.zhd)|*.zhd||", DialogOwner(), path)) return false;
    const ZhdRoad road = CurrentZhdRoad();
    CXzdlSegmentArray segments;
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        CXzdlSegment segment;
        // Assigning through the base reference copies the CRdSesData part only; the transition
        // fields keep the values a new CXzdlSegment has.
        static_cast<CRdSesData&>(segment) = m_segments[i];
        segments.Add(segment);
    }
    return WriteZhdFile(path, road, segments, m_chains);
}

// Returns 0 when the file is loaded and -1 when it is not. The extension is compared without case,
// so a.ZHD passes and a.dat gives -1 before any reading.
int CPlanviewFiles::LoadZhdFile(const CString& path) {
    if (path.GetLength() < 4 || path.Right(4).CompareNoCase(L".zhd") != 0) return -1;
    // Reading goes into copies, so a refused file leaves the dialog's fields and segments as they
    // were.
    ZhdRoad road = CurrentZhdRoad();
    CRdSesDataArray segments;
    if (!ReadZhdSegments(path, road, segments)) return -1;
    m_strRoadName = road.m_strRoadName;
    m_strStakeCode = road.m_strStakeCode;
    m_nGrade = road.m_nGrade;
    m_dSpeed = road.m_dSpeed;
    if (segments.IsEmpty()) {
        // A file without segments still gives the dialog one to work on: a symmetric three-board
        // segment from the template, spanning the whole road.
        CRdSesData segment = m_templates[kThreeBoardSes];
        segment.m_nLayoutType = kThreeBoardSes;
        segment.m_nSymmetry = 1;
        segment.m_dStartStake = m_dRoadStart;
        segment.m_dEndStake = m_dRoadEnd;
        segments.Add(segment);
    }
    m_segments.Copy(segments);
    // The last segment becomes the current one, index 2 of three. The fallback above keeps the
    // list from being empty, so the index cannot be -1.
    m_nCurSegment = static_cast<int>(m_segments.GetSize()) - 1;
    FillSegmentList();
    ShowSegmentBoards();
    ShowControls();
    return 0;
}
