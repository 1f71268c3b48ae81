// acgsGetGsView: the graphics view of the current document's viewport window;
// the camera moves every view shares; the graphics manager with its class
// factory, whose views, models and devices draw nothing on the console host;
// the drawable that shows an entity in such a view.
#include "docstate.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "edimpl.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include "ge/getol.h"
#include "gi/gidraw.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using ed::detail::DocState;

// The document's current view, read from its variables when asked, or the
// parameters set on it until the window takes them.
class DocumentView : public AcGsView {
public:
    // The state holds this view in its gsView, so a plain pointer back is enough; an owning one
    // would form a cycle.
    explicit DocumentView(const DocState* state) : mState(state) {}
    AcGePoint3d target() const override { return mSet ? mTarget : point(L"TARGET"); }
    AcGePoint3d position() const override {
        // VIEWDIR runs from the target to the camera, so the sum is the camera point: target (5,
        // 5, 0) and direction (0, 0, 1) give (5, 5, 1).
        return mSet ? mPosition : point(L"TARGET") + point(L"VIEWDIR").asVector();
    }
    AcGeVector3d upVector() const override { return mSet ? mUp : AcGeVector3d::kYAxis; }
    double fieldHeight() const override { return mSet ? mHeight : ed::detail::GetVarNumber(L"VIEWSIZE"); }
    double fieldWidth() const override {
        // Only the height is a variable; the width follows from the screen's proportions.
        return mSet ? mWidth : fieldHeight() * ed::detail::kScreenW / ed::detail::kScreenH;
    }
    bool isPerspective() const override {
        return mSet ? mPerspective : (static_cast<int>(ed::detail::GetVarNumber(L"VIEWMODE")) & 1) != 0;
    }
    void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& up, double width,
                 double height, Projection projection) override {
        mPosition = position;
        mTarget = target;
        mUp = up;
        mWidth = width;
        mHeight = height;
        mPerspective = projection == kPerspective;
        // From here on the getters answer from the members and ignore the variables, until taken()
        // switches them back.
        mSet = true;
    }
    void invalidate() override {}
    RECT viewport() const override {
        // The edges are inclusive pixel numbers, hence the 1 taken off each size;
        // worldToDeviceMatrix adds it again.
        return RECT{0, 0, static_cast<LONG>(ed::detail::kScreenW) - 1,
                    static_cast<LONG>(ed::detail::kScreenH) - 1};
    }
    // The window took the parameters: the variables answer again.
    void taken() { mSet = false; }

private:
    AcGePoint3d point(const wchar_t* name) const {
        double p[3];
        ed::detail::GetDrawingVarPoint(*mState, name, p);
        return AcGePoint3d(p[0], p[1], p[2]);
    }
    const DocState* mState;
    bool mSet = false;
    AcGePoint3d mPosition, mTarget;
    AcGeVector3d mUp;
    double mWidth = 0, mHeight = 0;
    bool mPerspective = false;
};

// --- views, models and devices of the class factory ---------------------------

int gLive = 0;

class OffscreenModel : public AcGsModel {
public:
    // Models, views and devices all count themselves in gLive, up here and down in the destructor,
    // so LiveObjects shows what has not been deleted yet.
    explicit OffscreenModel(RenderType type) : mType(type) { ++gLive; }
    ~OffscreenModel() override { --gLive; }
    RenderType renderType() const override { return mType; }

private:
    RenderType mType;
};

// Declared ahead because view and device point at each other; the view's destructor calls into the
// device and so is defined after it.
class OffscreenDevice;

