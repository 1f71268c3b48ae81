// Entities kept minimal: regions, paper-space viewports, arrayed block
// references (minserts), raster images and wipeouts.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "ge/point2d.h"

class AcDbHatch;
class AcDbViewport;

namespace dbimpl {
// The layout manager's way to number the viewports it sets up on a layout
// (1 for the layout's own paper-space viewport).
void setViewportNumber(AcDbViewport& viewport, Adesk::Int16 number);
} // namespace dbimpl

// A flat area bounded by closed loops (outer loops less their holes, as a
// hatch's). Made from closed curves, or from curves that join end to end.
class AcDbRegion : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbRegion);

public:
    AcDbRegion();
    ~AcDbRegion() override;

    // One new region (the caller's) per closed loop the curves make: a
    // closed curve alone, or open curves joined end to end. Curves that
    // close no loop are left out; eInvalidInput when no loop is found.
    static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                              AcDbVoidPtrArray& regions);

    int numLoops() const;
    Acad::ErrorStatus getArea(double& area) const;
    Acad::ErrorStatus getPerimeter(double& perimeter) const;
    AcGeVector3d normal() const;
    // Whether a point (projected on the region's plane) lies inside.
    bool isPointInside(const AcGePoint3d& point) const;
    bool isNull() const { return numLoops() == 0; }

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The boundary curves (lines and arcs; other curves as lines).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    // The loops, as a solid hatch holds them (for drawing).
    const AcDbHatch& boundary() const { return *mLoops; }

private:
    AcDbHatch* mLoops;
    // Modeler data in another program's form (its groups 1 and 3 as a file
    // gives them): kept and written back unchanged, drawn as nothing; such
    // a region is not transformed (eNotApplicable). Null for the host's own.
    struct ModelerData;
    ModelerData* mModeler = nullptr;
};

// A paper-space viewport: a frame on the sheet showing a view of the model.
class AcDbViewport : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbViewport);

public:
    AcDbViewport();
    ~AcDbViewport() override;
    AcGePoint3d centerPoint() const { return mCenter; }
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& p);
    double width() const { return mWidth; }
    Acad::ErrorStatus setWidth(double w);
    double height() const { return mHeight; }
    Acad::ErrorStatus setHeight(double h);
    AcGePoint2d viewCenter() const { return mViewCenter; }
    Acad::ErrorStatus setViewCenter(const AcGePoint2d& p);
    double viewHeight() const { return mViewHeight; }
    Acad::ErrorStatus setViewHeight(double h);
    AcGeVector3d viewDirection() const { return mViewDir; }
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& v);
    AcGePoint3d viewTarget() const { return mTarget; }
    Acad::ErrorStatus setViewTarget(const AcGePoint3d& p);
    double twistAngle() const { return mTwist; }
    Acad::ErrorStatus setTwistAngle(double a);
    // Sheet units per model unit (height / view height).
    double customScale() const;
    Acad::ErrorStatus setCustomScale(double scale);
    Adesk::Int16 number() const { return mNumber; }
    bool isOn() const { return mOn; }
    Acad::ErrorStatus setOn();
    Acad::ErrorStatus setOff();
    bool isLocked() const { return mLocked; }
    Acad::ErrorStatus setLocked(bool locked);
    AcDbObjectId nonRectClipEntityId() const { return mClip; }
    Acad::ErrorStatus setNonRectClipEntityId(AcDbObjectId id);
    bool isNonRectClipOn() const { return mClipOn; }
    Acad::ErrorStatus setNonRectClipOn(bool on);
    // Layers frozen in this viewport only (each listed once).
    Acad::ErrorStatus freezeLayersInViewport(const AcDbObjectIdArray& layers);
    Acad::ErrorStatus thawLayersInViewport(const AcDbObjectIdArray& layers);
    Acad::ErrorStatus thawAllLayersInViewport();
    bool isLayerFrozenInViewport(const AcDbObjectId& layer) const;
    Acad::ErrorStatus getFrozenLayerList(AcDbObjectIdArray& layers) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    friend void dbimpl::setViewportNumber(AcDbViewport&, Adesk::Int16);
    AcGePoint3d mCenter;
    double mWidth = 1, mHeight = 1;
    AcGePoint2d mViewCenter;
    double mViewHeight = 1;
    AcGeVector3d mViewDir{0, 0, 1};
    AcGePoint3d mTarget;
    double mTwist = 0;
    Adesk::Int16 mNumber = 2;
    bool mOn = true, mLocked = false, mClipOn = false;
    AcDbObjectId mClip;
    AcDbObjectIdArray mFrozen;
    // As a drawing file gave them: the status (68: its place in the stack
    // of viewports while on, -1 on but off the screen, 0 off), the flags of
    // 90 this class does not set itself (grid, snap, the UCS icon ..., and
    // the off flag while the viewport is on or off as read), and the snap
    // base (13), snap spacing (14), grid spacing (15) and snap angle (50, in
    // degrees), which are written back when a file gave them.
    Adesk::Int16 mStatus = 1;
    Adesk::Int32 mKeptFlags = 0;
    bool mHasGridSnap = false;
    AcGePoint2d mSnapBase, mSnapSpacing{10, 10}, mGridSpacing{10, 10};
    double mSnapAngle = 0;
    // The view's other settings a file gave (circle zoom, the UCS, the
    // shading ...), but for references to other objects: written back as
    // read.
    resbuf* mOtherGroups = nullptr;
};

