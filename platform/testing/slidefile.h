// For tests: slide files in the host's slide format (as MSLIDE writes
// them), made of vectors, so that a test can find a slide's lines in what a
// picture drew.
#pragma once

#include "base/pathmap.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform::test {

// A slide: the 31-byte header with the drawing's extents, then records.
class SlideFile {
public:
    SlideFile(unsigned highX, unsigned highY) {
        const char id[] = "AutoCAD Slide\r\n\x1a";
        m_bytes.assign(id, id + 17); // with its terminating zero
        m_bytes.push_back(0x56);     // type
        m_bytes.push_back(2);        // level
        Word(highX);
        Word(highY);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(0); // aspect ratio
        Word(0);                  // hardware fill
        Word(0x1234);             // byte order
    }
    SlideFile& Vector(unsigned x1, unsigned y1, unsigned x2, unsigned y2) {
        Word(x1);
        Word(y1);
        Word(x2);
        Word(y2);
        return *this;
    }
    SlideFile& Offset(int dx1, int dy1, int dx2, int dy2) {
        Bytes({static_cast<std::uint8_t>(dx1), 0xFB, static_cast<std::uint8_t>(dy1), static_cast<std::uint8_t>(dx2),
               static_cast<std::uint8_t>(dy2)});
        return *this;
    }
    SlideFile& Common(int dx, int dy) {
        Bytes({static_cast<std::uint8_t>(dx), 0xFE, static_cast<std::uint8_t>(dy)});
        return *this;
    }
    SlideFile& Fill(unsigned x, unsigned y) {
        Bytes({0, 0xFD});
        Word(x);
        Word(y);
        return *this;
    }
    SlideFile& Color(std::uint8_t index) {
        Bytes({index, 0xFF});
        return *this;
    }
    SlideFile& End() {
        Bytes({0, 0xFC});
        return *this;
    }
    SlideFile& Bytes(std::initializer_list<std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    // Writes the slide to the file (a Windows path through the path mapper).
    void Write(const std::wstring& path) const {
        std::ofstream out(platform::MapPath(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
    }
    const std::vector<std::uint8_t>& Data() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }
    void Truncate(std::size_t n) { m_bytes.resize(n); }

private:
    void Word(unsigned v) {
        m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    std::vector<std::uint8_t> m_bytes;
};

// A slide of one cross, corner to corner of its 1000 by 1000 extents: drawn
// into a square of side s at (0, 0) it gives MoveTo(0,s) LineTo(s,0) and
// MoveTo(0,0) LineTo(s,s).
inline SlideFile CrossSlide() {
    SlideFile slide(1000, 1000);
    slide.Color(7).Vector(0, 0, 1000, 1000).Vector(0, 1000, 1000, 0).End();
    return slide;
}

} // namespace platform::test
