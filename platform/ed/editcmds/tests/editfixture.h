// A fresh drawing for each editing-command test, with helpers to draw the
// test's own entities and read back what the commands made.
#pragma once

#include "base/interaction.h"
#include "db/dbid.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AcDbEntity;

class EditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Scripted answers for prompts that acedCommand does not answer.
    static void answers(std::initializer_list<const wchar_t*> steps);
    // The printed form of a LISP value, "<error: message>" after an error.
    static std::wstring eval(const std::wstring& text);
    static bool output(const std::wstring& part);
    // Adds an entity to model space; its id (null when it failed).
    static AcDbObjectId add(AcDbEntity* e);
    static void nameOf(AcDbObjectId id, ads_name& n);
    // The last entity, and every live entity of model space in order.
    static AcDbObjectId last();
    static std::vector<AcDbObjectId> modelSpace();
};
