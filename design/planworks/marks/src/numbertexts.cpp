// The number text tools (numbertexts.h).
#include "planworks/marks/numbertexts.h"
#include "planworks/boards/planhost.h"

#include "planworks/entries/roadcommands.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <cwchar>
#include <vector>

namespace planworks {
namespace {

// Two commands over number texts, both starting from a sample text the user picks. CutZerosFn
// gathers texts, asks for a prefix and a suffix and rewrites those that are a number between these
// affixes. ConvertElevationTexts takes the texts on the sample's layer and, where one starts with
// a dot and holds a number, adds a point at that elevation with a label. The string rules sit in
// IsPlainAffix, CutZerosText and ElevationTextNumber, which touch no drawing; the helpers before
// them open, read or write the entities. Esc stops either loop, and what was changed by then
// stays.
constexpr const wchar_t* kNumberTextKinds = L"MTEXT,TEXT";
constexpr const wchar_t* kTerrainPointLayer = L"PP-DX-PT";
constexpr const wchar_t* kNaturalElevationApp = L"ZRBG";

// The status-bar meter over the texts, restored on every way out.
class TextMeter {
public:
    TextMeter(const wchar_t* label, int count) { acedSetStatusBarProgressMeter(label, 0, count); }
    ~TextMeter() { acedRestoreStatusBar(); }
    TextMeter(const TextMeter&) = delete;
    TextMeter& operator=(const TextMeter&) = delete;
    // Counts before it shows, so the first call sets position 1 in a range that runs from 0 to the
    // count given to the constructor.
    void Step() { acedSetStatusBarProgressMeterPos(++m_done); }

private:
    int m_done = 0;
};

void Highlight(const AcDbObjectIdArray& ids, bool on) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        // An entity that does not open is passed over, so one bad id does not stop the rest.
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        if (on)
            entity->highlight();
        else
            entity->unhighlight();
        entity->close();
    }
}

