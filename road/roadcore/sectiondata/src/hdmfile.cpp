// The standard cross-section file: reading, writing, the temporary form,
// sorting with validation and the lookup by stake.
#include "roadcore/sectiondata/hdmfile.h"

#include "profiletext.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/hdmboards.h"
#include "roadstore/roadtol.h"
#include "roadstore/sheetarray.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <vector>

namespace HDM {

namespace {

constexpr const wchar_t* kTag = L"VORL90&";
constexpr int kTagLength = 7;
constexpr const wchar_t* kSheet = L"横断面";
constexpr const wchar_t* kVirtual = L"VirualData";
constexpr int kBoardFields = 8;
constexpr int kJunctionFields = 7;
// Board values this close are not interpolated.
constexpr double kInterpolateTol = kBlkSlopeTol;

enum class Kind { kText, kWorkbook, kOther };

Kind KindOf(const CString& path) {
    if (path.GetLength() < 4) return Kind::kOther;
    CString tail = path.Right(4);
    tail.MakeLower();
    if (tail == L".hdm") return Kind::kText;
    if (tail == L".xls" || tail == L"xlsx") return Kind::kWorkbook;
    return Kind::kOther;
}

int Split(const CString& line, CStringArray& tokens) {
    tokens.RemoveAll();
    KVOLD::DisSpaceString(line, tokens);
    return static_cast<int>(tokens.GetSize());
}

// A stake word: through the chains when the road has breaks (as the profile
// files read one), else a plain number behind its "K"; false for a word
// that is neither.
bool ReadStakeWord(const CString& text, const CBrokenChain* chains, double& station) {
    if (chains != nullptr && !chains->IsEmpty()) return ZDM::profiletext::ReadStake(*chains, text, station);
    CString plain = text;
    plain.TrimLeft(L'k');
    plain.TrimLeft(L'K');
    return KV::ReadPlainNumber(plain, station);
}

// The lines of a section file with their numbers in it (from 1), so that a
// fault names the line the designer sees in the file.
struct NumberedLines {
    CStringArray lines;
    std::vector<int> numbers;

    void Add(const CString& line, int number) {
        lines.Add(line);
        numbers.push_back(number);
    }
    int NumberOf(INT_PTR i) const {
        return i < static_cast<INT_PTR>(numbers.size()) ? numbers[static_cast<std::size_t>(i)]
                                                         : static_cast<int>(i + 1);
    }
};

// What a line of the sections is, by its words: a stake line (one word
// that is no side word), a side line ("Left" or "Right", either case, and
// perhaps its widening kind), a board line (eight words) or none of them.
enum class LineKind { kStake, kSide, kBoard, kOther };

bool IsSideWord(const CString& word, bool& left) {
    left = word.CompareNoCase(L"left") == 0;
    return left || word.CompareNoCase(L"right") == 0;
}

LineKind KindOfLine(const std::vector<CString>& words, bool& left) {
    left = false;
    if (words.size() == static_cast<std::size_t>(kBoardFields)) return LineKind::kBoard;
    if ((words.size() == 1 || words.size() == 2) && IsSideWord(words[0], left)) return LineKind::kSide;
    if (words.size() == 1) return LineKind::kStake;
    return LineKind::kOther;
}

// Reads the junction and section lines by the row rule: a section is its
// stake line, its "Left" line, the left boards, its "Right" line and the
// right boards; every word of a board, junction or widening kind a plain
// number (a kind or a flag a whole one), the stake read by the stake rule.
// Each line that does not read, or that belongs to no section (before the
// first stake line, a board before its side line, a side line out of its
// place, a line of another word count), is named by its file and line in
// `faults`, as is a section without its "Right" line.
class SectionLines {
public:
    SectionLines(const CString& path, const CBrokenChain* chains) : m_path(path), m_chains(chains) {}

