// Slope components (边坡组件) as the designer edits them: each kind of
// component is a class derived from CSlopeModule that shows its parameters in
// a property grid and reads them back, sketches itself from a start point
// (into a preview view, or into the drawing without one), converts to and
// from the road's record HDM::CSlpData, and writes and reads its XML element
// "Slope" through markupio.
//
// Sketch: x outward (-x with the left flag), y up; the caller sets the
// preview context (view, model, fill and left flags) before DrawPreview and
// starts the next component at the point it returns. XML values are text:
// real numbers "%.3f", flags and whole numbers "%d"; a missing attribute
// reads as 0.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/slpdata.h"

#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbEntity;
class AcGsModel;
class AcGsView;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;
class XmlReader;
class XmlWriter;
namespace acgs {
class EntityDrawable;
}

// The longest component name kept; a longer one is cut, with a trace.
inline constexpr int kSlopeNameMax = 260;

class CSlopeModule {
public:
    CSlopeModule(const wchar_t* name, bool isFree);
    virtual ~CSlopeModule();

    virtual CSlopeModule* Clone() const = 0;
    // Sketches the component from the start point in the colour index; the
    // end point, where the next component starts.
    virtual AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) = 0;
    virtual void FillPropertyGrid() = 0;
    virtual void ReadPropertyGrid() = 0;
    virtual HDM::CSlpData ToSlpData() const = 0;
    virtual void FromSlpData(const HDM::CSlpData& data) = 0;
    // The reader stands on the start of the component's element.
    virtual void ReadXml(XmlReader* reader) = 0;
    // Writes the element "Slope"; the result of its WriteEndElement.
    virtual int WriteXml(XmlWriter* writer) const = 0;

    // With a preview view, into the view (the entity joins the preview entity
    // list); without one, into the drawing's current space, closed.
    void AddPreviewEntity(AcDbEntity* entity);
    AcGePoint3dArray GetPreviewPoints() const { return m_previewPoints; }
    const std::vector<AcDbEntity*>& GetPreviewEntities() const { return m_previewEntities; }

    bool IsFree() const { return m_isFree; }
    void SetFree(bool isFree) { m_isFree = isFree; }
    CString GetName() const { return CString(m_name); }
    // Cut to kSlopeNameMax characters, with a trace when longer.
    void SetName(const wchar_t* name);

    CXTPPropertyGrid* GetPropertyGrid() const { return m_grid; }
    void SetPropertyGrid(CXTPPropertyGrid* grid) { m_grid = grid; }
    void SetPreviewContext(AcGsView* view, AcGsModel* model, bool isFill, bool isLeft);
    AcGsView* GetPreviewView() const { return m_view; }
    AcGsModel* GetPreviewModel() const { return m_model; }
    bool IsFill() const { return m_isFill; }
    bool IsLeft() const { return m_isLeft; }

protected:
    CSlopeModule(const CSlopeModule& other);
    // The base part: free flag, fill and left flags, name, grid, view, model;
    // not the preview lists.
    CSlopeModule& operator=(const CSlopeModule& other);
    // A clone's preview context: none, fill, right.
    void ResetPreviewContext();
    // A copy of the component with a clone's preview context.
    template <class T> static CSlopeModule* CloneOf(const T& source) {
        T* clone = new T(source);
        clone->ResetPreviewContext();
        return clone;
    }
    // Gives this component's preview context to an embedded one.
    void PassPreviewContext(CSlopeModule& inner) const;

    // ---- grid ----
    // Empties the grid and adds the category with the type item; null
    // without a grid.
    CXTPPropertyGridItem* BeginGrid(bool typeReadOnly);
    // The category of the grid, the free flag read from its type item; null
    // without a grid or category.
    CXTPPropertyGridItem* BeginReadGrid();

    // ---- sketch ----
    void BeginPreview();
    // +1 outward on the right, -1 on the left.
    double Outward() const { return m_isLeft ? -1.0 : 1.0; }
    void AddPreviewLine(const AcGePoint3d& from, const AcGePoint3d& to, int colorIndex);
    void AddPreviewPoint(const AcGePoint3d& p) { m_previewPoints.append(p); }
    // A gutter's sketch (the lists emptied first): the end of its outside
    // wall.
    AcGePoint3d SketchGutter(const AcGePoint3d& start, double insideRun, double insideH, double bottomW,
                             double outsideRun, double outsideH, int colorIndex);
    // Takes over an embedded component's last sketch.
    void AppendPreviewOf(const CSlopeModule& inner);

    // ---- XML ----
    // Opens "Slope" with "Name" and "IsFree".
    void WriteXmlHead(XmlWriter* writer) const;

