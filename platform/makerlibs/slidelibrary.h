// The slide library of the maker's base library corelib: slides held in
// memory under their names, read from and written to "*.slb" files.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <cstddef>
#include <string>
#include <vector>

namespace corelib {

// A slide library ("*.slb"): slides held in memory, each under a name of at
// most kMaxSlideNameBytes bytes in the ANSI code page. The file is the
// host's slide library layout: the 32-byte identification block
// "AutoCAD Slide Library 1.0\r\n\x1a" padded with zeros, a directory of
// 36-byte entries (the name padded with zeros to 32 bytes, then the slide's
// offset from the start of the file as 4 bytes, low byte first) closed by an
// entry of zeros, then the slides one after another, each running to the
// next slide's offset or to the end of the file.
class CSlideLibrary {
public:
    static constexpr std::size_t kMaxSlideNameBytes = 31;

    CSlideLibrary();
    ~CSlideLibrary();
    CSlideLibrary(const CSlideLibrary&) = delete;
    CSlideLibrary& operator=(const CSlideLibrary&) = delete;

    // Replaces the contents by the library file's. A file that is not a
    // complete library (wrong identification, a directory or name that runs
    // past its end or past 31 bytes, an offset outside the slides' area)
    // is refused: false, and the object is left empty.
    bool Load(const wchar_t* path);
    // The same on bytes in memory.
    bool Load(const unsigned char* data, std::size_t size);
    // A non-zero handle of the slide stored under the name, 0 when none.
    int Find(const wchar_t* name) const;
    // Removes the slide of a handle from Find; false for an unknown handle.
    bool Remove(int slide);
    // Reads the slide file and stores it under its title (the file name
    // without folder and extension), or under `name`. A slide already
    // stored under that name is replaced. False, nothing changed, when the
    // name is empty, longer than kMaxSlideNameBytes or does not convert to
    // the ANSI code page, or the file cannot be read or is not a slide.
    bool AddSlide(const wchar_t* slideFile);
    bool AddSlide(const wchar_t* name, const wchar_t* slideFile);
    bool AddSlide(const wchar_t* name, const std::vector<unsigned char>& slide);
    // Writes the whole library to the file through a temporary file renamed
    // over it; false (the old file kept) on failure.
    bool Save(const wchar_t* path) const;
    // The bytes Save writes.
    std::vector<unsigned char> Bytes() const;

    // The slides in directory order.
    int GetCount() const { return static_cast<int>(m_slides.size()); }
    CString GetName(int index) const;
    const std::vector<unsigned char>& GetSlide(int index) const;

private:
    struct Slide {
        int handle = 0;
        std::string name; // ANSI code page
        std::vector<unsigned char> bytes;
    };
    std::vector<Slide> m_slides;
    int m_nextHandle = 1;
};

} // namespace corelib

#pragma GCC visibility pop
