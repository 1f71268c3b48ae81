// EXPLODE and CHANGE.
//
// EXPLODE replaces compound entities by their parts in the current space:
// block references and multi-inserts by their block's entities (attribute
// definitions come out as definitions, the reference's attribute values are
// dropped), polylines by lines and arcs, multiline texts by single-line
// texts (one per line and formatting run), dimensions, hatches and regions
// by what they draw. Like the host under a program it takes one selection
// (an entity or a selection set). The parts keep the properties of what
// they came from, BYBLOCK resolved to the reference's; the last part is the
// last entity and the source is erased.
//
// CHANGE moves line ends and circle radii to a change point, edits texts
// prompt by prompt, or sets properties (colour, layer, linetype, linetype
// scale, lineweight, thickness, elevation).
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using ed::detail::CurDb;
using ed::detail::Upper;

constexpr double kPi = 3.14159265358979323846;
// Heights, radii and elevations closer than this are the same.
constexpr double kLengthTol = ge::kCurveTol.equalPoint();

// ---------------------------------------------------------------------------
// Shared helpers.

// A part made by exploding, with the attributes of a nested block
// reference (copied with it).
struct Part {
    // Owned here until appendParts hands it to the database; a part that never gets that far is
    // deleted together with its Part.
    std::unique_ptr<AcDbEntity> entity;
    // Filled by explodeBlock for nested references and empty for parts made any other way.
    std::vector<std::unique_ptr<AcDbAttribute>> attributes;
};

// Appends the parts to a block (the current space) in order; on failure
// erases what was appended and answers false.
bool appendParts(AcDbObjectId space, std::vector<Part>& parts) {
    // The block record stays open for write while all parts go in, and closes before the rollback
    // below reopens the new entities one by one.
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, space, AcDb::kForWrite) != Acad::eOk) return false;
    std::vector<AcDbObjectId> added;
    bool ok = true;
    for (Part& p : parts) {
        AcDbObjectId id;
        // If the append fails, the Part still owns the entity, so leaving the loop leaks nothing:
        // this part and the ones after it are freed with the caller's vector.
        if (btr->appendAcDbEntity(id, p.entity.get()) != Acad::eOk) {
            ok = false;
            break;
        }
        // From here the database owns the entity, so the smart pointer must let go of it. It is
        // still open and has to be closed, not deleted.
        AcDbEntity* e = p.entity.release();
        if (auto* ref = AcDbBlockReference::cast(e))
            for (auto& a : p.attributes) {
                // Attributes go in after their reference has joined the block and while it is
                // still open. One that is refused stays owned by the Part and is deleted with it;
                // the reference itself is kept.
                AcDbObjectId aid;
                if (ref->appendAttribute(aid, a.get()) == Acad::eOk) a.release()->close();
            }
        e->close();
        added.push_back(id);
    }
    btr->close();
    db::LockedLayerWrites own; // the pieces made here go again
    if (!ok)
        for (AcDbObjectId id : added) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
                e->erase();
                e->close();
            }
        }
    return ok;
}

// ---------------------------------------------------------------------------
// Block references.

// BYBLOCK colour, linetype and lineweight take the reference's.
void resolveByBlock(AcDbEntity* part, const AcDbEntity* ref, AcDbDatabase* db) {
    // Each property is tested on its own, so a red part with a BYBLOCK linetype stays red and
    // takes only the linetype. If the reference is itself BYBLOCK, the part stays BYBLOCK and can
    // be resolved again when an outer block is exploded.
    if (part->color().isByBlock()) part->setColor(ref->color());
    // BYBLOCK is a linetype record of the database, so without a database there is nothing to
    // compare with and the linetype stays.
    if (db && part->linetypeId() == db->byBlockLinetype()) part->setLinetype(ref->linetypeId());
    if (part->lineWeight() == AcDb::kLnWtByBlock) part->setLineWeight(ref->lineWeight());
}

