/*
 * Reads and writes a road's soil replacement records, each a stake range with either one uniform
 * thickness or width and thickness segments for the left and right sides. The path's last
 * characters choose the form: a binary archive, a tagged text file or an Excel sheet. Writing
 * turns records into string lines, and the text and sheet readers must accept what those line
 * builders produce, so each pair changes together. Stakes in text and sheets pass through a
 * broken-chain object, which has to be set up from the path before a line is built or read. The
 * text and sheet readers fill a scratch array that reaches the caller only when the whole file was
 * good.
 */
#include "roadstore/hthnfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/sheetarray.h"

#include "archivefile.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "mfc/archive.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace HDM {

IMPLEMENT_SERIAL(CHthData, CObject, 1)

namespace {

const wchar_t kSheet[] = L"换土层厚度";
const wchar_t kTag[] = L"VORL73";
// The same number stands at the end of kTag. The text reader accepts this version alone, so the
// two have to change together.
const int kVersion = 73;
// Written ahead of the record count in the archive; the reader has to take it off the stream
// before the count.
const int kArchiveVersion = 100;
const wchar_t kLeft[] = L"左侧";
const wchar_t kRight[] = L"右侧";
const wchar_t kSymmetric[] = L"对称";
const wchar_t kAsymmetric[] = L"不对称";
// The mark keeps the first cell filled, so the row still has the four words by which
// ReadSheetRecords knows a segment row.
const wchar_t kLater[] = L"_"; // a later row of a side on the sheet
// Three doubles a record.
const ULONGLONG kHthRecordBytes = 24;
// Calculation types read beyond this are no type (and not cut to an int).
const double kMaxTypeWord = 1e9;

bool Eq(double a, double b) {
    return KV::IsDoubleEQ(a, b, -1.0);
}

// kNone stands for an extension the reader refuses. The writer asks only whether the form is
// kSheet and writes text for the rest.
enum class Form { kNone, kArchive, kText, kSheet };

// Compares the last four characters without regard to case, so longer extensions match without
// their dot: "a.hth" gives ".hth", while "a.hthn" gives "hthn" and "a.xlsx" gives "xlsx". The path
// must be trimmed first, as a trailing blank would shift the four characters.
Form FormOf(const CString& path) {
    const CString last = path.Right(4);
    if (last.CompareNoCase(L".hth") == 0) return Form::kArchive;
    if (last.CompareNoCase(L"hthn") == 0) return Form::kText;
    if (last.CompareNoCase(L".xls") == 0 || last.CompareNoCase(L"xlsx") == 0) return Form::kSheet;
    return Form::kNone;
}

CString Stake(const CBrokenChain& chain, double stake) {
    return chain.GetBCStake(KV::FloatToStr(stake, 3), false, false);
}

CString Fmt(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// A uniform record takes one line and a record by sides takes two or three. The head line has four
// words in each case: two stakes, the type 1 or 2, and the thickness or the symmetry word.
// TextReader counts on exactly that.
void AddTextLines(const CHthnData& r, const CBrokenChain& chain, CStringArray& lines) {
    CString head;
    head.Format(L"%s %s ", Stake(chain, r.m_dStartStake).GetString(),
                Stake(chain, r.m_dEndStake).GetString());
    if (r.m_bUniform) {
        lines.Add(head + Fmt(L"1 %.3f", r.m_dThick));
        return;
    }
    lines.Add(head + (r.m_bSymmetric ? L"2 对称" : L"2 不对称"));
    // A side without segments still gives its word alone on a line, and one word meets the odd
    // count that SideLine asks for.
    auto side = [&](const wchar_t* word, const CDistHighArray& segments) {
        CString line = CString(word) + L" ";
        for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
            CString pair;
            pair.Format(L"%.3f %.3f ", segments[i].m_dDist, segments[i].m_dHigh);
            line += pair;
        }
        lines.Add(line);
    };
    side(kLeft, r.m_left);
    // A symmetric record has no right line; the reader copies the left segments instead.
    if (!r.m_bSymmetric) side(kRight, r.m_right);
}

// Sheet rows hold distances from and to, not widths, and a segment thinner than the tolerance
// shows only as a gap between rows. Widths 2, 3, 4 with thicknesses 0.5, 0, 0.8 give the rows 0 to
// 2 and 5 to 9, from which the reader restores the middle segment. A thin segment after the last
// written row leaves no trace, and GetThick answers 0 past the last segment.
void AddSheetRows(const CHthnData& r, const CBrokenChain& chain, CStringArray& rows) {
    CString head;
    head.Format(L"%s %s", Stake(chain, r.m_dStartStake).GetString(), Stake(chain, r.m_dEndStake).GetString());
    // The third cell is what marks a uniform record: the reader tells the two kinds apart by a
    // head of three words or of two.
    if (r.m_bUniform) head += Fmt(L" %.3f", r.m_dThick);
    rows.Add(head);
    int written = 0;
    auto side = [&](const wchar_t* first, const CDistHighArray& segments) {
        double d = 0;
        // Cleared only when a row is written, so a side that opens with a thin segment still has
        // its word on the first row that appears.
        bool firstRow = true;
        for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
            const double width = segments[i].m_dDist, thick = segments[i].m_dHigh;
            if (thick < kHthThickTol) {
                d += width;
                continue;
            }
            CString row;
            row.Format(L"%s %.3f %.3f %.3f", firstRow ? first : kLater, d, d + width, thick);
            rows.Add(row);
            ++written;
            firstRow = false;
            d += width;
        }
    };
    side(r.m_bSymmetric ? kSymmetric : kLeft, r.m_left);
    // Right rows of a symmetric record do no harm to reading: the reader stops the left side at
    // the first of them, copies the left segments and passes over the others.
    side(kRight, r.m_right);
    if (r.m_bUniform || written > 0) return;
    // A record by sides with nothing to replace still has a segment row, so
    // that its head is not read as a uniform record's with its thickness
    // cell left empty: the left side's width without replacement.
    double width = 0;
    for (INT_PTR i = 0; i < r.m_left.GetSize(); ++i)
        width += r.m_left[i].m_dDist;
    CString row;
    // Left widths 2 and 3 without thickness become one row from 0.000 to 5.000 with thickness
    // 0.000, read back as a single segment 5 wide. An empty left side gives a row of zeros.
    row.Format(L"%s %.3f %.3f %.3f", r.m_bSymmetric ? kSymmetric : kLeft, 0.0, width, 0.0);
    rows.Add(row);
}

