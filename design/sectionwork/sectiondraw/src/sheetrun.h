// The run of a sheet drawing: one transaction of the current document and
// the status bar meter, ended and restored however the run ends.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ed/aced.h"

class HdmSheetRun {
public:
    // The meter runs from 0 to `last`.
    explicit HdmSheetRun(int last) {
        acedSetStatusBarProgressMeter(L"正在绘制横断面 , ESC退出", 0, last > 0 ? last : 0);
        if (AcDbTransactionManager* manager = acdbTransactionManager) {
            m_manager = manager;
            m_manager->startTransaction();
        }
    }
    ~HdmSheetRun() {
        if (m_manager != nullptr) m_manager->endTransaction();
        acedRestoreStatusBar();
    }
    HdmSheetRun(const HdmSheetRun&) = delete;
    HdmSheetRun& operator=(const HdmSheetRun&) = delete;

private:
    AcDbTransactionManager* m_manager = nullptr;
};

#pragma GCC visibility pop