// The block's entities placed by each of the transforms; attribute
// definitions stay definitions, showing their tags.
Acad::ErrorStatus explodeBlock(const AcDbBlockReference* ref, std::vector<Part>& parts) {
    // One transform per copy of the block. A multi-insert of 2 rows and 3 columns gives 6, row by
    // row, so a block of 4 entities yields 24 parts and the last part comes from the last cell.
    std::vector<AcGeMatrix3d> placements;
    if (const AcDbMInsertBlock* mi = AcDbMInsertBlock::cast(ref)) {
        for (int r = 0; r < mi->rows(); ++r)
            for (int c = 0; c < mi->columns(); ++c)
                placements.push_back(mi->cellTransform(c, r));
    } else {
        placements.push_back(ref->blockTransform());
    }
    AcDbBlockTableRecord* btr = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(btr, ref->blockTableRecord(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // The ids are taken as a list so that the block record can be closed before its entities are
    // opened and copied for each placement.
    AcDbObjectIdArray ids = btr->entityIds();
    btr->close();
    AcDbDatabase* db = ref->database();
    for (const AcGeMatrix3d& m : placements)
        for (const AcDbObjectId& id : ids) {
            AcDbEntity* src = nullptr;
            // An entity that does not open, such as an erased one, is left out; the rest of the
            // block still explodes.
            if (acdbOpenObject(src, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbEntity* copy = nullptr;
            // The result is kept in es and judged only after src is closed below. An error ends
            // the whole explosion, and the parts gathered so far are freed by the caller's vector,
            // so the reference stays whole.
            es = src->getTransformedCopy(m, copy);
            Part part;
            if (es == Acad::eOk && copy) {
                part.entity.reset(copy);
                resolveByBlock(copy, ref, db);
                // A nested reference keeps its attributes.
                if (const AcDbBlockReference* inner = AcDbBlockReference::cast(src))
                    for (const AcDbObjectId& aid : inner->attributeIds()) {
                        AcDbAttribute* a = nullptr;
                        if (acdbOpenObject(a, aid, AcDb::kForRead) != Acad::eOk) continue;
                        AcDbEntity* ac = nullptr;
                        // The attribute goes through the same matrix as its reference, which keeps
                        // it in place beside it. A copy that fails or is not an attribute is
                        // deleted, and deleting null does no harm.
                        if (a->getTransformedCopy(m, ac) == Acad::eOk && AcDbAttribute::cast(ac)) {
                            resolveByBlock(ac, ref, db);
                            part.attributes.emplace_back(AcDbAttribute::cast(ac));
                        } else {
                            delete ac;
                        }
                        a->close();
                    }
            }
            src->close();
            if (es != Acad::eOk) return es;
            // A copy that reported success but returned no entity adds no part.
            if (part.entity) parts.push_back(std::move(part));
        }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Multiline text: the contents read run by run.

struct TextRun {
    // A stretch of characters that share one format; explodeMText turns it into one single-line
    // text.
    std::wstring text;
    double height = 0;
    double widthFactor = 1;
    double oblique = 0;
    int colour = -1;  // -1: the multiline text's own
    double raise = 0; // of the baseline, along the text's up direction
    // How far the pen moves along the line after this run. It is 0 for the first of two stacked
    // parts, so that both start at the same place.
    double advance = 0;
};

// The format in force while the contents are read. Its height is absolute, since relative heights
// are resolved as soon as they are met.
struct RunFormat {
    double height = 0;
    double widthFactor = 1;
    double oblique = 0;
    int colour = -1;
};

// The character widths are summed for a height of 1 and then scaled. Widths that add up to 3, at
// height 2.5 and width factor 0.8, give 3 * 2.5 * 0.8 = 6.
double textWidth(const std::wstring& s, const RunFormat& f) {
    double w = 0;
    for (wchar_t c : s)
        w += acdbCharWidth(c);
    return w * f.height * f.widthFactor;
}

// "0.7x" relative to the current value, else absolute.
double scaledValue(const std::wstring& arg, double current) {
    // With a current value of 5, "0.7x" gives 3.5 and "2" gives 2. An empty, zero, negative or
    // unreadable argument keeps the current value, so a height or width factor never stops being
    // positive through a bad code.
    if (arg.empty()) return current;
    double v = std::wcstod(arg.c_str(), nullptr);
    // Written as a negated comparison so that NaN is turned away as well.
    if (!(v > 0) || !std::isfinite(v)) return current;
    wchar_t last = arg.back();
    return last == L'x' || last == L'X' ? current * v : v;
}

// Reads the contents once, in the constructor, into lines of runs. Characters collect in mPending
// and become a run only when the format, the line or a brace group changes.
class MTextReader {
public:
    // The format needs its height before reading starts, because every run copies it. The last
    // flush is needed because text after the final code has nothing else to end it.
    MTextReader(const std::wstring& contents, double height) : mBaseHeight(height) {
        mFormat.height = height;
        read(contents);
        flush();
    }
    const std::vector<std::vector<TextRun>>& lines() const { return mLines; }

private:
    // The height of the whole text, untouched by height codes; the upper part of a stack is raised
    // by half of it.
    double mBaseHeight;
    RunFormat mFormat;
    // Formats saved at each opening brace, the innermost group last.
    std::vector<RunFormat> mSaved;
    // Characters read but not yet made into a run. They must be flushed before mFormat changes,
    // because add stamps them with the format of that moment.
    std::wstring mPending;
    // Starts with one empty line, so back() is valid from the first character and lines() is never
    // empty, even for empty contents. explodeMText relies on this when it computes lines.size() -
    // 1.
    std::vector<std::vector<TextRun>> mLines{1};

    // Does nothing when no characters wait, so codes that follow one another make no empty runs.
    void flush() {
        if (mPending.empty()) return;
        add(mPending, 0);
        mPending.clear();
    }
    void add(const std::wstring& text, double raise) {
        TextRun r;
        r.text = text;
        r.height = mFormat.height;
        r.widthFactor = mFormat.widthFactor;
        r.oblique = mFormat.oblique;
        r.colour = mFormat.colour;
        r.raise = raise;
        r.advance = textWidth(text, mFormat);
        mLines.back().push_back(r);
    }
    // The waiting characters belong to the line that ends here, so they are flushed before the new
    // one is added. Two breaks in a row leave an empty line, which still takes up its spacing.
    void newLine() {
        flush();
        mLines.emplace_back();
    }
    // The argument of a code, up to its ";".
    static std::wstring argument(const std::wstring& s, size_t& i) {
        // In "\H2.5;abc" i stands on the 2: the result is "2.5" and i moves on to the a. Without a
        // closing ";" the rest of the contents is the argument and i stops at the end, which also
        // ends the reading loop.
        size_t end = s.find(L';', i);
        if (end == std::wstring::npos) end = s.size();
        std::wstring a = s.substr(i, end - i);
        i = end < s.size() ? end + 1 : end;
        return a;
    }
    // A stack: the upper part raised above the line, the lower part below;
    // both advance by the wider of the two.
    void stack(const std::wstring& body) {
        // For "1/2" the upper part is "1" and the lower one "2". Without a separator everything is
        // the upper part. Text waiting from before the stack is flushed first so that it keeps its
        // place ahead of it.
        flush();
        size_t split = body.find_first_of(L"^/#");
        std::wstring top = body.substr(0, split);
        std::wstring bottom = split == std::wstring::npos ? L"" : body.substr(split + 1);
        double wTop = textWidth(top, mFormat), wBottom = textWidth(bottom, mFormat);
        // Remembers where the stack's runs begin, so that the advances of earlier runs on the line
        // stay as they are.
        size_t before = mLines.back().size();
        if (!top.empty()) add(top, mBaseHeight * 0.5);
        if (!bottom.empty()) add(bottom, -mFormat.height * 0.5);
        // Only the last part of the stack moves the pen.
        for (size_t k = before; k < mLines.back().size(); ++k)
            mLines.back()[k].advance = 0;
        // With widths 1.2 and 2.0 the two advances become 0 and 2.0, so the text that follows
        // clears the wider part. The test guards the case where both parts are empty and nothing
        // was added.
        if (mLines.back().size() > before) mLines.back().back().advance = std::max(wTop, wBottom);
    }
    void read(const std::wstring& s) {
        size_t i = 0;
        while (i < s.size()) {
            wchar_t c = s[i];
            if (c == L'{') {
                flush();
                mSaved.push_back(mFormat);
                ++i;
                continue;
            }
            if (c == L'}') {
                flush();
                // A closing brace without an opening one is dropped and the current format goes
                // on.
                if (!mSaved.empty()) {
                    mFormat = mSaved.back();
                    mSaved.pop_back();
                }
                ++i;
                continue;
            }
            if (c == L'\n') {
                newLine();
                ++i;
                continue;
            }
            // A backslash that is the very last character starts no code and is kept as text; this
            // test also makes reading s[i + 1] below valid.
            if (c != L'\\' || i + 1 >= s.size()) {
                mPending += c;
                ++i;
                continue;
            }
            wchar_t code = s[i + 1];
            // Steps past the code letter, so that argument and the "+" test start right behind it.
            i += 2;
            switch (code) {
            case L'P':
            case L'X':
            case L'N':
                // All three break codes simply start the next line.
                newLine();
                break;
            case L'~':
                mPending += L' ';
                break;
            case L'\\':
            case L'{':
            case L'}':
                mPending += code;
                break;
            case L'L':
            case L'l':
            case L'O':
            case L'o':
            case L'K':
            case L'k':
                // Toggles without an argument: there is nothing to skip, and the waiting run goes
                // on unbroken.
                break;
            case L'H': {
                flush();
                // A relative height builds on the one in force, so from height 4 two "0.5x" codes
                // in a row lead to 2 and then 1. A closing brace brings back the height from
                // before the group.
                mFormat.height = scaledValue(argument(s, i), mFormat.height);
                break;
            }
            case L'W': {
                flush();
                mFormat.widthFactor = scaledValue(argument(s, i), mFormat.widthFactor);
                break;
            }
            case L'Q': {
                flush();
                // The code gives degrees and the text takes radians, so 15 becomes about 0.2618.
                mFormat.oblique = std::wcstod(argument(s, i).c_str(), nullptr) * kPi / 180.0;
                break;
            }
            case L'C': {
                flush();
                long ci = std::wcstol(argument(s, i).c_str(), nullptr, 10);
                // A number outside 0..256 falls back to the multiline text's own colour.
                mFormat.colour = ci >= 0 && ci <= 256 ? static_cast<int>(ci) : -1;
                break;
            }
            case L'S':
                stack(argument(s, i));
                break;
            case L'U':
                // i stands on the "+", and four hexadecimal digits must follow: "\U+00B0" adds the
                // degree sign and skips five characters. In any other form the code itself is
                // dropped and what follows it is read as ordinary text.
                if (i < s.size() && s[i] == L'+' && i + 5 <= s.size()) {
                    mPending += static_cast<wchar_t>(std::wcstol(s.substr(i + 1, 4).c_str(), nullptr, 16));
                    i += 5;
                }
                break;
            case L'A':
            case L'a':
            case L'c':
            case L'F':
            case L'f':
            case L'T':
            case L'p':
                // The argument still has to be consumed, or its characters would show up in the
                // text.
                argument(s, i); // alignment, true colour, font, tracking, paragraph: not kept
                break;
            default:
                // An unknown code is shown as typed, backslash included.
                mPending += L'\\';
                mPending += code;
                break;
            }
        }
    }
};

// True for an empty string too, since nothing but a blank character is looked for.
bool blank(const std::wstring& s) {
    return s.find_first_not_of(L" \t\u00A0") == std::wstring::npos;
}

// One single-line text per line and run, placed where the multiline text
// shows it (its attachment point, width and line spacing).
Acad::ErrorStatus explodeMText(const AcDbMText* mt, std::vector<Part>& parts) {
    double h = mt->textHeight();
    // Without a real height there is nothing to place the lines by. The error leaves the multiline
    // text as it was.
    if (!(h > kLengthTol)) return Acad::eDegenerateGeometry;
    MTextReader reader(mt->contentsConst(), h);
    const auto& lines = reader.lines();
    std::vector<double> widths;
    double longest = 0;
    for (const auto& line : lines) {
        double w = 0;
        for (const TextRun& r : line)
            w += r.advance;
        widths.push_back(w);
        longest = std::max(longest, w);
    }
    // A text without a set width is as wide as its longest line, so the alignment below works
    // between the lines themselves.
    double width = mt->width() > kLengthTol ? mt->width() : longest;
    // Baselines lie 5/3 of the height apart at spacing factor 1: for height 3 that is 5. Three
    // lines are then 3 + 2 * 5 = 13 high.
    double pitch = h * 5.0 / 3.0 * mt->lineSpacingFactor();
    double blockHeight = h + pitch * static_cast<double>(lines.size() - 1);
    // The nine attachments count row by row from the top left. Middle centre is 5, so a = 4, which
    // gives column 1 and row 1 and thus fx = fy = 0.5; bottom right gives 1 and 1. A value outside
    // the range counts as top left.
    int a = static_cast<int>(mt->attachment()) - 1;
    if (a < 0 || a > 8) a = 0;
    double fx = (a % 3) * 0.5, fy = (a / 3) * 0.5;
    AcGeVector3d dir = mt->direction().normal();
    // Normal and direction span the text's plane, so this also holds for text that is rotated or
    // lies in a tilted plane. With normal Z and direction X it gives Y.
    AcGeVector3d up = mt->normal().crossProduct(dir).normal();
    AcGePoint3d topLeft = mt->location() - dir * (width * fx) + up * (blockHeight * fy);
    for (size_t li = 0; li < lines.size(); ++li) {
        double x = (width - widths[li]) * fx;
        // The first baseline lies one text height below the top, the others one pitch further
        // each: 3, 8 and 13 for height 3 and pitch 5.
        AcGePoint3d base = topLeft - up * (h + pitch * static_cast<double>(li));
        for (const TextRun& r : lines[li]) {
            // A blank run makes no text, yet x still moves on below, so the run after it keeps its
            // gap.
            if (!blank(r.text)) {
                AcGePoint3d at = base + dir * x + up * r.raise;
                auto* t = new AcDbText(at, r.text.c_str(), mt->textStyle(), r.height, mt->rotation());
                Part p;
                p.entity.reset(t);
                // Must come before the run's own colour is set, because it copies the colour of
                // the multiline text as well.
                t->setPropertiesFrom(mt);
                t->setNormal(mt->normal());
                t->setRotation(mt->rotation());
                if (std::fabs(r.widthFactor - 1) > kLengthTol) t->setWidthFactor(r.widthFactor);
                if (std::fabs(r.oblique) > kLengthTol) t->setOblique(r.oblique);
                if (r.colour >= 0) t->setColorIndex(static_cast<Adesk::UInt16>(r.colour));
                parts.push_back(std::move(p));
            }
            x += r.advance;
        }
    }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Which entities explode, and how.

// Simple entities: nothing to explode.
bool isSimple(const AcDbEntity* e) {
    // Compares the exact class and not cast, so a class derived from a listed one does not match
    // by inheritance. That is why attributes and their definitions stand in the list beside the
    // text they derive from.
    AcRxClass* c = e->isA();
    const AcRxClass* simple[] = {
        AcDbLine::desc(),
        AcDbCircle::desc(),
        AcDbArc::desc(),
        AcDbPoint::desc(),
        AcDbText::desc(),
        AcDbEllipse::desc(),
        AcDbSpline::desc(),
        AcDbXline::desc(),
        AcDbRay::desc(),
        AcDbSolid::desc(),
        AcDbTrace::desc(),
        AcDbFace::desc(),
        AcDbViewport::desc(),
        AcDbRasterImage::desc(),
        AcDbWipeout::desc(),
        AcDbAttribute::desc(),
        AcDbAttributeDefinition::desc(),
    };
    for (const AcRxClass* s : simple)
        if (c == s) return true;
    return false;
}

// Takes over the entities that explode returned as bare pointers.
void takeArray(AcDbVoidPtrArray& set, std::vector<Part>& parts) {
    for (void* p : set) {
        Part part;
        part.entity.reset(static_cast<AcDbEntity*>(p));
        parts.push_back(std::move(part));
    }
    // The entities now belong to the parts. Emptying the array keeps anyone from deleting them
    // through it a second time.
    set.setLogicalLength(0);
}

// The parts of one entity (empty: it does not explode).
Acad::ErrorStatus partsOf(const AcDbEntity* e, std::vector<Part>& parts) {
    if (isSimple(e)) return Acad::eNotApplicable;
    // A multi-insert passes this cast as well, and explodeBlock tells the two apart.
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) return explodeBlock(ref, parts);
    if (const AcDbMText* mt = AcDbMText::cast(e)) return explodeMText(mt, parts);
    AcDbVoidPtrArray set;
    Acad::ErrorStatus es = e->explode(set);
    if (es != Acad::eOk) {
        // A failed explode may have made some entities already. They are in no database, so they
        // are deleted here.
        for (void* p : set)
            delete static_cast<AcDbEntity*>(p);
        return es;
    }
    takeArray(set, parts);
    // The segments of a polyline carry its extended data.
    if (AcDbPolyline::cast(e) || AcDbPolylineBase::cast(e)) {
        // The chain belongs to this code: each part is given the same one, and it is released once
        // after the loop.
        resbuf* xd = e->xData();
        if (xd)
            for (Part& p : parts)
                p.entity->setXData(xd);
        acutRelRb(xd);
    }
    return Acad::eOk;
}

// Explodes one entity in place; false when it could not be exploded (it
// then stays as it was).
bool explodeOne(AcDbObjectId id, AcDbObjectId space) {
    // The source is opened for write before any part is made, so an entity that may not be changed
    // fails here, with nothing added to the drawing.
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
    std::vector<Part> parts;
    Acad::ErrorStatus es = partsOf(e, parts);
    // The order matters: the source is erased only when there is at least one part and all parts
    // are in the space. appendParts takes back its own additions when it fails, so the drawing
    // then holds the source alone.
    bool done = es == Acad::eOk && !parts.empty() && appendParts(space, parts);
    if (done) e->erase();
    e->close();
    return done;
}

int cmdExplode() {
    AcDbDatabase* db = CurDb();
    if (!db) return RTERROR;
    // One selection, as the host takes it from a program: an entity, a
    // selection set or a window.
    ads_name ss;
    int rc = acedSSGet(L":S", nullptr, nullptr, nullptr, ss);
    // Only a cancel is passed on; any other empty outcome ends the command normally.
    if (rc == RTCAN) return RTCAN;
    if (rc != RTNORM) return RTNORM;
    std::vector<AcDbObjectId> ids;
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name en;
        AcDbObjectId id;
        if (acedSSName(ss, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) ids.push_back(id);
    }
    // The ids have been copied, so the set can be freed before the entities in it are erased.
    acedSSFree(ss);
    // What is left out here is never tried, so it does not count as failed below.
    ids = ed::detail::UnlockedOnly(ids);
    int failed = 0;
    for (AcDbObjectId id : ids)
        if (!explodeOne(id, db->currentSpaceId())) ++failed;
    if (failed > 0) acutPrintf(L"\n%d could not be exploded.", failed);
    return RTNORM;
}

// ---------------------------------------------------------------------------
// CHANGE.

std::wstring number(double v) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.4f", v);
    return buf;
}

// The lineweights the host offers, in hundredths of a millimetre.
AcDb::LineWeight nearestLineWeight(double mm) {
    // The answer is always a member of this table. 0.27 becomes 27 and gives 25, which is 2 away
    // while 30 is 3 away. On a tie the smaller weight stays, because the test below is strict: 45
    // gives 40 and not 50.
    static const int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    int want = static_cast<int>(std::lround(mm * 100));
    int best = 0;
    for (int w : kWeights)
        if (std::abs(w - want) < std::abs(best - want)) best = w;
    return static_cast<AcDb::LineWeight>(best);
}

// A colour answer: a number 0..256, BYLAYER, BYBLOCK or a standard name.
bool parseColour(const std::wstring& text, AcCmColor& out) {
    // Only the names ignore case; they are tried first, and anything else must be a whole number.
    std::wstring u = Upper(text);
    static const struct {
        const wchar_t* name;
        int index;
    } kNames[] = {{L"BYLAYER", 256}, {L"BYBLOCK", 0}, {L"RED", 1},     {L"YELLOW", 2}, {L"GREEN", 3},
                  {L"CYAN", 4},      {L"BLUE", 5},    {L"MAGENTA", 6}, {L"WHITE", 7}};
    for (const auto& n : kNames)
        if (u == n.name) return out.setColorIndex(static_cast<Adesk::UInt16>(n.index)) == Acad::eOk;
    wchar_t* end = nullptr;
    long v = std::wcstol(text.c_str(), &end, 10);
    // The number must use up the entire answer: "12a" stops at the a, and a word stops at its
    // first letter, so both are refused.
    if (text.empty() || (end && *end) || v < 0 || v > 256) return false;
    return out.setColorIndex(static_cast<Adesk::UInt16>(v)) == Acad::eOk;
}

// Looks up a layer or a linetype by name and fills id when it is found. Both tables are handled
// through their common base, which needs only one lookup and one close.
bool symbolExists(AcDbDatabase* db, bool layer, const std::wstring& name, AcDbObjectId& id) {
    AcDbSymbolTable* t = nullptr;
    Acad::ErrorStatus es;
    if (layer) {
        AcDbLayerTable* lt = nullptr;
        es = db->getLayerTable(lt, AcDb::kForRead);
        t = lt;
    } else {
        AcDbLinetypeTable* lt = nullptr;
        es = db->getLinetypeTable(lt, AcDb::kForRead);
        t = lt;
    }
    if (es != Acad::eOk || !t) return false;
    bool found = t->getAt(name.c_str(), id) == Acad::eOk;
    t->close();
    return found;
}

// Opens each entity for write and applies fn; entities that are gone are
// skipped.
template <class Fn> void forEach(const std::vector<AcDbObjectId>& ids, Fn fn) {
    // fn gets the entity open for write and must leave it open, because it is closed here. Each
    // entity is closed before the next one opens.
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        fn(e);
        e->close();
    }
}

// Tests the same types as setThicknessOf. A type added to one needs adding to the other, or the
// default shown and the change made would no longer match.
double thicknessOf(const AcDbEntity* e, bool& has) {
    has = true;
    if (auto* l = AcDbLine::cast(e)) return l->thickness();
    if (auto* c = AcDbCircle::cast(e)) return c->thickness();
    if (auto* a = AcDbArc::cast(e)) return a->thickness();
    if (auto* p = AcDbPolyline::cast(e)) return p->thickness();
    if (auto* p = AcDb2dPolyline::cast(e)) return p->thickness();
    if (auto* t = AcDbText::cast(e)) return t->thickness();
    if (auto* p = AcDbPoint::cast(e)) return p->thickness();
    has = false;
    return 0;
}

// Other types are passed over without a message, so a mixed selection changes where it can.
void setThicknessOf(AcDbEntity* e, double t) {
    if (auto* l = AcDbLine::cast(e))
        l->setThickness(t);
    else if (auto* c = AcDbCircle::cast(e))
        c->setThickness(t);
    else if (auto* a = AcDbArc::cast(e))
        a->setThickness(t);
    else if (auto* p = AcDbPolyline::cast(e))
        p->setThickness(t);
    else if (auto* p2 = AcDb2dPolyline::cast(e))
        p2->setThickness(t);
    else if (auto* x = AcDbText::cast(e))
        x->setThickness(t);
    else if (auto* pt = AcDbPoint::cast(e))
        pt->setThickness(t);
}

// Accepts both directions of Z, since a plane facing down is just as level.
bool alongZ(const AcGeVector3d& n) {
    return std::fabs(n.x) <= kLengthTol && std::fabs(n.y) <= kLengthTol;
}

// The one elevation of an entity's points (thickness aside); false when
// they lie at several.
bool elevationOf(const AcDbEntity* e, double& z) {
    if (auto* ref = AcDbBlockReference::cast(e)) {
        // A reference counts by its insertion point alone, whatever the heights inside its block.
        z = ref->position().z;
        return true;
    }
    if (auto* l = AcDbLine::cast(e)) {
        z = l->startPoint().z;
        // The tolerance grows with the elevation: at z = 1000 it is 1000 times kLengthTol, because
        // large coordinates carry larger rounding errors.
        return std::fabs(l->endPoint().z - z) <= kLengthTol * std::max(1.0, std::fabs(z));
    }
    if (auto* p = AcDbPoint::cast(e)) {
        z = p->position().z;
        return true;
    }
    // For flat curves and texts one point is enough, provided the plane is level: all their other
    // points then share its z.
    AcGeVector3d normal;
    AcGePoint3d at;
    bool known = true;
    if (auto* c = AcDbCircle::cast(e)) {
        normal = c->normal(), at = c->center();
    } else if (auto* a = AcDbArc::cast(e)) {
        normal = a->normal(), at = a->center();
    } else if (auto* pl = AcDbPolyline::cast(e)) {
        normal = pl->normal();
        known = pl->getStartPoint(at) == Acad::eOk;
    } else if (auto* t = AcDbText::cast(e)) {
        normal = t->normal(), at = t->position();
    } else {
        known = false;
    }
    if (known) {
        z = at.z;
        return alongZ(normal);
    }
    // Types without a rule of their own go by their extents, and count as level when lowest and
    // highest z agree.
    AcDbExtents ext;
    if (e->getGeomExtents(ext) != Acad::eOk) return false;
    double lo = ext.minPoint().z, hi = ext.maxPoint().z;
    z = lo;
    return hi - lo <= kLengthTol * std::max(1.0, std::max(std::fabs(lo), std::fabs(hi)));
}

// Moves an entity to elevation z when all its points lie at one elevation;
// false otherwise.
bool moveToElevation(AcDbEntity* e, double z) {
    double from = 0;
    if (!elevationOf(e, from)) return false;
    // Already there: this counts as success and the entity is not touched.
    if (std::fabs(z - from) <= kLengthTol * std::max(1.0, std::fabs(z))) return true;
    // Shifts by the difference, so going from elevation 2 to 5 moves the entity up by 3 and leaves
    // x and y alone.
    return e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, z - from))) == Acad::eOk;
}