// A view that can be inspected instead of seen: it keeps its own camera, the drawables it was
// given (not owned), a log of the moves asked of it and the result of its latest update.
class OffscreenView : public AcGsView {
public:
    OffscreenView() { ++gLive; }
    ~OffscreenView() override;
    AcGePoint3d position() const override { return mPosition; }
    AcGePoint3d target() const override { return mTarget; }
    AcGeVector3d upVector() const override { return mUp; }
    double fieldWidth() const override { return mWidth; }
    double fieldHeight() const override { return mHeight; }
    bool isPerspective() const override { return mPerspective; }
    void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& up, double width,
                 double height, Projection projection) override {
        mPosition = position;
        mTarget = target;
        mUp = up;
        mWidth = width;
        mHeight = height;
        mPerspective = projection == kPerspective;
    }
    void invalidate() override { mValid = false; }
    bool add(AcGiDrawable* drawable, AcGsModel*) override {
        // Unlike a repeated add on a device's entity list, a drawable already present answers
        // false here, as null does.
        if (!drawable || std::find(mDrawables.begin(), mDrawables.end(), drawable) != mDrawables.end())
            return false;
        mDrawables.push_back(drawable);
        return true;
    }
    bool erase(AcGiDrawable* drawable) override {
        auto it = std::find(mDrawables.begin(), mDrawables.end(), drawable);
        if (it == mDrawables.end()) return false;
        mDrawables.erase(it);
        return true;
    }
    void eraseAll() override { mDrawables.clear(); }
    void update() override {
        // A fresh recorder for each update, so mDrawn is the primitive count of the latest update
        // alone and not a running total; mUpdates is the running one.
        AcGiRecordingDraw recording;
        for (AcGiDrawable* drawable : mDrawables)
            recording.drawDrawable(drawable);
        mDrawn = recording.primitives().size();
        ++mUpdates;
        mValid = true;
    }
    RECT viewport() const override { return RECT{0, 0, mPixelsX - 1, mPixelsY - 1}; }
    void zoom(double factor) override {
        // The request is logged with the values passed in, before the shared code decides whether
        // to act on it. The letter tells the kind of move: z, d, o or r.
        mMoves.push_back({'z', factor});
        AcGsView::zoom(factor);
    }
    void dolly(const AcGeVector3d& v) override {
        mMoves.push_back({'d', v.x, v.y, v.z});
        AcGsView::dolly(v);
    }
    void orbit(double xAngle, double yAngle) override {
        mMoves.push_back({'o', xAngle, yAngle});
        AcGsView::orbit(xAngle, yAngle);
    }
    void roll(double angle) override {
        mMoves.push_back({'r', angle});
        AcGsView::roll(angle);
    }

    void resize(int width, int height) {
        // At least one pixel each way, so viewport() never has an edge below 0 and
        // worldToDeviceMatrix never gets a zero pixel height.
        mPixelsX = std::max(width, 1);
        mPixelsY = std::max(height, 1);
    }

    std::vector<AcGiDrawable*> mDrawables;
    OffscreenDevice* mDevice = nullptr;
    int mUpdates = 0;
    std::size_t mDrawn = 0;
    std::vector<acgs::CameraMove> mMoves;

private:
    AcGePoint3d mPosition{0, 0, 1}, mTarget;
    AcGeVector3d mUp = AcGeVector3d::kYAxis;
    double mWidth = 1, mHeight = 1;
    bool mPerspective = false;
    bool mValid = false;
    LONG mPixelsX = 1, mPixelsY = 1;
};

class OffscreenDevice : public AcGsDevice {
public:
    explicit OffscreenDevice(HWND) { ++gLive; }
    ~OffscreenDevice() override {
        // Views may outlive their device. Clearing the link keeps their destructors from calling
        // forget on a device that is gone.
        for (OffscreenView* view : mViews)
            view->mDevice = nullptr;
        --gLive;
    }
    bool add(AcGsView* view) override {
        auto* own = dynamic_cast<OffscreenView*>(view);
        // Only views from this factory fit, and only while they sit on no device; the document's
        // own view is refused by the cast.
        if (!own || own->mDevice) return false;
        own->mDevice = this;
        // Gives the view the size from an earlier onSize at once; otherwise it would stay at its
        // old size until the next one.
        own->resize(mWidth, mHeight);
        mViews.push_back(own);
        return true;
    }
    bool erase(AcGsView* view) override {
        auto it = std::find(mViews.begin(), mViews.end(), view);
        if (it == mViews.end()) return false;
        (*it)->mDevice = nullptr;
        mViews.erase(it);
        return true;
    }
    // The size is stored as given, for views added later; each view applies its own lower limit.
    void onSize(int width, int height) override {
        mWidth = width;
        mHeight = height;
        for (OffscreenView* view : mViews)
            view->resize(width, height);
    }
    void invalidate() override {
        for (OffscreenView* view : mViews)
            view->invalidate();
    }
    void update() override {
        for (OffscreenView* view : mViews)
            view->update();
    }
    // Called from the view's destructor, so it only drops the pointer and leaves the view itself
    // untouched.
    void forget(OffscreenView* view) {
        mViews.erase(std::remove(mViews.begin(), mViews.end(), view), mViews.end());
    }

private:
    int mWidth = 1, mHeight = 1;
    std::vector<OffscreenView*> mViews;
};

