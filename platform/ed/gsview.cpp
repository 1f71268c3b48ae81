// acgsGetGsView: the graphics view of the current document's viewport window.
#include "docstate.h"
#include "ed/acgs.h"
#include "edimpl.h"

#include <memory>

namespace {

using ed::detail::DocState;

// The document's current view, read from its variables when asked, or the
// parameters set on it until the window takes them.
class DocumentView : public AcGsView {
public:
    explicit DocumentView(const DocState* state) : mState(state) {}
    AcGePoint3d target() const override { return mSet ? mTarget : point(L"TARGET"); }
    AcGePoint3d position() const override {
        return mSet ? mPosition : point(L"TARGET") + point(L"VIEWDIR").asVector();
    }
    AcGeVector3d upVector() const override { return mSet ? mUp : AcGeVector3d::kYAxis; }
    double fieldHeight() const override { return mSet ? mHeight : ed::detail::GetVarNumber(L"VIEWSIZE"); }
    double fieldWidth() const override {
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
        mSet = true;
    }
    void invalidate() override {}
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

} // namespace

AcGsView* acgsGetGsView(int viewportNumber, bool) {
    DocState* state = ed::detail::CurrentState();
    if (state == nullptr || viewportNumber != static_cast<int>(ed::detail::GetVarNumber(L"CVPORT")))
        return nullptr;
    if (!state->gsView) state->gsView = std::make_shared<DocumentView>(state);
    return state->gsView.get();
}

bool acgsSetViewParameters(int viewportNumber, const AcGsView* view, bool, bool, bool) {
    if (view == nullptr) return false;
    DocState* state = ed::detail::CurrentState();
    if (state == nullptr || viewportNumber != static_cast<int>(ed::detail::GetVarNumber(L"CVPORT")))
        return false;
    const AcGePoint3d t = view->target();
    const AcGeVector3d d = view->position() - t;
    const double centre[3] = {t.x, t.y, 0}, target[3] = {t.x, t.y, t.z}, direction[3] = {d.x, d.y, d.z};
    const double size = ed::detail::ViewSizeFor(view->fieldWidth(), view->fieldHeight());
    if (!ed::detail::ShowView(centre, size, target, direction)) return false;
    if (state->gsView.get() == view) static_cast<DocumentView*>(state->gsView.get())->taken();
    return true;
}
