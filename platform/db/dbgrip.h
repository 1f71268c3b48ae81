// Grip records: one editing handle of an entity in the form the host shows,
// hovers, drags and draws, with the callbacks the entity's module gives it,
// and the dynamic-dimension records of a grip.
//
// The host owns the records an entity hands it and frees them when it is
// done with the grips (it tells the entity through gripStatus with
// kGripsToBeDeleted first). The application data is the module's; the host
// only carries it.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

class AcDbDimData;
class AcDbDimension;
class AcDbEntity;
class AcDbGripData;
class AcGiViewportDraw;
class AcGiWorldDraw;

typedef AcArray<AcDbGripData*> AcDbGripDataPtrArray;
typedef AcArray<AcDbDimData*> AcDbDimDataPtrArray;

namespace AcDb {
// What gripStatus tells an entity.
enum GripStat { kGripsDone = 0, kGripsToBeDeleted = 1, kDimDataToBeDeleted = 2 };
} // namespace AcDb

namespace AcDbGripOperations {
// What a grip callback answers.
enum ReturnValue { eOk = 0, eFailure = 1, eNoRedrawGrip = 2, eGetNewGripPoints = 3, eGripHotToWarm = 4 };
// How a grip is drawn: warm (0), under the cursor (1), hot (2), as the
// image dragged along (3).
enum DrawType { kWarmGrip = 0, kHoverGrip = 1, kHotGrip = 2, kDragImageGrip = 3 };
} // namespace AcDbGripOperations

// The callbacks of a grip record.
typedef AcDbGripOperations::ReturnValue (*GripOperationPtr)(AcDbGripData* gripData,
                                                            const AcDbObjectId& entityId, int contextFlags);
typedef const wchar_t* (*GripToolTipPtr)(AcDbGripData* gripData);
// The host's callback for the item chosen from a grip's context menu.
typedef void (*ContextMenuItemIndexPtr)(unsigned itemIndex);
// A right click on hot grips: the menu (by name or handle) and the item
// callback the host is to use.
typedef AcDbGripOperations::ReturnValue (*GripRtClkHandler)(AcDbGripDataPtrArray& hotGrips,
                                                            const AcDbObjectIdArray& entityIds,
                                                            CString& menuName, HMENU& menu,
                                                            ContextMenuItemIndexPtr& callback);
typedef void (*GripDimensionPtr)(AcDbGripData* gripData, const AcDbObjectId& entityId, double dimScale,
                                 AcDbDimDataPtrArray& dimData);
// Drawing a grip; a world draw that answers false is followed by a viewport
// draw in each viewport.
typedef bool (*GripWorldDrawPtr)(AcDbGripData* gripData, AcGiWorldDraw* worldDraw,
                                 const AcDbObjectId& entityId, AcDbGripOperations::DrawType type,
                                 AcGePoint3d* imageGripPoint, double gripSize);
typedef void (*GripViewportDrawPtr)(AcDbGripData* gripData, AcGiViewportDraw* viewportDraw,
                                    const AcDbObjectId& entityId, AcDbGripOperations::DrawType type,
                                    AcGePoint3d* imageGripPoint, int gripSize);

class AcDbGripData {
public:
    AcDbGripData() = default;
    AcDbGripData(const AcGePoint3d& point, void* appData) : mPoint(point), mAppData(appData) {}

    const AcGePoint3d& gripPoint() const { return mPoint; }
    AcGePoint3d& gripPoint() { return mPoint; }
    void setGripPoint(const AcGePoint3d& point) { mPoint = point; }
    void* appData() const { return mAppData; }
    void setAppData(void* appData) { mAppData = appData; }

