// The sheet table, pretkcs.txt and the LISP function "drawtk".
#include "titleframes/frames/tkdraw.h"
#include "commonkit/inisetting.h"

#include "titleframes/env/softrel.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/hztk.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <cwchar>
#include <utility>

namespace titleframes {

// Each row holds the sheet's number, its long and short side and the extension factors it may
// take, 0.0 being the plain sheet. Rows stand in the order of SheetIndex, so its result can index
// this table. The table is built at the first call and shared by reference afterwards.
const std::vector<SheetSizeEntry>& SheetTable() {
    static const std::vector<SheetSizeEntry> table = {
        {0, 1189.0, 841.0, {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}},
        {1, 841.0, 594.0, {0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5}},
        {2, 594.0, 420.0, {0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5}},
        {3, 420.0, 297.0, {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}},
        {4, 297.0, 210.0, {0.0}},
    };
    return table;
}

// The whole name has to match, ignoring case: "a3" gives 3, while "A3 " with a blank or "A5" gives
// -1.
int SheetIndex(const CString& size) {
    static const wchar_t* const names[] = {L"A0", L"A1", L"A2", L"A3", L"A4"};
    for (int i = 0; i < 5; ++i)
        if (size.CompareNoCase(names[i]) == 0) return i;
    return -1;
}

namespace {

constexpr const wchar_t* kPreTkFile = L"pretkcs.txt";

// The value goes through a variable argument list, so its type must fit the format: a double for
// %.1f, an int for %d.
template <class T> CString Fmt(const wchar_t* format, T value) {
    CString text;
    text.Format(format, value);
    return text;
}

} // namespace

bool ReadPreTk(tagTkDrawParams& params) {
    // Reset first, so that a caller who gets false is left with the defaults and not with older
    // values.
    params = tagTkDrawParams{};
    const CString path = ProjectFile(kPreTkFile);
    if (path.IsEmpty()) return false;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != KV::FO_OK || lines.GetSize() == 0)
        return false;
    // WritePreTk puts six lines of remarks ahead of the data, so the reading above must drop them
    // for the data to be the first line.
    const CString& row = lines[0];
    // Fields are gathered in a separate object and copied over only after the size has proved
    // valid; params never holds half a row.
    tagTkDrawParams read;
    read.size = KV::Nth(row, 0, true);
    // The last choice kept like a setting: a value that is no number is
    // named and its default used.
    read.extension = KV::SettingNumber(KV::Nth(row, 1, true), read.extension, path);
    read.length = KV::SettingNumber(KV::Nth(row, 2, true), read.length, path);
    read.width = KV::SettingNumber(KV::Nth(row, 3, true), read.width, path);
    read.titleBlockKind = KV::SettingInteger(KV::Nth(row, 4, true), read.titleBlockKind, path);
    read.orientation = KV::Nth(row, 5, true);
    // An unknown sheet size rejects the whole row, whereas a bad number costs only its own field.
    if (SheetIndex(read.size) < 0) return false;
    params = read;
    return true;
}

bool WritePreTk(const tagTkDrawParams& params) {
    CString row;
    // The order of the fields is the one ReadPreTk takes them in by index, so both must change
    // together. The factor needs three decimals because A0 goes in steps of 0.125; lengths are
    // rounded to one.
    row.Format(L"(%s %s %s %s %s %s)", static_cast<const wchar_t*>(QuoteString(params.size)),
               static_cast<const wchar_t*>(QuoteString(Fmt(L"%.3f", params.extension))),
               static_cast<const wchar_t*>(QuoteString(Fmt(L"%.1f", params.length))),
               static_cast<const wchar_t*>(QuoteString(Fmt(L"%.1f", params.width))),
               static_cast<const wchar_t*>(QuoteString(Fmt(L"%d", params.titleBlockKind))),
               static_cast<const wchar_t*>(QuoteString(params.orientation)));
    const wchar_t* const lines[] = {
        L";; 上次使用图框配置文件--pretkcs.txt",
        L";; (标准图幅 加长系数 长 宽 图签类型  图框方式)",
        L";; 标准图幅--A0, A1, A2, A3, A4",
        L";; 图签类型--0(通用式), 1(下通栏式), 2(上通栏式), 3(上下两块式)",
        L";; 图框方式--横式, 立式",
        L";; ",
        row,
    };
    // A text that would not read back is not written: the file is kept and
    // the text named. Such are a text the code page cannot hold (a byte of
    // the file read that did not decode) and one the data line's reading
    // would split or unquote otherwise (a double quote inside).
    const CString path = ProjectFile(kPreTkFile);
    CString dataLine = row;
    dataLine.Trim(platform::kBlankCharacters);
    // Only these two fields are free text. The numbers were formatted above and need no check; 0
    // and 5 are the positions of the texts in the row.
    const std::pair<const CString*, int> texts[] = {{&params.size, 0}, {&params.orientation, 5}};
    for (const auto& [text, field] : texts) {
        // Without a project there is no file to protect, so the check is skipped and the message
        // about the missing project is the one shown.
        if (path.IsEmpty()) break;
        bool lost = false;
        // The converted bytes are not wanted, just the flag telling whether a character was lost.
        platform::FromWide(static_cast<const wchar_t*>(*text), 0, &lost);
        CString message;
        if (lost)
            message.Format(L"文字\"%s\"含有当前代码页没有的字符，不能写入pretkcs.txt!",
                           static_cast<const wchar_t*>(*text));
        else if (KV::Nth(dataLine, field, true) != *text)
            message.Format(L"文字\"%s\"不能原样写入pretkcs.txt!", static_cast<const wchar_t*>(*text));
        if (message.IsEmpty()) continue;
        KV::MsgBox(nullptr, message, MB_OK);
        return false;
    }
    // The count passed must equal the number of entries in lines: six remarks and the data row.
    if (WriteProjectLines(path, lines, 7)) return true;
    KV::MsgBox(nullptr, L"没有设置工程名!", MB_OK);
    return false;
}

