// The line-to-road data file (zhdfile.h).
#include "planworks/linetoroad/zhdfile.h"

#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"
#include "planworks/boards/stakesegments.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "roadstore/brokenchain.h"

#include "setupdesk/project/newproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"

#include <stdexcept>

namespace {

constexpr const wchar_t* kZhdSegmentBegin = L"[桩号段开始]";
constexpr const wchar_t* kZhdSegmentEnd = L"[桩号段结束]";

// The road-library boards of the lines after `i` up to the end line, both
// sections' side `left` filled; `i` is left on the end line.
// False, the file refused with the line named, for a width that is no
// number.
bool ReadZhdBoards(const CString& path, const CStringArray& lines, INT_PTR& i, const wchar_t* endLine,
                   const HDM::CBlkDataArray& defaults, bool left, HDM::CSesData& start, HDM::CSesData& end) {
    // The index is shared with the callers and stands on the begin line at entry, hence the step
    // before the first read. Left on the end line, it lets the caller's own step move past the
    // block.
    for (++i; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (line.IsEmpty()) continue;
        // Tested before the board name, or the end line would be looked up as a board and throw.
        if (line.CompareNoCase(endLine) == 0) return true;
        const int eq = line.Find(L'=');
        CString name = eq < 0 ? line : line.Left(eq);
        name.Trim();
        const int kind = RoadPub::GetBkLx(name);
        if (kind < 1 || kind > defaults.GetSize())
            throw std::invalid_argument("a board kind without default values");
        // Everything but kind and width comes from the defaults of that kind. A line with a name
        // and no equals sign is a board of width 0.
        HDM::CBlkData board = defaults[kind - 1];
        board.m_nType = kind;
        board.m_dWidth = 0.0;
        if (eq >= 0 && !KeyNumber(line.Mid(eq + 1), board.m_dWidth))
            return RefuseKeyFileLine(path, i, KV::RowWordFault(L"宽度", line.Mid(eq + 1).Trim()));
        (left ? start.m_LeftBlkArr : start.m_RightBlkArr).Add(board);
        (left ? end.m_LeftBlkArr : end.m_RightBlkArr).Add(board);
    }
    // Broken structure throws, while a bad number is refused with a message and false; callers
    // have to be ready for both.
    throw std::invalid_argument("a board block without its end line");
}

// One segment from the line after `i` up to its end line into a start and
// an end section; `i` is left on the end line.
// False, the file refused with the line named, for a value that is no
// number.
bool ReadZhdSegment(const CString& path, const CStringArray& lines, INT_PTR& i, const CBrokenChain& chains,
                    const HDM::CBlkDataArray& defaults, HDM::CSesData& start, HDM::CSesData& end) {
    // Lines with an unknown key are passed over.
    for (++i; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (line.CompareNoCase(kZhdSegmentEnd) == 0) return true;
        if (KeyLineValue(line, L"起始桩号", value)) {
            start.m_dStake = chains.GetRealStake(value, false);
        } else if (KeyLineValue(line, L"结束桩号", value)) {
            end.m_dStake = chains.GetRealStake(value, false);
        } else if (KeyLineValue(line, L"板块类型", value)) {
            // Parsed once into the start section and copied to the end one, so both ends of a
            // segment agree in type and symmetry.
            if (!KeyInt(value, start.m_nRoadType)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"板块类型", value));
            end.m_nRoadType = start.m_nRoadType;
        } else if (KeyLineValue(line, L"左右对称", value)) {
            if (!KeyInt(value, start.m_nSymmetric)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"左右对称", value));
            end.m_nSymmetric = start.m_nSymmetric;
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0) {
            if (!ReadZhdBoards(path, lines, i, kLeftBoardsEnd, defaults, true, start, end)) return false;
        } else if (line.CompareNoCase(kRightBoardsBegin) == 0) {
            if (!ReadZhdBoards(path, lines, i, kRightBoardsEnd, defaults, false, start, end)) return false;
        }
    }
    throw std::invalid_argument("a stake segment without its end line");
}

} // namespace

