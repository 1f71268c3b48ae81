// levelsheet started and waited for, the hand-over loop and the requests it
// serves: one stake's ground line or stakes picked into the exchange file,
// each picked from a measured line of a surveyed cross-section drawing.
#include "sectionwork/groundtools/groundeditor.h"

#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/sectionutil.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"
#include "roadstore/share.h"
#include "setupdesk/project/kvproject.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/process.h"
#include "win/sync.h"
#include "win/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Has to agree with the text levelsheet leaves in the record. Any other text that is not empty is
// taken as a stake.
constexpr const wchar_t* kLoopRequest = L"循环提取";
constexpr const wchar_t* kExchangeFailed = L"与levelsheet.exe程序交换数据失败!";
// How long the wait sleeps between looks at the program when no message comes.
constexpr DWORD kEditorPollMs = 50;

// The survey drawing's scales of the request being served.
struct GroundPickScales {
    // Drawing scale denominators: 1000 stands for 1:1000.
    int horizontal = 1000;
    int vertical = 100;
    // While false, the next stake asks for the scales, whatever the two numbers hold.
    bool chosen = false;
};
// Shared by the picks of one request, so a loop over many stakes asks for the scales once.
// RunGroundHandOverLoop resets it after each request served.
GroundPickScales g_groundPickScales;

platform::ResourceTable ScaTemplate() {
    platform::DialogTemplate d{.id = CScaDlg::IDD,
                               .caption = L"测量图提取",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 160, 86},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    d.controls.push_back({0xFFFF, L"Button", L"测量图基础信息", kGroup, {7, 7, 146, 50}});
    d.controls.push_back({0xFFFF, L"Static", L"图纸横向比例:", kChild, {14, 22, 60, 8}});
    // ES_NUMBER keeps signs and decimal points from being typed, but 0 can still be entered, which
    // is why OnConfirm checks again.
    d.controls.push_back({CScaDlg::IDC_SCA_HORIZONTAL, L"Edit", L"", kEdit | ES_NUMBER, {78, 20, 66, 12}});
    d.controls.push_back({0xFFFF, L"Static", L"图纸竖向比例:", kChild, {14, 38, 60, 8}});
    d.controls.push_back({CScaDlg::IDC_SCA_VERTICAL, L"Edit", L"", kEdit | ES_NUMBER, {78, 36, 66, 12}});
    // The confirm button has an id of its own instead of IDOK, so it reaches OnConfirm through the
    // message map, and that handler has to end the dialog itself.
    d.controls.push_back({CScaDlg::IDC_SCA_CONFIRM, L"Button", L"确 认", kButton | BS_DEFPUSHBUTTON,
                          {30, 64, 44, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取 消", kButton, {86, 64, 44, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kScaResources(ScaTemplate());

bool GroundFileExists(const CString& path) {
    // The error code overload keeps a file system failure from throwing; such a failure counts as
    // "not there". A folder counts as existing too.
    std::error_code error;
    return !path.IsEmpty() && std::filesystem::exists(platform::MapPath(path.GetString()), error);
}

void GroundFileDelete(const CString& path) {
    // A file that is already gone is no error, and a failed deletion passes silently.
    std::error_code error;
    if (!path.IsEmpty()) std::filesystem::remove(platform::MapPath(path.GetString()), error);
}

CString GroundProjectFolder() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

// levelsheet's path: the install folder and "levelsheet.exe" (the suite's
// programs may be built without the extension).
CString EditorProgram() {
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
    return folder + L"\\levelsheet.exe";
}

bool EditorProgramExists(const CString& program) {
    std::error_code error;
    const std::string native = platform::MapPath(program.GetString());
    if (std::filesystem::is_regular_file(native, error)) return true;
    // Cuts the four characters of ".exe", so the path passed in must end with it, as
    // EditorProgram's does.
    const std::string bare = native.substr(0, native.size() - 4);
    return std::filesystem::is_regular_file(bare, error);
}

// Waits for the process, repainting the CAD windows and dropping every
// other message of the thread.
void WaitForEditor(HANDLE process) {
    // Checks the process without waiting, handles at most one message, then checks again. Any wait
    // result other than a timeout ends the loop.
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        MSG msg{};
        // Messages are taken out of the queue even when they are dropped. Left there, clicks and
        // keys made during the wait would take effect in the CAD window once levelsheet has
        // closed.
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_PAINT) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            continue;
        }
        // Sleeps until the process ends, a message arrives or the poll time is over, so waiting
        // costs almost no processor time.
        MsgWaitForMultipleObjects(1, &process, FALSE, kEditorPollMs, QS_ALLINPUT);
    }
}

// "%.4f" of a number of the ground line.
CString GroundNumber(double value) {
    return KV::FloatToStr(value, 4);
}

// The measured line's vertices: a LINE's two ends or an LWPOLYLINE's
// vertices; false for any other entity.
bool MeasuredVertices(const ads_name picked, std::vector<AcGePoint3d>& vertices) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk) return false;
    // Opened for reading only; the pointer object closes the entity when it goes out of scope.
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    if (const AcDbLine* line = AcDbLine::cast(entity.object())) {
        vertices = {line->startPoint(), line->endPoint()};
        return true;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity.object())) {
        vertices.clear();
        // Only vertices are taken, so an arc segment counts as the straight line between its ends.
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d point;
            polyline->getPointAt(i, point);
            vertices.push_back(point);
        }
        return true;
    }
    return false;
}

