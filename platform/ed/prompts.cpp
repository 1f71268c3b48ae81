// Prompts: acedInitGet and the acedGet* family, fed from the interaction
// script.
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "docstate.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "lisprb.h"
#include "pickmeasure.h"
#include "ui/commdlg.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ed::detail {
namespace {

// A stack: the last frame belongs to the innermost running command, and TakeSupplied, PeekSupplied
// and NextAnswer read from that frame alone. An exhausted frame stays on the stack until
// PopSuppliedFrame removes it, so an outer command's answers are not used up by an inner one.
std::vector<std::deque<std::wstring>> gSupplied; // one frame per running acedCmd

struct Keyword {
    std::wstring local;  // as written ("LType")
    std::wstring global; // the global form, upper-cased spelling as written
};

// What acedInitGet leaves for the prompt that follows. It is good for one prompt: InitScope moves
// it out of gInit and resets gInit, so flags and keywords do not leak into a later call.
struct InitGet {
    int flags = 0;
    std::vector<Keyword> keywords;
    std::wstring list; // as given
    bool set = false;
} gInit;

std::wstring gLastInput; // what acedGetInput answers
// Transparent commands now running inside NextAnswer. It goes up before RunTransparent and down
// right after, so it measures nesting and not how many have run in a row.
int gTransparentDepth = 0;

// Upper limit on how often a prompt asks again after unusable answers. When it is reached the
// prompt gives up with RTCAN, so a long run of bad script steps cannot hold the program in the
// loop.
constexpr int kMaxRetries = 100;

// Splits at blanks and tabs. Runs of separators give no empty words, and parseKeywords relies on
// that when it looks at the first character of each word.
std::vector<std::wstring> words(const std::wstring& s) {
    std::vector<std::wstring> out;
    std::wstring cur;
    for (wchar_t c : s) {
        if (c == L' ' || c == L'\t') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The keyword list of acedInitGet: "Yes No" (local names), "Yes No _Y N"
// (local names, then the global ones), "LTYPE,LT" (full name and
// abbreviation).
std::vector<Keyword> parseKeywords(const wchar_t* kwl) {
    std::vector<Keyword> out;
    if (!kwl) return out;
    std::vector<std::wstring> all = words(kwl);
    std::vector<std::wstring> locals, globals;
    bool inGlobal = false;
    for (auto& w : all) {
        // The first word that starts with an underscore switches the rest of the list to global
        // names, and the underscore itself is dropped. "Yes No _Y N" gives the locals Yes, No and
        // the globals Y, N. An underscore standing alone only makes the switch and adds no name.
        if (!inGlobal && w[0] == L'_') {
            inGlobal = true;
            w.erase(0, 1);
            if (w.empty()) continue;
        }
        (inGlobal ? globals : locals).push_back(w);
    }
    for (size_t i = 0; i < locals.size(); ++i) {
        Keyword k;
        k.local = locals[i];
        // Names are paired by position. A local name with no partner serves as its own global
        // name, so a list without a global part still reports usable keywords.
        k.global = i < globals.size() ? globals[i] : locals[i];
        out.push_back(k);
    }
    return out;
}

// Whether `input` selects the keyword written as `kw` ("LType", "eXit",
// "LTYPE,LT"): the whole keyword or an abbreviation that contains its
// capitals; case is ignored.
bool keywordMatches(const std::wstring& kw, const std::wstring& input) {
    if (input.empty()) return false;
    std::wstring full = kw, abbrev;
    size_t comma = kw.find(L',');
    if (comma != std::wstring::npos) {
        full = kw.substr(0, comma);
        abbrev = Upper(kw.substr(comma + 1));
    }
    std::wstring in = Upper(input), up = Upper(full);
    // The whole word is accepted before any abbreviation rule applies, so "EXIT" selects "eXit"
    // although the capitals rule below would only take "X".
    if (in == up) return true;
    if (!abbrev.empty())
        return in.size() >= abbrev.size() && up.compare(0, in.size(), in) == 0 &&
               in.compare(0, abbrev.size(), abbrev) == 0;
    // Capitals: a leading run is the shortest abbreviation; capitals
    // elsewhere ("eXit") may be typed alone.
    size_t lead = 0;
    // Anything that is not a lower-case letter extends the run, digits and hyphens included.
    // "LType" gives 2, so "LT" and "LTY" match while "L" is too short; "YES", all capitals, gives
    // 3 and must be typed in full.
    while (lead < full.size() && !std::iswlower(full[lead]))
        ++lead;
    // The word starts with a lower-case letter, so its capitals are collected and must be typed
    // exactly: for "eXit", "X" matches but "EX" does not.
    if (lead == 0) {
        std::wstring caps;
        for (wchar_t c : full)
            if (std::iswupper(c)) caps += c;
        if (!caps.empty() && in == caps) return true;
        return false;
    }
    // The length test against the keyword turns away input that runs on past its end, and the
    // comparison requires the input to be a prefix of it.
    return in.size() >= lead && in.size() <= up.size() && up.compare(0, in.size(), in) == 0;
}

// The keyword the input selects (its global form), if any.
std::optional<std::wstring> matchKeyword(const std::wstring& input) {
    // Works on whatever gInit holds at the moment, which is why read and MatchKeyword put their
    // own list there for the duration of the call.
    if (gInit.keywords.empty() || input.empty()) return std::nullopt;
    // A leading underscore in the input selects by global name, whatever the local name is. With
    // "Yes No _Y N", "_N" is compared with "N" and plain "No" with "No".
    bool global = input[0] == L'_';
    std::wstring in = global ? input.substr(1) : input;
    // The first keyword that matches wins, so where two accept the same abbreviation their order
    // in the list decides.
    for (const auto& k : gInit.keywords) {
        const std::wstring& kw = global ? k.global : k.local;
        if (keywordMatches(kw, in)) {
            std::wstring g = k.global;
            size_t comma = g.find(L',');
            // Only the full name is reported: a global form written "LTYPE,LT" comes back as
            // "LTYPE".
            if (comma != std::wstring::npos) g = g.substr(0, comma);
            return g;
        }
    }
    return std::nullopt;
}

bool isEsc(const std::wstring& s) {
    std::wstring u = Upper(s);
    return u == L"<ESC>" || u == L"^C";
}

// "<modeless>": the user turned to a modeless dialog, which ends the prompt
// with RTMODELESS.
bool gModeless = false;
// The token is compared without trimming, as in isEsc, so callers pass the raw answer.
bool isModeless(const std::wstring& s) {
    return Upper(s) == L"<MODELESS>";
}
// What a prompt that read no answer returns.
int endedResult() {
    return gModeless ? RTMODELESS : RTCAN;
}

std::wstring trim(const std::wstring& s) {
    size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The whole text must be a number: "5" and "1e3" pass, while "5x", "5 " and the empty text fail,
// and infinities and NaN are refused too. On failure `v` may already have been written, so only
// the return value tells whether it counts.
bool parseNumber(const std::wstring& s, double& v) {
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    v = std::wcstod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(v);
}

// "x,y[,z]", "@dx,dy[,dz]", "@" or "@dist<angle" (degrees), relative to
// LASTPOINT.
bool parsePoint(const std::wstring& text, double out[3]) {
    std::wstring s = text;
    double base[3] = {0, 0, 0};
    bool rel = !s.empty() && s[0] == L'@';
    if (rel) {
        // Only relative input takes LASTPOINT as its base. For absolute input the base stays at
        // the origin, which lets the additions below serve both forms.
        GetVarPoint(L"LASTPOINT", base);
        s.erase(0, 1);
        if (s.empty()) {
            ads_point_set(base, out);
            return true;
        }
    }
    // Polar form. With LASTPOINT at 1,2,0, "@5<90" gives 1,7,0. Without the "@" the same
    // arithmetic starts from the origin, and Z is then 0, not ELEVATION.
    size_t lt = s.find(L'<');
    if (lt != std::wstring::npos) {
        double d, a;
        if (!parseNumber(s.substr(0, lt), d) || !parseNumber(s.substr(lt + 1), a)) return false;
        double rad = a * M_PI / 180.0;
        out[0] = base[0] + d * std::cos(rad);
        out[1] = base[1] + d * std::sin(rad);
        out[2] = base[2];
        return true;
    }
    std::vector<double> parts;
    size_t start = 0;
    // The bound includes s.size() so that an empty last part is still looked at: "1,2," fails on
    // the nothing after its last comma and is not taken for "1,2". The end of the text acts as a
    // final comma, which moves `start` past the size and ends the loop.
    while (start <= s.size()) {
        size_t comma = s.find(L',', start);
        if (comma == std::wstring::npos) comma = s.size();
        double v;
        if (!parseNumber(trim(s.substr(start, comma - start)), v)) return false;
        parts.push_back(v);
        start = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return false;
    double elev = GetVarNumber(L"ELEVATION");
    out[0] = base[0] + parts[0];
    out[1] = base[1] + parts[1];
    // A Z that was typed is added to the base. One left out comes from LASTPOINT for relative
    // input and from ELEVATION for absolute input.
    out[2] = parts.size() == 3 ? base[2] + parts[2] : (rel ? base[2] : elev);
    return true;
}

// Takes over the pending acedInitGet settings and clears them at once, so every way out of the
// prompt has already used them up. Nothing is put back at the end of the scope. The prompts create
// it after checking their arguments, so a call refused with RTERROR leaves the settings for the
// next one.
struct InitScope {
    InitGet taken;
    InitScope() : taken(gInit) { gInit = InitGet(); }
};

enum class Ans { Value, Enter, Cancel, Keyword };

// Reads one answer and sorts out Esc, Enter and keywords. `text` is the
// answer trimmed.
Ans read(const std::wstring& prompt, const InitGet& ig, std::wstring& text) {
    std::wstring raw;
    gModeless = false;
    if (!NextAnswer(prompt, raw)) return Ans::Cancel;
    if (isEsc(raw)) return Ans::Cancel;
    if (isModeless(raw)) {
        gModeless = true;
        return Ans::Cancel;
    }
    text = trim(raw);
    if (text.empty()) return Ans::Enter;
    // matchKeyword looks only at gInit, which InitScope has emptied, so the prompt's own settings
    // are lent to it for this one call and the previous ones restored.
    InitGet saved = gInit;
    gInit = ig;
    auto kw = matchKeyword(text);
    gInit = saved;
    if (kw) {
        gLastInput = *kw;
        return Ans::Keyword;
    }
    return Ans::Value;
}

void complain(const wchar_t* text) {
    acutPrintf(L"\n%s", text);
}

// Returns 1 when the value may be used, or 0 after printing why not, in which case the caller asks
// again. Zero passes the RSG_NONEG test; it takes RSG_NOZERO to refuse it.
int checkNumber(const InitGet& ig, double v) {
    if ((ig.flags & RSG_NOZERO) && v == 0) {
        complain(L"Value must be nonzero.");
        return 0;
    }
    if ((ig.flags & RSG_NONEG) && v < 0) {
        complain(L"Value must be positive.");
        return 0;
    }
    return 1;
}

// Shared loop of the point-like prompts. kind: 0 point, 1 corner, 2 dist,
// 3 angle, 4 orient.
// A point filter (".X", ".YZ" …): the filtered coordinates come from the
// next point ("of"), the others from a point asked for them ("(need YZ)").
// RTNORM with the point, RTCAN on Esc, RTERROR when the text is no filter.
int filteredPoint(const std::wstring& text, double pt[3]) {
    std::wstring f = Upper(text);
    static const wchar_t* const kFilters[] = {L".X", L".Y", L".Z", L".XY", L".XZ", L".YZ"};
    if (std::none_of(std::begin(kFilters), std::end(kFilters), [&](const wchar_t* k) { return f == k; }))
        return RTERROR;
    std::wstring axes = f.substr(1);
    double from[3];
    for (int tries = 0; tries < kMaxRetries; ++tries) {
        std::wstring a;
        if (!NextAnswer(L"of ", a) || isEsc(a)) return RTCAN;
        if (parsePoint(trim(a), from)) break;
        complain(L"Invalid point.");
        // The last failed try leaves here, so the loop ends normally only after `from` has been
        // filled.
        if (tries + 1 == kMaxRetries) return RTCAN;
    }
    // The axes the filter does not name, in X, Y, Z order, which is also the order in which they
    // are expected to be typed. ".Y" needs "XZ", so "3,4" then means X 3 and Z 4.
    std::wstring need;
    for (wchar_t c : std::wstring(L"XYZ"))
        if (axes.find(c) == std::wstring::npos) need += c;
    double rest[3];
    for (int tries = 0; tries < kMaxRetries; ++tries) {
        std::wstring a;
        if (!NextAnswer(L"(need " + need + L"): ", a) || isEsc(a)) return RTCAN;
        std::wstring t = trim(a);
        // Only the missing coordinates may be typed ("5" for Z, "3,4" for YZ).
        std::vector<double> nums;
        size_t at = 0;
        bool ok = true;
        while (at <= t.size()) {
            size_t comma = t.find(L',', at);
            std::wstring part = t.substr(at, comma == std::wstring::npos ? std::wstring::npos : comma - at);
            double v;
            if (!parseNumber(trim(part), v)) {
                ok = false;
                break;
            }
            nums.push_back(v);
            if (comma == std::wstring::npos) break;
            at = comma + 1;
        }
        // The count decides how the text is read. After ".X" two numbers are Y and Z and not a
        // point's X and Y; any other count has to parse as a full point, from which only the
        // missing axes are used.
        if (ok && nums.size() == need.size()) {
            for (int i = 0, k = 0; i < 3; ++i)
                rest[i] = axes.find(L"XYZ"[i]) == std::wstring::npos ? nums[static_cast<size_t>(k++)] : 0;
        } else if (!parsePoint(t, rest)) {
            complain(L"Invalid point.");
            continue;
        }
        for (int i = 0; i < 3; ++i)
            pt[i] = axes.find(L"XYZ"[i]) != std::wstring::npos ? from[i] : rest[i];
        return RTNORM;
    }
    return RTCAN;
}

// Runs the prompt for all five kinds. `out` must hold three reals for kinds 0 and 1 but only one
// for the others. `base` is used just for measuring distances and angles; relative "@" input goes
// by LASTPOINT. A `continue` inside the switch belongs to the for loop, so it asks again.
int getGeometric(int kind, const double* base, const wchar_t* prompt, double* out) {
    InitScope scope;
    const InitGet& ig = scope.taken;
    std::wstring p = prompt ? prompt : L"";
    for (int tries = 0; tries < kMaxRetries; ++tries) {
        std::wstring text;
        switch (read(p, ig, text)) {
        case Ans::Cancel:
            return endedResult();
        case Ans::Enter:
            if (ig.flags & RSG_NONULL) {
                complain(kind <= 1 ? L"Point or option keyword required." : L"Requires numeric value.");
                continue;
            }
            return RTNONE;
        case Ans::Keyword:
            return RTKWORD;
        case Ans::Value:
            break;
        }
        double pt[3];
        // One number alone is not a point, so "5" goes on to the numeric branch below, while
        // "5<45" and "3,4" count as points for every kind.
        bool isPoint = parsePoint(text, pt);
        if (kind <= 1 && !isPoint) {
            int rc = filteredPoint(text, pt);
            // An Esc inside the filter's own questions ends the whole prompt. RTERROR only means
            // the text was no filter, so it can still be accepted through RSG_OTHER or be
            // complained about.
            if (rc == RTCAN) return RTCAN;
            isPoint = rc == RTNORM;
        }
        if (kind <= 1) {
            if (isPoint) {
                NotifyInputPoint(pt);
                ads_point_set(pt, out);
                // Makes this point the base for the next "@" entry. Distances and angles, even
                // when given by points, leave LASTPOINT alone.
                SetVarPoint(L"LASTPOINT", pt);
                return RTNORM;
            }
            // Arbitrary text is accepted only after point and filter have both failed. It is
            // returned as RTKWORD, and the caller fetches it with acedGetInput just like a
            // keyword.
            if (ig.flags & RSG_OTHER) {
                gLastInput = text;
                return RTKWORD;
            }
            complain(L"Invalid point.");
            continue;
        }
        double v;
        if (!isPoint && parseNumber(text, v)) {
            if (kind >= 3) {
                double rad;
                // The text is first converted in the current angular units; if that fails, the
                // plain number is taken as degrees.
                if (acdbAngToF(text.c_str(), -1, &rad) != RTNORM) rad = v * M_PI / 180.0;
                v = rad;
                // Kind 3 is measured from ANGBASE and kind 4 is not. The steps below bring the
                // result into 0 up to 2π: fmod keeps the sign of its input, so -π/2 stays negative
                // until 2π is added, giving 3π/2.
                if (kind == 3) v -= GetVarNumber(L"ANGBASE");
                v = std::fmod(v, 2 * M_PI);
                if (v < 0) v += 2 * M_PI;
            }
            if (!checkNumber(ig, v)) continue;
            *out = v;
            return RTNORM;
        }
        if (isPoint) {
            // A point: the value runs from the base point (or a second
            // point asked for) to it.
            double from[3], to[3];
            // With a base point one answer is enough. Without one, the point just given becomes
            // the start and a second is asked for.
            if (base) {
                ads_point_set(base, from);
                ads_point_set(pt, to);
            } else {
                ads_point_set(pt, from);
                std::wstring second;
                std::wstring sp = L"Specify second point: ";
                // The second question is read with empty settings, so no keywords apply, and
                // anything but a point ends the prompt with RTCAN without asking again.
                if (read(sp, InitGet(), second) != Ans::Value || !parsePoint(second, to)) return RTCAN;
            }
            if (kind == 2) {
                // Dropping both Z values measures in plan: from 0,0,0 to 3,4,12 gives 5 where the
                // full distance is 13.
                if (ig.flags & RSG_2D) from[2] = to[2] = 0;
                v = acutDistance(from, to);
            } else {
                v = acutAngle(from, to);
                if (kind == 3) {
                    v -= GetVarNumber(L"ANGBASE");
                    // The added 4π keeps the argument of fmod positive when ANGBASE is larger than
                    // the direction: direction 0 with ANGBASE π/2 becomes 3.5π and then 1.5π.
                    v = std::fmod(v + 4 * M_PI, 2 * M_PI);
                }
            }
            if (!checkNumber(ig, v)) continue;
            *out = v;
            return RTNORM;
        }
        if (ig.flags & RSG_OTHER) {
            gLastInput = text;
            return RTKWORD;
        }
        complain(kind == 2 ? L"Requires numeric distance or two points."
                           : L"Requires valid numeric angle or second point.");
    }
    return RTCAN;
}

// The pick under a point of the current space (of what `accept` takes,
// when given): false when nothing is within the pick box.
bool pickNested(const double pt[3], PickHit& hit, const SelectionFilter* accept = nullptr) {
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return false;
    // Cleared first so that references from an earlier pick cannot remain in the caller's hit.
    hit = PickHit();
    return PickIn(CurrentSpaceId(db), ToPoint(pt), PickBoxReach(), hit, accept);
}

// The entity of the current space under a picked point (a block reference
// when the nearest thing lies inside one), or none.
bool pickAt(const double pt[3], ads_name ent, const SelectionFilter* accept = nullptr) {
    PickHit hit;
    if (!pickNested(pt, hit, accept)) return false;
    // `refs` runs from the outermost reference to the innermost, so its front is the one that
    // stands directly in the current space. `ent` is written only on success.
    AcDbObjectId top = hit.refs.empty() ? hit.leaf : hit.refs.front();
    ads_name n;
    if (acdbGetAdsName(n, top) != Acad::eOk) return false;
    ads_name_set(n, ent);
    return true;
}

bool byHandle(const std::wstring& hex, ads_name ent) {
    AcDbDatabase* db = acdbCurDwg();
    if (!db || hex.empty()) return false;
    AcDbHandle h(hex.c_str());
    AcDbObjectId id;
    // The false argument asks for a lookup only, so an unknown handle does not create a new id.
    // The entity is then opened to make sure it exists and is not erased, and closed again before
    // the name is handed out.
    if (db->getAcDbObjectId(id, false, h) != Acad::eOk || id.isNull()) return false;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    bool erased = e->isErased();
    e->close();
    ads_name n;
    if (erased || acdbGetAdsName(n, id) != Acad::eOk) return false;
    ads_name_set(n, ent);
    return true;
}

} // namespace

double PickBoxReach() {
    // The reach in drawing units grows with the height of the view: PICKBOX 3 and VIEWSIZE 256
    // give 3 * 256 / 768 = 1. The point tolerance is the lower limit, so a PICKBOX of 0 still
    // finds what lies exactly under the point.
    return std::max(ge::kCurveTol.equalPoint(), GetVarNumber(L"PICKBOX") * GetVarNumber(L"VIEWSIZE") / 768.0);
}

bool PickEntityAt(const double pt[3], ads_name ent, const SelectionFilter* accept) {
    return pickAt(pt, ent, accept);
}
// Returns the pending keyword list as it was given and, through InitScope, also discards it
// together with its flags, so a second call gives an empty string.
std::wstring TakeInitKeywords() {
    InitScope taken;
    return taken.taken.list;
}
// Matches against a list of the caller's own by swapping it into gInit for the call, leaving
// pending acedInitGet settings in place. An empty result means that nothing matched.
std::wstring MatchKeyword(const std::wstring& list, const std::wstring& input) {
    InitGet saved = gInit;
    gInit = InitGet();
    gInit.keywords = parseKeywords(list.c_str());
    auto kw = matchKeyword(trim(input));
    gInit = saved;
    return kw ? *kw : std::wstring();
}

bool ParsePointAnswer(const std::wstring& text, double pt[3]) {
    return parsePoint(trim(text), pt);
}

// A missing point is no failure: the result is true with hasPoint false. A point that is there but
// cannot be read makes the whole text fail, and `ent` may have been filled by then. `pt` may be
// null when the caller wants only the entity.
bool ParseEntityPick(const std::wstring& text, ads_name ent, double pt[3], bool& hasPoint) {
    // "<ename:hi,lo>" or "<ename:hi,lo@x,y,z>" from acedCommand; "handle 2F"
    // or "handle 2F@x,y[,z]" from a script.
    hasPoint = false;
    auto pointAfterAt = [&](const std::wstring& rest) {
        size_t at = rest.find(L'@');
        if (at == std::wstring::npos) return true;
        std::wstring p = rest.substr(at + 1);
        // The ename form closes with ">" after the coordinates, which would spoil the last number;
        // the handle form has no such ending.
        if (!p.empty() && p.back() == L'>') p.pop_back();
        double v[3] = {0, 0, 0};
        if (!parsePoint(trim(p), v)) return false;
        if (pt) ads_point_set(v, pt);
        hasPoint = true;
        return true;
    };
    if (text.rfind(L"<ename:", 0) == 0) {
        long a = 0, b = 0;
        if (std::swscanf(text.c_str() + 7, L"%ld,%ld", &a, &b) != 2) return false;
        ent[0] = static_cast<std::int32_t>(a);
        ent[1] = static_cast<std::int32_t>(b);
        return pointAfterAt(text);
    }
    std::wstring u = Upper(text);
    if (u.rfind(L"HANDLE ", 0) == 0) {
        std::wstring rest = trim(text.substr(7));
        size_t at = rest.find(L'@');
        // Without an "@" the position is npos and substr takes the whole rest. "handle 2F@1,2"
        // splits into the handle 2F and the point 1,2.
        if (!byHandle(trim(rest.substr(0, at)), ent)) return false;
        return pointAfterAt(rest);
    }
    return false;
}

bool ParseEntityToken(const std::wstring& text, ads_name ent) {
    bool hasPoint = false;
    return ParseEntityPick(text, ent, nullptr, hasPoint);
}

std::wstring EntityToken(const ads_name ent) {
    return platform::Format(L"<ename:%ld,%ld>", ent[0], ent[1]);
}

std::wstring EntityPickToken(const ads_name ent, const double pt[3]) {
    // Seventeen significant digits let a double survive the trip through text, so ParseEntityPick
    // gets back exactly the point written here.
    return platform::Format(L"<ename:%ld,%ld@%.17g,%.17g,%.17g>", ent[0], ent[1], pt[0], pt[1], pt[2]);
}

// Opens a frame for a command that starts; it has to be matched by one PopSuppliedFrame, or the
// frames of outer commands stay hidden under it. An empty list still makes a frame.
void PushSuppliedFrame(const std::vector<std::wstring>& answers) {
    gSupplied.emplace_back(answers.begin(), answers.end());
}
void PopSuppliedFrame() {
    if (!gSupplied.empty()) gSupplied.pop_back();
}
// Hands out the next token of the innermost frame as it stands, PAUSE included, whereas
// PeekSupplied reports false at a PAUSE.
bool TakeSupplied(std::wstring& answer) {
    if (gSupplied.empty() || gSupplied.back().empty()) return false;
    answer = gSupplied.back().front();
    gSupplied.back().pop_front();
    return true;
}
size_t SuppliedDepth() {
    return gSupplied.size();
}
// Frames are counted from 1, outermost first, so the value SuppliedDepth returned right after a
// push names that frame even when others have been opened above it. A frame number of 0 or one
// that no longer exists is ignored.
void AppendSupplied(size_t frame, const std::vector<std::wstring>& answers) {
    if (frame == 0 || frame > gSupplied.size()) return;
    gSupplied[frame - 1].insert(gSupplied[frame - 1].end(), answers.begin(), answers.end());
}
bool PeekSupplied(std::wstring& answer) {
    if (gSupplied.empty() || gSupplied.back().empty() || gSupplied.back().front() == PAUSE) return false;
    answer = gSupplied.back().front();
    return true;
}

bool SuppliedQuietly() {
    return !gSupplied.empty() && GetVarNumber(L"CMDECHO") == 0;
}

// Every prompt gets its text here: from the innermost supplied frame first, and from the
// interaction script when that frame is missing, empty or at a PAUSE. False means cancelled or out
// of answers, with "*Cancel*" already printed. The answer is not trimmed.
bool NextAnswer(const std::wstring& prompt, std::wstring& answer) {
    std::optional<std::wstring> a;
    bool live = false;
    // A LISP program's command waits for the program's next (command ...).
    bool cancelled = false;
    // The frame is tested again after each wait, because answers may have been appended to it
    // meanwhile. When the wait reports false, the loop ends and the prompt falls through to the
    // script.
    while (!gSupplied.empty() && gSupplied.back().empty() && WaitForLispCommandAnswers(gSupplied.size(), cancelled)) {
        if (cancelled) {
            acutPrintfText((L"\n" + prompt + L"*Cancel*").c_str());
            return false;
        }
    }
    if (!gSupplied.empty() && !gSupplied.back().empty() && gSupplied.back().front() != PAUSE) {
        a = gSupplied.back().front();
        gSupplied.back().pop_front();
        // With CMDECHO 0 what a program answers is not shown.
        if (GetVarNumber(L"CMDECHO") == 0) {
            answer = *a;
            return true;
        }
        acutPrintfText((L"\n" + prompt).c_str());
    } else {
        acutPrintfText((L"\n" + prompt).c_str());
        if (!gSupplied.empty() && !gSupplied.back().empty()) gSupplied.back().pop_front(); // the pause
        // Has to be asked before Next, which takes a step away. With nothing pending the answer
        // comes from the user directly, and that decides below whether it still needs echoing.
        live = platform::Interaction::Instance().Pending() == 0;
        a = platform::Interaction::Instance().Next(L"prompt", prompt);
    }
    if (!a) {
        acutPrintfText(L"*Cancel*");
        return false;
    }
    answer = *a;
    // A transparent command runs in the middle of the prompt, which then
    // asks again.
    if (answer.size() > 1 && answer[0] == L'\'' && !live && gTransparentDepth < 4) {
        if (!live) acutPrintfText(answer.c_str());
        ++gTransparentDepth;
        int rc = RunTransparent(answer);
        --gTransparentDepth;
        // Both outcomes ask the same prompt again, so the caller never sees the transparent
        // command itself, only the answer that follows it. RTREJ differs just by the message
        // printed first.
        if (rc != RTREJ) return NextAnswer(prompt, answer);
        acutPrintfText(L"\n** That command may not be invoked transparently **");
        return NextAnswer(prompt, answer);
    }
    // What the user typed at a terminal is on the screen already.
    if (live) {
        platform::Interaction::Instance().Record(prompt + answer);
    } else {
        acutPrintfText(answer.c_str());
        EndTranscriptLine();
    }
    return true;
}

} // namespace ed::detail

using namespace ed::detail;

// Replaces any settings still pending instead of adding to them. A null list means flags without
// keywords.
int acedInitGet(int val, const wchar_t* kwl) {
    gInit.flags = val;
    gInit.keywords = parseKeywords(kwl);
    gInit.list = kwl ? kwl : L"";
    gInit.set = true;
    return RTNORM;
}

int acedGetPoint(const ads_point pt, const wchar_t* prompt, ads_point result) {
    if (!result) return RTERROR;
    return getGeometric(0, pt, prompt, result);
}
int acedGetCorner(const ads_point pt, const wchar_t* prompt, ads_point result) {
    // Unlike the other point prompts this one insists on a base point, and refuses the call before
    // the pending settings are used up.
    if (!result || !pt) return RTERROR;
    return getGeometric(1, pt, prompt, result);
}
int acedGetDist(const ads_point pt, const wchar_t* prompt, ads_real* result) {
    if (!result) return RTERROR;
    return getGeometric(2, pt, prompt, result);
}
int acedGetAngle(const ads_point pt, const wchar_t* prompt, ads_real* result) {
    if (!result) return RTERROR;
    return getGeometric(3, pt, prompt, result);
}
int acedGetOrient(const ads_point pt, const wchar_t* prompt, ads_real* result) {
    if (!result) return RTERROR;
    return getGeometric(4, pt, prompt, result);
}

int acedGetReal(const wchar_t* prompt, ads_real* result) {
    if (!result) return RTERROR;
    InitScope scope;
    const InitGet& ig = scope.taken;
    for (int tries = 0; tries < kMaxRetries; ++tries) {
        std::wstring text;
        switch (read(prompt ? prompt : L"", ig, text)) {
        case Ans::Cancel:
            return endedResult();
        case Ans::Enter:
            if (ig.flags & RSG_NONULL) {
                complain(L"Requires numeric value.");
                continue;
            }
            return RTNONE;
        case Ans::Keyword:
            return RTKWORD;
        case Ans::Value:
            break;
        }
        double v;
        // Plain numbers are tried first; text such as a feet-and-inches or fractional length then
        // gets a chance through acdbDisToF in the current linear units.
        if (!parseNumber(text, v) && acdbDisToF(text.c_str(), -1, &v) != RTNORM) {
            if (ig.flags & RSG_OTHER) {
                gLastInput = text;
                return RTKWORD;
            }
            complain(L"Requires numeric value.");
            continue;
        }
        if (!checkNumber(ig, v)) continue;
        *result = v;
        return RTNORM;
    }
    return RTCAN;
}

int acedGetInt(const wchar_t* prompt, int* result) {
    if (!result) return RTERROR;
    InitScope scope;
    const InitGet& ig = scope.taken;
    for (int tries = 0; tries < kMaxRetries; ++tries) {
        std::wstring text;
        switch (read(prompt ? prompt : L"", ig, text)) {
        case Ans::Cancel:
            return endedResult();
        case Ans::Enter:
            if (ig.flags & RSG_NONULL) {
                complain(L"Requires an integer value.");
                continue;
            }
            return RTNONE;
        case Ans::Keyword:
            return RTKWORD;
        case Ans::Value:
            break;
        }
        double v;
        // The text is checked as well as the value: "3.0" and "1e3" are whole numbers but are
        // refused for the way they are written.
        if (!parseNumber(text, v) || v != std::floor(v) || text.find_first_of(L".eE") != std::wstring::npos) {
            if (ig.flags & RSG_OTHER) {
                gLastInput = text;
                return RTKWORD;
            }
            complain(L"Requires an integer value.");
            continue;
        }
        // The limits are those of a 16-bit integer although the result is an int. As this comes
        // after the RSG_OTHER case, 40000 is complained about and not handed back as arbitrary
        // input.
        if (v < -32768 || v > 32767) {
            complain(L"Requires an integer between -32768 and 32767.");
            continue;
        }
        if (!checkNumber(ig, v)) continue;
        *result = static_cast<int>(v);
        return RTNORM;
    }
    return RTCAN;
}

int acedGetString(int cronly, const wchar_t* prompt, wchar_t* result, size_t bufLen) {
    if (!result || bufLen == 0) return RTERROR;
    // The string prompt looks at neither flags nor keywords, but the scope still uses up the
    // pending settings, so they do not reach the prompt after it.
    InitScope scope;
    std::wstring raw;
    if (!NextAnswer(prompt ? prompt : L"", raw) || isEsc(raw)) return RTCAN;
    if (isModeless(raw)) return RTMODELESS;
    // Without cronly a blank ends the input: "hello world" gives "hello", and a leading blank
    // gives an empty string. Enter alone is an empty string with RTNORM, not RTNONE.
    if (!cronly) {
        size_t sp = raw.find(L' ');
        if (sp != std::wstring::npos) raw = raw.substr(0, sp);
    }
    // The buffer must hold the terminating zero too. With bufLen 4, "hello" is stored as "hel" and
    // the caller is told by RTINPUTTRUNCATED.
    if (raw.size() + 1 > bufLen) {
        std::wcsncpy(result, raw.c_str(), bufLen - 1);
        result[bufLen - 1] = 0;
        return RTINPUTTRUNCATED;
    }
    std::wcsncpy(result, raw.c_str(), bufLen);
    return RTNORM;
}

int acedGetKword(const wchar_t* prompt, wchar_t* result, size_t bufLen) {
    if (!result || bufLen == 0) return RTERROR;
    InitScope scope;
    const InitGet& ig = scope.taken;
    for (int tries = 0; tries < kMaxRetries; ++tries) {
        std::wstring text;
        switch (read(prompt ? prompt : L"", ig, text)) {
        case Ans::Cancel:
            return endedResult();
        case Ans::Enter:
            if (ig.flags & RSG_NONULL) {
                complain(L"Invalid option keyword.");
                continue;
            }
            result[0] = 0;
            return RTNONE;
        case Ans::Keyword:
            // A keyword that does not fit is an error and is not cut short, since a shortened one
            // could be mistaken for another. It stays in gLastInput, so acedGetInput can still
            // fetch it with a larger buffer.
            if (gLastInput.size() + 1 > bufLen) return RTERROR;
            std::wcsncpy(result, gLastInput.c_str(), bufLen);
            return RTNORM;
        case Ans::Value:
            break;
        }
        if (ig.flags & RSG_OTHER) {
            gLastInput = text;
            if (text.size() + 1 > bufLen) return RTERROR;
            std::wcsncpy(result, text.c_str(), bufLen);
            return RTNORM;
        }
        complain(L"Invalid option keyword.");
    }
    return RTCAN;
}

// Does not clear the stored text, so repeated calls give the same answer until another prompt
// stores a new keyword or arbitrary input.
int acedGetInput(wchar_t* str, size_t bufLen) {
    if (!str || bufLen == 0) return RTERROR;
    if (gLastInput.size() + 1 > bufLen) return RTERROR;
    std::wcsncpy(str, gLastInput.c_str(), bufLen);
    return RTNORM;
}

// Asks once only; a miss is reported and any retry is left to the caller. ERRNO tells the failures
// apart: 52 for an empty answer, 7 when nothing was found or the text made no sense.
int acedEntSel(const wchar_t* prompt, ads_name ent, ads_point pt) {
    if (!ent || !pt) return RTERROR;
    InitScope scope;
    const InitGet& ig = scope.taken;
    std::wstring p = prompt ? prompt : L"Select object: ";
    std::wstring text;
    auto setErrno = [](int v) { SetVarNumber(L"ERRNO", v); };
    switch (read(p, ig, text)) {
    case Ans::Cancel:
        return endedResult();
    case Ans::Enter:
        setErrno(52);
        return RTERROR;
    case Ans::Keyword:
        return RTKWORD;
    case Ans::Value:
        break;
    }
    double given[3] = {0, 0, 0};
    bool hasPoint = false;
    if (ParseEntityPick(text, ent, given, hasPoint)) {
        AcDbObjectId id;
        AcDbEntity* e = nullptr;
        if (acdbGetObjectId(id, ent) == Acad::eOk && acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
            pt[0] = pt[1] = pt[2] = 0;
            // An entity given by name has to come with some pick point: the one in the token if
            // there is one, else the start of a curve, else the origin.
            if (hasPoint) {
                ads_point_set(given, pt);
            } else if (AcDbCurve* c = AcDbCurve::cast(e)) {
                AcGePoint3d s;
                if (c->getStartPoint(s) == Acad::eOk) {
                    pt[0] = s.x;
                    pt[1] = s.y;
                    pt[2] = s.z;
                }
            }
            e->close();
            return RTNORM;
        }
        setErrno(7);
        return RTERROR;
    }
    double at[3];
    if (!parsePoint(text, at)) {
        setErrno(7);
        return RTERROR;
    }
    NotifyInputPoint(at);
    // Stored before the pick is tried, so after a miss the caller still has the point that was
    // given, while `ent` is unchanged.
    ads_point_set(at, pt);
    if (!pickAt(at, ent)) {
        setErrno(7);
        return RTERROR;
    }
    return RTNORM;
}

int acedNEntSelP(const wchar_t* prompt, ads_name ent, ads_point pt, int pickflag, ads_matrix xformres,
                 resbuf** refstkres) {
    // The outputs get defined values first, an empty list and the identity matrix, so they can be
    // used even when the call returns early.
    if (refstkres) *refstkres = nullptr;
    if (xformres)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                xformres[i][j] = i == j ? 1 : 0;
    if (!ent || !pt) return RTERROR;
    ads_name top = {0, 0};
    // With a non-zero pickflag nothing is asked and `pt` is an input. Otherwise acedEntSel fills
    // it, and the nested pick is made at the same point.
    if (!pickflag) {
        // Asked as an entity pick; the nesting comes from its point.
        int rc = acedEntSel(prompt, top, pt);
        if (rc != RTNORM) return rc;
    }
    PickHit hit;
    bool found = pickNested(pt, hit);
    if (pickflag && !found) {
        SetVarNumber(L"ERRNO", 7);
        return RTERROR;
    }
    AcDbObjectId topId;
    // A named entity may have a start point or origin that lies over something else. The pick is
    // believed only if its outermost object is the one named; if not, the entity is returned alone
    // with the identity matrix and no references.
    if (!pickflag && acdbGetObjectId(topId, top) == Acad::eOk &&
        (!found || (hit.refs.empty() ? hit.leaf : hit.refs.front()) != topId)) {
        // The entity named is not what lies under its point: it alone.
        ads_name_set(top, ent);
        return RTNORM;
    }
    ads_name n;
    if (acdbGetAdsName(n, hit.leaf) != Acad::eOk) return RTERROR;
    ads_name_set(n, ent);
    if (xformres)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                xformres[i][j] = hit.toWorld(i, j);
    if (refstkres && !hit.refs.empty()) {
        // The containing references, innermost first.
        resbuf* head = nullptr;
        resbuf** tail = &head;
        // Walks the references backwards because they are stored outermost first. `tail` points at
        // the link to fill next, which keeps the order without searching for the end. The caller
        // owns the finished list.
        for (auto it = hit.refs.rbegin(); it != hit.refs.rend(); ++it) {
            ads_name rn;
            if (acdbGetAdsName(rn, *it) != Acad::eOk) continue;
            *tail = acutNewRb(RTENAME);
            ads_name_set(rn, (*tail)->resval.rlname);
            tail = &(*tail)->rbnext;
        }
        *refstkres = head;
    }
    return RTNORM;
}

int acedNEntSelPEx(const wchar_t* prompt, ads_name ent, ads_point pt, int pickflag, ads_matrix xformres,
                   resbuf** refstkres, unsigned int, std::int32_t* gsmarker) {
    if (gsmarker) *gsmarker = 0;
    // A matrix of its own is used because the segment number below needs the transformation even
    // when the caller passes no xformres. The caller's matrix is filled only on success.
    ads_matrix m;
    int rc = acedNEntSelP(prompt, ent, pt, pickflag, m, refstkres);
    if (rc != RTNORM) return rc;
    if (xformres)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                xformres[i][j] = m[i][j];
    AcDbObjectId id;
    AcDbPolyline* pl = nullptr;
    AcGeMatrix3d toWorld, toLocal;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            toWorld(i, j) = m[i][j];
    // A polyline in a reference scaled by zero has no point under the pick.
    if (gsmarker && toWorld.inverse(toLocal, ge::kZeroLength) && acdbGetObjectId(id, ent) == Acad::eOk &&
        acdbOpenObject(pl, id, AcDb::kForRead) == Acad::eOk) {
        AcGePoint3d local(pt[0], pt[1], pt[2]), on;
        // The pick is in world coordinates and the polyline in those of its block, so the point is
        // taken back through the inverse. The marker counts segments from 1: parameter 2.4 lies on
        // the third, floor(2.4) + 1 = 3.
        local.transformBy(toLocal);
        double param = 0;
        if (pl->getClosestPointTo(local, on) == Acad::eOk && pl->getParamAtPoint(on, param) == Acad::eOk)
            *gsmarker = static_cast<std::int32_t>(std::floor(param)) + 1;
        pl->close();
    }
    return RTNORM;
}

// Esc during a long run, as the script says: a next step "<break>" is taken
// by this poll, which answers 1; "<break:N>" lets N polls answer 0 first and
// is taken by the one after them. Any other next step is left alone (0).
int acedUsrBrk() {
    // Polls answered 0 while a "<break:N>" step waits at the head of the script.
    static int polls = 0;
    platform::Interaction& script = platform::Interaction::Instance();
    // Peek leaves the step in the script, so one meant for a later prompt is not lost to a poll;
    // only the Next further down takes it away.
    const std::optional<std::wstring> next = script.Peek();
    int wait = 0;
    if (!next || (*next != L"<break>" && std::swscanf(next->c_str(), L"<break:%d>", &wait) != 1)) {
        // The count belongs to one waiting step, so it starts afresh whenever something else is at
        // the head.
        polls = 0;
        return 0;
    }
    // For "<break:2>" the first two polls raise the count to 2 and answer 0, and the third answers
    // 1. A plain "<break>" leaves `wait` at 0 and is taken at once.
    if (polls < wait) {
        ++polls;
        return 0;
    }
    polls = 0;
    script.Next(L"break", L"");
    return 1;
}

// Flag 1 asks for a new file: one that exists is taken only when the user
// agrees to replace it (unless flag 32 says not to ask); No asks again.
int acedGetFileD(const wchar_t* title, const wchar_t* defawlt, const wchar_t* ext, int flags,
                 resbuf* result) {
    if (!result) return RTERROR;
    std::wstring p = title ? title : L"Select file";
    const bool askToReplace = (flags & 1) != 0 && (flags & 32) == 0;
    std::wstring text;
    // Ends only with an accepted name, Enter without a default, or a cancel; there is no limit on
    // the tries here.
    for (;;) {
        if (!NextAnswer(p + L": ", text) || isEsc(text)) return RTCAN;
        text = trim(text);
        // The word "file" in front is optional and any case will do: "file a.dwg" and "a.dwg" name
        // the same file.
        if (Upper(text).rfind(L"FILE ", 0) == 0) text = trim(text.substr(5));
        if (text.empty()) {
            if (!defawlt || !*defawlt) return RTNONE;
            // The default is treated like a typed name, so it too has to pass the question about
            // replacing.
            text = defawlt;
        }
        if (!askToReplace || ui::MayReplaceFile(text, title ? title : L"")) break;
    }
    result->rbnext = nullptr;
    result->restype = RTSTR;
    // Newly allocated and owned by the caller, who has to release it; the other return codes leave
    // `result` untouched.
    result->resval.rstring = acutNewString(text.c_str());
    return RTNORM;
}

namespace {

// (getfiled title default extension flags): the chosen file's path, nil when
// the user cancels (the host's file dialog, acedGetFileD).
int fGetfiled() {
    const resbuf* a = acedGetArgs();
    const resbuf* parts[4] = {nullptr, nullptr, nullptr, nullptr};
    // Stops after four arguments, so a non-null `a` afterwards means that there were too many,
    // which the flags check below refuses.
    for (int i = 0; i < 4 && a; ++i, a = a->rbnext)
        parts[i] = a;
    for (int i = 0; i < 3; ++i)
        if (!parts[i] || parts[i]->restype != RTSTR) return ed::detail::FailLispCall(L"bad argument type: stringp");
    int flags = 0;
    if (!parts[3] || !ed::detail::RbInteger(parts[3], flags) || a)
        return ed::detail::FailLispCall(L"bad argument type: fixnump");
    resbuf chosen{};
    const int rc = acedGetFileD(parts[0]->resval.rstring, parts[1]->resval.rstring, parts[2]->resval.rstring, flags,
                                &chosen);
    // Enter without a default ends here as well as a cancel. On these paths no string has been
    // allocated, so there is nothing to release.
    if (rc != RTNORM || chosen.restype != RTSTR) return acedRetNil();
    const int ret = acedRetStr(chosen.resval.rstring ? chosen.resval.rstring : L"");
    // The string came from acedGetFileD and belongs to this function, so it is released once
    // acedRetStr has returned.
    delete[] chosen.resval.rstring;
    return ret;
}

// The initializer exists for its side effect: it registers the Lisp function while the program's
// static objects are set up, and the comma expression gives the constant its value.
const bool gGetfiledAdded = (ed::detail::RegisterLispExtension(L"GETFILED", fGetfiled), true);

} // namespace
