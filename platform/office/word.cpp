// The word-processor object model over the body XML of .docx documents.
#include "office/word.h"
#include "office/package.h"
#include "xmlutil.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Word {
// Application's id is the class id: the registrar at the end of the code registers the factory for
// AppObj under it, so creating the word processor starts from this value.
const GUID& Application::ClassUuid() {
    static const GUID id{0x5E1A0D01, 0x7A3B, 0x4C2D, {0x9E, 0x11, 0x52, 0x4F, 0x46, 0x46, 0x57, 0x01}};
    return id;
}
// _Application's id names the interface. AppObj::Supports answers to this id, while creation goes
// through the class id above, so the two are not interchangeable.
const GUID& _Application::ClassUuid() {
    static const GUID id{0x5E1A0D02, 0x7A3B, 0x4C2D, {0x9E, 0x11, 0x52, 0x4F, 0x46, 0x46, 0x57, 0x02}};
    return id;
}
} // namespace Word

namespace platform::office::wd {

namespace {

using namespace xmlu;

// The macro tests the variable called name in the Dispatch that uses it and pastes an L onto the
// literal to make it wide. That parameter hides a member of the same name, which is why
// DocObj::Dispatch writes this->name for the document's own name.
#define IS(n) SameName(name, L##n)

const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* kRelOffice = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* kCtDoc = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const char* kCtTpl = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
// The number is the A4 width less the two side margins that NewDoc writes: 11906 - 1800 - 1800 =
// 8306. Tables.Add shares it out among the columns of a new table.
constexpr int kTextWidth = 8306; // twips between the default margins of A4

// Since it never returns, a caller needs no return value after it, as at the end of AlignName, and
// the code behind a Refuse can rely on the condition just tested.
[[noreturn]] void Refuse(const std::wstring& why) {
    Fail(OFFICE_E_CALLFAILED, why);
}
[[noreturn]] void NotModelled(const std::wstring& what) {
    Fail(E_NOTIMPL, what + L" 不受支持 (此文档模型没有剪贴板和按字符定位的区域)");
}

// Both separators count, so C:\docs\a.docx and /docs/a.docx each give a.docx. A path without a
// separator comes back whole, and one that ends in a separator gives an empty name.
std::wstring FileNameOf(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// ---- the document ------------------------------------------------------------

struct RunFormat {
    // An empty optional means leave the property as it is, which is not the same as switching it
    // off: with only bold set to false, SetRunFormat writes w:b with 0 and keeps the run's font,
    // size and colour. FontObj relies on this by filling just the field that was assigned.
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<bool> bold, italic;
    // Red sits in the lowest byte, the reverse of the RRGGBB text in w:color, so SetRunFormat and
    // FirstRunFormat swap the outer bytes: red is 0x0000FF here and FF0000 in the XML.
    std::optional<unsigned> color; // COLORREF
};

// The state of one open document, shared by its DocObj and the objects handed out for its parts.
// The dom owns the elements; body, live, ids and lastRun are plain pointers into it, so an element
// must leave through Remove, which forgets these before the node is freed. LoadDoc or NewDoc sets
// body, and the functions below need it to be non-null.
struct DocData {
    Package pkg;
    bool fromFile = false;
    std::string mainPart = "word/document.xml";
    TiXmlDocument dom;
    TiXmlElement* body = nullptr;
    // Elements handed out to objects, by id; removed elements leave the map.
    std::map<int, TiXmlElement*> live;
    // The reverse of live, so that Track can find the id an element already has. The two maps are
    // changed together in Track and Untrack and must stay in step.
    std::map<const TiXmlElement*, int> ids;
    // Counting from 1 leaves 0 free to mean none, as in para. The count only goes up, so an id
    // kept by an object after its element was removed cannot come to name a different element.
    int nextId = 1;
    // The insertion point: a paragraph, and where in it new runs go.
    int para = 0;
    // This counts only until a run has been placed: from then on lastRun is set, and InsertRun
    // puts the next run behind it.
    bool atStart = false;
    TiXmlElement* lastRun = nullptr;
    RunFormat format;
    std::string align;
    // Blocks selected by Select (a bookmark, a table, a range); empty when the
    // selection is the insertion point.
    std::vector<int> selected;
    // Table cells selected through a bookmark that lies in a table.
    std::vector<int> selectedCells;

    // Asking twice for the same element gives the same id, so two objects made for one cell or
    // table stay in agreement. The id is what objects keep between calls; the pointer itself may
    // be gone by the next call.
    int Track(TiXmlElement* e) {
        auto it = ids.find(e);
        if (it != ids.end()) return it->second;
        live[nextId] = e;
        ids[e] = nextId;
        return nextId++;
    }
    // An object whose element has been removed gets an error here instead of a dangling pointer.
    // Code that wants to cope with a missing element tests live first, as InsertionPara does.
    TiXmlElement* Get(int id) const {
        auto it = live.find(id);
        if (it == live.end()) Fail(E_FAIL, L"对象已被删除");
        return it->second;
    }
    // The whole subtree is forgotten, because removing a table also frees its rows, cells and
    // runs, which may have ids of their own. An entry left behind would be worse than stale: a new
    // element allocated at the same address would be taken for the old one.
    void Untrack(TiXmlElement* e) {
        auto it = ids.find(e);
        if (it != ids.end()) {
            live.erase(it->second);
            ids.erase(it);
        }
        if (lastRun == e) lastRun = nullptr;
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            Untrack(c);
    }
    // Untracking has to come first, since RemoveChild deletes the node and Untrack still walks its
    // children. The element must have a parent, so this is not for a detached copy.
    void Remove(TiXmlElement* e) {
        Untrack(e);
        e->Parent()->RemoveChild(e);
    }
    TiXmlElement* SectPr() { return Child(body, "sectPr"); }
};

// A property element at the start of its parent (where the schema puts them).
TiXmlElement* AddFirst(TiXmlNode* parent, const char* name) {
    // TinyXML inserts a copy and returns a pointer to that copy, so the local fresh may go out of
    // scope. With no child element to stand before, the new one is appended, which is then also
    // the first place.
    TiXmlElement* first = parent->FirstChildElement();
    TiXmlElement fresh(name);
    return first ? parent->InsertBeforeChild(first, fresh)->ToElement()
                 : parent->InsertEndChild(fresh)->ToElement();
}

// The returned pointer is the copy that now belongs to the parent, which lets callers build nested
// elements by chaining calls and setting attributes on the result.
TiXmlElement* AddEl(TiXmlNode* parent, const char* name) {
    return parent->InsertEndChild(TiXmlElement(name))->ToElement();
}

// The text of a paragraph as the word processor gives it (no paragraph mark).
std::wstring ParaText(const TiXmlElement* p) {
    std::wstring out;
    // Runs can lie inside hyperlinks, smart tags, insertions and simple fields, so these are
    // entered; other elements are passed over with their content. Leaving out pPr matters, as it
    // holds settings and no text. A page break reads as a form feed, another break as a vertical
    // tab.
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* e) {
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            std::string_view n = Local(c);
            if (n == "t")
                out += Utf8ToWide(TextOf(c));
            else if (n == "tab")
                out += L'\t';
            else if (n == "br")
                out += AttrStr(c, "type") == "page" ? L'\f' : L'\v';
            else if (n == "r" || n == "hyperlink" || n == "smartTag" || n == "ins" || n == "fldSimple")
                walk(c);
        }
    };
    walk(p);
    return out;
}

// Paragraphs are joined by \r with no mark after the last one; callers add the end mark they need.
// The flag is used instead of testing for empty output because a leading empty paragraph counts:
// an empty one followed by B gives \rB. Tables nested in the cell are not read.
std::wstring CellText(const TiXmlElement* tc) {
    std::wstring out;
    bool first = true;
    for (const TiXmlElement* p = Child(tc, "p"); p; p = p->NextSiblingElement()) {
        if (Local(p) != "p") continue;
        if (!first) out += L'\r';
        out += ParaText(p);
        first = false;
    }
    return out;
}

// A paragraph ends in \r, a cell in \r\a, and a row has one more \r\a after its last cell. A table
// of one row with the cells A and B therefore reads A\r\aB\r\a\r\a. Other elements at block level,
// such as sectPr or a loose bookmark, give no text.
std::wstring BlockText(const TiXmlElement* b) {
    if (Local(b) == "p") return ParaText(b) + L"\r";
    if (Local(b) == "tbl") {
        std::wstring out;
        for (const TiXmlElement* tr = Child(b, "tr"); tr; tr = tr->NextSiblingElement())
            if (Local(tr) == "tr") {
                for (const TiXmlElement* tc = Child(tr, "tc"); tc; tc = tc->NextSiblingElement())
                    if (Local(tc) == "tc") out += CellText(tc) + L"\r\a";
                out += L"\r\a";
            }
        return out;
    }
    return L"";
}

// The early return keeps a run without any set format from getting an empty w:rPr. When one has to
// be made it goes before the other children, since the schema wants run properties first in a run.
void SetRunFormat(TiXmlElement* r, const RunFormat& f) {
    if (!f.font && !f.size && !f.bold && !f.italic && !f.color) return;
    TiXmlElement* rPr = Child(r, "rPr");
    if (!rPr) {
        TiXmlElement* firstChild = r->FirstChildElement();
        rPr = firstChild ? r->InsertBeforeChild(firstChild, TiXmlElement("w:rPr"))->ToElement()
                         : AddEl(r, "w:rPr");
    }
    // The old element is dropped before the new one is added, so a property never stands twice.
    // Child looks for the local name, hence the + 2 that steps over the w: prefix. In a new w:rPr
    // the steps below add the properties in schema order: rFonts, b, i, color, sz, szCs.
    auto replace = [&](const char* name) {
        if (TiXmlElement* old = Child(rPr, name + 2)) rPr->RemoveChild(old);
        return AddEl(rPr, name);
    };
    if (f.font) {
        // The font is set for all four script groups, otherwise Chinese and Latin characters in
        // one run could show in different fonts.
        TiXmlElement* e = replace("w:rFonts");
        for (const char* k : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
            e->SetAttribute(k, *f.font);
    }
    if (f.bold) replace("w:b")->SetAttribute("w:val", *f.bold ? "1" : "0");
    if (f.italic) replace("w:i")->SetAttribute("w:val", *f.italic ? "1" : "0");
    if (f.color) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", *f.color & 0xFF, (*f.color >> 8) & 0xFF,
                      (*f.color >> 16) & 0xFF);
        replace("w:color")->SetAttribute("w:val", buf);
    }
    if (f.size) {
        // w:sz counts half points, and adding 0.5 rounds to the nearest: 10.5 points give 21.5,
        // cut to 21, which FirstRunFormat reads back as 21 / 2 = 10.5.
        int half = static_cast<int>(*f.size * 2 + 0.5);
        replace("w:sz")->SetAttribute("w:val", half);
        replace("w:szCs")->SetAttribute("w:val", half);
    }
}

// Runs for a chunk of text: tabs and line breaks become their elements.
std::vector<TiXmlElement> MakeRuns(const std::wstring& text, const TiXmlElement* rPr) {
    // The result holds one run in which text, tabs and breaks follow each other: a, tab, b becomes
    // w:t, w:tab, w:t. It is there even for empty text, so that a cleared paragraph still has a
    // run carrying rPr, from which SetParaText can take the format next time.
    std::vector<TiXmlElement> runs;
    TiXmlElement r("w:r");
    if (rPr) r.InsertEndChild(*rPr);
    std::wstring chunk;
    // The text gathered so far must be written before a tab or break is added, or the order would
    // change. The xml:space attribute keeps blanks at either end of the chunk, which a reader may
    // otherwise drop.
    auto flush = [&]() {
        if (chunk.empty()) return;
        TiXmlElement t("w:t");
        t.SetAttribute("xml:space", "preserve");
        t.InsertEndChild(TiXmlText(WideToUtf8(chunk)));
        r.InsertEndChild(t);
        chunk.clear();
    };
    for (wchar_t c : text) {
        if (c == L'\t') {
            flush();
            r.InsertEndChild(TiXmlElement("w:tab"));
        } else if (c == L'\v' || c == L'\n') {
            flush();
            r.InsertEndChild(TiXmlElement("w:br"));
        } else if (c == L'\a') {
            // cell end marks of texts read back are not content
        } else {
            chunk += c;
        }
    }
    flush();
    runs.push_back(r);
    return runs;
}