// The measured line picked into the section; what the user left unanswered
// leaves the section as it is.
void PickMeasuredLine(Bghn::CBghData& section) {
    // Asks for the line, the centre and the centre elevation in turn. The section is touched only
    // after the third answer, so giving up halfway leaves nothing half filled.
    ads_name picked;
    ads_point at;
    std::vector<AcGePoint3d> vertices;
    for (;;) {
        if (acedEntSel(L"\n 回车退出 / 请选择横断面自然标高测量线:", picked, at) != RTNORM) return;
        if (MeasuredVertices(picked, vertices)) break;
        acutPrintf(L"\n 请选择线或者多义线!");
    }
    // Mode 3 highlights the entity, so the user sees which line the centre point is asked for.
    acedRedraw(picked, 3);
    ads_point centre;
    if (acedGetPoint(nullptr, L"\n 回车退出 / 点取横断面中心点:", centre) != RTNORM) return;
    double centreElev = 0;
    if (acedGetReal(L"\n 回车退出 / 输入中心标高:", &centreElev) != RTNORM) return;
    sectionwork::groundtools::SectionFromMeasuredLine(vertices, AcGePoint3d(centre[0], centre[1], centre[2]), centreElev,
                            g_groundPickScales.horizontal, g_groundPickScales.vertical, section);
}

// A point appended to a side, or made the previous point's second elevation
// when it lies at the same offset.
void AddMeasuredPoint(Bghn::DhhArray& side, double offset, double elev) {
    // Compares with the last point only, so points must arrive ordered by offset. Elevations 10
    // and then 12.5 at offset 2 become one point holding both. A third at that offset replaces the
    // second, so the first and the last remain.
    if (!side.IsEmpty() && std::fabs(side[side.GetSize() - 1].m_dPingJu - offset) < Bghn::kGroundTol) {
        Bghn::CDhhData& previous = side[side.GetSize() - 1];
        previous.m_dGaoCheng2 = elev;
        previous.m_bTwoGaoCheng = true;
        return;
    }
    side.Add(Bghn::CDhhData(offset, elev));
}

// The sign is written as text and the offset by its size, because left offsets are stored as
// negative numbers. A left point at -2.5 with elevation 101.25 gives "-2.5000 101.2500 ".
void AppendGroundPair(CString& text, double offset, double elev, bool left) {
    text += (left ? L"-" : L"") + GroundNumber(std::fabs(offset)) + L" " + GroundNumber(elev) + L" ";
}

} // namespace

namespace sectionwork::groundtools {

HWND GroundCadWindow() {
    return adsw_acadMainWnd();
}

CString TakeEditorGroundFile() {
    const HWND cad = GroundCadWindow();
    // Read before the record is cleared. The record goes even when the path is then rejected, so a
    // later run does not find it.
    const CString path = Share::GetBhgnPathByCadHWnd(cad);
    Share::ClearCadHWnd(cad);
    if (path.IsEmpty()) return CString();
    const int kind = GetGroundFileType(path);
    if (kind != CProjManager::eBghn && kind != CProjManager::eBgz) return CString();
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::MapPath(path.GetString()), error)) return CString();
    return path;
}

bool RecordRoadGroundFile(const CString& stakeCode, const CString& path) {
    DL::AddToProject(path);
    // A file the road already has is never replaced. The result then says whether the returned one
    // is that same file.
    if (CProjManager::FileExist(CProjManager::eBghn, stakeCode)) {
        CString recorded;
        CProjManager::GetFilePath(CProjManager::eBghn, stakeCode, recorded, false);
        return SameFilePath(recorded, path);
    }
    CProjManager::SetFilePath(CProjManager::eBghn, stakeCode, path);
    DL::AddToProject(path);
    return true;
}