    // A junction line of seven words.
    void Junction(const CString& line, int number, CArray<ZDM::JckData, const ZDM::JckData&>& junctions) {
        KV::RowLayout layout;
        const CBrokenChain* chains = m_chains;
        layout.words = {{L"中心点桩号",
                         [chains](const CString& word, double& value) { return ReadStakeWord(word, chains, value); }},
                        {L"前点距离", {}},
                        {L"后点距离", {}},
                        {L"左侧距离", {}},
                        {L"右侧距离", {}},
                        {L"采样间距", {}},
                        {L"交叉口处理方式", KV::ReadWholeNumber}};
        layout.least = kJunctionFields;
        layout.what = L"交叉口";
        KV::RowRead row;
        if (!KV::ReadRow(line, layout, row)) {
            Fault(number, row.fault);
            return;
        }
        ZDM::JckData j;
        j.m_centerStake = row.values[0];
        j.m_frontDist = row.values[1];
        j.m_backDist = row.values[2];
        j.m_leftDist = row.values[3];
        j.m_rightDist = row.values[4];
        j.m_sampleStep = row.values[5];
        j.m_mode = static_cast<int>(row.values[6]);
        junctions.Add(j);
    }

    // The sections of lines [from, to), appended to `sections`; each one
    // with a fault left out. The number of sections read.
    int Sections(const NumberedLines& lines, int from, int to, CSesDataArray& sections) {
        int read = 0;
        Open open;
        for (int i = from; i < to; ++i) {
            const int number = lines.NumberOf(i);
            const std::vector<CString> words = KV::RowWords(lines.lines[i]);
            if (words.empty()) continue;
            bool left = false;
            switch (KindOfLine(words, left)) {
            case LineKind::kStake:
                read += Close(open, sections);
                open = Open();
                open.state = State::kStake;
                open.line = number;
                open.faultsBefore = m_faults.size();
                if (!ReadStakeWord(words[0], m_chains, open.section.m_dStake))
                    Fault(number, KV::RowWordFault(L"桩号", words[0]));
                break;
            case LineKind::kSide:
                Side(open, words, left, number);
                break;
            case LineKind::kBoard:
                Board(open, lines.lines[i], number);
                break;
            case LineKind::kOther:
                if (open.state == State::kLeft || open.state == State::kRight)
                    Fault(number, KV::RowCountFault(words.size(), BoardLayout()));
                else
                    Fault(number, open.state == State::kNone ? kNoSection : kNoLine);
                break;
            }
        }
        read += Close(open, sections);
        return read;
    }

    const std::vector<CString>& Faults() const { return m_faults; }

    // A fault of its own, named by its line.
    void Fault(int line, const CString& fault) { m_faults.push_back(KV::RowFaultText(m_path, line, fault)); }

private:
    static constexpr const wchar_t* kNoSection = L"  该行不属于任何断面(断面从桩号行开始)";
    static constexpr const wchar_t* kNoLine = L"  该行不是桩号行、Left行、Right行或板块行";

    enum class State { kNone, kStake, kLeft, kRight };
    struct Open {
        State state = State::kNone;
        int line = 0; // the stake line's
        std::size_t faultsBefore = 0;
        CSesData section;
    };

    void Side(Open& open, const std::vector<CString>& words, bool left, int number) {
        if (open.state == State::kNone) {
            Fault(number, kNoSection);
            return;
        }
        if (left ? open.state != State::kStake : open.state != State::kLeft) {
            Fault(number, left ? L"  Left行应紧跟在桩号行之后" : L"  Right行应在Left行及左侧板块之后");
            return;
        }
        double kind = 3;
        if (words.size() == 2 && !KV::ReadWholeNumber(words[1], kind))
            Fault(number, KV::RowWordFault(L"加宽类型", words[1]));
        (left ? open.section.m_nLeftBroadenType : open.section.m_nRightBroadenType) = static_cast<int>(kind);
        open.state = left ? State::kLeft : State::kRight;
    }

