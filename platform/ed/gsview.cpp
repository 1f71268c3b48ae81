// acgsGetGsView: the graphics view of the current document's viewport window.
#include "docstate.h"
#include "ed/acgs.h"
#include "edimpl.h"

#include <memory>

namespace {

using ed::detail::DocState;

// The document's current view, read from its variables when asked.
class DocumentView : public AcGsView {
public:
    explicit DocumentView(const DocState* state) : mState(state) {}
    AcGePoint3d target() const override { return point(L"TARGET"); }
    AcGePoint3d position() const override { return target() + point(L"VIEWDIR").asVector(); }

private:
    AcGePoint3d point(const wchar_t* name) const {
        double p[3];
        ed::detail::GetDrawingVarPoint(*mState, name, p);
        return AcGePoint3d(p[0], p[1], p[2]);
    }
    const DocState* mState;
};

} // namespace

AcGsView* acgsGetGsView(int viewportNumber, bool) {
    DocState* state = ed::detail::CurrentState();
    if (state == nullptr || viewportNumber != static_cast<int>(ed::detail::GetVarNumber(L"CVPORT")))
        return nullptr;
    if (!state->gsView) state->gsView = std::make_shared<DocumentView>(state);
    return state->gsView.get();
}