CString StakeListFilePath() {
    const CString exchange = Share::GetTmTqTempFilePath();
    const int slash = exchange.ReverseFind(L'\\');
    if (exchange.IsEmpty() || slash < 0) return CString();
    // Only the file name changes: "C:\t\222.Temp" gives "C:\t\111.inp". An empty result makes
    // RunGroundInputHandOver stop before writing anything.
    return exchange.Left(slash + 1) + L"111.inp";
}

CString StakeListText(const CArray<double, double>& stakes) {
    CString text;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        CString line;
        line.Format(L"%.4f", stakes[i]);
        line.TrimRight(L' ');
        text += line + L"\r\n";
    }
    return text;
}

// A typical run: levelsheet opens the first file and closes with a request; the request is served
// and levelsheet starts again on the exchange file; it then closes without one, ServeEditorRequest
// returns false and the loop ends.
void RunGroundHandOverLoop(const CString& stakeCode, const CString& firstFile, bool deleteFirstFile) {
    const HWND cad = GroundCadWindow();
    if (!Share::SetCadHWnd(cad)) {
        KV::MsgOk(cad, kExchangeFailed);
        return;
    }
    const CString exchange = Share::GetTmTqTempFilePath();
    GroundFileDelete(exchange); // one an earlier run left is no request of this one
    CString open = firstFile;
    bool served = false;
    for (;;) {
        if (served) open = exchange;
        // Written again before every start, so each run of levelsheet finds the project folder and
        // the stake code in the record.
        if (!Share::SetFilePathAndFileNameByCadHWnd(cad, GroundProjectFolder(), stakeCode)) {
            KV::MsgOk(cad, kExchangeFailed);
            break;
        }
        const bool ran = RunGroundElevEditor(open);
        // Stands before the exit tests, so the first file is also removed when levelsheet could
        // not be started or left no request.
        if (!served && deleteFirstFile) GroundFileDelete(firstFile);
        // The exchange file must exist for a request of either kind. A stake left in the record
        // without the file ends the loop unserved.
        if (!ran || !GroundFileExists(exchange)) break;
        if (!ServeEditorRequest(exchange)) break;
        served = true;
        ForgetGroundPickScales();
    }
    GroundFileDelete(exchange);
}

void ForgetGroundPickScales() {
    // The numbers stay, but they are not offered again: the dialog starts from its own fixed
    // values.
    g_groundPickScales.chosen = false;
}

// The section should come in with empty sides, since points are appended to them. The vertices may
// run in either direction.
bool SectionFromMeasuredLine(const std::vector<AcGePoint3d>& vertices, const AcGePoint3d& centre,
                             double centreElev, int horizontalScale, int verticalScale, Bghn::CBghData& section) {
    if (vertices.empty()) return false;
    std::vector<std::pair<double, double>> points;
    for (const AcGePoint3d& v : vertices)
        points.emplace_back((v.x - centre.x) * horizontalScale / 1000.0,
                            (v.y - centre.y) * verticalScale / 1000.0 + centreElev);
    // Turns a line drawn from right to left around, judging by its two ends. The steps below count
    // on running from left to right.
    if (points.back().first < points.front().first) std::reverse(points.begin(), points.end());
    // Right points are taken forwards and left points backwards, so both sides are stored from the
    // centre outwards. AddMeasuredPoint needs that order to join points at one offset, and
    // GroundLineText needs it to write them.
    for (const auto& [offset, elev] : points)
        if (offset > 0) AddMeasuredPoint(section.m_RightArr, offset, elev);
    for (auto p = points.rbegin(); p != points.rend(); ++p)
        if (p->first < 0) AddMeasuredPoint(section.m_LeftArr, p->first, p->second);
    // The first vertex at the centre gives the first elevation and the second gives the other,
    // counted from the left. Further ones are ignored.
    int centres = 0;
    for (const auto& [offset, elev] : points) {
        if (std::fabs(offset) >= Bghn::kGroundTol) continue;
        if (centres == 0) {
            section.m_dMidElev1 = elev;
            section.m_bHasMidElev = true;
        } else if (centres == 1) {
            section.m_dMidElev2 = elev;
            section.m_bHasMidElev2 = true;
        }
        ++centres;
    }
    return true;
}

