// Hand-made archive streams for the road files' tests: 32-bit ints, doubles
// and archive strings appended in order, independent of the readers.
#pragma once

#include "testkit/sandbox.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace storetest {

class Stream {
public:
    Stream& I32(std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            m_bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Stream& F64(double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int k = 0; k < 8; ++k)
            m_bytes.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
        return *this;
    }
    Stream& Bool(bool b) { return F64(b ? 1.0 : 0.0); }
    Stream& Byte(unsigned char b) {
        m_bytes.push_back(static_cast<char>(b));
        return *this;
    }
    Stream& Word(std::uint16_t w) { return Byte(w & 0xFF).Byte(w >> 8); }
    // The archive string form: 0xFF, 0xFFFE, the length, UTF-16LE units.
    Stream& Str(const std::u16string& s) {
        Byte(0xFF).Word(0xFFFE);
        if (s.size() < 255) {
            Byte(static_cast<unsigned char>(s.size()));
        } else {
            Byte(0xFF).Word(static_cast<std::uint16_t>(s.size()));
        }
        for (char16_t c : s)
            Word(static_cast<std::uint16_t>(c));
        return *this;
    }
    // A 32-bit length and UTF-16LE units (a wall's own name form).
    Stream& Name(const std::u16string& s) {
        I32(static_cast<std::int32_t>(s.size()));
        for (char16_t c : s)
            Word(static_cast<std::uint16_t>(c));
        return *this;
    }
    Stream& Append(const Stream& other) {
        m_bytes += other.m_bytes;
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }
    // The stream cut to its first `n` bytes.
    Stream Cut(std::size_t n) const {
        Stream s;
        s.m_bytes = m_bytes.substr(0, n);
        return s;
    }
    void Save(const std::wstring& windowsPath) const {
        std::ofstream out(suitetest::Native(windowsPath), std::ios::binary | std::ios::trunc);
        out.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
    }

private:
    std::string m_bytes;
};

} // namespace storetest
