// The description of the operating system for the crash report.
#pragma once

#include <QString>

namespace vidomir {

struct TOSInfo {
    QString Vendor;
    QString Product;
    QString Edition;
    QString Bits;
};

// What Windows tells about itself.
struct TWindowsVersion {
    enum class TArchitecture { X86 = 0, Itanium = 6, X64 = 9 };

    bool NtFamily = true;
    int Major = 0;
    int Minor = 0;
    bool Workstation = true;
    int SuiteMask = 0;
    int ProductType = 0;
    bool ServerR2 = false;
    TArchitecture Architecture = TArchitecture::X86;
    bool Wow64 = false;
};

// Whether this is a 32-bit process on a 64-bit system.
bool IsWow64();
// The running system.
TOSInfo GetOSInfo();
TOSInfo GetOSInfo(const TWindowsVersion& version);

}  // namespace vidomir