bool WriteZhdFile(const CString& path, const ZhdRoad& road, const CXzdlSegmentArray& segments,
                  const CBrokenChain& chains) {
    // The file is read back line by line, so a line break in a name would split it: the rest would
    // be read as a line of its own, possibly as another key. The test comes before anything is
    // written.
    if (road.m_strRoadName.FindOneOf(L"\r\n") >= 0 || road.m_strStakeCode.FindOneOf(L"\r\n") >= 0) {
        ShowPlanMessage(L"道路名称和桩号代号不能含有换行符!");
        return false;
    }
    CStringArray lines;
    AddKeyLine(lines, L"道路名称=%s", road.m_strRoadName.GetString());
    AddKeyLine(lines, L"桩号代号=%s", road.m_strStakeCode.GetString());
    AddKeyLine(lines, L"道路等级=%d", road.m_nGrade);
    AddKeyLine(lines, L"设计车速=%.1f", road.m_dSpeed);
    // Neither reader here uses this count; they find segments by their begin and end lines.
    AddKeyLine(lines, L"桩号段数=%d", static_cast<int>(segments.GetSize()));
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
        const CXzdlSegment& segment = segments[i];
        lines.Add(L"");
        lines.Add(kZhdSegmentBegin);
        // Stakes are written as text in terms of the chains, so reading them back to the same
        // numbers needs the same chains.
        AddKeyLine(lines, L"起始桩号=%s", SegmentStakeText(chains, segment.m_dStartStake).GetString());
        AddKeyLine(lines, L"结束桩号=%s", SegmentStakeText(chains, segment.m_dEndStake).GetString());
        // Type, symmetry and boards are all that is kept beside the stakes; the transition flag
        // and its kind are not written.
        AddKeyLine(lines, L"板块类型=%d", segment.m_nLayoutType);
        AddKeyLine(lines, L"左右对称=%d", segment.m_nSymmetry);
        AddBoardBlock(lines, kLeftBoardsBegin, kLeftBoardsEnd, segment.m_leftBks);
        AddBoardBlock(lines, kRightBoardsBegin, kRightBoardsEnd, segment.m_rightBks);
        lines.Add(kZhdSegmentEnd);
    }
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) == KV::FO_OK) return true;
    ShowPlanMessage(L"保存线转道路数据文件失败!");
    return false;
}

// The road's fields are set as their lines are read, so they may have changed when the result is
// false, while sections is replaced only at the end. Malformed blocks throw from the block
// readers.
bool ReadZhdFile(const CString& path, const CBrokenChain& chains, const HDM::CBlkDataArray& defaults,
                 ZhdRoad& road, HDM::CSesDataArray& sections) {
    CStringArray lines;
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) {
        ShowPlanMessage(L"读取线转道路数据文件失败!");
        return false;
    }
    HDM::CSesDataArray read;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (KeyLineValue(line, L"道路名称", value)) {
            road.m_strRoadName = value;
        } else if (KeyLineValue(line, L"桩号代号", value)) {
            road.m_strStakeCode = value;
        } else if (KeyLineValue(line, L"道路等级", value)) {
            if (!KeyInt(value, road.m_nGrade)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"道路等级", value));
        } else if (KeyLineValue(line, L"设计车速", value)) {
            if (!KeyNumber(value, road.m_dSpeed)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"设计车速", value));
        } else if (line.CompareNoCase(kZhdSegmentBegin) == 0) {
            HDM::CSesData start;
            HDM::CSesData end;
            if (!ReadZhdSegment(path, lines, i, chains, defaults, start, end)) return false;
            // Each segment gives two sections, and a section equal to one already at its stake is
            // dropped. Segments 0-100 and 100-200 with the same boards give sections at 0, 100 and
            // 200; with different boards there are two at 100.
            AppendSectionUnlessSame(read, start);
            AppendSectionUnlessSame(read, end);
        }
    }
    sections.Copy(read);
    return true;
}

