// The standard cross-section file: reading, writing, the temporary form,
// sorting with validation and the lookup by stake.
#include "roadcore/sectiondata/hdmfile.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"
#include "roadstore/sheetarray.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>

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

double Number(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}
int Integer(const CString& text) {
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

// The stake of a text, through the chain when it has breaks.
double ReadStake(const CString& text, const CBrokenChain* chains) {
    if (chains != nullptr && !chains->IsEmpty()) {
        double station = 0;
        chains->GetRealStake(text, station, true);
        return station;
    }
    CString plain = text;
    plain.TrimLeft(L'k');
    plain.TrimLeft(L'K');
    return Number(plain);
}

bool StartsGroup(const CString& line) {
    CStringArray tokens;
    return Split(line, tokens) == 1 && tokens[0].Find(L'K') >= 0;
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

// Hands the groups of sections in lines [from, to) to ForReadFile; a group
// also ends at a "VirualData" line when `stopAtVirtual`. The index where the
// walk stopped.
int ReadGroups(const CStringArray& lines, int from, int to, CSesDataArray& sections,
               const CBrokenChain* chains, bool stopAtVirtual) {
    CStringArray group;
    int i = from;
    for (; i < to; ++i) {
        if (stopAtVirtual && IsVirtualLine(lines[i])) break;
        if (StartsGroup(lines[i])) {
            if (group.GetSize() > 0) CHdmDataFile::ForReadFile(group, sections, chains);
            group.RemoveAll();
            group.Add(lines[i]);
        } else if (group.GetSize() > 0) {
            group.Add(lines[i]);
        }
    }
    if (group.GetSize() > 0) CHdmDataFile::ForReadFile(group, sections, chains);
    return i;
}

} // namespace

bool CHdmDataFile::ReadSesFile(const wchar_t* path, const CBrokenChain* chains) {
    const CString file(path);
    CStringArray lines;
    switch (KindOf(file)) {
    case Kind::kText:
        if (!DL::ReadTextFileToStringArray(path, lines, true)) return false;
        break;
    case Kind::kWorkbook:
        if (!DL::ReadStringArrayFromExcel(kSheet, file, lines)) return false;
        break;
    case Kind::kOther:
        return false;
    }
    if (lines.GetSize() < 2) return false;
    CString code;
    if (!HeaderOk(lines[0], code)) return false;
    m_strRoadCode = code;
    const CBrokenChain chain = ChainFor(file, chains);

    m_CrossArr.RemoveAll();
    int first = 1;
    CString second = lines[1];
    second.Trim();
    if (second.CompareNoCase(L"[StartCross]") == 0) {
        CStringArray block;
        int i = 2;
        for (; i < lines.GetSize(); ++i) {
            CString line = lines[i];
            line.Trim();
            if (line.CompareNoCase(L"[EndCross]") == 0) break;
            block.Add(lines[i]);
        }
        ParseCorssData(block, m_CrossArr, &chain);
        // Sections start after the end marker (not after the count of the
        // records read, which would re-read skipped junction lines).
        first = i < lines.GetSize() ? i + 1 : 2 + static_cast<int>(m_CrossArr.GetSize());
    }
    ReadGroups(lines, first, static_cast<int>(lines.GetSize()), m_SesArr, &chain, false);
    return true;
}

bool CHdmDataFile::ParseCorssData(const CStringArray& lines,
                                  CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                                  const CBrokenChain* chains) {
    CStringArray tokens;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (Split(lines[i], tokens) != kJunctionFields) continue;
        ZDM::JckData j;
        j.m_centerStake = ReadStake(tokens[0], chains);
        j.m_frontDist = Number(tokens[1]);
        j.m_backDist = Number(tokens[2]);
        j.m_leftDist = Number(tokens[3]);
        j.m_rightDist = Number(tokens[4]);
        j.m_sampleStep = Number(tokens[5]);
        j.m_mode = Integer(tokens[6]);
        junctions.Add(j);
    }
    return junctions.GetSize() == lines.GetSize();
}

bool CHdmDataFile::ForReadFile(const CStringArray& lines, CSesDataArray& sections,
                               const CBrokenChain* chains) {
    if (lines.GetSize() < 2 || lines[0].Find(L'K') < 0 || lines[1].Find(L"Left") < 0) return false;
    CSesData s;
    CString stake = lines[0];
    stake.Trim();
    s.m_dStake = ReadStake(stake, chains);
    bool right = false;
    CStringArray tokens;
    for (int i = 1; i < lines.GetSize(); ++i) {
        const int n = Split(lines[i], tokens);
        if (n == kBoardFields) {
            CBlkData b;
            const int type = Integer(tokens[0]);
            b.m_nType = type >= kFastLane && type <= kSlope ? type : kFastLane;
            b.m_dWidth = Number(tokens[1]);
            b.m_dCrossSlope = Number(tokens[2]);
            b.m_bTwoWay = Integer(tokens[3]) != 0;
            b.m_dThick = Number(tokens[4]);
            b.m_dCurbHeight = Number(tokens[5]);
            b.m_dCurbWidth = Number(tokens[6]);
            b.m_nWiden = Integer(tokens[7]);
            (right ? s.m_RightBlkArr : s.m_LeftBlkArr).Add(b);
            continue;
        }
        if (right || (n != 1 && n != 2)) continue;
        const int kind = n == 2 ? Integer(tokens[1]) : 3;
        if (tokens[0].CompareNoCase(L"left") == 0) {
            s.m_nLeftBroadenType = kind;
        } else if (tokens[0].CompareNoCase(L"right") == 0) {
            s.m_nRightBroadenType = kind;
            right = true;
        }
    }
    if (!right) return false;
    s.ResetBlockType();
    sections.Add(s);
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
    const int stop = ReadGroups(lines, 1, count, sections, chains, true);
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