// Replaces a paragraph's content by the text, keeping its paragraph format,
// the format of its first run and its bookmarks.
void SetParaText(DocData& d, TiXmlElement* p, const std::wstring& text) {
    // The search goes on until it meets a run that has properties, so an unformatted run at the
    // front does not hide the format of a later one.
    TiXmlElement* rPr = nullptr;
    for (TiXmlElement* r = Child(p, "r"); r && !rPr; r = r->NextSiblingElement())
        if (Local(r) == "r") rPr = Child(r, "rPr");
    // The properties are cloned because the loop below frees the run they belong to. Clone hands
    // over ownership, hence the unique_ptr; it stays null when no run had any.
    std::unique_ptr<TiXmlElement> keepRPr(rPr ? rPr->Clone()->ToElement() : nullptr);
    std::vector<TiXmlElement> starts, ends;
    for (TiXmlElement* c = p->FirstChildElement(); c;) {
        // The next sibling and the local name are read before Remove frees the element. Removing
        // through DocData also clears lastRun if the insertion point was in this paragraph.
        TiXmlElement* next = c->NextSiblingElement();
        std::string_view n = Local(c);
        if (n == "pPr") {
            c = next;
            continue;
        }
        if (n == "bookmarkStart") starts.push_back(*c);
        if (n == "bookmarkEnd") ends.push_back(*c);
        d.Remove(c);
        c = next;
    }
    // Starts go in first, then the text, then the ends, so a bookmark that was inside the
    // paragraph now encloses the new text. A bookmark with one end in this paragraph keeps that
    // end and still pairs with the other by its id.
    for (auto& s : starts)
        p->InsertEndChild(s);
    for (auto& r : MakeRuns(text, keepRPr.get()))
        p->InsertEndChild(r);
    for (auto& e : ends)
        p->InsertEndChild(e);
}

// Cell text: one paragraph per "\r", formats taken from the first paragraph.
void SetCellText(DocData& d, TiXmlElement* tc, std::wstring text) {
    // Text read from a cell ends in \r\a, so writing it straight back must not add an empty
    // paragraph: A\rB\r\a is cut to A\rB and gives two paragraphs. Trailing empty paragraphs go
    // the same way.
    while (!text.empty() && (text.back() == L'\a' || text.back() == L'\r'))
        text.pop_back();
    // A cell has to hold at least one paragraph, so the first is kept or made and the others are
    // removed. Keeping it also keeps its format and bookmarks, which the new text takes over.
    TiXmlElement* first = Child(tc, "p");
    if (!first) first = AddEl(tc, "w:p");
    for (TiXmlElement* p = first->NextSiblingElement(); p;) {
        TiXmlElement* next = p->NextSiblingElement();
        if (Local(p) == "p") d.Remove(p);
        p = next;
    }
    std::vector<std::wstring> paras;
    std::size_t s = 0;
    while (true) {
        // A missing \r ends the list after the rest has been pushed, so empty text still yields
        // one empty entry and paras[0] below exists.
        std::size_t e = text.find(L'\r', s);
        paras.push_back(text.substr(s, e == std::wstring::npos ? std::wstring::npos : e - s));
        if (e == std::wstring::npos) break;
        s = e + 1;
    }
    // Further paragraphs are copies of the first, which gives them its properties. SetParaText
    // then replaces their text, but it would keep any bookmarks it finds, so these are taken out
    // of each copy beforehand. The copies have no ids yet, which is why a plain RemoveChild is
    // enough there.
    std::unique_ptr<TiXmlElement> model(first->Clone()->ToElement());
    SetParaText(d, first, paras[0]);
    TiXmlElement* after = first;
    for (std::size_t i = 1; i < paras.size(); ++i) {
        TiXmlElement* p = tc->InsertAfterChild(after, *model)->ToElement();
        // bookmarks stay in the first paragraph only
        for (TiXmlElement* c = p->FirstChildElement(); c;) {
            TiXmlElement* next = c->NextSiblingElement();
            if (Local(c) == "bookmarkStart" || Local(c) == "bookmarkEnd") p->RemoveChild(c);
            c = next;
        }
        SetParaText(d, p, paras[i]);
        after = p;
    }
}

// The walk goes down through tables, rows, cells and paragraphs until it meets runs, so one call
// can format a run, a block or a whole table. Property elements are skipped, as they contain no
// runs.
void ApplyFont(TiXmlElement* scope, const RunFormat& f) {
    if (Local(scope) == "r") {
        SetRunFormat(scope, f);
        return;
    }
    for (TiXmlElement* c = scope->FirstChildElement(); c; c = c->NextSiblingElement())
        if (Local(c) != "pPr" && Local(c) != "rPr" && Local(c) != "tblPr") ApplyFont(c, f);
}

void SetAlign(TiXmlElement* p, const std::string& jc) {
    // Paragraph properties must be the first child of the paragraph, so a missing pPr is put
    // before whatever is there. An empty jc only takes the setting away, leaving the alignment to
    // the style or default.
    TiXmlElement* pPr = Child(p, "pPr");
    if (!pPr) {
        TiXmlElement* firstChild = p->FirstChildElement();
        pPr = firstChild ? p->InsertBeforeChild(firstChild, TiXmlElement("w:pPr"))->ToElement()
                         : AddEl(p, "w:pPr");
    }
    if (TiXmlElement* old = Child(pPr, "jc")) pPr->RemoveChild(old);
    if (!jc.empty()) AddEl(pPr, "w:jc")->SetAttribute("w:val", jc);
}

// The file format calls justified text "both". A value outside these four is refused before any
// paragraph has been touched.
std::string AlignName(long v) {
    switch (v) {
    case Word::wdAlignParagraphLeft:
        return "left";
    case Word::wdAlignParagraphCenter:
        return "center";
    case Word::wdAlignParagraphRight:
        return "right";
    case Word::wdAlignParagraphJustify:
        return "both";
    }
    Refuse(L"段落对齐方式 " + std::to_wstring(v) + L" 无效");
}

// The body-level block that holds an element.
TiXmlElement* BlockOf(DocData& d, TiXmlElement* e) {
    // The climb ends at the direct child of the body, which may be the element itself. For
    // something outside the body it passes the root, where ToElement on the document node gives
    // null, and null is returned.
    while (e && e->Parent() != d.body)
        e = e->Parent() ? e->Parent()->ToElement() : nullptr;
    return e;
}

// Gives the bookmark's start, or null. An end mark carries no name, so it is looked up by the
// start's w:id. The output is written only when the start was found, so callers set it to null
// beforehand, and it is null too when no end with that id exists.
TiXmlElement* FindBookmark(DocData& d, std::wstring_view name, TiXmlElement** end) {
    std::function<TiXmlElement*(TiXmlElement*, const char*, const char*, const std::string&)> find =
        [&](TiXmlElement* e, const char* tag, const char* attr, const std::string& val) -> TiXmlElement* {
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (Local(c) == tag && AttrStr(c, attr) == val) return c;
            if (TiXmlElement* r = find(c, tag, attr, val)) return r;
        }
        return nullptr;
    };
    TiXmlElement* start = nullptr;
    // Testing start in the loop condition stops every level of the recursion once a match is
    // found, so the first bookmark in document order wins.
    std::function<void(TiXmlElement*)> scan = [&](TiXmlElement* e) {
        for (TiXmlElement* c = e->FirstChildElement(); c && !start; c = c->NextSiblingElement()) {
            if (Local(c) == "bookmarkStart" && SameName(Utf8ToWide(AttrStr(c, "name")), name))
                start = c;
            else
                scan(c);
        }
    };
    scan(d.body);
    if (start && end) *end = find(d.body, "bookmarkEnd", "id", AttrStr(start, "id"));
    return start;
}

// Names come in document order, which fixes the numbering used by Bookmarks.Item. Word keeps
// _GoBack for its own note of the last edit, so it is left out and does not shift the other
// numbers.
std::vector<std::wstring> BookmarkNames(DocData& d) {
    std::vector<std::wstring> out;
    std::function<void(TiXmlElement*)> scan = [&](TiXmlElement* e) {
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (Local(c) == "bookmarkStart") {
                std::wstring n = Utf8ToWide(AttrStr(c, "name"));
                if (n != L"_GoBack") out.push_back(n);
            } else {
                scan(c);
            }
        }
    };
    scan(d.body);
    return out;
}

// Previous siblings can be comments or text as well as elements, so the walk goes back until one
// converts.
TiXmlElement* PreviousElement(TiXmlElement* e) {
    for (TiXmlNode* n = e->PreviousSibling(); n; n = n->PreviousSibling())
        if (TiXmlElement* x = n->ToElement()) return x;
    return nullptr;
}

// The blocks a bookmark spans, first to last.
std::vector<TiXmlElement*> BookmarkBlocks(DocData& d, std::wstring_view name) {
    TiXmlElement* end = nullptr;
    TiXmlElement* start = FindBookmark(d, name, &end);
    if (!start) Fail(DISP_E_BADINDEX, L"书签 " + std::wstring(name) + L" 不存在");
    TiXmlElement* a = BlockOf(d, start);
    TiXmlElement* b = end ? BlockOf(d, end) : a;
    std::vector<TiXmlElement*> out;
    // A bookmark that starts before the first paragraph of a block still
    // covers that block.
    if (a == start) a = a->NextSiblingElement();
    if (b == end && end) b = PreviousElement(b);
    // An end before any text of its paragraph leaves that paragraph out.
    if (end && b && b != a && Local(b) == "p" && end->Parent() == b) {
        bool textBefore = false;
        for (TiXmlElement* c = b->FirstChildElement(); c && c != end; c = c->NextSiblingElement())
            if (Local(c) == "r") textBefore = true;
        if (!textBefore) b = PreviousElement(b);
    }
    if (!a || !b) return out; // an empty bookmark at the edge of the body
    // b must not come before a.
    bool ordered = false;
    // The ends can cross for an empty bookmark. With a start and end mark side by side in the
    // body, a moves on to the end mark and b back to the start mark; the walk from a never meets b
    // and the result is empty.
    for (TiXmlElement* e = a; e; e = e->NextSiblingElement())
        if (e == b) ordered = true;
    if (!ordered) return out;
    for (TiXmlElement* e = a; e; e = e->NextSiblingElement()) {
        if (Local(e) == "p" || Local(e) == "tbl") out.push_back(e);
        if (e == b) break;
    }
    return out;
}

// The paragraph of the insertion point, made when there is none.
TiXmlElement* InsertionPara(DocData& d) {
    // The stored paragraph may have been removed by a delete, cut or paste since, so its id is
    // tested in live instead of letting Get fail. Otherwise a new place is chosen at the end of
    // the document.
    if (d.para && d.live.count(d.para)) return d.Get(d.para);
    TiXmlElement* last = nullptr;
    for (TiXmlElement* e = d.body->FirstChildElement(); e; e = e->NextSiblingElement())
        if (Local(e) != "sectPr") last = e;
    TiXmlElement* p;
    if (last && Local(last) == "p") {
        p = last;
    } else {
        // The body is empty or ends in a table, so a paragraph is made to type into. It goes
        // before sectPr because the body's section properties must stay the last child.
        TiXmlElement* sect = d.SectPr();
        p = sect ? d.body->InsertBeforeChild(sect, TiXmlElement("w:p"))->ToElement() : AddEl(d.body, "w:p");
    }
    // Choosing a new place also resets the position inside it to the end of the paragraph. A
    // caller that sets para to 0 and atStart to true therefore still types behind the last text.
    d.para = d.Track(p);
    d.atStart = false;
    d.lastRun = nullptr;
    return p;
}

void SelectBlocks(DocData& d, const std::vector<TiXmlElement*>& blocks) {
    // Blocks take the place of any cells selected before.
    d.selected.clear();
    // Only one of the two selection lists is filled at a time. Copy, Cut and Paste look at the
    // cells first, so cells left here would win over the new blocks.
    d.selectedCells.clear();
    for (TiXmlElement* b : blocks)
        d.selected.push_back(d.Track(b));
}

// The selected blocks still in the document, in document order.
std::vector<TiXmlElement*> SelectedBlocks(DocData& d) {
    std::vector<TiXmlElement*> out;
    // Walking the body, and not the list of ids, gives document order and quietly drops blocks
    // that were removed after being selected. An element with no id cannot be part of the
    // selection.
    for (TiXmlElement* e = d.body->FirstChildElement(); e; e = e->NextSiblingElement()) {
        auto it = d.ids.find(e);
        if (it != d.ids.end() &&
            std::find(d.selected.begin(), d.selected.end(), it->second) != d.selected.end())
            out.push_back(e);
    }
    return out;
}

// Moving the insertion point collapses a block selection.
void Collapse(DocData& d) {
    // The insertion point itself is not moved here; callers that want it elsewhere set para,
    // atStart and lastRun themselves.
    d.selected.clear();
    d.selectedCells.clear();
}

// The search starts at the parent, so the element itself never counts, and it stops at the nearest
// match: in a nested table that is the inner cell or table. A null element gives null.
TiXmlElement* Ancestor(TiXmlElement* e, std::string_view local) {
    for (TiXmlNode* n = e ? e->Parent() : nullptr; n; n = n->Parent())
        if (TiXmlElement* x = n->ToElement(); x && Local(x) == local) return x;
    return nullptr;
}

std::vector<TiXmlElement*> Children(TiXmlElement* e, const char* local);

