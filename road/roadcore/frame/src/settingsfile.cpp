// kvvrcfg.ini: the system copy under the installation's "Sys" folder and the
// project copy made from it.
#include "roadcore/frame/settingsfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/project.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "hostui/hostwnd.h"
#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "win/files.h"

#include <cstdlib>

namespace {

// These two names differ only in case, so a file system that ignores case sees one file, while a
// case-sensitive one sees two.
constexpr const wchar_t* kIniName = L"KvVrCfg.ini";  // the generic accessors
constexpr const wchar_t* kCfgName = L"kvvrcfg.ini";  // the group accessors
constexpr const wchar_t* kQelName = L"标志标线.ini"; // the traffic-sign settings

constexpr const wchar_t* kDesignLine = L"设计高程线位置";
constexpr const wchar_t* kWiden = L"超高加宽";
constexpr const wchar_t* kProjectArea = L"项目地区";
constexpr const wchar_t* kHdmDraw = L"横断面绘制参数";
constexpr const wchar_t* kHdmLabel = L"横断面标注设置";

// The system copy of the file; false while the installation is unknown.
bool SystemPath(const wchar_t* name, CString& path) {
    // An empty location must fail here, or the path would start at "\Sys" on the current drive.
    if (g_pVorlAppInfo == nullptr || *g_pVorlAppInfo->Location() == L'\0') return false;
    path.Format(L"%s\\Sys\\%s", g_pVorlAppInfo->Location(), name);
    return true;
}

// The project copy of the file; false without a project folder.
bool ProjectPath(const wchar_t* name, CString& path) {
    CString folder;
    if (!roadframe::ProjectDir(folder) || folder.IsEmpty()) return false;
    path.Format(L"%s\\%s", folder.GetString(), name);
    return true;
}

bool Exists(const CString& path) {
    return !path.IsEmpty() && corelib::FileExists(path);
}

// Makes the project copy from the system copy when the project has none:
// the project path when it exists afterwards.
bool SeedProjectCopy(const wchar_t* name, CString& project) {
    if (!ProjectPath(name, project)) return false;
    if (Exists(project)) return true;
    CString system;
    if (!SystemPath(name, system) || !Exists(system)) return false;
    // TRUE makes CopyFile refuse to overwrite a project copy that has appeared since the test
    // above; the result is then false.
    return CopyFile(system, project, TRUE) != FALSE && Exists(project);
}

// Blanks round the value are cut, so that the callers can compare it with a plain "1" or "2".
CString Trimmed(const INISetting& ini, const wchar_t* key, const wchar_t* def, const wchar_t* section) {
    CString text = ini.GetSetting(key, def, section);
    text.Trim();
    return text;
}


// Only the exact text "1" switches on; a missing key, "2" or "01" gives 0.
int Switch(const INISetting& ini, const wchar_t* key, const wchar_t* section) {
    return Trimmed(ini, key, L"0", section) == L"1" ? 1 : 0;
}

CString IntText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// Loads the copy the cross-section settings use; false (after the message
// for a broken installation) when there is none.
bool LoadHdmFile(INISetting& ini, bool system) {
    CString path;
    // The system copy is opened in place and its absence is reported here; the project branch
    // leaves any message to FindWorkFile.
    if (system) {
        if (!SystemPath(kCfgName, path) || !Exists(path)) {
            KV::MsgOk(adsw_acadMainWnd(), L"软件安装破坏，找不到系统工程配置文件!");
            return false;
        }
    } else if (!DL::FindWorkFile(path, kCfgName)) {
        return false;
    }
    ini.SetFilePath(path);
    return true;
}

// Like FindWorkFile, but without a message box: a missing system file is only traced. On failure
// the path may still hold the place where the project copy was expected, so the caller must go by
// the result.
bool CheckProjectCopy(const wchar_t* name, CString& path) {
    path.Empty();
    if (!ProjectPath(name, path)) return false;
    if (Exists(path)) return true;
    CString system;
    if (!SystemPath(name, system) || !Exists(system)) {
        DebugPrintf(L"\nunexpect file not exist:%s", system.GetString());
        return false;
    }
    return CopyFile(system, path, FALSE) != FALSE && Exists(path);
}

} // namespace

