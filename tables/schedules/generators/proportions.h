// The soil and rock proportions of the subgrade earthwork table as the
// proportion dialogs of the table commands and of the report tables keep
// them: rows of 14 cell texts (start and end stake
// texts, the six class percentages 土Ⅰ to 石Ⅵ, their six utilisation rates),
// the proportion files (".ljtsf"), the user's library of recurring sets
// ("ljtsfjsb.dat") and the check of the rows before they are taken.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/ewkalloc.h"

#include "roadstore/brokenchain.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <array>
#include <vector>

namespace schedules {

inline constexpr int kProportionCells = 14;
using ProportionRow = std::array<CString, kProportionCells>;

// A ".ljtsf" file: a line a row, its cells joined by ",". Every comma splits
// (empty cells are kept); a line of 10 fields is the older form, its ninth
// field the three soil rates and its tenth the three rock rates; another
// length fills the cells from the left. False when it cannot be read.
bool ReadProportionFile(const CString& path, std::vector<ProportionRow>& rows);
// Replaces the file (through a temporary file); false when it cannot.
bool WriteProportionFile(const CString& path, const std::vector<ProportionRow>& rows);

// The library of proportion sets: the tag line "vorl60", then a set a line,
// the six percentages separated by two blanks.
class CProportionLibrary {
public:
    static constexpr const wchar_t* kTag = L"vorl60";
    // A set of six percentages.
    using Set = std::array<double, 6>;
    enum AddResult { kAdded, kKnown, kNotHundred };

    // Reads the library; a missing one is an empty library. False, the
    // library then never written, when it exists and cannot be read.
    bool Read(const CString& path);
    const CStringArray& Lines() const { return m_lines; }
    // The sets that count, from the second line on: six numbers summing to
    // 100 within 0.001.
    std::vector<Set> Sets() const;
    // Whether line `line` (from 1) is a set that counts, with its six
    // numbers as written.
    bool SetWords(INT_PTR line, CStringArray& words) const;
    // The row's six percentages (an empty cell counts as 0): kNotHundred when
    // they do not sum to 100 within 0.001, kKnown when a set within 0.001 of
    // them is there already; the tag comes first in any case.
    AddResult Add(const ProportionRow& row);
    // Writes the library (the tag alone when it is empty) through a
    // temporary file, unless it could not be read; false when that fails.
    bool Write(const CString& path) const;
    // False when the library existed and could not be read.
    bool Writable() const { return m_bWritable; }

private:
    CStringArray m_lines;
    bool m_bWritable = true;
};

// A stake as the road's tables write it ("K1+020", with a chain's letter
// "aK1+020") or as a number ("1020", "K1020") read into its continuous
// station; false when the text is no stake of the chain.
bool ReadTableStake(const CBrokenChain& chain, const CString& text, double& station);

// Refuses a stake that cannot be read (ReadTableStake), naming its row and
// column as the list shows them; then sorts the rows by their start stakes'
// continuous stations and checks them in that order; the message of the
// first fault (rows numbered from 1), or empty when every row is sound.
CString CheckProportionRows(std::vector<ProportionRow>& rows, const CBrokenChain& chain);
// The proportion record of a row: its stakes as continuous stations, then
// its twelve numbers.
EarthPro ProportionRecord(const ProportionRow& row, const CBrokenChain& chain);

// The conversion factors' settings file: "kvvrcfg.ini" of the project
// folder, copied there from the installation's "sys" folder when missing;
// "" when neither is there.
CString SoilFactorFile();
// The six factors of section "土石转换系数" (keys "一类土" … "三类石"), each
// taken only within [0.001, 10]; false, the factors as they were, without
// the settings file.
bool ReadSoilFactors(SoilFactor& factors);
// Writes the six factors (6 decimals, trailing zeros removed); false
// without the settings file or when it cannot be written.
bool WriteSoilFactors(const SoilFactor& factors);

} // namespace schedules

#pragma GCC visibility pop
