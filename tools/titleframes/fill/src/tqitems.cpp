// Title-block kinds and tqset.cfg.
#include "titleframes/fill/tqitems.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "titleframes/env/softrel.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "base/codepage.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "mfc/collections.h"

#include <charconv>
#include <cwchar>
#include <cwctype>
#include <string>

namespace titleframes {

int KindFromBlock(const CString& name) {
    // Behind the prefix "vrtq_".
    constexpr int kAt = 5;
    if (name.GetLength() <= kAt) return -1;
    const wchar_t first = static_cast<wchar_t>(std::towupper(name[kAt]));
    if (first == L'0') return 0;
    if (name.GetLength() <= kAt + 1) return -1;
    if (first == L'3' && std::towlower(name[kAt + 1]) == L'l') return 1;
    const wchar_t digit = name[kAt + 1];
    if (digit < L'0' || digit > L'9' || name.GetLength() <= kAt + 3) return -1;
    const int d = digit - L'0';
    const int kind = name[kAt + 3] == L'1' ? d + 2 : d + 7;
    return kind >= 0 && kind < kTqKinds ? kind : -1;
}

CString KindName(int kind) {
    if (kind == 0) return L"通用式";
    if (kind == 1) return L"上下两块式(下)";
    CString name;
    if (kind >= 2 && kind <= 6) name.Format(L"下通栏式----A%d", kind - 2);
    else if (kind >= 7 && kind <= 11) name.Format(L"上通栏式----A%d", kind - 7);
    return name;
}

namespace {

// A field as written: quoted when empty or when it holds a character the
// reader splits fields at (any white space: a line break or a form feed as
// well as a blank) or a double quote.
CString Field(const CString& text) {
    bool quote = text.IsEmpty();
    for (int i = 0; !quote && i < text.GetLength(); ++i)
        quote = std::iswspace(text[i]) || text[i] == L'"';
    if (!quote) return text;
    CString out = L"\"";
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'"' || text[i] == L'\\') out += L'\\';
        out += text[i];
    }
    return out + L"\"";
}

// Splits the text at blanks; a token opened by a double quote runs to the
// closing one.
std::vector<CString> Tokens(const std::wstring& text) {
    std::vector<CString> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::iswspace(text[i])) ++i;
        if (i >= text.size()) break;
        CString token;
        if (text[i] == L'"') {
            for (++i; i < text.size() && text[i] != L'"'; ++i) {
                if (text[i] == L'\\' && i + 1 < text.size()) ++i;
                token += text[i];
            }
            ++i;
        } else {
            for (; i < text.size() && !std::iswspace(text[i]); ++i) token += text[i];
        }
        tokens.push_back(token);
    }
    return tokens;
}

// A word of the fill file by the row rule.
bool ToInt(const CString& text, int& out) {
    return KV::ReadWholeInt(text, out);
}

bool ToReal(const CString& text, double& out) {
    return KV::ReadPlainNumber(text, out);
}

// A real with every digit it holds, and no more: the shortest text that
// reads back as the same number (1.23456789 stays 1.23456789, 3 is 3).
CString RealText(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CString(std::wstring(buffer, written.ptr).c_str());
}

// The file's text as the reader joins it: each line as it reads back (a
// carriage return before its line feed and the blanks at both ends gone),
// one line feed after each.
std::wstring AsRead(const std::vector<CString>& lines) {
    std::wstring written;
    for (const CString& line : lines) {
        written += static_cast<const wchar_t*>(line);
        written += L"\r\n";
    }
    std::wstring text;
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t end = written.find(L'\n', start);
        if (end == std::wstring::npos) end = written.size();
        CString line(written.substr(start, end - start).c_str());
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r') line.Delete(line.GetLength() - 1);
        line.Trim(platform::kBlankCharacters);
        text += static_cast<const wchar_t*>(line);
        text += L"\n";
        start = end + 1;
    }
    return text;
}

// An empty text reads back as "*", which stands for it.
CString ShownText(const CString& text) {
    return text.IsEmpty() ? CString(L"*") : text;
}

bool SameItem(const TqItem& a, const TqItem& b) {
    return a.name == b.name && ShownText(a.text) == ShownText(b.text) && a.upperLeft == b.upperLeft && a.lowerRight == b.lowerRight &&
           a.align == b.align && a.offset == b.offset && RealText(a.height) == RealText(b.height) &&
           a.color == b.color;
}

bool WriteLines(const CString& path, const std::vector<CString>& lines) {
    std::vector<const wchar_t*> raw;
    for (const CString& line : lines) raw.push_back(line);
    return WriteProjectLines(path, raw.data(), static_cast<int>(raw.size()));
}