// A block reference repeated in rows and columns (spacings along the
// reference's rotated axes).
class AcDbMInsertBlock : public AcDbBlockReference {
    ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);

public:
    AcDbMInsertBlock();
    AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRec, Adesk::UInt16 columns,
                     Adesk::UInt16 rows, double colSpacing, double rowSpacing);
    Adesk::UInt16 columns() const { return mColumns; }
    Acad::ErrorStatus setColumns(Adesk::UInt16 n);
    Adesk::UInt16 rows() const { return mRows; }
    Acad::ErrorStatus setRows(Adesk::UInt16 n);
    double columnSpacing() const { return mColSpacing; }
    Acad::ErrorStatus setColumnSpacing(double d);
    double rowSpacing() const { return mRowSpacing; }
    Acad::ErrorStatus setRowSpacing(double d);
    // The move from the first cell (column 0, row 0) to a cell, along the
    // rows and columns of the rotated reference: a translation, whatever
    // the scale factors.
    AcGeMatrix3d cellOffset(int column, int row) const;
    // The block transform of one cell: cellOffset * blockTransform.
    AcGeMatrix3d cellTransform(int column, int row) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    Adesk::UInt16 mColumns = 1, mRows = 1;
    double mColSpacing = 0, mRowSpacing = 0;
};

// A raster image placed by its origin and pixel vectors (the picture is not
// read: only its frame and clip boundary are kept and drawn).
class AcDbRasterImage : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbRasterImage);

public:
    AcDbRasterImage();
    AcDbObjectId imageDefId() const { return mDef; }
    // Ties the image to a definition; a loaded definition gives the image its
    // size in pixels and its default orientation (one pixel a drawing unit
    // times the definition's pixel size) from the origin.
    Acad::ErrorStatus setImageDefId(AcDbObjectId id);
    // The definition reactor the image owns (null when none).
    AcDbObjectId reactorId() const { return mReactor; }
    Acad::ErrorStatus setReactorId(AcDbObjectId id);
    // The lower-left corner and the vectors of the image's full width and
    // height.
    Acad::ErrorStatus setOrientation(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v);
    void getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const;
    AcGePoint2d imageSize() const { return mSize; }
    Acad::ErrorStatus setImageSize(const AcGePoint2d& pixels);
    // The clip boundary in pixel coordinates (a closed polygon; (0, 0) is
    // the upper left pixel, rows go downwards); empty: the whole image.
    Acad::ErrorStatus setClipBoundary(const AcGePoint2dArray& pixels);
    AcGePoint2dArray clipBoundary() const { return mClip; }
    bool isClipped() const { return !mClip.isEmpty(); }
    // The boundary in world coordinates (the frame when not clipped),
    // closed (first point repeated).
    AcGePoint3dArray getVertices() const;
    bool showImage() const { return mShow; }
    Acad::ErrorStatus setShowImage(bool show);
    // The display options of DXF group 70 (kShow is showImage).
    enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
    Acad::ErrorStatus setDisplayOpt(ImageDisplayOpt option, bool value);
    bool isSetDisplayOpt(ImageDisplayOpt option) const;
    // Brightness and contrast 0 to 100 (50 unless set), fade 0 to 100 (0);
    // eInvalidInput outside.
    Adesk::Int8 brightness() const { return mBrightness; }
    Acad::ErrorStatus setBrightness(Adesk::Int8 value);
    Adesk::Int8 contrast() const { return mContrast; }
    Acad::ErrorStatus setContrast(Adesk::Int8 value);
    Adesk::Int8 fade() const { return mFade; }
    Acad::ErrorStatus setFade(Adesk::Int8 value);
    // An inverted clip hides what lies inside the boundary instead of what
    // lies outside it.
    bool isClipInverted() const { return mClipInverted; }
    Acad::ErrorStatus setClipInverted(bool inverted);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    // The image's groups after its class's subclass marker (an image's and
    // a wipeout's are the same).
    Acad::ErrorStatus dxfOutImage(AcDbDxfFiler* pFiler) const;
    Acad::ErrorStatus dxfInImage(AcDbDxfFiler* pFiler);

    AcGePoint3d mOrigin;
    AcGeVector3d mU{1, 0, 0}, mV{0, 1, 0};
    AcGePoint2d mSize{1, 1};
    AcGePoint2dArray mClip;
    AcDbObjectId mDef;
    AcDbObjectId mReactor;
    bool mShow = true;
    Adesk::Int16 mDisplay = kShowUnAligned | kClip; // the options but kShow
    Adesk::Int8 mBrightness = 50, mContrast = 50, mFade = 0;
    bool mClipInverted = false;
};

// A wipeout: a polygon that masks what lies under it, drawn by its frame
// when frames are shown (acdbWipeoutFrames).
class AcDbWipeout : public AcDbRasterImage {
    ACRX_DECLARE_MEMBERS(AcDbWipeout);

public:
    AcDbWipeout();
    // From a polygon (projected on the plane of the normal; the first point
    // may be repeated at the end); eInvalidInput below three points.
    Acad::ErrorStatus setFrom(const AcGePoint2dArray& points, const AcGeVector3d& normal);
    Acad::ErrorStatus setFrom(const AcGePoint3dArray& points,
                              const AcGeVector3d& normal = AcGeVector3d::kZAxis);
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
};

// Whether wipeout frames are drawn (the drawing-wide frame switch).
bool acdbWipeoutFrames();
void acdbSetWipeoutFrames(bool show);

#pragma GCC visibility pop
