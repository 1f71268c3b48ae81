// The earthwork allocation file (".ewh"): the input is written as a file,
// read by the file reader and applied to an empty job. Nothing may crash or
// leak. The job's structures and section rows are those of the file (the
// last section of each kind, as the job takes them). The job is saved and
// the saved file read again: it holds what the job held, section by section
// and value by value at the file's three decimals, the operations included.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "haulplan/doc/ewhfile.h"

#include "roadstore/earthalloc.h"

#include "base/codepage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using earthalloc::EwhBlock;
using earthalloc::EwhSection;
using Rows = std::vector<std::vector<std::wstring>>;

const std::string& Dir() {
    static const fuzzscratch::Folder dir("haulplan_ewh");
    return dir.Path();
}

std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Text(const std::vector<std::wstring>& lines) {
    std::string text;
    for (const std::wstring& line : lines)
        text += platform::WideToAnsi(line) + "\r\n";
    return text;
}

[[noreturn]] void Fail(const std::string& input) {
    fuzzseeds::Dump("input.ewh", input);
    fuzzseeds::Dump("saved.ewh", Bytes(Dir() + "/saved.ewh"));
    std::abort();
}

// A value as the file writes it.
std::wstring Decimals(double value) {
    wchar_t text[512];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.3f", value);
    return text;
}

// A word of the file read as the reader reads it, written again.
std::wstring Word(const std::wstring& word) {
    return Decimals(earthalloc::EwhNumber(word));
}

// The rows of the last section of a kind (none when there is none).
Rows Last(const std::vector<EwhBlock>& blocks, EwhSection section, bool nonEmpty = false) {
    Rows rows;
    for (const EwhBlock& block : blocks)
        if (block.section == section && (!nonEmpty || !block.rows.empty())) rows = block.rows;
    return rows;
}

// The rows of every section of a kind, in file order.
Rows All(const std::vector<EwhBlock>& blocks, EwhSection section) {
    Rows rows;
    for (const EwhBlock& block : blocks)
        if (block.section == section) rows.insert(rows.end(), block.rows.begin(), block.rows.end());
    return rows;
}

using Table = std::vector<std::vector<std::wstring>>;

Table SectionTable(const std::vector<SectionAreaRow>& rows) {
    Table table;
    for (const SectionAreaRow& r : rows)
        table.push_back({Decimals(r.stake), Decimals(r.cutArea), Decimals(r.fillArea)});
    return table;
}

Table StructureTable(const std::vector<BuildingRecord>& rows) {
    Table table;
    for (const BuildingRecord& b : rows)
        table.push_back({Decimals(b.start), Decimals(b.end), std::to_wstring(b.canCross ? 1 : 0),
                         std::to_wstring(b.type), std::to_wstring(b.spare ? 1 : 0)});
    return table;
}

Table CompositionTable(const std::vector<CompositionRange>& ranges) {
    Table table;
    for (const CompositionRange& range : ranges) {
        std::vector<std::wstring> row = {Decimals(range.start), Decimals(range.end)};
        for (const auto& pair : range.pair) {
            row.push_back(Decimals(pair[0]));
            row.push_back(Decimals(pair[1]));
        }
        table.push_back(row);
    }
    return table;
}

Table PitTable(const CAllocationManager& model, bool spoil) {
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    if (spoil)
        model.GetSpoilPits(pits, capacities);
    else
        model.GetBorrowPits(pits, capacities);
    Table table;
    for (std::size_t i = 0; i < pits.size(); ++i)
        table.push_back({Decimals(pits[i].start), Decimals(pits[i].end), Decimals(capacities[i])});
    return table;
}

// Rows of the file with their numbers as the reader reads them.
Table FileTable(const Rows& rows) {
    Table table;
    for (const auto& r : rows) {
        std::vector<std::wstring> row;
        for (const std::wstring& word : r)
            row.push_back(Word(word));
        table.push_back(row);
    }
    return table;
}

// Structure rows as the reader reads them: the range, the two flags (any
// number but 0 is set) and the type.
Table FileStructures(const Rows& rows) {
    Table table;
    for (const auto& r : rows)
        table.push_back({Word(r[0]), Word(r[1]), std::to_wstring(earthalloc::EwhInteger(r[2]) != 0 ? 1 : 0),
                         std::to_wstring(earthalloc::EwhInteger(r[3])),
                         std::to_wstring(earthalloc::EwhInteger(r[4]) != 0 ? 1 : 0)});
    return table;
}

