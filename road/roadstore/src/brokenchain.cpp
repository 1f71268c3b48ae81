/*
 * Converts between a road's continuous stations and the stakes written along it, where each break
 * makes the numbering jump and starts a new lettered chain. The breaks come from a project's text
 * file or are added one at a time, and they are the only state the conversions use. AdjustStake
 * goes from station to written stake by adding up the jumps passed; the GetRealStake overloads go
 * back, and one written stake may lie on several chains or on none. Both walk the breaks in array
 * order, so the breaks must stand in road order.
 */
#include "roadstore/brokenchain.h"

#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "archivefile.h"
#include "pathrules.h"

#include "base/crt.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "mfc/archive.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CBCData, CObject, 1)

void CBCData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_before << m_after;
    else
        ar >> m_before >> m_after;
}

namespace {

const wchar_t* const kBreakFileTag = L"VORL80";

// Chain 0 is "a" and each break moves on one letter, so chain 2 is "c".
CString ChainLetter(int chain) {
    return CString(static_cast<wchar_t>(L'a' + chain));
}

// Also turns a negative zero into plain zero, so that no "-0" gets written.
double ZeroSnapped(double value) {
    return std::fabs(value) <= DL::kBreakTol ? 0.0 : value;
}

// A stake a road can have: finite and within road::kMostStake ("5e550"
// reads as a number, and as infinity).
bool IsRoadStake(double value) {
    // A NaN fails this comparison too, so it is refused along with the infinities.
    return std::fabs(value) <= road::kMostStake;
}

} // namespace

CBrokenChain::CBrokenChain(const CString& stakeCode) {
    SetStakeCode(stakeCode);
}

CBrokenChain::CBrokenChain(const CBrokenChain& other) : m_stakeCode(other.m_stakeCode) {
    m_breaks.Copy(other.m_breaks);
}

CBrokenChain& CBrokenChain::operator=(const CBrokenChain& other) {
    if (this != &other) {
        m_breaks.Copy(other.m_breaks);
        m_stakeCode = other.m_stakeCode;
    }
    return *this;
}

bool CBrokenChain::SetStakeCode(const CString& stakeCode) {
    m_breaks.RemoveAll();
    CString folder;
    DL::GetCurPrjDir(folder);
    const CString path = roadstore::ProjectFile(folder, stakeCode + L".dl");
    if (!corelib::FileExists(path)) return false;
    // The result is not needed here: a file that is refused leaves the breaks empty, and the last
    // line then returns false. The stake code is taken over either way.
    ReadBCFile(path);
    m_stakeCode = stakeCode;
    return !IsEmpty();
}

bool CBrokenChain::ReadBCFile(const CString& path) {
    m_breaks.RemoveAll();
    CStringArray lines;
    std::vector<int> numbers;
    if (KV::ReadNumberedTextLines(path, lines, numbers, {L";"}) != KV::FO_OK) return false;
    // A tag line alone holds no breaks: false, and no message box.
    if (lines.GetSize() < 2) return false;
    // A break is two plain numbers a road's stakes can be, by the row rule
    // (commonkit/rowfile.h). A row that is none is no break of the road:
    // left out, every stake past it would be written on the wrong chain,
    // so the file is refused, every such line named.
    static const KV::RowLayout layout = [] {
        const KV::RowWordReader stake = [](const CString& word, double& value) {
            return KV::ReadPlainNumber(word, value) && IsRoadStake(value);
        };
        KV::RowLayout l;
        l.words = {{L"断前桩号", stake}, {L"断后桩号", stake}};
        l.least = 2;
        l.what = L"\"断链\"";
        return l;
    }();
    CString faults;
    // A first line that is no tag line is most often the first break: taken
    // for the tag, that break would be lost.
    if (const CString fault = KV::TagLineFault(lines[0], kBreakFileTag); !fault.IsEmpty())
        faults = L"断链" + KV::RowFaultText(path, numbers[0], fault);
    // Rows gather here first, so one bad row leaves the object without breaks instead of with some
    // of them.
    CBCDataArray read;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        KV::RowRead row;
        if (!KV::ReadRow(lines[i], layout, row)) {
            faults += (faults.IsEmpty() ? L"断链" : L"\n断链") +
                      KV::RowFaultText(path, numbers[static_cast<std::size_t>(i)], row.fault);
            continue;
        }
        read.Add(CBCData(row.values[0], row.values[1]));
    }
    if (!faults.IsEmpty()) {
        roadstore::OkBox(faults + L"，该文件未读入。");
        return false;
    }
    m_breaks.Copy(read);
    SortBreaks();
    return true;
}

// Sorts the object's own breaks as well as the file's rows. Without breaks the file is the tag
// line alone, for which ReadBCFile returns false.
bool CBrokenChain::SaveBCFile(const CString& path) {
    SortBreaks();
    CStringArray lines;
    lines.Add(kBreakFileTag);
    for (INT_PTR i = 0; i < m_breaks.GetSize(); ++i)
        lines.Add(DL::TrimRight0(m_breaks[i].m_before) + L" " + DL::TrimRight0(m_breaks[i].m_after));
    return corelib::WriteTextLines(path, lines, true);
}

