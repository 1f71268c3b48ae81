// The zigzag gutter result file.
#include "roadcore/sectiondata/gutterfile.h"

#include "profiletext.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/profiledata.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZDM {

namespace {

// The one stake tolerance behind both the order of segments and the range cut in GetSegData, so
// the two agree on which stakes coincide.
double GutterStakeTol() {
    return DL::GetDoublePrec(-1);
}

// The length of the "VORL" that SaveToFile writes before the version: "VORL12" leaves "12". A
// change to that prefix must change this too.
constexpr int kGutterTagLength = 4;
constexpr int kHeaderParts = 3;

// The parts of the text between "&" separators, empty ones kept.
int SplitHeader(const CString& text, CStringArray& parts) {
    // Each separator closes a part and the rest is the last one, so "VORL1&&2" gives "VORL1", ""
    // and "2", and a text without "&" gives one part.
    parts.RemoveAll();
    int start = 0;
    for (;;) {
        const int at = text.Find(L'&', start);
        if (at < 0) {
            parts.Add(text.Mid(start));
            break;
        }
        parts.Add(text.Mid(start, at - start));
        start = at + 1;
    }
    return static_cast<int>(parts.GetSize());
}

bool Same(const CString& field, const wchar_t* marker) {
    return field.CompareNoCase(marker) == 0;
}

// False, with the line and its words that are no number in `message`.
bool Refuse(CString& message, const wchar_t* file, int line, const CString& fault) {
    message.Format(L"文件：“%s”中，第%d行有错:%s，该文件未读入。", file, line, fault.GetString());
    return false;
}

} // namespace

bool CZZCSegMent::operator<(const CZZCSegMent& other) const {
    // Starts that differ by no more than the tolerance compare as equal both ways, and the stable
    // sort then leaves those two as they stood.
    return startStake - other.startStake < -GutterStakeTol();
}

void CZZCSegMent::SortDataArr() {
    std::stable_sort(points.begin(), points.end());
}

void CZZCData::SortSegArr() {
    std::stable_sort(segments.begin(), segments.end());
}