// Texts of the drawing by the filter ("MTEXT,TEXT", on the layer when one
// is given); empty when none.
AcDbObjectIdArray AllTexts(const CString& layer) {
    // An empty layer leaves out the group 8 condition. Filter strings are matched as wildcard
    // patterns, so the layer name is escaped: taken raw, a layer A#1 would match A21, because #
    // stands for a digit.
    modulekit::RbChain filter(
        layer.IsEmpty() ? acutBuildList(RTDXF0, kNumberTextKinds, 0)
                        : acutBuildList(RTDXF0, kNumberTextKinds, 8, EscapeWildcards(layer).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids;
}

CString LayerOf(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return CString();
    CString layer(entity->layer());
    entity->close();
    return layer;
}

bool IsNumberTextKind(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool text = AcDbText::cast(entity) != nullptr || AcDbMText::cast(entity) != nullptr;
    entity->close();
    return text;
}

enum class TextPick { kText, kAll, kEnded };

// A single-line or multi-line text picked at the prompt; Enter or the
// keyword "All" takes every text. Picks of anything else ask again.
TextPick PickText(const wchar_t* prompt, const wchar_t* keywords, AcDbObjectId& picked) {
    // While the loop asks again, picked can hold the id of a refused entity; it means something
    // only together with kText.
    for (;;) {
        acedInitGet(0, keywords);
        ads_name name = {0, 0};
        ads_point at = {0, 0, 0};
        const int rc = acedEntSel(prompt, name, at);
        if (rc == RTKWORD) return TextPick::kAll;
        if (rc == RTCAN) return TextPick::kEnded;
        if (rc == RTERROR) {
            // ERRNO 52 is Enter; anything else missed the drawing.
            if (KV::GetCADIntVar(L"ERRNO") == 52) return TextPick::kAll;
            continue;
        }
        if (rc != RTNORM) return TextPick::kEnded;
        if (acdbGetObjectId(picked, name) == Acad::eOk && IsNumberTextKind(picked)) return TextPick::kText;
    }
}

// An affix typed at the prompt (blanks kept, Enter empty); false on Esc.
// One that holds a digit, a sign or a point is refused and asked again.
bool PromptAffix(const wchar_t* prompt, CString& affix) {
    for (;;) {
        wchar_t typed[2049] = {};
        if (acedGetString(1, prompt, typed) != RTNORM) return false;
        affix = typed;
        if (IsPlainAffix(affix)) return true;
        acutPrintf(L"\n前缀和后缀不能含数字、正负号或小数点!");
    }
}

// The text (contents of a multi-line text) of an entity open for write and
// its new value; other entity kinds change nothing.
void RewriteText(AcDbObjectId id, const CString& prefix, const CString& suffix) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    CString result;
    if (AcDbMText* mtext = AcDbMText::cast(entity)) {
        // The raw contents are tested, inline format codes included. When CutZerosText returns
        // false nothing is set, and the entity is closed as it was.
        if (CutZerosText(CString(mtext->contentsConst()), prefix, suffix, result))
            mtext->setContents(result.GetString());
    } else if (AcDbText* text = AcDbText::cast(entity)) {
        if (CutZerosText(CString(text->textStringConst()), prefix, suffix, result))
            text->setTextString(result.GetString());
    }
    entity->close();
}

bool StartsWith(const CString& text, const CString& head) {
    // An empty head never matches. Without that test the stripping loop in CutZerosText would not
    // end, as removing nothing leaves the text unchanged.
    return !head.IsEmpty() && text.GetLength() >= head.GetLength() && text.Left(head.GetLength()) == head;
}

bool EndsWith(const CString& text, const CString& tail) {
    return !tail.IsEmpty() && text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

// The text and place of an elevation text: a single-line text's string and
// insertion point, a multi-line text's first line and the lower-left corner
// of its extents. False for other kinds or an entity that does not open.
bool ReadPlacedText(AcDbObjectId id, CString& text, AcGePoint3d& at) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    bool read = false;
    if (const AcDbText* single = AcDbText::cast(entity)) {
        text = single->textStringConst();
        at = single->position();
        read = true;
    } else if (const AcDbMText* multi = AcDbMText::cast(entity)) {
        AcDbVoidPtrArray pieces;
        AcDbExtents extents;
        // explode hands back new objects that belong to no drawing, so this method owns them and
        // deletes them below, whether or not the reading succeeded. If the extents fail, read
        // stays false and the text is skipped.
        if (multi->explode(pieces) == Acad::eOk && multi->getGeomExtents(extents) == Acad::eOk) {
            // Stops at the first piece that is a single-line text, so further lines of the
            // multi-line text are ignored.
            for (int i = 0; i < pieces.length() && !read; ++i)
                if (const AcDbText* first = AcDbText::cast(static_cast<AcDbObject*>(pieces[i]))) {
                    text = first->textStringConst();
                    read = true;
                }
            at = extents.minPoint();
        }
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbObject*>(pieces[i]);
    }
    entity->close();
    return read;
}

// The natural terrain point at the elevation and its number text; false when
// the drawing refuses the point.
bool AddTerrainPoint(const AcGePoint3d& at, const CString& number) {
    // The number ElevationTextNumber took out of a drawing's text.
    double elevation = 0;
    // Parsed before anything is created, so a failure here adds nothing to the drawing.
    if (!KV::ReadPlainNumber(number, elevation)) return false;
    // The application name has to be registered in the drawing before setXData, which refuses data
    // under an unknown name.
    acdbRegApp(kNaturalElevationApp);
    // The elevation goes into the point's Z and its extended data, while the label below lies at Z
    // 0 and keeps the digits as typed: .12.50 read at (3, 4) gives a point at (3, 4, 12.5)
    // labelled 12.50.
    auto* point = new AcDbPoint(AcGePoint3d(at.x, at.y, elevation));
    // Set by name, so the layer must exist; ConvertElevationTexts makes it before its loop.
    point->setLayer(kTerrainPointLayer);
    modulekit::RbChain tag(
        acutBuildList(1001, kNaturalElevationApp, 1002, L"{", 1040, elevation, 1002, L"}", 0));
    point->setXData(tag.get());
    AcDbObjectId id;
    if (DL::postToDatabase(point, true, id) != Acad::eOk) return false;
    DL::Text(number.GetString(), AcGePoint3d(at.x, at.y, 0.0), DL::kBottomLeft);
    return true;
}

} // namespace

// These characters are barred because CutZerosText strips an affix before it tests for a number:
// with 0 as the suffix, 100 would be eaten down to 1. An empty affix passes.
bool IsPlainAffix(const CString& affix) {
    for (int i = 0; i < affix.GetLength(); ++i) {
        const wchar_t c = affix[i];
        if ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.') return false;
    }
    return true;
}