OffscreenView::~OffscreenView() {
    // Must happen before the memory goes, or the device's next onSize, invalidate or update would
    // reach a dead view.
    if (mDevice) mDevice->forget(this);
    --gLive;
}

class Factory : public AcGsClassFactory {
public:
    AcGsView* createView() override { return new OffscreenView; }
    // The cast turns a view of another kind into null, and deleting null does nothing. The
    // document's view, owned by its state, therefore survives being passed here.
    void deleteView(AcGsView* view) override { delete dynamic_cast<OffscreenView*>(view); }
    AcGsModel* createModel(AcGsModel::RenderType type) override { return new OffscreenModel(type); }
    void deleteModel(AcGsModel* model) override { delete dynamic_cast<OffscreenModel*>(model); }
};

class Manager : public AcGsManager {
public:
    AcGsModel* createAutoCADModel() override { return new OffscreenModel(AcGsModel::kMain); }
    void destroyAutoCADModel(AcGsModel* model) override { delete dynamic_cast<OffscreenModel*>(model); }
    AcGsDevice* createAutoCADDevice(HWND window) override { return new OffscreenDevice(window); }
    void destroyAutoCADDevice(AcGsDevice* device) override { delete dynamic_cast<OffscreenDevice*>(device); }
    AcGsClassFactory* getGSClassFactory() override { return &mFactory; }

private:
    Factory mFactory;
};

// Null for a null view or one of another kind; the inspection functions below then answer empty, 0
// or null.
const OffscreenView* offscreen(const AcGsView* view) {
    return dynamic_cast<const OffscreenView*>(view);
}

// The view's camera frame: x to the right, y up, z from the target towards
// the camera; false for a degenerate camera.
bool cameraFrame(const AcGsView& view, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) {
    z = view.position() - view.target();
    // Tested before normalizing, since a zero vector has no direction to keep.
    if (z.length() <= ge::kZeroLength) return false;
    z.normalize();
    x = view.upVector().crossProduct(z);
    // The product vanishes when the up vector is zero or lies along the line of sight, which
    // leaves no way to tell right from up.
    if (x.length() <= ge::kZeroLength) return false;
    x.normalize();
    y = z.crossProduct(x);
    return true;
}

// Changes the camera only: field and projection are read back from the view and passed on
// unchanged. On the document's view this copies the current variables into it, because the getters
// run before setView marks it as set.
void setCamera(AcGsView& view, const AcGePoint3d& position, const AcGePoint3d& target,
               const AcGeVector3d& up) {
    view.setView(position, target, up, view.fieldWidth(), view.fieldHeight(),
                 view.isPerspective() ? AcGsView::kPerspective : AcGsView::kParallel);
}

} // namespace

bool AcGsView::add(AcGiDrawable*, AcGsModel*) {
    return false;
}
bool AcGsView::erase(AcGiDrawable*) {
    return false;
}
void AcGsView::eraseAll() {}
void AcGsView::update() {}

void AcGsView::zoom(double factor) {
    // The first test also stops NaN, which compares false with everything; the second stops
    // infinity, which would shrink the field to 0.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    setView(position(), target(), upVector(), fieldWidth() / factor, fieldHeight() / factor,
            isPerspective() ? kPerspective : kParallel);
}

