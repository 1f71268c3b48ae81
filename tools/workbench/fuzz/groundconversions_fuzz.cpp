// The wizard's ground-file conversions on any files. The first byte picks
// the program (0 HintCAD, 1 the institute, 2 EICAD); the rest are its source
// files in the wizard's order, cut at lines "@@". Nothing may crash, hang or
// leak. A conversion that answers false has listed nothing and written
// nothing. One that answers true has listed files the suite's readers take,
// and what they hold is checked against the source, read here on its own:
// in sources of plain text, every readable line of the institute's .zdx and
// of EICAD's .dmx whose stake rises past the point before it is a point of
// the .bgz, in order, at its decimals (and no other point is there); every
// readable line of EICAD's .sqx is a grade point of the .bgs (radius 0 when
// the line has none), and no other; every section of HintCAD's .hdm whose
// stake is a stake and whose sides are pairs of numbers is a section of the
// .bghn, in order, unless the .dmx gave its own ground point on a line the
// ground line reader refused (and on no other line) or its ground line does
// not reach it, and every other one is named as left out; every section
// of EICAD's .hdx (a stake line, then
// its two side lines, walked here line by line) is a section of the .bghn,
// in order, with the ground line's elevation at its stake as the centre, or
// is named in the message that lists the sections left out: one whose side
// lines are not pairs of numbers, that the file ends inside, or whose own
// ground point the .dmx gave on a line it refused (and on no other line),
// always is, and every faulty side line is listed in the .hdx log by its
// line number.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "workbench/wizard/dtmanager.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/groundmodel.h"
#include "roadstore/roadtol.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The input being run, written into FUZZ_DUMP by a failed check.
std::string g_input;

[[noreturn]] void Fail() {
    fuzzseeds::Dump("input", g_input);
    std::abort();
}

const std::string& Dir() {
    static const fuzzscratch::Folder dir("groundconversions_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

// The input's files: the text cut at each line "@@".
std::vector<std::string> Files(const std::string& text) {
    std::vector<std::string> files(1);
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line == "@@" || line == "@@\r") {
            files.emplace_back();
        } else {
            files.back() += line;
            if (end != std::string::npos) files.back() += '\n';
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return files;
}

// The listed file read by its reader: a .bgz of at least one point, ground
// sections, a .bgs of at least one grade point.
void CheckReads(const std::string& native) {
    const std::string ext = fs::path(native).extension().string();
    CBrokenChain none;
    if (ext == ".bgz") {
        ZDM::CZdmZrgFile ground;
        if (!ground.Read(Wide(native), &none) || ground.groundPoints.GetSize() == 0) Fail();
    } else if (ext == ".bghn") {
        Bghn::HDMDataArray sections;
        if (!sections.InitFromBghnFile(Wide(native), &none)) Fail();
    } else if (ext == ".bgs") {
        ZDM::CZdmSjgFile grades;
        if (!grades.Read(Wide(native), &none) || grades.gradePoints.GetSize() == 0) Fail();
    } else {
        Fail(); // a kind no conversion writes
    }
}

// ---- the source, read here on its own ----


// Whether a source file is plain text: printable ASCII, blanks, tabs and
// line ends only. The source is checked against what the conversion wrote
// only then; other bytes (zero bytes, control characters, a byte-order mark,
// GBK) are the text reader's to decode and its own tests'.
bool PlainText(const std::string& text) {
    for (const char c : text)
        if (!((c >= ' ' && c <= '~') || c == '\t' || c == '\r' || c == '\n')) return false;
    return true;
}

// Where the line from `at` ends, as the suite's text reader ends it (LF, CR
// LF or a CR alone; the text's end), and in `next` where the next one
// starts.
std::size_t LineEnd(const std::string& text, std::size_t at, std::size_t& next) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    next = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    return end;
}

// The lines of a source file as the suite's text reader takes them: cut at
// its line ends, trimmed of its blanks, empty ones dropped (and, with
// `comments`, those that begin "//" or ";").
std::vector<std::string> SourceLines(const std::string& text, bool comments) {
    const char* const blanks = " \t\r\n";
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t next = 0;
        const std::size_t end = LineEnd(text, at, next);
        std::string line = text.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(blanks);
        if (first != std::string::npos) {
            line = line.substr(first, line.find_last_not_of(blanks) - first + 1);
            if (!comments || (line.rfind("//", 0) != 0 && line.rfind(";", 0) != 0)) lines.push_back(line);
        }
        at = next;
    }
    return lines;
}

