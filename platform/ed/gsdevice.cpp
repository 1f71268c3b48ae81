/*
 * Works out the camera and matrices of preview views and keeps the links between views and the
 * device they sit on. Dolly, orbit, roll and both matrices take their frame from axes, computed
 * afresh from position, target and up, so there is no stored frame to go stale. A view and its
 * device point at each other without owning: add and erase on the device change both sides
 * together, its destructor clears the views' side, and deleteView detaches before freeing. Pixel
 * results are read from the device, so they follow its latest onSize.
 */
#include "ed/gsdevice.h"

#include "docstate.h"
#include "ge/getol.h"

#include <algorithm>

void AcGsDeviceView::setView(const AcGePoint3d& position, const AcGePoint3d& target,
                             const AcGeVector3d& upVector, double fieldWidth, double fieldHeight,
                             Projection projection) {
    mPosition = position;
    mTarget = target;
    mUp = upVector;
    mWidth = fieldWidth;
    mHeight = fieldHeight;
    mPerspective = projection == kPerspective;
}

bool AcGsDeviceView::add(const AcDbEntity* entity, AcGsModel*) {
    if (entity == nullptr) return false;
    // An entity already shown still answers true; only null is refused.
    if (std::find(mDrawables.begin(), mDrawables.end(), entity) == mDrawables.end())
        mDrawables.push_back(entity);
    return true;
}

bool AcGsDeviceView::erase(const AcDbEntity* entity) {
    const auto it = std::find(mDrawables.begin(), mDrawables.end(), entity);
    if (it == mDrawables.end()) return false;
    mDrawables.erase(it);
    return true;
}

void AcGsDeviceView::eraseAll() {
    mDrawables.clear();
}

void AcGsDeviceView::zoom(double factor) {
    // Written as a negation so that a NaN factor is refused along with zero and negative ones. A
    // factor of 2 turns a 10 by 6 field into 5 by 3.
    if (!(factor > ge::kZeroLength)) return;
    mWidth /= factor;
    mHeight /= factor;
}

// Gives a right-handed unit frame even for a degenerate camera: coinciding position and target
// fall back to world Z, and an up vector parallel to the line of sight is replaced by some
// perpendicular.
void AcGsDeviceView::axes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const {
    z = mPosition - mTarget;
    if (z.length() <= ge::kZeroLength) z = AcGeVector3d::kZAxis;
    z.normalize();
    x = mUp.crossProduct(z);
    if (x.length() <= ge::kZeroLength) x = z.perpVector();
    x.normalize();
    y = z.crossProduct(x);
}

void AcGsDeviceView::dolly(const AcGeVector3d& vector) {
    AcGeVector3d x, y, z;
    axes(x, y, z);
    const AcGeVector3d world = x * vector.x + y * vector.y + z * vector.z;
    mPosition += world;
    mTarget += world;
}

void AcGsDeviceView::orbit(double xAngle, double yAngle) {
    AcGeVector3d x, y, z;
    axes(x, y, z);
    AcGeVector3d eye = mPosition - mTarget;
    eye.rotateBy(xAngle, x);
    y.rotateBy(xAngle, x);
    // y has already been turned about x, so this second turn leaves it at right angles to the line
    // of sight and it can become the new up vector.
    eye.rotateBy(yAngle, y);
    mPosition = mTarget + eye;
    mUp = y;
}

void AcGsDeviceView::roll(double angle) {
    AcGeVector3d x, y, z;
    axes(x, y, z);
    mUp = y.rotateBy(angle, z);
}

AcGeMatrix3d AcGsDeviceView::viewingMatrix() const {
    AcGeVector3d x, y, z;
    axes(x, y, z);
    return AcGeMatrix3d::alignCoordSys(mPosition, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                       AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
}

AcGeMatrix3d AcGsDeviceView::worldToDeviceMatrix() const {
    const double w = mDevice != nullptr ? mDevice->width() : 0,
                 h = mDevice != nullptr ? mDevice->height() : 0;
    const double sx = mWidth > ge::kZeroLength ? w / mWidth : 1,
                 sy = mHeight > ge::kZeroLength ? h / mHeight : 1;
    AcGeMatrix3d toDevice;
    toDevice.setCoordSystem(AcGePoint3d(w / 2, h / 2, 0), AcGeVector3d(sx, 0, 0), AcGeVector3d(0, sy, 0),
                            AcGeVector3d::kZAxis);
    // The camera at the target's distance: the target lands in the middle.
    const AcGeMatrix3d toTarget =
        AcGeMatrix3d::translation(AcGeVector3d(0, 0, (mPosition - mTarget).length()));
    // Applied from right to left: the target, at distance d, goes to (0, 0, -d), then to the
    // origin, then to the middle. With 800 by 600 pixels and a 400 by 300 field the scale is 2 and
    // the target lands on (400, 300).
    return toDevice * toTarget * viewingMatrix();
}

void AcGsDeviceView::getViewport(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const {
    const int w = mDevice != nullptr ? mDevice->width() : 0, h = mDevice != nullptr ? mDevice->height() : 0;
    lowerLeft.set(0, 0);
    upperRight.set(std::max(w - 1, 0), std::max(h - 1, 0));
}

AcGsDevice::~AcGsDevice() {
    for (AcGsDeviceView* view : mViews)
        view->mDevice = nullptr;
}

void AcGsDevice::onSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

bool AcGsDevice::add(AcGsDeviceView* view) {
    // A view sits on one device at a time; it must be erased from the first before another accepts
    // it.
    if (view == nullptr || view->mDevice != nullptr) return false;
    view->mDevice = this;
    mViews.push_back(view);
    return true;
}

bool AcGsDevice::erase(AcGsDeviceView* view) {
    const auto it = std::find(mViews.begin(), mViews.end(), view);
    if (it == mViews.end()) return false;
    view->mDevice = nullptr;
    mViews.erase(it);
    return true;
}

AcGsDeviceView* AcGsClassFactory::createView(const void*, bool) {
    return new AcGsDeviceView();
}

void AcGsClassFactory::deleteView(AcGsView* view) {
    // Without detaching first, the device would keep a pointer to the freed view.
    if (auto* own = dynamic_cast<AcGsDeviceView*>(view); own != nullptr && own->device() != nullptr)
        own->device()->erase(own);
    delete view;
}

AcGsDevice* AcGsManager::createAutoCADDevice(HWND window) {
    return new AcGsDevice(window);
}

void AcGsManager::destroyAutoCADDevice(AcGsDevice* device) {
    delete device;
}

AcGsModel* AcGsManager::createAutoCADModel() {
    return new AcGsModel();
}

void AcGsManager::destroyAutoCADModel(AcGsModel* model) {
    delete model;
}

AcGsManager* acgsGetGsManager(AcGsView*) {
    if (ed::detail::CurrentState() == nullptr) return nullptr;
    static AcGsManager manager;
    return &manager;
}
