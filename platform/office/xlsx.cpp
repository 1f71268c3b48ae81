// .xlsx packages: reading a workbook into the model and writing it back,
// keeping the parts and elements the model does not know.
#include "xlmodel.h"
#include "xmlutil.h"

#include "base/codepage.h"
#include "base/comutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <set>
#include <tuple>

namespace platform::office::xl {

using namespace xmlu;

namespace {

const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* kPkgRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* kRelWorksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* kRelStrings = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
const char* kRelOffice = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* kCtSheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char* kCtStyles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
const char* kCtStrings = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
const char* kCtBook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
const char* kCtTemplate = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
const char* kCtMacroBook = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";

// The limit holds for the whole workbook: LoadBook hands one running budget to the reading of its
// sheets.
constexpr std::size_t kMaxCells = 4'000'000;
constexpr std::size_t kMaxStrings = 2'000'000;

std::string U8(std::wstring_view w) {
    return WideToUtf8(w);
}
std::wstring Wide(std::string_view s) {
    return Utf8ToWide(s);
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// "_x000D_" escapes of the file format back to characters.
std::wstring Unescape(std::wstring s) {
    std::size_t pos = 0;
    while ((pos = s.find(L"_x", pos)) != std::wstring::npos) {
        // An escape is seven characters long: "_x", four hex digits and "_". The length test comes
        // first so that the closing underscore can be looked at without running off the end.
        if (pos + 7 <= s.size() && s[pos + 6] == L'_') {
            std::wstring hex = s.substr(pos + 2, 4);
            if (std::all_of(hex.begin(), hex.end(), [](wchar_t c) { return std::iswxdigit(c); })) {
                wchar_t c = static_cast<wchar_t>(std::wcstol(hex.c_str(), nullptr, 16));
                s.replace(pos, 7, 1, c);
                // Stepping past the restored character keeps it from starting another escape.
                // "_x005F_x000D_" therefore becomes the plain text "_x000D_" and not a carriage
                // return.
                ++pos;
                continue;
            }
        }
        pos += 2;
    }
    return s;
}

std::optional<std::uint32_t> ReadColor(const TiXmlElement* e) {
    if (!e) return std::nullopt;
    std::string rgb = AttrStr(e, "rgb");
    if (rgb.size() == 8 || rgb.size() == 6) {
        // The file writes red first, with an optional alpha in front that the mask drops. The
        // model keeps red in the lowest byte: "FFFF8000" becomes 0x0080FF.
        unsigned long v = std::strtoul(rgb.c_str(), nullptr, 16) & 0xFFFFFF;
        std::uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        return r | (g << 8) | (b << 16);
    }
    std::string indexed = AttrStr(e, "indexed");
    // Of the indexed colours just black, white and red are known here. Other indexes, and colours
    // given in some other way, come back as no colour.
    if (indexed == "8") return 0u;
    if (indexed == "9") return 0xFFFFFFu;
    if (indexed == "10") return 0x0000FFu;
    return std::nullopt;
}

// The reverse of ReadColor with the alpha fixed at FF: 0x0080FF is written as "FFFF8000". Without
// a colour the result is empty, so callers can append it unconditionally.
std::string ColorXml(const char* tag, std::optional<std::uint32_t> c) {
    if (!c) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "<%s rgb=\"FF%02X%02X%02X\"/>", tag, *c & 0xFF, (*c >> 8) & 0xFF,
                  (*c >> 16) & 0xFF);
    return buf;
}

// An element that is there but has no val means true, as in a bare b element; val="0" switches it
// off, and a missing element is false.
bool Flag(const TiXmlElement* e) {
    if (!e) return false;
    std::string v = AttrStr(e, "val");
    return v.empty() || v == "1" || v == "true";
}

FontStyle ReadFont(const TiXmlElement* e) {
    FontStyle f;
    // Whatever name a new FontStyle starts with is dropped, so a font without a name element reads
    // as nameless and FontXml writes no name for it.
    f.name.clear();
    if (auto* n = Child(e, "name")) f.name = AttrStr(n, "val");
    if (auto* s = Child(e, "sz")) f.size = std::atof(AttrStr(s, "val").c_str());
    f.bold = Flag(Child(e, "b"));
    f.italic = Flag(Child(e, "i"));
    f.strike = Flag(Child(e, "strike"));
    // The kinds of underline collapse into one flag. An element without val counts as underlined,
    // since an empty string differs from "none".
    if (auto* u = Child(e, "u")) f.underline = AttrStr(u, "val") != "none";
    f.color = ReadColor(Child(e, "color"));
    return f;
}

// WriteStyles calls this just for fonts added after reading. The fonts of the file stay in its own
// XML, with the details that FontStyle does not hold.
std::string FontXml(const FontStyle& f) {
    std::string x = "<font>";
    if (f.bold) x += "<b/>";
    if (f.italic) x += "<i/>";
    if (f.strike) x += "<strike/>";
    if (f.underline) x += "<u/>";
    x += "<sz val=\"" + Num(f.size) + "\"/>";
    x += ColorXml("color", f.color);
    if (!f.name.empty()) x += "<name val=\"" + Escape(f.name) + "\"/>";
    x += "<charset val=\"134\"/></font>";
    return x;
}

FillStyle ReadFill(const TiXmlElement* e) {
    FillStyle f;
    if (auto* p = Child(e, "patternFill")) {
        f.pattern = AttrStr(p, "patternType");
        if (f.pattern.empty()) f.pattern = "none";
        f.color = ReadColor(Child(p, "fgColor"));
    } else {
        // A fill without a pattern gets this marker so that it still takes its place in the table.
        // Its real XML stays in the styles part, because WriteStyles builds XML just for fills
        // past fileFills.
        f.pattern = "gradient";
    }
    return f;
}

std::string FillXml(const FillStyle& f) {
    if (f.pattern == "solid")
        return "<fill><patternFill patternType=\"solid\">" + ColorXml("fgColor", f.color) +
               "<bgColor indexed=\"64\"/></patternFill></fill>";
    return "<fill><patternFill patternType=\"" + Escape(f.pattern) + "\"/></fill>";
}

BorderStyle ReadBorder(const TiXmlElement* e) {
    BorderStyle b;
    auto side = [&](const char* name, BorderSide& s) {
        const TiXmlElement* c = Child(e, name);
        // Some files name the sides start and end instead of left and right. Those names are tried
        // only when the usual ones are missing.
        if (!c && std::strcmp(name, "left") == 0) c = Child(e, "start");
        if (!c && std::strcmp(name, "right") == 0) c = Child(e, "end");
        if (!c) return;
        s.style = AttrStr(c, "style");
        // A side with style "none" and a side that is absent become the same empty value, so
        // Intern finds such borders equal and BorderXml writes an empty element for both.
        if (s.style == "none") s.style.clear();
        s.color = ReadColor(Child(c, "color"));
    };
    side("left", b.left);
    side("right", b.right);
    side("top", b.top);
    side("bottom", b.bottom);
    return b;
}

std::string BorderXml(const BorderStyle& b) {
    auto side = [](const char* name, const BorderSide& s) {
        if (s.style.empty()) return "<" + std::string(name) + "/>";
        return "<" + std::string(name) + " style=\"" + Escape(s.style) + "\">" + ColorXml("color", s.color) +
               "</" + name + ">";
    };
    // The sides follow the sequence the format prescribes for a border: left, right, top, bottom,
    // diagonal.
    return "<border>" + side("left", b.left) + side("right", b.right) + side("top", b.top) +
           side("bottom", b.bottom) + "<diagonal/></border>";
}

CellXf ReadXf(const TiXmlElement* e) {
    CellXf x;
    // These ids are positions in the tables of fonts, fills and borders, except numFmt, which is a
    // key into the map of formats. The tables must therefore keep the order of the file.
    x.numFmt = AttrInt(e, "numFmtId");
    x.font = AttrInt(e, "fontId");
    x.fill = AttrInt(e, "fillId");
    x.border = AttrInt(e, "borderId");
    if (auto* a = Child(e, "alignment")) {
        x.align.horizontal = AttrStr(a, "horizontal");
        // The format's defaults, "general" here and "bottom" below, are stored as empty strings. A
        // cell that spells them out then shares a style with one that leaves them out.
        if (x.align.horizontal == "general") x.align.horizontal.clear();
        x.align.vertical = AttrStr(a, "vertical");
        if (x.align.vertical == "bottom") x.align.vertical.clear();
        std::string w = AttrStr(a, "wrapText");
        x.align.wrap = w == "1" || w == "true";
        std::string s = AttrStr(a, "shrinkToFit");
        x.align.shrink = s == "1" || s == "true";
        x.align.rotation = AttrInt(a, "textRotation");
        x.align.indent = AttrInt(a, "indent");
    }
    return x;
}

std::string XfXml(const CellXf& x) {
    // The apply attributes tell readers to take the formats from this record instead of from the
    // named cell style it is based on.
    std::string s = "<xf numFmtId=\"" + std::to_string(x.numFmt) + "\" fontId=\"" + std::to_string(x.font) +
                    "\" fillId=\"" + std::to_string(x.fill) + "\" borderId=\"" + std::to_string(x.border) +
                    "\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" "
                    "applyAlignment=\"1\"";
    const Alignment& a = x.align;
    if (a == Alignment{}) return s + "/>";
    s += "><alignment";
    if (!a.horizontal.empty()) s += " horizontal=\"" + a.horizontal + "\"";
    if (!a.vertical.empty()) s += " vertical=\"" + a.vertical + "\"";
    if (a.rotation) s += " textRotation=\"" + std::to_string(a.rotation) + "\"";
    if (a.wrap) s += " wrapText=\"1\"";
    if (a.indent) s += " indent=\"" + std::to_string(a.indent) + "\"";
    if (a.shrink) s += " shrinkToFit=\"1\"";
    return s + "/></xf>";
}

// Ids without a case return null. NumFmtCode turns that into "General", while NumFmtId compares
// against the result directly and so must ask only for ids listed here.
const char* BuiltinFormat(int id) {
    switch (id) {
    case 0:
        return "General";
    case 1:
        return "0";
    case 2:
        return "0.00";
    case 3:
        return "#,##0";
    case 4:
        return "#,##0.00";
    case 9:
        return "0%";
    case 10:
        return "0.00%";
    case 11:
        return "0.00E+00";
    case 14:
        return "yyyy/m/d";
    case 22:
        return "yyyy/m/d h:mm";
    case 49:
        return "@";
    default:
        return nullptr;
    }
}

} // namespace

// ---- styles -------------------------------------------------------------------

Styles Styles::Default() {
    Styles s;
    s.fonts.push_back(FontStyle{});
    s.fills.push_back(FillStyle{});
    // The format reserves the first two fills, none and gray125. A fill of the user's own has to
    // come after them, or readers would show the reserved pattern instead.
    FillStyle gray;
    gray.pattern = "gray125";
    s.fills.push_back(gray);
    s.borders.push_back(BorderStyle{});
    // Cells without a style attribute use entry 0, so the table must not be empty.
    s.xfs.push_back(CellXf{});
    return s;
}

std::string Styles::NumFmtCode(int id) const {
    // Formats defined by the file are looked up before the built-in ones, so a file that gives a
    // built-in id its own code is followed.
    auto it = numFmts.find(id);
    if (it != numFmts.end()) return it->second;
    const char* b = BuiltinFormat(id);
    return b ? b : "General";
}

int Styles::NumFmtId(const std::string& code) {
    // Each id in this list needs a case in BuiltinFormat, since comparing a string with a null
    // pointer is undefined. A built-in id is preferred because it needs no entry in the file.
    for (int id : {0, 1, 2, 3, 4, 9, 10, 11, 14, 22, 49})
        if (code == BuiltinFormat(id)) return id;
    if (code.empty()) return 0;
    // Ids below 164 belong to the format itself. A new code gets the number after the highest in
    // use: with 164 and 170 taken, it becomes 171. A code already present returns its existing id.
    int next = 164;
    for (const auto& [id, c] : numFmts) {
        if (c == code) return id;
        next = std::max(next, id + 1);
    }
    numFmts[next] = code;
    return next;
}

namespace {
// Entries are added only at the end, so an index handed out earlier stays valid. Where a file
// holds the same entry twice, the search returns the first. The search is linear, which suits
// tables of styles but not of cells.
template <class T> int Intern(std::vector<T>& table, const T& v) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == v) return static_cast<int>(i);
    table.push_back(v);
    return static_cast<int>(table.size() - 1);
}
} // namespace

