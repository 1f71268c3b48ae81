// The slope component base: name, free flag, preview context and the
// helpers its classes share.
#include "sectionwork/slopes/slopemodule.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/slopes/customslope.h"
#include "sectionwork/slopes/ditchslope.h"
#include "sectionwork/slopes/simpleslopes.h"
#include "sectionwork/slopes/stepslope.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "roadcore/frame/numlists.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/propgrid.h"
#include "win/msgbox.h"
#include "xml/markupio.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace {
// Holds the state that concrete slope components share and carries it through sketching, the
// property grid and XML. A drawing method starts with BeginPreview, then adds lines through
// AddPreviewEntity, which sends them to the preview view or, without one, into the drawing.
// Filling and reading the grid depend on the same child positions, so both sides have to change
// together. The two creators turn a type code or a name into a new component that the caller owns.
// The XML helpers report an unreadable number by throwing, while the grid helpers fall back to 0
// or -1.
constexpr const wchar_t* kSlopeTypeCaption = L"组件类型";
constexpr const wchar_t* kSlopeFreeText = L"自由组件";
constexpr const wchar_t* kSlopeForcedText = L"强制组件";
} // namespace

CSlopeModule::CSlopeModule(const wchar_t* name, bool isFree) : m_isFree(isFree) {
    SetName(name);
}

// The assignment fills the name, grid and context. The sketch lists are left out, so a copy starts
// with nothing drawn and does not erase its source's lines.
CSlopeModule::CSlopeModule(const CSlopeModule& other) : m_isFree(other.m_isFree) {
    *this = other;
}

CSlopeModule::~CSlopeModule() {
    // The view holds bare pointers to the wrappers, so they must be erased from it before the
    // members that own them are destroyed.
    BeginPreview();
}

CSlopeModule& CSlopeModule::operator=(const CSlopeModule& other) {
    // Beyond saving work, this keeps wcscpy from copying a buffer onto itself, which is undefined.
    if (this == &other) return *this;
    m_isFree = other.m_isFree;
    m_isFill = other.m_isFill;
    m_isLeft = other.m_isLeft;
    std::wcscpy(m_name, other.m_name);
    m_grid = other.m_grid;
    m_view = other.m_view;
    m_model = other.m_model;
    return *this;
}

// A null name is stored as an empty one, and a long name is cut with a trace. The terminator can
// land at index kSlopeNameMax, so m_name needs room for one character more than that limit.
void CSlopeModule::SetName(const wchar_t* name) {
    const wchar_t* text = name ? name : L"";
    std::size_t length = std::wcslen(text);
    if (length > static_cast<std::size_t>(kSlopeNameMax)) {
        DebugPrintf(L"\nUnexpect: slope component name of %d characters cut to %d", static_cast<int>(length),
                    kSlopeNameMax);
        length = kSlopeNameMax;
    }
    std::wmemcpy(m_name, text, length);
    m_name[length] = 0;
}

void CSlopeModule::SetPreviewContext(AcGsView* view, AcGsModel* model, bool isFill, bool isLeft) {
    m_view = view;
    m_model = model;
    m_isFill = isFill;
    m_isLeft = isLeft;
}

// Clears the context for later drawing but erases nothing: m_drawnView still knows where the
// present sketch is.
void CSlopeModule::ResetPreviewContext() {
    SetPreviewContext(nullptr, nullptr, true, false);
}

void CSlopeModule::PassPreviewContext(CSlopeModule& inner) const {
    inner.SetPreviewContext(m_view, m_model, m_isFill, m_isLeft);
}

// With a view, the entity is wrapped, shown and recorded, and stays the caller's. Without one it
// goes to the current space and is not recorded, so the preview lists stay unchanged. On failure
// it is deleted here, so the caller must not use the pointer afterwards.
void CSlopeModule::AddPreviewEntity(AcDbEntity* entity) {
    if (!entity) return;
    if (m_view) {
        auto drawable = std::make_unique<acgs::EntityDrawable>(entity);
        m_view->add(drawable.get(), m_model);
        // Remembered apart from m_view, because the context may change before the sketch is
        // erased. There is one such pointer for all wrappers, so a sketch has to stay in one view
        // until the next BeginPreview.
        m_drawnView = m_view;
        m_drawables.push_back(std::move(drawable));
        m_previewEntities.push_back(entity);
        return;
    }
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpace(entity, id) == Acad::eOk) {
        // An entity just added to the database is still open and has to be closed before others
        // can open it.
        entity->close();
    } else {
        DebugPrintf(L"\nUnexpect: a slope sketch entity could not join the drawing");
        delete entity;
    }
}

void CSlopeModule::BeginPreview() {
    // The view lets go of the wrappers; the entities stay the caller's.
    if (m_drawnView)
        for (const auto& d : m_drawables)
            m_drawnView->erase(d.get());
    // Clearing destroys the wrappers, so it has to follow the erase loop above.
    m_drawables.clear();
    m_drawnView = nullptr;
    m_previewEntities.clear();
    m_previewPoints.setLogicalLength(0);
}

