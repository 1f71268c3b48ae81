// The retaining-wall entries: the LISP functions that choose the road or the
// side and open the wall dialogs, the test wall section, the commands of the
// wall elevation window, the wall summary table and the dimension style of
// the wall sheets. The wall dialogs, the elevation window and the table are
// the wall share's.
#include "walls.h"

#include "dialogs.h"
#include "roadpick.h"
#include "shell.h"

#include "sectionwork/walldesign/dtqdesigndlg.h"
#include "sectionwork/walldesign/expanddtqdlg.h"
#include "sectionwork/walldesign/managecustomdtqdlg.h"
#include "sectionwork/wallelev/limiandesign.h"
#include "sectionwork/wallelev/selleftrightdlg.h"
#include "sectionwork/walls/walljoints.h"
#include "sectionwork/walls/walltable.h"
#include "sectionwork/walls/wallsettings.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/dtq.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/cmcolor.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include <cwchar>
#include <string>
#include <vector>

namespace sectionwork::shell {
namespace {

// The wall design's stake range without a road.
constexpr double kWallFreeStart = -999999999.0;
// Eight nines against the nine of the start, so the range is not symmetric about 0.
constexpr double kWallFreeEnd = 99999999.0;

// The side chooser's modes.
constexpr int kChooseForElevationDesign = 1;
// Travels as text: it becomes "mode=3" and is read back to a number in RunBuiltWallChooser.
constexpr int kChooseForExpansionJoints = 3;

// The readers split at the first "=", so the key must hold none while the value may:
// "path=D:\a=b.dtq" comes back as the key path and the value D:\a=b.dtq.
std::wstring WallValue(const wchar_t* key, const CString& value) {
    return std::wstring(key) + L"=" + value.GetString();
}

// Finer than the stake rounding step: the dialog clamps stakes to the range.
CString WallNumber(double value) {
    // 1234.56789 becomes "1234.5679", at most 0.00005 away from the stake given.
    CString text;
    text.Format(L"%.4f", value);
    return text;
}

// The road's wall definition file: the one the project's index records,
// else the project folder's "<code>.dtq".
CString WallDefinitionPath(const CString& stakeCode) {
    // The index counts only if it reports success and a path that is not empty. The fallback is
    // merely put together and not looked up on disk, so a caller may get the name of a file that
    // does not exist yet.
    CString path;
    if (CProjManager::GetFilePath(CProjManager::eDtq, stakeCode, path, false) && !path.IsEmpty()) return path;
    // Without the application info the folder stays empty and the result begins with the
    // backslash.
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    path.Format(L"%s\\%s.dtq", folder.GetString(), stakeCode.GetString());
    return path;
}

// Emptied on failure, so callers can take an empty code to mean that there is no main road.
CString MainStakeCode() {
    CString code;
    if (!DL::GetMainStake(code)) code.Empty();
    return code;
}

// The test wall: a fill or cut "YXS" wall 6 m high, 3 m embedded.
Dtq::CDtq TestWall(bool fill) {
    // Lengths are in millimetres: m_nMaiShen 3000 is the 3 m of embedment and the 6000 in m_size
    // the height of 6 m.
    Dtq::CDtq wall;
    wall.m_nType = Dtq::kYXS;
    wall.m_nMaiShen = 3000;
    wall.m_dDingWeiDist = 500.0;
    wall.m_bFill = fill;
    // N0 N1 N2 N3 h b1 b b2 h1 h2, the rest 0.
    wall.m_size = Dtq::DtqSize{0, 0.1, 0, 0, 6000, 950, 1333, 450, 1000, 267, 0, 0, 0};
    return wall;
}

// Draws nothing for fewer than two points, so the empty arrays of an unknown choice in HdmTestFn
// may be passed as they are.
void DrawOutline(const Dtq::PointArray& points) {
    AcGePoint2dArray vertices;
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        vertices.append(AcGePoint2d(points[i].x, points[i].y));
    AcDbObjectId id;
    if (vertices.length() > 1) KV::CreatePline(vertices, id);
}

} // namespace

// Looks the style up by name and creates it only when the table has none, so calling it again is
// harmless and a style already in the drawing keeps its settings. Without a working database or an
// opened table the id returned is null.
AcDbObjectId EnsureDtqDimStyle() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDimStyleTable* table = nullptr;
    // Opened for writing from the start, since a record may have to be added.
    if (db == nullptr || db->getDimStyleTable(table, AcDb::kForWrite) != Acad::eOk || table == nullptr)
        return {};
    AcDbObjectId id;
    if (table->getAt(L"DTQ", id) != Acad::eOk) {
        auto* style = new AcDbDimStyleTableRecord();
        style->setName(L"DTQ");
        style->setDimasz(0.2);
        style->setDimexe(0.2);
        style->setDimexo(0);
        // The variables set by number use their DXF group codes.
        style->setRealVar(43, 1.5); // DIMDLI
        style->setDimtad(1);
        style->setDimtih(false);
        style->setDimtoh(false);
        style->setDimtxt(0.5);
        style->setDimgap(0.2);
        style->setDimdec(0);
        style->setIntVar(272, 3); // DIMTDEC
        style->setIntVar(174, 1); // DIMTIX
        style->setIntVar(172, 1); // DIMTOFL
        AcCmColor color;
        // Colour index 1, red, is for the dimension and extension lines; index 4, cyan, set below,
        // is for the text.
        color.setColorIndex(1);
        style->setDimclre(color);
        style->setDimclrd(color);
        color.setColorIndex(4);
        style->setDimclrt(color);
        style->setDimtxsty(DL::GetTextStyleID());
        // Ownership turns on this call: once added, the record belongs to the database and is only
        // closed; if the add fails it is still ours and must be deleted.
        if (table->add(id, style) == Acad::eOk)
            style->close();
        else
            delete style;
    }
    // Reached whether the style was found, added or refused; a table left open would block later
    // opens.
    table->close();
    return id;
}

