// The graphics system outside the drawing's viewport windows: a preview in a
// dialog gets a device for its window from the host's graphics manager, a
// view from the manager's class factory and a model for what it shows.
//
// Headless: nothing is drawn. A device keeps its size and views; a view
// keeps its camera (position, target, up, field) and the entities added to
// it, and counts its invalidations and updates. View coordinates: x to the
// right, y up, z towards the viewer, origin at the camera position. Device
// coordinates: pixels of the device's window from its lower left corner, the
// target at the middle.
#pragma once

#include "ed/acgs.h"

#include "base/wintypes.h"
#include "ge/matrix3d.h"
#include "ge/point2d.h"

#include <vector>

class AcDbEntity;
class AcGsDevice;

// What the views of one model show together; kept by the manager's caller.
class AcGsModel {
public:
    virtual ~AcGsModel() = default;
};

class AcGsDeviceView : public AcGsView {
public:
    AcGePoint3d position() const override { return mPosition; }
    AcGePoint3d target() const override { return mTarget; }
    AcGeVector3d upVector() const override { return mUp; }
    double fieldWidth() const override { return mWidth; }
    double fieldHeight() const override { return mHeight; }
    bool isPerspective() const override { return mPerspective; }
    void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, Projection projection = kParallel) override;
    void invalidate() override { ++mInvalidations; }
    void update() { ++mUpdates; }
    int invalidations() const { return mInvalidations; }
    int updates() const { return mUpdates; }

    // Entities shown (not owned); adding one twice keeps one.
    bool add(const AcDbEntity* entity, AcGsModel* model);
    bool erase(const AcDbEntity* entity);
    void eraseAll();
    const std::vector<const AcDbEntity*>& drawables() const { return mDrawables; }

    // The field divided by the factor (a factor above 1 shows less, larger).
    void zoom(double factor);
    // Camera and target moved by the vector given in view coordinates.
    void dolly(const AcGeVector3d& vector);
    // The camera turned about the target: `x` radians about the view's x
    // axis, then `y` about its up vector.
    void orbit(double x, double y);
    // The up vector turned about the line of sight.
    void roll(double angle);
    void setMode(int mode) { mMode = mode; }
    int mode() const { return mMode; }

    AcGeMatrix3d viewingMatrix() const;
    AcGeMatrix3d worldToDeviceMatrix() const;
    // The device's pixels the view covers: (0, 0) to (width - 1, height - 1).
    void getViewport(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const;
    AcGsDevice* device() const { return mDevice; }

private:
    friend class AcGsDevice;
    void axes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;

    AcGePoint3d mPosition{0, 0, 1}, mTarget;
    AcGeVector3d mUp = AcGeVector3d::kYAxis;
    double mWidth = 1, mHeight = 1;
    bool mPerspective = false;
    int mInvalidations = 0, mUpdates = 0, mMode = 0;
    std::vector<const AcDbEntity*> mDrawables;
    AcGsDevice* mDevice = nullptr;
};

class AcGsDevice {
public:
    explicit AcGsDevice(HWND window) : mWindow(window) {}
    ~AcGsDevice();
    AcGsDevice(const AcGsDevice&) = delete;
    AcGsDevice& operator=(const AcGsDevice&) = delete;

    void onSize(int width, int height);
    bool add(AcGsDeviceView* view);
    bool erase(AcGsDeviceView* view);
    void invalidate() {}
    void update() {}
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    HWND window() const { return mWindow; }
    const std::vector<AcGsDeviceView*>& views() const { return mViews; }

private:
    HWND mWindow;
    int mWidth = 0, mHeight = 0;
    std::vector<AcGsDeviceView*> mViews;
};

class AcGsClassFactory {
public:
    // A new view the caller deletes with deleteView.
    AcGsDeviceView* createView(const void* clientViewInfo = nullptr, bool layerVisibilityPerView = false);
    void deleteView(AcGsView* view);
};

class AcGsManager {
public:
    AcGsDevice* createAutoCADDevice(HWND window);
    void destroyAutoCADDevice(AcGsDevice* device);
    AcGsModel* createAutoCADModel();
    void destroyAutoCADModel(AcGsModel* model);
    AcGsClassFactory* gsClassFactory() { return &mFactory; }

private:
    AcGsClassFactory mFactory;
};

// The graphics manager of the current document's drawing window; null
// without a document.
AcGsManager* acgsGetGsManager(AcGsView* view = nullptr);