int Styles::Font(const FontStyle& f) {
    return Intern(fonts, f);
}
int Styles::Fill(const FillStyle& f) {
    return Intern(fills, f);
}
int Styles::Border(const BorderStyle& b) {
    return Intern(borders, b);
}
int Styles::Xf(const CellXf& x) {
    return Intern(xfs, x);
}

namespace {

// The new tables are built aside and replace the caller's only when they are usable. A styles part
// that does not parse leaves the caller's styles in place and does not stop the load.
void ReadStyles(const std::string& xml, Styles& s) {
    TiXmlDocument doc;
    if (!Parse(xml, doc)) return;
    const TiXmlElement* root = doc.RootElement();
    Styles out;
    // Anything a new Styles holds from the start must go, because cells and xf records refer to
    // entries by their position in the file.
    out.fonts.clear();
    out.fills.clear();
    out.borders.clear();
    out.xfs.clear();
    for (const TiXmlElement* e = Child(Child(root, "numFmts"), "numFmt"); e; e = e->NextSiblingElement())
        out.numFmts[AttrInt(e, "numFmtId")] = AttrStr(e, "formatCode");
    for (const TiXmlElement* e = Child(Child(root, "fonts"), "font"); e; e = e->NextSiblingElement())
        out.fonts.push_back(ReadFont(e));
    for (const TiXmlElement* e = Child(Child(root, "fills"), "fill"); e; e = e->NextSiblingElement())
        out.fills.push_back(ReadFill(e));
    for (const TiXmlElement* e = Child(Child(root, "borders"), "border"); e; e = e->NextSiblingElement())
        out.borders.push_back(ReadBorder(e));
    // The s attribute of a cell counts within cellXfs. The records of cellStyleXfs are not read;
    // they survive through fileXml.
    for (const TiXmlElement* e = Child(Child(root, "cellXfs"), "xf"); e; e = e->NextSiblingElement())
        out.xfs.push_back(ReadXf(e));
    if (out.fonts.empty() || out.xfs.empty()) return; // unusable: keep the defaults
    // These counts mark where the file's entries end and later additions begin. WriteStyles
    // appends from there on, so they must be taken before anything is interned.
    out.fileFonts = out.fonts.size();
    out.fileFills = out.fills.size();
    out.fileBorders = out.borders.size();
    out.fileXfs = out.xfs.size();
    out.fileNumFmts = out.numFmts.size();
    out.fileXml = xml;
    s = std::move(out);
}

// Appends the new entries to the styles part as read (or to a fresh one).
std::string WriteStyles(const Styles& s) {
    // Starting from the text as read keeps the parts of the styles that the model does not know.
    // Without such a text, a skeleton with empty tables is used and the loops below fill it.
    std::string base = s.fileXml;
    if (base.empty())
        base = std::string("<styleSheet xmlns=\"") + kMainNs +
               "\"><numFmts count=\"0\"/><fonts count=\"0\"/><fills count=\"0\"/><borders count=\"0\"/>"
               "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
               "</cellStyleXfs><cellXfs count=\"0\"/><cellStyles count=\"1\"><cellStyle name=\"Normal\" "
               "xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    TiXmlDocument doc;
    Parse(base, doc);
    TiXmlElement* root = doc.RootElement();
    // The search in container has no bound, so a name passed to it must be in this list. The list
    // must also stay in the order of the schema, since the place of insertion is worked out from
    // it.
    static const char* order[] = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs"};
    auto container = [&](const char* name) {
        if (TiXmlElement* e = Child(root, name)) return e;
        // Insert before the first element that comes later in the schema.
        int rank = 0;
        while (std::strcmp(order[rank], name) != 0)
            ++rank;
        TiXmlElement fresh(name);
        for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            // A child counts as earlier when its name stands at or before the wanted one in the
            // list. A new numFmts thus lands in front of fonts, and a new borders after fills.
            bool earlier = false;
            for (int i = 0; i <= rank; ++i)
                if (Local(e) == order[i]) earlier = true;
            // The insertion stores a copy of the element, so the pointer returned is to that copy
            // and not to the local one.
            if (!earlier) return root->InsertBeforeChild(e, fresh)->ToElement();
        }
        return root->InsertEndChild(fresh)->ToElement();
    };
    // The fragment is parsed as a document of its own and its root copied into the parent. It must
    // be well formed with a single root, since the root is used without a check.
    auto append = [&](TiXmlElement* parent, const std::string& xml) {
        TiXmlDocument chunk;
        Parse(xml, chunk);
        parent->InsertEndChild(*chunk.RootElement());
    };
    auto count = [](TiXmlElement* e) {
        int n = 0;
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            ++n;
        e->SetAttribute("count", n);
    };
    // Formats are keyed by id and not by position, so what is new is found by comparing with the
    // ids already in the part.
    if (s.numFmts.size() != s.fileNumFmts) {
        TiXmlElement* c = container("numFmts");
        std::set<int> present;
        for (TiXmlElement* e = c->FirstChildElement(); e; e = e->NextSiblingElement())
            present.insert(AttrInt(e, "numFmtId"));
        for (const auto& [id, code] : s.numFmts)
            if (!present.count(id))
                append(c, "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + Escape(code) +
                              "\"/>");
        count(c);
    }
    TiXmlElement* c = container("fonts");
    for (std::size_t i = s.fileFonts; i < s.fonts.size(); ++i)
        append(c, FontXml(s.fonts[i]));
    count(c);
    c = container("fills");
    for (std::size_t i = s.fileFills; i < s.fills.size(); ++i)
        append(c, FillXml(s.fills[i]));
    count(c);
    c = container("borders");
    for (std::size_t i = s.fileBorders; i < s.borders.size(); ++i)
        append(c, BorderXml(s.borders[i]));
    count(c);
    c = container("cellXfs");
    for (std::size_t i = s.fileXfs; i < s.xfs.size(); ++i)
        append(c, XfXml(s.xfs[i]));
    count(c);
    // When no custom format was added, the empty numFmts of the skeleton is taken out again.
    if (TiXmlElement* n = Child(root, "numFmts"); n && !n->FirstChildElement()) root->RemoveChild(n);
    return PrintDocument(root);
}

// ---- relationships ------------------------------------------------------------

struct Rel {
    // The target is the text as it stands in the file and has to go through Package::Resolve to
    // name a part. A mode of "External" means that it lies outside the package; an empty mode
    // means inside.
    std::string id, type, target, mode;
};

