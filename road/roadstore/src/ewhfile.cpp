// The earthwork allocation file: its sections read from lines, its words
// as numbers, pairs and ranges, and its lines written from a job.
#include "roadstore/earthalloc.h"

#include "roadstore/dltools.h"

#include "commonkit/fileutil.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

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
    {EwhSection::kStructures, L"构造物", 5},
};

const wchar_t* Keyword(EwhSection section) {
    for (const SectionKind& kind : kKinds)
        if (kind.section == section) return kind.keyword;
    return L"";
}

std::vector<std::wstring> Words(const std::wstring& line) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : line) {
        if (c == L' ' || c == L'\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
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
    return std::wcstod(word.c_str(), nullptr);
}

int EwhInteger(const std::wstring& word) {
    const long value = std::wcstol(word.c_str(), nullptr, 10);
    if (value > 2147483647L) return 2147483647;
    if (value < -2147483647L - 1) return -2147483647 - 1;
    return int(value);
}

void ReadEwhPair(const std::wstring& word, double& share, double& utilisation) {
    std::size_t first = 0;
    while (first < word.size() && word[first] == L'(') ++first;
    std::size_t last = word.size();
    while (last > first && word[last - 1] == L')') --last;
    const std::wstring text = word.substr(first, last - first);
    const std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        share = 0;
        utilisation = EwhNumber(text);
        return;
    }
    share = EwhNumber(text.substr(0, comma));
    utilisation = EwhNumber(text.substr(comma + 1));
}

bool ReadEwhRange(const std::wstring& text, double& start, double& end) {
    const std::wstring inner = DL::Trim_KuoHao(CString(text.c_str())).GetString();
    const std::size_t tilde = inner.find(L'~');
    if (tilde == std::wstring::npos) return false;
    std::wstring rest = inner.substr(tilde + 1);
    const std::size_t more = rest.find(L'~');
    if (more != std::wstring::npos) rest = rest.substr(0, more);
    start = EwhNumber(inner.substr(0, tilde));
    end = EwhNumber(rest);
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

std::vector<EwhBlock> EwhBlocks(const std::vector<std::wstring>& lines) {
    std::vector<EwhBlock> blocks;
    const SectionKind* section = nullptr;
    for (const std::wstring& line : lines) {
        if (line.empty() || line.rfind(L"//", 0) == 0 || line.rfind(L";", 0) == 0) continue;
        if (section) {
            std::vector<std::wstring> words = Words(line);
            if (words.size() == section->words) {
                blocks.back().rows.push_back(std::move(words));
                continue;
            }
        }
        section = KeywordOf(line);
        if (section) blocks.push_back(EwhBlock{section->section, {}});
    }
    return blocks;
}

bool ReadEwhFile(const wchar_t* path, std::vector<EwhBlock>& blocks) {
    std::vector<std::wstring> lines;
    if (!ReadEwhLines(path, lines) || lines.empty()) return false;
    blocks = EwhBlocks(lines);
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