// The words of a line between runs of blanks (with `tabs`, of blanks,
// tabs and carriage returns).
std::vector<std::string> Words(const std::string& line, bool tabs) {
    const auto Blank = [tabs](char c) { return c == ' ' || (tabs && (c == '\t' || c == '\r')); };
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && Blank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !Blank(line[j]))
            ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// A plain number: a sign, digits with one point at most, at least one digit,
// and finite.
bool Number(const std::string& word, double& value) {
    std::size_t i = word.size() > 0 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    int digits = 0, points = 0;
    for (; i < word.size(); ++i) {
        if (word[i] >= '0' && word[i] <= '9')
            ++digits;
        else if (word[i] == '.')
            ++points;
        else
            return false;
    }
    if (digits == 0 || points > 1) return false;
    value = std::strtod(word.c_str(), nullptr);
    return std::isfinite(value);
}

// A plain stake: a number within the stakes a road has.
bool PlainStake(const std::string& word, double& value) {
    return Number(word, value) && std::fabs(value) <= road::kMostStake;
}

// A real number as stake texts write one: a plain number, or one with an
// exponent.
bool RealNumber(const std::string& word, double& value) {
    std::size_t i = word.size() > 0 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    const auto digitsFrom = [&](std::size_t& at) {
        const std::size_t from = at;
        while (at < word.size() && word[at] >= '0' && word[at] <= '9')
            ++at;
        return at - from;
    };
    std::size_t digits = digitsFrom(i);
    if (i < word.size() && word[i] == '.') digits += digitsFrom(++i);
    if (digits == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digitsFrom(i) == 0) return false;
    }
    if (i != word.size()) return false;
    value = std::strtod(word.c_str(), nullptr);
    return std::isfinite(value);
}

// An EICAD stake without broken chains: a plain number, or a stake text of
// the chains' form (a real number, with a chain's lowercase letter before
// it: "b1250.5", "-a12.5", "a-12.5"), within the stakes a road has.
bool Stake(const std::string& word, double& value) {
    if (PlainStake(word, value)) return true;
    std::string number = word;
    if (!RealNumber(word, value)) {
        if (word.size() < 2) return false;
        char letter = word[0];
        number = word.substr(1);
        if (letter == '-') {
            letter = number[0];
            number = "-" + number.substr(1);
        }
        if (letter < 'a' || letter > 'z' || !RealNumber(number, value)) return false;
    }
    return std::fabs(value) <= road::kMostStake;
}

struct GroundPoint {
    double stake, elevation;
};

// The .bgz the conversion listed holds exactly these points, in order.
void CheckGroundLine(const std::string& native, const std::vector<GroundPoint>& expected) {
    ZDM::CZdmZrgFile ground;
    CBrokenChain none;
    if (!ground.Read(Wide(native), &none)) Fail();
    if (ground.groundPoints.GetSize() != static_cast<INT_PTR>(expected.size())) Fail();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ZDM::CBgzData& p = ground.groundPoints[static_cast<INT_PTR>(i)];
        if (!(std::fabs(p.stake - expected[i].stake) < road::kSameStake)) Fail();
        if (!(std::fabs(p.elevation - expected[i].elevation) < road::kSameElevation)) Fail();
    }
}

// Appends the point when its stake rises past the last point's: one that
// repeats or goes back is left out.
void AddRising(std::vector<GroundPoint>& points, const GroundPoint& point) {
    if (points.empty() || point.stake > points.back().stake + road::kSameStake) points.push_back(point);
}

// The .zdx's good lines: after the count line, a stake and an elevation
// and perhaps a second one (two or three words between blanks and tabs)
// that are numbers, the stakes rising.
std::vector<GroundPoint> ZdxPoints(const std::string& text) {
    std::vector<GroundPoint> points;
    const std::vector<std::string> lines = SourceLines(text, true);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string> words = Words(lines[n], true);
        double stake = 0, elevation = 0, second = 0;
        if (words.size() < 2 || words.size() > 3 || !PlainStake(words[0], stake) || !Number(words[1], elevation) ||
            (words.size() == 3 && !Number(words[2], second)))
            continue;
        AddRising(points, {stake, elevation});
    }
    return points;
}

