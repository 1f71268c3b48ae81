/*
 * Creates text entities and styles in the current drawing, measures text, and wraps picking and
 * command sending for the road modules. The many Text overloads narrow down to one that builds the
 * entity, adds it to the current space and closes it: numbers become text, 3D points lose their z,
 * and the short forms take their height from the drawing settings. Database objects opened here
 * are closed again before each function returns, so callers receive ids; CreateText alone hands
 * out an open entity.
 */
#include "roadcore/frame/texts.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/modulecalls.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "ge/acutgeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kTextDefaultScale = 1000;
constexpr double kDefaultShortTextHeight = 3.0;
constexpr double kDefaultDimTextHeight = 2.5;
// Directions of the two corners of a pick's crossing window.
constexpr double kPickCornerAngle1 = 0.78;
constexpr double kPickCornerAngle2 = 3.81;
constexpr double kPickWindowFactor = 0.7;
// DXF codes of the dimension variables without a setter of their own.
constexpr int kDimtofl = 172;
constexpr int kDimtix = 174;

int TextDrawingScale() {
    int scale = kTextDefaultScale;
    // A scale of 0 or below would give text without height, so it counts as 1:1000.
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kTextDefaultScale;
    return scale;
}

double DrawingTextHeight(double fallback) {
    double height = fallback;
    if (!DL::GetTextHeight(height)) height = fallback;
    return height;
}

// Returns 0 also when the variable cannot be read or is no short, so a caller cannot tell that
// from a true 0.
short CadShortVar(const wchar_t* name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSHORT) return 0;
    return rb.resval.rint;
}

