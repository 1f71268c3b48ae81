// Board types and default board layouts (boardtypes.h).
#include "roadcore/sectiondata/boardtypes.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/settingsfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace RoadPub {

namespace {

constexpr const wchar_t* kDefaultsSection = L"默认板块形式";
constexpr const wchar_t* kLayoutsFile = L"DLbkxx.dat";
// Both design-line positions of a default layout.
constexpr int kLayoutDesignLine = 3;

// The defaults text holds six values in the order ReadBoardDefaults reads them. The fast lane's
// "-1.500 0 0.5 0.180 0.000 0" is slope -1.5, not two-way, thickness 0.5, kerb height 0.18, kerb
// width 0 and widening 0.
struct TypeName {
    HDM::BlkType type;
    const wchar_t* name;
    const wchar_t* defaults;
};
// GetDefaultBlkValue returns its boards in the order of these rows, and ReadDefaultBKXS picks a
// default by type value minus 1. The rows therefore have to stand in ascending type value starting
// at 1 for the two to work together.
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
// The index of a row is the road type that ReadDefaultBKXS stores and GetBklxIndex returns, so
// reordering rows changes the meaning of these numbers. The board counts run 1, 2, 3, 4, 5 without
// a repeat, and GetBklxIndex relies on that when it decides at the first form of matching length.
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

// Compares position by position in stored order. Either kind of lane passes for a 0, so a fast
// lane followed by a sidewalk and a slow lane followed by a sidewalk both follow form 1.
bool SideFollows(const HDM::CBlkDataArray& side, const Form& form) {
    // Equal lengths are required first, which also keeps side[i++] within the array.
    if (side.GetSize() != static_cast<INT_PTR>(form.boards.size())) return false;
    INT_PTR i = 0;
    for (int want : form.boards) {
        const HDM::CBlkData& board = side[i++];
        if (want == 0 ? !board.IsTypeCxd() : board.m_nType != want) return false;
    }
    return true;
}

// A board line "name=width": a name of the four boards or the shoulder,
// a plain width (the row rule). False with the fault otherwise.
bool ReadBoardLine(const CString& line, HDM::CBlkData& board, CString& fault) {
    const int eq = line.Find(L'=');
    if (eq < 0) {
        fault = KV::RowWordFault(L"板块", line);
        return false;
    }
    CString name = line.Left(eq);
    name.Trim();
    bool known = false;
    // The name is checked here because GetBkLx answers shoulder for a name it does not know;
    // without this test a misspelt board would be read as a shoulder.
    for (const TypeName& t : kTypes)
        known = known || name == t.name;
    if (!known) {
        fault = KV::RowWordFault(L"板块名称", name);
        return false;
    }
    CString width = line.Mid(eq + 1);
    width.Trim();
    double read = 0;
    if (!KV::ReadPlainNumber(width, read)) {
        fault = KV::RowWordFault(L"宽度", width);
        return false;
    }
    // Type and width are all a line supplies. ReadDefaultBKXS applies the default board of the
    // type once the whole file has been read.
    board.m_nType = GetBkLx(name);
    board.m_dWidth = read;
    return true;
}

// Reads boards ("name=width") from line `i` on up to the end line (or the
// end of the file); `i` is left on the end line. False, with the line's
// number and fault, at a line that is no board line.
bool ReadBoards(const CStringArray& lines, INT_PTR& i, const wchar_t* endLine, HDM::CBlkDataArray* left,
                HDM::CBlkDataArray* right, int& badLine, CString& fault) {
    // The caller's index stands on the start line, so reading begins one past it. When this
    // returns on the end line, the caller's own increment steps over it; without an end line the
    // index reaches the array size and the caller's loop ends too.
    for (++i; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty() || line.Left(2) == L"//" || line.Left(1) == L";") continue;
        if (line.CompareNoCase(endLine) == 0) return true;
        HDM::CBlkData board;
        if (!ReadBoardLine(line, board, fault)) {
            badLine = static_cast<int>(i) + 1;
            return false;
        }
        // The standard forms pass both sides, so one line fills left and right alike; a custom
        // block passes null for the side it does not describe.
        if (left != nullptr) left->Add(board);
        if (right != nullptr) right->Add(board);
    }
    return true;
}

// The six values of a default board ("slope crown thickness kerb-height
// kerb-width widening"), each a plain number, the two flags whole.
bool ReadBoardDefaults(const CString& value, HDM::CBlkData& board) {
    const std::vector<CString> words = KV::RowWords(value);
    if (words.size() != 6) return false;
    double slope = 0, thick = 0, curbHeight = 0, curbWidth = 0;
    int twoWay = 0, widen = 0;
    // Everything is read into locals first, so a refused value leaves the board as it was.
    if (!KV::ReadPlainNumber(words[0], slope) || !KV::ReadWholeInt(words[1], twoWay) ||
        !KV::ReadPlainNumber(words[2], thick) || !KV::ReadPlainNumber(words[3], curbHeight) ||
        !KV::ReadPlainNumber(words[4], curbWidth) || !KV::ReadWholeInt(words[5], widen))
        return false;
    board.m_dCrossSlope = slope;
    board.m_bTwoWay = twoWay != 0;
    board.m_dThick = thick;
    board.m_dCurbHeight = curbHeight;
    board.m_dCurbWidth = curbWidth;
    board.m_nWiden = widen;
    return true;
}

} // namespace