// The .dmx's readable lines: a stake and an elevation, tabs (and carriage
// returns inside a line) taken as blanks. `refused` gets the stakes of the
// lines left out whose stake reads (an elevation that is no number, a line
// of one word or of more than two, a stake that repeats or goes back).
std::vector<GroundPoint> DmxPoints(const std::string& text, std::vector<double>* refused = nullptr) {
    std::vector<GroundPoint> points;
    for (const std::string& line : SourceLines(text, false)) {
        const std::vector<std::string> words = Words(line, true);
        double stake = 0, elevation = 0;
        if (words.empty() || !Stake(words[0], stake)) continue;
        const std::size_t before = points.size();
        if (words.size() == 2 && Number(words[1], elevation)) AddRising(points, {stake, elevation});
        if (points.size() == before && refused) refused->push_back(stake);
    }
    return points;
}

// Whether a section at the stake stands where the .dmx refused a line and
// no point of the ground line stands: surely, or perhaps (stakes near the
// stake tolerance, which the conversion's arithmetic may take either way).
struct RefusedAt {
    bool surely = false, perhaps = false;
};
RefusedAt RefusedCentre(double stake, const std::vector<double>& refused,
                        const std::vector<GroundPoint>& points) {
    RefusedAt at;
    for (const double r : refused) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const GroundPoint& p : points)
            nearest = std::min(nearest, std::fabs(p.stake - r));
        if (nearest < road::kSameStake / 2) continue; // a point of its own stands there
        const double off = std::fabs(stake - r);
        if (off < road::kSameStake / 2 && nearest > 2 * road::kSameStake) at.surely = true;
        if (off < 2 * road::kSameStake) at.perhaps = true;
    }
    return at;
}

struct GradePoint {
    double stake, elevation, radius;
};

// The .sqx's readable lines: a stake, an elevation and a radius (0 when the
// line has two words), tabs (and carriage returns inside a line) taken as
// blanks.
std::vector<GradePoint> SqxPoints(const std::string& text) {
    std::vector<GradePoint> points;
    for (const std::string& line : SourceLines(text, false)) {
        const std::vector<std::string> words = Words(line, true);
        double stake = 0, elevation = 0, radius = 0;
        if ((words.size() == 2 || words.size() == 3) && Stake(words[0], stake) && Number(words[1], elevation) &&
            (words.size() == 2 || Number(words[2], radius)))
            points.push_back({stake, elevation, radius});
    }
    return points;
}

// The .bgs the conversion listed holds exactly these grade points, in order.
void CheckGrades(const std::string& native, const std::vector<GradePoint>& expected) {
    ZDM::CZdmSjgFile grades;
    CBrokenChain none;
    if (!grades.Read(Wide(native), &none)) Fail();
    if (grades.gradePoints.GetSize() != static_cast<INT_PTR>(expected.size())) Fail();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ZDM::CBgsData& p = grades.gradePoints[static_cast<INT_PTR>(i)];
        if (!(std::fabs(p.stake - expected[i].stake) < road::kSameStake)) Fail();
        if (!(std::fabs(p.elevation - expected[i].elevation) < road::kSameElevation)) Fail();
        if (!(std::fabs(p.radius - expected[i].radius) < road::kSameRadius)) Fail();
    }
}

// Whether a message or question holding the text was shown.
bool Shown(const wchar_t* text) {
    for (const std::wstring& shown : platform::Interaction::Instance().Transcript())
        if (shown.find(text) != std::wstring::npos) return true;
    return false;
}

// How the message that lists the sections left out ends each list of
// stakes.
const wchar_t* const kWhyLeftOut[] = {L" 表示有问题", L" 的地面线有错误", L" 的中桩地面点", L" 不在纵断",
                                      L" 的横断面不完整"};

