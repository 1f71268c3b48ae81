// Error reporting of the terrain kernel: the reporter interface that the
// insertion operations accept, and the exception that an internal failure of
// the kernel raises out of a CTin operation.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/exceptions.h"

#include <string>

// Argument blocks of the reporter operations; only their sizes are fixed.
struct TinReportBlock16 {
    BYTE data[16];
};
struct TinReportBlock20 {
    BYTE data[20];
};
struct TinReportBlock24 {
    BYTE data[24];
};
struct TinReportBlock36 {
    BYTE data[36];
};
struct TinReportBlock48 {
    BYTE data[48];
};
struct TinReportBlock56 {
    BYTE data[56];
};
struct TinReportBlock64 {
    BYTE data[64];
};
struct TinReportBlock96 {
    BYTE data[96];
};

class CTinErrorReporter {
public:
    CTinErrorReporter() = default;
    CTinErrorReporter(const CTinErrorReporter&) = default;
    virtual ~CTinErrorReporter() = default;
    CTinErrorReporter& operator=(const CTinErrorReporter&) { return *this; }

    virtual int Query() = 0;
    virtual void Notify(int code) = 0;
    virtual void Report1(TinReportBlock24 block) = 0;
    virtual void Report2(TinReportBlock64 block) = 0;
    virtual void Report3(TinReportBlock96 block) = 0;
    virtual void Report4(TinReportBlock48 block) = 0;
    virtual void Report5(TinReportBlock36 block) = 0;
    virtual void Report6(TinReportBlock20 block) = 0;
    virtual void Report7(TinReportBlock56 block) = 0;
    virtual void Report8(TinReportBlock16 block) = 0;
};

// A reporter that ignores everything.
class CTinFileErrorReporter : public CTinErrorReporter {
public:
    CTinFileErrorReporter(int, int, int, int) {}
    CTinFileErrorReporter(const CTinFileErrorReporter&) = default;
    ~CTinFileErrorReporter() override = default;
    CTinFileErrorReporter& operator=(const CTinFileErrorReporter&) { return *this; }

    int Query() override { return 0; }
    void Notify(int) override {}
    void Report1(TinReportBlock24) override {}
    void Report2(TinReportBlock64) override {}
    void Report3(TinReportBlock96) override {}
    void Report4(TinReportBlock48) override {}
    void Report5(TinReportBlock36) override {}
    void Report6(TinReportBlock20) override {}
    void Report7(TinReportBlock56) override {}
    void Report8(TinReportBlock16) override {}
};

// Thrown by pointer (auto-delete); the catcher of CException* calls Delete().
class CTrimeshException : public CException {
public:
    explicit CTrimeshException(const wchar_t* message = nullptr);
    ~CTrimeshException() override;

    // Copies the message, cut to the buffer; false for a null or empty buffer.
    BOOL GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
    const wchar_t* Message() const { return m_message.c_str(); }

private:
    std::wstring m_message;
};

#pragma GCC visibility pop