std::vector<Rel> ReadRels(const Package& pkg, const std::string& relsPart) {
    std::vector<Rel> out;
    const std::string* xml = pkg.Find(relsPart);
    TiXmlDocument doc;
    // A relationships part that is missing or broken reads as an empty list, and the caller
    // decides what that means. For the package root, LoadBook then reports that the file is no
    // workbook.
    if (!xml || !Parse(*xml, doc)) return out;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        if (Local(e) == "Relationship")
            out.push_back(
                {AttrStr(e, "Id"), AttrStr(e, "Type"), AttrStr(e, "Target"), AttrStr(e, "TargetMode")});
    return out;
}

std::string WriteRels(const std::vector<Rel>& rels) {
    std::string x =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Relationships "
                    "xmlns=\"") +
        kPkgRelNs + "\">";
    for (const auto& r : rels) {
        x += "<Relationship Id=\"" + Escape(r.id) + "\" Type=\"" + Escape(r.type) + "\" Target=\"" +
             Escape(r.target) + "\"";
        if (!r.mode.empty()) x += " TargetMode=\"" + Escape(r.mode) + "\"";
        x += "/>";
    }
    return x + "</Relationships>";
}

// ---- sheets -------------------------------------------------------------------

bool ReadSheet(const std::string& xml, SheetData& sheet, std::size_t& cellBudget, std::wstring& why) {
    // On failure the sheet may be partly filled and why holds the reason; LoadBook then gives up
    // the whole workbook. The budget is passed by reference and goes down across sheets.
    TiXmlDocument doc;
    if (!Parse(xml, doc)) {
        why = L"工作表 " + sheet.name + L" 的内容已损坏";
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (auto* f = Child(root, "sheetFormatPr")) {
        // The attributes are kept by name so that WriteSheet can put back those the model has no
        // field for.
        for (const TiXmlAttribute* a = f->FirstAttribute(); a; a = a->Next())
            sheet.sheetFormat[a->Name()] = a->Value();
        double v = 0;
        // The base width is tried only when no usable default width is given. It counts characters
        // without padding, so a base of 8 becomes 8.38.
        if (f->QueryDoubleAttribute("defaultColWidth", &v) == TIXML_SUCCESS && v > 0)
            sheet.defaultColWidth = v;
        else if (f->QueryDoubleAttribute("baseColWidth", &v) == TIXML_SUCCESS && v > 0)
            sheet.defaultColWidth = v + 0.38;
        if (f->QueryDoubleAttribute("defaultRowHeight", &v) == TIXML_SUCCESS && v > 0)
            sheet.defaultRowHeight = v;
    }
    struct ColRange {
        int lo, hi;
        ColInfo info;
    };
    std::vector<ColRange> colRanges;
    for (const TiXmlElement* c = Child(Child(root, "cols"), "col"); c; c = c->NextSiblingElement()) {
        // The range is clipped to the columns the model allows, and one that is then empty or
        // reversed is skipped.
        int lo = std::max(1, AttrInt(c, "min"));
        int hi = std::min(kMaxCol, AttrInt(c, "max"));
        if (lo > hi) continue;
        ColInfo info;
        double w = 0;
        // A col element without a width leaves the field at its unset value, which WriteSheet
        // recognises by its being negative.
        if (c->QueryDoubleAttribute("width", &w) == TIXML_SUCCESS) info.width = w;
        std::string hidden = AttrStr(c, "hidden");
        info.hidden = hidden == "1" || hidden == "true";
        if (const char* st = c->Attribute("style")) info.style = ToInt(st);
        colRanges.push_back({lo, hi, info});
    }
    // A later range wins where ranges overlap. Filled from the last range,
    // each column once (a column filled links to the next one not yet filled),
    // so many wide ranges cost no more than the columns they cover.
    if (!colRanges.empty()) {
        // Index 0 is unused, and kMaxCol + 1 is an extra slot that is never filled. The last
        // column can link to it, which ends the search without going out of bounds.
        std::vector<int> nextOpen(static_cast<std::size_t>(kMaxCol) + 2);
        for (std::size_t i = 0; i < nextOpen.size(); ++i)
            nextOpen[i] = static_cast<int>(i);
        // This finds the first unfilled column at or after i. It shortens the links on the way, so
        // that repeated walks over a filled stretch stay cheap.
        auto open = [&](int i) {
            while (nextOpen[static_cast<std::size_t>(i)] != i) {
                int up = nextOpen[static_cast<std::size_t>(nextOpen[static_cast<std::size_t>(i)])];
                nextOpen[static_cast<std::size_t>(i)] = up;
                i = up;
            }
            return i;
        };
        // With 1-5 followed by 3-4 in the file, the second range fills 3 and 4 first. The first
        // range then fills 1 and 2, jumps from 3 to 5 and fills that.
        for (auto r = colRanges.rbegin(); r != colRanges.rend(); ++r) {
            for (int i = open(r->lo); i <= r->hi; i = open(i)) {
                sheet.cols[i] = r->info;
                nextOpen[static_cast<std::size_t>(i)] = i + 1;
            }
        }
    }
    int lastRow = 0;
    for (const TiXmlElement* r = Child(Child(root, "sheetData"), "row"); r; r = r->NextSiblingElement()) {
        if (Local(r) != "row") continue;
        // A row without a number follows the one before it. That is why lastRow is updated even
        // for rows that turn out to hold nothing.
        int row = r->Attribute("r") ? ToInt(r->Attribute("r")) : lastRow + 1;
        if (row < 1 || row > kMaxRow) {
            why = L"工作表 " + sheet.name + L" 含有无效的行号";
            return false;
        }
        lastRow = row;
        RowInfo info;
        double h = 0;
        // A height counts only when it is marked as custom. Heights a program worked out by itself
        // are left unset and so are not turned into fixed ones on saving.
        if (r->QueryDoubleAttribute("ht", &h) == TIXML_SUCCESS && AttrStr(r, "customHeight") != "" &&
            AttrStr(r, "customHeight") != "0")
            info.height = h;
        std::string hidden = AttrStr(r, "hidden");
        info.hidden = hidden == "1" || hidden == "true";
        std::string cf = AttrStr(r, "customFormat");
        // The s attribute of a row applies only together with customFormat, so without it the
        // style stays unset.
        if ((cf == "1" || cf == "true") && r->Attribute("s")) info.style = ToInt(r->Attribute("s"));
        if (info.height >= 0 || info.hidden || info.style >= 0) sheet.rows[row] = info;
        int lastCol = 0;
        for (const TiXmlElement* c = r->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (Local(c) != "c") continue;
            // A cell without a reference takes the column after the previous cell: in row 5, the
            // one after C5 is D5.
            int rr = row, cc = lastCol + 1;
            if (const char* ref = c->Attribute("r")) {
                // The reference must name the row it stands in; "B7" inside row 5 makes the load
                // fail. The cell would otherwise be filed under a row that its parent element
                // contradicts.
                if (!ParseCellRef(Wide(ref), rr, cc) || rr != row) {
                    why = L"工作表 " + sheet.name + L" 含有无效的单元格引用";
                    return false;
                }
            }
            lastCol = cc;
            // ParseCellRef refuses columns that are too high by itself. This test catches cells
            // without a reference that run on past the last column.
            if (cc > kMaxCol) {
                why = L"工作表 " + sheet.name + L" 含有无效的列号";
                return false;
            }
            // The budget is checked before it is lowered, so the unsigned count cannot wrap. Cells
            // that are dropped further down have been counted as well.
            if (cellBudget == 0) {
                why = L"工作表 " + sheet.name + L" 的单元格太多";
                return false;
            }
            --cellBudget;
            Cell cell;
            cell.style = c->Attribute("s") ? ToInt(c->Attribute("s")) : 0;
            std::string t = AttrStr(c, "t");
            const TiXmlElement* v = Child(c, "v");
            std::string value = v ? TextOf(v) : "";
            // The whole f element is kept as XML, attributes included, so that shared and array
            // formulas come back as they were. WriteSheet inserts it without escaping, and so it
            // must stay valid markup.
            if (const TiXmlElement* f = Child(c, "f")) cell.formula = Print(f);
            if (t == "s") {
                if (v) {
                    cell.kind = Cell::Text;
                    // Only the index is set here. LoadBook fills in the text once the sheet is
                    // read, because the table of strings belongs to the workbook.
                    cell.sharedIndex = ToInt(value.c_str());
                }
            } else if (t == "inlineStr") {
                // Inline text becomes ordinary text. If the sheet is written again it goes into
                // the shared strings, unless the cell has a formula.
                cell.kind = Cell::Text;
                cell.text = Unescape(Wide(TextOf(Child(c, "is"))));
            } else if (t == "str") {
                cell.kind = Cell::Text;
                cell.text = Unescape(Wide(value));
            } else if (t == "b") {
                if (v) {
                    cell.kind = Cell::Bool;
                    cell.number = ToInt(value.c_str()) ? 1 : 0;
                }
            } else if (t == "e") {
                cell.kind = Cell::Error;
                cell.text = Wide(value);
            } else if (v && !value.empty()) {
                cell.kind = Cell::Number;
                cell.number = std::strtod(value.c_str(), nullptr);
            }
            // A cell with no value, no formula and the default style says nothing and is not
            // stored. One with a style alone stays, since its format would be lost.
            if (cell.kind == Cell::Empty && cell.style == 0 && cell.formula.empty()) continue;
            sheet.cells[{rr, cc}] = std::move(cell);
        }
    }
    for (const TiXmlElement* m = Child(Child(root, "mergeCells"), "mergeCell"); m;
         m = m->NextSiblingElement()) {
        Rect rect;
        // A merge whose reference cannot be read is left out without failing the sheet.
        if (ParseRangeRef(Wide(AttrStr(m, "ref")), rect)) sheet.merges.push_back(rect);
    }
    auto attrs = [&](const char* name, std::map<std::string, std::string>& out) {
        if (const TiXmlElement* e = Child(root, name))
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                out[a->Name()] = a->Value();
    };
    for (const auto& [name, breaks] : {std::pair<const char*, std::set<int>&>{"rowBreaks", sheet.rowBreaks},
                                       {"colBreaks", sheet.colBreaks}})
        for (const TiXmlElement* b = Child(Child(root, name), "brk"); b; b = b->NextSiblingElement())
            if (const int at = std::atoi(AttrStr(b, "id").c_str()); at > 0) breaks.insert(at);
    attrs("pageSetup", sheet.pageSetup);
    attrs("pageMargins", sheet.pageMargins);
    attrs("printOptions", sheet.printOptions);
    if (const TiXmlElement* fit = Child(Child(root, "sheetPr"), "pageSetUpPr")) {
        const std::string flag = AttrStr(fit, "fitToPage");
        sheet.fitToPage = flag == "1" || flag == "true";
    }
    // WriteSheet takes the elements that the model does not know from this copy, so it has to be
    // kept for as long as the sheet may be saved.
    sheet.sourceXml = xml;
    sheet.dirty = false;
    return true;
}

// Shared strings while writing: the table as read, then the new texts.
struct SharedStrings {
    // New indexes are numbered from the size of this table, so the book's strings must not change
    // while this object is in use. SaveBook renews them after the part has been written.
    BookData& book;
    std::map<std::wstring, int> index;
    std::vector<std::wstring> added;
    explicit SharedStrings(BookData& b) : book(b) {
        // A text that occurs twice keeps its first index, because emplace does not replace an
        // existing key.
        for (std::size_t i = 0; i < b.sharedText.size(); ++i)
            index.emplace(b.sharedText[i], static_cast<int>(i));
    }
    int Of(const Cell& c) {
        // A cell whose text is unchanged keeps its own index even where another entry has the same
        // text. The entry may carry rich formatting in its XML that a lookup by text would miss.
        if (c.sharedIndex >= 0 && c.sharedIndex < static_cast<int>(book.sharedText.size()) &&
            book.sharedText[c.sharedIndex] == c.text)
            return c.sharedIndex;
        auto it = index.find(c.text);
        if (it != index.end()) return it->second;
        // New texts are numbered after those read: with 10 in the file, the first gets 10 and the
        // second 11. WriteSharedStrings must write them in that same order.
        int i = static_cast<int>(book.sharedText.size() + added.size());
        added.push_back(c.text);
        index.emplace(c.text, i);
        return i;
    }
};

std::string AttrXml(const std::map<std::string, std::string>& attrs) {
    std::string x;
    for (const auto& [k, v] : attrs)
        x += " " + k + "=\"" + Escape(v) + "\"";
    return x;
}

// Readers expect the children of a worksheet in this sequence, and the positions here give
// WriteSheet its sort keys. An element that WriteSheet builds itself must be listed, or its rank
// of -1 would put it ahead of the others.
const char* kSheetOrder[] = {"sheetPr",
                             "dimension",
                             "sheetViews",
                             "sheetFormatPr",
                             "cols",
                             "sheetData",
                             "sheetCalcPr",
                             "sheetProtection",
                             "protectedRanges",
                             "scenarios",
                             "autoFilter",
                             "sortState",
                             "dataConsolidate",
                             "customSheetViews",
                             "mergeCells",
                             "phoneticPr",
                             "conditionalFormatting",
                             "dataValidations",
                             "hyperlinks",
                             "printOptions",
                             "pageMargins",
                             "pageSetup",
                             "headerFooter",
                             "rowBreaks",
                             "colBreaks",
                             "customProperties",
                             "cellWatches",
                             "ignoredErrors",
                             "smartTags",
                             "drawing",
                             "legacyDrawing",
                             "legacyDrawingHF",
                             "picture",
                             "oleObjects",
                             "controls",
                             "webPublishItems",
                             "tableParts",
                             "extLst"};

int SheetRank(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kSheetOrder)); ++i)
        if (name == kSheetOrder[i]) return i;
    return -1;
}