namespace {

// The joint settings' side chooser of "打开文件".
int JointSideChooser(const CString& path, int& side, CString& chosen) {
    // Starts as the path given, which is therefore what chosen receives unless the chooser puts
    // another in its place. chosen is set whatever the answer, so the caller has to test the
    // answer itself.
    std::wstring file = path.GetString();
    const int answer = RunSectionChooser(
        L"CSelLeftRightDlg", {L"mode=" + std::to_wstring(kChooseForExpansionJoints), WallValue(L"file", path)}, side,
        file);
    chosen = file.c_str();
    return answer;
}

} // namespace

// Picks the dialog by its class name and runs it modally. True means that the name was known here,
// whatever button closed the dialog; the button is in answer. For any other name it returns false
// and leaves answer untouched. A new wall dialog needs its own branch here, with keys spelled as
// the entry functions send them.
bool RunBuiltWallDialog(const wchar_t* name, const std::vector<std::wstring>& values, int& answer) {
    const std::wstring dialogName = name;
    if (dialogName == L"CDtqDesignDlg") {
        CDtqDesignDlg dialog(CWnd::FromHandle(MainWindow()));
        for (const std::wstring& value : values) {
            // Entries without "=" are skipped, and a key that none of the tests below knows has no
            // effect.
            const std::size_t at = value.find(L'=');
            if (at == std::wstring::npos) continue;
            const std::wstring key = value.substr(0, at);
            const CString text = value.substr(at + 1).c_str();
            // Only the exact text "1" switches free input on.
            if (key == L"free") dialog.m_bFreeInput = text == L"1";
            // A stake given that is no number leaves the dialog's own.
            if (key == L"start") KV::ReadPlainNumber(text, dialog.m_dStartZh);
            if (key == L"end") KV::ReadPlainNumber(text, dialog.m_dEndZh);
            if (key == L"stakeCode") dialog.m_strStakeCode = text;
            if (key == L"path") dialog.m_strDtqFile = text;
        }
        answer = static_cast<int>(dialog.DoModal());
        return true;
    }
    if (dialogName == L"CManageCustomDTQDlg") {
        // This dialog and the next two take no values; whatever was passed is ignored.
        CManageCustomDTQDlg dialog(CWnd::FromHandle(MainWindow()));
        answer = static_cast<int>(dialog.DoModal());
        return true;
    }
    if (dialogName == L"CExpandDTQDlg") {
        CExpandDTQDlg dialog(CWnd::FromHandle(MainWindow()));
        answer = static_cast<int>(dialog.DoModal());
        return true;
    }
    if (dialogName == L"CDtqLiMianSetDlg") {
        walls::CDtqLiMianSetDlg dialog(CWnd::FromHandle(MainWindow()));
        answer = static_cast<int>(dialog.DoModal());
        return true;
    }
    if (dialogName == L"CDtqLiMianSSFDlg") {
        // The right side is the default: anything but the exact entry "left=1" leaves it.
        bool left = false;
        CString file;
        for (const std::wstring& value : values) {
            if (value == L"left=1") left = true;
            // 5 is the length of "file=". The rest is taken whole, so a path with "=" in it
            // survives.
            if (value.rfind(L"file=", 0) == 0) file = value.substr(5).c_str();
        }
        // Set before the dialog runs, because its "打开文件" asks for the side through this function.
        walls::CDtqLiMianSSFDlg::SetSideChooser(JointSideChooser);
        walls::CDtqLiMianSSFDlg dialog(left, file, CWnd::FromHandle(MainWindow()));
        answer = static_cast<int>(dialog.DoModal());
        return true;
    }
    return false;
}