// A stake text "100.000000" with centre elevation 50, a left point (-2, 51) and a right point (3,
// 49.5) gives "100.000000 50.0000 -2.0000 51.0000 3.0000 49.5000 ". A second centre elevation of
// 48 would turn "50.0000" into "50.0000(48.0000)".
CString GroundLineText(const CString& stakeText, const Bghn::CBghData& section) {
    CString text = stakeText + L" " + GroundNumber(section.m_dMidElev1);
    if (section.m_bHasMidElev2) text += L"(" + GroundNumber(section.m_dMidElev2) + L")";
    text += L" ";
    for (INT_PTR i = section.m_LeftArr.GetSize() - 1; i >= 0; --i) {
        const Bghn::CDhhData& p = section.m_LeftArr[i];
        // The line reads from left to right across the section. On the left side the outer
        // elevation of a step, which is the second one stored, therefore comes first; on the right
        // side the order is reversed.
        if (p.m_bTwoGaoCheng) AppendGroundPair(text, p.m_dPingJu, p.m_dGaoCheng2, true);
        AppendGroundPair(text, p.m_dPingJu, p.m_dGaoCheng1, true);
    }
    for (INT_PTR i = 0; i < section.m_RightArr.GetSize(); ++i) {
        const Bghn::CDhhData& p = section.m_RightArr[i];
        AppendGroundPair(text, p.m_dPingJu, p.m_dGaoCheng1, false);
        if (p.m_bTwoGaoCheng) AppendGroundPair(text, p.m_dPingJu, p.m_dGaoCheng2, false);
    }
    return text;
}

} // namespace sectionwork::groundtools

