// The fixture of the exports' tests: the module loaded by file name, as the
// dynamic update finds it, its exports by name, and the lines the message
// palette received.
#pragma once

#include "scheduleuitest.h"

#include "roadcore/update/dynupdate.h"

#include "win/module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {

using UpdateExport = bool (*)(const wchar_t*, CDynUpdate*, int);

// A line of the message palette: its kind, text and number of rectangles.
struct LoggedLine {
    int kind;
    std::wstring text;
    int areas;
};

class UpdateExportsTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"二路"});
        Log().clear();
        CDynUpdateLogSink sink;
        sink.addMsg = [](int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                         const AcArray<AcDbExtents>* areas, CStringArray*) {
            Log().push_back({kind, text, areas != nullptr ? areas->length() : 0});
            return true;
        };
        SetDynUpdateLogSink(sink);
        m_module = LoadLibrary(L"scheduleui.arx");
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override {
        if (m_module != nullptr) FreeLibrary(m_module);
        SetDynUpdateLogSink({});
        ScheduleUiTest::TearDown();
    }
    // The palette's lines since the case began.
    static std::vector<LoggedLine>& Log() {
        static std::vector<LoggedLine> lines;
        return lines;
    }
    // The texts of the palette's lines.
    static std::vector<std::wstring> LoggedTexts() {
        std::vector<std::wstring> texts;
        for (const LoggedLine& line : Log()) texts.push_back(line.text);
        return texts;
    }
    UpdateExport Export(const char* name) const {
        return reinterpret_cast<UpdateExport>(GetProcAddress(m_module, name));
    }
    // An update of the road's data of that kind (the earthwork file named).
    static std::unique_ptr<CDynUpdate> MakeUpdate(const wchar_t* stakeCode, const wchar_t* earthworkFile = L"",
                                                  CDynUpdate::EDataType kind = CDynUpdate::eChaoGaoJiaKuan) {
        CDynUpdateContent content;
        content.BackUpDwg = FALSE;
        content.EwkFilePath = earthworkFile;
        return std::make_unique<CDynUpdate>(kind, stakeCode, content);
    }

    HMODULE m_module = nullptr;
};

} // namespace scheduleuitest
