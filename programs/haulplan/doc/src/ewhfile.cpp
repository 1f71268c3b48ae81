#include "haulplan/doc/ewhfile.h"

#include "commonkit/fileutil.h"
#include "mfc/collections.h"
#include "roadstore/dltools.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <functional>

namespace haulplan {

namespace {

const wchar_t* const kSections = L"断面数据";
const wchar_t* const kEarthworks = L"土方数据";
const wchar_t* const kCompositions = L"土石比例";
const wchar_t* const kSpoilPits = L"弃土坑";
const wchar_t* const kBorrowPits = L"借土坑";
const wchar_t* const kOperations = L"操作";
const wchar_t* const kStructures = L"构造物";

// The file's numbers have three decimals: this many a metre.
constexpr double kPerMetre = 1000;

struct SectionKind {
    const wchar_t* keyword;
    std::size_t words;
};
const SectionKind kKinds[] = {{kEarthworks, 4}, {kSections, 3},  {kCompositions, 8}, {kSpoilPits, 3},
                              {kBorrowPits, 3}, {kOperations, 3}, {kStructures, 5}};

std::wstring Format(const wchar_t* format, double value) {
    wchar_t text[512];
    std::swprintf(text, sizeof text / sizeof text[0], format, value);
    return text;
}

std::wstring Number(double value) {
    return Format(L"%.3f", value);
}

std::wstring Row(std::initializer_list<double> values) {
    std::wstring row;
    for (double v : values) {
        if (!row.empty()) row += L' ';
        row += Number(v);
    }
    return row;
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

// The leading numeric part of the word, 0 when it begins with none.
double ToNumber(const std::wstring& word) {
    return std::wcstod(word.c_str(), nullptr);
}

int ToInteger(const std::wstring& word) {
    const long value = std::wcstol(word.c_str(), nullptr, 10);
    if (value > 2147483647L) return 2147483647;
    if (value < -2147483647L - 1) return -2147483647 - 1;
    return int(value);
}

// "(a,b)": leading "(" and trailing ")" removed; without a comma a is 0.
void ReadPair(std::wstring text, double& a, double& b) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == L'(') ++first;
    std::size_t last = text.size();
    while (last > first && text[last - 1] == L')') --last;
    text = text.substr(first, last - first);
    const std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        a = 0;
        b = ToNumber(text);
        return;
    }
    a = ToNumber(text.substr(0, comma));
    b = ToNumber(text.substr(comma + 1));
}

// A range text "(start~end)": false unless it gives two parts.
bool ReadRange(const std::wstring& text, double& start, double& end) {
    const std::wstring inner = DL::Trim_KuoHao(CString(text.c_str())).GetString();
    const std::size_t tilde = inner.find(L'~');
    if (tilde == std::wstring::npos) return false;
    start = ToNumber(inner.substr(0, tilde));
    std::wstring rest = inner.substr(tilde + 1);
    const std::size_t more = rest.find(L'~');
    if (more != std::wstring::npos) rest = rest.substr(0, more);
    end = ToNumber(rest);
    return true;
}

const SectionKind* KeywordOf(const std::wstring& line) {
    const std::vector<std::wstring> words = Words(line);
    if (words.size() != 1) return nullptr;
    const CString word(words[0].c_str());
    for (const SectionKind& kind : kKinds)
        if (word.CompareNoCase(kind.keyword) == 0) return &kind;
    return nullptr;
}

// Applies the sections to the model as each ends.
class Loader {
public:
    explicit Loader(CAllocationManager& model) : m_model(model) {}

    void Apply(const std::wstring& keyword, const std::vector<std::vector<std::wstring>>& rows) {
        if (keyword == kEarthworks) return Earthworks(rows);
        if (keyword == kSections) return Sections(rows);
        if (keyword == kCompositions) return Compositions(rows);
        // What follows works on the diagram: earthworks read so far without
        // their compositions are drawn first.
        DrawPending();
        if (keyword == kSpoilPits || keyword == kBorrowPits) {
            for (const auto& r : rows) {
                // The pit stands at the middle, kept to the file's three
                // decimals so that the range written again reads back alike.
                const double middle = std::round((ToNumber(r[0]) + ToNumber(r[1])) / 2 * kPerMetre) / kPerMetre;
                if (keyword == kSpoilPits)
                    m_model.DefineSpoilPit(middle, ToNumber(r[2]));
                else
                    m_model.DefineBorrowPit(middle, ToNumber(r[2]));
            }
        } else if (keyword == kOperations) {
            Operations(rows);
        } else if (keyword == kStructures) {
            std::vector<BuildingRecord> buildings;
            for (const auto& r : rows)
                buildings.push_back({ToNumber(r[0]), ToNumber(r[1]), ToInteger(r[2]) != 0, ToInteger(r[3]),
                                     ToInteger(r[4]) != 0});
            m_model.SetBuildings(buildings);
        }
    }

    void Finish() { DrawPending(); }
    int Skipped() const { return m_skipped; }

private:
    void Earthworks(const std::vector<std::vector<std::wstring>>& rows) {
        for (const auto& r : rows) {
            StakeAllocationRecord record;
            record.start = ToNumber(r[0]);
            record.end = ToNumber(r[1]);
            record.availableCut = record.totalCut = ToNumber(r[2]);
            record.fillNeeded = record.totalFill = ToNumber(r[3]);
            record.SplitTotalCut();
            m_working.push_back(record);
        }
        m_pending = !m_working.empty();
    }