// The grid columns a cell spans.
int CellSpan(const TiXmlElement* tc) {
    // A cell without gridSpan covers one column, and a value below 1 is raised to 1, so column
    // sums always move forward.
    const TiXmlElement* pr = Child(tc, "tcPr");
    const TiXmlElement* g = pr ? Child(pr, "gridSpan") : nullptr;
    return g ? std::max(1, AttrInt(g, "val")) : 1;
}

// The grid column a cell starts in (from 0): the spans of the cells before
// it in its row.
int GridColumnOf(const TiXmlElement* tc) {
    // After cells that span 2 and 1 columns the next cell starts in column 3, although it is only
    // the third cell. Merged rows and plain rows can be compared by this number, not by cell
    // position.
    int column = 0;
    for (const TiXmlElement* c = Child(tc->Parent()->ToElement(), "tc"); c && c != tc; c = c->NextSiblingElement())
        if (Local(c) == "tc") column += CellSpan(c);
    return column;
}

// The cell holding the whole of a bookmark; none for a bookmark that is not
// within one cell.
TiXmlElement* BookmarkCell(DocData& d, std::wstring_view name) {
    TiXmlElement* end = nullptr;
    TiXmlElement* start = FindBookmark(d, name, &end);
    if (!start || !end) return nullptr;
    TiXmlElement* tc = Ancestor(start, "tc");
    // Both marks must have the same nearest cell. RangeObj uses this to write a bookmark's text
    // into the cell alone, where going by blocks would take in the whole table.
    return tc && Ancestor(end, "tc") == tc ? tc : nullptr;
}

// The cells a bookmark covers when it lies in one table: the rectangle of
// grid columns from its first cell to its last (a column bookmark names its
// columns, w:colFirst and w:colLast), row by row.
bool SelectBookmarkCells(DocData& d, std::wstring_view name) {
    TiXmlElement* end = nullptr;
    TiXmlElement* start = FindBookmark(d, name, &end);
    if (!start || !end) return false;
    TiXmlElement* tbl = Ancestor(start, "tbl");
    if (!tbl || Ancestor(end, "tbl") != tbl) return false;
    std::vector<TiXmlElement*> rows;
    for (TiXmlElement* tr = Child(tbl, "tr"); tr; tr = tr->NextSiblingElement())
        if (Local(tr) == "tr") rows.push_back(tr);
    // A mark that is in none of the table's rows gives an index equal to rows.size(), because find
    // returns the end; the range check below turns that into false.
    auto rowOf = [&](TiXmlElement* e) {
        TiXmlElement* tr = Local(e) == "tr" ? e : Ancestor(e, "tr");
        return static_cast<int>(std::find(rows.begin(), rows.end(), tr) - rows.begin());
    };
    auto colOf = [&](TiXmlElement* e) {
        TiXmlElement* tc = Ancestor(e, "tc");
        return tc ? GridColumnOf(tc) : -1;
    };
    int r1 = rowOf(start), r2 = rowOf(end), c1 = colOf(start), c2 = colOf(end);
    // A column bookmark states its columns itself, so they replace the ones worked out from where
    // its marks happen to lie.
    if (start->Attribute("w:colFirst") && start->Attribute("w:colLast")) {
        c1 = ToInt(start->Attribute("w:colFirst"));
        c2 = ToInt(start->Attribute("w:colLast"));
    }
    // Up to this point the old selection is untouched, so a bookmark that does not fit a table
    // leaves it as it was, and the caller can fall back to selecting whole blocks.
    if (r1 >= static_cast<int>(rows.size()) || r2 >= static_cast<int>(rows.size()) || c1 < 0 || c2 < 0)
        return false;
    d.selected.clear();
    d.selectedCells.clear();
    // Taking min and max lets the marks lie in any corners of the rectangle.
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) {
        int column = 0;
        for (TiXmlElement* tc = Child(rows[r], "tc"); tc; tc = tc->NextSiblingElement()) {
            if (Local(tc) != "tc") continue;
            // A cell belongs to the rectangle by the column it starts in. For columns 1 to 2 and a
            // row whose cells span 2 and 1, the first starts at 0 and is left out, the second
            // starts at 2 and is taken.
            if (column >= std::min(c1, c2) && column <= std::max(c1, c2)) d.selectedCells.push_back(d.Track(tc));
            column += CellSpan(tc);
        }
    }
    return !d.selectedCells.empty();
}

// The selected cells grouped by their rows, top to bottom.
std::vector<std::vector<TiXmlElement*>> SelectedCellRows(DocData& d) {
    std::vector<std::vector<TiXmlElement*>> rows;
    const TiXmlNode* row = nullptr;
    // The grouping relies on the ids having been stored row by row: a new group starts whenever
    // the parent row differs from the one before. A selected cell that has since been removed
    // makes Get fail.
    for (int id : d.selectedCells) {
        TiXmlElement* tc = d.Get(id);
        if (rows.empty() || tc->Parent() != row) rows.emplace_back();
        row = tc->Parent();
        rows.back().push_back(tc);
    }
    return rows;
}

// A table of the selected cells: the table's properties, the grid columns
// they cover, each row's properties and copies of its selected cells.
std::unique_ptr<TiXmlElement> SelectedCellsTable(DocData& d) {
    const std::vector<std::vector<TiXmlElement*>> rows = SelectedCellRows(d);
    // At least one cell must be selected, as the first row and cell are used without a test;
    // Selection.Copy and Cut check that before calling.
    TiXmlElement* tbl = Ancestor(rows.front().front(), "tbl");
    auto out = std::make_unique<TiXmlElement>("w:tbl");
    if (const TiXmlElement* pr = Child(tbl, "tblPr")) out->InsertEndChild(*pr);
    const int first = GridColumnOf(rows.front().front());
    int last = first;
    // The last column counts spans: cells starting at columns 1 and 2, the second spanning 2,
    // reach 2 + 2 - 1 = 3, so the new grid gets the columns 1 to 3. Columns missing from the
    // table's own grid are filled with an element that has no width.
    for (const auto& row : rows)
        for (const TiXmlElement* tc : row)
            last = std::max(last, GridColumnOf(tc) + CellSpan(tc) - 1);
    TiXmlElement* grid = AddEl(out.get(), "w:tblGrid");
    const std::vector<TiXmlElement*> columns = Children(Child(tbl, "tblGrid"), "gridCol");
    for (int c = first; c <= last; ++c) {
        if (c < static_cast<int>(columns.size()))
            grid->InsertEndChild(*columns[static_cast<std::size_t>(c)]);
        else
            AddEl(grid, "w:gridCol");
    }
    for (const auto& row : rows) {
        TiXmlElement* tr = AddEl(out.get(), "w:tr");
        if (const TiXmlElement* pr = Child(row.front()->Parent()->ToElement(), "trPr")) tr->InsertEndChild(*pr);
        for (const TiXmlElement* tc : row) {
            TiXmlElement* copy = tr->InsertEndChild(*tc)->ToElement();
            // The document's bookmarks stay in the document.
            std::function<void(TiXmlElement*)> strip = [&](TiXmlElement* e) {
                for (TiXmlElement* c = e->FirstChildElement(); c;) {
                    TiXmlElement* next = c->NextSiblingElement();
                    if (Local(c) == "bookmarkStart" || Local(c) == "bookmarkEnd")
                        e->RemoveChild(c);
                    else
                        strip(c);
                    c = next;
                }
            };
            strip(copy);
        }
    }
    return out;
}

// Paste over selected cells: the first table of the clipboard goes into the
// selection's rectangle row by row from its top left, each cell taking the
// pasted cell's text in its own format; what lies beyond the rectangle is
// left out, cells beyond the pasted table keep their text.
void PasteIntoCells(DocData& d, const std::vector<std::unique_ptr<TiXmlElement>>& clip) {
    const TiXmlElement* table = nullptr;
    for (const auto& c : clip)
        if (Local(c.get()) == "tbl") {
            table = c.get();
            break;
        }
    if (!table) NotModelled(L"把段落粘贴到选中的单元格");
    // The loops stop at whichever is smaller, the pasted table or the selection: three rows of
    // three pasted over two by two cells use the top left four. Only real rows and cells advance r
    // and c, so property elements between them do not shift the match.
    const std::vector<std::vector<TiXmlElement*>> rows = SelectedCellRows(d);
    std::size_t r = 0;
    for (const TiXmlElement* tr = Child(table, "tr"); tr && r < rows.size(); tr = tr->NextSiblingElement()) {
        if (Local(tr) != "tr") continue;
        std::size_t c = 0;
        // Text passes through CellText and SetCellText, so several paragraphs survive while fonts,
        // pictures and nested tables of the source do not.
        for (const TiXmlElement* tc = Child(tr, "tc"); tc && c < rows[r].size(); tc = tc->NextSiblingElement())
            if (Local(tc) == "tc") SetCellText(d, rows[r][c++], CellText(tc));
        ++r;
    }
}

// The run is passed by value because the current format is written into it before it is copied
// into the paragraph.
void InsertRun(DocData& d, TiXmlElement run) {
    TiXmlElement* p = InsertionPara(d);
    SetRunFormat(&run, d.format);
    TiXmlElement* placed;
    // Following the last run keeps typed pieces in order. With the insertion point at the start of
    // a paragraph Z, the run A goes before Z, and the next run B goes behind A, giving ABZ. The
    // parent test guards against a last run from another paragraph.
    if (d.lastRun && d.lastRun->Parent() == p) {
        placed = p->InsertAfterChild(d.lastRun, run)->ToElement();
    } else if (d.atStart) {
        // The start of the paragraph lies behind its properties, which must remain its first
        // child.
        TiXmlElement* after = Child(p, "pPr");
        TiXmlElement* first = after ? after->NextSiblingElement() : p->FirstChildElement();
        placed = first ? p->InsertBeforeChild(first, run)->ToElement() : p->InsertEndChild(run)->ToElement();
    } else {
        placed = p->InsertEndChild(run)->ToElement();
    }
    d.lastRun = placed;
}

// Text is typed run by run in the current format, and \r starts a new paragraph. Typing does not
// mark the document as changed; the callers do that with Touch.
void TypeInto(DocData& d, const std::wstring& text) {
    std::size_t s = 0;
    while (true) {
        std::size_t e = text.find(L'\r', s);
        std::wstring chunk = text.substr(s, e == std::wstring::npos ? std::wstring::npos : e - s);
        if (!chunk.empty())
            for (auto& r : MakeRuns(chunk, nullptr))
                InsertRun(d, r);
        if (e == std::wstring::npos) break;
        // A paragraph mark in the text.
        TiXmlElement* p = InsertionPara(d);
        // The new paragraph inherits the properties of the one it splits from, then takes the
        // alignment last set on the selection, if there is one.
        TiXmlElement fresh("w:p");
        if (TiXmlElement* pPr = Child(p, "pPr")) fresh.InsertEndChild(*pPr);
        TiXmlElement* np = d.body->InsertAfterChild(p, fresh)->ToElement();
        if (d.atStart && d.lastRun) {
            // Typing at the start: the rest of the paragraph moves on.
            for (TiXmlElement* c = d.lastRun->NextSiblingElement(); c;) {
                TiXmlElement* next = c->NextSiblingElement();
                np->InsertEndChild(*c);
                d.Remove(c);
                c = next;
            }
        }
        d.para = d.Track(np);
        d.lastRun = nullptr;
        if (!d.align.empty()) SetAlign(np, d.align);
        s = e + 1;
    }
}

// ---- objects ----------------------------------------------------------------------

class AppObj;
class DocObj;
using DocRef = _com_ptr_t<DocObj>;