namespace {

bool IsNumber(const resbuf* rb) {
    return rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG;
}

// Expects a node that IsNumber has accepted; whatever is neither real nor short is read as a long.
double NumberOf(const resbuf* rb) {
    if (rb->restype == RTREAL) return rb->resval.rreal;
    if (rb->restype == RTSHORT) return rb->resval.rint;
    return static_cast<double>(rb->resval.rlong);
}

// The message itself serves as the format string, so it must not contain a percent sign.
int Fail(const wchar_t* message) {
    acutPrintf(message);
    acedRetNil();
    return RTERROR;
}

} // namespace

// Reads the LISP arguments by position, then draws the frame and returns the list the drawing
// gives, or nil. The first four must be present, though the origin may be nil; later ones left out
// or nil keep the defaults set below.
int DrawTkFn() {
    static const wchar_t* const wrong[] = {
        L"\n drawtk: 第一个参数为无效类型.", L"\n drawtk: 第二个参数为无效类型.",
        L"\n drawtk: 第三个参数为无效类型.", L"\n drawtk: 第四个参数为无效类型.",
        L"\n drawtk: 第五个参数为无效类型.", L"\n drawtk: 第六个参数为无效类型.",
        L"\n drawtk: 第七个参数为无效类型.", L"\n drawtk: 第八个参数为无效类型.",
        L"\n drawtk: 第九个参数为无效类型."};
    const resbuf* rb = acedGetArgs();
    if (rb == nullptr) return Fail(L"\n drawtk: 参数太少.");

    bool hasOrigin = false;
    AcGePoint2d origin(0.0, 0.0);
    double length = 0.0;
    double width = 0.0;
    int orientation = 0;
    int kind = 0;
    CString layer;
    bool titleBlock = true;
    for (int position = 0; position < 9 && rb != nullptr; ++position, rb = rb->rbnext) {
        const bool nil = rb->restype == RTNIL;
        switch (position) {
        case 0:
            if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
                hasOrigin = true;
                // A 3D point is accepted too; its Z is dropped.
                origin.set(rb->resval.rpoint[0], rb->resval.rpoint[1]);
            } else if (!nil) {
                return Fail(wrong[position]);
            }
            break;
        case 1:
        case 2:
            // LISP passes 841 as an integer and 841.0 as a real, and both are valid lengths. Nil
            // is not.
            if (!IsNumber(rb)) return Fail(wrong[position]);
            (position == 1 ? length : width) = NumberOf(rb);
            break;
        case 3:
            if (rb->restype != RTSHORT) return Fail(wrong[position]);
            orientation = rb->resval.rint;
            break;
        case 4:
            if (rb->restype == RTSHORT) kind = rb->resval.rint;
            else if (!nil) return Fail(wrong[position]);
            break;
        case 5:
            if (rb->restype == RTSTR) layer = rb->resval.rstring;
            else if (!nil) return Fail(wrong[position]);
            break;
        case 6:
            // Zero leaves the title block out, any other integer asks for it, and nil keeps the
            // default of true.
            if (rb->restype == RTSHORT) titleBlock = rb->resval.rint != 0;
            else if (!nil) return Fail(wrong[position]);
            break;
        case 7:
            if (rb->restype != RTSTR && !nil) return Fail(wrong[position]);
            break;
        case 8:
            if (rb->restype != RTSHORT && !nil) return Fail(wrong[position]);
            break;
        }
    }
    // Fewer than the four required arguments.
    int given = 0;
    // Counted after the loop, so a wrong type is reported ahead of a missing argument: (drawtk nil
    // 841) passes the type checks and fails here with two. A tenth argument was never looked at
    // and only causes a remark.
    for (const resbuf* it = acedGetArgs(); it != nullptr; it = it->rbnext) ++given;
    if (given < 4) return Fail(L"\n drawtk:  参数太少.");
    if (given > 9) acutPrintf(L"\n drawtk: 参数太多，忽略.");
    // A kind outside the range falls back to the general title block instead of failing the call.
    if (kind < CKvHztk::TQ_GENERAL || kind > CKvHztk::TQ_PAIR) kind = CKvHztk::TQ_GENERAL;

    // Comes after the last early return, so a refused call leaves the user's variables alone. From
    // here on each path must reach RestoreCADVar.
    KV::Set0();
    CKvHztk::tag_hztk_params params;
    params.scale = GetScaleFactor();
    CKvHztk frame(params);
    resbuf* result = nullptr;
    if (!hasOrigin) {
        // With no origin the point is a mere placeholder, and the layer and title-block arguments
        // have no influence on the call.
        result = frame.DrawTitleframes(AcGePoint2d(0.0, 0.0), length, width, orientation,
                                       static_cast<CKvHztk::enumTQ>(kind), true, true);
    } else {
        if (!layer.IsEmpty()) {
            frame.SetTextLayer(layer);
            frame.SetTtlbLayer(layer);
        }
        result = frame.DrawTitleframes(origin, length, width, orientation, static_cast<CKvHztk::enumTQ>(kind),
                                       false, titleBlock);
    }
    // Give the user's variables back (what Set0 changed).
    KV::RestoreCADVar();
    if (result != nullptr) {
        acedRetList(result);
        // The list is released only after it has been handed over as the return value.
        acutRelRb(result);
    } else {
        acedRetNil();
    }
    return RTNORM;
}

} // namespace titleframes