    void Board(Open& open, const CString& line, int number) {
        if (open.state == State::kNone || open.state == State::kStake) {
            Fault(number, open.state == State::kNone ? kNoSection : L"  板块行之前没有Left行");
            return;
        }
        KV::RowRead row;
        if (!KV::ReadRow(line, BoardLayout(), row)) {
            Fault(number, row.fault);
            return;
        }
        CBlkData b;
        b.m_nType = static_cast<int>(row.values[0]);
        b.m_dWidth = row.values[1];
        b.m_dCrossSlope = row.values[2];
        b.m_bTwoWay = row.values[3] != 0;
        b.m_dThick = row.values[4];
        b.m_dCurbHeight = row.values[5];
        b.m_dCurbWidth = row.values[6];
        b.m_nWiden = static_cast<int>(row.values[7]);
        (open.state == State::kRight ? open.section.m_RightBlkArr : open.section.m_LeftBlkArr).Add(b);
    }

    // Ends the open section: 1 when it is appended.
    int Close(Open& open, CSesDataArray& sections) {
        if (open.state == State::kNone) return 0;
        if (open.state != State::kRight) {
            Fault(open.line, open.state == State::kStake ? L"  该断面没有Left行和Right行" : L"  该断面没有Right行");
            return 0;
        }
        if (m_faults.size() > open.faultsBefore) return 0;
        open.section.ResetBlockType();
        sections.Add(open.section);
        return 1;
    }

    // Type, width, cross slope, double-slope flag, layer thickness, kerb
    // height, kerb width, the board's integer.
    static const KV::RowLayout& BoardLayout() {
        static const KV::RowLayout layout = [] {
            KV::RowLayout l;
            // A type the file does not know is no board of the road (it
            // was read as a carriageway), and a width is one of a board.
            l.words = {{L"板块类型", ReadBoardType},            {L"宽度", ReadBoardWidth}, {L"横坡", {}},
                       {L"双坡", KV::ReadWholeNumber},     {L"结构层厚度", {}}, {L"道牙高度", {}},
                       {L"道牙宽度", {}},                   {L"加宽", KV::ReadWholeNumber}};
            l.least = kBoardFields;
            l.what = L"板块";
            return l;
        }();
        return layout;
    }