AcDbObjectId TextStyleNamed(const wchar_t* name) {
    AcDbTextStyleTable* table = nullptr;
    AcDbObjectId id;
    if (acdbCurDwg() == nullptr || acdbCurDwg()->getTextStyleTable(table) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

// The style's width factor onto the text, and the style; false when it does
// not open.
bool UseStyle(AcDbText* text, AcDbObjectId style) {
    AcDbTextStyleTableRecord* record = nullptr;
    if (style.isNull() || acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk) return false;
    // A text does not follow its style's width factor by itself, so it is copied over along with
    // the style.
    text->setWidthFactor(record->xScale());
    record->close();
    text->setTextStyle(style);
    return true;
}

// The format gives six decimals: 2.5 becomes "2.500000".
CString ValueText(double value) {
    CString text;
    text.Format(L"%f", value);
    return text;
}

} // namespace

namespace DL {

// The nine positions are numbered row by row from the top left. For 5, 5 % 3 = 2 is right and 3 -
// 5 / 3 = 2 is middle. A number outside the range gives bottom centre.
void JustifyModes(int justify, int& horizontal, int& vertical) {
    if (justify < kTopLeft || justify > kBottomRight) {
        horizontal = AcDb::kTextCenter;
        vertical = AcDb::kTextBottom;
        return;
    }
    horizontal = justify % 3;   // left 0, centre 1, right 2
    vertical = 3 - justify / 3; // top 3, middle 2, bottom 1
}

// The text is not in any database yet: the caller owns it and must add it or delete it. Its width
// factor stays 1.0 whatever the style says, unlike that of Text.
AcDbText* CreateText(const wchar_t* text, const AcGePoint3d& point, double height, Justify justify,
                     double rotation, const wchar_t* layer, AcDbObjectId style) {
    auto* t = new AcDbText();
    int h = 0, v = 0;
    JustifyModes(justify, h, v);
    t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(h));
    t->setVerticalMode(static_cast<AcDb::TextVertMode>(v));
    // For a justification other than the default, the host places a text by its alignment point,
    // so both points are set.
    t->setAlignmentPoint(point);
    t->setPosition(point);
    t->setTextString(text != nullptr ? text : L"");
    t->setHeight(height);
    t->setWidthFactor(1.0);
    t->setRotation(rotation);
    t->setTextStyle(style.isNull() ? GetTextStyleID() : style);
    if (layer != nullptr) t->setLayer(layer);
    return t;
}

AcDbObjectId Text(const wchar_t* text, AcGePoint2d point, double height, Justify justify, double rotation,
                  const wchar_t* layer, AcDbObjectId style) {
    auto* t = new AcDbText();
    int h = 0, v = 0;
    JustifyModes(justify, h, v);
    t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(h));
    t->setVerticalMode(static_cast<AcDb::TextVertMode>(v));
    const AcGePoint3d at(point.x, point.y, 0);
    t->setAlignmentPoint(at);
    t->setPosition(at);
    t->setTextString(text != nullptr ? text : L"");
    t->setHeight(height);
    t->setRotation(rotation);
    // The current style goes on first as a fallback. If the wanted style opens, it replaces both
    // the style and the width factor; if not, the current style's remain.
    UseStyle(t, TextStyleNamed(KV::GetCADStrVar(L"textstyle")));
    UseStyle(t, style.isNull() ? GetTextStyleID() : style);
    if (layer != nullptr) t->setLayer(layer);
    if (KV::addToCurrentSpace(t) != Acad::eOk) {
        // A text that was not added still belongs to this function; once added it belongs to the
        // database and may only be closed.
        delete t;
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId id = t->objectId();
    t->close();
    return id;
}

AcDbObjectId Text(double value, AcGePoint2d point, double height, Justify justify, double rotation,
                  const wchar_t* layer, AcDbObjectId style) {
    return Text(ValueText(value), point, height, justify, rotation, layer, style);
}

AcDbObjectId Text(const wchar_t* text, AcGePoint2d point, Justify justify) {
    // The height setting is in millimetres on paper at a scale of 1:1000 to the metre: 3.0 at
    // scale 500 gives 500 * 3.0 / 1000 = 1.5 drawing units.
    const double height = TextDrawingScale() * DrawingTextHeight(kDefaultShortTextHeight) / 1000.0;
    return Text(text, point, height, justify, 0.0, nullptr, AcDbObjectId::kNull);
}

AcDbObjectId Text(double value, AcGePoint2d point, Justify justify) {
    return Text(ValueText(value), point, justify);
}

AcDbObjectId Text(const wchar_t* text, const AcGePoint3d& point, double height, Justify justify,
                  double rotation, const wchar_t* layer, AcDbObjectId style) {
    return Text(text, AcGePoint2d(point.x, point.y), height, justify, rotation, layer, style);
}

AcDbObjectId Text(double value, const AcGePoint3d& point, double height, Justify justify, double rotation,
                  const wchar_t* layer, AcDbObjectId style) {
    return Text(value, AcGePoint2d(point.x, point.y), height, justify, rotation, layer, style);
}

AcDbObjectId Text(const wchar_t* text, const AcGePoint3d& point, Justify justify) {
    return Text(text, AcGePoint2d(point.x, point.y), justify);
}

AcDbObjectId Text(double value, const AcGePoint3d& point, Justify justify) {
    return Text(value, AcGePoint2d(point.x, point.y), justify);
}

// Estimates the width without asking the host: a wide character takes one cell, a narrower one two
// thirds. Two wide and three narrow ones make 4 cells, so with height 3 and factor 0.8 the width
// is 9.6.
double SheetTextWidth(const wchar_t* text, double height, double widthFactor) {
    constexpr double kNarrowShare = 2.0 / 3.0;
    const AcString shown = acdbShownText(text != nullptr ? text : L"");
    double cells = 0;
    for (int i = 0; i < shown.GetLength(); ++i)
        cells += acdbCharWidth(shown[i]) >= 1.0 ? 1.0 : kNarrowShare;
    return cells * height * widthFactor;
}

// Has the host measure the text from a list of DXF groups: 1 text, 7 style, 40 height, 41 width
// factor. Style and width factor are left out when null. The width is left untouched on failure.
bool GetTextWidth(const wchar_t* text, double height, double& width, const double* widthFactor,
                  const wchar_t* style) {
    modulekit::RbList list;
    list.Add(acutBuildList(1, text != nullptr ? text : L"", 0));
    if (style != nullptr) list.Add(acutBuildList(7, style, 0));
    list.Add(acutBuildList(40, height, 0));
    if (widthFactor != nullptr) list.Add(acutBuildList(41, *widthFactor, 0));
    ads_point lo, hi;
    if (acedTextBox(list.Head(), lo, hi) != RTNORM) return false;
    width = hi[0] - lo[0];
    return true;
}

// Adds to names without emptying it first. A null db means the current drawing. The result tells
// whether the style table opened, so it is 1 even when no name was added.
int GetAllTextStyle(CStringArray& names, AcDbDatabase* db) {
    if (db == nullptr) db = acdbCurDwg();
    AcDbTextStyleTable* table = nullptr;
    if (db == nullptr || db->getTextStyleTable(table) != Acad::eOk) return 0;
    AcDbTextStyleTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbTextStyleTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const wchar_t* name = record->name();
            if (name != nullptr && *name != L'\0') names.Add(name);
            record->close();
        }
        delete it;
    }
    table->close();
    return 1;
}