void CSlopeModule::AddPreviewLine(const AcGePoint3d& from, const AcGePoint3d& to, int colorIndex) {
    auto* line = new AcDbLine(from, to);
    line->setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true);
    AddPreviewEntity(line);
}

// Replaces the current sketch with three lines: down the inner side, along the bottom, up the
// outer side. With Outward() at 1, start (0, 0), inside 0.5 by 0.5, bottom 0.6 and outside 0.4 by
// 0.8, the corners are (0.5, -0.5) and (1.1, -0.5), and the returned end is (1.5, 0.3). Unequal
// depths thus leave the end above or below the start.
AcGePoint3d CSlopeModule::SketchGutter(const AcGePoint3d& start, double insideRun, double insideH, double bottomW,
                                       double outsideRun, double outsideH, int colorIndex) {
    BeginPreview();
    const double out = Outward();
    const AcGePoint3d p1(start.x + out * insideRun, start.y - insideH, start.z);
    const AcGePoint3d p2(p1.x + out * bottomW, p1.y, p1.z);
    const AcGePoint3d end(p2.x + out * outsideRun, p2.y + outsideH, p2.z);
    AddPreviewLine(start, p1, colorIndex);
    AddPreviewLine(p1, p2, colorIndex);
    AddPreviewLine(p2, end, colorIndex);
    for (const AcGePoint3d& p : {start, p1, p2, end})
        AddPreviewPoint(p);
    return end;
}

// Copies points and entity pointers, not the wrappers. Those stay with the inner component, which
// must live as long as its lines are to be seen.
void CSlopeModule::AppendPreviewOf(const CSlopeModule& inner) {
    m_previewPoints.append(inner.m_previewPoints);
    m_previewEntities.insert(m_previewEntities.end(), inner.m_previewEntities.begin(),
                             inner.m_previewEntities.end());
}

CXTPPropertyGridItem* CSlopeModule::BeginGrid(bool typeReadOnly) {
    if (!m_grid) return nullptr;
    m_grid->ResetContent();
    CXTPPropertyGridItem* category = m_grid->AddCategory(m_name);
    // The type item is child 0 and free is its choice 0; BeginReadGrid relies on both. Items a
    // component adds itself therefore start at child 1.
    CXTPPropertyGridItem* type = slopegrid::AddChoice(category, kSlopeTypeCaption,
                                                      m_isFree ? kSlopeFreeText : kSlopeForcedText,
                                                      {kSlopeFreeText, kSlopeForcedText});
    if (typeReadOnly) type->SetReadOnly(TRUE);
    return category;
}

// Returns null and leaves the free flag alone when there is no grid or it is empty. Any choice but
// the first, including -1 for a missing item, reads as forced.
CXTPPropertyGridItem* CSlopeModule::BeginReadGrid() {
    if (!m_grid || m_grid->GetCategoryCount() == 0) return nullptr;
    CXTPPropertyGridItem* category = m_grid->GetCategory(0);
    m_isFree = slopegrid::Choice(category, 0) == 0;
    return category;
}

// Leaves the Slope element open, so the caller can add its own attributes and children and must
// then close it.
void CSlopeModule::WriteXmlHead(XmlWriter* writer) const {
    writer->WriteStartElement(L"Slope");
    writer->WriteAttribute(L"Name", m_name);
    slopexml::WriteInt(writer, L"IsFree", m_isFree ? 1 : 0);
}

// ---- creators ----

CSlopeModule* CreateSlopeModule(int typeCode) {
    // Codes that share a class get the same default object: 3, 8 and 9 differ in nothing here, so
    // the direction has to come from data loaded later. An unknown code gives null.
    switch (typeCode) {
    case 0:
    case 4:
        return new CShoulder;
    case 1:
        return new CRectGutter;
    case 2:
        return new CTrapeGutter;
    case 3:
    case 8:
    case 9:
        return new CLimitHight;
    case 5:
        return new CFreeSlope;
    case 6:
    case 7:
        return new CStraightUp;
    case 10:
        return new CLimitDist;
    case 11:
        return new CCustomSlope;
    case 12:
        return new CEarthRetainingWall;
    case 13:
        return new CRiverBank;
    case 14:
        return new CStepSlope;
    case 15:
        return new CIntercepWatertDitch;
    default:
        return nullptr;
    }
}

CSlopeModule* CreateSlopeModuleByName(const wchar_t* name) {
    const CString n(name ? name : L"");
    if (n == L"路肩") return new CShoulder;
    if (n == L"护坡道") {
        auto* s = new CShoulder;
        s->SetBerm();
        return s;
    }
    if (n == L"矩形边沟") return new CRectGutter;
    if (n == L"梯形边沟") return new CTrapeGutter;
    // The three names share one class; the plain one keeps the constructed direction.
    if (n == L"定高放坡" || n == L"向上放坡" || n == L"向下放坡") {
        auto* s = new CLimitHight;
        if (n == L"向上放坡") s->SetUpward();
        if (n == L"向下放坡") s->SetDownward();
        return s;
    }
    if (n == L"自由放坡") return new CFreeSlope;
    if (n == L"向上直坡") return new CStraightUp;
    if (n == L"向下直坡") {
        auto* s = new CStraightUp;
        s->SetDownward();
        return s;
    }
    if (n == L"定距放坡") return new CLimitDist;
    if (n == L"挡土墙") return new CEarthRetainingWall;
    if (n == L"河堤边坡") return new CRiverBank;
    if (n == L"分级放坡") return new CStepSlope;
    if (n == L"截水沟") return new CIntercepWatertDitch;
    // Any other name, null included, gives a custom component, so the result is not null as it can
    // be for a type code. The name itself is not passed on.
    return new CCustomSlope;
}

