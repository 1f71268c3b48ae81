// Drag sequences: AcEdJig.
//
// drag() calls sampler() for every movement of the cursor, update() when the
// sample changed, and draws entity() (the drawing is recorded in the
// transient-graphics log of ed/grdraw.h), until the user clicks, types a
// value or keyword, presses Enter or Esc.
//
// The samples come from the interaction script, like every prompt's answer
// (ed/aced.h): a step "drag x,y[,z]" (for distances and angles also
// "drag <number>") is a cursor movement. The input point monitors (ed/acedinpt.h)
// hear every sample, of a point, a distance or an angle alike, once update()
// has made entity() what is drawn for it: at the cursor's point (a number
// typed for a distance lies that far along the x axis from the base point,
// one for an angle at unit distance in that direction). Any other step is the final answer
// and is read by the prompt functions (acedGetPoint, acedGetDist,
// acedGetAngle, acedGetString) with the jig's keyword list and user-input
// controls: a point or value ends the drag with kNormal, a keyword with kKW1
// (first keyword) ... kKW9, Enter with kNull (refused unless
// kNullResponseAccepted), Esc or a dry script with kCancel, other text with
// kOther when kAcceptOtherInputString is set.
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/point3d.h"

#include <string>

class AcDbEntity;

class AcEdJig {
public:
    enum DragStatus {
        kModeless = -17,
        kNoChange = -6,
        kCancel = -4,
        kOther = -3,
        kNull = -1,
        kNormal = 0,
        kKW1 = 1,
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9,
    };
    enum UserInputControls {
        kGovernedByOrthoMode = 0x000001,
        kNullResponseAccepted = 0x000002,
        kDontEchoCancelForCtrlC = 0x000004,
        kDontUpdateLastPoint = 0x000008,
        kNoDwgLimitsChecking = 0x000010,
        kNoZeroResponseAccepted = 0x000020,
        kNoNegativeResponseAccepted = 0x000040,
        kAccept3dCoordinates = 0x000080,
        kAcceptMouseUpAsPoint = 0x000100,
        kAnyBlankTerminatesInput = 0x000200,
        kInitialBlankTerminatesInput = 0x000400,
        kAcceptOtherInputString = 0x000800,
        kGovernedByUCSDetect = 0x001000,
        kNoZDirectionOrtho = 0x002000,
        kImpliedFaceForUCSChange = 0x004000,
        kUseBasePointElevation = 0x008000,
        kDisableDirectDistanceInput = 0x010000,
    };
    enum CursorType {
        kNoSpecialCursor = -1,
        kCrosshair = 0,
        kRectCursor,
        kRubberBand,
        kNotRotated,
        kTargetBox,
        kRotatedCrosshair,
        kCrosshairNoRotate,
        kInvisible,
        kEntitySelect,
        kParallelogram,
        kEntitySelectNoPersp,
        kPkfirstOrGrips,
        kCrosshairDashed,
    };

    AcEdJig();
    virtual ~AcEdJig();
    AcEdJig(const AcEdJig&) = delete;
    AcEdJig& operator=(const AcEdJig&) = delete;

    // Runs the drag; answers how it ended (kNormal, kKW1..., kNull, kCancel,
    // kOther).
    DragStatus drag();
    virtual DragStatus sampler();
    virtual bool update();
    virtual AcDbEntity* entity() const;
    virtual AcDbDimDataPtrArray* dimData(const double dimScale);
    virtual Acad::ErrorStatus setDimValue(const AcDbDimData* dimData, const double dimValue);
    // Adds entity() to the current space of the current drawing (the jig
    // keeps no claim on it: the drawing owns it; it is closed). A null id
    // when there is no entity or it could not be added.
    AcDbObjectId append();

    // The prompt shown while dragging (a format as for acutPrintf).
    const wchar_t* dispPrompt() const;
    template <class... Args> void setDispPrompt(const wchar_t* format, const Args&... args) {
        setDispPromptText(format ? platform::Format(format, args...).c_str() : L"");
    }
    void setDispPromptText(const wchar_t* text);
    // Keywords as for acedInitGet ("Undo Close", "Undo Close _ Undo Close").
    const wchar_t* keywordList() const;
    void setKeywordList(const wchar_t* keywords);
    UserInputControls userInputControls() const;
    void setUserInputControls(UserInputControls controls);
    CursorType specialCursorType() const;
    void setSpecialCursorType(CursorType type);

    DragStatus acquirePoint(AcGePoint3d& point);
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);
    DragStatus acquireString(wchar_t (&text)[2049]);

private:
    enum class Kind { Point, Dist, Angle };
    DragStatus acquire(Kind kind, const AcGePoint3d* base, double* out);
    DragStatus finalStatus(int rc);

    std::wstring mPrompt;
    std::wstring mKeywords;
    int mControls = 0;
    CursorType mCursor = kNoSpecialCursor;
    bool mFinal = false;    // the last acquire took the final answer
    bool mAcquired = false; // the sampler acquired something
    bool mHaveLast = false; // a sample was taken in this drag
    double mLast[3] = {0, 0, 0};
    bool mSampled = false;              // the last acquire took a cursor movement
    double mSamplePoint[3] = {0, 0, 0}; // where the cursor was for it
};

#pragma GCC visibility pop