    GripOperationPtr hotGripFunc() const { return mHotGrip; }
    void setHotGripFunc(GripOperationPtr f) { mHotGrip = f; }
    GripOperationPtr hoverFunc() const { return mHover; }
    void setHoverFunc(GripOperationPtr f) { mHover = f; }
    GripToolTipPtr toolTipFunc() const { return mToolTip; }
    void setToolTipFunc(GripToolTipPtr f) { mToolTip = f; }
    GripRtClkHandler rtClk() const { return mRtClk; }
    void setRtClk(GripRtClkHandler f) { mRtClk = f; }
    GripDimensionPtr hoverDimensionFunc() const { return mHoverDim; }
    void setHoverDimensionFunc(GripDimensionPtr f) { mHoverDim = f; }
    GripDimensionPtr hotGripDimensionFunc() const { return mHotGripDim; }
    void setHotGripDimensionFunc(GripDimensionPtr f) { mHotGripDim = f; }
    GripWorldDrawPtr worldDraw() const { return mWorldDraw; }
    void setWorldDraw(GripWorldDrawPtr f) { mWorldDraw = f; }
    GripViewportDrawPtr viewportDraw() const { return mViewportDraw; }
    void setViewportDraw(GripViewportDrawPtr f) { mViewportDraw = f; }

private:
    AcGePoint3d mPoint;
    void* mAppData = nullptr;
    GripOperationPtr mHotGrip = nullptr;
    GripOperationPtr mHover = nullptr;
    GripToolTipPtr mToolTip = nullptr;
    GripRtClkHandler mRtClk = nullptr;
    GripDimensionPtr mHoverDim = nullptr;
    GripDimensionPtr mHotGripDim = nullptr;
    GripWorldDrawPtr mWorldDraw = nullptr;
    GripViewportDrawPtr mViewportDraw = nullptr;
};

// A dynamic dimension shown while a grip is hot or hovered: the dimension
// entity, its owner, flags, and the function the host calls with the value
// the user types (answering the offset to move the grip by).
class AcDbDimData {
public:
    typedef AcGeVector3d (*DimDataSetValueFuncPtr)(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                                   const AcGeVector3d& offset);
    typedef AcGeVector3d (*DimDataSetCustomStringFuncPtr)(AcDbDimData* dimData, AcDbEntity* entity,
                                                          const wchar_t* customString,
                                                          const AcGeVector3d& offset);
    enum DimDataFlags {
        kDimEditable = 0x1,
        kDimInvisible = 0x2,
        kDimFocal = 0x4,
        kDimHideIfValueIsZero = 0x8,
    };

    AcDbDimData() = default;
    explicit AcDbDimData(AcDbDimension* dimension, DimDataSetValueFuncPtr setValue = nullptr,
                         unsigned bitFlags = 0, void* appData = nullptr,
                         DimDataSetCustomStringFuncPtr setCustomString = nullptr)
        : mDimension(dimension), mBitFlags(bitFlags), mAppData(appData), mSetValue(setValue),
          mSetCustomString(setCustomString) {}

    AcDbDimension* dimension() const { return mDimension; }
    void setDimension(AcDbDimension* dimension) { mDimension = dimension; }
    AcDbObjectId ownerId() const { return mOwner; }
    void setOwnerId(const AcDbObjectId& owner) { mOwner = owner; }
    unsigned bitFlags() const { return mBitFlags; }
    void setBitFlags(unsigned flags) { mBitFlags = flags; }
    void* appData() const { return mAppData; }
    void setAppData(void* appData) { mAppData = appData; }
    DimDataSetValueFuncPtr dimValueFunc() const { return mSetValue; }
    void setDimValueFunc(DimDataSetValueFuncPtr f) { mSetValue = f; }
    DimDataSetCustomStringFuncPtr customStringFunc() const { return mSetCustomString; }
    void setCustomStringFunc(DimDataSetCustomStringFuncPtr f) { mSetCustomString = f; }

private:
    AcDbDimension* mDimension = nullptr;
    AcDbObjectId mOwner;
    unsigned mBitFlags = 0;
    void* mAppData = nullptr;
    DimDataSetValueFuncPtr mSetValue = nullptr;
    DimDataSetCustomStringFuncPtr mSetCustomString = nullptr;
};

#pragma GCC visibility pop