// Appends without sorting. Until SaveBCFile sorts them, the conversions use the breaks in the
// order they were added.
void CBrokenChain::AddOneBC(double before, double after) {
    m_breaks.Add(CBCData(before, after));
}

void CBrokenChain::GetBCData(CBCDataArray& breaks) const {
    breaks.RemoveAll();
    breaks.Copy(m_breaks);
}

void CBrokenChain::GetPrefixRange(CString& first, CString& last) const {
    if (IsEmpty()) {
        first.Empty();
        last.Empty();
        return;
    }
    first = ChainLetter(0);
    // n breaks make n + 1 chains: with two breaks the range is "a" to "c".
    last = ChainLetter(static_cast<int>(m_breaks.GetSize()));
}

double CBrokenChain::AdjustStake(double station, CString& letter) const {
    if (IsEmpty()) {
        letter.Empty();
        return station;
    }
    // `value` is the stake as written on the current chain, the same terms in which the next
    // break's m_before is given. With one break 1000 to 1200, station 1100 passes the break,
    // becomes 1100 + 200 = 1300 and gets the letter "b"; station 900 stays 900 on "a".
    double value = station;
    int chain = 0;
    for (INT_PTR i = 0; i < m_breaks.GetSize(); ++i) {
        const CBCData& b = m_breaks[i];
        // Tested before the comparison below, so a station a rounding error short of the break
        // still goes to the next chain.
        if (std::fabs(value - b.m_before) <= DL::kBreakTol) { // on the break: the next chain's start
            letter = ChainLetter(chain + 1);
            return b.m_after;
        }
        if (value < b.m_before) break;
        value += b.m_after - b.m_before;
        ++chain;
    }
    letter = ChainLetter(chain);
    return value;
}

CString CBrokenChain::GetBCStake(const CString& station, bool withK, bool stripK) const {
    CString text = station;
    if (stripK && !text.IsEmpty() && (text[0] == L'K' || text[0] == L'k')) text = text.Mid(1);
    // _wtof gives 0 for a text that does not begin with a number, so a "K" left in front (`stripK`
    // false) reads as stake 0.
    const double value = ZeroSnapped(_wtof(text));
    CString letter;
    const double written = AdjustStake(value, letter);
    CString result = letter;
    if (withK) result += L"K";
    return result + DL::TrimRight0(written);
}

CString CBrokenChain::GetBCStake(double station, bool withK) const {
    // Going through "%f" rounds the station to six decimals before it is converted.
    CString text;
    text.Format(L"%f", station);
    return GetBCStake(text, withK, false);
}

void CBrokenChain::GetRealStake(double written, CArray<double, double>& stations,
                                CStringArray& letters) const {
    // `stations` is emptied but `letters` is only appended to, so the two match index for index
    // only when `letters` comes in empty.
    stations.RemoveAll();
    if (IsEmpty()) {
        stations.Add(written);
        letters.Add(ChainLetter(0));
        return;
    }
    const INT_PTR n = m_breaks.GetSize();
    double shift = 0; // written minus continuous within chain k
    for (INT_PTR k = 0; k <= n; ++k) {
        // The first chain is open downwards and the last upwards. Both ends of a chain count as on
        // it, so with a break 1000 to 1200 the written 1000 on "a" and 1200 on "b" both give
        // station 1000.
        const double low = k == 0 ? -static_cast<double>(FLT_MAX) : m_breaks[k - 1].m_after;
        const double high = k < n ? m_breaks[k].m_before : static_cast<double>(FLT_MAX);
        // Where the numbering jumps back, chains overlap: with a break 1000 to 900, the written
        // 950 gives station 950 on "a" and 1050 on "b". Where it jumps ahead, as from 1000 to
        // 1200, the written 1100 is on no chain and nothing is added.
        if (written >= low && written <= high) {
            stations.Add(written - shift);
            letters.Add(ChainLetter(static_cast<int>(k)));
        }
        // Added only after chain k is tested, because break k lies at that chain's end.
        if (k < n) shift += m_breaks[k].m_after - m_breaks[k].m_before;
    }
}

void CBrokenChain::GetRealStake(double written, CArray<double, double>& stations) const {
    CStringArray letters;
    GetRealStake(written, stations, letters);
}