// A line's words read one by one by the row rule (commonkit/rowfile.h):
// each word that is no plain number, or no stake of the road, named with its
// label in `faults`.
class LineWords {
public:
    // Keeps a reference to the chain, which therefore has to outlive this object.
    explicit LineWords(const CBrokenChain& chain) : m_chain(chain) {}
    // A bad word does not stop the reading: its fault is added to the text and a number is
    // returned all the same. One message can so name each bad word of a line, but the caller must
    // look at Faults() before it uses the values.
    double Number(const wchar_t* label, const CString& word) {
        double value = 0;
        if (!KV::ReadPlainNumber(word, value)) m_faults += KV::RowWordFault(label, word);
        return value;
    }
    double Stake(const wchar_t* label, const CString& word) {
        double value = 0;
        if (!m_chain.ReadRowStake(word, value, false)) m_faults += KV::RowWordFault(label, word);
        return value;
    }
    const CString& Faults() const { return m_faults; }

private:
    const CBrokenChain& m_chain;
    CString m_faults;
};

// Segment pairs of a side line (its first word dropped): width, thickness.
void ReadPairs(const CStringArray& words, LineWords& read, CDistHighArray& segments) {
    // Starts past the side word and steps by pairs. The five words "左侧 2.000 0.500 3.000 0.000"
    // give the segments (2, 0.5) and (3, 0). SideLine has already checked for an odd count, so no
    // word is left without a partner.
    for (INT_PTR i = 1; i + 1 < words.GetSize(); i += 2) {
        const double width = read.Number(L"宽度", words[i]);
        const double thick = read.Number(L"厚度", words[i + 1]);
        segments.Add(CDist_High(width, thick));
    }
}