// The application owns its open documents through docs, while each document points back with a
// plain pointer, so no cycle of references keeps them alive. The clipboard belongs here and not to
// a document, which allows copying from one document and pasting into another, even after the
// first was closed.
class AppObj final : public Word::_Application {
public:
    const wchar_t* TypeName() const override { return L"Application"; }
    bool Supports(const IID& iid) const override { return iid == Word::_Application::ClassUuid(); }
    ~AppObj() override;
    std::vector<DocRef> docs;
    // Not counted as a reference; Closed moves it to another document or to null when its target
    // goes away.
    DocObj* active = nullptr;
    bool visible = false, quit = false;
    long alerts = -1;
    int counter = 0;
    // The clipboard: copies of whole paragraphs and tables.
    std::vector<std::unique_ptr<TiXmlElement>> clip;
    void Alive() const {
        if (quit) Fail(E_FAIL, L"Word 已退出");
    }
    void Closed(DocObj* d);

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

// A document object outlives its closing as long as a client or a range still holds it. A null app
// marks it closed, and Alive, called before any member is used, turns that into an error.
class DocObj final : public Word::_Document {
public:
    const wchar_t* TypeName() const override { return L"Document"; }
    AppObj* app = nullptr;
    std::shared_ptr<DocData> data;
    std::wstring name, path;
    bool saved = true;
    void Alive() const {
        if (!app) Fail(E_FAIL, L"文档 " + name + L" 已关闭");
        app->Alive();
    }
    void SaveTo(const std::wstring& target);
    void Close() {
        if (!app) return;
        AppObj* a = app;
        // Clearing app first makes a second Close return at once. The extra reference is needed
        // because Closed erases the entry in docs, which may be the last one holding this object.
        app = nullptr;
        DocRef keep(this);
        a->Closed(this);
    }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

AppObj::~AppObj() {
    // Documents still held by clients must not keep a pointer to the destroyed application; with
    // app null they report that they are closed.
    for (auto& d : docs)
        d->app = nullptr;
}

void AppObj::Closed(DocObj* d) {
    if (active == d) active = nullptr;
    docs.erase(
        std::remove_if(docs.begin(), docs.end(), [&](const DocRef& x) { return x.GetInterfacePtr() == d; }),
        docs.end());
    // When the active document has been closed, the one opened last among the rest takes over.
    if (!active && !docs.empty()) active = docs.back();
}

// Objects that live inside a document hold it and check it is still open.
struct InDoc {
    // Holding the document by reference keeps its DocData alive for as long as the object exists,
    // even if the document is closed in between. D is called at the start of each member call, so
    // a closed document or an application that has quit is noticed before any element is used.
    DocRef doc;
    DocData& D() const {
        doc->Alive();
        return *doc->data;
    }
    void Touch() const { doc->saved = false; }
};

// The kind decides what a range refers to and how. Paragraph, cell and table ranges keep an
// element id, bookmark ranges keep a name that is looked up again at each use, and document and
// point ranges need neither. Tables.Add reads the number through the __Kind member.
enum RangeKind { kDoc, kPara, kCell, kBookmark, kPoint, kTable };

class RangeObj;
_variant_t MakeRange(const DocRef& doc, RangeKind kind, int id = 0, std::wstring bookmark = {});

// Only the first run found in the scope counts; blocks without runs are skipped. Fields the run
// does not set itself stay empty, and formats that come from styles are not followed.
RunFormat FirstRunFormat(const std::vector<TiXmlElement*>& scope) {
    RunFormat f;
    std::function<const TiXmlElement*(const TiXmlElement*)> firstRun = [&](const TiXmlElement* e) {
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (Local(c) == "r") return c;
            if (Local(c) == "pPr" || Local(c) == "tblPr" || Local(c) == "tcPr") continue;
            if (const TiXmlElement* r = firstRun(c)) return r;
        }
        return static_cast<const TiXmlElement*>(nullptr);
    };
    for (const TiXmlElement* b : scope) {
        const TiXmlElement* r = Local(b) == "r" ? b : firstRun(b);
        if (!r) continue;
        const TiXmlElement* pr = Child(r, "rPr");
        // Three outcomes are needed: no element means not set, an element without a value means
        // on, and an explicit value such as 0 means off.
        auto on = [&](const char* tag) -> std::optional<bool> {
            const TiXmlElement* e = pr ? Child(pr, tag) : nullptr;
            if (!e) return std::nullopt;
            std::string v = AttrStr(e, "val");
            return v.empty() || v == "1" || v == "true" || v == "on";
        };
        f.bold = on("b");
        f.italic = on("i");
        if (const TiXmlElement* sz = pr ? Child(pr, "sz") : nullptr)
            f.size = std::atof(AttrStr(sz, "val").c_str()) / 2;
        if (const TiXmlElement* fonts = pr ? Child(pr, "rFonts") : nullptr) {
            // The East Asian font is preferred, since a run often names a Chinese font there and a
            // Latin one beside it; the Latin name is used when the first is missing.
            std::string n = AttrStr(fonts, "eastAsia");
            if (n.empty()) n = AttrStr(fonts, "ascii");
            if (!n.empty()) f.font = n;
        }
        if (const TiXmlElement* c = pr ? Child(pr, "color") : nullptr) {
            unsigned long v = std::strtoul(AttrStr(c, "val").c_str(), nullptr, 16);
            f.color = static_cast<unsigned>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
        }
        break;
    }
    return f;
}

class FontObj final : public Word::Font, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Font"; }
    _com_ptr_t<Word::Range> range; // null: the selection's font
    // The scope is a function, not a list of elements, so the font follows the range as it is at
    // each call. When it is empty, the object stands for the format of text still to be typed.
    std::function<std::vector<TiXmlElement*>()> scope;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        RunFormat f;
        if (!put) {
            // The selection's format, or that of the range's first run.
            RunFormat cur = scope ? FirstRunFormat(scope()) : d.format;
            if (IS("Name")) return _variant_t(Utf8ToWide(cur.font.value_or("")).c_str());
            if (IS("Size")) return _variant_t(cur.size.value_or(10.5));
            // True is given as -1, the value automation uses for a true Boolean; on assignment any
            // non-zero number counts as true.
            if (IS("Bold")) return _variant_t(cur.bold.value_or(false) ? -1L : 0L);
            if (IS("Italic")) return _variant_t(cur.italic.value_or(false) ? -1L : 0L);
            if (IS("Color")) return _variant_t(static_cast<long>(cur.color.value_or(0)));
            Unknown(name);
        }
        if (IS("Name")) {
            std::wstring n = a.Text(0);
            if (n.empty()) Refuse(L"字体名称无效");
            f.font = WideToUtf8(n);
        } else if (IS("Size")) {
            double s = a.Double(0);
            // Writing the test as a negated range also refuses a value that is not a number, for
            // which each comparison is false.
            if (!(s >= 1 && s <= 1638)) Refuse(L"字号无效");
            f.size = s;
        } else if (IS("Bold")) {
            f.bold = a.Long(0) != 0;
        } else if (IS("Italic")) {
            f.italic = a.Long(0) != 0;
        } else if (IS("Color")) {
            long c = a.Long(0);
            if (c < 0 || c > 0xFFFFFF) Refuse(L"颜色值无效");
            f.color = static_cast<unsigned>(c);
        } else {
            Unknown(name);
        }
        // Without a scope the value goes into the format that InsertRun gives to later runs. No
        // existing text changes, so the document is not marked as changed either. The fields are
        // merged one by one to keep earlier settings, such as a size set before the font name.
        if (!scope) {
            if (f.font) d.format.font = f.font;
            if (f.size) d.format.size = f.size;
            if (f.bold) d.format.bold = f.bold;
            if (f.italic) d.format.italic = f.italic;
            if (f.color) d.format.color = f.color;
        } else {
            for (TiXmlElement* e : scope())
                ApplyFont(e, f);
            Touch();
        }
        return {};
    }
};

class TableObj;
_variant_t MakeTable(const DocRef& doc, TiXmlElement* tbl);

std::vector<TiXmlElement*> Children(TiXmlElement* e, const char* local) {
    std::vector<TiXmlElement*> out;
    // A null parent gives an empty list, so the result of a Child lookup can be passed straight in
    // without a test.
    for (TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
        if (Local(c) == local) out.push_back(c);
    return out;
}

class TablesObj final : public Word::Tables, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Tables"; }
    // The list is built anew for each call, so Count and Item see tables added or removed after
    // the collection was handed out.
    std::function<std::vector<TiXmlElement*>()> list;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        if (put) Unknown(name);
        if (IS("Count")) return _variant_t(static_cast<long>(list().size()));
        if (IS("Item")) {
            auto all = list();
            long i = a.Long(0);
            if (i < 1 || i > static_cast<long>(all.size()))
                Fail(DISP_E_BADINDEX, L"表格序号 " + std::to_wstring(i) + L" 超出范围");
            return MakeTable(doc, all[i - 1]);
        }
        if (IS("Add")) {
            // Argument 0 is the range that says where the table goes, so rows and columns are
            // arguments 1 and 2.
            long rows = a.Long(1), cols = a.Long(2);
            if (rows < 1 || rows > 32767 || cols < 1 || cols > 63) Refuse(L"表格的行数或列数无效");
            TiXmlElement* at = nullptr; // the paragraph the table goes beside
            auto* r = dynamic_cast<AutomationObject*>(ObjectOf(a[0]));
            if (!r) Fail(DISP_E_TYPEMISMATCH, L"Tables.Add 需要一个区域");
            // The range is asked through its internal members because RangeObj is defined further
            // down. The point and document kinds both mean the insertion paragraph, which lies
            // directly in the body, as the insert calls below require.
            _variant_t kind = r->Get(L"__Kind");
            if (static_cast<long>(kind) == kPoint || static_cast<long>(kind) == kDoc)
                at = InsertionPara(d);
            else if (static_cast<long>(kind) == kPara)
                at = d.Get(static_cast<long>(r->Get(L"__Id")));
            else
                NotModelled(L"在这种区域上插入表格");
            TiXmlElement tbl("w:tbl");
            TiXmlElement* pr = AddEl(&tbl, "w:tblPr");
            TiXmlElement* w = AddEl(pr, "w:tblW");
            w->SetAttribute("w:w", 0);
            w->SetAttribute("w:type", "auto");
            TiXmlElement* borders = AddEl(pr, "w:tblBorders");
            for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
                TiXmlElement* b = AddEl(borders, side);
                b->SetAttribute("w:val", "single");
                b->SetAttribute("w:sz", 4);
                b->SetAttribute("w:space", 0);
                b->SetAttribute("w:color", "auto");
            }
            TiXmlElement* grid = AddEl(&tbl, "w:tblGrid");
            // Whole twips are used and the remainder is dropped: four columns get 8306 / 4 = 2076
            // each. The same width goes into the grid and into the cells, so the two agree.
            int width = kTextWidth / static_cast<int>(cols);
            for (long c = 0; c < cols; ++c)
                AddEl(grid, "w:gridCol")->SetAttribute("w:w", width);
            for (long rr = 0; rr < rows; ++rr) {
                TiXmlElement* tr = AddEl(&tbl, "w:tr");
                for (long c = 0; c < cols; ++c) {
                    TiXmlElement* tc = AddEl(tr, "w:tc");
                    TiXmlElement* w2 = AddEl(AddEl(tc, "w:tcPr"), "w:tcW");
                    w2->SetAttribute("w:w", width);
                    w2->SetAttribute("w:type", "dxa");
                    AddEl(tc, "w:p");
                }
            }
            TiXmlElement* placed;
            // An empty paragraph stays below the table, and text typed there follows it. A
            // paragraph with runs keeps its place above the table and a new one is added below,
            // which also takes the insertion point, so a table is not left without a paragraph
            // after it.
            bool empty = Children(at, "r").empty();
            if (empty) {
                placed = d.body->InsertBeforeChild(at, tbl)->ToElement();
            } else {
                placed = d.body->InsertAfterChild(at, tbl)->ToElement();
                TiXmlElement* p = d.body->InsertAfterChild(placed, TiXmlElement("w:p"))->ToElement();
                d.para = d.Track(p);
                d.lastRun = nullptr;
                d.atStart = false;
            }
            Touch();
            return MakeTable(doc, placed);
        }
        Unknown(name);
    }
};