// The pieces of the sheet are collected with a sort key and put in order at the end, so they can
// be built in any sequence. Texts new to the workbook are added to sst, which is why SaveBook
// writes the strings after the sheets.
std::string WriteSheet(SheetData& sheet, bool active, bool hasRels, SharedStrings& sst) {
    std::vector<std::pair<int, std::string>> parts; // (rank*2 [+1], xml)
    // sheetData
    std::string data = "<sheetData>";
    // A sheet without cells reports A1 as its extent.
    Rect used{1, 1, 1, 1};
    bool any = false;
    auto rowIt = sheet.rows.begin();
    auto cellIt = sheet.cells.begin();
    while (rowIt != sheet.rows.end() || cellIt != sheet.cells.end()) {
        // Rows and cells are two sorted maps walked side by side, and the lower row number goes
        // next. A map that has run out counts as kMaxRow + 1. With row info for 2 and cells in 1
        // and 2, row 1 comes from the cells alone and row 2 from both.
        int row = std::min(rowIt != sheet.rows.end() ? rowIt->first : kMaxRow + 1,
                           cellIt != sheet.cells.end() ? cellIt->first.first : kMaxRow + 1);
        data += "<row r=\"" + std::to_string(row) + "\"";
        if (rowIt != sheet.rows.end() && rowIt->first == row) {
            const RowInfo& info = rowIt->second;
            // Without customFormat a reader would ignore the style, as ReadSheet does; the height
            // needs customHeight for the same reason.
            if (info.style >= 0) data += " s=\"" + std::to_string(info.style) + "\" customFormat=\"1\"";
            if (info.height >= 0) data += " ht=\"" + Num(info.height) + "\" customHeight=\"1\"";
            if (info.hidden) data += " hidden=\"1\"";
            ++rowIt;
        }
        data += ">";
        for (; cellIt != sheet.cells.end() && cellIt->first.first == row; ++cellIt) {
            const Cell& c = cellIt->second;
            int col = cellIt->first.second;
            // The first cell replaces the initial A1. Otherwise a sheet holding just C5 would
            // claim the range A1:C5.
            if (!any) used = {row, col, row, col};
            used.r1 = std::min(used.r1, row);
            used.r2 = std::max(used.r2, row);
            used.c1 = std::min(used.c1, col);
            used.c2 = std::max(used.c2, col);
            any = true;
            data += "<c r=\"" + U8(CellName(row, col)) + "\"";
            if (c.style) data += " s=\"" + std::to_string(c.style) + "\"";
            switch (c.kind) {
            case Cell::Empty:
                // The formula is already an f element, or empty, and goes out as it is; cell text
                // by contrast is escaped below.
                data += ">" + c.formula + "</c>";
                break;
            case Cell::Number:
                data += ">" + c.formula + "<v>" + Num(c.number) + "</v></c>";
                break;
            case Cell::Bool:
                data += " t=\"b\">" + c.formula + "<v>" + (c.number ? "1" : "0") + "</v></c>";
                break;
            case Cell::Error:
                data += " t=\"e\">" + c.formula + "<v>" + Escape(U8(c.text)) + "</v></c>";
                break;
            case Cell::Text:
                // The text result of a formula is written in the cell itself with type "str".
                // Constant text goes through the shared table, and an index from it is written
                // instead.
                if (!c.formula.empty())
                    data += " t=\"str\">" + c.formula + "<v>" + Escape(U8(c.text)) + "</v></c>";
                else
                    data += " t=\"s\"><v>" + std::to_string(sst.Of(c)) + "</v></c>";
                break;
            }
        }
        data += "</row>";
    }
    data += "</sheetData>";
    parts.emplace_back(SheetRank("sheetData") * 2, data);
    parts.emplace_back(SheetRank("dimension") * 2, "<dimension ref=\"" + U8(RangeName(used)) + "\"/>");
    if (!sheet.cols.empty()) {
        std::string x = "<cols>";
        for (auto it = sheet.cols.begin(); it != sheet.cols.end();) {
            // Neighbouring columns with the same width, visibility and style are joined into one
            // element: columns 2, 3 and 4 alike give min 2 and max 4. A gap in the numbers ends
            // the run.
            auto end = it;
            int last = it->first;
            while (std::next(end) != sheet.cols.end() && std::next(end)->first == last + 1 &&
                   std::next(end)->second.width == it->second.width &&
                   std::next(end)->second.hidden == it->second.hidden &&
                   std::next(end)->second.style == it->second.style) {
                ++end;
                last = end->first;
            }
            const ColInfo& info = it->second;
            // A width has to be given even when the column has none of its own, for example when
            // it is just hidden. The sheet's default then goes in, without the customWidth mark.
            x += "<col min=\"" + std::to_string(it->first) + "\" max=\"" + std::to_string(last) +
                 "\" width=\"" + Num(info.width >= 0 ? info.width : sheet.defaultColWidth) + "\"";
            if (info.style >= 0) x += " style=\"" + std::to_string(info.style) + "\"";
            if (info.width >= 0) x += " customWidth=\"1\"";
            if (info.hidden) x += " hidden=\"1\"";
            x += "/>";
            it = std::next(end);
        }
        parts.emplace_back(SheetRank("cols") * 2, x + "</cols>");
    }
    if (!sheet.merges.empty()) {
        std::string x = "<mergeCells count=\"" + std::to_string(sheet.merges.size()) + "\">";
        for (const Rect& m : sheet.merges)
            x += "<mergeCell ref=\"" + U8(RangeName(m)) + "\"/>";
        parts.emplace_back(SheetRank("mergeCells") * 2, x + "</mergeCells>");
    }
    if (!sheet.printOptions.empty())
        parts.emplace_back(SheetRank("printOptions") * 2,
                           "<printOptions" + AttrXml(sheet.printOptions) + "/>");
    // The format requires all six margins once the element is there. The copy takes the defaults
    // only for names that are missing, because emplace keeps existing values, and the sheet itself
    // stays unchanged.
    auto margins = sheet.pageMargins;
    for (auto [k, v] : {std::pair{"left", "0.7"},
                        {"right", "0.7"},
                        {"top", "0.75"},
                        {"bottom", "0.75"},
                        {"header", "0.3"},
                        {"footer", "0.3"}})
        margins.emplace(k, v);
    parts.emplace_back(SheetRank("pageMargins") * 2, "<pageMargins" + AttrXml(margins) + "/>");
    if (!sheet.pageSetup.empty())
        parts.emplace_back(SheetRank("pageSetup") * 2, "<pageSetup" + AttrXml(sheet.pageSetup) + "/>");
    // The manual breaks after rows (across every column) and after columns
    // (down every row).
    for (const auto& [name, breaks, across] :
         {std::tuple<const char*, const std::set<int>&, const char*>{"rowBreaks", sheet.rowBreaks, "16383"},
          {"colBreaks", sheet.colBreaks, "1048575"}}) {
        if (breaks.empty()) continue;
        const std::string count = std::to_string(breaks.size());
        std::string x = std::string("<") + name + " count=\"" + count + "\" manualBreakCount=\"" + count + "\">";
        for (const int at : breaks)
            x += "<brk id=\"" + std::to_string(at) + "\" max=\"" + across + "\" man=\"1\"/>";
        parts.emplace_back(SheetRank(name) * 2, x + "</" + name + ">");
    }

    std::string rootOpen = std::string("<worksheet xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\">";
    std::string rootName = "worksheet";
    TiXmlDocument doc;
    bool haveViews = false;
    bool havePr = false;
    // A sheet that was read is parsed again from its source to recover the elements the model does
    // not hold. New sheets, or a source that does not parse, use the root set up above.
    if (!sheet.sourceXml.empty() && Parse(sheet.sourceXml, doc)) {
        TiXmlElement* root = doc.RootElement();
        rootName = root->ValueStr();
        rootOpen = "<" + rootName;
        // The root's attributes include the namespace declarations that the copied elements may
        // rely on, so they are carried over in full.
        for (const TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next())
            rootOpen += " " + std::string(a->Name()) + "=\"" + Escape(a->Value()) + "\"";
        rootOpen += ">";
        // These elements are written from the model, and the copies in the source are skipped. An
        // element added to one side must be added to the other, or it would appear twice or
        // vanish.
        static const std::set<std::string_view> modelled = {"dimension",   "sheetFormatPr", "cols",
                                                            "sheetData",   "mergeCells",    "printOptions",
                                                            "pageMargins", "pageSetup",     "rowBreaks",
                                                            "colBreaks"};
        // Parts that point at relationships cannot stay in a sheet without them.
        static const std::set<std::string_view> related = {"drawing",    "legacyDrawing", "legacyDrawingHF",
                                                           "picture",    "oleObjects",    "controls",
                                                           "tableParts", "hyperlinks"};
        int prev = 0;
        for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            std::string_view name = Local(e);
            if (modelled.count(name) || (!hasRels && related.count(name))) continue;
            int rank = SheetRank(name);
            // Known elements get even keys, and unknown ones the odd key after the last known
            // element copied. One that follows sheetProtection, rank 7, gets 15 and so stays
            // between 14 and the 16 of protectedRanges.
            int key = rank >= 0 ? rank * 2 : prev * 2 + 1;
            if (rank >= 0) prev = rank;
            if (name == "sheetPr") {
                // The fit to pages as the model has it, the rest as read.
                havePr = true;
                // The change is made in the parsed copy just before it is printed; the stored
                // source text stays as read.
                TiXmlElement* fit = Child(e, "pageSetUpPr");
                if (sheet.fitToPage && !fit)
                    fit = e->InsertEndChild(TiXmlElement("pageSetUpPr"))->ToElement();
                if (fit && sheet.fitToPage)
                    fit->SetAttribute("fitToPage", "1");
                else if (fit)
                    fit->RemoveAttribute("fitToPage");
            }
            if (name == "sheetViews") {
                haveViews = true;
                // The selected mark follows the workbook's active sheet in each view, since
                // several marked tabs would open as a group and edits would then reach all of
                // them.
                for (TiXmlElement* v = Child(e, "sheetView"); v; v = v->NextSiblingElement())
                    if (active)
                        v->SetAttribute("tabSelected", "1");
                    else
                        v->RemoveAttribute("tabSelected");
            }
            parts.emplace_back(key, Print(e));
        }
    }
    if (!havePr && sheet.fitToPage)
        parts.emplace_back(SheetRank("sheetPr") * 2, "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
    if (!haveViews)
        parts.emplace_back(SheetRank("sheetViews") * 2, std::string("<sheetViews><sheetView ") +
                                                            (active ? "tabSelected=\"1\" " : "") +
                                                            "workbookViewId=\"0\"/></sheetViews>");
    auto format = sheet.sheetFormat;
    // The format requires a default row height, so one is added when the file had none. Otherwise
    // the attributes go back as read unless the defaults were changed.
    if (format.find("defaultRowHeight") == format.end() || sheet.defaultsChanged)
        format["defaultRowHeight"] = Num(sheet.defaultRowHeight);
    if (sheet.defaultsChanged) {
        format["defaultColWidth"] = Num(sheet.defaultColWidth);
    }
    parts.emplace_back(SheetRank("sheetFormatPr") * 2, "<sheetFormatPr" + AttrXml(format) + "/>");
    // The sort must be stable: elements that may occur repeatedly, such as conditionalFormatting,
    // share one key and have to keep their order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n" + rootOpen;
    for (const auto& p : parts)
        out += p.second;
    return out + "</" + rootName + ">";
}

std::string WriteSharedStrings(const BookData& book, const SharedStrings& sst) {
    // The strings that were read go first and unchanged, with the new ones after them. This
    // matches the numbering of SharedStrings::Of, which counts from sharedText, so sharedXml and
    // sharedText must have the same length.
    std::size_t n = book.sharedXml.size() + sst.added.size();
    std::string x =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<sst xmlns=\"") +
        kMainNs + "\" count=\"" + std::to_string(n) + "\" uniqueCount=\"" + std::to_string(n) + "\">";
    for (const auto& si : book.sharedXml)
        x += si;
    for (const auto& t : sst.added) {
        std::string u = U8(t);
        // Blanks at an end (a string of blanks only included) are kept only
        // where the element says so.
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        bool keep = !u.empty() && (blank(u.front()) || blank(u.back()) || u.find('\n') != std::string::npos);
        x += keep ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        x += Escape(u) + "</t></si>";
    }
    return x + "</sst>";
}

} // namespace