private:
    bool m_isFree;
    wchar_t m_name[kSlopeNameMax + 1] = {};
    CXTPPropertyGrid* m_grid = nullptr;
    AcGsView* m_view = nullptr;
    AcGsModel* m_model = nullptr;
    bool m_isFill = true;
    bool m_isLeft = false;
    AcGePoint3dArray m_previewPoints;
    std::vector<AcDbEntity*> m_previewEntities;
    std::vector<std::unique_ptr<acgs::EntityDrawable>> m_drawables; // what the view was given
    AcGsView* m_drawnView = nullptr;
};

using SlopeModulePtr = std::unique_ptr<CSlopeModule>;
using SlopeModuleList = std::vector<SlopeModulePtr>;

// A component for a record's type code, before FromSlpData: null for a code
// outside 0 to 15.
CSlopeModule* CreateSlopeModule(int typeCode);
// A component for the "Name" of an XML element, its variant set, before
// ReadXml; any name not of a built-in kind makes a user-defined component.
CSlopeModule* CreateSlopeModuleByName(const wchar_t* name);

// ---- shared helpers of the component classes ----
namespace slopexml {
// Thrown by Real, RealAt, Int and IntAt for an attribute that is no number
// (the row rule; a whole number for Int; an absent or empty one is 0): the
// file's reader refuses the file and names the element and the word
// (Fault).
struct NumberFault {
    CString element;
    CString word;
};
CString Fault(const CString& path, const NumberFault& fault);
CString Attribute(const XmlReader* reader, const wchar_t* name);
double Real(const XmlReader* reader, const wchar_t* name);
double RealAt(const XmlReader* reader, int position);
int Int(const XmlReader* reader, const wchar_t* name);
int IntAt(const XmlReader* reader, int position);
void WriteReal(XmlWriter* writer, const wchar_t* name, double value);
void WriteInt(XmlWriter* writer, const wchar_t* name, int value);
// Reads nodes to the end of the element the reader stands on (an end node of
// its name, any case) or the document's end, handing every element start on
// the way to `child`; stops early when `child` returns false.
template <class F> void ReadChildren(XmlReader* reader, F child);
bool ReadNext(XmlReader* reader, const CString& endName, bool& isStart);
CString CurrentName(const XmlReader* reader);
} // namespace slopexml

template <class F> void slopexml::ReadChildren(XmlReader* reader, F child) {
    const CString name = CurrentName(reader);
    bool isStart = false;
    while (ReadNext(reader, name, isStart))
        if (isStart && !child()) return;
}

namespace slopegrid {
// A value item: the number with 3 decimals, trailing zeros dropped.
CXTPPropertyGridItem* AddValue(CXTPPropertyGridItem* parent, const wchar_t* caption, double value);
// A drop-down item with its choices, the current one named by its value.
CXTPPropertyGridItem* AddChoice(CXTPPropertyGridItem* parent, const wchar_t* caption, const wchar_t* value,
                                std::initializer_list<const wchar_t*> choices);
// The number in a child's value text (0 when it is none, or no child);
// made positive with `positive`.
double Value(const CXTPPropertyGridItem* parent, int index, bool positive);
// The current choice of a child's list (-1 without one).
int Choice(const CXTPPropertyGridItem* parent, int index);
} // namespace slopegrid

// A message box over the host's main window, caption "Tarvel提示".
void ShowSlopeMessage(const wchar_t* text, unsigned int icon);

#pragma GCC visibility pop