// Holds references to the path, the chain and the error text, so it must not outlive them;
// ReadHthnRecords uses it as a temporary within one statement.
class TextReader {
public:
    TextReader(const CString& path, const CBrokenChain& chain, CString& error)
        : m_path(path), m_chain(chain), m_error(error) {}

    // Records are added to `out` as they are read, so after a false return it may hold those
    // before the fault. The caller has to pass a scratch array and drop it on failure.
    bool Read(CHthnDataArray& out) {
        // The lines trimmed, empty lines and ";" lines passed over; each
        // one's number in the file is the one a fault names.
        CStringArray lines;
        std::vector<int> numbers;
        if (KV::ReadNumberedTextLines(m_path, lines, numbers, {L";"}) != KV::FO_OK)
            return Fail(L"读取文件：“%s”时发生错误，请检查文件是否存在。");
        auto numberOf = [&numbers](INT_PTR i) { return numbers[static_cast<std::size_t>(i)]; };
        if (lines.GetSize() == 0) return Fail(L"文件：“%s”，是空文件。");
        CString tag = lines[0];
        tag.Trim();
        if (tag.Left(4) != L"VORL")
            return Fail(L"文件：“%s”中，第%d行格式错误，前四个字符串应该为“VORL”，请检查。", numberOf(0));
        // TrimLeft takes its argument as a set of characters and strips the leading run of them,
        // so "VORL73" leaves "73".
        tag.TrimLeft(L"VORL");
        // The version is a whole number, and the one this reader knows: a
        // later version's records, or a damaged word ("73abc" read as 73),
        // are no records of this form.
        double word = 0;
        const bool whole = KV::ReadWholeNumber(tag, word);
        if (whole && word < kVersion)
            return Fail(L"文件：“%s”中，版本号：“%d”不正确，必须大于73，请检查。", static_cast<int>(word));
        if (!whole || word > kVersion) {
            m_error.Format(L"文件：“%s”中，第%d行的版本号“%s”不正确，必须为73，该文件未读入。", m_path.GetString(),
                           numberOf(0), tag.GetString());
            return false;
        }

        // There is no step in the loop head because a record takes a varying number of lines: one
        // when uniform, two when symmetric, three when asymmetric.
        for (INT_PTR i = 1; i < lines.GetSize();) {
            const int headLine = numberOf(i);
            CStringArray words;
            KVOLD::DisSpaceString(lines[i], words);
            if (words.GetSize() != 4) {
                CString text;
                text.Format(L"文件：“%s”中，第%d行格式错误，应该有4个字符串，而此处有%d个，请检查。",
                            m_path.GetString(), headLine, static_cast<int>(words.GetSize()));
                m_error = text;
                return false;
            }
            CHthnData rec;
            LineWords head(m_chain);
            rec.m_dStartStake = head.Stake(L"起点桩号", words[0]);
            rec.m_dEndStake = head.Stake(L"终点桩号", words[1]);
            const double typeWord = head.Number(L"计算类型", words[2]);
            // Checked before the type is used, so that an unreadable type word is reported as a
            // bad word and not as a wrong type.
            if (!head.Faults().IsEmpty()) return WordError(headLine, head);
            // Casting a double outside the range of int is undefined, so a word such as 5000000000
            // becomes type 0 here and is refused below as neither 1 nor 2.
            const int type = std::fabs(typeWord) < kMaxTypeWord ? static_cast<int>(typeWord) : 0;
            if (type == 1) {
                rec.m_bUniform = true;
                // The same word reader goes on being used; its faults were empty just above, so
                // what it holds now concerns the thickness alone.
                rec.m_dThick = head.Number(L"厚度", words[3]);
                if (!head.Faults().IsEmpty()) return WordError(headLine, head);
                out.Add(rec);
                ++i;
                continue;
            }
            if (type != 2)
                return Fail(L"文件：“%s”中，第“%d”行的计算类型错误，必须为“1”或“2”，请检查。", headLine);
            rec.m_bUniform = false;
            // A head line without its side line is wrong.
            if (i + 1 >= lines.GetSize()) return LineError(headLine);
            if (!SideLine(lines[i + 1], numberOf(i + 1), kLeft, rec.m_left)) return false;
            if (words[3] == kSymmetric) {
                rec.m_bSymmetric = true;
                // Both sides are filled, so code that walks m_right directly sees the same
                // segments as on the left.
                rec.m_right.Copy(rec.m_left);
                i += 2;
            } else if (words[3] == kAsymmetric) {
                // The right side's line is missing altogether and has no number of its own, so the
                // message names the head line.
                if (i + 2 >= lines.GetSize()) return LineError(headLine);
                if (!SideLine(lines[i + 2], numberOf(i + 2), kRight, rec.m_right)) return false;
                i += 3;
            } else {
                return Fail(L"文件：“%s”中，第“%d”行错误，必须为“对称”或“不对称”，请检查。", headLine);
            }
            out.Add(rec);
        }
        return true;
    }

private:
    // A side line: its word and pairs of numbers; false with the fault.
    bool SideLine(const CString& line, int number, const wchar_t* word, CDistHighArray& segments) {
        CStringArray words;
        KVOLD::DisSpaceString(line, words);
        // A side word with its pairs is an odd number of words. The count is tested first, which
        // also proves that words[0] exists.
        if (words.GetSize() % 2 != 1 || words[0] != word) return LineError(number);
        LineWords pairs(m_chain);
        ReadPairs(words, pairs, segments);
        return pairs.Faults().IsEmpty() || WordError(number, pairs);
    }
    // Sets the message and returns false, as both Fail forms and LineError do, so a caller can
    // record the fault and leave in one return statement.
    bool WordError(int line, const LineWords& words) {
        m_error = KV::RowFaultText(m_path, line, words.Faults());
        return false;
    }
    bool Fail(const wchar_t* format) {
        m_error.Format(format, m_path.GetString());
        return false;
    }
    bool Fail(const wchar_t* format, int number) {
        m_error.Format(format, m_path.GetString(), number);
        return false;
    }
    bool LineError(int line) { return Fail(L"文件：“%s”中，第“%d”行错误，请检查。", line); }

