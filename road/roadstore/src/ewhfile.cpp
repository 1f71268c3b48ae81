// The earthwork allocation file: its sections read from lines, its words
// as numbers, pairs and ranges, and its lines written from a job.
#include "roadstore/earthalloc.h"

#include "roadstore/dltools.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <cmath>
#include <cwchar>
#include <initializer_list>

namespace earthalloc {

namespace {

struct SectionKind {
    EwhSection section;
    const wchar_t* keyword;
    std::size_t words;
};
// The keywords in the order they are tried.
const SectionKind kKinds[] = {
    {EwhSection::kEarthworks, L"土方数据", 4},   {EwhSection::kSections, L"断面数据", 3},
    {EwhSection::kCompositions, L"土石比例", 8}, {EwhSection::kSpoilPits, L"弃土坑", 3},
    {EwhSection::kBorrowPits, L"借土坑", 3},     {EwhSection::kOperations, L"操作", 3},
    {EwhSection::kStructures, L"构造物", 5},     {EwhSection::kFactors, L"转换系数", 8},
    {EwhSection::kSources, L"调配来源", 2},
};

// The words of a section's rows that hold an area, a volume or a capacity.
bool MustNotBeNegative(EwhSection section, std::size_t word) {
    switch (section) {
    case EwhSection::kSections: return word >= 1;
    case EwhSection::kEarthworks: return word >= 2;
    case EwhSection::kSpoilPits:
    case EwhSection::kBorrowPits: return word == 2;
    default: return false;
    }
}

// What a word of a row holds.
enum class WordKind { kNumber, kInteger, kPair, kRange };

WordKind KindOf(EwhSection section, std::size_t word) {
    switch (section) {
    case EwhSection::kCompositions: return word >= 2 ? WordKind::kPair : WordKind::kNumber;
    case EwhSection::kOperations: return word == 2 ? WordKind::kInteger : WordKind::kRange;
    case EwhSection::kStructures: return word >= 2 ? WordKind::kInteger : WordKind::kNumber;
    case EwhSection::kSources: return WordKind::kInteger;
    default: return WordKind::kNumber;
    }
}

// The texts of a "(share,utilisation)" word, leading "(" and trailing ")"
// removed; false for a word without a comma, all of whose text is then the
// utilisation.
bool SplitPair(const std::wstring& word, std::wstring& share, std::wstring& utilisation) {
    std::size_t first = 0;
    while (first < word.size() && word[first] == L'(') ++first;
    std::size_t last = word.size();
    while (last > first && word[last - 1] == L')') --last;
    const std::wstring text = word.substr(first, last - first);
    const std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        share.clear();
        utilisation = text;
        return false;
    }
    share = text.substr(0, comma);
    utilisation = text.substr(comma + 1);
    return true;
}

// The two stake texts of a range "(start~end)"; false unless it splits.
bool SplitRange(const std::wstring& text, std::wstring& start, std::wstring& end) {
    const std::wstring inner = DL::Trim_KuoHao(CString(text.c_str())).GetString();
    const std::size_t tilde = inner.find(L'~');
    if (tilde == std::wstring::npos) return false;
    std::wstring rest = inner.substr(tilde + 1);
    const std::size_t more = rest.find(L'~');
    if (more != std::wstring::npos) rest = rest.substr(0, more);
    start = inner.substr(0, tilde);
    end = rest;
    return true;
}

bool IsNumber(const std::wstring& text) {
    double value = 0;
    return KV::ReadPlainNumber(text.c_str(), value);
}

// A part of a pair or a range: a number, or empty (a part left out reads as
// 0, as it always has).
bool IsPart(const std::wstring& text) {
    return text.empty() || IsNumber(text);
}

// Whether a word holds the values its place asks for: a plain number, a
// whole number, a pair of numbers (or one number without its comma), a
// range of two numbers (one that does not split is the operation's own
// refusal, not a word without its value).
bool WordReads(WordKind kind, const std::wstring& word) {
    switch (kind) {
    case WordKind::kNumber: return IsNumber(word);
    case WordKind::kInteger: return KV::IsInt(word.c_str()) && IsNumber(word);
    case WordKind::kPair: {
        std::wstring share, utilisation;
        SplitPair(word, share, utilisation);
        return IsPart(share) && IsPart(utilisation);
    }
    case WordKind::kRange: {
        std::wstring start, end;
        return !SplitRange(word, start, end) || (IsPart(start) && IsPart(end));
    }
    }
    return false;
}

const wchar_t* Keyword(EwhSection section) {
    for (const SectionKind& kind : kKinds)
        if (kind.section == section) return kind.keyword;
    return L"";
}

std::vector<std::wstring> Words(const std::wstring& line) {
    std::vector<std::wstring> words;
    for (const CString& word : KV::RowWords(line.c_str())) words.emplace_back(word.GetString());
    return words;
}

const SectionKind* KeywordOf(const std::wstring& line) {
    const std::vector<std::wstring> words = Words(line);
    if (words.size() != 1) return nullptr;
    const CString word(words[0].c_str());
    for (const SectionKind& kind : kKinds)
        if (word.CompareNoCase(kind.keyword) == 0) return &kind;
    return nullptr;
}

std::wstring Number(double value) {
    wchar_t text[512];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.3f", value);
    return text;
}

// "%.3f", or as many decimals as a value needs when three would change it
// (a factor such as 1.2345), never in exponent form, which no reader of the
// file takes for a number.
std::wstring ExactNumber(double value) {
    if (!std::isfinite(value)) return Number(value);
    // A value of 2^53 or more is whole and reads back at three decimals; the
    // smallest need 340 (under 360 characters).
    wchar_t text[512];
    for (int decimals = 3; decimals < 340; ++decimals) {
        std::swprintf(text, sizeof text / sizeof text[0], L"%.*f", decimals, value);
        double back = 0;
        if (KV::ReadPlainNumber(text, back) && back == value) break;
    }
    return text;
}

std::wstring Row(std::initializer_list<double> values) {
    std::wstring row;
    for (double v : values) {
        if (!row.empty()) row += L' ';
        row += Number(v);
    }
    return row;
}

} // namespace

