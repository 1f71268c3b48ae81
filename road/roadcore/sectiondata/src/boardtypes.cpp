// Board types and default board layouts (boardtypes.h).
#include "roadcore/sectiondata/boardtypes.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/settingsfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace RoadPub {

namespace {

constexpr const wchar_t* kDefaultsSection = L"默认板块形式";
constexpr const wchar_t* kLayoutsFile = L"DLbkxx.dat";
// Both design-line positions of a default layout.
constexpr int kLayoutDesignLine = 3;

struct TypeName {
    HDM::BlkType type;
    const wchar_t* name;
    const wchar_t* defaults;
};
constexpr TypeName kTypes[] = {
    {HDM::kFastLane, L"快车道", L"-1.500 0 0.5 0.180 0.000 0"},
    {HDM::kSlowLane, L"慢车道", L"-1.500 0 0.42 0.180 0.000 0"},
    {HDM::kGreenBelt, L"绿化带", L"0.000 0 0.000 -0.180 0.000 0"},
    {HDM::kSidewalk, L"人行道", L"-1.500 0 0.38 0 0.000 0"},
    {HDM::kShoulder, L"路肩", L"-2.000 0 0.35 0 0.000 0"},
};

// The standard forms by index: the board sequence of one side, 0 standing
// for a lane (fast or slow).
struct Form {
    const wchar_t* start;
    const wchar_t* end;
    std::initializer_list<int> boards;
};
const Form kForms[] = {
    {L"[简绘道路开始]", L"[简绘道路结束]", {0}},
    {L"[单块板路开始]", L"[单块板路结束]", {0, HDM::kSidewalk}},
    {L"[两块板路开始]", L"[两块板路结束]", {HDM::kGreenBelt, 0, HDM::kSidewalk}},
    {L"[三块板路开始]", L"[三块板路结束]", {0, HDM::kGreenBelt, 0, HDM::kSidewalk}},
    {L"[四块板路开始]", L"[四块板路结束]", {HDM::kGreenBelt, 0, HDM::kGreenBelt, 0, HDM::kSidewalk}},
};
constexpr const wchar_t* kCustomLeftStart = L"[自定义左侧开始]";
constexpr const wchar_t* kCustomLeftEnd = L"[自定义左侧结束]";
constexpr const wchar_t* kCustomRightStart = L"[自定义右侧开始]";
constexpr const wchar_t* kCustomRightEnd = L"[自定义右侧结束]";

bool SideFollows(const HDM::CBlkDataArray& side, const Form& form) {
    if (side.GetSize() != static_cast<INT_PTR>(form.boards.size())) return false;
    INT_PTR i = 0;
    for (int want : form.boards) {
        const HDM::CBlkData& board = side[i++];
        if (want == 0 ? !board.IsTypeCxd() : board.m_nType != want) return false;
    }
    return true;
}

// Reads boards ("name=width") from line `i` on up to the end line (or the
// end of the file); `i` is left on the end line.
void ReadBoards(const CStringArray& lines, INT_PTR& i, const wchar_t* endLine, HDM::CBlkDataArray* left,
                HDM::CBlkDataArray* right) {
    for (++i; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.CompareNoCase(endLine) == 0) return;
        const int eq = line.Find(L'=');
        HDM::CBlkData board;
        CString name = eq < 0 ? line : line.Left(eq);
        name.Trim();
        board.m_nType = GetBkLx(name);
        board.m_dWidth = eq < 0 ? 0.0 : std::wcstod(line.Mid(eq + 1).GetString(), nullptr);
        if (left != nullptr) left->Add(board);
        if (right != nullptr) right->Add(board);
    }
}

} // namespace

HDM::BlkType GetBkLx(const CString& name) {
    for (const TypeName& t : kTypes)
        if (t.type != HDM::kShoulder && name == t.name) return t.type;
    return HDM::kShoulder;
}

CString GetBkName(int type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.name;
    DebugPrintf(L"\nUnexpect default type:%d", type);
    return CString();
}