// Reads the lines twice. The first pass takes the road's fields up to the first segment, because
// the stake code is needed to set up the chains that turn stake texts into numbers; the second
// builds the segments. Neither output changes unless the whole file is accepted.
bool ReadZhdSegments(const CString& path, ZhdRoad& road, CRdSesDataArray& segments) {
    CStringArray lines;
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) {
        ShowPlanMessage(L"读取线转道路数据文件失败!");
        return false;
    }
    ZhdRoad fields = road;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString value;
        if (lines[i].CompareNoCase(kZhdSegmentBegin) == 0) break;
        if (KeyLineValue(lines[i], L"道路名称", value)) fields.m_strRoadName = value;
        else if (KeyLineValue(lines[i], L"桩号代号", value)) fields.m_strStakeCode = value;
        else if (KeyLineValue(lines[i], L"道路等级", value) && !KeyInt(value, fields.m_nGrade))
            return RefuseKeyFileLine(path, i, KV::RowWordFault(L"道路等级", value));
        else if (KeyLineValue(lines[i], L"设计车速", value) && !KeyNumber(value, fields.m_dSpeed))
            return RefuseKeyFileLine(path, i, KV::RowWordFault(L"设计车速", value));
    }
    CBrokenChain chains;
    // With a code that is no plain file name the chains stay without one, and stakes are converted
    // on that footing.
    if (setupdesk::IsPlainFileName(fields.m_strStakeCode)) chains.SetStakeCode(fields.m_strStakeCode);

    CRdSesDataArray read;
    // One block serves all segments. Its boards are cleared at each begin line, but stakes, type
    // and symmetry carry over, so a segment without one of those lines has the value of the
    // segment before.
    CRdSesData block;
    // Points at the board list being filled and is null outside a board block, which decides how a
    // plain line is read.
    CBkDataArray* side = nullptr;
    bool inSegment = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (line.IsEmpty()) continue;
        if (line.CompareNoCase(kZhdSegmentBegin) == 0) {
            inSegment = true;
            block.m_leftBks.RemoveAll();
            block.m_rightBks.RemoveAll();
        } else if (!inSegment) {
            continue;
        } else if (line.CompareNoCase(kZhdSegmentEnd) == 0) {
            // Only the end line stores the segment, as a copy, so the block can be reused. A
            // segment that never ends is left out, where ReadZhdFile would throw.
            read.Add(block);
            inSegment = false;
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0) {
            side = &block.m_leftBks;
        } else if (line.CompareNoCase(kRightBoardsBegin) == 0) {
            side = &block.m_rightBks;
        } else if (line.CompareNoCase(kLeftBoardsEnd) == 0 || line.CompareNoCase(kRightBoardsEnd) == 0) {
            // Either end line closes whichever board block is open.
            side = nullptr;
        } else if (side != nullptr) {
            // Inside a board block each line that is no marker is a board. The markers are tested
            // earlier so that they are not taken for board names, and the keys later so that they
            // are not looked for here.
            const int eq = line.Find(L'=');
            CString name = eq < 0 ? line : line.Left(eq);
            name.Trim();
            CBkData board;
            board.m_nType = BkTypeFromName(name);
            board.m_dWidth = 0.0;
            if (eq >= 0 && !KeyNumber(line.Mid(eq + 1), board.m_dWidth))
                return RefuseKeyFileLine(path, i, KV::RowWordFault(L"宽度", line.Mid(eq + 1).Trim()));
            side->Add(board);
        } else if (KeyLineValue(line, L"起始桩号", value) || KeyLineValue(line, L"结束桩号", value)) {
            // Both stake keys share this branch; a line that begins with the start key sets the
            // start stake, and otherwise the end stake is set. A text the chains cannot convert
            // refuses the whole file.
            double stake = 0.0;
            if (!chains.GetRealStake(value, stake, false)) {
                ShowPlanMessage(L"桩号" + value + L"不是道路的桩号!");
                return false;
            }
            (line.Find(L"起始桩号") == 0 ? block.m_dStartStake : block.m_dEndStake) = stake;
        } else if (KeyLineValue(line, L"板块类型", value)) {
            if (!KeyInt(value, block.m_nLayoutType)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"板块类型", value));
        } else if (KeyLineValue(line, L"左右对称", value)) {
            if (!KeyInt(value, block.m_nSymmetry)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"左右对称", value));
        }
    }
    // Reached only when no line was refused, so the caller's road and segments change together or
    // not at all.
    road = fields;
    segments.Copy(read);
    return true;
}