    CString m_path;
    const CBrokenChain* m_chains;
    std::vector<CString> m_faults;
};

// A line that starts a section of the temporary form: one word that reads
// as a stake.
bool StartsGroup(const CString& line, const CBrokenChain* chains) {
    const std::vector<CString> words = KV::RowWords(line);
    bool left = false;
    double stake = 0;
    return words.size() == 1 && KindOfLine(words, left) == LineKind::kStake &&
           ReadStakeWord(words[0], chains, stake);
}

bool IsVirtualLine(const CString& line) {
    CStringArray tokens;
    return Split(line, tokens) == 1 && tokens[0] == kVirtual;
}

// The header check shared by both readers: false (with the message) when the
// first line holds no tag.
bool HeaderOk(const CString& first, CString& roadCode) {
    CString line = first;
    line.Trim();
    if (line.GetLength() < kTagLength) {
        KV::MsgOk(nullptr, L"横断面定义文件无版本信息!");
        return false;
    }
    roadCode = line.Mid(kTagLength);
    return true;
}

CString BoardLine(const CBlkData& b) {
    CString line;
    line.Format(L"%d %.3f %.3f %d %.3f %.3f %.3f %d", b.m_nType, b.m_dWidth, b.m_dCrossSlope,
                b.m_bTwoWay ? 1 : 0, b.m_dThick, b.m_dCurbHeight, b.m_dCurbWidth, b.m_nWiden);
    return line;
}

void AddSectionLines(const CSesData& s, const CString& stakeLine, CStringArray& lines) {
    lines.Add(stakeLine);
    CString text;
    text.Format(L"Left %d", s.m_nLeftBroadenType);
    lines.Add(text);
    for (int i = 0; i < s.m_LeftBlkArr.GetSize(); ++i)
        lines.Add(BoardLine(s.m_LeftBlkArr[i]));
    text.Format(L"Right %d", s.m_nRightBroadenType);
    lines.Add(text);
    for (int i = 0; i < s.m_RightBlkArr.GetSize(); ++i)
        lines.Add(BoardLine(s.m_RightBlkArr[i]));
}

// The chain a file is read or written with: the caller's, else the file's road.
CBrokenChain ChainFor(const CString& path, const CBrokenChain* chains) {
    CBrokenChain chain;
    chain.InitByReference(path, chains);
    return chain;
}

CString MessageStake(double stake, const CBrokenChain* chains) {
    if (chains != nullptr) return DL::SetBCStakePrec(chains->GetBCStake(stake, false), -1, false);
    CString text;
    text.Format(L"%.3f", stake);
    return text;
}

// The sections of the temporary form in lines [from, to): a group starts at
// a line that reads as a stake and goes to the reader; lines before the
// first group and groups that are no section are passed over (the form is
// this program's own, appended to). A group also ends at a "VirualData" line
// when `stopAtVirtual`. The index where the walk stopped.
int ReadGroups(const NumberedLines& lines, int from, int to, CSesDataArray& sections, const CBrokenChain* chains,
               bool stopAtVirtual) {
    NumberedLines group;
    auto hand = [&] {
        if (group.lines.GetSize() == 0) return;
        SectionLines reader(CString(), chains);
        CSesDataArray read;
        if (reader.Sections(group, 0, static_cast<int>(group.lines.GetSize()), read) == 1 && reader.Faults().empty())
            sections.Append(read);
    };
    int i = from;
    for (; i < to; ++i) {
        if (stopAtVirtual && IsVirtualLine(lines.lines[i])) break;
        // The header of a later form appended to the file.
        if (lines.lines[i].Find(kTag) == 0) continue;
        if (StartsGroup(lines.lines[i], chains)) {
            hand();
            group = NumberedLines();
            group.Add(lines.lines[i], lines.NumberOf(i));
        } else if (group.lines.GetSize() > 0) {
            group.Add(lines.lines[i], lines.NumberOf(i));
        }
    }
    hand();
    return i;
}

} // namespace

bool CHdmDataFile::ReadSesFile(const wchar_t* path, const CBrokenChain* chains) {
    const CString file(path);
    NumberedLines read;
    std::vector<int> gaps; // a sheet row's empty cell before a filled one
    switch (KindOf(file)) {
    case Kind::kText:
        // Trimmed, empty and comment lines ("//", ";") passed over.
        if (KV::ReadNumberedTextLines(path, read.lines, read.numbers, {L"//", L";"}) != KV::FO_OK) return false;
        break;
    case Kind::kWorkbook:
        // Blank rows passed over, each row named by its row on the sheet.
        if (!DL::ReadStringArrayFromExcel(kSheet, file, read.lines, read.numbers, &gaps)) return false;
        break;
    case Kind::kOther:
        return false;
    }
    const CStringArray& lines = read.lines;
    if (lines.GetSize() < 2) return false;
    CString code;
    if (!HeaderOk(lines[0], code)) return false;
    const CBrokenChain chain = ChainFor(file, chains);
    SectionLines reader(file, &chain);
    // A sheet row with an empty cell before a filled one is named by its
    // cell and read as no line, rather than as a line short of its words.
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i] == 0) continue;
        CString fault;
        fault.Format(L"  第%d列为空", gaps[i]);
        reader.Fault(read.NumberOf(static_cast<INT_PTR>(i)), fault);
        read.lines[static_cast<INT_PTR>(i)].Empty();
    }

    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    int first = 1;
    CString second = lines[1];
    second.Trim();
    if (second.CompareNoCase(L"[StartCross]") == 0) {
        int i = 2;
        for (; i < lines.GetSize(); ++i) {
            CString line = lines[i];
            line.Trim();
            if (line.CompareNoCase(L"[EndCross]") == 0) break;
        }
        if (i >= lines.GetSize()) {
            // Without its end the block would take every section line.
            reader.Fault(read.NumberOf(1), L"  [StartCross]之后没有[EndCross]");
        } else {
            for (int k = 2; k < i; ++k)
                if (!KV::RowWords(lines[k]).empty()) reader.Junction(lines[k], read.NumberOf(k), junctions);
        }
        first = i + 1;
    }
    CSesDataArray sections;
    reader.Sections(read, first, static_cast<int>(lines.GetSize()), sections);
    // A word that is no number, or a line that belongs to no section, is no
    // value of the road: the file is refused whole, its damaged lines named,
    // rather than read with a board of width 0, without the board or with
    // one section's boards on another's side.
    if (!reader.Faults().empty()) {
        CString text;
        for (const CString& fault : reader.Faults())
            text += (text.IsEmpty() ? L"横断面定义" : L"\n横断面定义") + fault;
        KV::MsgOk(nullptr, text + L"，该文件未读入。");
        return false;
    }
    m_strRoadCode = code;
    m_CrossArr.Copy(junctions);
    m_SesArr.Append(sections);
    return true;
}