namespace {

enum class StakeText { stake, noStake, pastRoad };

// What a written stake text is on the chains, its station set as
// CBrokenChain::GetRealStake(text, station, allowK) sets it.
StakeText ReadStakeText(const CBrokenChain& chains, const CString& text, double& station, bool allowK) {
    CString rest = text;
    rest.Trim();
    wchar_t letter = 0;
    bool hasLetter = false;
    // A text that is a number as a whole has no letter; otherwise its first character, after a
    // sign, is taken as one and judged further down.
    if (!corelib::IsRealNumber(rest)) {
        if (!allowK) {
            if (!rest.IsEmpty()) {
                letter = rest[0];
                rest = rest.Mid(1);
                if (letter == L'-' && !rest.IsEmpty()) { // "-a12.5": the sign before the letter
                    letter = rest[0];
                    rest = L"-" + rest.Mid(1);
                }
                hasLetter = true;
            }
        } else {
            // The sign is set aside while letter and "K" are taken off, then put back: "-bK12.5"
            // gives letter "b" and "-12.5".
            const bool negative = !rest.IsEmpty() && rest[0] == L'-';
            if (negative) rest = rest.Mid(1);
            if (!rest.IsEmpty() && rest[0] == L'K') {
                rest = rest.Mid(1); // "K12.5", "-K12.5": no letter (a road without breaks writes these)
            } else if (!rest.IsEmpty()) {
                letter = rest[0];
                hasLetter = true;
                rest = rest.Mid(1);
                if (!rest.IsEmpty() && rest[0] == L'K') rest = rest.Mid(1); // the "K" after the letter
            }
            if (negative) rest = L"-" + rest;
        }
    }
    // Set even if the text turns out to be no stake, since the overload returning a double hands
    // this value out regardless.
    station = _wtof(rest);
    const bool number = corelib::IsRealNumber(rest);
    if (!IsRoadStake(station)) {
        station = 0; // no stake, and no number that is not finite handed on
        return number ? StakeText::pastRoad : StakeText::noStake;
    }
    if (!number) return StakeText::noStake;
    if (hasLetter && (letter < L'a' || letter > L'z')) return StakeText::noStake;
    const double value = ZeroSnapped(_wtof(rest));
    station = value;
    CArray<double, double> stations;
    CStringArray letters;
    chains.GetRealStake(value, stations, letters);
    // A written stake in a gap between chains ends here, with `station` still holding the written
    // value.
    if (stations.GetSize() == 0 || stations.GetSize() != letters.GetSize()) return StakeText::noStake;
    // Without a letter the earliest chain wins: with a break 1000 to 900, "950" gives 950, while
    // "b950" gives 1050.
    station = stations[0];
    if (hasLetter) {
        station = value; // a letter no candidate has keeps the written value
        const CString wanted(letter);
        for (INT_PTR i = 0; i < letters.GetSize(); ++i) {
            if (letters[i] == wanted) {
                station = stations[i];
                break;
            }
        }
    }
    if (IsRoadStake(station)) return StakeText::stake;
    station = 0; // the chains carry it past the stakes a road has
    return StakeText::pastRoad;
}

} // namespace

bool CBrokenChain::GetRealStake(const CString& text, double& station, bool allowK) const {
    return ReadStakeText(*this, text, station, allowK) == StakeText::stake;
}

bool CBrokenChain::IsPastRoad(const CString& text, bool allowK) const {
    double station = 0;
    return ReadStakeText(*this, text, station, allowK) == StakeText::pastRoad;
}

bool CBrokenChain::ReadRowStake(const CString& text, double& station, bool allowK) const {
    double plain = 0;
    if (KV::ReadPlainNumber(text, plain)) {
        // Checked first because the call below returns 0 for a stake past the road, which would
        // pass for a real one. A plain number in a gap between chains is still accepted, as its
        // written value.
        if (IsPastRoad(text, allowK)) return false;
        station = GetRealStake(text, allowK);
        return true;
    }
    // A chain's letter (and with `allowK` the kilometre's K) before a plain
    // number, a sign before either.
    CString rest = text;
    rest.Trim();
    if (rest.Left(1) == L"-") rest = rest.Mid(1);
    if (!rest.IsEmpty() && rest[0] >= L'a' && rest[0] <= L'z') rest = rest.Mid(1);
    if (allowK && !rest.IsEmpty() && rest[0] == L'K') rest = rest.Mid(1);
    // The stripped rest only proves the form; the station is read from the whole text, so that
    // sign and letter count.
    return KV::ReadPlainNumber(rest, plain) && GetRealStake(text, station, allowK);
}

double CBrokenChain::GetRealStake(const CString& text, bool allowK) const {
    double station = 0.0;
    // The result is dropped, so a caller cannot tell a text that is no stake from a real station;
    // use the bool overload where that matters.
    GetRealStake(text, station, allowK);
    return station;
}

// True for every value on a road without breaks; otherwise false only in a gap between chains.
bool CBrokenChain::IsHaveStake(double written) const {
    CArray<double, double> stations;
    GetRealStake(written, stations);
    return stations.GetSize() > 0;
}

bool CBrokenChain::IsHaveStake(const CString& text) const {
    double station = 0;
    return GetRealStake(text, station, false);
}

// Stable, so breaks that compare equal keep the order they were added in.
void CBrokenChain::SortBreaks() {
    std::vector<CBCData> sorted;
    sorted.reserve(static_cast<std::size_t>(m_breaks.GetSize()));
    for (INT_PTR i = 0; i < m_breaks.GetSize(); ++i)
        sorted.push_back(m_breaks[i]);
    std::stable_sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        m_breaks[static_cast<INT_PTR>(i)] = sorted[i];
}
