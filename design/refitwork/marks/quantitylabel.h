// The quantity label of a rebuild object: a leader from the object to the
// label point and an anonymous block there with a shoulder line, the
// quantity text (an area's or a curve's actual quantity, a unit's type
// name) and optionally the type above it, the leader and the block grouped
// in an anonymous group whose handle the tag keeps (1005 #1).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace refitwork {

// The label layer's name in the layer standard.
inline constexpr const wchar_t* kLabelLayerName = L"旧路工程量标注";

class CRRProjectLabel {
public:
    CRRProjectLabel();
    virtual ~CRRProjectLabel();
    CRRProjectLabel(const CRRProjectLabel&) = delete;
    CRRProjectLabel& operator=(const CRRProjectLabel&) = delete;

    // plv_dim: one object gets its label where the user picks it; several
    // each get theirs up and to the right of their anchor.
    void LabelSelection(const std::vector<AcDbObjectId>& objects);
    // Draws the label anew (quantity, type, settings of now) at the leader
    // start and label point it has; an object without a label (or with a
    // label group of another shape) stays as it is.
    void Relabel(AcDbObjectId object);
    // Draws the object's label from the anchor to the label point,
    // replacing the label it has. False when nothing was drawn.
    bool LabelObject(AcDbObjectId object, const AcGePoint3d& anchor, const AcGePoint3d& label);

    // The point of the object a label starts from: an area's extents centre,
    // a curve's mid-parameter point, a unit's insertion point.
    static bool AnchorOf(AcDbObjectId object, AcGePoint3d& anchor);
    const CString& LabelLayer() const { return m_layer; }

private:
    bool Prepare();
    bool Draw(AcDbObjectId object, const AcGePoint3d& anchor, const AcGePoint3d& label);

    bool m_prepared = false;
    bool m_ready = false;
    CString m_settingsPath;
    CString m_layer;
    double m_scale = 1;
};

// Erases the object's label: the members of its label group (a leader and
// a block reference) and the group. Nothing for an object without one or a
// group of another shape.
void RemoveQuantityLabel(AcDbObjectId object);

} // namespace refitwork

#pragma GCC visibility pop