bool CHdmDataFile::ForReadFile(const CStringArray& lines, CSesDataArray& sections,
                               const CBrokenChain* chains) {
    NumberedLines group;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        group.Add(lines[i], static_cast<int>(i + 1));
    SectionLines reader(CString(), chains);
    CSesDataArray read;
    if (reader.Sections(group, 0, static_cast<int>(lines.GetSize()), read) != 1 || !reader.Faults().empty())
        return false;
    sections.Append(read);
    return true;
}

bool CHdmDataFile::WriteSesFile(const wchar_t* path, const CBrokenChain* chains) const {
    const CString file(path);
    const Kind kind = KindOf(file);
    if (kind == Kind::kOther) return false;
    const CBrokenChain chain = ChainFor(file, chains);
    CStringArray lines;
    lines.Add(CString(kTag) + m_strRoadCode);
    lines.Add(L"[StartCross]");
    for (int i = 0; i < m_CrossArr.GetSize(); ++i) {
        const ZDM::JckData& j = m_CrossArr[i];
        CString line;
        line.Format(L"%s %.3f %.3f %.3f %.3f %.3f %d ", chain.GetBCStake(j.m_centerStake, false).GetString(),
                    j.m_frontDist, j.m_backDist, j.m_leftDist, j.m_rightDist, j.m_sampleStep, j.m_mode);
        lines.Add(line);
    }
    lines.Add(L"[EndCross]");
    for (int i = 0; i < m_SesArr.GetSize(); ++i)
        AddSectionLines(m_SesArr[i], chain.GetBCStake(m_SesArr[i].m_dStake, true), lines);
    if (kind == Kind::kWorkbook) return DL::WriteStringArrayToExcel(kSheet, file, lines);
    return DL::WriteStringArrayToTextFile(path, lines, false);
}

bool CHdmDataFile::ReadTempSecFile(const CStringArray& lines, const CBrokenChain* chains,
                                   CSesDataArray& sections, bool& hasVirtual, CSesData& virtualSection) {
    hasVirtual = false;
    if (lines.GetSize() < 2) return false;
    CString code;
    if (!HeaderOk(lines[0], code)) return false;
    const int count = static_cast<int>(lines.GetSize());
    NumberedLines numbered;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        numbered.Add(lines[i], static_cast<int>(i + 1));
    const int stop = ReadGroups(numbered, 1, count, sections, chains, true);
    if (stop >= count) return true;
    CStringArray rest;
    for (int i = stop + 1; i < count; ++i)
        rest.Add(lines[i]);
    CSesDataArray virtuals;
    ForReadFile(rest, virtuals, chains);
    if (virtuals.GetSize() > 0) {
        virtualSection = virtuals[0];
        hasVirtual = true;
    }
    return true;
}

