// The graphics system's view of a viewport window, as the host hands it to
// drawing code; and the graphics manager, whose class factory makes views,
// models and devices of a module's own (a preview inside a dialog).
//
// The console host shows no window: each document has one viewport window,
// the current viewport (CVPORT), and its graphics view is the document's
// current view, read from the document's view variables whenever it is
// asked: the camera looks at TARGET from TARGET + VIEWDIR. The view belongs
// to its document and goes when the document closes.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <cstddef>
#include <vector>

class AcGiDrawable;

// A graphics model: the cache of what drawables look like. The console host
// keeps only its render type.
class AcGsModel {
public:
    enum RenderType {
        kMain = 0,
        kSprite,
        kDirect,
        kHighlight,
        kHighlightSelection,
        kDirectTopmost,
        kContrast
    };
    virtual ~AcGsModel() = default;
    virtual RenderType renderType() const = 0;
};

class AcGsView {
public:
    enum Projection { kParallel, kPerspective };

    virtual ~AcGsView() = default;
    virtual AcGePoint3d position() const = 0;
    virtual AcGePoint3d target() const = 0;
    virtual AcGeVector3d upVector() const = 0;
    // The size of what the view shows, in drawing units.
    virtual double fieldWidth() const = 0;
    virtual double fieldHeight() const = 0;
    virtual bool isPerspective() const = 0;
    // Sets what the view is to show; the viewport window takes it with
    // acgsSetViewParameters. Until then the view answers what was set.
    virtual void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                         double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
    // Marks the view for redrawing (nothing is drawn by the console host).
    virtual void invalidate() = 0;

    // What the view draws. A document's window draws its drawing and takes
    // nothing (false); a view of the class factory keeps the drawables (each
    // once) with their models, and each update draws them.
    virtual bool add(AcGiDrawable* drawable, AcGsModel* model);
    virtual bool erase(AcGiDrawable* drawable);
    virtual void eraseAll();
    virtual void update();

    // Camera moves, each through setView. zoom: the field divided by the
    // factor (above 1 closer). dolly: camera and target moved by a world
    // vector. orbit: the camera turned about the target, by xAngle about the
    // view's horizontal axis, then by yAngle about its up vector. roll: the
    // up vector turned about the line of sight. Angles in radians,
    // counter-clockwise seen from the positive axis.
    virtual void zoom(double factor);
    virtual void dolly(const AcGeVector3d& vector);
    virtual void orbit(double xAngle, double yAngle);
    virtual void roll(double angle);

    // The view's window in pixels (left, top, right, bottom, inclusive).
    virtual RECT viewport() const = 0;
    // World points to pixels relative to the window's centre, x to the
    // right, y up; its inverse turns a pixel vector into a world vector.
    AcGeMatrix3d worldToDeviceMatrix() const;
};

// A device: the window a module draws its views in.
class AcGsDevice {
public:
    virtual ~AcGsDevice() = default;
    // A view joins (once) or leaves the device; false when it was not there.
    virtual bool add(AcGsView* view) = 0;
    virtual bool erase(AcGsView* view) = 0;
    // The window's new client size in pixels; the views take it.
    virtual void onSize(int width, int height) = 0;
    virtual void invalidate() = 0;
    // Updates every view of the device.
    virtual void update() = 0;
};

class AcGsClassFactory {
public:
    virtual ~AcGsClassFactory() = default;
    virtual AcGsView* createView() = 0;
    virtual void deleteView(AcGsView* view) = 0;
    virtual AcGsModel* createModel(AcGsModel::RenderType type) = 0;
    virtual void deleteModel(AcGsModel* model) = 0;
};

class AcGsManager {
public:
    virtual ~AcGsManager() = default;
    virtual AcGsModel* createAutoCADModel() = 0;
    virtual void destroyAutoCADModel(AcGsModel* model) = 0;
    // A device on a window (1 by 1 pixel until onSize).
    virtual AcGsDevice* createAutoCADDevice(HWND window) = 0;
    virtual void destroyAutoCADDevice(AcGsDevice* device) = 0;
    virtual AcGsClassFactory* getGSClassFactory() = 0;
};

// The host's graphics manager (the same for every view; the view names the
// drawing view it serves, null for none). Never null: its devices, views and
// models are a module's own (a preview in a dialog) and need no document.
AcGsManager* acgsGetGsManager(AcGsView* view = nullptr);

// An entity in such a view goes through acgs::EntityDrawable (ed/acgsentity.h).
//
// What the console host keeps of a view made by the class factory (nothing
// for another view): its drawables, how often it drew and the primitives
// its last update drew (each drawable's world draw, and its viewport draw
// when the world draw asks for it, recorded through platform/gi).
namespace acgs {
// A camera move of the view: 'z' zoom (a the factor), 'd' dolly (a, b, c the
// vector), 'o' orbit (a, b the angles), 'r' roll (a the angle).
struct CameraMove {
    char kind = 0;
    double a = 0, b = 0, c = 0;
};
std::vector<CameraMove> CameraMoves(const AcGsView* view);
std::vector<AcGiDrawable*> Drawables(const AcGsView* view);
int Updates(const AcGsView* view);
std::size_t DrawnPrimitives(const AcGsView* view);
// The device a view is on (null for none), and how many views, models and
// devices of the factory and the manager are alive.
AcGsDevice* DeviceOf(const AcGsView* view);
int LiveObjects();
} // namespace acgs

// The view of the current document's viewport window `viewportNumber`; null
// without a document or for a number that names no window of it. The
// console host's window always has its view, so createIfNone changes
// nothing.
AcGsView* acgsGetGsView(int viewportNumber, bool createIfNone);

// Makes the view's parameters those of the current document's viewport
// window `viewportNumber`: the document's view is centred on the view's
// target, high enough for its field (the window's aspect kept), looking
// from its position. False without a view, without a document, for a
// number that names no window of it, or for a field not above 0.
bool acgsSetViewParameters(int viewportNumber, const AcGsView* view, bool regenRequired, bool rescaleRequired,
                           bool syncRequired = false);

#pragma GCC visibility pop