AcDbObjectId GetCurDimStyleID() {
    AcDbObjectId id;
    AcDbDimStyleTable* table = nullptr;
    if (acdbCurDwg() == nullptr || acdbCurDwg()->getDimStyleTable(table) != Acad::eOk) return id;
    table->getAt(KV::GetCADStrVar(L"dimstyle"), id);
    table->close();
    return id;
}

// Finds the dimension style or creates it with the road library's settings. A style that exists is
// returned as it stands, even if the scale or text height has changed since it was made.
AcDbObjectId GetDimStyleID(CString name) {
    AcDbObjectId id;
    AcDbDimStyleTable* table = nullptr;
    if (acdbCurDwg() == nullptr || acdbCurDwg()->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    // The table is opened for reading and raised to writing only when the name is missing; both
    // early exits must close it.
    if (table->getAt(name, id) == Acad::eOk || table->upgradeOpen() != Acad::eOk) {
        table->close();
        return id;
    }
    auto* style = new AcDbDimStyleTableRecord();
    style->setName(name);
    style->setDimasz(0.75);
    style->setDimgap(0.625);
    style->setDimtad(1);
    style->setIntVar(kDimtofl, 1);
    style->setDimtoh(false);
    style->setDimtih(false);
    style->setIntVar(kDimtix, 1);
    // The text height is fixed at creation: 2.5 at scale 500 gives 1.25.
    style->setDimtxt(TextDrawingScale() * DrawingTextHeight(kDefaultDimTextHeight) / 1000.0);
    style->setDimtxsty(GetTextStyleID());
    if (table->add(id, style) != Acad::eOk) {
        delete style;
        table->close();
        return AcDbObjectId::kNull;
    }
    style->close();
    table->close();
    return id;
}

// Returns 0 for nothing usable, 1 for a keyword, 2 for an entity, 3 for a failed pick and 4 for a
// cancel. The keywords go in as the list offered and come out as the word typed when the result is
// 1.
int mentsel(CString prompt, CString& keywords, const resbuf* filter, ads_name entity, ads_point point) {
    keywords.Trim();
    // acedInitGet holds for the next input call only, so nothing that asks the user may come
    // between it and acedEntSel.
    if (!keywords.IsEmpty()) acedInitGet(0, keywords);
    ads_point picked = {0, 0, 0};
    const int rc = acedEntSel(prompt, entity, picked);
    ads_point_set(picked, point);
    switch (rc) {
    case RTERROR:
        return 3;
    case RTKWORD: {
        wchar_t typed[512] = {};
        if (acedGetInput(typed) != RTNORM) return 0;
        keywords = typed;
        return 1;
    }
    case RTNORM: {
        // The angles are radians and point to roughly opposite corners. With a view value of 10, d
        // is 7 and the corners lie about (5.0, 4.9) and (-5.5, -4.3) from the pick.
        const double d = kPickWindowFactor * CadView::get_dd_ex();
        ads_point a, b;
        acutPolar(picked, kPickCornerAngle1, d, a);
        acutPolar(picked, kPickCornerAngle2, d, b);
        ads_name ss;
        // acedEntSel takes no filter, so the filter is applied by selecting again round the picked
        // point. An empty selection means that nothing there passes, and gives 0.
        if (acedSSGet(L"C", a, b, filter, ss) != RTNORM) return 0;
        // The entity picked when the filter takes it; else, as the crossing
        // window round a pick grows with the view and a zoomed-out view
        // holds more than the entity under the pick box, the one nearest the
        // point, measured as the host's pick measures.
        ads_name host;
        // A copy is needed because entity receives the result of the search that starts from the
        // picked name.
        ads_name_set(entity, host);
        const bool found = acedSSNearest(ss, picked, entity, host) == RTNORM;
        acedSSFree(ss);
        return found ? 2 : 0;
    }
    case RTCAN:
        return 4;
    default:
        return 0;
    }
}

// Entity and point are to be used only when the result is 2.
int mentsel(CString prompt, CString& keywords, const resbuf* filter, AcDbObjectId& entity,
            AcGePoint3d& point) {
    ads_name name = {0, 0};
    ads_point p = {0, 0, 0};
    const int rc = mentsel(prompt, keywords, filter, name, p);
    acdbGetObjectId(entity, name);
    point.set(p[0], p[1], p[2]);
    return rc;
}

// Gives a filter item, DXF group 410, that limits a selection to the layout of the current space.
// The caller owns the buffer and must release it; null means that the space or its layout did not
// open.
resbuf* MakeTrailCurSpace() {
    AcApDocument* doc = curDoc();
    AcDbDatabase* db = doc != nullptr ? doc->database() : nullptr;
    if (db == nullptr) return nullptr;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
    const AcDbObjectId layoutId = space->getLayoutId();
    space->close();
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, layoutId, AcDb::kForRead) != Acad::eOk) return nullptr;
    // acutBuildList copies the name, so the layout can be closed right after.
    resbuf* item = acutBuildList(410, layout->layoutName(), 0);
    layout->close();
    return item;
}