// The properties part: one property after another until Enter.
int changeProperties(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids) {
    AcDbEntity* first = nullptr;
    // Needs a list that is not empty; cmdChange returns before this call when nothing was
    // selected.
    if (acdbOpenObject(first, ids.front(), AcDb::kForRead) != Acad::eOk) return RTERROR;
    // The first entity's values stand as the defaults of the prompts.
    AcString layerName = first->layer(), ltName = first->linetype();
    double ltScale = first->linetypeScale();
    bool hasThickness = false;
    double thickness = thicknessOf(first, hasThickness);
    AcCmColor colour = first->color();
    double elevation = 0;
    if (!elevationOf(first, elevation)) elevation = 0;
    // Must be closed before the prompts: the changes below open the same entity for write, which
    // fails while it is open for read.
    first->close();
    while (true) {
        // Holds for the next input call only, so it is repeated on every pass.
        acedInitGet(0, L"Color Elev LAyer LType ltScale LWeight Thickness");
        wchar_t kw[32];
        int rc = acedGetKword(
            L"Enter property to change [Color/Elev/LAyer/LType/ltScale/LWeight/Thickness]: ", kw, 32);
        if (rc == RTNONE) return RTNORM;
        // A cancel ends the command, but nothing here takes back the properties changed on earlier
        // passes, as each is written as soon as it is answered.
        if (rc != RTNORM) return rc;
        std::wstring k = kw;
        wchar_t buf[512];
        if (k == L"Color") {
            std::wstring shown = colour.isByLayer()   ? L"BYLAYER"
                                 : colour.isByBlock() ? L"BYBLOCK"
                                                      : std::to_wstring(colour.colorIndex());
            AcCmColor c;
            // Asks again until the answer is valid; Enter leaves the colours alone and goes back
            // to the property prompt.
            while (true) {
                std::wstring prompt = L"Enter new color <" + shown + L">: ";
                if ((rc = acedGetString(0, prompt.c_str(), buf, 512)) != RTNORM) return rc;
                if (!*buf) break;
                if (parseColour(buf, c)) {
                    colour = c;
                    forEach(ids, [&](AcDbEntity* e) { e->setColor(c); });
                    break;
                }
                acutPrintf(L"\nInvalid color: %s", buf);
            }
        } else if (k == L"LAyer") {
            while (true) {
                std::wstring prompt =
                    L"Enter new layer name <" + std::wstring(layerName.GetString()) + L">: ";
                if ((rc = acedGetString(0, prompt.c_str(), buf, 512)) != RTNORM) return rc;
                if (!*buf) break;
                AcDbObjectId layer;
                if (symbolExists(db, true, buf, layer)) {
                    // The accepted name becomes the default the next time this property is chosen.
                    layerName = buf;
                    forEach(ids, [&](AcDbEntity* e) { e->setLayer(layer); });
                    break;
                }
                acutPrintf(L"\nCannot find layer \"%s\".", buf);
            }
        } else if (k == L"LType") {
            while (true) {
                std::wstring prompt =
                    L"Enter new linetype name <" + std::wstring(ltName.GetString()) + L">: ";
                if ((rc = acedGetString(0, prompt.c_str(), buf, 512)) != RTNORM) return rc;
                if (!*buf) break;
                AcDbObjectId lt;
                if (symbolExists(db, false, buf, lt)) {
                    ltName = buf;
                    forEach(ids, [&](AcDbEntity* e) { e->setLinetype(lt); });
                    break;
                }
                acutPrintf(L"\nLinetype %s not found. Use the LINETYPE command to load it.", buf);
            }
        } else if (k == L"ltScale") {
            double v = ltScale;
            // Zero and negative scales are refused at the prompt itself, so v needs no test
            // afterwards.
            acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
            std::wstring prompt = L"Specify new linetype scale <" + number(ltScale) + L">: ";
            rc = acedGetReal(prompt.c_str(), &v);
            if (rc == RTNORM) {
                ltScale = v;
                forEach(ids, [&](AcDbEntity* e) { e->setLinetypeScale(v); });
            } else if (rc != RTNONE) {
                return rc;
            }
        } else if (k == L"LWeight") {
            while (true) {
                if ((rc = acedGetString(0, L"Enter new lineweight <ByLayer>: ", buf, 512)) != RTNORM)
                    return rc;
                if (!*buf) break;
                std::wstring u = Upper(buf);
                AcDb::LineWeight w = AcDb::kLnWtByLayer;
                wchar_t* end = nullptr;
                // Parsed before the words are compared, but it counts only when none of them
                // matched and the number fills the whole answer. The limit 2.11 is the heaviest
                // weight in nearestLineWeight's table.
                double mm = std::wcstod(buf, &end);
                bool ok = true;
                if (u == L"BYLAYER")
                    w = AcDb::kLnWtByLayer;
                else if (u == L"BYBLOCK")
                    w = AcDb::kLnWtByBlock;
                else if (u == L"DEFAULT")
                    w = AcDb::kLnWtByLwDefault;
                else if (end && !*end && mm >= 0 && mm <= 2.11)
                    w = nearestLineWeight(mm);
                else
                    ok = false;
                if (ok) {
                    forEach(ids, [&](AcDbEntity* e) { e->setLineWeight(w); });
                    break;
                }
                acutPrintf(L"\nInvalid lineweight: %s", buf);
            }
        } else if (k == L"Thickness") {
            double v = thickness;
            std::wstring prompt = L"Specify new thickness <" + number(hasThickness ? thickness : 0) + L">: ";
            rc = acedGetReal(prompt.c_str(), &v);
            if (rc == RTNORM) {
                thickness = v;
                forEach(ids, [&](AcDbEntity* e) { setThicknessOf(e, v); });
            } else if (rc != RTNONE) {
                return rc;
            }
        } else if (k == L"Elev") {
            double z = elevation;
            std::wstring prompt = L"Specify new elevation <" + number(elevation) + L">: ";
            rc = acedGetReal(prompt.c_str(), &z);
            if (rc == RTNONE) continue;
            if (rc != RTNORM) return rc;
            elevation = z;
            // Entities with points at several elevations are counted and left as they are, while
            // the others in the selection still move.
            int refused = 0;
            forEach(ids, [&](AcDbEntity* e) {
                if (!moveToElevation(e, z)) ++refused;
            });
            if (refused > 0) acutPrintf(L"\n%d object(s) not at one elevation were not changed.", refused);
        }
    }
}

