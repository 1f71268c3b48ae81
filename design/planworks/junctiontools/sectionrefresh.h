// The one cross-section refresh of the plan facilities: a facility that
// changed the plan of a road records the stake ranges it changed in the
// road's pending-range list "<project>\Temp\<stake code>.lst" (mark 2),
// refreshes the road's standard cross-section file over every pending range
// when saving is on (marking them 1, the list deleted when none is left
// pending) and starts the dynamic update of its data kind.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/junctiontools/toolbox.h"

#include "roadcore/update/dynupdate.h"

#include "ge/acarray.h"
#include "mfc/cstring.h"

namespace planworks {

// What the refresh reads, writes and starts; the default one works on the
// road's .hdm file and a CDynUpdate.
class SectionRefreshTarget {
public:
    virtual ~SectionRefreshTarget() = default;
    // Reads the section file; false when it does not read.
    virtual bool ReadSections(const CString& path) = 0;
    // Extracts the range again from the drawing into the sections read.
    virtual bool RefreshRange(const CStakeRange& range) = 0;
    // Writes the sections (temporary file and rename); false on failure.
    virtual bool WriteSections(const CString& path) = 0;
    // The result line, to the update log when the update is on, else to
    // the command line.
    virtual void Log(const CString& text, bool failed, bool toUpdateLog) = 0;
    // Starts the update of the kind restricted to the ranges.
    virtual void StartUpdate(CDynUpdate::EDataType kind, const CString& stakeCode,
                             const AcArray<CStakeRange>& ranges) = 0;
};

// The road's section file: the one the project index names, else
// "<project>\<stake code>.hdm".
CString RoadSectionPath(const CString& stakeCode);
// A section file refreshed and written: recorded as the road's ".hdm" in
// the project index when the index finds none for the stake code, and
// added to the project.
void RegisterSectionFile(const CString& stakeCode, const CString& path);

// The road's pending-range list: "<project>\Temp\<stake code>.lst"; "" without
// a project or for a stake code that is no plain file name.
CString PendingRangeListPath(const CString& stakeCode);

// Appends the ranges (each as min, max; mark 2) to the road's pending-range
// list (a missing list is empty). With `save`, when the section file exists
// and reads, each pending range is refreshed, the file written and the
// refreshed ranges marked 1, "更新横断文件: <path>成功" or "失败" logged; an
// existing file that does not read is neither refreshed nor written. With
// `update` the update of the kind starts after a good write (at once when
// saving is off). A stake code that is no plain file name writes nothing
// (with a message). True when nothing failed.
bool RefreshSectionRanges(const CString& stakeCode, const CString& hdmPath, const AcArray<CStakeRange>& newRanges,
                          CDynUpdate::EDataType kind, bool save, bool update);
bool RefreshSectionRanges(const CString& stakeCode, const CString& hdmPath, const AcArray<CStakeRange>& newRanges,
                          CDynUpdate::EDataType kind, bool save, bool update, SectionRefreshTarget& target);

} // namespace planworks

#pragma GCC visibility pop