    const CString& m_path;
    const CBrokenChain& m_chain;
    CString& m_error;
};

// The sheet's rows (the tag row first, `numbers` their rows on the sheet) as
// records; false, with the fault in `error` and no records, when a row's
// word is no plain number or no stake of the road, a row has an empty cell
// before a filled one (`gaps`), a head row lacks its thickness (two cells
// and no segment row after it: the thickness cell left empty, not a record
// by sides without segments).
bool ReadSheetRecords(const CString& path, const CStringArray& rows, const std::vector<int>& numbers,
                      const std::vector<int>& gaps, const CBrokenChain& chain, CHthnDataArray& out,
                      CString& error) {
    // From here on the number of words tells what a row is: four for a segment row, two or three
    // for a head row.
    std::vector<CStringArray> words(static_cast<std::size_t>(rows.GetSize()));
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        corelib::SplitText(rows[i], L' ', words[static_cast<std::size_t>(i)]);
    const std::size_t n = words.size();
    // A row without an entry in `numbers` is named by its position in the array, counted from 1.
    auto rowOf = [&numbers](std::size_t k) {
        return k < numbers.size() ? numbers[k] : static_cast<int>(k + 1);
    };
    // A row with an empty cell before a filled one is named by its cell,
    // not read short of its words (a segment row as a head row).
    for (std::size_t k = 1; k < gaps.size() && k < n; ++k) {
        // An entry of 0 means the row has no gap; any other value is the column shown in the
        // message.
        if (gaps[k] == 0) continue;
        CString cell;
        cell.Format(L"  第%d列为空", gaps[k]);
        error = KV::RowFaultText(path, rowOf(k), cell);
        return false;
    }
    CString fault;
    // Keeps the first fault only. It answers true as well when an earlier row has already failed,
    // so that the callers stop.
    auto failed = [&](std::size_t k, const LineWords& read) {
        if (read.Faults().IsEmpty() || !fault.IsEmpty()) return !fault.IsEmpty();
        fault = KV::RowFaultText(path, rowOf(k), read.Faults());
        return true;
    };
    // Segment rows of one side from row k on; the row that ended them.
    auto side = [&](std::size_t k, bool stopAtRight, CHthnData& rec, CDistHighArray& segments) {
        double e = 0;
        for (; k < n && words[k].GetSize() == 4; ++k) {
            const CStringArray& w = words[k];
            // Used for the left side only. The second call passes false, as it has to read the
            // rows that begin with the right side's word.
            if (stopAtRight && w[0] == kRight) break;
            if (stopAtRight && w[0] == kSymmetric) rec.m_bSymmetric = true;
            LineWords read(chain);
            const double from = read.Number(L"起点距离", w[1]);
            const double to = read.Number(L"终点距离", w[2]);
            const double thick = read.Number(L"厚度", w[3]);
            // Returning n puts the row index past the end, so neither the right side nor a further
            // head is read after a fault.
            if (failed(k, read)) return n;
            // A start beyond the end of the previous row means a strip without replacement, which
            // is put back with thickness 0. A side whose first row starts at 1.5 gets a segment
            // 1.5 wide ahead of it; a row starting at 5 after one ending at 2 gets one 3 wide.
            if (from > kHthThickTol) {
                if (segments.GetSize() == 0)
                    segments.Add(CDist_High(from, 0));
                else if (std::fabs(from - e) > kHthThickTol)
                    segments.Add(CDist_High(from - e, 0));
            }
            segments.Add(CDist_High(to - from, thick));
            e = to;
        }
        return k;
    };
    // Filled instead of `out`, so that a fault in a late row leaves the caller's array as it was.
    CHthnDataArray read;
    std::size_t k = 1; // the tag row is not read
    while (k < n && fault.IsEmpty()) {
        const CStringArray& head = words[k];
        // Rows of another length are passed over, among them the right rows of a symmetric record
        // after its first one.
        if (head.GetSize() != 2 && head.GetSize() != 3) {
            ++k;
            continue;
        }
        CHthnData rec;
        rec.m_bUniform = head.GetSize() == 3;
        if (!rec.m_bUniform && (k + 1 >= n || words[k + 1].GetSize() != 4)) {
            fault = KV::RowFaultText(path, rowOf(k), L"  第3列(厚度)为空");
            break;
        }
        LineWords headWords(chain);
        rec.m_dStartStake = headWords.Stake(L"起点桩号", head[0]);
        rec.m_dEndStake = headWords.Stake(L"终点桩号", head[1]);
        if (rec.m_bUniform) rec.m_dThick = headWords.Number(L"厚度", head[2]);
        if (failed(k, headWords)) break;
        k = side(k + 1, true, rec, rec.m_left);
        if (k < n && words[k].GetSize() == 4) { // the first right row
            if (rec.m_bSymmetric) {
                rec.m_right.Copy(rec.m_left);
                ++k;
            } else {
                k = side(k, false, rec, rec.m_right);
            }
        }
        read.Add(rec);
    }
    if (!fault.IsEmpty()) {
        error = fault;
        return false;
    }
    out.Append(read);
    return true;
}

} // namespace