double EwhNumber(const std::wstring& word) {
    double value = 0;
    return KV::ReadPlainNumber(word.c_str(), value) ? value : 0;
}

int EwhInteger(const std::wstring& word) {
    double value = 0;
    if (!KV::IsInt(word.c_str()) || !KV::ReadPlainNumber(word.c_str(), value)) return 0;
    if (value > 2147483647.0) return 2147483647;
    if (value < -2147483648.0) return -2147483647 - 1;
    return int(value);
}

void ReadEwhPair(const std::wstring& word, double& share, double& utilisation) {
    std::wstring first, second;
    share = SplitPair(word, first, second) ? EwhNumber(first) : 0;
    utilisation = EwhNumber(second);
}

bool ReadEwhRange(const std::wstring& text, double& start, double& end) {
    std::wstring first, second;
    double a = 0, b = 0;
    if (!SplitRange(text, first, second) || !KV::ReadPlainNumber(first.c_str(), a) ||
        !KV::ReadPlainNumber(second.c_str(), b))
        return false;
    start = a;
    end = b;
    return true;
}

CompositionRange EwhCompositionRow(const std::vector<std::wstring>& row) {
    CompositionRange range;
    if (row.size() < 2 + kClasses) return range;
    range.start = EwhNumber(row[0]);
    range.end = EwhNumber(row[1]);
    for (int k = 0; k < kClasses; ++k) ReadEwhPair(row[std::size_t(2 + k)], range.pair[k][0], range.pair[k][1]);
    return range;
}

bool ReadEwhLines(const wchar_t* path, std::vector<std::wstring>& lines) {
    CStringArray read;
    if (path == nullptr || KV::ReadTextFileToStringArray(path, read, true, nullptr, nullptr) != KV::FO_OK)
        return false;
    lines.clear();
    for (INT_PTR i = 0; i < read.GetSize(); ++i) lines.emplace_back(read[i].GetString());
    return true;
}