// The counterpart of RunBuiltWallDialog for dialogs that return a choice. True again tells only
// that the name was known; choice and text are written on IDOK alone, so after a cancel they keep
// what the caller put in.
bool RunBuiltWallChooser(const wchar_t* name, const std::vector<std::wstring>& values, int& choice,
                         std::wstring& text, int& answer) {
    if (std::wstring(name) != L"CSelLeftRightDlg") return false;
    CSelLeftRightDlg dialog(CWnd::FromHandle(MainWindow()));
    for (const std::wstring& value : values) {
        const std::size_t at = value.find(L'=');
        if (at == std::wstring::npos) continue;
        const std::wstring key = value.substr(0, at);
        const CString given = value.substr(at + 1).c_str();
        if (key == L"mode") KV::ReadWholeInt(given, dialog.m_nMode);
        if (key == L"stakeCode") dialog.m_strStakeCode = given;
        if (key == L"file") dialog.m_strDtqLMFile = given;
    }
    answer = static_cast<int>(dialog.DoModal());
    if (answer == IDOK) {
        choice = dialog.m_nSide;
        text = dialog.m_strDtqLMFile.GetString();
    }
    return true;
}

// Works on the open elevation window and does nothing while the pointer is null.
void DrawDtqChaoTuCommand() {
    if (g_pDtqLiMianSheJiDlg != nullptr) g_pDtqLiMianSheJiDlg->DrawSketch();
}

void DtqModiCommand() {
    if (g_pDtqLiMianSheJiDlg != nullptr) g_pDtqLiMianSheJiDlg->ModifyWall();
}

void DtqYlbCommand() {
    // Object snaps are switched off while the table is drawn, as they could pull its points onto
    // nearby geometry; the scope object puts the old value back on leaving.
    const IntVarScope osmode(L"OSMODE", 0);
    // Read before MakeLayer changes the current layer. Unlike OSMODE it is restored by hand at the
    // end, so a return added in between would leave the user on PP-COM.
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    DL::MakeLayer(L"PP-COM", true);
    walls::DtqSummaryTable();
    KV::SetCADVar(L"CLAYER", layer.GetString());
}

void DelLmctCommand() {
    const IntVarScope osmode(L"OSMODE", 0);
    // Registered without the host's lock: the erasure takes its own.
    AcApDocument* document = acDocManager->curDocument();
    // Nothing is erased without the lock, and the unlock below is reached only when the lock was
    // obtained. Code put between the two must not return early.
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return;
    EraseDtqSketchEntities();
    acDocManager->unlockDocument(document);
}

} // namespace sectionwork::shell

// Asks for the road, then hands its range, code and definition file to the wall design dialog.
// Only a cancelled pick gives RTCAN; a pick that yields neither a road nor free input ends quietly
// with RTNORM.
int DtqDesignFn() {
    const sectionwork::shell::RoadPick road =
        sectionwork::shell::PickRoadCentreLine(sectionwork::shell::RoadPrompt::kDesign, true, true);
    if (road.result == sectionwork::shell::RoadPickResult::kCancelled) return RTCAN;
    if (road.result != sectionwork::shell::RoadPickResult::kRoad &&
        road.result != sectionwork::shell::RoadPickResult::kFreeInput)
        return RTNORM;
    // The defaults for free input. They also stand for a road whose stakes do not initialise,
    // which then has free = 0 with the wide range.
    double start = sectionwork::shell::kWallFreeStart, end = sectionwork::shell::kWallFreeEnd;
    bool free = true;
    CString path;
    // A road result without centre line ids is treated as free input.
    if (road.result == sectionwork::shell::RoadPickResult::kRoad && !road.ids.isEmpty()) {
        free = false;
        const CRoadStake stakes(road.ids, false);
        if (stakes.InitStatus()) stakes.GetStakeRange(start, end);
        // Without a stake code no file name can be formed, and the dialog gets an empty path.
        if (!road.stakeCode.IsEmpty()) path = sectionwork::shell::WallDefinitionPath(road.stakeCode);
    }
    // Declared before the dialog call so that the module's resources stay in force until the
    // dialog has closed.
    const sectionwork::shell::ModuleResourceScope resources;
    // The keys are those RunBuiltWallDialog reads. A road from 0 to 1200.5 is sent as free=0,
    // start=0.0000 and end=1200.5000.
    sectionwork::shell::RunSectionDialog(
        L"CDtqDesignDlg", {sectionwork::shell::WallValue(L"free", free ? L"1" : L"0"),
                           sectionwork::shell::WallValue(L"start", sectionwork::shell::WallNumber(start)),
                           sectionwork::shell::WallValue(L"end", sectionwork::shell::WallNumber(end)),
                           sectionwork::shell::WallValue(L"stakeCode", road.stakeCode),
                           sectionwork::shell::WallValue(L"path", path)});
    return RTNORM;
}