bool RunGroundElevEditor(const CString& path) {
    const HWND cad = sectionwork::groundtools::GroundCadWindow();
    const CString program = EditorProgram();
    if (!EditorProgramExists(program)) {
        KV::MsgOk(cad, L"找不到levelsheet.exe程序!!!");
        return false;
    }
    // Raises the CAD window to the top of the window order without moving or resizing it, before
    // levelsheet opens.
    if (CWnd* window = CWnd::FromHandle(cad)) window->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Kept in a string of its own because CreateProcessW needs a command line buffer it may write
    // to.
    std::wstring commandLine = platform::JoinCommandLine({program.GetString(), path.GetString()});
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.GetString(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        KV::MsgBox(cad, L"调用levelsheet.exe程序!!!", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The wait needs the process handle, so both handles are closed only afterwards.
    WaitForEditor(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    SetForegroundWindow(cad);
    return true;
}

void RunGroundInputHandOver(const CString& stakeCode, const CArray<double, double>& stakes) {
    const CString listPath = sectionwork::groundtools::StakeListFilePath();
    if (listPath.IsEmpty()) return;
    // The list is written in the ANSI code page, not as Unicode.
    const std::string text = platform::WideToAnsi(sectionwork::groundtools::StakeListText(stakes).GetString());
    if (!platform::ReplaceFileContents(platform::MapPath(listPath.GetString()), text, false)) return;
    // Passing true has the stake list deleted once levelsheet has closed; it serves the first
    // start only.
    sectionwork::groundtools::RunGroundHandOverLoop(stakeCode, listPath, true);
}

// True means that a result is stored and levelsheet should be started again, even if the user
// cancelled and the result is empty.
bool ServeEditorRequest(const CString& exchangePath) {
    const HWND cad = sectionwork::groundtools::GroundCadWindow();
    const CString request = Share::GetTmtqZhByCadHWnd(cad);
    if (request.IsEmpty()) return false;
    CString result;
    if (request.CompareNoCase(kLoopRequest) == 0) {
        CStringArray lines;
        // The lines already in the file are read first, so that a stake picked again replaces its
        // old line and the others survive the rewrite.
        if (GroundFileExists(exchangePath)) corelib::ReadTextLines(exchangePath, lines, L';');
        // The status is not used: however the stake prompt ended, the lines gathered so far are
        // written back.
        PickGroundElevLoop(lines);
        if (KV::WriteStringArrayToTextFile(exchangePath, lines, false) != KV::FO_OK) {
            KV::MsgOk(cad, kExchangeFailed);
            return false;
        }
        result = exchangePath;
    } else {
        result = PickGroundElevAtStake(request);
    }
    if (!Share::SetTmtqResultByCadHWnd(cad, result)) {
        KV::MsgOk(cad, kExchangeFailed);
        return false;
    }
    return true;
}

CString PickGroundElevAtStake(const CString& stakeText) {
    if (!g_groundPickScales.chosen) {
        // Makes this module's resources current while the dialog is up. The handle is popped
        // before the answer is tested, so a cancel cannot leave it pushed.
        acDocManager->pushResourceHandle(kScaResources.Module());
        CScaDlg dialog(acedGetAcadFrame());
        const INT_PTR answer = dialog.DoModal();
        acDocManager->popResourceHandle();
        if (answer != IDOK) return CString();
        g_groundPickScales = GroundPickScales{dialog.m_nHorizontal, dialog.m_nVertical, true};
    }
    // The stake as PickGroundElevLoop wrote it.
    double stake = 0;
    KV::ReadPlainNumber(stakeText, stake);
    Bghn::CBghData section(stake);
    PickMeasuredLine(section);
    // Only cancelled scales give "". If the line, the centre or the elevation was left unanswered,
    // a line with the stake and the untouched section still comes back. The stake is repeated
    // exactly as the request spelled it.
    return sectionwork::groundtools::GroundLineText(stakeText, section);
}

int PickGroundElevLoop(CStringArray& lines) {
    const double step = DL::GetDoublePrec(-1);
    for (;;) {
        double stake = 0;
        const int rc = acedGetReal(L"\n回车结束提取 / 输入桩号:", &stake);
        if (rc != RTNORM) return rc;
        CString stakeText;
        // Six decimals: 12.5 becomes "12.500000", the form in which the stake begins its line.
        stakeText.Format(L"%f", stake);
        const CString line = PickGroundElevAtStake(stakeText);
        if (line.IsEmpty()) continue; // the scales not given: the stake's line stays
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            // The stake is the text before the first blank; lines without a blank are passed over
            // and kept. Stakes are compared as numbers within the rounding step, so "12.5" and
            // "12.500000" are the same stake.
            const int blank = lines[i].Find(L' ');
            if (blank < 0) continue;
            double lineStake = 0;
            if (KV::ReadPlainNumber(lines[i].Left(blank), lineStake) && KV::IsDoubleEQ(lineStake, stake, step)) {
                lines.RemoveAt(i);
                // Leaving at once matters, because the removal has shifted the later indexes. Only
                // the first matching line is removed.
                break;
            }
        }
        lines.Add(line);
    }
}

// Works from the end, so each pass brings the smallest remaining value to the front: 30, 10, 20
// becomes 10, 30, 20 and then 10, 20, 30. Equal stakes are not exchanged, and an ordered list
// costs a single pass.
void SortStakes(CArray<double, double>& stakes) {
    const INT_PTR n = stakes.GetSize();
    for (INT_PTR pass = 0; pass + 1 < n; ++pass) {
        bool exchanged = false;
        for (INT_PTR i = n - 1; i > pass; --i) {
            if (stakes[i] < stakes[i - 1]) {
                std::swap(stakes[i], stakes[i - 1]);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
}

IMPLEMENT_DYNAMIC(CScaDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CScaDlg, CAcUiDialog)
ON_BN_CLICKED(CScaDlg::IDC_SCA_CONFIRM, &CScaDlg::OnConfirm)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CScaDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CScaDlg::CScaDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kScaResources.Module()) {}

CScaDlg::~CScaDlg() = default;

BOOL CScaDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // Set after the base class call and to the same values each time the dialog opens, not to the
    // scales chosen before.
    SetDlgItemText(IDC_SCA_HORIZONTAL, L"1000");
    SetDlgItemText(IDC_SCA_VERTICAL, L"100");
    return TRUE;
}

// Returning early keeps the dialog open. The members are set only when both numbers are valid, so
// the caller finds a usable pair after IDOK.
void CScaDlg::OnConfirm() {
    int h = 0, v = 0;
    if (!ui::FieldInteger(this, IDC_SCA_HORIZONTAL, h) || !ui::FieldInteger(this, IDC_SCA_VERTICAL, v)) return;
    // A scale of 0 would put every point at the centre.
    if (h <= 0 || v <= 0) {
        KV::MsgOk(GetSafeHwnd(), L"图纸比例应该为正整数!");
        // The horizontal field gets the focus first when both are wrong.
        GotoDlgCtrl(GetDlgItem(h <= 0 ? IDC_SCA_HORIZONTAL : IDC_SCA_VERTICAL));
        return;
    }
    m_nHorizontal = h;
    m_nVertical = v;
    // PickGroundElevAtStake accepts the scales only on IDOK; any other result counts as a cancel.
    EndDialog(IDOK);
}

// TRUE keeps the focus here, so typing a scale does not go to the CAD command line.
LRESULT CScaDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
