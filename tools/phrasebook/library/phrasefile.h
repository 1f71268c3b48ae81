// The phrase library file "ziku.txt": 22 sections keyed by one character,
// each an opening line "#BEGIN_[K]", its phrases one a line and a closing
// line "#END_[K]". In memory the library is a map from the key to an owned
// list of phrases (a CStringArray* in a CMapStringToPtr); ClearPhraseMap
// deletes the lists.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace phrasebook {

// The sections in the order they are written: B … Z (the Latin initials
// that begin a Pinyin syllable), then A (the rest) and O (the common phrases).
inline constexpr int kSectionCount = 22;
inline constexpr const wchar_t* kSectionKeys = L"BCDFGHJKLMNPQRSTWXYZAO";

// The key of section number 1 … 22 (22 is "O"); empty outside.
CString SectionKey(int number);
// "#BEGIN_[" + key + "]" and "#END_[" + key + "]".
CString OpeningLine(const CString& key);
CString ClosingLine(const CString& key);
// True when a phrase could be read back as a section marker: it begins with
// "#BEGIN_" or "#END_", letter case ignored.
bool LooksLikeMarker(const CString& phrase);

// Parses the trimmed lines of the file into the map (which it empties
// first). An opening line is one of at least 8 characters beginning with
// "#BEGIN_" (case ignored), its key the character at position 8 (a
// lowercase letter read as the library's key it stands for, any other
// character a key of its own; none when the line ends there); a closing
// line one beginning with "#END_" (case ignored) once the section holds a
// phrase; the phrases of a section whose key was read before follow the
// earlier ones, so that one section holds them all in file order.
// Lines outside a section are dropped. An opening line directly followed by
// a closing line gives no entry; a section not closed before the next
// opening line or the end keeps its phrases (traced).
void ParsePhraseLines(const CStringArray& lines, CMapStringToPtr& map);
// The lines of the whole file: every one of the 22 sections, in order,
// empty ones as the opening line directly followed by the closing line;
// then the sections of other keys that hold phrases, by key, so that
// nothing read is lost.
void BuildPhraseLines(const CMapStringToPtr& map, CStringArray& lines);
// The section's list, or null when the map has none.
CStringArray* SectionPhrases(const CMapStringToPtr& map, const CString& key);
// The section's list, created empty when the map has none.
CStringArray& EnsureSection(CMapStringToPtr& map, const CString& key);
void ClearPhraseMap(CMapStringToPtr& map);

} // namespace phrasebook

#pragma GCC visibility pop
