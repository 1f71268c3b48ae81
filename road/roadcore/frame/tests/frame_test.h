// What the frame's tests share: a drawing without the module (the drawing
// settings are then only what a case writes), the trace lines a case left,
// and a record written into the drawing's settings dictionary.
#pragma once

#include "testkit/drawing.h"

#include "db/adsdef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace frametest {

// Collects the trace lines sent while it lives (a stand-in for the trace
// viewer's window).
class TraceLines {
public:
    TraceLines();
    ~TraceLines();
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    const std::vector<std::wstring>& Lines() const { return m_lines; }
    bool Has(const std::wstring& line) const;

private:
    HWND m_window = nullptr;
    std::vector<std::wstring> m_lines;
};

// Replaces the record of the drawing's settings dictionary with the items
// (taken over); null removes it.
void WriteSettingsRecord(const wchar_t* key, resbuf* items);

class BlankDrawingTest : public suitetest::DrawingTest {};

} // namespace frametest