bool CHdmDataFile::WriteSesToTempFile(const CString& path, const CBrokenChain* chains,
                                      const CSesDataArray& sections, const CString& roadCode,
                                      bool withVirtual, CSesData virtualSection) {
    if (KindOf(path) != Kind::kText) return false;
    auto stakeLine = [chains](double stake) {
        if (chains != nullptr) return chains->GetBCStake(stake, true);
        CString text;
        text.Format(L"K%.3f", stake);
        return text;
    };
    CStringArray lines;
    // What the file holds already stays in front (the form is appended).
    DL::ReadTextFileToStringArray(path, lines, false);
    lines.Add(CString(kTag) + roadCode);
    for (int i = 0; i < sections.GetSize(); ++i)
        AddSectionLines(sections[i], stakeLine(sections[i].m_dStake), lines);
    if (withVirtual) {
        lines.Add(kVirtual);
        AddSectionLines(virtualSection, stakeLine(virtualSection.m_dStake), lines);
    }
    return DL::WriteStringArrayToTextFile(path, lines, false);
}

bool CHdmDataFile::SesArrSort(const CBrokenChain* chains, bool showMessages) {
    auto fail = [showMessages](const CString& text) {
        if (showMessages) KV::MsgOk(nullptr, text);
        return false;
    };
    const int n = static_cast<int>(m_SesArr.GetSize());
    if (n < 2) return fail(L"横断面文件数据错误,应该有两个以上临界桩号!");
    // Stable: neighbours change places only on a strictly smaller stake.
    for (int pass = 0; pass < n - 1; ++pass)
        for (int i = 0; i < n - 1 - pass; ++i)
            if (m_SesArr[i + 1].m_dStake < m_SesArr[i].m_dStake) {
                const CSesData keep = m_SesArr[i];
                m_SesArr[i] = m_SesArr[i + 1];
                m_SesArr[i + 1] = keep;
            }
    const double p = DL::GetDoublePrec(-1);
    int same = 0;
    for (int i = 0; i < n - 1; ++i) {
        const CSesData& a = m_SesArr[i];
        const CSesData& b = m_SesArr[i + 1];
        if (std::fabs(a.m_dStake - b.m_dStake) <= p) {
            ++same;
        } else {
            if (!a.IsTypeSameWith(b, false)) {
                CString text;
                text.Format(L"横断面文件数据错误,请检查%s桩和%s桩!",
                            MessageStake(a.m_dStake, chains).GetString(),
                            MessageStake(b.m_dStake, chains).GetString());
                return fail(text);
            }
            same = 0;
        }
        if (same > 1) {
            CString text;
            text.Format(L"错误,桩号%s不能有超过两个的断面定义!",
                        MessageStake(a.m_dStake, chains).GetString());
            return fail(text);
        }
    }
    return true;
}