// The stakes named in the message that lists the sections left out.
std::vector<std::wstring> NamedStakes() {
    std::vector<std::wstring> named;
    for (const std::wstring& shown : platform::Interaction::Instance().Transcript()) {
        if (shown.find(L"这些横断面没有转换") == std::wstring::npos) continue;
        for (std::size_t at = shown.find(L"桩号 "); at != std::wstring::npos; at = shown.find(L"桩号 ", at)) {
            at += 3;
            std::size_t end = std::wstring::npos;
            for (const wchar_t* why : kWhyLeftOut)
                end = std::min(end, shown.find(why, at));
            if (end == std::wstring::npos) Fail();
            const std::wstring list = shown.substr(at, end - at);
            for (std::size_t from = 0;;) {
                const std::size_t cut = list.find(L'、', from);
                named.push_back(list.substr(from, cut == std::wstring::npos ? std::wstring::npos : cut - from));
                if (cut == std::wstring::npos) break;
                from = cut + 1;
            }
            at = end;
        }
        break; // the message once, however often the transcript holds it
    }
    return named;
}

// Whether the .hdx log was offered, and the line numbers it lists.
bool HdxLog(std::vector<int>& listed) {
    if (!Shown(L"该.hdx文件格式有错误的地方")) return false;
    std::ifstream in(Dir() + "/hdxErr.log", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::wstring text = platform::AnsiToWide(bytes);
    const std::wstring mark = L"文件第";
    for (std::size_t at = text.find(mark); at != std::wstring::npos; at = text.find(mark, at)) {
        at += mark.size();
        listed.push_back(std::wcstol(text.c_str() + at, nullptr, 10));
    }
    return true;
}

// The ground line's elevation at a stake, where its stakes rise and the
// stake lies well inside it, away from its points; false elsewhere.
bool Interpolated(const std::vector<GroundPoint>& points, double stake, double& elevation) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (!(points[i + 1].stake - points[i].stake > road::kSameStake)) return false;
    for (const GroundPoint& p : points)
        if (std::fabs(p.stake - stake) < road::kSameStake) return false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const GroundPoint& a = points[i];
        const GroundPoint& b = points[i + 1];
        if (stake > a.stake && stake < b.stake) {
            elevation = ((b.stake - stake) * a.elevation + (stake - a.stake) * b.elevation) / (b.stake - a.stake);
            return true;
        }
    }
    return false;
}

// The .hdx's lines with their numbers as the suite's text reader takes
// them: cut at its line ends (a last line without its line end counts, an
// empty text has none), trimmed of blanks, empty ones kept.
std::vector<std::string> HdxLines(const std::string& text) {
    const char* const blanks = " \t\r\n";
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = 0;
        const std::size_t end = LineEnd(text, at, next);
        const std::string line = text.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(blanks);
        lines.push_back(first == std::string::npos
                            ? std::string()
                            : line.substr(first, line.find_last_not_of(blanks) - first + 1));
        at = next;
    }
    return lines;
}

// What a side line gives: points, none (a word that is no number, a
// distance without its height, running sums past a finite number), or
// either, where the sums come so near the largest number that the
// reader's own centre elevation may carry them past it.
enum class Side { Points, None, Either };

// The words (between blanks, tabs and carriage returns) pair up as distance
// and height, every one a plain number, their running sums finite.
Side ReadSide(const std::string& line) {
    const std::vector<std::string> words = Words(line, true);
    if (words.size() % 2 != 0) return Side::None;
    constexpr double kNearLargest = std::numeric_limits<double>::max() / 4;
    double offset = 0, height = 0;
    bool near = false;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        double d = 0, h = 0;
        if (!Number(words[i], d) || !Number(words[i + 1], h)) return Side::None;
        offset += d;
        height += h;
        if (!std::isfinite(offset)) return Side::None;
        near = near || !(std::fabs(height) < kNearLargest);
    }
    return near ? Side::Either : Side::Points;
}