// A text changed prompt by prompt: position, style, height, rotation and
// its string; Enter keeps each.
int changeText(AcDbDatabase* db, AcDbObjectId id) {
    AcDbText* t = nullptr;
    // Reported as normal so that changePoint goes on with the next entity.
    if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) return RTNORM;
    // A text with an alignment other than the default is held by its alignment point and its
    // position follows from that, so this is the point to show and to change.
    bool aligned = !t->isDefaultAlignment();
    AcGePoint3d at = aligned ? t->alignmentPoint() : t->position();
    double height = t->height(), rotation = t->rotation();
    std::wstring text = t->textStringConst();
    AcDbObjectId style = t->textStyle();
    // Everything needed has been copied, and the text stays closed during the prompts. All answers
    // are written together at the end, so a cancel at any prompt leaves it unchanged.
    t->close();
    std::wstring styleName = L"Standard";
    {
        AcDbTextStyleTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, style, AcDb::kForRead) == Acad::eOk) {
            const wchar_t* n = nullptr;
            rec->getName(n);
            if (n) styleName = n;
            rec->close();
        }
    }
    ads_point p;
    // The height and angle prompts measure from this point, so it follows a newly given insertion
    // point.
    double base[3] = {at.x, at.y, at.z};
    int rc = acedGetPoint(base, L"Specify new text insertion point <no change>: ", p);
    if (rc == RTNORM) {
        at = ed::detail::ToPoint(p);
        base[0] = p[0];
        base[1] = p[1];
        base[2] = p[2];
    } else if (rc != RTNONE) {
        return rc;
    }
    wchar_t buf[2049];
    AcDbObjectId newStyle = style;
    while (true) {
        std::wstring prompt = L"Enter new text style <" + styleName + L">: ";
        if ((rc = acedGetString(0, prompt.c_str(), buf, 2049)) != RTNORM) return rc;
        if (!*buf) break;
        AcDbTextStyleTable* st = nullptr;
        AcDbObjectId found;
        bool ok =
            db->getTextStyleTable(st, AcDb::kForRead) == Acad::eOk && st->getAt(buf, found) == Acad::eOk;
        // The table may be open even though the name was not found, so closing it depends on the
        // pointer and not on ok.
        if (st) st->close();
        if (ok) {
            newStyle = found;
            break;
        }
        acutPrintf(L"\nCannot find text style \"%s\".", buf);
    }
    std::wstring prompt = L"Specify new height <" + number(height) + L">: ";
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    double v = height;
    rc = acedGetDist(base, prompt.c_str(), &v);
    if (rc == RTNORM)
        height = v;
    else if (rc != RTNONE)
        return rc;
    wchar_t deg[64];
    // Rotation is kept in radians and shown in degrees, so pi / 2 reads 90. acedGetAngle answers
    // in radians again.
    std::swprintf(deg, 64, L"%g", rotation * 180.0 / kPi);
    prompt = L"Specify new rotation angle <" + std::wstring(deg) + L">: ";
    v = rotation;
    rc = acedGetAngle(base, prompt.c_str(), &v);
    if (rc == RTNORM)
        rotation = v;
    else if (rc != RTNONE)
        return rc;
    prompt = L"Enter new text <" + text + L">: ";
    // The 1 lets the answer contain spaces. An empty answer keeps the old string.
    if ((rc = acedGetString(1, prompt.c_str(), buf, 2049)) != RTNORM) return rc;
    if (*buf) text = buf;
    if (acdbOpenObject(t, id, AcDb::kForWrite) != Acad::eOk) return RTNORM;
    t->setTextStyle(newStyle);
    t->setHeight(height);
    t->setRotation(rotation);
    t->setTextString(text.c_str());
    // Comes last because adjustAlignment works out the position from the style, height and string,
    // which must already be the new ones.
    if (aligned) {
        t->setAlignmentPoint(at);
        t->adjustAlignment(db);
    } else {
        t->setPosition(at);
    }
    t->close();
    return RTNORM;
}

