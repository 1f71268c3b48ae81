// Selection sets over the host's: interactive selection with custom prompts,
// keywords and callbacks, the host's fixed modes (all, filter only, last,
// previous, implied, window, crossing, box, polygons, fence), each with an
// optional selection filter, and the result as object ids. Beside it, the
// functions that read the current view and set it to a window or to the
// extents of entities.
#pragma once
#pragma GCC visibility push(default)

class AcGsView;

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ed/ssget.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"

class AcDbExtents;
class AcDbViewTableRecord;
class AcGePoint2d;

namespace Tarvel {

// The object owns its host set: every selecting operation frees the set it
// held first, and so does the destructor, so no set is left open.
class CAcSelSet {
public:
    enum SelSetStatus {
        kSelected = 0, // the host returned a selection
        kEmpty = 1,    // nothing selected; the object holds a new empty set
        kCanceled = 2, // cancelled, or no empty set or point list could be made
        kRejected = 3, // the host rejected the request
    };

    CAcSelSet();
    ~CAcSelSet();
    CAcSelSet(const CAcSelSet&) = delete;
    CAcSelSet& operator=(const CAcSelSet&) = delete;

    // Interactive; an empty or null prompt is "\n选择对象: " / "\n删除对象: ".
    SelSetStatus userSelect(const wchar_t* addPrompt = nullptr, const wchar_t* removePrompt = nullptr,
                            const resbuf* filter = nullptr);
    SelSetStatus userSelectNoPrompts(const resbuf* filter = nullptr);
    SelSetStatus pointSelect(const AcGePoint3d& point, const resbuf* filter = nullptr);
    SelSetStatus allSelect(const resbuf* filter = nullptr);
    SelSetStatus filterOnlySelect(const resbuf* filter = nullptr);
    SelSetStatus lastSelect(const resbuf* filter = nullptr);
    SelSetStatus previousSelect(const resbuf* filter = nullptr);
    SelSetStatus impliedSelect(const resbuf* filter = nullptr);
    SelSetStatus windowSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                              const resbuf* filter = nullptr);
    SelSetStatus crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                const resbuf* filter = nullptr);
    SelSetStatus boxSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                           const resbuf* filter = nullptr);
    // kCanceled, without asking the host, when no point list can be built
    // (an empty array).
    SelSetStatus windowPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus crossingPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus fenceSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus pickfirstSelect();
    SelSetStatus gripSelect();
    // An empty set: kSelected, or kCanceled when the host refuses.
    SelSetStatus createEmpty();

    void free();
    bool isInitialized() const { return m_name[0] != 0 || m_name[1] != 0; }
    SelSetStatus status() const { return m_status; }
    long length() const;

    Acad::ErrorStatus add(const ads_name entity);
    Acad::ErrorStatus add(const AcDbObjectId& id);
    Acad::ErrorStatus remove(const ads_name entity);
    Acad::ErrorStatus remove(const AcDbObjectId& id);
    bool isMember(const ads_name entity) const;
    bool isMember(const AcDbObjectId& id) const;

    void asAdsName(ads_name name) const;
    // Appends the id of every entity (names that do not convert skipped).
    void asArray(AcDbObjectIdArray& ids) const;
    // The entity and graphics marker of entry `index`.
    bool subentAt(long index, AcDbObjectId& id, int& marker) const;

    void setAllowDuplicates(bool on) { m_allowDuplicates = on; }
    void setEverythingInAperture(bool on) { m_everythingInAperture = on; }
    void setSingleSelection(bool single, bool plusL = true) {
        m_singleSelection = single;
        m_plusL = plusL;
    }
    void setRejectLockedLayers(bool on) { m_rejectLockedLayers = on; }
    void setModeC(bool on) { m_modeC = on; }
    void setModeP(bool on) { m_modeP = on; }
    void setKeywordCallback(const wchar_t* keywordList, AcEdSSKwordCallback callback);
    void setOtherCallback(AcEdSSKwordCallback callback) { m_otherCallback = callback; }

    // "_", "+L" and "+.:S" with single selection, ":$" with prompts, then
    // ":D", ":E", ":L", ":C", ":P", ":K", ":?" as set; stored and returned.
    const CString& buildMode(bool withPrompts);
    const CString& mode() const { return m_mode; }

private:
    SelSetStatus handleResult(int result);
    SelSetStatus select(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter);
    SelSetStatus selectPoints(const wchar_t* mode, const AcGePoint3dArray& points, const resbuf* filter);
    SelSetStatus takeSet(resbuf* keep, resbuf* drop);

    ads_name m_name = {0, 0};
    SelSetStatus m_status = kCanceled;
    bool m_allowDuplicates = false;
    bool m_everythingInAperture = false;
    bool m_singleSelection = false;
    bool m_plusL = true;
    bool m_rejectLockedLayers = false;
    bool m_modeC = false;
    bool m_modeP = false;
    CString m_mode;
    CString m_keywordList;
    AcEdSSKwordCallback m_keywordCallback = nullptr;
    AcEdSSKwordCallback m_otherCallback = nullptr;
};

// Adds the geometric extents of each entity that opens; true when at least
// one did.
bool getEntityExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents);
bool getEntityExtents(const AcDbObjectId& id, AcDbExtents& extents);
// Sets the view to the rectangle of two world corners; true on success.
bool zoomWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
bool zoomWindow(const AcGePoint2d& corner1, const AcGePoint2d& corner2);
bool zoomExtents(const AcDbExtents& extents);

} // namespace Tarvel

// The pick-first set: "\n不能设置 pickfirst 选择集!" when the host refuses.
void SetPickfirstSelection(const ads_name set);
void SetPickfirstGripSelection(const ads_name set);

// The current view from the view's system variables.
void GetCurrentViewRecord(AcDbViewTableRecord& view);
// Moves the view centre to the middle of the corners, keeping its size.
bool panToCenter(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
bool panToCenter(const AcDbExtents& extents);
// Both corners strictly inside the current view.
bool isExtentsInView(const AcDbExtents& extents);
AcDbExtents& addPointsToExtents(const AcGePoint3dArray& points, AcDbExtents& extents);
// Sets the graphics view to look straight down at the rectangle of the two
// corners (parallel projection, up along Y), invalidates it and applies it
// to the viewport window; false when the window refuses it.
bool setGsViewToWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2, AcGsView* view,
                       int viewportNumber);

#pragma GCC visibility pop