// The vector is added as it stands, in world coordinates, to both points, so the line of sight and
// the distance stay the same.
void AcGsView::dolly(const AcGeVector3d& vector) {
    setCamera(*this, position() + vector, target() + vector, upVector());
}

void AcGsView::orbit(double xAngle, double yAngle) {
    AcGeVector3d x, y, z;
    if (!cameraFrame(*this, x, y, z)) return;
    // Read once, before setCamera changes the view; the eye is turned as an offset from it and
    // added back, so the target stays put and the distance is kept.
    const AcGePoint3d t = target();
    AcGeVector3d eye = position() - t, up = upVector();
    // About the horizontal axis, then about the (turned) up vector.
    const AcGeMatrix3d first = AcGeMatrix3d::rotation(xAngle, x, AcGePoint3d::kOrigin);
    eye.transformBy(first);
    up.transformBy(first);
    // The second axis has to follow the first turn. For a camera at (0, 0, 1) over the origin with
    // up Y, a quarter turn in xAngle moves the eye to (0, -1, 0) and up to Z, and yAngle then
    // turns about Z.
    y.transformBy(first);
    const AcGeMatrix3d second = AcGeMatrix3d::rotation(yAngle, y, AcGePoint3d::kOrigin);
    eye.transformBy(second);
    up.transformBy(second);
    setCamera(*this, t + eye, t, up);
}

// Position and target stay; only the up vector turns, about the axis from target to camera. A
// degenerate camera has no such axis and is left as it is.
void AcGsView::roll(double angle) {
    AcGeVector3d x, y, z;
    if (!cameraFrame(*this, x, y, z)) return;
    AcGeVector3d up = upVector();
    up.transformBy(AcGeMatrix3d::rotation(angle, z, AcGePoint3d::kOrigin));
    setCamera(*this, position(), target(), up);
}

AcGeMatrix3d AcGsView::worldToDeviceMatrix() const {
    AcGeVector3d x, y, z;
    const RECT r = viewport();
    // Both edges belong to the viewport, so rows 0 to 599 make 600 pixels.
    const double pixels = static_cast<double>(r.bottom - r.top + 1);
    if (!cameraFrame(*this, x, y, z) || !(fieldHeight() > 0)) return AcGeMatrix3d::kIdentity;
    // One scale for both directions, taken from the height, so shapes keep their proportions: 600
    // pixels over a field 300 high give 2 pixels a unit. The field width plays no part.
    const double scale = pixels / fieldHeight();
    // Rows: the camera axes scaled to pixels, the target at the origin.
    AcGeMatrix3d toCamera;
    // This matrix leads from camera coordinates to the world; its inverse is the one needed, and
    // the scale is applied after it.
    toCamera.setCoordSystem(target(), x, y, z);
    AcGeMatrix3d inverse;
    if (!toCamera.inverse(inverse, ge::kZeroLength)) return AcGeMatrix3d::kIdentity;
    return AcGeMatrix3d::scaling(scale, AcGePoint3d::kOrigin) * inverse;
}

// One manager for the whole process, made at the first call; it needs no open document.
AcGsManager* acgsGetGsManager(AcGsView*) {
    static Manager manager;
    return &manager;
}

namespace acgs {
Adesk::UInt32 EntityDrawable::setAttributes(AcGiDrawableTraits* traits) {
    return m_entity ? m_entity->setAttributes(traits) : 0;
}
bool EntityDrawable::worldDraw(AcGiWorldDraw* mode) {
    // True means that nothing is left for viewportDraw, which is the right answer when there is no
    // entity.
    return m_entity ? m_entity->worldDraw(mode) : true;
}
void EntityDrawable::viewportDraw(AcGiViewportDraw* mode) {
    if (m_entity) m_entity->viewportDraw(mode);
}

namespace {
// Calls draw with each entity of the block that opens for reading, and skips the others. The
// entity is closed right after the call, so draw must keep its id and not the pointer. A block
// that cannot be opened yields no calls.
template <class Draw> void EachBlockEntity(AcDbObjectId block, Draw&& draw) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return;
    // The ids are copied so that the record can be closed before drawing starts; it is not held
    // open while entities run their own code.
    const AcDbObjectIdArray ids = record->entityIds();
    record->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        draw(entity);
        entity->close();
    }
}
} // namespace

