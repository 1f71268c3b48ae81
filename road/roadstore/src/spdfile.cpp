/*
 * Writes a CNewRoadSpd to an archive file and reads back both that layout and the older one. A
 * version number leads the file and picks the path: 900 to 904 load straight into a CNewRoadSpd,
 * while 100 and 200 to 802 load as a CRoadSpdArray, which ConvertToNewSpdData can turn into the
 * newer form. Readers fill local objects and hand them over after success, so a failed read leaves
 * the caller's data alone. The two FindSpdData lookups then pick a record by stake.
 */
#include "roadstore/spdfile.h"

#include "archivefile.h"

#include <cmath>

namespace HDM {
namespace {

constexpr wchar_t kOpenError[] = L"打开边坡参数文件错误！";
constexpr wchar_t kNewer[] = L"该文件是由更高版本的软件生成的，因此无法读取。你必须升级才能读取该文件。";
constexpr int kBufSize = 512;
// A CRoadSpd takes at least its range, a double and six list counts.
constexpr ULONGLONG kRoadSpdBytes = 3 * 8 + 6 * 4;

// Both ends count and reach kSpdRangeTol outwards. If start lies above end, only stakes close to
// one of the two ends match.
bool InRange(double stake, double start, double end) {
    return std::fabs(stake - start) < kSpdRangeTol || std::fabs(stake - end) < kSpdRangeTol ||
           (stake > start && stake < end);
}

// Versions 100 and 200-802 into `sets`; false for any other version.
bool ReadOldSets(CArchive& ar, int version, CRoadSpdArray& sets) {
    if (version == 100) {
        CRoadSpd set;
        // The version is set before Serialize runs, so it is in place while the data is read. A
        // version 100 file holds a single set without a stake range, hence the zeros below.
        set.m_spdData.m_nVersion = 901;
        set.m_spdData.Serialize(ar);
        set.m_dStartStake = 0;
        set.m_dEndStake = 0;
        sets.Add(set);
        return true;
    }
    if (version < 200 || version > 802) return false;
    int n = ar.ReadIntCount(kRoadSpdBytes);
    for (int i = 0; i < n; ++i) {
        CRoadSpd set;
        set.m_nVersion = version;
        set.Serialize(ar);
        sets.Add(set);
    }
    return true;
}

void ShowDamaged(const CString& path) {
    CString text;
    text.Format(L"%s文件已经损坏,请删掉重新定义。", path.GetString());
    roadstore::InfoBox(text);
}

} // namespace

// The order 904, option, road is the one ReadSpdFile expects. A new layout needs a new number here
// and a wider version check there.
bool WriteSpdFile(CString path, CNewRoadSpd& road, int option) {
    return roadstore::WriteArchiveFile(
        path,
        [&](CArchive& ar) {
            ar << 904 << option;
            road.Serialize(ar);
        },
        kBufSize);
}

// On failure a message is shown and road and option keep their values. Files before version 903
// store no option, so for them it comes back as 1.
bool ReadSpdFile(CString path, CNewRoadSpd& road, int& option) {
    CNewRoadSpd result;
    int resultOption = 1;
    int version = 0;
    // The version lives outside the lambda because the message for a rejected file depends on it:
    // 905 gives kNewer, 850 gives kOpenError.
    auto read = [&](CArchive& ar) {
        ar >> version;
        if (version == 100 || (version >= 200 && version <= 802)) {
            CRoadSpdArray sets;
            ReadOldSets(ar, version, sets);
            ConvertToNewSpdData(sets, result);
            return true;
        }
        if (version < 900 || version > 904) return false;
        if (version >= 903) ar >> resultOption;
        result.m_nVersion = version;
        result.Serialize(ar);
        return true;
    };
    switch (roadstore::ReadArchiveFile(path, read, kBufSize)) {
    case roadstore::ArchiveRead::kOk:
        road = result;
        option = resultOption;
        return true;
    case roadstore::ArchiveRead::kRejected:
        roadstore::InfoBox(version > 904 ? kNewer : kOpenError);
        return false;
    case roadstore::ArchiveRead::kDamaged:
        ShowDamaged(path);
        return false;
    default:
        roadstore::InfoBox(kOpenError);
        return false;
    }
}

// Takes the older versions only; a file of version 900 or later is refused. The sets read are
// appended, so what the caller already holds in the array stays.
bool ReadSpdFile(CString path, CRoadSpdArray& sets) {
    CRoadSpdArray read;
    auto reader = [&](CArchive& ar) {
        int version = 0;
        ar >> version;
        return ReadOldSets(ar, version, read);
    };
    switch (roadstore::ReadArchiveFile(path, reader, kBufSize)) {
    case roadstore::ArchiveRead::kOk:
        sets.Append(read);
        return true;
    case roadstore::ArchiveRead::kDamaged:
        ShowDamaged(path);
        return false;
    default:
        roadstore::InfoBox(kOpenError);
        return false;
    }
}

// Each set gives one left and one right record, so index i means the same set in sets, m_left and
// m_right. With no sets both sides end up empty and m_nVersion is left as it was.
void ConvertToNewSpdData(const CRoadSpdArray& sets, CNewRoadSpd& road) {
    road.m_left.RemoveAll();
    road.m_right.RemoveAll();
    road.m_nFlag = 0;
    if (sets.GetSize() > 0) road.m_nVersion = sets[0].m_spdData.m_nVersion;
    for (INT_PTR i = 0; i < sets.GetSize(); ++i) {
        const CRoadSpd& set = sets[i];
        const CSpdData& d = set.m_spdData;
        auto record = [&](const CSlpDataArray& lowFill, const CSlpDataArray& lowCut,
                          const CSlpDataArray& fill, const CSlpDataArray& cut) {
            CNewSpdData rec;
            rec.m_nVersion = d.m_nVersion;
            rec.m_dStartStake = set.m_dStartStake;
            rec.m_dEndStake = set.m_dEndStake;
            // The older form keeps separate slope lists for low heights. They become a band from 0
            // to 1, and the ordinary lists a band from 1 to 1000.
            CFillDigSpdData low;
            low.m_nVersion = d.m_nVersion;
            low.m_dLowHeight = 0;
            low.m_dHighHeight = 1;
            low.m_fillSlopes.Copy(lowFill);
            low.m_cutSlopes.Copy(lowCut);
            CFillDigSpdData high;
            high.m_nVersion = d.m_nVersion;
            high.m_dLowHeight = 1;
            high.m_dHighHeight = 1000;
            high.m_fillSlopes.Copy(fill);
            high.m_cutSlopes.Copy(cut);
            rec.m_bands.Add(low);
            rec.m_bands.Add(high);
            return rec;
        };
        road.m_left.Add(record(d.m_leftLowFill, d.m_leftLowCut, d.m_leftFill, d.m_leftCut));
        road.m_right.Add(record(d.m_rightLowFill, d.m_rightLowCut, d.m_rightFill, d.m_rightCut));
    }
}

// The first match wins: with ranges 0 to 100 and 100 to 200, stake 100 gives index 0. No match
// gives -1.
int FindSpdData(const CNewRoadSpd& road, double stake, bool left) {
    const CNewSpdArray& side = left ? road.m_left : road.m_right;
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        if (InRange(stake, side[i].m_dStartStake, side[i].m_dEndStake)) return static_cast<int>(i);
    return -1;
}

int FindSpdData(const CRoadSpdArray& sets, double stake) {
    for (INT_PTR i = 0; i < sets.GetSize(); ++i)
        if (InRange(stake, sets[i].m_dStartStake, sets[i].m_dEndStake)) return static_cast<int>(i);
    return -1;
}

} // namespace HDM