// ---- loading ------------------------------------------------------------------

bool LoadBook(const std::string& nativePath, BookData& book, std::wstring* error) {
    // The model is built in a local and moved to the caller at the end, so a failed load leaves
    // the caller's workbook untouched.
    auto fail = [&](const std::wstring& why) {
        if (error) *error = why;
        return false;
    };
    {
        std::ifstream f(nativePath, std::ios::binary);
        if (!f) return fail(L"文件 " + Wide(nativePath) + L" 不存在或无法打开");
        unsigned char magic[4] = {};
        f.read(reinterpret_cast<char*>(magic), 4);
        // The content decides and not the file name: these four bytes open a compound document,
        // the container of .xls files. A file shorter than four bytes leaves zeros in the buffer
        // and goes on as a package.
        if (magic[0] == 0xD0 && magic[1] == 0xCF && magic[2] == 0x11 && magic[3] == 0xE0) {
            // The stream is closed before the other loader opens the same file itself.
            f.close();
            return LoadXlsBook(nativePath, book, error);
        }
    }
    BookData b;
    // The package reports its own error, so nothing is added to the message here.
    if (!b.package.Load(nativePath, error)) return false;
    auto bad = [&](const std::wstring& why) { return fail(L"文件 " + Wide(nativePath) + L" " + why); };
    std::string bookPart;
    for (const Rel& r : ReadRels(b.package, "_rels/.rels"))
        if (r.type == kRelOffice || EndsWith(r.type, "/officeDocument"))
            bookPart = Package::Resolve("", r.target);
    const std::string* bookXml = bookPart.empty() ? nullptr : b.package.Find(bookPart);
    if (!bookXml) return bad(L"不是 Excel 工作簿");
    b.workbookPart = bookPart;
    TiXmlDocument doc;
    if (!Parse(*bookXml, doc)) return bad(L"的工作簿部件已损坏");
    std::vector<Rel> rels = ReadRels(b.package, Package::RelsOf(bookPart));
    // An id that is unknown or that points outside the package gives an empty part name.
    auto target = [&](const std::string& id) -> std::string {
        for (const Rel& r : rels)
            if (r.id == id && r.mode != "External") return Package::Resolve(bookPart, r.target);
        return {};
    };
    // The shared strings have to be in place before the sheets are read, because the loop below
    // resolves the indexes of their cells against them.
    for (const Rel& r : rels) {
        if (r.mode == "External") continue;
        std::string part = Package::Resolve(bookPart, r.target);
        const std::string* xml = b.package.Find(part);
        if (!xml) continue;
        if (EndsWith(r.type, "/styles")) ReadStyles(*xml, b.styles);
        if (EndsWith(r.type, "/sharedStrings")) {
            TiXmlDocument sdoc;
            if (!Parse(*xml, sdoc)) return bad(L"的共享字符串已损坏");
            for (const TiXmlElement* si = Child(sdoc.RootElement(), "si"); si;
                 si = si->NextSiblingElement()) {
                if (b.sharedText.size() >= kMaxStrings) return bad(L"的字符串太多");
                // The XML and the plain text of a string are added together, so one index serves
                // both tables. The XML keeps rich formatting for saving; the text is what the
                // cells show.
                b.sharedXml.push_back(Print(si));
                b.sharedText.push_back(Unescape(Wide(TextOf(si))));
            }
        }
    }
    std::size_t budget = kMaxCells;
    int index = 0;
    for (const TiXmlElement* s = Child(Child(doc.RootElement(), "sheets"), "sheet"); s;
         s = s->NextSiblingElement()) {
        auto sheet = std::make_shared<SheetData>();
        sheet->name = Wide(AttrStr(s, "name"));
        sheet->sheetId = AttrInt(s, "sheetId");
        sheet->state = AttrStr(s, "state");
        sheet->partName = target(AttrStr(s, "id"));
        const std::string* xml = b.package.Find(sheet->partName);
        if (!xml) return bad(L"的工作表 " + sheet->name + L" 不存在");
        std::wstring why;
        if (!ReadSheet(*xml, *sheet, budget, why)) return bad(why);
        // Resolve shared strings now; the index stays for saving.
        for (auto& [pos, cell] : sheet->cells)
            if (cell.kind == Cell::Text && cell.sharedIndex >= 0) {
                // The index is checked against the table before use, and one past its end fails
                // the load instead of showing a wrong text.
                if (cell.sharedIndex >= static_cast<int>(b.sharedText.size()))
                    return bad(L"的字符串引用无效");
                cell.text = b.sharedText[cell.sharedIndex];
            }
        // The position in the file is remembered because names in the workbook refer to sheets by
        // it. SaveBook uses it to renumber them after sheets were moved or deleted.
        sheet->fileIndex = index++;
        b.sheets.push_back(sheet);
    }
    if (b.sheets.empty()) return bad(L"没有工作表");
    // Print areas.
    for (const TiXmlElement* d = Child(Child(doc.RootElement(), "definedNames"), "definedName"); d;
         d = d->NextSiblingElement()) {
        if (AttrStr(d, "name") != "_xlnm.Print_Area" || !d->Attribute("localSheetId")) continue;
        // This number is the position of the sheet in the workbook, starting at 0, and not its
        // sheetId.
        int id = ToInt(d->Attribute("localSheetId"));
        if (id < 0 || id >= static_cast<int>(b.sheets.size())) continue;
        std::wstring ref = Wide(TextOf(d));
        // The last exclamation mark is taken since a quoted sheet name may contain one:
        // 'A!B'!$A$1:$C$9 gives $A$1:$C$9.
        std::size_t bang = ref.rfind(L'!');
        b.sheets[id]->printArea = bang == std::wstring::npos ? ref : ref.substr(bang + 1);
    }
    if (auto* view = Child(Child(doc.RootElement(), "bookViews"), "workbookView")) {
        int active = AttrInt(view, "activeTab");
        // An active tab outside the list is ignored and the model's default stays.
        if (active >= 0 && active < static_cast<int>(b.sheets.size())) b.activeSheet = active;
    }
    b.fromFile = true;
    book = std::move(b);
    return true;
}

