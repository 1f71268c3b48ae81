/*
 * Drags a rectangle the size of a block reference, together with a text, until the user picks a
 * point or chooses a keyword. doIt measures and erases the reference, builds the display entity
 * and calls drag(), which uses sampler to read the cursor, update to move the display and entity
 * to know what to draw. They share m_point: sampler writes it, while update, worldDraw and doIt
 * read it. A guard object brings the reference back when doIt ends.
 */
#include "drafting/movejig.h"

#include "commonkit/strtools.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "gi/acgi.h"

#include <cmath>
#include <vector>

namespace {

// Statuses kKW1 ... kKW9 can choose nine keywords; the list keeps ten.
constexpr int kMaxKeywords = 10;

// Runs of blanks and tabs count as one separator: "Yes  No" gives Yes at index 0 and No at index
// 1, the positions doIt reaches from kKW1 and kKW2.
std::vector<CString> SplitKeywords(const CString& list) {
    std::vector<CString> words;
    std::wstring text = list.GetString();
    size_t pos = 0;
    while (static_cast<int>(words.size()) < kMaxKeywords) {
        size_t start = text.find_first_not_of(L" \t", pos);
        if (start == std::wstring::npos) break;
        size_t end = text.find_first_of(L" \t", start);
        if (end == std::wstring::npos) end = text.size();
        words.emplace_back(text.substr(start, end - start).c_str());
        pos = end;
    }
    return words;
}

// Puts the reference back into the drawing when the drag ends, however it
// ends: moved to the picked point, or where it was.
class ErasedReference {
public:
    explicit ErasedReference(AcDbObjectId id) : m_id(id) {}
    ~ErasedReference() {
        AcDbBlockReference* ref = nullptr;
        // The reference is still erased here, so the last argument must allow erased objects to be
        // opened.
        if (acdbOpenObject(ref, m_id, AcDb::kForWrite, true) != Acad::eOk) return;
        if (ref->isErased()) ref->erase(false);
        if (m_moveTo) ref->setPosition(*m_moveTo);
        ref->close();
    }
    // m_moveTo points into the object itself, so a copy would refer to another guard's target and
    // restore the reference a second time.
    ErasedReference(const ErasedReference&) = delete;
    ErasedReference& operator=(const ErasedReference&) = delete;
    void MoveTo(const AcGePoint3d& point) {
        m_target = point;
        m_moveTo = &m_target;
    }

private:
    AcDbObjectId m_id;
    AcGePoint3d m_target;
    const AcGePoint3d* m_moveTo = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// CMyDragDisplay

CMyDragDisplay::CMyDragDisplay(AcEdJig* jig, double width, double height, double xOffset, double yOffset)
    : m_jig(jig), m_width(width), m_height(height), m_xOffset(xOffset), m_yOffset(yOffset) {}

bool CMyDragDisplay::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return true;
    auto* jig = dynamic_cast<CMoveJig*>(m_jig);
    AcGePoint3d current = jig != nullptr ? jig->CurrentPoint() : position();
    // For a reference at (100,50) with extents (90,45) to (130,65), the size is 40 by 20 and the
    // offsets are -10 and -5. With the cursor at (200,100) the rectangle runs from (190,95) to
    // (230,115).
    double left = current.x + m_xOffset;
    double bottom = current.y + m_yOffset;
    double cx = left + m_width / 2, cy = bottom + m_height / 2;
    double hw = m_width / 2, hh = m_height / 2;
    const AcGePoint3d corners[5] = {
        {cx + hw, cy + hh, 0}, {cx - hw, cy + hh, 0}, {cx - hw, cy - hh, 0},
        {cx + hw, cy - hh, 0}, {cx + hw, cy + hh, 0},
    };
    mode->subEntityTraits().setColor(4);
    for (int i = 0; i < 4; ++i) {
        AcGePoint3d segment[2] = {corners[i], corners[i + 1]};
        mode->geometry().polyline(2, segment);
    }
    mode->subEntityTraits().setColor(1);
    AcDbText::worldDraw(mode);
    return true;
}

// ---------------------------------------------------------------------------
// CMoveJig

CMoveJig::CMoveJig() = default;

CMoveJig::~CMoveJig() {
    delete m_display;
}

// True means a picked point or a keyword. The point is written only for the first and the keyword
// only for the second, so a caller that empties the keyword beforehand can tell them apart.
bool CMoveJig::doIt(AcDbObjectId reference, const CString& keywords, const CString& prompt,
                    AcGePoint3d& point, CString& keyword) {
    m_keywords = keywords;
    std::vector<CString> words;
    if (!m_keywords.IsEmpty()) words = SplitKeywords(m_keywords);

    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, reference, AcDb::kForWrite) != Acad::eOk) return false;
    const AcGePoint3d position = ref->position();
    m_point = position;
    AcDbExtents extents;
    if (ref->getGeomExtents(extents) != Acad::eOk) {
        ref->close();
        acutPrintf(L"\n 取块的外包矩形失败");
        return false;
    }
    // Set up only after the extents are known, since the earlier returns have nothing to restore.
    // Its destructor opens the reference for write, so ref has to be closed before doIt returns.
    ErasedReference restore(reference);
    ref->erase();
    ref->close();
    acedUpdateDisplay();

    const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    delete m_display;
    m_display = new CMyDragDisplay(this, std::fabs(high.x - low.x), std::fabs(high.y - low.y),
                                   low.x - position.x, low.y - position.y);
    // Passing the prompt through %s keeps percent signs in it from being read as formats.
    setDispPrompt(L"\n %s", prompt.GetString());
    DragStatus status = drag();
    if (status == kNormal) {
        point = m_point;
        restore.MoveTo(m_point);
        return true;
    }
    if (status >= kKW1 && status <= kKW9) {
        size_t index = static_cast<size_t>(status - kKW1);
        if (index < words.size()) keyword = words[index];
        return true;
    }
    return false;
}

AcEdJig::DragStatus CMoveJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kNoNegativeResponseAccepted |
                                                        kAccept3dCoordinates));
    setKeywordList(m_keywords.IsEmpty() ? L"" : m_keywords.GetString());
    DragStatus status = acquirePoint(m_point);
    // The last point any jig of this kind acquired.
    static AcGePoint3d last(0, 0, 0);
    // An unmoved cursor replaces only kNormal, so a keyword or a cancel still ends the drag. Being
    // static, the last point carries over from one drag to the next.
    if (m_point.isEqualTo(last, AcGeTol(KV::ZERO(), KV::ZERO())))
        return status == kNormal ? kNoChange : status;
    last = m_point;
    return status;
}

bool CMoveJig::update() {
    if (m_display != nullptr) m_display->setPosition(m_point);
    return true;
}

AcDbEntity* CMoveJig::entity() const {
    return m_display;
}