// ---- XML helpers ----

CString slopexml::Attribute(const XmlReader* reader, const wchar_t* name) {
    return reader->GetAttribute(name);
}
namespace {
// An absent or empty attribute is 0.
double XmlReal(const XmlReader* reader, const CString& word) {
    double value = 0;
    // The trimmed copy serves the emptiness test alone; the word is parsed and reported as it was
    // written.
    if (!CString(word).Trim().IsEmpty() && !KV::ReadPlainNumber(word, value)) throw slopexml::NumberFault{reader->Name(), word};
    return value;
}
int XmlInt(const XmlReader* reader, const CString& word) {
    int value = 0;
    if (!CString(word).Trim().IsEmpty() && !KV::ReadWholeInt(word, value))
        throw slopexml::NumberFault{reader->Name(), word};
    return value;
}
} // namespace

CString slopexml::Fault(const CString& path, const NumberFault& fault) {
    return L"文件" + path + L"有错:" + KV::RowWordFault(fault.element, fault.word);
}
double slopexml::Real(const XmlReader* reader, const wchar_t* name) {
    return XmlReal(reader, reader->GetAttribute(name));
}
double slopexml::RealAt(const XmlReader* reader, int position) {
    return XmlReal(reader, reader->GetAttributeAt(position));
}
int slopexml::Int(const XmlReader* reader, const wchar_t* name) {
    return XmlInt(reader, reader->GetAttribute(name));
}
int slopexml::IntAt(const XmlReader* reader, int position) {
    return XmlInt(reader, reader->GetAttributeAt(position));
}
// Values are stored as text with three decimals, 2 as 2.000, so finer digits do not survive a save
// and reload.
void slopexml::WriteReal(XmlWriter* writer, const wchar_t* name, double value) {
    writer->WriteAttribute(name, FormatDouble3(value));
}
void slopexml::WriteInt(XmlWriter* writer, const wchar_t* name, int value) {
    writer->WriteAttribute(name, FormatInt(value));
}
CString slopexml::CurrentName(const XmlReader* reader) {
    return reader->Name();
}
// Steps to the next node and returns false at the end of the input or at the closing tag of
// endName, compared without case. Nesting depth is not counted, so a handler must read through an
// inner element of the same name itself.
bool slopexml::ReadNext(XmlReader* reader, const CString& endName, bool& isStart) {
    isStart = false;
    if (!reader->Read()) return false;
    if (reader->NodeType() == XmlNodeType_EndElement && reader->Name().CompareNoCase(endName) == 0) return false;
    isStart = reader->NodeType() == XmlNodeType_Element;
    return true;
}

// ---- grid helpers ----

CXTPPropertyGridItem* slopegrid::AddValue(CXTPPropertyGridItem* parent, const wchar_t* caption, double value) {
    return parent->AddChildItem(new CXTPPropertyGridItem(caption, DL::ConvertDoubleToString(value, 3)));
}

// The order of the choices is the index that Choice returns, so callers can compare it with their
// type numbers.
CXTPPropertyGridItem* slopegrid::AddChoice(CXTPPropertyGridItem* parent, const wchar_t* caption,
                                           const wchar_t* value, std::initializer_list<const wchar_t*> choices) {
    auto* item = new CXTPPropertyGridItem(caption);
    for (const wchar_t* c : choices)
        item->GetConstraints()->AddConstraint(c);
    item->SetFlags(xtpGridItemHasComboButton);
    item->SetValue(value);
    return parent->AddChildItem(item);
}

double slopegrid::Value(const CXTPPropertyGridItem* parent, int index, bool positive) {
    const CXTPPropertyGridItem* item = parent ? parent->GetChild(index) : nullptr;
    // A value item the dialog filled (AddValue), a typed one read by the
    // typed rule; 0 when it is none.
    double v = 0;
    if (item) ui::ReadTypedNumber(item->GetValue(), v);
    // A negative entry is made positive, not refused: -0.9 reads as 0.9.
    return positive ? std::fabs(v) : v;
}

int slopegrid::Choice(const CXTPPropertyGridItem* parent, int index) {
    const CXTPPropertyGridItem* item = parent ? parent->GetChild(index) : nullptr;
    return item ? item->GetConstraints()->GetCurrent() : -1;
}

void ShowSlopeMessage(const wchar_t* text, unsigned int icon) {
    MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | icon);
}