// The stream carries bare doubles without names, so both directions must keep the order start
// stake, end stake, thickness; another order would misread existing files.
void CHthData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dStartStake << m_dEndStake << m_dThick;
    else
        ar >> m_dStartStake >> m_dEndStake >> m_dThick;
}

// Walks outwards and adds up the widths until the distance falls into a segment. The sign of
// `dist` is ignored and `left` alone picks the side. With segments (2, 0.5) and (3, 0.8), distance
// -2 gives 0.5, 2.5 gives 0.8 and 6 gives 0.
double CHthnData::GetThick(double dist, bool left) const {
    if (m_bUniform) return m_dThick;
    const CDistHighArray& segments = (m_bSymmetric || left) ? m_left : m_right;
    const double x = std::fabs(dist);
    if (segments.GetSize() == 0) return 0;
    // At distance 0 the test a < x below fails for the first segment, so the centre is answered
    // here.
    if (Eq(x, 0)) return segments[0].m_dHigh;
    double a = 0;
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
        const double b = a + segments[i].m_dDist;
        // A distance on the boundary between two segments belongs to the inner one.
        if (Eq(x, b) || (a < x && x < b)) return segments[i].m_dHigh;
        a = b;
    }
    return 0;
}

// A record by sides is judged by the size of its thicknesses without their sign, while a uniform
// thickness is returned as it stands.
void CHthnData::GetMaxThick(double& result) const {
    result = 0;
    if (m_bUniform) {
        result = m_dThick;
        return;
    }
    auto sideMax = [](const CDistHighArray& segments) {
        double m = 0;
        for (INT_PTR i = 0; i < segments.GetSize(); ++i)
            if (std::fabs(segments[i].m_dHigh) > m - kHthStakeTol) m = std::fabs(segments[i].m_dHigh);
        return m;
    };
    result = std::max(sideMax(m_left), sideMax(m_right));
}