Adesk::UInt32 BlockDrawable::setAttributes(AcGiDrawableTraits*) {
    return 0;
}
// Draws the entities and notes the ids of those that answer false, meaning they want a draw per
// viewport. If one of three does so, the list holds that one id and the block answers false too;
// with none it answers true.
bool BlockDrawable::worldDraw(AcGiWorldDraw* mode) {
    m_viewportDrawn.clear();
    EachBlockEntity(m_block, [&](AcDbEntity* entity) {
        if (!entity->worldDraw(mode)) m_viewportDrawn.push_back(entity->objectId());
    });
    return m_viewportDrawn.empty();
}
// Only the entities whose world draw asked for it.
void BlockDrawable::viewportDraw(AcGiViewportDraw* mode) {
    // The list comes from the latest worldDraw, which must therefore run first. The entities are
    // opened again by id, and one that no longer opens is passed over.
    for (const AcDbObjectId& id : m_viewportDrawn) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        entity->viewportDraw(mode);
        entity->close();
    }
}

// Returns a copy, so later moves of the view do not change a result already taken.
std::vector<CameraMove> CameraMoves(const AcGsView* view) {
    const OffscreenView* own = offscreen(view);
    return own ? own->mMoves : std::vector<CameraMove>{};
}
std::vector<AcGiDrawable*> Drawables(const AcGsView* view) {
    const OffscreenView* own = offscreen(view);
    return own ? own->mDrawables : std::vector<AcGiDrawable*>{};
}
int Updates(const AcGsView* view) {
    const OffscreenView* own = offscreen(view);
    return own ? own->mUpdates : 0;
}
std::size_t DrawnPrimitives(const AcGsView* view) {
    const OffscreenView* own = offscreen(view);
    return own ? own->mDrawn : 0;
}
AcGsDevice* DeviceOf(const AcGsView* view) {
    const OffscreenView* own = offscreen(view);
    return own ? own->mDevice : nullptr;
}
int LiveObjects() {
    return gLive;
}
} // namespace acgs

// Answers only for the viewport numbered in CVPORT. The view is made at the first request and kept
// by the document state, so later calls return the same object, with parameters set on it still in
// place; the caller must not delete it.
AcGsView* acgsGetGsView(int viewportNumber, bool) {
    DocState* state = ed::detail::CurrentState();
    if (state == nullptr || viewportNumber != static_cast<int>(ed::detail::GetVarNumber(L"CVPORT")))
        return nullptr;
    if (!state->gsView) state->gsView = std::make_shared<DocumentView>(state);
    return state->gsView.get();
}

// Makes the current viewport show what the view describes. Views of other kinds are accepted as
// well, since only the getters are used.
bool acgsSetViewParameters(int viewportNumber, const AcGsView* view, bool, bool, bool) {
    if (view == nullptr) return false;
    DocState* state = ed::detail::CurrentState();
    if (state == nullptr || viewportNumber != static_cast<int>(ed::detail::GetVarNumber(L"CVPORT")))
        return false;
    const AcGePoint3d t = view->target();
    const AcGeVector3d d = view->position() - t;
    // The direction runs from target to camera, as VIEWDIR does: position (5, 5, 10) and target
    // (5, 5, 0) give direction (0, 0, 10) and centre (5, 5, 0).
    const double centre[3] = {t.x, t.y, 0}, target[3] = {t.x, t.y, t.z}, direction[3] = {d.x, d.y, d.z};
    const double size = ed::detail::ViewSizeFor(view->fieldWidth(), view->fieldHeight());
    if (!ed::detail::ShowView(centre, size, target, direction)) return false;
    // Reached only after ShowView has succeeded; on failure the view keeps the parameters set on
    // it. The cast relies on gsView being filled with a DocumentView, as acgsGetGsView does.
    if (state->gsView.get() == view) static_cast<DocumentView*>(state->gsView.get())->taken();
    return true;
}