// Strips the affixes as often as they repeat, tests what is left and puts one of each back, so a
// second run with the same affixes does not pile them up. With the prefix H= both H=H=12 and a
// plain 12 end up with a single H=. On false, result is left untouched.
bool CutZerosText(const CString& text, const CString& prefix, const CString& suffix, CString& result) {
    CString rest = text;
    while (StartsWith(rest, prefix))
        rest = rest.Mid(prefix.GetLength());
    while (EndsWith(rest, suffix))
        rest = rest.Left(rest.GetLength() - suffix.GetLength());
    if (!KV::IsNum(rest)) return false;
    result = prefix + DL::TrimRight0(rest) + suffix;
    return true;
}

bool ElevationTextNumber(const CString& text, CString& number) {
    if (text.IsEmpty() || text[0] != L'.') return false;
    CString rest = text;
    // Takes off all leading dots, because the dot is a marker here and not a decimal point: ..12.5
    // gives 12.5 and .5 gives 5. Trailing blanks go too, but a blank before the dot has already
    // failed the test above.
    rest.TrimLeft(L'.');
    rest.TrimRight();
    if (!KV::IsNum(rest)) return false;
    number = rest;
    return true;
}

int CutZerosFn() {
    acedGetArgs(); // read and ignored
    const CmdEchoOff echo;
    AcDbObjectId sample;
    AcDbObjectIdArray texts;
    switch (PickText(L"选择任一文字以指定所在图层或<全部修改>", L"All", sample)) {
    case TextPick::kEnded:
        acedRetNil();
        return RTNORM;
    case TextPick::kAll:
        texts = AllTexts(CString());
        if (texts.isEmpty()) return RTERROR;
        break;
    case TextPick::kText: {
        AcDbObjectIdArray picked;
        picked.append(sample);
        // The sample stays lit while the user selects, and is switched off before the test for an
        // empty selection so that neither way out leaves it highlighted.
        Highlight(picked, true);
        const CString layer = LayerOf(sample);
        // Limits the selection to texts on the sample's layer. The sample itself is changed only
        // if the user selects it as well.
        modulekit::RbChain filter(
            acutBuildList(RTDXF0, kNumberTextKinds, 8, EscapeWildcards(layer).GetString(), 0));
        Tarvel::CAcSelSet set;
        if (set.userSelect(L"选择需要修改的文字:", nullptr, filter.get()) == Tarvel::CAcSelSet::kSelected)
            set.asArray(texts);
        Highlight(picked, false);
        if (texts.isEmpty()) return RTERROR;
        break;
    }
    }

    Highlight(texts, true);
    CString prefix;
    CString suffix;
    // The suffix is not asked for once the prefix was cancelled. Either cancel has to switch the
    // highlight off before leaving, with no text changed yet.
    if (!PromptAffix(L"\n请输入文字前缀<回车无前缀>:", prefix) ||
        !PromptAffix(L"\n请输入文字后缀<回车无后缀>:", suffix)) {
        Highlight(texts, false);
        acedRetNil();
        return RTNORM;
    }
    Highlight(texts, false);
    TextMeter meter(L"正在修改数字请梢后...", texts.length());
    for (int i = 0; i < texts.length(); ++i) {
        if (acedUsrBrk() != 0) break;
        RewriteText(texts[i], prefix, suffix);
        meter.Step();
    }
    acedRetNil();
    return RTNORM;
}

void ConvertElevationTexts() {
    const CmdEchoOff echo;
    AcDbObjectId sample;
    // Enter makes PickText return kAll even without a keyword; here that ends the command just as
    // Esc does, because a sample is needed to name the layer.
    if (PickText(L"\n请选择要转换的文字样本", L"", sample) != TextPick::kText) return;
    const CString layer = LayerOf(sample);
    const AcDbObjectIdArray texts = AllTexts(layer);
    if (texts.isEmpty()) {
        AfxMessageBox(L"没有搜索到任何可以转换的文字");
        return;
    }
    MakePlanLayer(kTerrainPointLayer, false);
    CString label;
    label.Format(L"正在转换图层:\"%s\"上开头带点的文字, ESC退出", layer.GetString());
    int converted = 0;
    {
        // The inner block ends the meter, and so restores the status bar, before the count is
        // printed.
        TextMeter meter(label, texts.length());
        for (int i = 0; i < texts.length(); ++i) {
            if (acedUsrBrk() != 0) break;
            CString text;
            CString number;
            AcGePoint3d at;
            if (!ReadPlacedText(texts[i], text, at) || !ElevationTextNumber(text, number)) continue;
            if (!AddTerrainPoint(at, number)) continue;
            ++converted;
            meter.Step();
        }
    }
    acutPrintf(L"\n共转换了%d个文字.", converted);
}

} // namespace planworks