// The change point: the nearest end of each line moves to it, each circle
// passes through it, each text is changed prompt by prompt. Without a
// point (Enter) only the texts change.
int changePoint(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, const AcGePoint3d* point) {
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        // Attributes derive from the text class and would pass the first cast, so they are
        // excluded here; the branches below do not change them either.
        bool isText = AcDbText::cast(e) && !AcDbAttribute::cast(e);
        // Closed before the work starts: changeText opens the entity itself, and the other branch
        // needs it open for write.
        e->close();
        if (isText) {
            int rc = changeText(db, id);
            // A cancel while one text is edited ends the command; entities handled before it keep
            // their changes.
            if (rc != RTNORM) return rc;
            continue;
        }
        // Without a point nothing is opened, so continuing here leaves nothing to close.
        if (!point || acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        const AcGePoint3d& pt = *point;
        if (auto* l = AcDbLine::cast(e)) {
            // When both ends are equally far, the start moves.
            if (pt.distanceTo(l->startPoint()) <= pt.distanceTo(l->endPoint()))
                l->setStartPoint(pt);
            else
                l->setEndPoint(pt);
        } else if (auto* c = AcDbCircle::cast(e)) {
            // The radius in the circle's plane.
            AcGeVector3d d = pt - c->center();
            // Takes away the part of d along the normal. For a centre at the origin, normal Z and
            // the point (3, 4, 7), d becomes (3, 4, 0) and the radius 5.
            d -= c->normal() * d.dotProduct(c->normal());
            double r = d.length();
            if (r > kLengthTol)
                c->setRadius(r);
            else
                acutPrintf(L"\nThe change point is the circle's center; the radius stays.");
        }
        e->close();
    }
    return RTNORM;
}

int cmdChange() {
    AcDbDatabase* db = CurDb();
    if (!db) return RTERROR;
    std::vector<AcDbObjectId> ids;
    int rc = ed::detail::SelectForEdit(ids);
    if (rc != RTNORM) return rc;
    // changeProperties reads the first id without a test and relies on this return.
    if (ids.empty()) return RTNORM;
    acedInitGet(0, L"Properties");
    ads_point pt;
    rc = acedGetPoint(nullptr, L"Specify change point or [Properties]: ", pt);
    // The three answers part here: the keyword leads to the properties, Enter to the texts alone,
    // and a point to lines, circles and texts.
    if (rc == RTKWORD) return changeProperties(db, ids);
    if (rc == RTNONE) return changePoint(db, ids, nullptr);
    if (rc != RTNORM) return rc;
    AcGePoint3d at = ed::detail::ToPoint(pt);
    return changePoint(db, ids, &at);
}

} // namespace

namespace ed::detail {

// The command functions are local to this source, and this table entry is how the editor reaches
// them.
void AddExplodeChangeCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"EXPLODE", cmdExplode});
    out.push_back({L"CHANGE", cmdChange});
}

} // namespace ed::detail
