// A fresh host for each test: one new document, an empty script.
#pragma once

#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EdTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        acDocManager->appContextNewDocument(nullptr);
        acedClearCommandLineText();
    }
    void TearDown() override {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
    }
    // Scripted answers, one per prompt.
    static void answers(std::initializer_list<const wchar_t*> steps) {
        for (auto* s : steps)
            platform::Interaction::Instance().Push(s);
    }
    // The printed form of the last value, "<error: message>" after an error.
    static std::wstring eval(const std::wstring& text);
    static bool output(const std::wstring& part) {
        return std::wstring(acedCommandLineText()).find(part) != std::wstring::npos;
    }
};