int GetBklxIndex(const HDM::CSesData& section) {
    const INT_PTR count = section.m_LeftBlkArr.GetSize();
    if (count != section.m_RightBlkArr.GetSize()) return kCustomForm;
    for (int index = 0; index < static_cast<int>(std::size(kForms)); ++index) {
        if (static_cast<INT_PTR>(kForms[index].boards.size()) != count) continue;
        return SideFollows(section.m_LeftBlkArr, kForms[index]) &&
                       SideFollows(section.m_RightBlkArr, kForms[index])
                   ? index
                   : kCustomForm;
    }
    return kCustomForm;
}

void GetDefaultBlkValue(HDM::CBlkDataArray& boards) {
    boards.RemoveAll();
    CString path;
    DL::CheckKvvrcfgIni(path);
    INISetting ini;
    if (!path.IsEmpty()) ini.SetFilePath(path.GetString());
    HDM::CBlkData board;
    for (const TypeName& t : kTypes) {
        board.m_nType = t.type;
        const CString value = ini.GetSetting(t.name, t.defaults, kDefaultsSection);
        CStringArray fields;
        KVOLD::DisSpaceString(value.GetString(), fields);
        if (fields.GetSize() == 6) {
            board.m_dCrossSlope = std::wcstod(fields[0].GetString(), nullptr);
            board.m_bTwoWay = std::wcstol(fields[1].GetString(), nullptr, 10) != 0;
            board.m_dThick = std::wcstod(fields[2].GetString(), nullptr);
            board.m_dCurbHeight = std::wcstod(fields[3].GetString(), nullptr);
            board.m_dCurbWidth = std::wcstod(fields[4].GetString(), nullptr);
            board.m_nWiden = static_cast<int>(std::wcstol(fields[5].GetString(), nullptr, 10));
        }
        boards.Add(board);
    }
}

bool ReadDefaultBKXS(HDM::CSesDataArray& layouts, const HDM::CBlkDataArray& defaults) {
    layouts.RemoveAll();
    if (g_pVorlAppInfo == nullptr) return false;
    CString path = g_pVorlAppInfo->UserSettingsDir();
    if (!path.IsEmpty() && path.Right(1) != L"\\") path += L"\\";
    path += kLayoutsFile;
    if (!KV::IsExist(path.GetString())) return false;
    CStringArray lines;
    KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr);
    HDM::CSesData section;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        bool done = false;
        for (int index = 0; index < static_cast<int>(std::size(kForms)) && !done; ++index) {
            if (line.CompareNoCase(kForms[index].start) != 0) continue;
            section.m_LeftBlkArr.RemoveAll();
            section.m_RightBlkArr.RemoveAll();
            ReadBoards(lines, i, kForms[index].end, &section.m_LeftBlkArr, &section.m_RightBlkArr);
            section.m_nRoadType = index;
            layouts.Add(section);
            done = true;
        }
        if (done) continue;
        if (line.CompareNoCase(kCustomLeftStart) == 0) {
            section.m_LeftBlkArr.RemoveAll();
            ReadBoards(lines, i, kCustomLeftEnd, &section.m_LeftBlkArr, nullptr);
        } else if (line.CompareNoCase(kCustomRightStart) == 0) {
            section.m_RightBlkArr.RemoveAll();
            ReadBoards(lines, i, kCustomRightEnd, nullptr, &section.m_RightBlkArr);
            section.m_nRoadType = kCustomForm;
            layouts.Add(section);
        }
    }
    for (INT_PTR k = 0; k < layouts.GetSize(); ++k) {
        HDM::CSesData& layout = layouts[k];
        layout.m_nSymmetric = layout.m_nRoadType == kCustomForm ? 0 : 1;
        layout.m_nLeftBroadenType = kLayoutDesignLine;
        layout.m_nRightBroadenType = kLayoutDesignLine;
        for (HDM::CBlkDataArray* side : {&layout.m_LeftBlkArr, &layout.m_RightBlkArr})
            for (INT_PTR b = 0; b < side->GetSize(); ++b) {
                HDM::CBlkData& board = (*side)[b];
                const INT_PTR d = board.m_nType - 1;
                if (d >= 0 && d < defaults.GetSize()) board.SetAsOther(defaults[d]);
            }
    }
    return true;
}

} // namespace RoadPub