    void Sections(const std::vector<std::vector<std::wstring>>& rows) {
        // The empty job's section: nothing to load, and no diagram to make
        // (a diagram would bring its default composition with it).
        if (rows.empty()) return;
        std::vector<SectionAreaRow> sections;
        for (const auto& r : rows) sections.push_back({ToNumber(r[0]), ToNumber(r[1]), ToNumber(r[2])});
        m_model.LoadSections(sections);
        m_working = m_model.GetStakeRecords();
        m_pending = false;
    }

    void Compositions(const std::vector<std::vector<std::wstring>>& rows) {
        // No range: the records keep their compositions (and the diagram,
        // when one is made, its default range).
        if (rows.empty()) return DrawPending();
        std::vector<CompositionRange> ranges;
        for (const auto& r : rows) {
            CompositionRange range;
            range.start = ToNumber(r[0]);
            range.end = ToNumber(r[1]);
            for (int k = 0; k < 6; ++k) ReadPair(r[std::size_t(2 + k)], range.pair[k][0], range.pair[k][1]);
            ranges.push_back(range);
        }
        for (StakeAllocationRecord& record : m_working) {
            const double m = record.Middle();
            for (const CompositionRange& range : ranges) {
                if (!(range.start < m && m < range.end)) continue;
                for (int k = 0; k < 6; ++k) {
                    record.composition[k] = range.pair[k][0];
                    record.utilisation[k] = range.pair[k][1];
                }
                break;
            }
            record.SplitTotalCut();
        }
        m_model.BuildScene(m_working);
        m_model.SetCompositionRanges(ranges);
        m_pending = false;
    }

    void Operations(const std::vector<std::vector<std::wstring>>& rows) {
        for (const auto& r : rows) {
            double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
            if (!ReadRange(r[0], s0, s1) || !ReadRange(r[1], t0, t1) || !m_model.HasSource(s0, s1) ||
                !m_model.HasTarget(t0, t1)) {
                ++m_skipped;
                continue;
            }
            m_model.ReplayAllocation(s0, s1, t0, t1, ToInteger(r[2]));
        }
    }

    void DrawPending() {
        if (!m_pending) return;
        m_model.BuildScene(m_working);
        m_pending = false;
    }

    CAllocationManager& m_model;
    std::vector<StakeAllocationRecord> m_working;
    bool m_pending = false;
    int m_skipped = 0;
};

} // namespace

std::vector<std::wstring> EwhLines(const CAllocationManager& model) {
    std::vector<std::wstring> lines;
    const auto sections = model.GetSectionRows();
    const auto records = model.GetStakeRecords();
    if (!sections.empty() || records.empty()) {
        lines.push_back(kSections);
        for (const SectionAreaRow& r : sections) lines.push_back(Row({r.stake, r.cutArea, r.fillArea}));
    } else {
        lines.push_back(kEarthworks);
        for (const StakeAllocationRecord& r : records)
            lines.push_back(Row({r.start, r.end, r.availableCut, r.fillNeeded}));
    }
    lines.push_back(kCompositions);
    for (const CompositionRange& range : model.GetCompositionRanges()) {
        std::wstring row = Row({range.start, range.end});
        for (int k = 0; k < 6; ++k)
            row += L" (" + Number(range.pair[k][0]) + L"," + Number(range.pair[k][1]) + L")";
        lines.push_back(row);
    }
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    model.GetSpoilPits(pits, capacities);
    lines.push_back(kSpoilPits);
    for (std::size_t i = 0; i < pits.size(); ++i) lines.push_back(Row({pits[i].start, pits[i].end, capacities[i]}));
    model.GetBorrowPits(pits, capacities);
    lines.push_back(kBorrowPits);
    for (std::size_t i = 0; i < pits.size(); ++i) lines.push_back(Row({pits[i].start, pits[i].end, capacities[i]}));
    lines.push_back(kOperations);
    for (const HaulRecord& h : model.GetHaulRecords())
        lines.push_back(h.source + L" " + h.target + L" " + std::to_wstring(h.principle));
    lines.push_back(kStructures);
    for (const BuildingRecord& b : model.GetBuildings())
        lines.push_back(Row({b.start, b.end}) + L" " + std::to_wstring(b.canCross ? 1 : 0) + L" " +
                        std::to_wstring(b.type) + L" " + std::to_wstring(b.spare ? 1 : 0));
    return lines;
}

EwhLoad ApplyEwhLines(const std::vector<std::wstring>& lines, CAllocationManager& model) {
    Loader loader(model);
    const SectionKind* section = nullptr;
    std::vector<std::vector<std::wstring>> rows;
    auto close = [&] {
        if (section) loader.Apply(section->keyword, rows);
        section = nullptr;
        rows.clear();
    };
    for (const std::wstring& line : lines) {
        if (line.empty() || line.rfind(L"//", 0) == 0 || line.rfind(L";", 0) == 0) continue;
        if (section) {
            std::vector<std::wstring> words = Words(line);
            if (words.size() == section->words) {
                rows.push_back(std::move(words));
                continue;
            }
            close();
        }
        section = KeywordOf(line);
    }
    close();
    loader.Finish();
    return EwhLoad{loader.Skipped()};
}

bool ReadEwhLines(const wchar_t* path, std::vector<std::wstring>& lines) {
    CStringArray read;
    if (KV::ReadTextFileToStringArray(path, read, true, nullptr, nullptr) != 0) return false;
    lines.clear();
    for (INT_PTR i = 0; i < read.GetSize(); ++i) lines.emplace_back(read[i].GetString());
    return true;
}

bool WriteEwhFile(const wchar_t* path, const CAllocationManager& model) {
    CStringArray lines;
    for (const std::wstring& line : EwhLines(model)) lines.Add(CString(line.c_str()));
    return KV::WriteStringArrayToTextFile(path, lines, false) == 0;
}

} // namespace haulplan
