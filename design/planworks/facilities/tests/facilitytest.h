// What the roadside facility tests share.
#pragma once

#include "plantest.h"

#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "db/dbid.h"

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

// The pending-range list of the road K1 in the test project.
inline std::wstring PendingListPath() {
    return std::wstring(roadtest::kProject) + L"\\Temp\\K1.lst";
}
// Its ranges (empty when it does not read) and, when asked, their kinds.
inline std::vector<std::pair<double, double>> PendingRanges(std::vector<int>* kinds = nullptr) {
    planworks::ChangedStakeRangeArray entries;
    std::vector<std::pair<double, double>> ranges;
    if (!planworks::ReadChangedRangeFile(PendingListPath().c_str(), L"K1", entries)) return ranges;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        ranges.emplace_back(entries[i].range.m_start, entries[i].range.m_end);
        if (kinds != nullptr) kinds->push_back(entries[i].kind);
    }
    return ranges;
}

} // namespace facilitytest