bool CZZCData::ReadFile(const CString& path, CString& message) {
    CStringArray lines;
    std::vector<int> numbers;
    if (profiletext::ReadLines(path, lines, &numbers) != profiletext::TextRead::kOk) {
        message.Format(L"读取文件：“%s”时发生错误，请检查文件是否存在。", path.GetString());
        return false;
    }
    if (lines.GetSize() == 0) {
        message.Format(L"文件：“%s”，是空文件。", path.GetString());
        return false;
    }
    const wchar_t* file = path.GetString();
    // Everything is parsed into this local object and handed to the members at the very end, so a
    // file refused halfway leaves the caller's data as it was.
    CZZCData read;
    CStringArray parts;
    const int count = SplitHeader(lines[0], parts);
    if (count != kHeaderParts) {
        message.Format(L"文件：“%s”中，第%d行格式错误，应该有3个字符串，而此处有%d个，请检查。", file, 1,
                       count);
        return false;
    }
    // A gutter is a design: a word that is no number refuses the whole file
    // (a point left out would change the slopes beside it).
    const int head = numbers.front();
    const CString versionText = parts[0].Mid(kGutterTagLength);
    double whole = 0;
    if (!KV::ReadWholeNumber(versionText, whole))
        return Refuse(message, file, head, L"  版本 " + versionText + L" 表示有问题");
    read.version = static_cast<int>(whole);
    read.name = parts[1];
    if (!KV::ReadWholeNumber(parts[2], whole))
        return Refuse(message, file, head, L"  序号 " + parts[2] + L" 表示有问题");
    read.sequence = static_cast<int>(whole);
    if (read.sequence < 1) {
        message.Format(L"文件：“%s”中，第%d行格式错误，序号必须大于0，此处序号为：%d，请检查。", file, head,
                       read.sequence);
        return false;
    }
    // Outside a block a line must be a single start marker. Blocks do not nest, but may come in
    // any order and repeat; further offset blocks add to the same list.
    enum class Block { kNone, kSegment, kOffsets } block = Block::kNone;
    CZZCSegMent segment;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        const int line = numbers[static_cast<std::size_t>(i)];
        CStringArray fields;
        const int n = KVOLD::DisSpaceString(lines[i], fields);
        switch (block) {
        case Block::kNone:
            if (n != 1) {
                message.Format(L"文件：“%s”中，第%d行格式错误，应该有1个字符串，而此处有%d个，请检查。", file,
                               line, n);
                return false;
            }
            if (Same(fields[0], kSegmentStart)) {
                block = Block::kSegment;
                // Starts from an empty segment, else the points of the block before would be
                // carried into this one.
                segment = CZZCSegMent();
            } else if (Same(fields[0], kOffsetStart)) {
                block = Block::kOffsets;
            } else {
                message.Format(L"文件：“%s”中，第%d行格式错误，请检查。\n标志文字应为“%s”或“%"
                               L"s”，而当前文件中的标志文字为：“%s”。",
                               file, line, kSegmentStart, kOffsetStart, fields[0].GetString());
                return false;
            }
            break;
        case Block::kSegment:
            // The word count tells the lines apart: three words are a point, one word must be the
            // end marker, and another count refuses the file.
            if (n == 3) {
                bool gully = false;
                if (Same(fields[2], kGully)) {
                    gully = true;
                } else if (!Same(fields[2], kWatershed)) {
                    message.Format(L"文件：“%s”中，第%d行格式错误，请检查。\n标志文字应为“%s”或“%"
                                   L"s”，而当前文件中的标志文字为：“%s”。",
                                   file, line, kGully, kWatershed, fields[2].GetString());
                    return false;
                }
                // Despite its name this also carries the result: the stake when the line reads,
                // the fault text when it does not.
                CBgzRefusal refusal;
                double elevation = 0;
                if (!profiletext::ReadLineWords(nullptr, fields, line, {L"高程"}, refusal, &elevation))
                    return Refuse(message, file, line, refusal.fault);
                GullyOrShed point;
                point.stake = refusal.stake;
                point.second = elevation;
                point.gully = gully;
                // The file has no column for this value, so it does not survive a save and a read.
                point.fourth = 0;
                segment.points.push_back(point);
            } else if (n != 1) {
                message.Format(L"文件：“%s中，第%d行格式错误，应该有3个字符串，而此处有%d个，请检查。", file,
                               line, n);
                return false;
            } else if (!Same(fields[0], kSegmentEnd)) {
                message.Format(L"文件：“%s”中，第%d行格式错误，请检查。\n标志文字应为“%"
                               L"s”，而当前文件中的标志文字为：“%s”。",
                               file, line, kSegmentEnd, fields[0].GetString());
                return false;
            } else {
                // The ends come from the first and last point, so the sort has to run first. A
                // block without points is kept, with both ends 0.
                segment.SortDataArr();
                segment.startStake = segment.points.empty() ? 0 : segment.points.front().stake;
                segment.endStake = segment.points.empty() ? 0 : segment.points.back().stake;
                read.segments.push_back(segment);
                block = Block::kNone;
            }
            break;
        case Block::kOffsets:
            if (n == 2) {
                CBgzRefusal refusal;
                double distance = 0;
                if (!profiletext::ReadLineWords(nullptr, fields, line, {L"距离"}, refusal, &distance))
                    return Refuse(message, file, line, refusal.fault);
                // Offsets stay in file order; unlike points and segments they are not sorted here.
                read.offsets.emplace_back(refusal.stake, distance);
            } else if (n != 1) {
                message.Format(L"文件：“%s”中，第%d行格式错误，应该有2个字符串，而此处有%d个，请检查。", file,
                               line, n);
                return false;
            } else if (!Same(fields[0], kOffsetEnd)) {
                message.Format(L"文件：“%s”中，第%d行格式错误，请检查。\n标志文字应为“%"
                               L"s”，而当前文件中的标志文字为：“%s”。",
                               file, line, kOffsetEnd, fields[0].GetString());
                return false;
            } else {
                block = Block::kNone;
            }
            break;
        }
    }
    if (block != Block::kNone) {
        message.Format(L"文件：“%s”中，第%d行格式错误，缺少结束标志“%s”，请检查。", file,
                       numbers.back() + 1,
                       block == Block::kSegment ? kSegmentEnd : kOffsetEnd);
        return false;
    }
    // Nothing can be refused from here on, so the result is sorted by segment start and moved into
    // the members.
    read.SortSegArr();
    segments = std::move(read.segments);
    offsets = std::move(read.offsets);
    version = read.version;
    sequence = read.sequence;
    name = read.name;
    return true;
}