class CellObj final : public Word::Cell, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Cell"; }
    int id = 0;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        TiXmlElement* tc = d.Get(id);
        // The cell is looked up by id for each call, and its row is taken from the tree, so the
        // object stays right when rows or cells before it come or go.
        TiXmlElement* tr = tc->Parent()->ToElement();
        if (IS("Width")) {
            TiXmlElement* pr = Child(tc, "tcPr");
            if (!put) {
                TiXmlElement* w = pr ? Child(pr, "tcW") : nullptr;
                return _variant_t(w ? std::atof(AttrStr(w, "w").c_str()) / 20.0 : 0.0);
            }
            double pts = a.Double(0);
            if (!(pts > 0 && pts < 1584)) Refuse(L"单元格宽度无效");
            // Cell properties have to come before the cell's paragraphs, hence AddFirst. Widths
            // are stored in twips, 20 to a point: 72 points become 1440.
            if (!pr) pr = AddFirst(tc, "w:tcPr");
            TiXmlElement* w = Child(pr, "tcW");
            if (!w) w = AddEl(pr, "w:tcW");
            w->SetAttribute("w:w", static_cast<int>(pts * 20));
            w->SetAttribute("w:type", "dxa");
            Touch();
            return {};
        }
        if (put) Unknown(name);
        if (IS("Range")) return MakeRange(doc, kCell, id);
        if (IS("RowIndex")) {
            auto rows = Children(tr->Parent()->ToElement(), "tr");
            return _variant_t(static_cast<long>(std::find(rows.begin(), rows.end(), tr) - rows.begin() + 1));
        }
        if (IS("ColumnIndex")) {
            // The column index counts cells in the row, not grid columns, so a merged cell that
            // spans two columns counts once.
            auto cells = Children(tr, "tc");
            return _variant_t(
                static_cast<long>(std::find(cells.begin(), cells.end(), tc) - cells.begin() + 1));
        }
        if (IS("Merge")) {
            auto* other = dynamic_cast<CellObj*>(ObjectOf(a[0]));
            if (!other || other->doc.GetInterfacePtr() != doc.GetInterfacePtr())
                Fail(DISP_E_TYPEMISMATCH, L"Merge 需要同一文档的单元格");
            TiXmlElement* tc2 = d.Get(other->id);
            if (tc2 == tc) return {};
            if (tc2->Parent() != tr) NotModelled(L"跨行合并单元格");
            auto cells = Children(tr, "tc");
            auto i1 = std::find(cells.begin(), cells.end(), tc) - cells.begin();
            auto i2 = std::find(cells.begin(), cells.end(), tc2) - cells.begin();
            // The left cell survives whichever of the two the call was made on, and the cells
            // between them are merged as well.
            TiXmlElement* keep = i1 < i2 ? tc : tc2;
            long lo = std::min(i1, i2), hi = std::max(i1, i2);
            auto span = [](TiXmlElement* c) {
                TiXmlElement* pr = Child(c, "tcPr");
                TiXmlElement* g = pr ? Child(pr, "gridSpan") : nullptr;
                return g ? std::max(1, AttrInt(g, "val")) : 1;
            };
            int total = 0, width = 0;
            std::wstring text = CellText(keep);
            // Spans, widths and texts are gathered before any cell is removed, since removal frees
            // the elements. Two plain cells of width 2076 give a span of 2 and a width of 4152.
            // Empty cells add no paragraph to the text.
            for (long i = lo; i <= hi; ++i) {
                total += span(cells[i]);
                TiXmlElement* pr = Child(cells[i], "tcPr");
                TiXmlElement* w = pr ? Child(pr, "tcW") : nullptr;
                if (w) width += AttrInt(w, "w");
                if (i != std::distance(cells.begin(), std::find(cells.begin(), cells.end(), keep))) {
                    std::wstring t = CellText(cells[i]);
                    if (!t.empty()) text += L"\r" + t; // merged contents follow each other
                }
            }
            for (long i = lo; i <= hi; ++i)
                if (cells[i] != keep) d.Remove(cells[i]);
            TiXmlElement* pr = Child(keep, "tcPr");
            if (!pr) pr = AddFirst(keep, "w:tcPr");
            if (TiXmlElement* g = Child(pr, "gridSpan")) pr->RemoveChild(g);
            TiXmlElement g("w:gridSpan");
            g.SetAttribute("w:val", total);
            TiXmlElement* w = Child(pr, "tcW");
            if (w && width) w->SetAttribute("w:w", width);
            // The schema places gridSpan behind tcW, so it is inserted there when a width exists.
            if (w)
                pr->InsertAfterChild(w, g);
            else
                pr->InsertEndChild(g);
            SetCellText(d, keep, text);
            // If this object's own cell was the one removed, it now refers to the surviving cell,
            // so the caller can go on using it after the merge.
            if (keep != tc) id = d.Track(keep);
            Touch();
            return {};
        }
        Unknown(name);
    }
};

_variant_t MakeCell(const DocRef& doc, TiXmlElement* tc) {
    // The false argument makes the smart pointer take over the reference the new object already
    // has, instead of adding a second one that nobody would release. The same form is used
    // wherever an object is made here.
    _com_ptr_t<CellObj> c(new CellObj, false);
    c->doc = doc;
    c->id = doc->data->Track(tc);
    return ObjectValue(c);
}

// Rows, Columns, a row's Cells: one collection class over a list.
class ListObj final : public Word::Rows, public InDoc {
public:
    const wchar_t* TypeName() const override { return kind; }
    const wchar_t* kind = L"Rows";
    // The meaning of row depends on kind: a row number for Row and Cells, a column number for
    // Column, both from 1. It is a position and not an id, so after a row above is removed the
    // same object refers to the row that moved up.
    int table = 0, row = 0; // the table; the row of a Cells collection

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

class TableObj;
class TableBordersObj final : public AutomationObject, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Borders"; }
    _com_ptr_t<TableObj> table;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

class TableObj final : public Word::Table, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Table"; }
    int id = 0;
    friend class TableBordersObj;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        TiXmlElement* tbl = d.Get(id);
        auto list = [&](const wchar_t* kind) {
            _com_ptr_t<ListObj> l(new ListObj, false);
            l->doc = doc;
            l->kind = kind;
            l->table = id;
            return ObjectValue(l);
        };
        if (IS("Borders") && !put) {
            // Borders.Enable (and the line styles) through the table.
            _com_ptr_t<TableBordersObj> b(new TableBordersObj, false);
            b->doc = doc;
            // The counted pointer keeps the table object alive while a client holds just its
            // Borders.
            b->table = _com_ptr_t<TableObj>(this);
            return ObjectValue(b);
        }
        if (put) {
            if (IS("BordersEnable")) {
                bool on = a.Long(0) != 0;
                TiXmlElement* pr = Child(tbl, "tblPr");
                if (!pr) pr = AddFirst(tbl, "w:tblPr");
                TiXmlElement* b = Child(pr, "tblBorders");
                if (!b) b = AddEl(pr, "w:tblBorders");
                // The sides are rebuilt from nothing, so styles and colours set before are lost.
                // Switching off writes nil for each side, an explicit no border, and does not
                // simply leave the element out.
                b->Clear();
                for (const char* side :
                     {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
                    TiXmlElement* e = AddEl(b, side);
                    e->SetAttribute("w:val", on ? "single" : "nil");
                    if (on) {
                        e->SetAttribute("w:sz", 4);
                        e->SetAttribute("w:space", 0);
                        e->SetAttribute("w:color", "auto");
                    }
                }
                Touch();
                return {};
            }
            Unknown(name);
        }
        if (IS("Rows")) return list(L"Rows");
        if (IS("Columns")) return list(L"Columns");
        if (IS("Range")) return MakeRange(doc, kTable, id);
        if (IS("Uniform")) {
            // A table is uniform when its rows have equally many cells and none of them is merged.
            // Counting alone would not do: two rows of two cells with one merged cell in each have
            // the same count but are still not a plain grid.
            std::size_t n = 0;
            bool uniform = true;
            for (TiXmlElement* tr : Children(tbl, "tr")) {
                auto cells = Children(tr, "tc");
                if (n && cells.size() != n) uniform = false;
                n = cells.size();
                for (TiXmlElement* tc : cells)
                    if (TiXmlElement* pr = Child(tc, "tcPr"))
                        if (Child(pr, "gridSpan") || Child(pr, "vMerge")) uniform = false;
            }
            return _variant_t(uniform);
        }
        if (IS("Cell")) {
            long r = a.Long(0), c = a.Long(1);
            auto rows = Children(tbl, "tr");
            if (r < 1 || r > static_cast<long>(rows.size()))
                Refuse(L"表格没有第 " + std::to_wstring(r) + L" 行");
            auto cells = Children(rows[r - 1], "tc");
            if (c < 1 || c > static_cast<long>(cells.size()))
                Refuse(L"表格第 " + std::to_wstring(r) + L" 行没有第 " + std::to_wstring(c) + L" 个单元格");
            return MakeCell(doc, cells[c - 1]);
        }
        if (IS("Delete")) {
            // The id dies with the element, so another call on this object fails in Get, as does
            // one on an object for a cell that was inside the table.
            d.Remove(tbl);
            Touch();
            return {};
        }
        if (IS("Select")) {
            SelectBlocks(d, {tbl});
            return {};
        }
        Unknown(name);
    }
};

_variant_t ListObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    DocData& d = D();
    TiXmlElement* tbl = d.Get(table);
    auto rows = Children(tbl, "tr");
    bool isRows = SameName(kind, L"Rows"), isCols = SameName(kind, L"Columns");
    // The grid says how many columns there are. A table without one falls back on its longest row.
    std::size_t cols = Children(Child(tbl, "tblGrid"), "gridCol").size();
    if (isCols && !cols)
        for (TiXmlElement* tr : rows)
            cols = std::max(cols, Children(tr, "tc").size());
    auto count = [&]() -> long {
        if (isRows) return static_cast<long>(rows.size());
        if (isCols) return static_cast<long>(cols);
        // For a row or its cells the stored position is checked each time, because rows may have
        // been removed since the object was made.
        if (row < 1 || row > static_cast<long>(rows.size())) Fail(E_FAIL, L"对象已被删除");
        return static_cast<long>(Children(rows[row - 1], "tc").size());
    };
    if (IS("Count") && !put) return _variant_t(count());
    if (isCols && IS("SetWidth")) NotModelled(L"Columns.SetWidth");
    if (IS("Item") && !put) {
        long i = a.Long(0);
        if (i < 1 || i > count())
            Fail(DISP_E_BADINDEX, std::wstring(kind) + L" 序号 " + std::to_wstring(i) + L" 超出范围");
        if (isRows) {
            _com_ptr_t<ListObj> l(new ListObj, false);
            l->doc = doc;
            l->kind = L"Row";
            l->table = table;
            l->row = static_cast<int>(i);
            return ObjectValue(l);
        }
        if (isCols) {
            _com_ptr_t<ListObj> l(new ListObj, false);
            l->doc = doc;
            l->kind = L"Column";
            l->table = table;
            l->row = static_cast<int>(i);
            return ObjectValue(l);
        }
        return MakeCell(doc, Children(rows[row - 1], "tc")[i - 1]);
    }
    // A single row: its cells and height; a single column: its width.
    if (SameName(kind, L"Row")) {
        if (IS("Cells") && !put) {
            _com_ptr_t<ListObj> l(new ListObj, false);
            l->doc = doc;
            l->kind = L"Cells";
            l->table = table;
            l->row = row;
            return ObjectValue(l);
        }
        if (IS("Height") && put) {
            double pts = a.Double(0);
            if (!(pts >= 0 && pts < 1584)) Refuse(L"行高无效");
            TiXmlElement* tr = rows.at(row - 1);
            TiXmlElement* pr = Child(tr, "trPr");
            if (!pr) {
                // Row properties go before the first cell, where the schema expects them. The
                // height is in twips and marked exact, so the row does not grow with its text: 20
                // points become 400.
                TiXmlElement* firstCell = Child(tr, "tc");
                pr = firstCell ? tr->InsertBeforeChild(firstCell, TiXmlElement("w:trPr"))->ToElement()
                               : AddEl(tr, "w:trPr");
            }
            TiXmlElement* h = Child(pr, "trHeight");
            if (!h) h = AddEl(pr, "w:trHeight");
            h->SetAttribute("w:val", static_cast<int>(pts * 20));
            h->SetAttribute("w:hRule", "exact");
            Touch();
            return {};
        }
        if (IS("Index") && !put) return _variant_t(static_cast<long>(row));
    }
    if (SameName(kind, L"Column") && IS("Width")) {
        TiXmlElement* grid = Child(tbl, "tblGrid");
        auto gcols = Children(grid, "gridCol");
        if (!put) {
            return _variant_t(row <= static_cast<int>(gcols.size())
                                  ? std::atof(AttrStr(gcols[row - 1], "w").c_str()) / 20.0
                                  : 0.0);
        }
        double pts = a.Double(0);
        if (!(pts > 0 && pts < 1584)) Refuse(L"列宽无效");
        int tw = static_cast<int>(pts * 20);
        // The width is written to the grid and to the cell at that position in each row, so the
        // two keep agreeing. Rows with fewer cells are skipped.
        if (row <= static_cast<int>(gcols.size())) gcols[row - 1]->SetAttribute("w:w", tw);
        for (TiXmlElement* tr : rows) {
            auto cells = Children(tr, "tc");
            if (row > static_cast<int>(cells.size())) continue;
            TiXmlElement* pr = Child(cells[row - 1], "tcPr");
            if (!pr) pr = AddFirst(cells[row - 1], "w:tcPr");
            TiXmlElement* w = Child(pr, "tcW");
            if (!w) w = AddEl(pr, "w:tcW");
            w->SetAttribute("w:w", tw);
            w->SetAttribute("w:type", "dxa");
        }
        Touch();
        return {};
    }
    if (SameName(kind, L"Cells") && IS("Merge") && !put) {
        auto cells = Children(rows.at(row - 1), "tc");
        if (cells.size() < 2) return {};
        _variant_t first = MakeCell(doc, cells.front());
        _variant_t last = MakeCell(doc, cells.back());
        // The first cell is merged with the last through the Merge member of Cell, which takes in
        // everything between them, so the whole row becomes one cell. A row with a single cell has
        // nothing to merge and was left alone above.
        platform::office::Invoke(first.pdispVal, L"Merge", DISPATCH_METHOD, {last});
        return {};
    }
    Unknown(name);
}

