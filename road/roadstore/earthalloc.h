// The earthwork allocation shared by the allocation program and the table
// modules: the conversion factors of the six soil and rock classes, the
// allocation record with its class split, yields and takings, and the
// earthwork allocation file (".ewh", "土石方调配文件(*.ewh)") that the
// program writes and both read.
//
// The six classes are numbered 1 to 6 in the order I 松土, II 普通土, III 硬土,
// IV 软石, V 次坚石, VI 坚石; classes 1 to 3 are soil, 4 to 6 rock. A factor is
// the natural (cut) volume of its class that makes one unit of compacted
// fill; the soil loss applies to classes 1 to 3, the rock loss to 4 to 6.
// Stakes and lengths are metres, volumes cubic metres, percentages 0 to 100,
// all held as doubles so that stakes a millimetre apart stay apart on long
// roads.
//
// The file: text in the ANSI code page, one record a line, CR LF ends (LF
// and a UTF-8 byte-order mark are read alike), values separated by blanks,
// every number "%.3f". A section is a line of one keyword followed by its
// rows, each of the section's word count:
//   断面数据 3 (stake, cut area, fill area) | 土方数据 4 (start, end, cut, fill)
//   土石比例 8 (start, end, six "(share,utilisation)")
//   弃土坑 3, 借土坑 3 (start, end, capacity; the pit stands at the middle)
//   操作 3 ("(start~end)" source, target, principle)
//   构造物 5 (start, end, crossable 0/1, type, spare 0/1)
//   转换系数 8 (six conversion factors, soil loss, rock loss), written only
//     when they are not the defaults
//   调配来源 2 (number of an "操作" row counted from 1, 1 when that row's
//     source is the borrow pit and not the road's segment of the same range)
// The last two come before "操作"; a reader that knows neither passes over
// them (a line of one unknown word outside a section, then rows outside
// any section). A file without "转换系数" has the default factors.
// Reading drops empty lines and lines beginning "//" or ";", matches
// keywords in any case, ends a section at the first line of another word
// count (which is examined again) and hands the sections on in file order.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <string>
#include <vector>

namespace earthalloc {

inline constexpr int kClasses = 6;
inline constexpr int kFactorValues = 8;
// The conversion factors of classes 1 to 6, then the soil and the rock loss
// percentage, as a new job and the settings start with.
inline constexpr double kDefaultFactors[kFactorValues] = {1.23, 1.16, 1.09, 0.92, 0.92, 0.92, 0.0, 0.0};
// The share of each class in the cut (percent) where nothing else is given.
inline constexpr double kDefaultComposition[kClasses] = {10, 10, 15, 15, 20, 30};
// The usable percentage of a class where nothing else is given.
inline constexpr double kFullUse = 100;
// The smallest conversion factor a dialog or the settings take.
inline constexpr double kLeastFactor = 0.001;
// The class names, classes 1 to 6.
inline constexpr const wchar_t* kClassNames[kClasses] = {L"松土", L"普通土", L"硬土", L"软石", L"次坚石", L"坚石"};

inline bool IsClass(int cls) {
    return cls >= 1 && cls <= kClasses;
}
inline bool IsRockClass(int cls) {
    return cls >= 4;
}

// The default factor of a value (0 to 7) as its settings text ("1.23").
std::wstring DefaultFactorText(int index);
// A factor text a dialog accepts: a number, trailing blanks allowed,
// within [least, most].
bool ReadFactorText(const wchar_t* text, double least, double most, double& value);

// The conversion factors: classes 1 to 6, then the soil and the rock loss
// percentage.
struct Factors {
    double m_value[kFactorValues] = {kDefaultFactors[0], kDefaultFactors[1], kDefaultFactors[2], kDefaultFactors[3],
                                     kDefaultFactors[4], kDefaultFactors[5], kDefaultFactors[6], kDefaultFactors[7]};

    // 0 outside classes 1 to 6.
    double Factor(int cls) const { return IsClass(cls) ? m_value[cls - 1] : 0.0; }
    // The loss percentage that applies to the class (soil or rock).
    double Loss(int cls) const { return IsRockClass(cls) ? m_value[7] : m_value[6]; }
};

// One stretch between two stakes, or one pit, as the allocation sees it.
struct Record {
    double start = 0;
    double end = 0;
    double composition[kClasses] = {kDefaultComposition[0], kDefaultComposition[1], kDefaultComposition[2],
                                    kDefaultComposition[3], kDefaultComposition[4], kDefaultComposition[5]};
    double utilisation[kClasses] = {kFullUse, kFullUse, kFullUse, kFullUse, kFullUse, kFullUse};
    double classVolume[kClasses] = {0, 0, 0, 0, 0, 0}; // natural volume still held
    double availableCut = 0; // natural cut still to allocate
    double fillNeeded = 0;   // compacted fill still to supply (a spoil pit's free capacity)
    double totalCut = 0;     // as loaded; a borrow pit: its volume
    double totalFill = 0;    // as loaded; a spoil pit: its capacity