// ---- saving -------------------------------------------------------------------

bool SaveBook(BookData& book, const std::string& nativePath, std::wstring* error) {
    Package& pkg = book.package;
    std::vector<std::shared_ptr<SheetData>>& sheets = book.sheets;
    std::string bookPart = book.workbookPart;
    // The folder keeps its trailing slash: "xl/workbook.xml" gives "xl/". For a part at the top
    // level rfind returns npos, the addition wraps to 0, and the folder is empty.
    std::string bookDir = bookPart.substr(0, bookPart.rfind('/') + 1);

    // Sheet parts: keep the names of sheets read, name new ones freshly.
    std::set<std::string> used;
    for (const auto& s : sheets)
        if (!s->partName.empty()) used.insert(s->partName);
    for (const std::string& old : pkg.Names())
        if (old.rfind(bookDir + "worksheets/", 0) == 0 && EndsWith(old, ".xml")) {
            // The parts of sheets still in the model were collected above, so a worksheet part
            // that is not among them belongs to a sheet that was removed.
            bool live = used.count(old) > 0;
            if (!live) { // a deleted sheet: drop it and its relationships
                pkg.Remove(old);
                pkg.Remove(Package::RelsOf(old));
            }
        }
    int next = 1;
    int nextId = 1;
    // New ids start above the highest in use, so that two sheets cannot end up with the same one.
    for (const auto& s : sheets)
        nextId = std::max(nextId, s->sheetId + 1);
    for (auto& s : sheets) {
        if (s->partName.empty()) {
            // Names of sheets that were read are skipped: with sheet1.xml and sheet2.xml in use,
            // the new sheet becomes sheet3.xml. The name is then added to the set so that the next
            // new sheet passes over it.
            while (used.count(bookDir + "worksheets/sheet" + std::to_string(next) + ".xml"))
                ++next;
            s->partName = bookDir + "worksheets/sheet" + std::to_string(next) + ".xml";
            used.insert(s->partName);
            s->dirty = true;
        }
        if (s->sheetId <= 0) s->sheetId = nextId++;
    }

    // The object lives through the writing of all the sheets, so a new text used in several of
    // them gets a single entry.
    SharedStrings sst(book);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        SheetData& s = *sheets[i];
        bool active = static_cast<int>(i) == book.activeSheet;
        // Sheets read and never touched are kept byte for byte unless the tab
        // selection moved.
        if (!s.dirty && pkg.Has(s.partName)) {
            bool wasActive = s.sourceXml.find("tabSelected=\"1\"") != std::string::npos;
            // A sheet skipped here keeps the string and style indexes of its old XML. That works
            // because both tables are only extended at the end and never renumbered.
            if (wasActive == active) continue;
        }
        // Whether the sheet has a relationships part decides if drawings, tables and links can be
        // carried over.
        pkg.Set(s.partName, WriteSheet(s, active, pkg.Has(Package::RelsOf(s.partName)), sst));
    }

    // Relationships of the workbook.
    std::string relsPart = Package::RelsOf(bookPart);
    std::vector<Rel> rels;
    std::string stylesPart, stringsPart;
    for (const Rel& r : ReadRels(pkg, relsPart)) {
        // The sheets' relationships are built anew below. The calculation chain lists the cells
        // with formulas and could disagree with the sheets now, so it goes along with its part; it
        // is optional and readers build it again.
        if (EndsWith(r.type, "/worksheet") || EndsWith(r.type, "/calcChain")) {
            if (EndsWith(r.type, "/calcChain")) pkg.Remove(Package::Resolve(bookPart, r.target));
            continue;
        }
        if (EndsWith(r.type, "/styles")) stylesPart = Package::Resolve(bookPart, r.target);
        if (EndsWith(r.type, "/sharedStrings")) stringsPart = Package::Resolve(bookPart, r.target);
        rels.push_back(r);
    }
    // A wanted id that is taken gets a number behind it: "rIdStyles" becomes "rIdStyles_1". Other
    // relationships keep their ids because the workbook part may refer to them.
    auto freeId = [&](const std::string& want) {
        std::string id = want;
        int n = 1;
        auto taken = [&](const std::string& x) {
            return std::any_of(rels.begin(), rels.end(), [&](const Rel& r) { return r.id == x; });
        };
        while (taken(id))
            id = want + "_" + std::to_string(n++);
        return id;
    };
    std::vector<std::string> sheetRel;
    for (const auto& s : sheets) {
        std::string id = freeId("rIdSheet" + std::to_string(s->sheetId));
        // Targets are relative to the workbook's folder: "xl/worksheets/sheet1.xml" is written as
        // "worksheets/sheet1.xml".
        rels.push_back({id, kRelWorksheet, s->partName.substr(bookDir.size()), ""});
        // This list runs parallel to the sheets, and the workbook part takes its ids from it by
        // position.
        sheetRel.push_back(id);
    }
    if (stylesPart.empty()) {
        stylesPart = bookDir + "styles.xml";
        rels.push_back({freeId("rIdStyles"), kRelStyles, "styles.xml", ""});
    }
    if (book.styles.Changed() || !pkg.Has(stylesPart)) {
        pkg.Set(stylesPart, WriteStyles(book.styles));
        // What was written is now the file's own table.
        book.styles.fileXml = *pkg.Find(stylesPart);
        // Without moving these marks, the next save would append the same entries to the part a
        // second time.
        book.styles.fileFonts = book.styles.fonts.size();
        book.styles.fileFills = book.styles.fills.size();
        book.styles.fileBorders = book.styles.borders.size();
        book.styles.fileXfs = book.styles.xfs.size();
        book.styles.fileNumFmts = book.styles.numFmts.size();
    }
    // A table that no relationship named is a leftover, not the book's own:
    // it is replaced, never named as read.
    const bool stringsNamed = !stringsPart.empty();
    if (!stringsNamed) {
        stringsPart = bookDir + "sharedStrings.xml";
        rels.push_back({freeId("rIdStrings"), kRelStrings, "sharedStrings.xml", ""});
    }
    if (!stringsNamed || !sst.added.empty() || !pkg.Has(stringsPart)) {
        pkg.Set(stringsPart, WriteSharedStrings(book, sst));
        // The table is read back so that the added texts count as existing ones at the next save,
        // with the indexes just written. A cell that holds no index or an old one is still found
        // by its text.
        TiXmlDocument sdoc;
        Parse(*pkg.Find(stringsPart), sdoc);
        book.sharedXml.clear();
        book.sharedText.clear();
        for (const TiXmlElement* si = Child(sdoc.RootElement(), "si"); si; si = si->NextSiblingElement()) {
            book.sharedXml.push_back(Print(si));
            book.sharedText.push_back(Unescape(Wide(TextOf(si))));
        }
    }
    pkg.Set(relsPart, WriteRels(rels));

    // The workbook part.
    TiXmlDocument doc;
    const std::string* bookXml = pkg.Find(bookPart);
    // A workbook that has no usable part yet starts from a minimal one; the elements that matter
    // are then filled in as for a part that was read.
    if (!bookXml || !Parse(*bookXml, doc))
        Parse(std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs +
                  "\"><bookViews><workbookView/></bookViews><sheets/><calcPr calcId=\"0\"/></workbook>",
              doc);
    TiXmlElement* root = doc.RootElement();
    std::string rPrefix = "r";
    // The file may bind the relationships namespace to another prefix. With xmlns:rel the sheets
    // must be written with rel:id, and cutting off the six characters of "xmlns:" gives that
    // prefix.
    for (const TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next())
        if (std::string_view(a->Name()).rfind("xmlns:", 0) == 0 && std::string_view(a->Value()) == kRelNs)
            rPrefix = std::string(a->Name()).substr(6);
    if (!root->Attribute(("xmlns:" + rPrefix).c_str())) root->SetAttribute("xmlns:" + rPrefix, kRelNs);
    TiXmlElement* sheetsEl = Child(root, "sheets");
    if (!sheetsEl) sheetsEl = root->InsertEndChild(TiXmlElement("sheets"))->ToElement();
    // The list is rebuilt from the model. Its order is the order of the tabs and also the
    // numbering that localSheetId and activeTab use.
    sheetsEl->Clear();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        TiXmlElement e("sheet");
        e.SetAttribute("name", U8(sheets[i]->name));
        e.SetAttribute("sheetId", sheets[i]->sheetId);
        if (!sheets[i]->state.empty()) e.SetAttribute("state", sheets[i]->state);
        e.SetAttribute(rPrefix + ":id", sheetRel[i]);
        sheetsEl->InsertEndChild(e);
    }
    if (TiXmlElement* view = Child(Child(root, "bookViews"), "workbookView")) {
        view->SetAttribute("activeTab", book.activeSheet);
        // The first visible tab is stored as a position, which may no longer fit after sheets were
        // moved or removed.
        view->RemoveAttribute("firstSheet");
    }
    // Defined names: local names follow their sheets; print areas are ours.
    std::map<int, int> newIndex;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i]->fileIndex >= 0) newIndex[sheets[i]->fileIndex] = static_cast<int>(i);
    TiXmlElement* names = Child(root, "definedNames");
    if (names) {
        for (TiXmlElement* d = names->FirstChildElement(); d;) {
            // The next element is fetched before a possible removal, since removing a child also
            // destroys it.
            TiXmlElement* nextEl = d->NextSiblingElement();
            // Old print areas are dropped and written again below from the model. Names local to a
            // sheet that no longer exists go too, as their number would point at a different
            // sheet.
            bool drop = AttrStr(d, "name") == "_xlnm.Print_Area";
            if (const char* local = d->Attribute("localSheetId")) {
                auto it = newIndex.find(ToInt(local));
                if (it == newIndex.end())
                    drop = true;
                else
                    d->SetAttribute("localSheetId", it->second);
            }
            if (drop) names->RemoveChild(d);
            d = nextEl;
        }
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i]->printArea.empty()) continue;
        if (!names) {
            // The schema places the names right behind the external references, or behind the
            // sheets where there are none.
            TiXmlElement* after = Child(root, "externalReferences");
            if (!after) after = sheetsEl;
            TiXmlElement* before = after->NextSiblingElement();
            names = before ? root->InsertBeforeChild(before, TiXmlElement("definedNames"))->ToElement()
                           : root->InsertEndChild(TiXmlElement("definedNames"))->ToElement();
        }
        std::wstring sheetName = sheets[i]->name;
        // Apostrophes inside a quoted sheet name are doubled: Q1'24 becomes 'Q1''24'. Stepping on
        // by two passes both, since stepping by one would find the second again without end.
        for (std::size_t p = 0; (p = sheetName.find(L'\'', p)) != std::wstring::npos; p += 2)
            sheetName.insert(p, 1, L'\'');
        TiXmlElement d("definedName");
        d.SetAttribute("name", "_xlnm.Print_Area");
        d.SetAttribute("localSheetId", static_cast<int>(i));
        d.InsertEndChild(TiXmlText(U8(L"'" + sheetName + L"'!" + sheets[i]->printArea)));
        names->InsertEndChild(d);
    }
    if (names && !names->FirstChildElement()) root->RemoveChild(names);
    // Values changed behind the formulas: let readers recalculate.
    TiXmlElement* calc = Child(root, "calcPr");
    if (!calc) calc = root->InsertEndChild(TiXmlElement("calcPr"))->ToElement();
    calc->SetAttribute("fullCalcOnLoad", "1");
    pkg.Set(bookPart, PrintDocument(root));

    // Content types.
    std::string ext = nativePath.size() >= 5 ? nativePath.substr(nativePath.size() - 5) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    TiXmlDocument ct;
    const std::string* ctXml = pkg.Find("[Content_Types].xml");
    if (!ctXml || !Parse(*ctXml, ct))
        Parse("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>", ct);
    TiXmlElement* types = ct.RootElement();
    std::string oldBookType;
    bool hasRels = false, hasXml = false;
    for (TiXmlElement* e = types->FirstChildElement(); e;) {
        TiXmlElement* nextEl = e->NextSiblingElement();
        if (Local(e) == "Override") {
            std::string part = AttrStr(e, "PartName");
            // Part names start with a slash in this list and have none in the package, so it is
            // removed before they are compared.
            if (!part.empty() && part[0] == '/') part.erase(0, 1);
            // The former type of the workbook has to be noted before its entry is removed, because
            // the choice of the new type depends on it.
            if (part == bookPart) oldBookType = AttrStr(e, "ContentType");
            // Entries for parts that are gone, and for those added again below, are taken out
            // here, so that no part ends up listed twice.
            if (!pkg.Has(part) || part == bookPart || part == stylesPart || part == stringsPart ||
                used.count(part))
                types->RemoveChild(e);
        } else if (Local(e) == "Default") {
            std::string x = AttrStr(e, "Extension");
            hasRels |= x == "rels";
            hasXml |= x == "xml";
        }
        e = nextEl;
    }
    auto add = [&](const char* tag, const char* key, const std::string& value, const char* type) {
        TiXmlElement e(tag);
        e.SetAttribute(key, value);
        e.SetAttribute("ContentType", type);
        types->InsertEndChild(e);
    };
    if (!hasRels)
        add("Default", "Extension", "rels", "application/vnd.openxmlformats-package.relationships+xml");
    if (!hasXml) add("Default", "Extension", "xml", "application/xml");
    const char* bookType = kCtBook;
    if (ext == ".xltx")
        bookType = kCtTemplate;
    else if (ext == ".xlsm" && oldBookType == kCtMacroBook)
        bookType = kCtMacroBook;
    add("Override", "PartName", "/" + bookPart, bookType);
    for (const auto& s : sheets)
        add("Override", "PartName", "/" + s->partName, kCtSheet);
    add("Override", "PartName", "/" + stylesPart, kCtStyles);
    add("Override", "PartName", "/" + stringsPart, kCtStrings);
    pkg.Set("[Content_Types].xml", PrintDocument(types));

    if (!pkg.Has("_rels/.rels")) pkg.Set("_rels/.rels", WriteRels({{"rId1", kRelOffice, bookPart, ""}}));

    // When saving fails the sheets keep their dirty marks, so a later attempt writes them again.
    if (!pkg.Save(nativePath, error)) return false;
    for (auto& s : sheets) {
        // The written XML becomes the source for the next save. The old one would bring back an
        // outdated tab selection or fit to page setting.
        s->sourceXml = *pkg.Find(s->partName);
        s->dirty = false;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i)
        sheets[i]->fileIndex = static_cast<int>(i);
    book.fromFile = true;
    return true;
}