// Stakes and thickness are compared with a tolerance and the segments by their own operator. The
// segment counts are compared first, which lets the loops index both records by the same i.
bool CHthnData::operator==(const CHthnData& o) const {
    if (!Eq(m_dStartStake, o.m_dStartStake) || !Eq(m_dEndStake, o.m_dEndStake) || !Eq(m_dThick, o.m_dThick) ||
        m_bUniform != o.m_bUniform || m_bSymmetric != o.m_bSymmetric ||
        m_left.GetSize() != o.m_left.GetSize() || m_right.GetSize() != o.m_right.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_left.GetSize(); ++i)
        if (m_left[i] != o.m_left[i]) return false;
    for (INT_PTR i = 0; i < m_right.GetSize(); ++i)
        if (m_right[i] != o.m_right[i]) return false;
    return true;
}

bool WriteHthFile(CString path, const CHthDataArray& records) {
    return roadstore::WriteArchiveFile(path, [&](CArchive& ar) {
        ar << kArchiveVersion << static_cast<int>(records.GetSize());
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            // Serialize is not const, so each record is written from a copy of the const array's
            // element.
            CHthData record = records[i];
            record.Serialize(ar);
        }
    });
}

// Reads into a local array and appends it at the end, so a failed read leaves the caller's records
// untouched.
bool ReadHthFile(CString path, CHthDataArray& records) {
    CHthDataArray read;
    auto reader = [&](CArchive& ar) {
        int version = 0;
        ar >> version;
        const int n = ar.ReadIntCount(kHthRecordBytes);
        for (int i = 0; i < n; ++i) {
            CHthData rec;
            rec.Serialize(ar);
            read.Add(rec);
        }
        return true;
    };
    // A missing or unopenable file is left to the caller to report; any other failure is shown in
    // a message box here.
    switch (roadstore::ReadArchiveFile(path, reader)) {
    case roadstore::ArchiveRead::kOk:
        records.Append(read);
        return true;
    case roadstore::ArchiveRead::kMissing:
    case roadstore::ArchiveRead::kNoOpen:
        return false;
    default:
        KV::MsgBox(nullptr, L"打开文件发生未知错误", MB_OK | MB_ICONERROR);
        return false;
    }
}

// Replaces the contents of `out`. Only the stakes and the thickness are set; the other members
// keep the defaults of CHthnData.
void HthConverToHthn(const CHthDataArray& records, CHthnDataArray& out) {
    out.RemoveAll();
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        CHthnData r;
        r.m_dStartStake = records[i].m_dStartStake;
        r.m_dEndStake = records[i].m_dEndStake;
        r.m_dThick = records[i].m_dThick;
        out.Add(r);
    }
}