bool CZZCData::SaveToFile(const CString& path) const {
    // Keeps out what ReadFile would refuse: a sequence below 1, or a "&" in the name, as
    // "VORL1&a&b&2" splits into four parts instead of three. The checks all run before the file is
    // touched.
    if (sequence < 1 || name.Find(L'&') >= 0) return false;
    // "nan" or "inf" would not read back.
    for (const CZZCSegMent& segment : segments)
        for (const GullyOrShed& p : segment.points)
            if (!std::isfinite(p.stake) || !std::isfinite(p.second)) return false;
    for (const StakeAndDist& entry : offsets)
        if (!std::isfinite(entry.stake) || !std::isfinite(entry.distance)) return false;
    CStringArray lines;
    CString line;
    line.Format(L"VORL%d&%s&%d", version, name.GetString(), sequence);
    lines.Add(line);
    for (const CZZCSegMent& segment : segments) {
        lines.Add(kSegmentStart);
        for (const GullyOrShed& p : segment.points) {
            // Values are written with six decimals, so finer digits are lost. The trailing blank
            // separates the marker word added next.
            line.Format(L"%f %f ", p.stake, p.second);
            lines.Add(line + (p.gully ? kGully : kWatershed));
        }
        lines.Add(kSegmentEnd);
    }
    // The offset block is written even when there are no offsets; ReadFile accepts a start marker
    // followed directly by its end.
    lines.Add(kOffsetStart);
    for (const StakeAndDist& entry : offsets) {
        line.Format(L"%f %f ", entry.stake, entry.distance);
        lines.Add(line);
    }
    lines.Add(kOffsetEnd);
    return profiletext::WriteLines(path, lines);
}

// Returns copies of the segments that the range a to b touches, cut to the points in it plus one
// neighbour beyond each end that falls between points, so that both ends can be interpolated.
// Expects a <= b and points sorted by stake, as ReadFile leaves them.
std::vector<CZZCSegMent> CZZCData::GetSegData(double a, double b) const {
    const double p = GutterStakeTol();
    std::vector<CZZCSegMent> result;
    for (const CZZCSegMent& segment : segments) {
        const double s = segment.startStake;
        const double e = segment.endStake;
        // The two ends are treated differently. For a segment from 100 to 200, a range 50 to 100
        // counts as touching it, while a range 200 to 300 does not.
        const bool cuts = (a - s > -p && a - e < -p) || (b - e < p && b - s > -p);
        if (!cuts) {
            // A segment lying strictly inside the range is taken whole, unless it has no points.
            if (a - s < -p && b - e > p && !segment.points.empty()) result.push_back(segment);
            continue;
        }
        const std::vector<GullyOrShed>& all = segment.points;
        CZZCSegMent part;
        // The part keeps the ends of the full segment, so they may lie outside the points it
        // holds.
        part.startStake = s;
        part.endStake = e;
        std::size_t firstTaken = 0, lastTaken = 0;
        bool any = false;
        bool between = false; // the range lies between points k - 1 and k
        std::size_t k = 0;
        for (; k < all.size(); ++k) {
            // Must be tested before the point is taken. With points at 100 and 200 and a range 120
            // to 180, it stops at 200 with none taken, and the pair 100 and 200 is the result. For
            // a range 100 to 200, point 100 is already taken when it stops, and the step below
            // adds 200.
            if (k > 0 && all[k].stake > b - p && all[k - 1].stake < a + p) {
                between = true;
                break;
            }
            if (all[k].stake > a - p && all[k].stake < b + p) {
                if (!any) firstTaken = k;
                lastTaken = k;
                any = true;
                part.points.push_back(all[k]);
            }
        }
        if (!any) {
            if (between) part.points = {all[k - 1], all[k]};
        } else {
            // Adds the neighbours. With points at 0, 100, 200 and 300 and a range 120 to 250, only
            // 200 is taken; 300 is added behind it and 100 in front. A taken point that stands on
            // the range end needs no neighbour there.
            if (std::fabs(all[lastTaken].stake - b) >= p && lastTaken + 1 < all.size())
                part.points.push_back(all[lastTaken + 1]);
            if (!KV::IsDoubleEQ(all[firstTaken].stake, a, -1.0) && firstTaken > 0)
                part.points.insert(part.points.begin(), all[firstTaken - 1]);
        }
        if (!part.points.empty()) result.push_back(part);
    }
    return result;
}

} // namespace ZDM