// ---- references -----------------------------------------------------------------

bool ParseCellRef(std::wstring_view t, int& row, int& col) {
    // Dollar signs are accepted before the letters and before the digits. The outputs are set only
    // on success. "AB12" gives column 1 * 26 + 2 = 28 and row 12.
    std::size_t i = 0;
    if (i < t.size() && t[i] == L'$') ++i;
    long c = 0;
    std::size_t letters = 0;
    // The wide character test may accept letters beyond ASCII, for which the subtraction of 'A'
    // would make no sense, so those are shut out.
    while (i < t.size() && std::iswalpha(t[i]) && t[i] < 128) {
        c = c * 26 + (std::towupper(t[i]) - L'A' + 1);
        // Testing inside the loop stops a long run of letters before the number can overflow; the
        // row is treated alike.
        if (c > kMaxCol) return false;
        ++i;
        ++letters;
    }
    if (letters == 0) return false;
    if (i < t.size() && t[i] == L'$') ++i;
    long r = 0;
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= L'0' && t[i] <= L'9') {
        r = r * 10 + (t[i] - L'0');
        if (r > kMaxRow) return false;
        ++i;
        ++digits;
    }
    // The whole text must be used up, so "A1B" is refused, just as "A" without a row and "A0" are.
    if (digits == 0 || i != t.size() || r < 1) return false;
    row = static_cast<int>(r);
    col = static_cast<int>(c);
    return true;
}