namespace {

// The sections of the lines, the line numbers counted in `lines` from 1;
// with `damage`, where the lines end early and the first bad value.
bool IsReadLine(const std::wstring& line) {
    return !line.empty() && line.rfind(L"//", 0) != 0 && line.rfind(L";", 0) != 0;
}

// A section's rows as the plain row rule reads them: its word count, each
// word what its place holds (a number, a whole number, a pair, a range).
KV::RowLayout RowLayoutOf(const SectionKind& kind) {
    KV::RowLayout layout = KV::PlainRowLayout(kind.words, CString(L"\"") + kind.keyword + L"\"的");
    for (std::size_t w = 0; w < kind.words; ++w) {
        const WordKind wordKind = KindOf(kind.section, w);
        if (wordKind == WordKind::kNumber) continue;
        layout.words[w].read = [wordKind](const CString& word, double& value) {
            value = 0;
            return WordReads(wordKind, word.GetString());
        };
    }
    return layout;
}

std::vector<EwhBlock> Blocks(const std::vector<std::wstring>& lines, EwhDamage* damage) {
    std::vector<EwhBlock> blocks;
    const SectionKind* section = nullptr;
    KV::RowLayout layout; // the section's rows
    bool begun = false;   // a section has begun
    bool last = false;    // the last section has begun
    bool inRow = false;   // the last line read is a keyword or a whole row
    int lastLine = 0;
    std::size_t end = lines.size();
    while (end > 0 && !IsReadLine(lines[end - 1])) --end;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        if (!IsReadLine(line)) continue;
        const int number = int(i + 1);
        lastLine = number;
        if (section) {
            KV::RowRead row;
            const bool reads = KV::ReadRow(line.c_str(), layout, row);
            // A row of another word count inside a section is no row of
            // it: unless it opens the next section, or is the file's last
            // line, shorter than a row, where the file was cut.
            if (damage && damage->badLine == 0 && row.countWrong && !KeywordOf(line) &&
                !(i + 1 == end && row.words.size() < section->words)) {
                damage->badLine = number;
                damage->badRow = line;
                damage->rowWords = row.words.size();
                damage->section = section->keyword;
                damage->sectionWords = section->words;
            }
            if (!row.countWrong) {
                std::vector<std::wstring> words;
                for (const CString& word : row.words) words.emplace_back(word.GetString());
                if (damage && damage->badLine == 0) {
                    bool bad = !reads;
                    if (bad) damage->badWord = words[row.bad.front()];
                    for (std::size_t w = 0; w < row.values.size() && !bad; ++w)
                        if (MustNotBeNegative(section->section, w) && row.values[w] < 0) bad = true;
                    Factors factors;
                    if (!bad && section->section == EwhSection::kFactors && !ReadEwhFactors(words, factors))
                        bad = true;
                    if (bad) {
                        damage->badLine = number;
                        damage->badRow = line;
                    }
                }
                blocks.back().rows.push_back(std::move(words));
                blocks.back().lines.push_back(number);
                inRow = true;
                continue;
            }
        }
        section = KeywordOf(line);
        inRow = section != nullptr;
        // A line before the first keyword is no row of any section (a
        // misspelt first keyword, a row before it): every one is named and
        // the file refused, where its first section would be lost.
        if (!section && !begun && damage) {
            damage->strayLines.push_back(number);
            if (damage->badLine == 0) {
                damage->badLine = number;
                damage->badRow = line;
            }
        }
        if (section) {
            layout = RowLayoutOf(*section);
            begun = true;
            blocks.push_back(EwhBlock{section->section, {}, {}});
            if (section->section == EwhSection::kStructures) last = true;
        }
    }
    if (damage && lastLine > 0 && (!last || !inRow)) damage->endsAtLine = lastLine;
    return blocks;
}

} // namespace

std::vector<EwhBlock> EwhBlocks(const std::vector<std::wstring>& lines) {
    return Blocks(lines, nullptr);
}

bool ReadEwhFile(const wchar_t* path, std::vector<EwhBlock>& blocks, EwhDamage* damage) {
    if (!damage) {
        std::vector<std::wstring> lines;
        if (!ReadEwhLines(path, lines) || lines.empty()) return false;
        blocks = EwhBlocks(lines);
        return true;
    }
    // Every line kept, so that a line's number is the file's.
    CStringArray read;
    if (path == nullptr || KV::ReadTextFileToStringArray2(path, read, false, nullptr, nullptr) != KV::FO_OK)
        return false;
    std::vector<std::wstring> lines;
    bool any = false;
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        lines.emplace_back(read[i].GetString());
        if (IsReadLine(lines.back())) any = true;
    }
    if (!any) return false;
    *damage = EwhDamage{};
    blocks = Blocks(lines, damage);
    return true;
}

std::wstring EwhDamageText(const std::wstring& path, const EwhDamage& damage) {
    if (!damage.strayLines.empty() && damage.badLine == damage.strayLines.front()) {
        std::wstring numbers;
        for (int line : damage.strayLines) numbers += (numbers.empty() ? L"" : L"、") + std::to_wstring(line);
        return L"文件" + path + L"第" + numbers + L"行在第一个关键字之前,不是关键字:\n" + damage.badRow;
    }
    if (damage.badLine > 0) {
        const std::wstring where = L"文件" + path + L"第" + std::to_wstring(damage.badLine) + L"行的";
        std::wstring what;
        if (!damage.badWord.empty())
            what = L"\"" + damage.badWord + L"\"不是数字";
        else if (damage.sectionWords > 0)
            what = L"数据个数不对(有" + std::to_wstring(damage.rowWords) + L"个,\"" + damage.section +
                   L"\"的每行应有" + std::to_wstring(damage.sectionWords) + L"个)";
        else
            what = L"数值不合理(面积、方量或容量为负,或换算系数超出范围)";
        return where + what + L":\n" + damage.badRow;
    }
    if (damage.endsAtLine > 0) return L"文件" + path + L"不完整,在第" + std::to_wstring(damage.endsAtLine) + L"行中断";
    return std::wstring();
}