namespace DL {

// The path given back is always the project's copy, never the system's, so that what callers write
// stays in the project. An existing copy is used as it is; otherwise one is made from the system
// file first. On every failure the path stays empty. A missing project or an unknown installation
// fails silently, a failed copy is traced, and a missing system file brings up a message box.
bool FindWorkFile(CString& path, const wchar_t* name) {
    path.Empty();
    CString project, system;
    if (!ProjectPath(name, project)) return false;
    if (Exists(project)) {
        path = project;
        return true;
    }
    if (!SystemPath(name, system)) return false;
    if (Exists(system)) {
        // FALSE lets CopyFile overwrite, and the file is looked for again afterwards because the
        // callers open it by this path.
        if (CopyFile(system, project, FALSE) == FALSE || !Exists(project)) {
            DebugPrintf(L"\nunexpect copy failed:%s", project.GetString());
            return false;
        }
        path = project;
        return true;
    }
    CString text;
    text.Format(L"\n查找系统文件失败，%s文件不存在", system.GetString());
    KV::MsgBox(adsw_acadMainWnd(), text, MB_OK | MB_ICONWARNING);
    return false;
}

// Reading can write: the first call in a project without the file creates its copy. When no file
// can be had, the default comes back.
CString GetIniVal(const wchar_t* key, const wchar_t* defaultValue, const wchar_t* section) {
    CString path;
    if (!FindWorkFile(path, kIniName)) return defaultValue;
    INISetting ini;
    ini.SetFilePath(path);
    return ini.GetSetting(key, defaultValue, section);
}

bool SetIniVal(const wchar_t* key, const wchar_t* value, const wchar_t* section) {
    CString path;
    if (!FindWorkFile(path, kIniName)) return false;
    INISetting ini;
    ini.SetFilePath(path);
    return ini.SetSetting(key, value, section);
}

// Reads the system copy directly and needs no project. When that file is missing the answer is an
// empty text, not defaultValue, unlike GetIniVal.
CString GetDefIniVal(const wchar_t* key, const wchar_t* defaultValue, const wchar_t* section) {
    CString path;
    if (!SystemPath(kIniName, path) || !Exists(path)) {
        DebugPrintf(L"\n调用函数 GetDefIniVal() 出错，%s文件不存在", path.GetString());
        return CString();
    }
    INISetting ini;
    ini.SetFilePath(path);
    return ini.GetSetting(key, defaultValue, section);
}

// Changes the system copy itself. Projects that already have their own file do not see the change;
// those whose copy is made later start with it.
bool SetDefIniVal(const wchar_t* key, const wchar_t* value, const wchar_t* section) {
    CString path;
    if (!SystemPath(kIniName, path) || !Exists(path)) {
        DebugPrintf(L"\n调用函数 SetDefIniVal() 出错，%s文件不存在", path.GetString());
        return false;
    }
    INISetting ini;
    ini.SetFilePath(path);
    return ini.SetSetting(key, value, section);
}

bool CheckKvvrcfgIni(CString& path) {
    return CheckProjectCopy(kCfgName, path);
}

// Both outputs stay untouched when the result is false, so the caller should set them beforehand.
bool GetDesignLinePos(int& position, int& onDivider) {
    CString path;
    if (!FindWorkFile(path, kCfgName)) return false;
    INISetting ini;
    ini.SetFilePath(path);
    const CString pos = Trimmed(ini, L"设计高程线", L"0", kDesignLine);
    // Only 1 and 2 are taken over; any other text counts as 0.
    position = pos == L"1" ? 1 : pos == L"2" ? 2 : 0;
    onDivider = KV::GetSettingInteger(ini, L"在中分带顶", 1, kDesignLine);
    return true;
}

bool GetWidenType(int& type) {
    CString path;
    if (!FindWorkFile(path, kCfgName)) return false;
    INISetting ini;
    ini.SetFilePath(path);
    type = Trimmed(ini, L"加宽方式", L"0", kWiden) == L"1" ? 1 : 0;
    return true;
}

// Reads the system or the project copy, as the flag says, and leaves all outputs untouched when no
// file is found. Most settings are switches of 0 or 1; board size and board grade run from 0 to 2.
// The label texts are taken untrimmed, with short letter codes as their defaults.
bool GetHdmDrawingSet(int& edgeElev, int& formationWidth, int& landWidth, int& formation, int& boardSize,
                      int& slopeGrade, int& allBoardNodes, int& boardGrade, int& groundGradePoints,
                      int& cutGroundAtToe, int& heightWithPavement, CString& designElevText,
                      CString& fillText, CString& cutText, CString& fillAreaText, CString& cutAreaText,
                      CString& leftFormationText, CString& rightFormationText, CString& leftLandText,
                      CString& rightLandText, bool system, int& labelStyle) {
    INISetting ini;
    if (!LoadHdmFile(ini, system)) return false;
    edgeElev = Switch(ini, L"标注道路边缘标高", kHdmDraw);
    formationWidth = Switch(ini, L"标注路基宽", kHdmDraw);
    landWidth = Switch(ini, L"标注用地宽", kHdmDraw);
    formation = Switch(ini, L"标路基", kHdmDraw);
    boardSize = KV::GetSettingInteger(ini, L"标板块尺寸", 0, kHdmDraw);
    // A number outside 0 to 2 falls back to 0, so 3 in the file reads as 0; the file itself is not
    // corrected.
    if (boardSize < 0 || boardSize > 2) {
        boardSize = 0;
        DebugPrintf(L"\nUnexpect set nTfDmDim:0");
    }
    slopeGrade = Switch(ini, L"标边坡坡度", kHdmDraw);
    allBoardNodes = Switch(ini, L"标所有板块节点高", kHdmDraw);
    boardGrade = KV::GetSettingInteger(ini, L"标注板块坡度", 0, kHdmDraw);
    if (boardGrade < 0 || boardGrade > 2) boardGrade = 0;
    groundGradePoints = Switch(ini, L"标注地面线所有变坡点高", kHdmDraw);
    cutGroundAtToe = Switch(ini, L"截自然地面线到坡脚", kHdmDraw);
    // Not read through Switch because this one is on by default: a missing key gives 1, while "0"
    // or any other text gives 0.
    heightWithPavement = Trimmed(ini, L"填挖高包含结构层", L"1", kHdmDraw) == L"1" ? 1 : 0;
    designElevText = ini.GetSetting(L"路基设计高", L"Hs", kHdmLabel);
    fillText = ini.GetSetting(L"填高", L"Ht", kHdmLabel);
    cutText = ini.GetSetting(L"挖深", L"Hw", kHdmLabel);
    fillAreaText = ini.GetSetting(L"填方面积", L"At", kHdmLabel);
    cutAreaText = ini.GetSetting(L"挖方面积", L"Aw", kHdmLabel);
    leftFormationText = ini.GetSetting(L"左路基宽", L"Bz", kHdmLabel);
    rightFormationText = ini.GetSetting(L"右路基宽", L"By", kHdmLabel);
    leftLandText = ini.GetSetting(L"左用地宽", L"Wz", kHdmLabel);
    rightLandText = ini.GetSetting(L"右用地宽", L"Wy", kHdmLabel);
    labelStyle = KV::GetSettingInteger(ini, L"断面标注样式", 0, kHdmLabel);
    return true;
}

// The counterpart of GetHdmDrawingSet: the keys and sections must match it exactly, or a saved
// setting reads back as its default. The numbers are written as given, since the range test is
// made on reading. labelStyle comes by reference but is only read.
bool SetHdmDrawingSet(int edgeElev, int formationWidth, int landWidth, int formation, int boardSize,
                      int slopeGrade, int allBoardNodes, int boardGrade, int groundGradePoints,
                      int cutGroundAtToe, int heightWithPavement, const CString& designElevText,
                      const CString& fillText, const CString& cutText, const CString& fillAreaText,
                      const CString& cutAreaText, const CString& leftFormationText,
                      const CString& rightFormationText, const CString& leftLandText,
                      const CString& rightLandText, bool system, int& labelStyle) {
    INISetting ini;
    if (!LoadHdmFile(ini, system)) return false;
    const struct {
        const wchar_t* key;
        int value;
    } ints[] = {{L"标注道路边缘标高", edgeElev},
                {L"标注路基宽", formationWidth},
                {L"标注用地宽", landWidth},
                {L"标路基", formation},
                {L"标板块尺寸", boardSize},
                {L"标边坡坡度", slopeGrade},
                {L"标所有板块节点高", allBoardNodes},
                {L"标注板块坡度", boardGrade},
                {L"标注地面线所有变坡点高", groundGradePoints},
                {L"截自然地面线到坡脚", cutGroundAtToe},
                {L"填挖高包含结构层", heightWithPavement}};
    for (const auto& item : ints)
        ini.SetSetting(item.key, IntText(item.value), kHdmDraw);
    // The table holds references to the caller's texts, not copies, so it may not outlive this
    // call.
    const struct {
        const wchar_t* key;
        const CString& value;
    } texts[] = {
        {L"路基设计高", designElevText},   {L"填高", fillText},         {L"挖深", cutText},
        {L"填方面积", fillAreaText},       {L"挖方面积", cutAreaText},  {L"左路基宽", leftFormationText},
        {L"右路基宽", rightFormationText}, {L"左用地宽", leftLandText}, {L"右用地宽", rightLandText}};
    for (const auto& item : texts)
        ini.SetSetting(item.key, item.value, kHdmLabel);
    ini.SetSetting(L"断面标注样式", IntText(labelStyle), kHdmLabel);
    return true;
}

// Yields 1 only when the setting is the number 1, and 0 otherwise. The output is set even without
// a project copy.
void GetColdArea(int& cold) {
    CString path;
    const bool copy = SeedProjectCopy(kCfgName, path);
    INISetting ini;
    if (copy) ini.SetFilePath(path);
    const CString text = Trimmed(ini, L"地区情况", L"0", kProjectArea);
    cold = KV::SettingInteger(text, 0, KV::SettingPlace(ini.GetFilePath(), kProjectArea, L"地区情况")) == 1 ? 1 : 0;
    // The text just read is repeated under the widening section, so that both sections of the
    // project copy agree after a read as well.
    if (copy) ini.SetSetting(L"地区情况", text, kWiden);
}

// The setting stands in two sections, and both must be written together: GetColdArea reads the
// project area's and would overwrite the other with it. Nothing is stored without a project copy.
void SetColdArea(int cold) {
    CString path;
    if (!SeedProjectCopy(kCfgName, path)) return;
    INISetting ini;
    ini.SetFilePath(path);
    ini.SetSetting(L"地区情况", IntText(cold), kProjectArea);
    ini.SetSetting(L"地区情况", IntText(cold), kWiden);
}

// Both outputs are always set; the altitude's default is 3000.
void GetGYArea(int& plateau, double& altitude) {
    CString path;
    INISetting ini;
    if (SeedProjectCopy(kCfgName, path)) ini.SetFilePath(path);
    plateau = KV::GetSettingInteger(ini, L"高原地区", 0, kProjectArea);
    altitude = KV::GetSettingNumber(ini, L"海拔", 3000, kProjectArea);
}

void SetGYArea(int plateau, double altitude) {
    CString path;
    if (!SeedProjectCopy(kCfgName, path)) return;
    INISetting ini;
    ini.SetFilePath(path);
    ini.SetSetting(L"高原地区", IntText(plateau), kProjectArea);
    // The altitude is written only with the plateau on. After (1, 3500) the file holds 3500.000,
    // and a later (0, 0) leaves that number there for the next time the plateau is switched on.
    if (plateau != 0) {
        CString text;
        text.Format(L"%.3f", altitude);
        ini.SetSetting(L"海拔", text, kProjectArea);
    }
}

} // namespace DL

namespace CalDrawPub {

// Works on the traffic-sign file by the same rules as CheckKvvrcfgIni.
bool CheckQELIni(CString& path) {
    return CheckProjectCopy(kQelName, path);
}

} // namespace CalDrawPub
