// Input point monitors and input-context reactors of a document: the host
// tells them about every point the user gives (the console host has no
// cursor, so "every point" is every point answer of a prompt or a pick).
//
//   struct Tip : AcEdInputPointMonitor {
//       Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& in,
//                                           AcEdInputPointMonitorResult& out) override;
//   };
//   curDoc()->inputPointManager()->addPointMonitor(&tip);
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/adesk.h"
#include "ge/point3d.h"
#include "rx/rxobject.h"

#include <string>
#include <vector>

class AcApDocument;
class AcGiViewportDraw;
class AcEdSelectionSetService;
struct resbuf;

// What the host knows of an input point.
class AcEdInputPoint {
public:
    AcApDocument* document() const { return mDocument; }
    bool pointComputed() const { return true; }
    int history() const { return 0; }
    const AcGePoint3d& lastPoint() const { return mLast; }
    const AcGePoint3d& rawPoint() const { return mRaw; }
    const AcGePoint3d& grippedPoint() const { return mRaw; }
    const AcGePoint3d& cartesianSnappedPoint() const { return mRaw; }
    const AcGePoint3d& osnappedPoint() const { return mRaw; }
    const AcGePoint3d& computedPoint() const { return mRaw; }
    // The entities under the pick box, nearest first (top level).
    const AcArray<AcDbObjectId>& pickedEntities() const { return mPicked; }
    const AcArray<AcDbObjectId>& keyPointEntities() const { return mKeyPoint; }
    const AcArray<Adesk::GsMarker>& gsSelectionMark() const { return mMarks; }
    const wchar_t* tooltipString() const { return L""; }
    AcGiViewportDraw* drawContext() const { return nullptr; }

    AcEdInputPoint(AcApDocument* doc, const AcGePoint3d& last, const AcGePoint3d& raw,
                   const AcArray<AcDbObjectId>& picked);

private:
    AcApDocument* mDocument;
    AcGePoint3d mLast, mRaw;
    AcArray<AcDbObjectId> mPicked, mKeyPoint;
    AcArray<Adesk::GsMarker> mMarks;
};

// What a monitor answers: text to add to the tooltip (copied).
class AcEdInputPointMonitorResult {
public:
    void setAdditionalTooltipString(const wchar_t* text) { mTip = text ? text : L""; }
    const wchar_t* additionalTooltipString() const { return mTip.c_str(); }
    void setAppendToTooltipStr(bool append) { mAppend = append; }
    bool appendToTooltipStr() const { return mAppend; }

private:
    std::wstring mTip;
    bool mAppend = true;
};

class AcEdInputPointMonitor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdInputPointMonitor);
    virtual Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input,
                                                AcEdInputPointMonitorResult& output) = 0;
    virtual bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity,
                                             Adesk::GsMarker gsSelectionMark);
};

// The input-context events (empty by default). Reactors and selection
// filters are kept per document; the console host does not send these
// events yet.
class AcEdInputContextReactor {
public:
    virtual ~AcEdInputContextReactor();
    virtual void beginGetPoint(const AcGePoint3d* pointIn, const wchar_t* promptString, int initGetFlags,
                               const wchar_t* pKeywords) {}
    virtual void endGetPoint(Acad::PromptStatus returnStatus, const AcGePoint3d& pointOut,
                             const wchar_t*& pKeyword) {}
    virtual void beginGetAngle(const AcGePoint3d* pointIn, const wchar_t* promptString, int initGetFlags,
                               const wchar_t* pKeywords) {}
    virtual void endGetAngle(Acad::PromptStatus returnStatus, double& angle, const wchar_t*& pKeyword) {}
    virtual void beginGetDistance(const AcGePoint3d* pointIn, const wchar_t* promptString, int initGetFlags,
                                  const wchar_t* pKeywords) {}
    virtual void endGetDistance(Acad::PromptStatus returnStatus, double& distance, const wchar_t*& pKeyword) {
    }
    virtual void beginEntsel(const wchar_t* promptString, int initGetFlags, const wchar_t* pKeywords) {}
    virtual void endEntsel(Acad::PromptStatus returnStatus, AcDbObjectId& entPicked, AcGePoint3d& pickedPoint,
                           const wchar_t* pKeyword) {}
    virtual void beginSSGet(const wchar_t* pPrompt, int initGetFlags, const wchar_t* pKeywords,
                            const wchar_t* pSSControls, const AcArray<AcGePoint3d>& points,
                            const void* entMask) {}
    virtual void endSSGet(Acad::PromptStatus returnStatus, const AcArray<AcDbObjectId>& ss) {}
};

// Selection filters are told about what a selection is about to add.
class AcEdSSGetFilter : public AcEdInputContextReactor {
public:
    // The ids a pick or area would add; a filter may remove some.
    virtual void ssgetAddFilter(int ssgetFlags, AcEdSelectionSetService& service,
                                const AcArray<AcDbObjectId>& selectionSet,
                                const AcArray<AcDbObjectId>& subSelectionSet) {}
    virtual void ssgetRemoveFilter(int ssgetFlags, AcEdSelectionSetService& service,
                                   const AcArray<AcDbObjectId>& selectionSet,
                                   const AcArray<AcDbObjectId>& subSelectionSet,
                                   AcArray<AcDbObjectId>& removeSet) {}
    virtual void ssgetAddFailed(int ssgetFlags, int ssgetMode, AcEdSelectionSetService& service,
                                const AcArray<AcDbObjectId>& selectionSet, resbuf* rbPoints) {}
    virtual void ssgetRemoveFailed(int ssgetFlags, int ssgetMode, AcEdSelectionSetService& service,
                                   const AcArray<AcDbObjectId>& selectionSet, resbuf* rbPoints,
                                   AcArray<AcDbObjectId>& removeSet) {}
    using AcEdInputContextReactor::endSSGet;
    virtual void endSSGet(Acad::PromptStatus returnStatus, int ssgetFlags, AcEdSelectionSetService& service,
                          const AcArray<AcDbObjectId>& selectionSet) {}
    using AcEdInputContextReactor::endEntsel;
    virtual void endEntsel(Acad::PromptStatus returnStatus, const AcDbObjectId& pickedEntity,
                           const AcGePoint3d& pickedPoint, AcEdSelectionSetService& service) {}
};

// The monitors and reactors of one document.
class AcEdInputPointManager {
public:
    Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* monitor);
    Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* monitor);
    Acad::ErrorStatus addInputContextReactor(AcEdInputContextReactor* reactor);
    Acad::ErrorStatus removeInputContextReactor(AcEdInputContextReactor* reactor);
    Acad::ErrorStatus addSSgetFilterInputContextReactor(AcEdSSGetFilter* filter);
    Acad::ErrorStatus removeSSgetFilterInputContextReactor(AcEdSSGetFilter* filter);

    // The host: tells every monitor about a point; the tooltip they build.
    std::wstring monitor(const AcEdInputPoint& input);
    const std::vector<AcEdInputPointMonitor*>& monitors() const { return mMonitors; }
    const std::vector<AcEdInputContextReactor*>& reactors() const { return mReactors; }

private:
    std::vector<AcEdInputPointMonitor*> mMonitors;
    std::vector<AcEdInputContextReactor*> mReactors;
};

#pragma GCC visibility pop