bool CHdmDataFile::RebuildOneSide(const CSesData& a, const CSesData& b, CSesData& out, bool left) {
    const CBlkDataArray& sa = left ? a.m_LeftBlkArr : a.m_RightBlkArr;
    const CBlkDataArray& sb = left ? b.m_LeftBlkArr : b.m_RightBlkArr;
    CBlkDataArray& so = left ? out.m_LeftBlkArr : out.m_RightBlkArr;
    if (sa.GetSize() != sb.GetSize() || so.GetSize() != sa.GetSize()) {
        DebugPrintf(L"\nUnexpect NOT same size");
        return false;
    }
    const double length = std::fabs(b.m_dStake - a.m_dStake);
    if (length < road::kSameStake) return true; // one stake: a's values stand
    auto between = [&](double va, double vb) {
        if (std::fabs(va - vb) <= kInterpolateTol) return va;
        const double d = vb - va;
        if (d > 0) return va + d * std::fabs(out.m_dStake - a.m_dStake) / length;
        return vb + std::fabs(d) * std::fabs(out.m_dStake - b.m_dStake) / length;
    };
    for (int i = 0; i < sa.GetSize(); ++i) {
        so[i].m_dWidth = between(sa[i].m_dWidth, sb[i].m_dWidth);
        so[i].m_dThick = between(sa[i].m_dThick, sb[i].m_dThick);
        so[i].m_dCurbHeight = between(sa[i].m_dCurbHeight, sb[i].m_dCurbHeight);
        so[i].m_dCrossSlope = between(sa[i].m_dCrossSlope, sb[i].m_dCrossSlope);
    }
    return true;
}

int CHdmDataFile::FindSesData(const CSesDataArray& sections, CSesData& out, double stake) {
    const int n = static_cast<int>(sections.GetSize());
    if (n < 2) return -1;
    const double x = std::fmin(std::fmax(stake, sections[0].m_dStake), sections[n - 1].m_dStake);
    auto interpolate = [&](int i) {
        out = sections[i];
        out.m_dStake = x;
        RebuildOneSide(sections[i], sections[i + 1], out, true);
        RebuildOneSide(sections[i], sections[i + 1], out, false);
    };
    if (n == 2) {
        interpolate(0);
        return 0;
    }
    // The first i with stake i <= x <= stake i+1 in the sorted array: the
    // first k from 1 with stake k >= x, less one.
    int lo = 1;
    int hi = n - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (sections[mid].m_dStake >= x)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int i = lo - 1;
    const CSesData& a = sections[i];
    const CSesData& b = sections[i + 1];
    if (!(a.m_dStake <= x && x <= b.m_dStake)) return -1;
    if (std::fabs(x - a.m_dStake) < road::kSameStake) {
        out = a;
    } else if (std::fabs(x - b.m_dStake) < road::kSameStake) {
        out = b;
    } else if (a.m_LeftBlkArr.GetSize() != b.m_LeftBlkArr.GetSize() ||
               a.m_RightBlkArr.GetSize() != b.m_RightBlkArr.GetSize()) {
        DebugPrintf(L"\nUnexpect return when find sesData");
        return -1;
    } else {
        interpolate(i);
        return i;
    }
    out.m_dStake = x;
    return i;
}

int CHdmDataFile::GetNum(const CArray<int, int>& reserved, int from) {
    for (;; ++from) {
        bool used = false;
        for (int i = 0; i < reserved.GetSize() && !used; ++i)
            used = reserved[i] == from;
        if (!used) return from;
    }
}

namespace {

// The last lane of the side, or board 0 when it has none.
int OutermostLane(const CBlkDataArray& boards) {
    for (int i = static_cast<int>(boards.GetSize()) - 1; i >= 0; --i)
        if (boards[i].IsTypeCxd()) return i;
    return 0;
}

} // namespace