_variant_t TableBordersObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    // The result is not needed; the call checks that the document is still open.
    D();
    if (IS("Enable") || IS("InsideLineStyle") || IS("OutsideLineStyle")) {
        if (!put) {
            TiXmlElement* tbl = table->doc->data->Get(table->id);
            TiXmlElement* pr = Child(tbl, "tblPr");
            TiXmlElement* b = pr ? Child(pr, "tblBorders") : nullptr;
            TiXmlElement* top = b ? Child(b, "top") : nullptr;
            // The top border is read as a sign for the whole table, which matches the setter, as
            // that writes the six sides alike. A table without border elements of its own reads as
            // 0.
            return _variant_t(top && AttrStr(top, "val") != "nil" && AttrStr(top, "val") != "none" ? 1L : 0L);
        }
        long v = a.Long(0);
        // Both 1 and -1 mean on, since a Boolean true arrives as -1. Other line styles are
        // refused, not drawn as a single line.
        if (v != 0 && v != 1 && v != -1) NotModelled(L"线型 " + std::to_wstring(v));
        table->Invoke(L"BordersEnable", DISPATCH_PROPERTYPUT, Args{_variant_t(v != 0 ? 1L : 0L)});
        return {};
    }
    Unknown(name);
}

_variant_t MakeTable(const DocRef& doc, TiXmlElement* tbl) {
    _com_ptr_t<TableObj> t(new TableObj, false);
    t->doc = doc;
    t->id = doc->data->Track(tbl);
    return ObjectValue(t);
}

class RangeObj final : public Word::Range, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Range"; }
    RangeKind kind = kDoc;
    int id = 0;
    std::wstring bookmark;

    // The elements a range covers right now. For the document that is the body without its section
    // properties, which therefore survive a delete or a replacement of the content. The insertion
    // point covers nothing, so loops over its scope do no work.
    std::vector<TiXmlElement*> Scope(DocData& d) const {
        switch (kind) {
        case kDoc: {
            std::vector<TiXmlElement*> out;
            for (TiXmlElement* e = d.body->FirstChildElement(); e; e = e->NextSiblingElement())
                if (Local(e) != "sectPr") out.push_back(e);
            return out;
        }
        case kPara:
        case kCell:
        case kTable:
            return {d.Get(id)};
        case kBookmark:
            return BookmarkBlocks(d, bookmark);
        case kPoint:
            return {};
        }
        return {};
    }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        if (IS("__Kind")) return _variant_t(static_cast<long>(kind));
        if (IS("__Id")) return _variant_t(static_cast<long>(id));
        if (IS("Text")) {
            if (!put) {
                switch (kind) {
                case kCell:
                    // The cell's end mark is added here because CellText leaves it out;
                    // SetCellText strips it again when such text is written to another cell.
                    return _variant_t((CellText(d.Get(id)) + L"\r\a").c_str());
                case kPoint:
                    return _variant_t(L"");
                default: {
                    std::wstring t;
                    for (TiXmlElement* b : Scope(d))
                        t += BlockText(b);
                    return _variant_t(t.c_str());
                }
                }
            }
            // In a property assignment the new value is the last argument.
            std::wstring text = a.Text(a.size() - 1);
            Touch();
            switch (kind) {
            case kCell:
                SetCellText(d, d.Get(id), text);
                return {};
            case kPara:
                SetParaText(d, d.Get(id), text);
                return {};
            case kPoint:
                TypeInto(d, text);
                return {};
            case kTable:
                NotModelled(L"给整个表格区域写文字");
            case kDoc:
            case kBookmark: {
                // A bookmark within one cell: its text is the cell's.
                if (TiXmlElement* tc = kind == kBookmark ? BookmarkCell(d, bookmark) : nullptr) {
                    SetCellText(d, tc, text);
                    return {};
                }
                auto blocks = Scope(d);
                TiXmlElement* first = nullptr;
                // The first paragraph in the scope is kept to carry the format and bookmarks, and
                // the other blocks, tables included, are removed. The check for a missing
                // paragraph comes before the removal, so a refused call loses no content.
                for (TiXmlElement* b : blocks)
                    if (Local(b) == "p") {
                        first = b;
                        break;
                    }
                if (!first) NotModelled(L"给不含段落的区域写文字");
                for (TiXmlElement* b : blocks)
                    if (b != first) d.Remove(b);
                std::wstring t = text;
                // One closing \r belongs to the paragraph itself: A\r is a single paragraph and
                // not one followed by an empty one.
                if (!t.empty() && t.back() == L'\r') t.pop_back();
                std::size_t cr = t.find(L'\r');
                SetParaText(d, first, t.substr(0, cr));
                if (cr != std::wstring::npos) {
                    // Further paragraphs follow the first, in its format.
                    TiXmlElement* prev = first;
                    std::wstring rest = t.substr(cr + 1);
                    // For A\rB\rC the first paragraph takes A and rest is B\rC; the loop adds B,
                    // cuts rest to C, adds C and stops as no \r is left. Moving prev on keeps the
                    // new paragraphs in that order.
                    while (true) {
                        std::size_t e = rest.find(L'\r');
                        TiXmlElement* p = d.body->InsertAfterChild(prev, TiXmlElement("w:p"))->ToElement();
                        if (TiXmlElement* pPr = Child(first, "pPr")) p->InsertEndChild(*pPr);
                        SetParaText(d, p, rest.substr(0, e));
                        prev = p;
                        if (e == std::wstring::npos) break;
                        rest = rest.substr(e + 1);
                    }
                }
                return {};
            }
            }
        }
        if (IS("Alignment") && put) {
            std::string jc = AlignName(a.Long(0));
            // At the insertion point the alignment is also remembered, so paragraphs started later
            // by typing take it on. The loop below does nothing in that case.
            if (kind == kPoint) {
                d.align = jc;
                SetAlign(InsertionPara(d), jc);
            }
            for (TiXmlElement* b : Scope(d)) {
                if (Local(b) == "p")
                    SetAlign(b, jc);
                else
                    for (TiXmlElement* p : Children(b, "p"))
                        SetAlign(p, jc);
            }
            Touch();
            return {};
        }
        if (put) Unknown(name);
        if (IS("Font")) {
            _com_ptr_t<FontObj> f(new FontObj, false);
            f->doc = doc;
            if (kind != kPoint) {
                // The font holds this range by reference and asks for its scope at each call, so
                // it remains usable after the client has let go of the range.
                _com_ptr_t<RangeObj> self(this);
                f->scope = [self]() { return self->Scope(*self->doc->data); };
            }
            return ObjectValue(f);
        }
        if (IS("Tables")) {
            _com_ptr_t<TablesObj> t(new TablesObj, false);
            t->doc = doc;
            _com_ptr_t<RangeObj> self(this);
            t->list = [self]() {
                std::vector<TiXmlElement*> out;
                DocData& dd = *self->doc->data;
                if (self->kind == kCell) {
                    TiXmlElement* tc = dd.Get(self->id);
                    // The table is the cell's grandparent: cell, row, table. The loop runs once,
                    // for that one table.
                    for (TiXmlElement* e = tc->Parent()->Parent()->ToElement(); e; e = nullptr)
                        out.push_back(e);
                    return out;
                }
                for (TiXmlElement* b : self->Scope(dd))
                    if (Local(b) == "tbl") out.push_back(b);
                return out;
            };
            return ObjectValue(t);
        }
        // Returning the range itself saves a separate object, as the alignment is the one
        // paragraph property modelled.
        if (IS("ParagraphFormat")) return ObjectValue(this); // Alignment is answered here
        if (IS("Delete")) {
            switch (kind) {
            case kCell:
                SetCellText(d, d.Get(id), L"");
                break;
            case kPoint:
                NotModelled(L"在插入点删除字符");
            default: {
                for (TiXmlElement* b : Scope(d))
                    d.Remove(b);
                // The insertion paragraph may be among the removed blocks, so its place is given
                // up; the next typing finds or makes a paragraph at the end.
                d.para = 0;
                d.lastRun = nullptr;
            }
            }
            Touch();
            return {};
        }
        if (IS("InsertAfter")) {
            std::wstring text = a.Text(0);
            if (kind == kPoint || kind == kDoc) {
                if (kind == kDoc) {
                    // Giving up the insertion point first makes TypeInto start at the end of the
                    // last paragraph, wherever the selection was before.
                    d.para = 0;
                    d.atStart = false;
                    d.lastRun = nullptr;
                }
                TypeInto(d, text);
            } else if (kind == kPara) {
                for (auto& r : MakeRuns(text, nullptr))
                    d.Get(id)->InsertEndChild(r);
            } else if (kind == kCell) {
                // The cell's text is read, extended and written back, so \r in the new text starts
                // a paragraph in the cell, and runs after the first take on the first run's
                // format.
                SetCellText(d, d.Get(id), CellText(d.Get(id)) + text);
            } else {
                NotModelled(L"在这种区域后插入文字");
            }
            Touch();
            return {};
        }
        if (IS("Select")) {
            if (kind == kCell || kind == kPoint) NotModelled(L"选择单元格或插入点");
            // A bookmark inside one table selects the cells it covers.
            if (kind == kBookmark && SelectBookmarkCells(d, bookmark)) return {};
            SelectBlocks(d, Scope(d));
            return {};
        }
        if (IS("Copy") || IS("Cut") || IS("Paste")) NotModelled(L"Range." + std::wstring(name));
        Unknown(name);
    }
};

_variant_t MakeRange(const DocRef& doc, RangeKind kind, int id, std::wstring bookmark) {
    _com_ptr_t<RangeObj> r(new RangeObj, false);
    r->doc = doc;
    r->kind = kind;
    r->id = id;
    r->bookmark = std::move(bookmark);
    return ObjectValue(r);
}

// The paragraphs of the body (those inside tables are not counted).
class ParagraphsObj final : public AutomationObject, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Paragraphs"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        auto paras = Children(d.body, "p");
        if (put) Unknown(name);
        if (IS("Count")) return _variant_t(static_cast<long>(paras.size()));
        if (IS("Item")) {
            long i = a.Long(0);
            if (i < 1 || i > static_cast<long>(paras.size())) Fail(DISP_E_BADINDEX, L"段落序号超出范围");
            return MakeRange(doc, kPara, d.Track(paras[i - 1]));
        }
        Unknown(name);
    }
};

// The cells of a selection, row by row.
class SelCellsObj final : public AutomationObject, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Cells"; }
    // A copy of the ids taken when the collection was made: selecting something else later does
    // not change it, while a cell that has since been removed makes Item fail.
    std::vector<int> cells;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        if (put) Unknown(name);
        if (IS("Count")) return _variant_t(static_cast<long>(cells.size()));
        if (IS("Item")) {
            long i = a.Long(0);
            if (i < 1 || i > static_cast<long>(cells.size())) Fail(DISP_E_BADINDEX, L"单元格序号超出范围");
            return MakeCell(doc, d.Get(cells[i - 1]));
        }
        Unknown(name);
    }
};

