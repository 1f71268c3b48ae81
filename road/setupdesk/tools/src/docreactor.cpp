#include "setupdesk/tools/drawtools.h"

#include "drafting/cadvar.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"

namespace {

constexpr const wchar_t* kRoadWidthStyle = L"RoadWidthDim";

// Makes the drawing the working one while it lives.
class WorkingDrawing {
public:
    explicit WorkingDrawing(AcDbDatabase* db) : m_saved(acdbHostApplicationServices()->workingDatabase()) {
        acdbHostApplicationServices()->setWorkingDatabase(db);
    }
    ~WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(m_saved); }
    WorkingDrawing(const WorkingDrawing&) = delete;
    WorkingDrawing& operator=(const WorkingDrawing&) = delete;

private:
    AcDbDatabase* m_saved;
};

} // namespace

void DocReactor::documentCreated(AcApDocument*) {}

void DocReactor::documentToBeDestroyed(AcApDocument*) {}

void DocReactor::documentToBeActivated(AcApDocument* doc) {
    AcDbDatabase* db = doc ? doc->database() : nullptr;
    if (!db) return;
    WorkingDrawing working(db);
    if (int scale = 0; DL::GetDrawingScale(scale)) {
        CString text;
        text.Format(L"==比例 1:%d==", scale);
        KV::SetCADVar(L"MODEMACRO", text.GetString());
    }
    // Made with DIMTXT = scale × text height ÷ 1000 when missing; a table
    // that cannot be opened for writing leaves the drawing as it is.
    DL::GetDimStyleID(kRoadWidthStyle);
}