bool CHdmDataFile::CalBlkIndex(CSesDataArray& sections) {
    if (sections.GetSize() == 0) {
        DebugPrintf(L"\n没有板块数据，无法计算编号!");
        return false;
    }
    int n = 0;
    for (CBlkDataArray* side : {&sections[0].m_LeftBlkArr, &sections[0].m_RightBlkArr})
        for (int k = 0; k < side->GetSize(); ++k) {
            CBlkData& b = (*side)[k];
            if (b.IsTypeCxd()) b.m_nMark1 = ++n;
            if (b.m_bTwoWay) b.m_nMark2 = ++n;
        }
    for (int i = 1; i < sections.GetSize(); ++i) {
        CArray<int, int> reserved;
        bool matched[2] = {false, false};
        int outer[2] = {0, 0};
        int carried[2][2] = {{0, 0}, {0, 0}};
        for (int s = 0; s < 2; ++s) {
            CBlkDataArray& boards = s == 0 ? sections[i].m_LeftBlkArr : sections[i].m_RightBlkArr;
            for (int j = 0; j < i && !matched[s]; ++j) {
                const CBlkDataArray& earlier = s == 0 ? sections[j].m_LeftBlkArr : sections[j].m_RightBlkArr;
                if (!IsBlockTypeSame(boards, earlier, true)) continue;
                matched[s] = true;
                for (int k = 0; k < boards.GetSize(); ++k) {
                    boards[k].m_nMark1 = earlier[k].m_nMark1;
                    boards[k].m_nMark2 = earlier[k].m_nMark2;
                    reserved.Add(boards[k].m_nMark1);
                    reserved.Add(boards[k].m_nMark2);
                }
            }
            if (matched[s] || boards.GetSize() == 0) continue;
            const CBlkDataArray& previous =
                s == 0 ? sections[i - 1].m_LeftBlkArr : sections[i - 1].m_RightBlkArr;
            if (previous.GetSize() > 0) {
                const CBlkData& c = previous[OutermostLane(previous)];
                carried[s][0] = c.m_nMark1;
                carried[s][1] = c.m_bTwoWay ? c.m_nMark2 : 0;
            }
            outer[s] = OutermostLane(boards);
            boards[outer[s]].m_nMark1 = carried[s][0];
            if (carried[s][1] > 0) boards[outer[s]].m_nMark2 = carried[s][1];
        }
        for (int s = 0; s < 2; ++s) {
            reserved.Add(carried[s][0]);
            reserved.Add(carried[s][1]);
        }
        n = 0;
        for (int s = 0; s < 2; ++s) {
            if (matched[s]) continue;
            CBlkDataArray& boards = s == 0 ? sections[i].m_LeftBlkArr : sections[i].m_RightBlkArr;
            for (int k = 0; k < boards.GetSize(); ++k) {
                if (k == outer[s] || !boards[k].IsTypeCxd()) continue;
                n = GetNum(reserved, n + 1);
                boards[k].m_nMark1 = n;
                if (boards[k].m_bTwoWay) {
                    n = GetNum(reserved, n + 1);
                    boards[k].m_nMark2 = n;
                }
            }
        }
    }
    return true;
}

bool CHdmDataFile::IsEqualWith(const CHdmDataFile& other) const {
    if (m_SesArr.GetSize() != other.m_SesArr.GetSize()) return false;
    for (int i = 0; i < m_SesArr.GetSize(); ++i)
        if (m_SesArr[i] != other.m_SesArr[i]) return false;
    return true;
}

CString CHdmDataFile::TypeShot(int type) {
    static const wchar_t* const kNames[] = {L"快车道", L"慢车道", L"绿化带", L"人行道", L"路肩", L"边坡"};
    if (type >= kFastLane && type <= kSlope) return kNames[type - 1];
    CString text;
    text.Format(L"Un%d", type);
    return text;
}

void CHdmDataFile::TestData(const CRoadStake* road, double unused) const {
    DebugPrintf(L"\nJunctions: %d", static_cast<int>(m_CrossArr.GetSize()));
    for (int i = 0; i < m_CrossArr.GetSize(); ++i) {
        const ZDM::JckData& j = m_CrossArr[i];
        DebugPrintf(L"\n %.3f %.3f %.3f %.3f %.3f %.3f %d", j.m_centerStake, j.m_frontDist, j.m_backDist,
                    j.m_leftDist, j.m_rightDist, j.m_sampleStep, j.m_mode);
    }
    DebugPrintf(L"\nSections: %d", static_cast<int>(m_SesArr.GetSize()));
    for (int i = 0; i < m_SesArr.GetSize(); ++i)
        m_SesArr[i].TestData(road, unused);
}

} // namespace HDM