// The object has no state of its own. The insertion point, the typing format and the selected
// blocks or cells live in DocData, so two Selection objects of one document always show the same
// selection.
class SelectionObj final : public Word::Selection, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Selection"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        if (put) {
            if (IS("Text")) {
                Collapse(d);
                TypeInto(d, a.Text(0));
                Touch();
                return {};
            }
            Unknown(name);
        }
        if (IS("TypeText") || IS("TypeParagraph")) {
            Collapse(d);
            // A paragraph mark is typed as \r, so TypeParagraph splits and formats paragraphs in
            // the same way as text that contains one.
            TypeInto(d, IS("TypeText") ? a.Text(0) : std::wstring(L"\r"));
            Touch();
            return {};
        }
        if (IS("InsertBreak")) {
            long type = a.Long(0, Word::wdPageBreak);
            TiXmlElement run("w:r");
            TiXmlElement* br = AddEl(&run, "w:br");
            // A w:br without a type is a line break, so only the page break needs the attribute.
            // An unsupported type is refused before the selection is collapsed.
            if (type == Word::wdPageBreak)
                br->SetAttribute("w:type", "page");
            else if (type != Word::wdLineBreak)
                NotModelled(L"分隔符类型 " + std::to_wstring(type));
            Collapse(d);
            InsertRun(d, run);
            Touch();
            return {};
        }
        if (IS("EndKey") || IS("HomeKey")) {
            long unit = a.Long(0, Word::wdLine);
            if (a.Long(1, Word::wdMove) != Word::wdMove) NotModelled(L"扩展选择");
            if (unit != Word::wdStory) NotModelled(L"按此单位移动插入点");
            Collapse(d);
            if (IS("EndKey")) {
                // Clearing para makes InsertionPara choose the end of the document, adding a
                // paragraph if the body ends in a table.
                d.para = 0;
                InsertionPara(d);
                d.atStart = false;
            } else {
                // The document may begin with a table or hold no paragraph at all, so one is put
                // in front to type into.
                TiXmlElement* first = d.body->FirstChildElement();
                if (!first || Local(first) != "p")
                    first = first ? d.body->InsertBeforeChild(first, TiXmlElement("w:p"))->ToElement()
                                  : AddEl(d.body, "w:p");
                d.para = d.Track(first);
                d.atStart = true;
            }
            d.lastRun = nullptr;
            return _variant_t(0L);
        }
        if ((IS("Copy") || IS("Cut")) && !d.selectedCells.empty()) {
            // Cells: a table of them; a cut empties them.
            auto& clip = doc->app->clip;
            clip.clear();
            clip.push_back(SelectedCellsTable(d));
            if (IS("Cut")) {
                // Only the text goes; the cells stay, and the selection with them, so a following
                // Paste fills the same cells.
                for (int id : d.selectedCells) SetCellText(d, d.Get(id), L"");
                Touch();
            }
            return {};
        }
        if (IS("Copy") || IS("Cut")) {
            auto blocks = SelectedBlocks(d);
            if (blocks.empty()) Refuse(L"没有选中可复制的段落或表格");
            auto& clip = doc->app->clip;
            clip.clear();
            // Clone gives a detached copy that the clipboard owns, so it does not change or vanish
            // with the original block.
            for (TiXmlElement* b : blocks)
                clip.emplace_back(b->Clone()->ToElement());
            if (IS("Cut")) {
                // The block after the selection is noted before the removal, because the last
                // selected block is freed by it. Typing then goes to the start of that paragraph,
                // or to the end of the document if no paragraph follows.
                TiXmlElement* after = blocks.back()->NextSiblingElement();
                for (TiXmlElement* b : blocks)
                    d.Remove(b);
                Collapse(d);
                d.para = after && Local(after) == "p" ? d.Track(after) : 0;
                d.atStart = true;
                d.lastRun = nullptr;
                Touch();
            }
            return {};
        }
        if (IS("Paste")) {
            auto& clip = doc->app->clip;
            if (clip.empty()) Refuse(L"剪贴板是空的");
            // Selected cells take the pasted text one by one; the block code below would insert a
            // whole new table instead.
            if (!d.selectedCells.empty()) {
                PasteIntoCells(d, clip);
                Collapse(d);
                d.para = 0;
                d.lastRun = nullptr;
                Touch();
                return {};
            }
            auto blocks = SelectedBlocks(d);
            TiXmlElement* before = nullptr; // paste before this block; null: at the end
            if (!blocks.empty()) {
                before = blocks.front();
            } else {
                TiXmlElement* p = InsertionPara(d);
                // An empty paragraph at the insertion point stays below the pasted blocks, and one
                // with text stays above them.
                before = Children(p, "r").empty() ? p : p->NextSiblingElement();
            }
            if (!before) before = d.SectPr();
            // Bookmark ids are the document's own: a pasted bookmark whose
            // id is taken gets a free one, so each end pairs with its start.
            std::set<int> taken;
            // The ids in use are gathered before the clipboard goes in, so the pasted marks do not
            // count as taken by themselves. After a cut the ids have left the document with the
            // blocks and are free again.
            std::function<void(TiXmlElement*)> collect = [&](TiXmlElement* e) {
                for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    if (Local(c) == "bookmarkStart" || Local(c) == "bookmarkEnd") taken.insert(AttrInt(c, "id"));
                    collect(c);
                }
            };
            collect(d.body);
            std::map<int, int> moved;
            std::function<void(TiXmlElement*)> renumber = [&](TiXmlElement* e) {
                for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    if (Local(c) == "bookmarkStart" || Local(c) == "bookmarkEnd") {
                        const int id = AttrInt(c, "id");
                        auto it = moved.find(id);
                        if (it == moved.end() && taken.count(id) != 0) {
                            // If the document uses the ids 0 and 1 and the pasted bookmark has 1,
                            // its start gets 2 and the map remembers 1 as 2. The end, also 1, is
                            // then found in the map and gets 2 as well.
                            int fresh = *taken.rbegin() + 1;
                            it = moved.emplace(id, fresh).first;
                            taken.insert(fresh);
                        }
                        if (it != moved.end()) c->SetAttribute("w:id", it->second);
                    }
                    renumber(c);
                }
            };
            std::vector<TiXmlElement*> pasted;
            TiXmlElement* last = nullptr;
            for (const auto& c : clip) {
                // Inserting before one fixed block keeps the clipboard's order. Renumbering works
                // on these inserted copies, so the clipboard keeps its own ids and can be pasted
                // again.
                last = before ? d.body->InsertBeforeChild(before, *c)->ToElement()
                              : d.body->InsertEndChild(*c)->ToElement();
                pasted.push_back(last);
            }
            for (TiXmlElement* e : pasted) renumber(e);
            // The replaced blocks go last, since the first of them marks the place where the new
            // ones were inserted.
            for (TiXmlElement* b : blocks)
                d.Remove(b);
            Collapse(d);
            // This is looked up after the removal, so it cannot be one of the replaced blocks. If
            // a table or the section properties follow, the insertion point falls back to the end
            // of the document.
            TiXmlElement* next = last ? last->NextSiblingElement() : nullptr;
            d.para = next && Local(next) == "p" ? d.Track(next) : 0;
            d.atStart = true;
            d.lastRun = nullptr;
            Touch();
            return {};
        }
        if (IS("Range")) return MakeRange(doc, kPoint);
        if (IS("Font")) {
            _com_ptr_t<FontObj> f(new FontObj, false);
            f->doc = doc;
            // The scope is left empty on purpose: this is the font of the typing position, kept in
            // DocData.
            return ObjectValue(f);
        }
        if (IS("ParagraphFormat")) return MakeRange(doc, kPoint);
        if (IS("Tables")) {
            _com_ptr_t<TablesObj> t(new TablesObj, false);
            t->doc = doc;
            DocRef self = doc;
            t->list = [self]() {
                std::vector<TiXmlElement*> out;
                DocData& dd = *self->data;
                if (!dd.selectedCells.empty()) {
                    // Selected cells lie in one table, so the first cell is enough to find it.
                    if (TiXmlElement* tbl = Ancestor(dd.Get(dd.selectedCells.front()), "tbl"))
                        out.push_back(tbl);
                    return out;
                }
                for (TiXmlElement* b : SelectedBlocks(dd))
                    if (Local(b) == "tbl") out.push_back(b);
                return out;
            };
            return ObjectValue(t);
        }
        if (IS("Text")) {
            std::wstring t;
            for (TiXmlElement* b : SelectedBlocks(d))
                t += BlockText(b);
            return _variant_t(t.c_str());
        }
        if (IS("Cells")) {
            if (d.selectedCells.empty()) NotModelled(L"没有选中表格单元格时的 Selection.Cells");
            _com_ptr_t<SelCellsObj> c(new SelCellsObj, false);
            c->doc = doc;
            c->cells = d.selectedCells;
            return ObjectValue(c);
        }
        if (IS("Delete")) NotModelled(L"Selection.Delete");
        Unknown(name);
    }
};

class WindowObj final : public Word::Window, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Window"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args&) override {
        D();
        if (!put && IS("Selection")) {
            _com_ptr_t<SelectionObj> s(new SelectionObj, false);
            s->doc = doc;
            return ObjectValue(s);
        }
        Unknown(name);
    }
};

class BookmarkObj final : public Word::Bookmark, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Bookmark"; }
    // The bookmark is held by name and looked up for each call. If it has been deleted in the
    // meantime the call fails, and if its marks were rewritten, as SetParaText does, the new ones
    // are found.
    std::wstring name_;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        if (put) Unknown(name);
        TiXmlElement* end = nullptr;
        TiXmlElement* start = FindBookmark(d, name_, &end);
        if (!start) Fail(E_FAIL, L"书签 " + name_ + L" 已被删除");
        if (IS("Name")) return _variant_t(name_.c_str());
        if (IS("Range")) return MakeRange(doc, kBookmark, 0, name_);
        if (IS("Delete")) {
            d.Remove(start);
            if (end) d.Remove(end);
            Touch();
            return {};
        }
        if (IS("Copy")) {
            std::wstring n = a.Text(0);
            if (n.empty() || n.size() > 40 ||
                n.find_first_of(L" !\"#$%&'()*+,-./:;<=>?@[\\]^`{|}~") != std::wstring::npos)
                Refuse(L"书签名称 \"" + n + L"\" 无效");
            if (TiXmlElement* old = FindBookmark(d, n, nullptr)) {
                TiXmlElement* oldEnd = nullptr;
                FindBookmark(d, n, &oldEnd);
                d.Remove(old);
                if (oldEnd) d.Remove(oldEnd);
                start = FindBookmark(d, name_, &end);
            }
            // The copy needs an id no other bookmark has, or its end would pair with the wrong
            // start: with the ids 0, 3 and 5 in use it gets 6.
            int maxId = 0;
            std::function<void(TiXmlElement*)> scan = [&](TiXmlElement* e) {
                for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    if (Local(c) == "bookmarkStart")
                        maxId = std::max(maxId, AttrInt(c, "id"));
                    scan(c);
                }
            };
            scan(d.body);
            TiXmlElement s2("w:bookmarkStart");
            s2.SetAttribute("w:id", maxId + 1);
            s2.SetAttribute("w:name", WideToUtf8(n));
            // A column bookmark's copy covers its columns.
            for (const char* columns : {"w:colFirst", "w:colLast"})
                if (const char* value = start->Attribute(columns)) s2.SetAttribute(columns, value);
            // The new marks stand right beside the old ones, so the copy covers the same content
            // as the original.
            start->Parent()->InsertAfterChild(start, s2);
            if (end) {
                TiXmlElement e2("w:bookmarkEnd");
                e2.SetAttribute("w:id", maxId + 1);
                end->Parent()->InsertAfterChild(end, e2);
            }
            Touch();
            _com_ptr_t<BookmarkObj> b(new BookmarkObj, false);
            b->doc = doc;
            b->name_ = n;
            return ObjectValue(b);
        }
        if (IS("Select")) {
            if (!SelectBookmarkCells(d, name_)) SelectBlocks(d, BookmarkBlocks(d, name_));
            return {};
        }
        Unknown(name);
    }
};

class BookmarksObj final : public Word::Bookmarks, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"Bookmarks"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        if (put) Unknown(name);
        auto names = BookmarkNames(d);
        if (IS("Count")) return _variant_t(static_cast<long>(names.size()));
        if (IS("Exists")) {
            std::wstring n = a.Text(0);
            return _variant_t(
                std::any_of(names.begin(), names.end(), [&](const auto& x) { return SameName(x, n); }));
        }
        if (IS("Item")) {
            std::wstring found;
            if (a[0].vt == VT_BSTR) {
                std::wstring n = a.Text(0);
                // The name is taken from the document and not from the caller, so Bookmark.Name
                // gives the spelling in the file.
                for (auto& x : names)
                    if (SameName(x, n)) found = x;
                if (found.empty()) Fail(DISP_E_BADINDEX, L"书签 " + n + L" 不存在");
            } else {
                long i = a.Long(0);
                if (i < 1 || i > static_cast<long>(names.size())) Fail(DISP_E_BADINDEX, L"书签序号超出范围");
                found = names[i - 1];
            }
            _com_ptr_t<BookmarkObj> b(new BookmarkObj, false);
            b->doc = doc;
            b->name_ = found;
            return ObjectValue(b);
        }
        Unknown(name);
    }
};

class PageSetupObj final : public Word::PageSetup, public InDoc {
public:
    const wchar_t* TypeName() const override { return L"PageSetup"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        DocData& d = D();
        TiXmlElement* sect = d.SectPr();
        // Missing elements are filled in with the values NewDoc uses, A4 portrait and its margins,
        // so the code below can work with sz and mar without testing for null.
        if (!sect) sect = AddEl(d.body, "w:sectPr");
        TiXmlElement* sz = Child(sect, "pgSz");
        if (!sz) {
            sz = AddEl(sect, "w:pgSz");
            sz->SetAttribute("w:w", 11906);
            sz->SetAttribute("w:h", 16838);
        }
        TiXmlElement* mar = Child(sect, "pgMar");
        if (!mar) {
            mar = AddEl(sect, "w:pgMar");
            for (auto [k, v] : {std::pair{"w:top", 1440},
                                {"w:bottom", 1440},
                                {"w:left", 1800},
                                {"w:right", 1800},
                                {"w:header", 851},
                                {"w:footer", 992},
                                {"w:gutter", 0}})
                mar->SetAttribute(k, v);
        }
        auto twips = [](TiXmlElement* e, const char* k) { return std::atof(AttrStr(e, k).c_str()); };
        if (IS("Orientation")) {
            bool land = AttrStr(sz, "orient") == "landscape";
            if (!put) return _variant_t(land ? 1L : 0L);
            long v = a.Long(0);
            if (v != Word::wdOrientPortrait && v != Word::wdOrientLandscape) Refuse(L"纸张方向无效");
            // Width and height are swapped only when the orientation really changes; setting
            // landscape twice would otherwise turn the page back. Both values are copied out
            // first, as the first assignment overwrites one of them.
            if ((v == Word::wdOrientLandscape) != land) {
                std::string w = AttrStr(sz, "w"), h = AttrStr(sz, "h");
                sz->SetAttribute("w:w", h);
                sz->SetAttribute("w:h", w);
            }
            if (v == Word::wdOrientLandscape)
                sz->SetAttribute("w:orient", "landscape");
            else
                sz->RemoveAttribute("w:orient");
            Touch();
            return {};
        }
        static const std::pair<const wchar_t*, const char*> keys[] = {
            {L"TopMargin", "top"},     {L"BottomMargin", "bottom"}, {L"LeftMargin", "left"},
            {L"RightMargin", "right"}, {L"PageWidth", "w"},         {L"PageHeight", "h"}};
        for (auto [member, key] : keys)
            if (SameName(name, member)) {
                // The one-letter keys w and h are attributes of the page size and the longer ones
                // belong to the margins, so the length of the key picks the element.
                TiXmlElement* e = std::string(key).size() == 1 ? sz : mar;
                if (!put) return _variant_t(twips(e, key) / 20.0);
                double pts = a.Double(0);
                if (!(pts >= 0 && pts <= 1584)) Refuse(L"页面尺寸无效");
                // Points become twips, rounded to the nearest: 72 gives 1440, and 595.3 gives
                // 11906, the A4 width.
                e->SetAttribute(std::string("w:") + key, static_cast<int>(pts * 20 + 0.5));
                Touch();
                return {};
            }
        Unknown(name);
    }
};

