// The board template library and its file DLbkxx.dat (bktemplates.h).
#include "planworks/boards/bktemplates.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "commonkit/fileutil.h"

#include "makerlibs/corelib.h"

#include <iterator>

namespace {

// Reads and writes the user's board layouts, one per section type, as marked blocks of
// "name=width" lines in a text file. Loading scans for begin markers, hands each block to
// ReadBoardBlock and keeps the result only when all six types were found and closed; otherwise the
// library ends up empty. A standard type has a single block that serves both sides, while the
// custom type has one block a side. Saving first puts the edited rows into the custom layout, then
// writes the whole library back.
constexpr const wchar_t* kBkTemplateFile = L"DLbkxx.dat";

// The markers of the blocks; the standard types' at the index of the type.
struct BkTemplateBlock {
    const wchar_t* begin;
    const wchar_t* end;
};
// Indexed by section type 0 to 4, so the order here must follow PlanSesType; the custom type (5)
// is kept out because it needs two blocks.
constexpr BkTemplateBlock kStandardBlocks[] = {
    {L"[简绘道路开始]", L"[简绘道路结束]"}, {L"[单块板路开始]", L"[单块板路结束]"},
    {L"[两块板路开始]", L"[两块板路结束]"}, {L"[三块板路开始]", L"[三块板路结束]"},
    {L"[四块板路开始]", L"[四块板路结束]"},
};
constexpr BkTemplateBlock kCustomLeftBlock = {L"[自定义左侧开始]", L"[自定义左侧结束]"};
constexpr BkTemplateBlock kCustomRightBlock = {L"[自定义右侧开始]", L"[自定义右侧结束]"};

void EmptyTemplateLibrary(BkTemplateLibrary& library) {
    for (CRdSesData& layout : library)
        layout = CRdSesData();
}

// Writes an empty line before each board and marker. ReadBoardBlock passes over empty lines, so
// the spacing carries no meaning when the file is read back.
void AddTemplateBlock(CStringArray& lines, const BkTemplateBlock& block, const CBkDataArray& boards) {
    lines.Add(L"");
    lines.Add(block.begin);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        lines.Add(L"");
        lines.Add(BoardLine(boards[i]));
    }
    lines.Add(L"");
    lines.Add(block.end);
}

void RefusedTemplates(const wchar_t* why) {
    CString text;
    text.Format(L"板块模板文件%s%s", kBkTemplateFile, why);
    ShowPlanMessage(text.GetString());
}

} // namespace

CString BkTemplateFilePath() {
    return UserSettingsFilePath(kBkTemplateFile);
}

bool LoadBkTemplates(BkTemplateLibrary& library) {
    return LoadBkTemplates(library, BkTemplateFilePath());
}

bool LoadBkTemplates(BkTemplateLibrary& library, const CString& path) {
    // Emptied before anything can fail, so a false return leaves no layouts of an earlier load
    // behind. A file that does not exist returns false without a message.
    EmptyTemplateLibrary(library);
    if (!corelib::FileExists(path.GetString())) return false;
    CStringArray lines;
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) {
        RefusedTemplates(L"读取失败!");
        return false;
    }
    bool given[kPlanSesTypeCount] = {};
    bool customLeft = false;
    bool closed = true;
    // ReadBoardBlock moves i on to the block's end marker and the loop's ++i then steps past it.
    // Lines outside a block that match no begin marker are ignored. A block without its end marker
    // clears `closed` and ends the loop.
    for (INT_PTR i = 0; closed && i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        const BkTemplateBlock* block = nullptr;
        int type = -1;
        for (int t = 0; t < static_cast<int>(std::size(kStandardBlocks)); ++t)
            if (line.CompareNoCase(kStandardBlocks[t].begin) == 0) {
                block = &kStandardBlocks[t];
                type = t;
            }
        CBkDataArray boards;
        CString fault;
        if (block != nullptr) {
            closed = ReadBoardBlock(lines, i, block->end, boards, fault);
            // The one block of a standard type fills both sides. If a type's block occurs twice,
            // the later one replaces the earlier.
            library[type].m_leftBks.Copy(boards);
            library[type].m_rightBks.Copy(boards);
            given[type] = true;
        } else if (line.CompareNoCase(kCustomLeftBlock.begin) == 0) {
            closed = ReadBoardBlock(lines, i, kCustomLeftBlock.end, boards, fault);
            library[kCustomSes].m_leftBks.Copy(boards);
            customLeft = true;
        } else if (line.CompareNoCase(kCustomRightBlock.begin) == 0) {
            closed = ReadBoardBlock(lines, i, kCustomRightBlock.end, boards, fault);
            library[kCustomSes].m_rightBks.Copy(boards);
            // The custom type counts as given only when its left block came before this right one;
            // a file with the right block first is reported as incomplete.
            given[kCustomSes] = customLeft;
        }
        // A line that is no board line refuses the file, named.
        if (!fault.IsEmpty()) {
            EmptyTemplateLibrary(library);
            return RefuseKeyFileLine(path, i, fault);
        }
    }
    // Complete means that the last block was closed and all six entries of `given` are set. A
    // block with no boards between its markers still counts as given.
    bool complete = closed;
    for (bool g : given)
        complete = complete && g;
    if (!complete) {
        EmptyTemplateLibrary(library);
        RefusedTemplates(L"不完整或缺少结束标记, 未读取!");
        return false;
    }
    library[kCustomSes].m_nLayoutType = kCustomSes;
    // The file holds neither type nor symmetry, so both are set here for types 0 to 4. The custom
    // layout gets its type only, as its sides may differ.
    for (int t = 0; t < kCustomSes; ++t) {
        library[t].m_nLayoutType = t;
        library[t].m_nSymmetry = 1;
    }
    return true;
}

bool SaveBkTemplates(BkTemplateLibrary& library, const CBkDataArray& rows, int currentSesType,
                     bool currentLeft, bool symmetric) {
    return SaveBkTemplates(library, rows, currentSesType, currentLeft, symmetric, BkTemplateFilePath());
}

bool SaveBkTemplates(BkTemplateLibrary& library, const CBkDataArray& rows, int currentSesType,
                     bool currentLeft, bool symmetric, const CString& path) {
    CRdSesData& custom = library[kCustomSes];
    // Only the custom layout takes over the edited rows; for types 0 to 4 `rows` is ignored and
    // the library's own boards are written. A symmetric layout stores the rows on both sides,
    // otherwise just the side being edited changes. This happens before the write, so the library
    // keeps the edit even if the file cannot be written.
    if (currentSesType == kCustomSes) {
        if (symmetric || currentLeft) custom.m_leftBks.Copy(rows);
        if (symmetric || !currentLeft) custom.m_rightBks.Copy(rows);
    }
    CStringArray lines;
    // The left side stands for both sides of a standard type, matching the load, which copies the
    // block to left and right.
    for (int t = 0; t < static_cast<int>(std::size(kStandardBlocks)); ++t)
        AddTemplateBlock(lines, kStandardBlocks[t], library[t].m_leftBks);
    AddTemplateBlock(lines, kCustomLeftBlock, custom.m_leftBks);
    AddTemplateBlock(lines, kCustomRightBlock, custom.m_rightBks);
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) == KV::FO_OK) return true;
    RefusedTemplates(L"保存失败!");
    return false;
}
