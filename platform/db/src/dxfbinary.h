// Binary DXF: the second encoding of drawing files. Internal to the
// database's file reader.
//
// A binary file starts with a sentinel of 22 bytes ("... Binary DXF", CR LF,
// SUB, NUL); groups follow, each a group code and a value typed by its code:
// strings end in a zero byte, integers are 16, 32 or 64 bits, booleans (290-
// 299) one byte, reals doubles, binary chunks (310-319, 1004) a length byte
// and as many bytes; all little-endian. Files of release 13 and later give
// codes in two bytes; earlier ones in one byte, 255 standing before a code of
// two bytes.
//
// The reader takes a binary file as the ASCII text its groups make (one
// tokenizer, one reader for both encodings): binaryToText writes each group
// as a code line and a value line, strings as they are (control characters
// and carets in the caret form, so that they read back as the bytes they
// were), integers in decimal, reals in their shortest form that reads back
// to the same double, binary chunks in hexadecimal (a chunk of more than 127
// bytes as full lines the reader joins again). A group cut off by the end of
// the file is written as its code line alone, as a text file cut off there
// ends, so that the text reader's rules for damage at the end apply.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dxf {

// The bytes a binary DXF file starts with.
inline constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// How a binary file holds the value of a group code (kNone: a code without
// a value type, which refuses the file).
enum class BinaryValue { kNone, kString, kReal, kInt16, kInt32, kInt64, kBool, kChunk };
BinaryValue binaryValueOf(int code);

// Whether the data is a binary DXF file: it starts with the sentinel's text
// (a file whose sentinel is then damaged is one, and binaryToText refuses it).
bool isBinaryDxf(const char* data, std::size_t size);

// Where the reading of a binary file stopped.
struct BinaryStop {
    std::size_t offset = 0; // of the group's code, from the file's start
    std::size_t group = 0;  // the group's number, the first after the sentinel 1
    int code = -1;          // the group's code (-1 when its code is cut off)
    // What is wrong there (empty when the file was read to its end or EOF).
    std::wstring what;
    bool cut = false; // its last group is cut off by the end of the file
};

// The groups of a binary file from its sentinel to its EOF group (or its
// end) as text. eOk, also for a file cut off inside a group (stop.cut);
// eInvalidDxfCode for a damaged sentinel or a group code that has no value
// type, eBadDxfSequence for a string longer than kMaxValueLength,
// eDxfReadAborted for text that would pass maxText bytes; stop says where.
Acad::ErrorStatus binaryToText(const char* data, std::size_t size, std::string& text, BinaryStop& stop,
                               std::size_t maxText);

// The message of a binary file that was refused with es: that it is binary
// DXF, where its reading stopped and why.
std::wstring binaryRefusal(const BinaryStop& stop, Acad::ErrorStatus es);

} // namespace dxf

#pragma GCC visibility pop