// The twelve kinds from the file's text (its lines joined by line feeds);
// false, and every kind empty, when it is not in the file's format.
bool ParseItems(const std::wstring& text, TqItemTable& table) {
    table.assign(kTqKinds, {});
    const std::vector<CString> tokens = Tokens(text);
    size_t at = 0;
    const auto bad = [&]() {
        table.assign(kTqKinds, {});
        return false;
    };
    for (int kind = 0; kind < kTqKinds; ++kind) {
        int count = 0;
        if (at >= tokens.size() || !ToInt(tokens[at++], count) || count < 0) return bad();
        for (int i = 0; i < count; ++i) {
            if (at + 8 > tokens.size()) return bad();
            TqItem item;
            item.name = tokens[at];
            item.text = tokens[at + 1].IsEmpty() ? CString(L"*") : tokens[at + 1];
            item.upperLeft = tokens[at + 2];
            item.lowerRight = tokens[at + 3];
            item.align = tokens[at + 4];
            item.offset = tokens[at + 5];
            if (!ToReal(tokens[at + 6], item.height) || !ToInt(tokens[at + 7], item.color)) return bad();
            at += 8;
            table[kind].push_back(item);
        }
    }
    return true;
}

// The first item of the table that the written lines would not give back
// (read as the reader reads them, in the code page they are written in);
// null when all read back.
const TqItem* FirstLostItem(const std::vector<CString>& lines, const TqItemTable& table) {
    TqItemTable back;
    const bool parsed = ParseItems(AsRead(lines), back);
    for (int kind = 0; kind < kTqKinds && kind < static_cast<int>(table.size()); ++kind) {
        for (std::size_t i = 0; i < table[kind].size(); ++i) {
            const TqItem& item = table[kind][i];
            bool lost = false;
            platform::FromWide(static_cast<const wchar_t*>(FormatTqItem(item)), 0, &lost);
            if (lost || !parsed || i >= back[kind].size() || !SameItem(item, back[kind][i])) return &item;
        }
    }
    return nullptr;
}

} // namespace

CString FormatTqItem(const TqItem& item) {
    const CString height = RealText(item.height);
    CString color;
    color.Format(L"%d", item.color);
    return Field(item.name) + L" " + Field(item.text) + L" " + Field(item.upperLeft) + L" " + Field(item.lowerRight) +
           L" " + Field(item.align) + L" " + Field(item.offset) + L" " + height + L" " + color;
}

bool WriteTqItems(const CString& path, const TqItemTable& table) {
    std::vector<CString> lines;
    for (int kind = 0; kind < kTqKinds; ++kind) {
        const std::vector<TqItem> none;
        const std::vector<TqItem>& items = kind < static_cast<int>(table.size()) ? table[kind] : none;
        CString count;
        count.Format(L"%d", static_cast<int>(items.size()));
        lines.push_back(count);
        for (const TqItem& item : items) lines.push_back(FormatTqItem(item));
        lines.push_back(L"");
    }
    // What would not read back as it is (a blank beside a line break in a
    // quoted name, a character the code page lacks) is not saved: the item
    // is named and the old file kept.
    if (const TqItem* lost = FirstLostItem(lines, table)) {
        CString message;
        message.Format(L"图签项\"%s\"的文字不能原样写入配置文件%s，文件未保存!",
                       static_cast<const wchar_t*>(lost->name), static_cast<const wchar_t*>(path));
        KV::MsgOk(nullptr, message);
        return false;
    }
    if (WriteLines(path, lines)) return true;
    CString message;
    message.Format(L"不能打开配置文件%s!", static_cast<const wchar_t*>(path));
    KV::MsgOk(nullptr, message);
    return false;
}

bool ReadTqItems(const CString& path, TqItemTable& table) {
    table.assign(kTqKinds, {});
    if (!KV::IsExist(path)) {
        std::vector<CString> empty;
        for (int kind = 0; kind < kTqKinds; ++kind) {
            empty.push_back(L"0");
            empty.push_back(L"");
        }
        if (!WriteLines(path, empty)) {
            CString message;
            message.Format(L"创建图签配置文件%s失败!", static_cast<const wchar_t*>(path));
            KV::MsgBox(nullptr, message, MB_OK);
            return false;
        }
    }
    CStringArray lines;
    if (KV::ReadTextFileToStringArray2(path, lines, false, nullptr, nullptr) != KV::FO_OK) {
        CString message;
        message.Format(L"不能打开图签配置文件%s!", static_cast<const wchar_t*>(path));
        KV::MsgOk(nullptr, message);
        return false;
    }
    std::wstring text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        text += static_cast<const wchar_t*>(lines[i]);
        text += L"\n";
    }
    if (ParseItems(text, table)) return true;
    CString message;
    message.Format(L"文件<%s>格式不符合要求!", static_cast<const wchar_t*>(path));
    KV::MsgOk(nullptr, message);
    return false;
}

} // namespace titleframes