bool ParseRangeRef(std::wstring_view t, Rect& rect) {
    while (!t.empty() && t.front() == L' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == L' ')
        t.remove_suffix(1);
    // Without a colon the text is a single cell, and its rectangle has equal corners.
    std::size_t colon = t.find(L':');
    int r1, c1, r2, c2;
    if (colon == std::wstring_view::npos) {
        if (!ParseCellRef(t, r1, c1)) return false;
        rect = {r1, c1, r1, c1};
        return true;
    }
    if (!ParseCellRef(t.substr(0, colon), r1, c1) || !ParseCellRef(t.substr(colon + 1), r2, c2)) return false;
    // The corners are put in order, so "C5:A2" reads as A2:C5 and r1 <= r2 and c1 <= c2 hold for
    // the result.
    rect = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return true;
}

std::wstring ColumnName(int col) {
    std::wstring s;
    while (col > 0) {
        // There is no digit for zero, hence the subtraction of one before each step. For 28, 27 %
        // 26 = 1 gives B and 27 / 26 = 1 gives A, so "AB"; 52 gives "AZ". Zero or less gives an
        // empty name.
        int m = (col - 1) % 26;
        s.insert(s.begin(), static_cast<wchar_t>(L'A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

std::wstring CellName(int row, int col, bool absolute) {
    return absolute ? L"$" + ColumnName(col) + L"$" + std::to_wstring(row)
                    : ColumnName(col) + std::to_wstring(row);
}

std::wstring RangeName(const Rect& r, bool absolute) {
    if (r.r1 == r.r2 && r.c1 == r.c2) return CellName(r.r1, r.c1, absolute);
    return CellName(r.r1, r.c1, absolute) + L":" + CellName(r.r2, r.c2, absolute);
}

// ---- number formats ---------------------------------------------------------------

namespace {
std::wstring General(double v) {
    // Zero is handled first because the magnitude test below would send it to the exponent form.
    if (v == 0) return L"0";
    double a = std::fabs(v);
    char buf[64];
    // Below this magnitude a number is written with an exponent.
    constexpr double kSmallestPlain = 1e-9;
    if (a >= 1e11 || a < kSmallestPlain) {
        std::snprintf(buf, sizeof buf, "%.5E", v);
        // "1.23450E+12" -> "1.2345E+12"
        std::string s = buf;
        std::size_t e = s.find('E');
        std::string mant = s.substr(0, e), exp = s.substr(e);
        while (!mant.empty() && mant.back() == '0')
            mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
        return Wide(mant + exp);
    }
    // Ten significant digits at most, as a standard column shows.
    int intDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 1;
    int decimals = std::max(0, 10 - intDigits);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros are removed only behind a point. A number printed without decimals, such as
    // 12000000000, would otherwise lose its own zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return Wide(s);
}
} // namespace

bool IsDateFormat(const std::string& code) {
    // Letters in quotes or brackets do not count: "[Red]0.00" contains a d but is no date format,
    // while "yyyy-mm-dd" is.
    bool quoted = false, bracket = false;
    for (char c : code) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            bracket = true;
        else if (!quoted && c == ']')
            bracket = false;
        else if (!quoted && !bracket && std::strchr("ymdhsYMDHS", c))
            return true;
    }
    return false;
}

std::wstring FormatNumber(double value, const std::string& codeIn) {
    std::string code = codeIn;
    if (code.empty() || code == "General" || code == "@") return General(value);
    // Sections: positive;negative;zero.
    std::vector<std::string> sections;
    {
        std::string cur;
        bool quoted = false;
        for (char c : code) {
            if (c == '"') quoted = !quoted;
            // A semicolon inside quotes is text and does not split. The last piece is added after
            // the loop even when it is empty, so there is at least one section.
            if (c == ';' && !quoted) {
                sections.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        sections.push_back(cur);
    }
    std::string sec = sections[0];
    bool negSection = false;
    if (value < 0 && sections.size() > 1) {
        sec = sections[1];
        // A negative section brings its own sign, so the value is made positive for it: -5 with
        // "0;(0)" gives "(5)" without a minus.
        negSection = true;
    } else if (value == 0 && sections.size() > 2) {
        sec = sections[2];
    }
    double v = negSection ? -value : value;
    // Tokens: literals, digit placeholders, point, percent.
    std::string prefix, suffix;
    int intZeros = 0, decimals = 0;
    bool point = false, thousands = false, percent = false, seenDigit = false, dateLike = false;
    for (std::size_t i = 0; i < sec.size(); ++i) {
        char c = sec[i];
        // Literal text ahead of the first placeholder is put before the number, and later text
        // after it.
        std::string* lit = seenDigit ? &suffix : &prefix;
        if (c == '"') {
            // A quote that is not closed runs to the end of the section.
            std::size_t end = sec.find('"', i + 1);
            if (end == std::string::npos) end = sec.size();
            *lit += sec.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '\\' && i + 1 < sec.size()) {
            *lit += sec[++i];
        } else if (c == '[') {
            // Colours, conditions and other bracketed parts are passed over without output.
            std::size_t end = sec.find(']', i);
            i = end == std::string::npos ? sec.size() : end;
        } else if (c == '_' || c == '*') {
            // Both marks take the character after them as their argument, a width to leave or a
            // fill to repeat, so that character is not shown.
            ++i;
        } else if (c == '0' || c == '#' || c == '?') {
            if (!suffix.empty() && seenDigit && !point) {
                // digits after literal text: treat the literal as part of the suffix
            }
            // In the integer part just '0' demands a digit. The other placeholders mark where the
            // number goes without adding leading zeros.
            seenDigit = true;
            if (point)
                ++decimals;
            else if (c == '0')
                ++intZeros;
        } else if (c == '.' && !point &&
                   (seenDigit || (i + 1 < sec.size() && (sec[i + 1] == '0' || sec[i + 1] == '#')))) {
            // A point ahead of any placeholder counts as the decimal point only when '0' or '#'
            // follows, as in ".00"; otherwise it is literal text.
            point = true;
            seenDigit = true;
        } else if (c == ',' && seenDigit && !point) {
            thousands = true;
        } else if (c == '%') {
            percent = true;
            *lit += '%';
        } else if (std::strchr("ymdhsYMDHS", c)) {
            dateLike = true;
            break;
        } else {
            *lit += c;
        }
    }
    if (dateLike || !seenDigit) {
        if (dateLike) {
            SYSTEMTIME st{};
            // The function counts days from 1899-12-30, as the serial numbers do, so the value
            // goes in unchanged: 36586 gives 2000/3/1. The sign and sections play no part here.
            if (VariantTimeToSystemTime(value, &st)) {
                wchar_t buf[64];
                std::swprintf(buf, 64, L"%d/%d/%d", st.wYear, st.wMonth, st.wDay);
                return buf;
            }
        }
        // A section without placeholders shows only its text. With three sections of which the
        // last is a quoted dash, zero is displayed as that dash.
        return seenDigit ? General(value) : Wide(prefix + suffix);
    }
    // The sign itself was put among the literals during the scan; here just the value is scaled,
    // so 0.256 with "0.0%" becomes "25.6%".
    if (percent) v *= 100;
    char buf[512];
    // The digits are made without a sign, which keeps padding and grouping simple. The buffer
    // holds the 309 integer digits of the largest double and some 200 decimals; snprintf cuts off
    // what goes beyond that.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
    std::string num = buf;
    std::string ip = num.substr(0, num.find('.'));
    std::string fp = num.find('.') == std::string::npos ? "" : num.substr(num.find('.'));
    // Without a '0' before the point the lone zero is left out: 0.5 with "#.00" gives ".50".
    if (ip == "0" && intZeros == 0) ip.clear();
    // Zeros are added up to the number of '0' placeholders, so 7 with "000" gives "007". This
    // comes before the grouping so that the added zeros are grouped too.
    while (static_cast<int>(ip.size()) < intZeros)
        ip.insert(ip.begin(), '0');
    if (thousands)
        for (int p = static_cast<int>(ip.size()) - 3; p > 0; p -= 3)
            ip.insert(static_cast<std::size_t>(p), ",");
    // A point without decimals in the format is still shown: 5 with "0." gives "5.".
    std::string out = ip + (point ? (fp.empty() ? "." : fp) : "");
    // The sign depends on the rounded digits, so -0.001 with "0.00" shows "0.00" and not "-0.00".
    // It stands before the prefix, as in "-$5.00".
    bool negative = v < 0 && !negSection && std::stod(num) != 0;
    return Wide((negative ? "-" : "") + prefix + out + suffix);
}

} // namespace platform::office::xl