// Shoulder is both the answer for its own name and the fallback for an unknown one, hence the loop
// can skip it. Callers that must tell the two apart have to check the name beforehand, as
// ReadBoardLine does.
HDM::BlkType GetBkLx(const CString& name) {
    for (const TypeName& t : kTypes)
        if (t.type != HDM::kShoulder && name == t.name) return t.type;
    return HDM::kShoulder;
}

// A type that is not in the table gives an empty string and a debug trace.
CString GetBkName(int type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.name;
    DebugPrintf(L"\nUnexpect default type:%d", type);
    return CString();
}

// Finds the standard form that both sides follow. Sides of unequal length, empty sides and sides
// longer than five boards are custom. With two boards a side only form 1 is tried: fast lane and
// sidewalk on the left with slow lane and sidewalk on the right gives 1, while a shoulder in place
// of one sidewalk gives the custom form.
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

// Replaces the list with one board per row of kTypes. Widths are not part of the settings.
void GetDefaultBlkValue(HDM::CBlkDataArray& boards) {
    boards.RemoveAll();
    CString path;
    DL::CheckKvvrcfgIni(path);
    INISetting ini;
    if (!path.IsEmpty()) ini.SetFilePath(path.GetString());
    for (const TypeName& t : kTypes) {
        HDM::CBlkData board;
        board.m_nType = t.type;
        // A value that is not six numbers is named once and the type's own
        // defaults are used.
        const CString value = ini.GetSetting(t.name, t.defaults, kDefaultsSection);
        if (!ReadBoardDefaults(value, board)) {
            KV::NameSettingFault(KV::SettingPlace(path, kDefaultsSection, t.name), value, t.defaults);
            // The failed read changed nothing in the board, so this fills all six values from the
            // table and the type set above stays.
            ReadBoardDefaults(t.defaults, board);
        }
        boards.Add(board);
    }
}

// Returns false with an empty list when there is no application info, no layouts file or a faulty
// board line. Lines outside the known blocks are passed over, so a file without any block gives
// true and an empty list.
bool ReadDefaultBKXS(HDM::CSesDataArray& layouts, const HDM::CBlkDataArray& defaults) {
    layouts.RemoveAll();
    if (g_pVorlAppInfo == nullptr) return false;
    CString path = g_pVorlAppInfo->UserSettingsDir();
    if (!path.IsEmpty() && path.Right(1) != L"\\") path += L"\\";
    path += kLayoutsFile;
    if (!KV::IsExist(path.GetString())) return false;
    // The lines as the file holds them, so that a fault names its line.
    CStringArray lines;
    KV::ReadTextFileToStringArray2(path.GetString(), lines, false, nullptr, nullptr);
    HDM::CSesData section;
    int badLine = 0;
    CString fault;
    // The captures are by reference, so the message shows the line number and fault that
    // ReadBoards has just set. Layouts already read are dropped as well: a file is taken whole or
    // not at all.
    const auto refuse = [&]() {
        layouts.RemoveAll();
        KV::MsgOk(nullptr, KV::RowFaultText(path, badLine, fault) + L"，该文件未读入。");
        return false;
    };
    // ReadBoards advances this same index, so the boards of a block are not looked at again as
    // possible start lines.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        bool done = false;
        for (int index = 0; index < static_cast<int>(std::size(kForms)) && !done; ++index) {
            if (line.CompareNoCase(kForms[index].start) != 0) continue;
            // One section object serves the whole loop, so both sides are emptied before a new
            // form is read into it.
            section.m_LeftBlkArr.RemoveAll();
            section.m_RightBlkArr.RemoveAll();
            if (!ReadBoards(lines, i, kForms[index].end, &section.m_LeftBlkArr, &section.m_RightBlkArr, badLine,
                            fault))
                return refuse();
            section.m_nRoadType = index;
            layouts.Add(section);
            done = true;
        }
        if (done) continue;
        // A custom layout comes in two blocks. The left one only fills the section; the layout is
        // added after the right one, so the left block has to come first in the file.
        if (line.CompareNoCase(kCustomLeftStart) == 0) {
            section.m_LeftBlkArr.RemoveAll();
            if (!ReadBoards(lines, i, kCustomLeftEnd, &section.m_LeftBlkArr, nullptr, badLine, fault)) return refuse();
        } else if (line.CompareNoCase(kCustomRightStart) == 0) {
            section.m_RightBlkArr.RemoveAll();
            if (!ReadBoards(lines, i, kCustomRightEnd, nullptr, &section.m_RightBlkArr, badLine, fault)) return refuse();
            section.m_nRoadType = kCustomForm;
            layouts.Add(section);
        }
    }
    // The common values are set in one pass after reading: standard forms are marked symmetric,
    // custom ones are not, and each board takes the defaults of its type.
    for (INT_PTR k = 0; k < layouts.GetSize(); ++k) {
        HDM::CSesData& layout = layouts[k];
        layout.m_nSymmetric = layout.m_nRoadType == kCustomForm ? 0 : 1;
        layout.m_nLeftBroadenType = kLayoutDesignLine;
        layout.m_nRightBroadenType = kLayoutDesignLine;
        for (HDM::CBlkDataArray* side : {&layout.m_LeftBlkArr, &layout.m_RightBlkArr})
            for (INT_PTR b = 0; b < side->GetSize(); ++b) {
                HDM::CBlkData& board = (*side)[b];
                // Type values start at 1 and list indexes at 0, so type 1 takes defaults[0]. A
                // type beyond the list keeps the board as it was read.
                const INT_PTR d = board.m_nType - 1;
                if (d >= 0 && d < defaults.GetSize()) board.SetAsOther(defaults[d]);
            }
    }
    return true;
}

} // namespace RoadPub