// ---- documents ---------------------------------------------------------------------

bool LoadDoc(const std::wstring& path, DocData& d, std::wstring& why) {
    std::string native = MapPath(path);
    {
        std::ifstream f(native, std::ios::binary);
        if (!f) {
            why = L"文件 " + path + L" 不存在或无法打开";
            return false;
        }
        // The old binary format is recognised before the package is loaded, so the user is told to
        // save the file in a new format instead of getting an error about a broken package.
        // Starting from zeros means a file shorter than four bytes does not match. The inner block
        // closes the file before Load opens it.
        unsigned char magic[4] = {};
        f.read(reinterpret_cast<char*>(magic), 4);
        if (magic[0] == 0xD0 && magic[1] == 0xCF && magic[2] == 0x11 && magic[3] == 0xE0) {
            why = L"文件 " + path + L" 是 Word 97-2003 (.doc/.dot) 格式, 不支持; 请另存为 .docx 或 .dotx";
            return false;
        }
    }
    if (!d.pkg.Load(native, &why)) return false;
    // The main part is found through the package's relationships, because a document may keep it
    // under a name other than word/document.xml.
    std::string main;
    if (const std::string* rels = d.pkg.Find("_rels/.rels")) {
        TiXmlDocument rdoc;
        if (Parse(*rels, rdoc))
            for (const TiXmlElement* e = rdoc.RootElement()->FirstChildElement(); e;
                 e = e->NextSiblingElement())
                if (AttrStr(e, "Type") == kRelOffice) main = Package::Resolve("", AttrStr(e, "Target"));
    }
    const std::string* xml = main.empty() ? nullptr : d.pkg.Find(main);
    if (!xml || !Parse(*xml, d.dom) || !Child(d.dom.RootElement(), "body")) {
        why = L"文件 " + path + L" 不是 Word 文档";
        return false;
    }
    d.mainPart = main;
    // The body points into d.dom, so the two have to stay together in the same DocData. It is set
    // only after the checks above have passed.
    d.body = Child(d.dom.RootElement(), "body");
    d.fromFile = true;
    return true;
}

// A new document starts with one empty paragraph to type into and the section properties behind
// it. Its package is still empty; SaveTo adds the content types and the relationship when it is
// first written.
void NewDoc(DocData& d) {
    std::string xml =
        std::string("<w:document xmlns:w=\"") + kW +
        "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>"
        "<w:p/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1800\" "
        "w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/>"
        "</w:sectPr></w:body></w:document>";
    Parse(xml, d.dom);
    d.body = Child(d.dom.RootElement(), "body");
}

void DocObj::SaveTo(const std::wstring& target) {
    std::string native = MapPath(target);
    if (native.empty()) Refuse(L"文件名为空");
    DocData& d = *data;
    // The changes are made on a copy, so if the write fails the document keeps its old package,
    // path and saved flag, and can be saved again elsewhere.
    Package pkg = d.pkg;
    pkg.Set(d.mainPart, PrintDocument(d.dom.RootElement()));
    // Both extensions have five characters with the dot, so the last five are compared, in lower
    // case. A shorter name gives an empty extension and is saved as a document.
    std::string ext = native.size() >= 5 ? native.substr(native.size() - 5) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    TiXmlDocument ct;
    const std::string* ctXml = pkg.Find("[Content_Types].xml");
    if (!ctXml || !Parse(*ctXml, ct))
        Parse("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
              "Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
              "Extension=\"xml\" ContentType=\"application/xml\"/></Types>",
              ct);
    TiXmlElement* types = ct.RootElement();
    // The entry for the main part is removed and written anew, so there is just one, and its type
    // fits the extension when a template is saved as a document or the other way round.
    for (TiXmlElement* e = types->FirstChildElement(); e;) {
        TiXmlElement* next = e->NextSiblingElement();
        if (Local(e) == "Override" && AttrStr(e, "PartName") == "/" + d.mainPart) types->RemoveChild(e);
        e = next;
    }
    TiXmlElement o("Override");
    o.SetAttribute("PartName", "/" + d.mainPart);
    o.SetAttribute("ContentType", ext == ".dotx" ? kCtTpl : kCtDoc);
    types->InsertEndChild(o);
    pkg.Set("[Content_Types].xml", PrintDocument(types));
    // A loaded package keeps its own relationships, as they may point to further parts; only a new
    // document gets this one.
    if (!pkg.Has("_rels/.rels"))
        pkg.Set("_rels/.rels",
                std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                            "relationships\"><Relationship Id=\"rId1\" Type=\"") +
                    kRelOffice + "\" Target=\"" + d.mainPart + "\"/></Relationships>");
    std::wstring why;
    if (!pkg.Save(native, &why)) Refuse(why);
    // From here on the save has succeeded, and the object takes over the new package, name and
    // state together.
    d.pkg = std::move(pkg);
    path = target;
    name = FileNameOf(target);
    saved = true;
}

_variant_t DocObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    Alive();
    // The objects created below hold the document through this reference.
    DocRef self(this);
    if (IS("Saved")) {
        if (!put) return _variant_t(saved);
        saved = a.Bool(0);
        return {};
    }
    if (put) Unknown(name);
    if (IS("Name")) return _variant_t(this->name.c_str());
    // A document that has not been saved yet has no path, so its plain name stands in.
    if (IS("FullName")) return _variant_t((path.empty() ? this->name : path).c_str());
    if (IS("Content")) return MakeRange(self, kDoc);
    if (IS("Range")) {
        if (a.Has(0) || a.Has(1)) NotModelled(L"按字符位置取区域");
        return MakeRange(self, kDoc);
    }
    if (IS("Tables")) {
        _com_ptr_t<TablesObj> t(new TablesObj, false);
        t->doc = self;
        // The function holds the data by its own shared pointer. The collection still checks
        // through its document that it is open before calling it.
        std::shared_ptr<DocData> dd = data;
        t->list = [dd]() { return Children(dd->body, "tbl"); };
        return ObjectValue(t);
    }
    if (IS("Paragraphs")) {
        _com_ptr_t<ParagraphsObj> p(new ParagraphsObj, false);
        p->doc = self;
        return ObjectValue(p);
    }
    if (IS("Bookmarks")) {
        _com_ptr_t<BookmarksObj> b(new BookmarksObj, false);
        b->doc = self;
        return ObjectValue(b);
    }
    if (IS("ActiveWindow")) {
        _com_ptr_t<WindowObj> w(new WindowObj, false);
        w->doc = self;
        return ObjectValue(w);
    }
    if (IS("PageSetup")) {
        _com_ptr_t<PageSetupObj> p(new PageSetupObj, false);
        p->doc = self;
        return ObjectValue(p);
    }
    if (IS("Activate")) {
        app->active = this;
        return {};
    }
    if (IS("Save")) {
        if (path.empty()) Refuse(L"文档 " + this->name + L" 还没有文件名, 请用 SaveAs");
        SaveTo(path);
        return {};
    }
    if (IS("SaveAs") || IS("SaveAs2")) {
        std::wstring file = a.Text(0);
        if (file.empty()) Refuse(L"SaveAs 需要文件名");
        // The format argument is only checked against the supported ones; which content type is
        // written depends on the file's extension in SaveTo.
        if (a.Has(1)) {
            long f = a.Long(1);
            if (f != Word::wdFormatXMLDocument && f != Word::wdFormatXMLTemplate &&
                f != Word::wdFormatDocumentDefault)
                Fail(E_NOTIMPL, L"不支持的文件格式 " + std::to_wstring(f) + L" (只能保存 .docx/.dotx)");
        }
        SaveTo(file);
        return {};
    }
    if (IS("Close")) {
        // With no argument, changes are dropped without asking. When saving is wanted but there is
        // no file name, or the write fails, the error comes before Close, so the document stays
        // open with its changes.
        long save = a.Long(0, Word::wdDoNotSaveChanges);
        if (save == Word::wdSaveChanges && !saved) {
            if (path.empty()) Refuse(L"文档 " + this->name + L" 还没有文件名, 不能保存");
            SaveTo(path);
        }
        Close();
        return {};
    }
    Unknown(name);
}

class DocsObj final : public Word::Documents {
public:
    const wchar_t* TypeName() const override { return L"Documents"; }
    _com_ptr_t<AppObj> app;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        app->Alive();
        if (put) Unknown(name);
        if (IS("Count")) return _variant_t(static_cast<long>(app->docs.size()));
        if (IS("Item")) {
            if (a[0].vt == VT_BSTR) {
                std::wstring n = a.Text(0);
                // The argument may be a bare name or a full path; of a path only the last part is
                // compared with the names of open documents.
                for (auto& d : app->docs)
                    if (SameName(d->name, n) || SameName(d->name, FileNameOf(n))) return ObjectValue(d);
                Fail(DISP_E_BADINDEX, L"没有打开名为 " + n + L" 的文档");
            }
            long i = a.Long(0);
            if (i < 1 || i > static_cast<long>(app->docs.size())) Fail(DISP_E_BADINDEX, L"文档序号超出范围");
            return ObjectValue(app->docs[i - 1]);
        }
        if (IS("Add") || IS("Open")) {
            DocRef doc(new DocObj, false);
            doc->data = std::make_shared<DocData>();
            // Add may name a file as well, which then serves as a template: its content is loaded,
            // but the new document gets a numbered name and no path, so Save asks for SaveAs and
            // does not overwrite the template.
            std::wstring file = a.Text(0);
            if (IS("Open") && file.empty()) Refuse(L"Open 需要文件名");
            if (!file.empty()) {
                std::wstring why;
                if (!LoadDoc(file, *doc->data, why)) Refuse(why);
            } else {
                NewDoc(*doc->data);
            }
            // The document joins the application only after loading has worked; a failed Open
            // leaves the list and the active document as they were.
            doc->app = app;
            if (IS("Open")) {
                doc->name = FileNameOf(file);
                doc->path = file;
            } else {
                // The counter is not lowered when a document closes, so a number is given once per
                // application object.
                doc->name = L"文档" + std::to_wstring(++app->counter);
            }
            app->docs.push_back(doc);
            app->active = doc;
            return ObjectValue(doc);
        }
        Unknown(name);
    }
};

_variant_t AppObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    // Quit is answered before the Alive test, so calling it a second time is no error; later calls
    // to other members fail.
    if (IS("Quit")) {
        // A copy is walked because each Close erases its entry from docs, which would upset a loop
        // over the list itself. Unsaved changes are dropped.
        auto all = docs;
        for (auto& d : all)
            d->Close();
        quit = true;
        return {};
    }
    Alive();
    if (IS("Visible")) {
        if (!put) return _variant_t(visible);
        visible = a.Bool(0);
        return {};
    }
    if (IS("DisplayAlerts") || IS("ScreenUpdating")) {
        if (!put) return _variant_t(alerts);
        alerts = a.Long(0);
        return {};
    }
    if (put) Unknown(name);
    if (IS("Name")) return _variant_t(L"Microsoft Word");
    if (IS("Version")) return _variant_t(L"12.0");
    if (IS("Documents")) {
        _com_ptr_t<DocsObj> d(new DocsObj, false);
        d->app = this;
        return ObjectValue(d);
    }
    if (IS("ActiveDocument")) {
        if (!active) Refuse(L"没有打开的文档");
        return ObjectValue(active);
    }
    if (IS("Selection")) {
        if (!active) Refuse(L"没有打开的文档");
        _com_ptr_t<SelectionObj> s(new SelectionObj, false);
        // The object is tied to the document that is active now and stays with it when another is
        // activated.
        s->doc = active;
        return ObjectValue(s);
    }
    Unknown(name);
}

// Constructing the one static object registers the class during program start, before main runs,
// so a client can create the application by its id or name without further setup.
struct Registrar {
    Registrar() {
        platform::RegisterComClass(Word::Application::ClassUuid(), L"Word.Application",
                                   []() -> IUnknown* { return new AppObj; });
    }
} g_registrar;

} // namespace

} // namespace platform::office::wd
