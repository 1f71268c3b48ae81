/*
 * Clones picked curves for editing and trims a cloned circle without losing its extended data.
 * Copying is all or nothing: the caller's array is filled and the originals hidden only after
 * every clone is in the drawing.
 */
#include "rampwork/curvemethod/workingcopies.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curvehelpers.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ui/wnd.h"
#include "win/msgbox.h"

#include <vector>

namespace rampwork::curvemethod {

bool MakeWorkingCopies(CWnd* dialog, const AcDbObjectId* picked, AcDbObjectId* copies, int count) {
    std::vector<AcDbObjectId> made;
    Acad::ErrorStatus es = Acad::eOk;
    for (int i = 0; i < count && es == Acad::eOk; ++i) {
        AcDbCurve* entity = nullptr;
        es = acdbOpenObject(entity, picked[i], AcDb::kForRead);
        if (es != Acad::eOk) break;
        auto* copy = AcDbCurve::cast(entity->clone());
        entity->close();
        AcDbObjectId id;
        if (copy == nullptr) {
            es = Acad::eNotApplicable;
            break;
        }
        es = KV::Append(copy, id);
        if (es != Acad::eOk) {
            // A clone that was not appended belongs to no database and must be deleted here; an
            // appended one is owned by the database and is only closed.
            delete copy;
            break;
        }
        copy->close();
        made.push_back(id);
    }
    if (es != Acad::eOk) {
        // Erases the clones of the earlier rounds; the failing one never entered this list.
        for (const AcDbObjectId& id : made)
            KV::Erase(id);
        CString text;
        text.Format(L"程序错误：无法复制所选实体，请重试。错误代码：%d", static_cast<int>(es));
        ::MessageBox(dialog != nullptr ? dialog->GetSafeHwnd() : nullptr, text.GetString(), L"Tarvel提示",
                     MB_ICONERROR);
        return false;
    }
    AcDbObjectIdArray hidden;
    for (int i = 0; i < count; ++i) {
        copies[i] = made[static_cast<size_t>(i)];
        hidden.append(picked[i]);
    }
    DL::MakeVisible(hidden, false);
    return true;
}

bool TrimWorkingCircle(AcDbObjectId& circle, AcDbObjectId piece) {
    resbuf* data = nullptr;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, circle, AcDb::kForRead) == Acad::eOk) {
        // Read before the trim, because ClipCircle may replace the entity. The returned resbuf
        // chain belongs to this function.
        data = entity->xData();
        entity->close();
    }
    const AcDbObjectId before = circle;
    const bool trimmed = HhqxGlobe::ClipCircle(circle, piece);
    // A changed id shows that a new entity took the circle's place; with the same id there is
    // nothing to carry over.
    if (trimmed && data != nullptr && circle != before &&
        acdbOpenObject(entity, circle, AcDb::kForWrite) == Acad::eOk) {
        entity->setXData(data);
        entity->close();
    }
    // Freed whether or not the trim succeeded; setXData does not take over the chain.
    if (data != nullptr) acutRelRb(data);
    return trimmed;
}

} // namespace rampwork::curvemethod