// Walks the .hdx on its own: a stake line (empty lines before it passed
// over), then its left and right lines, empty or not. Every section is a
// section of the .bghn, in order, or is named as left out; one whose stake
// lies well inside a rising ground line and whose sides are numbers is not
// left out, and its centre is the ground line's elevation there; one whose
// sides are not numbers, or that the file ends inside, is never converted;
// the log lists exactly the side lines that are not numbers; one whose own
// ground point the .dmx refused (`refused`) is never converted, and is not
// required on the ground line. The walk ends at a side whose sums come
// near the largest number.
void CheckEicadSections(const std::string& native, const std::string& hdx,
                        const std::vector<GroundPoint>& points, const std::vector<double>& refused,
                        bool converted) {
    Bghn::HDMDataArray sections;
    CBrokenChain none;
    if (converted && !sections.InitFromBghnFile(Wide(native), &none)) Fail();
    const std::vector<std::string> lines = HdxLines(hdx);
    const std::vector<std::wstring> named = NamedStakes();
    std::vector<int> faulty, listed;
    const bool logged = HdxLog(listed);
    std::size_t next = 0, leftOut = 0;
    bool sure = true;
    const auto isNamed = [&named](const std::string& stakeText) {
        const std::wstring text = platform::AnsiToWide(stakeText);
        return std::find(named.begin(), named.end(), text) != named.end();
    };
    for (std::size_t i = 0;;) {
        while (i < lines.size() && lines[i].empty())
            ++i;
        if (i >= lines.size()) break;
        const std::string& stakeText = lines[i];
        if (i + 2 >= lines.size()) {
            // The file ends inside the section.
            if (!isNamed(stakeText)) Fail();
            ++leftOut;
            break;
        }
        double stake = 0, centre = 0;
        const bool readable = Stake(stakeText, stake);
        const bool inside = readable && Interpolated(points, stake, centre);
        bool sides = true;
        for (std::size_t k = 1; k <= 2; ++k) {
            const Side side = ReadSide(lines[i + k]);
            if (side == Side::Either) sure = false;
            if (side != Side::None) continue;
            faulty.push_back(static_cast<int>(i + k + 1));
            sides = false;
        }
        if (!sure) return; // the rest may be read either way
        // A left side that begins at the centre (a first distance that
        // reads as 0) gives the centre its elevation.
        const std::vector<std::string> left = Words(lines[i + 1], true);
        const bool centreGiven = left.size() < 2 || std::strtod(left[0].c_str(), nullptr) != 0.0;
        i += 3;
        const RefusedAt refusedAt = readable ? RefusedCentre(stake, refused, points) : RefusedAt{};
        if (sides && readable && next < static_cast<std::size_t>(sections.GetSize()) &&
            std::fabs(sections[static_cast<INT_PTR>(next)].Zh - stake) < road::kSameStake) {
            if (refusedAt.surely) Fail(); // a centre taken over its own refused point
            if (inside && centreGiven &&
                !(std::fabs(sections[static_cast<INT_PTR>(next)].MidElev1 - centre) < road::kSameElevation))
                Fail();
            ++next;
            continue;
        }
        if (inside && sides && !refusedAt.perhaps) Fail(); // a whole section on the ground line left out
        if (!isNamed(stakeText)) Fail();
        ++leftOut;
    }
    if (next != static_cast<std::size_t>(sections.GetSize())) Fail(); // a section of no source lines
    if (leftOut != named.size()) Fail();                              // one named that was not left out
    if (logged != !faulty.empty() || listed != faulty) Fail();        // the log lists the faulty side lines
}

// HintCAD's .hdm walked on its own, three lines a section (empty lines and
// those beginning ";" dropped, then a first line naming HINTCAD, one or two lines left at the end ignored): a
// section whose stake line is a plain stake and whose side lines are, after
// their first word, pairs of plain numbers is a section of the .bghn, in
// order; every other one is named in the message that lists the sections
// left out. The walk ends at a stake written with a chain's letter or an
// exponent, which the chains may read either way.
// HintCAD's .dmx as the section import reads it: comment lines (";")
// and a first line naming HINTCAD dropped, parentheses removed; a line of
// fewer than two words (a stake alone) or more than three, or whose stake,
// elevation or second elevation is no number gives no point, nor one whose stake does not rise
// past the point before it. `refused` gets the stakes of the lines left out
// whose stake reads. False when the file holds what the reader may take its
// own way (a tab, a stake that may be a chain's text).
bool HintCadDmxPoints(const std::string& text, std::vector<GroundPoint>& points, std::vector<double>& refused) {
    if (text.find('\t') != std::string::npos) return false;
    std::vector<std::string> lines;
    for (const std::string& line : SourceLines(text, false))
        if (line[0] != ';') lines.push_back(line);
    if (!lines.empty() && lines[0].find("HINTCAD") != std::string::npos) lines.erase(lines.begin());
    for (std::string line : lines) {
        if (line.find('\r') != std::string::npos) return false;
        std::erase(line, '(');
        std::erase(line, ')');
        const std::vector<std::string> words = Words(line, false);
        if (words.empty()) continue;
        double stake = 0, elevation = 0, second = 0;
        if (!PlainStake(words[0], stake)) {
            if (Stake(words[0], stake) || words[0].find('K') != std::string::npos) return false;
            continue;
        }
        const std::size_t before = points.size();
        if (words.size() >= 2 && words.size() <= 3 && Number(words[1], elevation) &&
            (words.size() < 3 || Number(words[2], second)))
            AddRising(points, {stake, elevation});
        if (points.size() == before) refused.push_back(stake);
    }
    return true;
}