    double Middle() const { return (start + end) / 2; }

    // The compacted fill the class's remaining volume gives: usable share ×
    // volume × (100 − loss) / 100 / factor; 0 for a factor of 0 or less and
    // for a class outside 1 to 6.
    double UsableFill(int cls, const Factors& factors) const;
    double TotalUsableFill(const Factors& factors) const;
    // The natural volume of the class that gives `fill`; 0 for a class
    // outside 1 to 6 or one that gives no fill.
    double NaturalVolumeFor(double fill, int cls, const Factors& factors) const;
    // Each class volume = composition × total cut / 100 (the available cut
    // is left alone).
    void SplitTotalCut();
    // Class 1 to 6; 0 (and no change) outside.
    double GetClassVolume(int cls) const;
    void SetClassVolume(int cls, double volume);
    double SumOfClassVolumes() const;

    // The natural volume of the class fit for fill (its utilisation share).
    double FitVolume(int cls) const;

    // Takes `fill` of compacted fill class by class from class I (a class
    // yielding nothing is passed), the last class in part; only the fit
    // share of a class is taken (its unfit share stays in the class, whose
    // utilisation then is the fit share of what is left). What is taken
    // leaves the available cut and goes to the soil or the rock sum.
    // Answers the class volume left in the last class touched, 0 when the
    // classes ran out.
    double TakeInClassOrder(double fill, const Factors& factors, double& soil, double& rock);
    // Covers the target's fill needed from this record: all of it when this
    // record yields enough; else the fit share of every class that yields
    // anything is taken, the available cut becomes what is left (unfit
    // shares, classes yielding nothing: cut only a spoil pit can take) and
    // the target keeps what is still lacking.
    void TransferTo(Record& target, const Factors& factors, double& soil, double& rock);
    // Serves the target from one class only: all it lacks when the class
    // yields that much (the class keeps the rest), else the whole class.
    // `taken` is the natural volume used; nothing happens (and `taken` is
    // left alone) when the target lacks nothing or the class yields
    // nothing. The available cut is the caller's to recount.
    void TakeClassTo(Record& target, int cls, const Factors& factors, double& taken);
    // Places this record's cut in a spoil pit, natural volume for natural
    // volume (the pit's fill needed is its free room), class by class from
    // class I, fit for fill or not; the available cut becomes what is left.
    void WasteTo(Record& pit, double& soil, double& rock);
    // The same from one class only; `taken` as in TakeClassTo, the available
    // cut the caller's to recount.
    void WasteClassTo(Record& pit, int cls, double& taken);

private:
    // The class keeps its unfit volume and `fit` of fit volume.
    void KeepInClass(int cls, double unfit, double fit);
};

// Both ends of the two ranges are the same stakes (road::kSameStake).
bool SameRange(double start1, double end1, double start2, double end2);

// ---------------------------------------------------------------------------
// The earthwork allocation file.

// The sections, in the order the program writes them.
enum class EwhSection {
    kSections,
    kEarthworks,
    kCompositions,
    kSpoilPits,
    kBorrowPits,
    kOperations,
    kStructures,
    kFactors,
    kSources
};

// One section as read: its rows, each of the section's word count, and the
// file's line number (from 1) of each row.
struct EwhBlock {
    EwhSection section = EwhSection::kSections;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<int> lines;
};

// What a read found wrong with a file.
struct EwhDamage {
    // The last line of a file that ends before its last section ("构造物")
    // or in the middle of a row; 0 when the file is whole.
    int endsAtLine = 0;
    // The first row with a word that is no number where the row needs one
    // (that word in `badWord`), a negative area, volume or capacity,
    // factors out of their range, or a word count that is not its
    // section's (but for a last line shorter than a row, where the file was
    // cut); 0 when there is none. Its text in `badRow`.
    int badLine = 0;
    std::wstring badRow;
    std::wstring badWord;
    // For a row of the wrong word count: its count, its section's keyword
    // and the section's count; 0 and empty otherwise.
    std::size_t rowWords = 0;
    std::wstring section;
    std::size_t sectionWords = 0;
    // The lines before the first keyword (a misspelt first keyword, a row
    // before it), every one, the first of them `badLine`; empty when the
    // file begins with a keyword.
    std::vector<int> strayLines;
};
// What a reader tells of a damaged file at `path`: the row it refuses (its
// line, what is wrong, the row's text after a line break), or for a file
// cut short where it stops; empty for a whole file.
std::wstring EwhDamageText(const std::wstring& path, const EwhDamage& damage);

// The lines of a file as the reader takes them (trimmed, empty and comment
// lines dropped); false when it cannot be read.
bool ReadEwhLines(const wchar_t* path, std::vector<std::wstring>& lines);
// The sections of the lines, in file order.
std::vector<EwhBlock> EwhBlocks(const std::vector<std::wstring>& lines);
// The sections of a file; false when it cannot be read or has no line.
// With `damage`, also what is wrong with it (the blocks are all the same).
bool ReadEwhFile(const wchar_t* path, std::vector<EwhBlock>& blocks, EwhDamage* damage = nullptr);
// The factors of a "转换系数" row; false (and `factors` left alone) when a
// factor is below kLeastFactor or a loss outside 0 to 100.
bool ReadEwhFactors(const std::vector<std::wstring>& row, Factors& factors);

// The value of a word by the row rule (KV::ReadPlainNumber), 0 for a word
// that is no plain number (a file read with `damage` names the rows whose
// words are no numbers, so that a reader refuses them before it takes
// their values).
double EwhNumber(const std::wstring& word);
// The value of a whole-number word by the same rule (clamped to int), 0 for
// any other word.
int EwhInteger(const std::wstring& word);
// One "(share,utilisation)" word: leading "(" and trailing ")" removed, the
// text before the first comma is the share and the text after it the
// utilisation; a word without a comma is a share of 0 and the utilisation
// of its whole text. An empty part reads as 0, as any word without a number.
void ReadEwhPair(const std::wstring& word, double& share, double& utilisation);
// A range text "(start~end)": blanks and brackets trimmed, split at "~";
// false unless it gives two parts that are plain numbers (the row rule),
// `start` and `end` then untouched.
bool ReadEwhRange(const std::wstring& text, double& start, double& end);

} // namespace earthalloc

