// CMoveJig: the user picks a new place for a block reference by dragging a
// rectangle of the reference's size. While the rectangle follows the cursor
// the reference is out of the drawing; afterwards it is back: moved so that
// its position is the picked point, or where it was when the user chose a
// keyword or cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

// The rectangle drawn under the cursor; a transient entity, never added to
// a drawing.
class CMyDragDisplay : public AcDbText {
public:
    // The rectangle's lower-left corner lies (xOffset, yOffset) from the
    // jig's current point.
    CMyDragDisplay(AcEdJig* jig, double width, double height, double xOffset, double yOffset);
    bool worldDraw(AcGiWorldDraw* mode) override;
    virtual bool isPlanar() const { return true; }

private:
    AcEdJig* m_jig;
    double m_width;
    double m_height;
    double m_xOffset;
    double m_yOffset;
};

class CMoveJig : public AcEdJig {
public:
    CMoveJig();
    ~CMoveJig() override;

    // The whole interaction. True when a point was picked (point set, and
    // the reference moved there) or one of the keywords chosen (keyword
    // set); false when the reference cannot be read or the drag was
    // cancelled or answered with Enter. keywords: separated by spaces.
    bool doIt(AcDbObjectId reference, const CString& keywords, const CString& prompt, AcGePoint3d& point,
              CString& keyword);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    const AcGePoint3d& CurrentPoint() const { return m_point; }

private:
    [[maybe_unused]] void* m_reserved = nullptr;
    CMyDragDisplay* m_display = nullptr;
    AcGePoint3d m_point;
    CString m_keywords;
};

#pragma GCC visibility pop