Table FileCompositions(const Rows& rows) {
    std::vector<CompositionRange> ranges;
    for (const auto& r : rows)
        ranges.push_back(earthalloc::EwhCompositionRow(r));
    return CompositionTable(ranges);
}

} // namespace

// Jobs as the writer writes them: sections, a composition, pits, an
// operation and a structure; earthworks with a haul between them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    CDbDatabase scene;
    CAllocationManager model(&scene);
    model.LoadSections({{500000, 10, 0}, {500020, 20, 5}, {500050, 0, 15}});
    model.DefineSpoilPit(501200, 5000);
    model.DefineBorrowPit(499000, 800);
    model.SetBuildings({{500030, 500040, false, 0, false}});
    model.ReplayAllocation(500000, 500020, 500020, 500050, 0);
    fuzzseeds::Write("job.ewh", Text(haulplan::EwhLines(model)));
    // A job of earthworks without sections, one haul made between them.
    CDbDatabase other;
    CAllocationManager hauled(&other);
    StakeAllocationRecord cut, fill;
    cut.start = 1000;
    cut.end = fill.start = 1020;
    fill.end = 1040;
    cut.availableCut = cut.totalCut = 100;
    fill.fillNeeded = fill.totalFill = 50;
    cut.SplitTotalCut();
    fill.SplitTotalCut();
    hauled.BuildScene({cut, fill});
    hauled.ReplayAllocation(1000, 1020, 1020, 1040, 0);
    fuzzseeds::Write("hauled.ewh", Text(haulplan::EwhLines(hauled)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string in = Dir() + "/input.ewh", saved = Dir() + "/saved.ewh";
    std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
    std::vector<std::wstring> lines;
    if (!earthalloc::ReadEwhLines(Wide(in).c_str(), lines)) return 0;
    const std::vector<EwhBlock> read = earthalloc::EwhBlocks(lines);

    CDbDatabase scene;
    CAllocationManager model(&scene);
    haulplan::ApplyEwhLines(lines, model);

    // The job holds the file's structures and its section rows.
    if (StructureTable(model.GetBuildings()) != FileStructures(Last(read, EwhSection::kStructures))) Fail(input);
    if (SectionTable(model.GetSectionRows()) != FileTable(Last(read, EwhSection::kSections, true))) Fail(input);

    // The save reads back as the job.
    if (!haulplan::WriteEwhFile(Wide(saved).c_str(), model)) Fail(input);
    std::vector<EwhBlock> back;
    if (!earthalloc::ReadEwhFile(Wide(saved).c_str(), back)) Fail(input);
    if (SectionTable(model.GetSectionRows()) != FileTable(All(back, EwhSection::kSections))) Fail(input);
    if (model.GetSectionRows().empty()) {
        Table earthworks;
        for (const StakeAllocationRecord& r : model.GetStakeRecords())
            earthworks.push_back({Decimals(r.start), Decimals(r.end), Decimals(r.availableCut), Decimals(r.fillNeeded)});
        if (earthworks != FileTable(All(back, EwhSection::kEarthworks))) Fail(input);
    }
    if (CompositionTable(model.GetCompositionRanges()) != FileCompositions(All(back, EwhSection::kCompositions)))
        Fail(input);
    if (PitTable(model, true) != FileTable(All(back, EwhSection::kSpoilPits))) Fail(input);
    if (PitTable(model, false) != FileTable(All(back, EwhSection::kBorrowPits))) Fail(input);
    Table operations;
    for (const HaulRecord& h : model.GetHaulRecords())
        operations.push_back({h.source, h.target, std::to_wstring(h.principle)});
    Table operationsBack;
    for (const auto& r : All(back, EwhSection::kOperations))
        operationsBack.push_back({r[0], r[1], std::to_wstring(earthalloc::EwhInteger(r[2]))});
    if (operations != operationsBack) Fail(input);
    if (StructureTable(model.GetBuildings()) != FileStructures(All(back, EwhSection::kStructures))) Fail(input);
    return 0;
}