void CheckHintCadSections(const std::string& native, const std::string& hdm, const std::string& dmx,
                          bool converted) {
    Bghn::HDMDataArray sections;
    CBrokenChain none;
    if (converted && !sections.InitFromBghnFile(Wide(native), &none)) Fail();
    // Tabs inside a line are the reader's own to split.
    if (hdm.find('\t') != std::string::npos) return;
    std::vector<std::string> lines;
    for (const std::string& line : SourceLines(hdm, false))
        if (line[0] != ';') lines.push_back(line);
    if (!lines.empty() && lines[0].find("HINTCAD") != std::string::npos) lines.erase(lines.begin());
    std::vector<GroundPoint> points;
    std::vector<double> refused;
    if (!HintCadDmxPoints(dmx, points, refused)) return;
    const std::vector<std::wstring> named = NamedStakes();
    const auto pairs = [](const std::string& line) {
        std::vector<std::string> words = Words(line, false);
        if (!words.empty()) words.erase(words.begin());
        if (words.size() % 2 != 0) return false;
        double value = 0;
        for (const std::string& word : words)
            if (!Number(word, value)) return false;
        return true;
    };
    std::size_t next = 0, leftOut = 0;
    for (std::size_t i = 0; i + 3 <= lines.size(); i += 3) {
        double stake = 0;
        if (!PlainStake(lines[i], stake)) {
            double maybe = 0;
            if (Stake(lines[i], maybe)) return; // a chain's form: the rest may be read either way
            if (std::find(named.begin(), named.end(), platform::AnsiToWide(lines[i])) == named.end()) Fail();
            ++leftOut;
            continue;
        }
        if (!pairs(lines[i + 1]) || !pairs(lines[i + 2])) {
            if (std::find(named.begin(), named.end(), platform::AnsiToWide(lines[i])) == named.end()) Fail();
            ++leftOut;
            continue;
        }
        // A section on a refused ground point, or that the ground line
        // does not reach, is left out and named.
        const RefusedAt refusedAt = RefusedCentre(stake, refused, points);
        const double far = 2 * road::kSameStake;
        const bool surelyOff = points.empty() || stake < points.front().stake - far || stake > points.back().stake + far;
        const bool perhapsOff = points.empty() || stake < points.front().stake + far || stake > points.back().stake - far;
        if (next < static_cast<std::size_t>(sections.GetSize()) &&
            std::fabs(sections[static_cast<INT_PTR>(next)].Zh - stake) < road::kSameStake) {
            if (refusedAt.surely) Fail(); // a centre taken over its own refused point
            if (surelyOff) Fail();        // a centre the ground line does not reach
            ++next;
            continue;
        }
        if (!refusedAt.perhaps && !perhapsOff) Fail();
        if (std::find(named.begin(), named.end(), platform::AnsiToWide(lines[i])) == named.end()) Fail();
        ++leftOut;
    }
    if (next != static_cast<std::size_t>(sections.GetSize())) Fail();
    if (leftOut != named.size()) Fail();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("hintcad.txt", std::string(1, '\0') + "HINTCAD\r\n100\r\n3 2 -0.5 3 -1\r\n2 2 0.5\r\n@@\n"
                                                        "0 10\r\n200 12\r\n");
    fuzzseeds::Write("institute.txt", std::string(1, '\1') + "1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n"
                                                          "5 11\r\n@@\n2\r\n0 10\r\n100 11 11.5\r\n");
    fuzzseeds::Write("eicad.txt", std::string(1, '\2') + "100\r\n2 0.5 3 -1.2\r\n4 1\r\n@@\n0 100\r\n"
                                                      "200 101\r\n@@\n0 100\r\n100 102 3000\r\n");
    // EICAD's files with tabs, a line of no point and a section off the
    // ground line between two on it.
    fuzzseeds::Write("eicad-lines.txt", std::string(1, '\2') + "100\r\n2 0.5 3 -1.2\r\n3 1 3 0.5\r\n300\r\n1 1\r\n"
                                                            "1 -1\r\n150\r\n1 1\r\n1 1\r\n@@\n0 100\r\nabc\r\n"
                                                            "200\t101\r\n250 102\r\n@@\n0 100 0\r\n");
    // Side lines of words and a section the file ends inside, as found
    // from outside; empty side lines and empty lines between sections.
    fuzzseeds::Write("eicad-side-words-not-numbers.txt",
                     std::string(1, '\2') + "100\r\n2 abc 3 -1.2\r\n4 1x\r\n@@\n0 100\r\n200 101\r\n");
    fuzzseeds::Write("eicad-unfinished-last-section.txt", std::string(1, '\2') + "100\r\n2 0.5\r\n3 1\r\n150\r\n"
                                                                               "1 1\r\n@@\r\n0 100\r\n200 102\r\n");
    // Grade points and ground points as found from outside: words for an
    // elevation, a letter for a zero, ground stakes that repeat or go back;
    // HintCAD sections with a letter in a stake and in a height.
    fuzzseeds::Write("eicad-grades-and-order.txt", std::string(1, '\2') + "100\r\n2 0.5\r\n3 1\r\n@@\n0 100\r\n"
                                                                         "50 101\r\n50 90\r\n200 102\r\n40 3600\r\n"
                                                                         "@@\n0 100\r\n400.125 abc 2500.5\r\n"
                                                                         "150 3514.6OO\r\n180 101.5\r\n");
    fuzzseeds::Write("hintcad-faulty-sections.txt", std::string(1, '\0') + "HINTCAD\r\n40\r\n2 2 0.5\r\n2 3 1\r\n"
                                                                          "6O.000\r\n2 2 0.5\r\n2 3 1\r\n60\r\n"
                                                                          "2 2 0.2S5\r\n2 3 1\r\n70\r\n2 2 0.5 3\r\n"
                                                                          "2 3 1\r\n@@\n0 10\r\n200 12\r\n");
    // A ground point refused for a letter in its elevation, at a section's
    // own stake, between two sections on the ground line.
    fuzzseeds::Write("eicad-refused-centre.txt", std::string(1, '\2') +
                                                     "40.000\r\n2 0.5\r\n3 1\r\n60.000\r\n"
                                                     "2 0.5\r\n3 1\r\n80.000\r\n2 0.5\r\n3 1\r\n@@\n"
                                                     "0 18.5\r\n40 18.9\r\n60.000 19.O12\r\n"
                                                     "80 19.3\r\n100 19.5\r\n");
    // The same for HintCAD, and a ground point whose stake goes back.
    fuzzseeds::Write("hintcad-refused-centre.txt", std::string(1, '\0') +
                                                       "40.000\r\n2 2 0.5\r\n2 3 1\r\n60.000\r\n2 2 0.5\r\n"
                                                       "2 3 1\r\n70.000\r\n2 2 0.5\r\n2 3 1\r\n80.000\r\n"
                                                       "2 2 0.5\r\n2 3 1\r\n@@\n0 18.5\r\n40 18.9\r\n"
                                                       "60.000 19.O12\r\n80 19.3\r\n70 19.1\r\n100 19.5\r\n");
    // A HintCAD ground line's stake alone, at a section's own stake.
    fuzzseeds::Write("hintcad-stake-alone.txt", std::string(1, '\0') +
                                                    "HINTCAD\r\n40.000\r\n2 2 0.5\r\n2 3 1\r\n60.000\r\n"
                                                    "2 2 0.5\r\n2 3 1\r\n@@\nHINTCAD\r\n0 18.5\r\n"
                                                    "40 18.9\r\n\r\n60.000\r\n80 19.3\r\n");
    // faults12: a HintCAD section beyond its ground line, and a ground
    // line of four words at a section's stake.
    fuzzseeds::Write("hintcad-section-off-ground.txt", std::string(1, '\0') + "20.000\r\n2 2 0.5\r\n2 3 1\r\n"
                                                                             "300.000\r\n2 2 0.5\r\n2 3 1\r\n@@\n"
                                                                             "0 18.5\r\n40 18.9\r\n60 19.2\r\n");
    fuzzseeds::Write("hintcad-ground-four-words.txt", std::string(1, '\0') + "20.000\r\n2 2 0.5\r\n2 3 1\r\n"
                                                                            "40.000\r\n2 2 0.5\r\n2 3 1\r\n@@\n"
                                                                            "0 18.5\r\n20 18.7 40 18.9\r\n"
                                                                            "60 19.2\r\n");
    fuzzseeds::Write("eicad-empty-sides.txt", std::string(1, '\2') + "\r\n100\r\n\r\n3 1\r\n\r\n150\r\n1 1\r\n\r\n"
                                                                   "@@\n0 100\r\n200 102\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_input.assign(reinterpret_cast<const char*>(data), size);
    platform::Interaction::Instance().Reset(); // message boxes answer as Esc
    const int program = data[0] % 3;
    const std::vector<std::string> files =
        Files(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    static const char* const kNames[3][3] = {
        {"road.hdm", "road.dmx", ""}, {"road.hdx", "road.zdx", ""}, {"road.hdx", "road.dmx", "road.sqx"}};
    const std::string source = Dir() + "/src", out = Dir() + "/out";
    fs::remove_all(source);
    fs::remove_all(out);
    fs::create_directories(source);
    fs::create_directories(out);
    std::ofstream(Dir() + "/P.dlproj") << "<project/>";
    DL::SetCurPrj(Wide(Dir() + "/P.dlproj"));

    CDTManager& manager = GetDTManager();
    manager.ResetResults();
    manager.ResetFiles();
    manager.SetBrokenChainFile(false, CString());
    manager.SetSavePath(Wide(out));
    manager.SetElevMode(data[0] / 3 % 3);
    const int count = program == 2 ? 3 : 2;
    for (int i = 0; i < count && i < static_cast<int>(files.size()); ++i) {
        const std::string path = source + "/" + kNames[program][i];
        std::ofstream(path, std::ios::binary) << files[static_cast<std::size_t>(i)];
        if (i == 0)
            manager.SetFile(0, Wide(path));
        else
            manager.AddFile(Wide(path));
    }
    bool done = false;
    if (program == 0) done = manager.ConvertHintCad();
    if (program == 1) done = manager.ConvertInstitute();
    if (program == 2) done = manager.ConvertEicad();
    const CStringArray listed = manager.GetOutFiles();
    const auto sourceText = [&](std::size_t i) { return i < files.size() ? files[i] : std::string(); };
    std::vector<GroundPoint> points;
    std::vector<double> refused;
    const bool plain = PlainText(sourceText(0)) && PlainText(sourceText(1));
    if (program == 2) points = DmxPoints(sourceText(1), &refused);
    if (!done) {
        if (listed.GetSize() != 0 || !fs::is_empty(out)) Fail();
        if (program == 0 && plain && Shown(L"中没有可转换的横断面"))
            CheckHintCadSections("", sourceText(0), sourceText(1), false);
        // Every section left out: each is named, and the log is offered.
        if (program == 2 && plain && !points.empty() && Shown(L"中没有可转换的横断面"))
            CheckEicadSections("", sourceText(0), points, refused, false);
        return 0;
    }
    if (listed.GetSize() == 0) Fail();
    if (program == 2 && plain && points.empty()) Fail(); // a ground line of no source line
    for (INT_PTR i = 0; i < listed.GetSize(); ++i) {
        const std::string native = platform::MapPath(listed[i].GetString());
        CheckReads(native);
        const std::string ext = fs::path(native).extension().string();
        if (!plain) continue;
        if (ext == ".bgz" && program == 1) CheckGroundLine(native, ZdxPoints(sourceText(1)));
        if (ext == ".bgz" && program == 2) CheckGroundLine(native, points);
        if (ext == ".bghn" && program == 2) CheckEicadSections(native, sourceText(0), points, refused, true);
        if (ext == ".bghn" && program == 0) CheckHintCadSections(native, sourceText(0), sourceText(1), true);
        if (ext == ".bgs" && program == 2 && PlainText(sourceText(2))) CheckGrades(native, SqxPoints(sourceText(2)));
    }
    return 0;
}
