// What the roadside facility tests share.
#pragma once

#include "plantest.h"

#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "db/dbents.h"
#include "db/dbid.h"
#include "drafting/oxdata.h"
#include "testkit/entities.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace facilitytest {

// The script answer that picks the entity by its handle.
inline std::wstring PickByHandle(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text, 32);
    return std::wstring(L"handle ") + text;
}

// The edge tagged as its centre line's ("RAVOV" the centre line's handle).
inline AcDbObjectId TagWithCentre(AcDbObjectId edge, AcDbObjectId centre) {
    wchar_t handle[32] = {};
    centre.handle().getIntoAsciiBuffer(handle, 32);
    EXPECT_TRUE(OxData(edge).SetxData(L"RAVOV", 1000, handle));
    return edge;
}

// The lines on the layer as (x1, y1, x2, y2) from the survey origin, ends
// ordered by x then y, rounded to 0.001, sorted.
inline std::vector<std::vector<double>> LinesOn(AcDbDatabase* db, const wchar_t* layer) {
    constexpr double kSameCoordinate = 1e-3;
    std::vector<std::vector<double>> lines;
    suitetest::ForEachEntity<AcDbLine>(
        db,
        [&](const AcDbLine& line) {
            AcGePoint3d a = line.startPoint(), b = line.endPoint();
            if (b.x < a.x - kSameCoordinate || (std::fabs(b.x - a.x) < kSameCoordinate && b.y < a.y)) std::swap(a, b);
            std::vector<double> row = {a.x - plantest::kE, a.y - plantest::kN, b.x - plantest::kE, b.y - plantest::kN};
            for (double& v : row)
                v = std::round(v * 1000) / 1000;
            lines.push_back(row);
        },
        suitetest::EntityFilter().Layer(layer));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A section file that reads and (unless told) writes, recording the ranges
// refreshed, the result lines and the kinds of the updates started.
class RefreshRecorder : public planworks::SectionRefreshTarget {
public:
    bool writable = true;
    std::vector<std::pair<double, double>> refreshed;
    std::vector<CDynUpdate::EDataType> updates;
    std::vector<std::wstring> logs;

    bool ReadSections(const CString&) override { return true; }
    bool RefreshRange(const CStakeRange& range) override {
        refreshed.emplace_back(range.m_start, range.m_end);
        return true;
    }
    bool WriteSections(const CString&) override { return writable; }
    void Log(const CString& text, bool, bool) override { logs.emplace_back(text.GetString()); }
    void StartUpdate(CDynUpdate::EDataType kind, const CString&, const AcArray<CStakeRange>&) override {
        updates.push_back(kind);
    }
};

// The pending-range list of the road (K1 unless told) in the test project.
inline std::wstring PendingListPath(const wchar_t* code = L"K1") {
    return std::wstring(roadtest::kProject) + L"\\Temp\\" + code + L".lst";
}
// Its ranges (empty when it does not read) and, when asked, their kinds.
inline std::vector<std::pair<double, double>> PendingRanges(std::vector<int>* kinds = nullptr,
                                                            const wchar_t* code = L"K1") {
    planworks::ChangedStakeRangeArray entries;
    std::vector<std::pair<double, double>> ranges;
    if (!planworks::ReadChangedRangeFile(PendingListPath(code).c_str(), code, entries)) return ranges;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        ranges.emplace_back(entries[i].range.m_start, entries[i].range.m_end);
        if (kinds != nullptr) kinds->push_back(entries[i].kind);
    }
    return ranges;
}

// The point names that stake labels read, installed as the suite ships them.
inline void InstallPointNames() {
    std::ifstream names(suitetest::SourceRoot() / "road/roadcore/data/Interchange/sys/PCCPointChar.xml",
                        std::ios::binary);
    suitetest::WriteBytes(L"T:\\Road\\Interchange\\sys\\PCCPointChar.xml",
                          std::string(std::istreambuf_iterator<char>(names), std::istreambuf_iterator<char>()));
}

// The stakes with a feature-stake label of the road, each once, rounded to
// 0.001, ascending.
inline std::vector<double> LabelledStakes(AcDbDatabase* db, const wchar_t* code) {
    constexpr double kStakeStep = 1e-3;
    const std::wstring app = std::wstring(L"MANU_STK_") + code;
    std::vector<double> stakes;
    for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbText>(db, {}, app)) {
        double stake = 0;
        if (OxData(id).GetxData(app.c_str(), 1040, stake) >= 0)
            stakes.push_back(std::round(stake / kStakeStep) * kStakeStep);
    }
    std::sort(stakes.begin(), stakes.end());
    stakes.erase(std::unique(stakes.begin(), stakes.end()), stakes.end());
    return stakes;
}

} // namespace facilitytest