bool UnCompleteCMDExist(bool print) {
    if (acdbCurDwg() == nullptr) return false;
    if (CadShortVar(L"CMDACTIVE") == 0) return false;
    if (print) acutPrintf(L"\n 请先结束当前命令。");
    return true;
}

// The text is only queued: it runs after control has returned to the host, so the caller cannot
// count on its effect on return.
void RunLspCmd(CString expression) {
    if (acedGetAcadDwgView() == nullptr) return;
    // The escapes end a running command and those nested in it; otherwise the expression would be
    // taken as input to that command.
    if (CadShortVar(L"cmdactive") != 0) expression = CString(L"\x1b\x1b\x1b") + expression;
    // The blank acts as Enter on the command line; without it the expression would wait there.
    expression += L" ";
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (frame != nullptr) frame->SetFocus();
    if (AcApDocument* doc = acDocManager->curDocument())
        acDocManager->sendStringToExecute(doc, expression, true, false, false);
    if (frame != nullptr) frame->SetFocus();
}

void SendStakeCodesChangedMsg() {
    modulekit::RbChain loaded(acedArxLoaded());
    bool found = false;
    for (const resbuf* rb = loaded.get(); rb != nullptr && !found; rb = rb->rbnext) {
        if (rb->restype != RTSTR || rb->resval.rstring == nullptr) continue;
        CString name(rb->resval.rstring);
        // The name is compared with and without its extension, ignoring case.
        found = name.CompareNoCase(L"setupdesk.arx") == 0 || name.CompareNoCase(L"setupdesk") == 0;
    }
    // The call is made only while that module is loaded; otherwise there is nobody to tell.
    if (!found) return;
    modulekit::RbChain call(acutBuildList(RTSTR, roadframe::kLispSetStakeCodes, 0));
    resbuf* result = nullptr;
    acedInvoke(call.get(), &result);
    // Takes over the returned list so that it is released on leaving; its content is not used.
    modulekit::RbChain owned(result);
}

} // namespace DL