bool ReadEwhFactors(const std::vector<std::wstring>& row, Factors& factors) {
    if (row.size() != std::size_t(kFactorValues)) return false;
    Factors read;
    for (int k = 0; k < kFactorValues; ++k) read.m_value[k] = EwhNumber(row[std::size_t(k)]);
    for (int k = 0; k < kClasses; ++k)
        if (!(read.m_value[k] >= kLeastFactor)) return false;
    for (int k = kClasses; k < kFactorValues; ++k)
        if (!(read.m_value[k] >= 0 && read.m_value[k] <= 100)) return false;
    factors = read;
    return true;
}

std::wstring EwhRangeText(double start, double end) {
    wchar_t text[96];
    std::swprintf(text, sizeof text / sizeof text[0], L"(%.3f~%.3f)", start, end);
    return text;
}

std::vector<std::wstring> EwhLines(const EwhJob& job) {
    std::vector<std::wstring> lines;
    if (!job.sections.empty() || job.earthworks.empty()) {
        lines.push_back(Keyword(EwhSection::kSections));
        for (const SectionAreaRow& r : job.sections) lines.push_back(Row({r.stake, r.cutArea, r.fillArea}));
    } else {
        lines.push_back(Keyword(EwhSection::kEarthworks));
        for (const Record& r : job.earthworks) lines.push_back(Row({r.start, r.end, r.availableCut, r.fillNeeded}));
    }
    lines.push_back(Keyword(EwhSection::kCompositions));
    for (const CompositionRange& range : job.compositions) {
        std::wstring row = Row({range.start, range.end});
        for (int k = 0; k < kClasses; ++k)
            row += L" (" + Number(range.pair[k][0]) + L"," + Number(range.pair[k][1]) + L")";
        lines.push_back(row);
    }
    lines.push_back(Keyword(EwhSection::kSpoilPits));
    for (const EwhPit& pit : job.spoilPits) lines.push_back(Row({pit.start, pit.end, pit.capacity}));
    lines.push_back(Keyword(EwhSection::kBorrowPits));
    for (const EwhPit& pit : job.borrowPits) lines.push_back(Row({pit.start, pit.end, pit.capacity}));
    bool defaults = true;
    for (int k = 0; k < kFactorValues; ++k)
        if (job.factors.m_value[k] != kDefaultFactors[k]) defaults = false;
    if (!defaults) {
        lines.push_back(Keyword(EwhSection::kFactors));
        std::wstring row;
        for (int k = 0; k < kFactorValues; ++k) row += (k ? L" " : L"") + ExactNumber(job.factors.m_value[k]);
        lines.push_back(row);
    }
    bool pits = false;
    for (const EwhOperation& op : job.operations) pits = pits || op.fromBorrowPit;
    if (pits) {
        lines.push_back(Keyword(EwhSection::kSources));
        for (std::size_t i = 0; i < job.operations.size(); ++i)
            if (job.operations[i].fromBorrowPit) lines.push_back(std::to_wstring(i + 1) + L" 1");
    }
    lines.push_back(Keyword(EwhSection::kOperations));
    for (const EwhOperation& op : job.operations)
        lines.push_back(op.source + L" " + op.target + L" " + std::to_wstring(op.principle));
    lines.push_back(Keyword(EwhSection::kStructures));
    for (const BuildingRecord& b : job.structures)
        lines.push_back(Row({b.start, b.end}) + L" " + std::to_wstring(b.canCross ? 1 : 0) + L" " +
                        std::to_wstring(b.type) + L" " + std::to_wstring(b.spare ? 1 : 0));
    return lines;
}

bool WriteEwhFile(const wchar_t* path, const std::vector<std::wstring>& lines) {
    CStringArray out;
    for (const std::wstring& line : lines) out.Add(CString(line.c_str()));
    return KV::WriteStringArrayToTextFile(path, out, false) == KV::FO_OK;
}

} // namespace earthalloc