// One cross-section: its stake and its cut and fill areas.
struct SectionAreaRow {
    double stake = 0;
    double cutArea = 0;
    double fillArea = 0;
};

// The soil and rock composition over a stake range: for each class the pair
// (composition percent, utilisation percent).
struct CompositionRange {
    double start = 0;
    double end = 0;
    double pair[6][2] = {{10, 100}, {10, 100}, {15, 100}, {15, 100}, {20, 100}, {30, 100}};
};

// A structure on the road: type 0 bridge (桥梁), 1 culvert (涵洞).
struct BuildingRecord {
    double start = 0;
    double end = 0;
    bool canCross = false;
    int type = 0;
    bool spare = false;
};

namespace earthalloc {

// A "土石比例" row: its range and its six pairs, each word read as
// ReadEwhPair reads it (a word without a comma is a share of 0 and the
// utilisation of its whole text; an empty part reads as 0). A row of fewer
// than eight words keeps the default range and pairs.
CompositionRange EwhCompositionRow(const std::vector<std::wstring>& row);

// A pit as the file holds it: its range (the pit stands at the middle) and
// its capacity.
struct EwhPit {
    double start = 0;
    double end = 0;
    double capacity = 0;
};

// One logged operation: the source and target range texts "(%.3f~%.3f)"
// and the principle.
struct EwhOperation {
    std::wstring source;
    std::wstring target;
    int principle = 0;
    // The source is the borrow pit of the range, which a segment of the
    // road shares (written in "调配来源").
    bool fromBorrowPit = false;
};

// A job as the file holds it, in the order written.
struct EwhJob {
    std::vector<SectionAreaRow> sections;
    // Written as "土方数据" (start, end, available cut, fill needed) only
    // when there is no section row.
    std::vector<Record> earthworks;
    std::vector<CompositionRange> compositions;
    std::vector<EwhPit> spoilPits;
    std::vector<EwhPit> borrowPits;
    std::vector<EwhOperation> operations;
    std::vector<BuildingRecord> structures;
    // Written as "转换系数" when they are not the defaults.
    Factors factors;
};

// "(%.3f~%.3f)" of a range.
std::wstring EwhRangeText(double start, double end);
// The lines of the job's file, in the order written.
std::vector<std::wstring> EwhLines(const EwhJob& job);
// Writes the lines through a temporary file renamed over the old one; false
// (the old file kept) when it cannot be written.
bool WriteEwhFile(const wchar_t* path, const std::vector<std::wstring>& lines);

} // namespace earthalloc

#pragma GCC visibility pop