bool WriteHthnFile(CString path, const CHthnDataArray& records, CBrokenChain* chain) {
    path.Trim();
    CBrokenChain work;
    // Must come before the lines are built, since each stake is written through this chain.
    work.InitByReference(path, chain);
    CStringArray lines;
    // Both readers treat the first line as the tag, so it has to be there even when there are no
    // records.
    lines.Add(kTag);
    if (FormOf(path) != Form::kSheet) {
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            AddTextLines(records[i], work, lines);
        return corelib::WriteTextLines(path, lines, true);
    }
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        AddSheetRows(records[i], work, lines);
    return DL::WriteStringArrayToExcel(kSheet, path, lines);
}

namespace {

// A fault of the file ends as every reader's does: the file is not read.
void TellNotRead(CString& error) {
    // An empty error stays empty, as after the missing-file box, which has already told the user.
    // A message that already says the file was not read is not given the words twice.
    if (error.IsEmpty() || error.Find(L"该文件未读入") >= 0) return;
    error += error.Right(1) == L"。" ? L"该文件未读入。" : L"，该文件未读入。";
}

bool ReadHthnRecords(CString path, CHthnDataArray& records, CBrokenChain* chain, CString& error);

} // namespace

// Wraps the reader so that its many failure returns get the closing words in one place.
bool ReadHthnFile(CString path, CHthnDataArray& records, CBrokenChain* chain, CString& error) {
    const bool read = ReadHthnRecords(path, records, chain, error);
    if (!read) TellNotRead(error);
    return read;
}

namespace {

// The text and sheet forms append to `records`, whereas the archive form replaces its contents
// through HthConverToHthn. A missing file is told in a box and leaves `error` as it was.
bool ReadHthnRecords(CString path, CHthnDataArray& records, CBrokenChain* chain, CString& error) {
    path.Trim();
    if (path.IsEmpty() || !corelib::FileExists(path)) {
        CString text;
        text.Format(L"指定的文件：%s不存在，请检查。", path.GetString());
        roadstore::InfoBox(text);
        return false;
    }
    const Form form = FormOf(path);
    if (form == Form::kNone) {
        error.Format(L"读取文件：“%s”时发生错误，请检查文件扩展名是否正确。", path.GetString());
        return false;
    }
    // The archive stores stakes as numbers, so this branch can return before the chain is set up.
    if (form == Form::kArchive) {
        CHthDataArray old;
        if (!ReadHthFile(path, old)) {
            error.Format(L"读取文件：“%s”时发生错误，请使用“换土层厚度定义(New)”重新生成该文件。",
                         path.GetString());
            return false;
        }
        HthConverToHthn(old, records);
        return true;
    }
    CBrokenChain work;
    work.InitByReference(path, chain);
    CHthnDataArray read;
    if (form == Form::kText) {
        if (!TextReader(path, work, error).Read(read)) return false;
    } else {
        CStringArray rows;
        std::vector<int> numbers, gaps;
        if (!DL::ReadStringArrayFromExcel(kSheet, path, rows, numbers, &gaps)) return false;
        if (!ReadSheetRecords(path, rows, numbers, gaps, work, read, error)) return false;
    }
    records.Append(read);
    return true;
}

} // namespace

// Returns the record that holds the stake, or -1, and in `second` another record that also has an
// end there. With records 0 to 100 and 100 to 200, stake 100 gives 0 with second 1, and stake 150
// gives 1 with second -1.
int FindHthnData(const CHthnDataArray& records, double stake, int& second) {
    second = -1;
    int result = -1;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const CHthnData& r = records[i];
        const bool onEnd = Eq(stake, r.m_dStartStake) || Eq(stake, r.m_dEndStake);
        // Tested before `result` is set, so that a second hit goes to `second` and does not
        // replace the first.
        if (result >= 0 && onEnd) {
            second = static_cast<int>(i);
            break;
        }
        // An end hit is only remembered and the search goes on; a record with the stake strictly
        // inside is returned at once, even after an earlier end hit.
        if (onEnd)
            result = static_cast<int>(i);
        else if (stake - r.m_dStartStake > kHthStakeTol && r.m_dEndStake - stake > kHthStakeTol)
            return static_cast<int>(i);
    }
    return result;
}

} // namespace HDM
