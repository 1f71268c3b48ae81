#include "phrasebook/library/phrasefile.h"

#include "commonkit/debugtrace.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace phrasebook {
namespace {

constexpr const wchar_t* kOpening = L"#BEGIN_";
constexpr int kOpeningLength = 7;
constexpr int kOpeningMinimum = 8;
constexpr int kKeyPosition = 8;
constexpr const wchar_t* kClosing = L"#END_";
constexpr int kClosingLength = 5;
constexpr int kClosingMinimum = 6;

bool StartsNoCase(const CString& line, const wchar_t* head, int length) {
    return line.GetLength() >= length && line.Left(length).CompareNoCase(head) == 0;
}

bool IsOpening(const CString& line) {
    return line.GetLength() >= kOpeningMinimum && StartsNoCase(line, kOpening, kOpeningLength);
}

bool IsClosing(const CString& line) {
    return line.GetLength() >= kClosingMinimum && StartsNoCase(line, kClosing, kClosingLength);
}

// The key of an opening line: the character at the key's position, a
// lowercase letter read as the library's key it stands for ("#begin_[b]" is
// section B). Any other character is a key of its own, kept as written; a
// line that ends before the position has the empty key.
CString KeyOf(const CString& line) {
    CString key = line.Mid(kKeyPosition, 1);
    CString upper = key;
    upper.MakeUpper();
    if (!key.IsEmpty() && upper != key && std::wcschr(kSectionKeys, upper[0]) != nullptr) return upper;
    return key;
}

// Whether the key is one of the 22 the dialog shows.
bool IsLibraryKey(const CString& key) {
    return key.GetLength() == 1 && std::wcschr(kSectionKeys, key[0]) != nullptr;
}

// The opening line a section of `key` is written with, so that it reads
// back under that key: the empty key's has no character at the key's place.
CString WrittenOpening(const CString& key) {
    return key.IsEmpty() ? CString(L"#BEGIN_[") : OpeningLine(key);
}

// Adds the collected phrases to the section of `key`: a key met again (in
// the other case, or written twice) goes on after the phrases read before.
void Keep(CMapStringToPtr& map, const CString& key, CStringArray& collected) {
    EnsureSection(map, key).Append(collected);
    collected.RemoveAll();
}

} // namespace

CString SectionKey(int number) {
    if (number < 1 || number > kSectionCount) return CString();
    return CString(kSectionKeys[number - 1]);
}

CString OpeningLine(const CString& key) {
    return CString(L"#BEGIN_[") + key + L"]";
}

CString ClosingLine(const CString& key) {
    return CString(L"#END_[") + key + L"]";
}

bool LooksLikeMarker(const CString& phrase) {
    return StartsNoCase(phrase, kOpening, kOpeningLength) || StartsNoCase(phrase, kClosing, kClosingLength);
}

void ParsePhraseLines(const CStringArray& lines, CMapStringToPtr& map) {
    ClearPhraseMap(map);
    bool open = false;
    CString key;
    CStringArray collected;
    auto keepUnclosed = [&] {
        if (!open || collected.IsEmpty()) return;
        DebugPrintf(L"\nphrasebook: section %s is not closed; its %d phrases are kept", key.GetString(),
                    static_cast<int>(collected.GetSize()));
        Keep(map, key, collected);
    };
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (IsOpening(line)) {
            keepUnclosed();
            collected.RemoveAll();
            key = KeyOf(line);
            open = true;
        } else if (!open) {
            continue; // outside every section
        } else if (IsClosing(line)) {
            if (!collected.IsEmpty()) Keep(map, key, collected);
            open = false;
        } else {
            collected.Add(line);
        }
    }
    keepUnclosed();
}

void BuildPhraseLines(const CMapStringToPtr& map, CStringArray& lines) {
    lines.RemoveAll();
    for (int number = 1; number <= kSectionCount; ++number) {
        const CString key = SectionKey(number);
        lines.Add(OpeningLine(key));
        if (const CStringArray* phrases = SectionPhrases(map, key)) lines.Append(*phrases);
        lines.Add(ClosingLine(key));
    }
    // Sections under keys of no library section (another program's, or a
    // hand-edited file's) follow in the order of their keys, written back
    // as they were read; an empty one is left out, as it read as none.
    std::vector<CString> others;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        void* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        if (!IsLibraryKey(key) && !static_cast<const CStringArray*>(list)->IsEmpty()) others.push_back(key);
    }
    std::sort(others.begin(), others.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (const CString& key : others) {
        lines.Add(WrittenOpening(key));
        lines.Append(*SectionPhrases(map, key));
        lines.Add(ClosingLine(key));
    }
}

CStringArray* SectionPhrases(const CMapStringToPtr& map, const CString& key) {
    void* list = nullptr;
    if (!map.Lookup(key, list)) return nullptr;
    return static_cast<CStringArray*>(list);
}

CStringArray& EnsureSection(CMapStringToPtr& map, const CString& key) {
    if (CStringArray* found = SectionPhrases(map, key)) return *found;
    auto* list = new CStringArray();
    map.SetAt(key, list);
    return *list;
}

void ClearPhraseMap(CMapStringToPtr& map) {
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        void* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        delete static_cast<CStringArray*>(list);
    }
    map.RemoveAll();
}

} // namespace phrasebook