int DtqLiMianDesignFn() {
    int side = 0;
    std::wstring file;
    // Side 0 is the left one and is passed on as true; any answer but OK opens nothing.
    if (sectionwork::shell::RunSectionChooser(
            L"CSelLeftRightDlg",
            {L"mode=" + std::to_wstring(sectionwork::shell::kChooseForElevationDesign),
             sectionwork::shell::WallValue(L"stakeCode", sectionwork::shell::MainStakeCode())},
            side, file) == IDOK)
        ShowDtqElevationDesign(side == 0);
    return RTNORM;
}

int DtqLiMianSetFn() {
    const sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CDtqLiMianSetDlg");
    return RTNORM;
}

// Two dialogs in turn: the chooser gives the side and the elevation file, then the joint settings
// open on them. Leaving the chooser without OK ends the command with RTNORM.
int DtqLiMianSsfFn() {
    const CString stakeCode = sectionwork::shell::MainStakeCode();
    const sectionwork::shell::ModuleResourceScope resources;
    int side = 0;
    std::wstring file;
    if (sectionwork::shell::RunSectionChooser(
            L"CSelLeftRightDlg",
            {L"mode=" + std::to_wstring(sectionwork::shell::kChooseForExpansionJoints),
             sectionwork::shell::WallValue(L"stakeCode", stakeCode)},
            side, file) != IDOK)
        return RTNORM;
    // Side 0 becomes "left=1", the spelling RunBuiltWallDialog compares with.
    sectionwork::shell::RunSectionDialog(L"CDtqLiMianSSFDlg",
                                         {side == 0 ? L"left=1" : L"left=0", L"file=" + file});
    return RTNORM;
}

// Draws the test wall at a picked point, with a circle marking that point.
int HdmTestFn() {
    int choice = 1;
    const int asked = acedGetInt(L"请输入一个选择: 1:左填 2:右填 3:左挖 4:右挖:", &choice);
    // Enter alone takes choice 1, left fill; any other result than a number cancels.
    if (asked == RTNONE)
        choice = 1;
    else if (asked != RTNORM)
        return RTCAN;
    ads_point at;
    if (acedGetPoint(nullptr, L"\n请输入接入点:", at) != RTNORM) return RTCAN;
    const DL::Point2d base(at[0], at[1]);
    Dtq::PointArray outline, faces;
    // A number outside 1 to 4 is not refused: both arrays stay empty and only the circle is drawn.
    if (choice >= 1 && choice <= 4) {
        // The choice holds two flags: 1 and 2 are fill, 1 and 3 are left. Choice 3 thus gives a
        // cut wall on the left, with false as the side flag.
        const bool fill = choice == 1 || choice == 2;
        const bool left = choice == 1 || choice == 3;
        const Dtq::CDtq wall = sectionwork::shell::TestWall(fill);
        // The side flag as the section calculation passes it (false on
        // the left): the wall stands out from the point on its side.
        wall.GetPointArr(base, outline, 1, 1, !left);
        wall.GetPingJuGaoChengArr(base, faces, !left);
    }
    sectionwork::shell::DrawOutline(outline);
    sectionwork::shell::DrawOutline(faces);
    AcDbObjectId circle;
    // Radius 5, drawn in the plane z = 0 whatever the height of the picked point.
    KV::CreateCircle(AcGePoint3d(at[0], at[1], 0), AcGeVector3d(0, 0, 1), 5, circle);
    return RTNORM;
}
