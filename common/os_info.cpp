#include "common/os_info.h"

#include <QSysInfo>
#include <map>

namespace vidomir {
namespace {

using TArchitecture = TWindowsVersion::TArchitecture;

QString Pick(int key, const std::map<int, const char*>& names, const char* otherwise = "") {
    const auto found = names.find(key);
    return found != names.end() ? found->second : otherwise;
}

QString EditionOfProductType(int productType) {
    return Pick(productType, {{1, "Ultimate Edition"},
                              {2, "Home Basic Edition"},
                              {3, "Home Premium Edition"},
                              {4, "Enterprise Edition"},
                              {6, "Business Edition"},
                              {7, "Standard Edition"},
                              {8, "Datacenter Edition"},
                              {9, "Small Business Server"},
                              {10, "Enterprise Edition"},
                              {11, "Starter Edition"},
                              {12, "Datacenter Edition (core installation)"},
                              {13, "Standard Edition (core installation)"},
                              {14, "Enterprise Edition (core installation)"},
                              {15, "Enterprise Edition for Itanium-based Systems"},
                              {17, "Web Server Edition"},
                              {18, "Cluster Server Edition"},
                              {25, "Small Business Server Premium Edition"}});
}

QString EditionOfServer2003(const TWindowsVersion& version) {
    if (version.Architecture == TArchitecture::Itanium) {
        return Pick(version.SuiteMask, {{0x80, "Datacenter Edition for Itanium-based Systems"},
                                        {2, "Enterprise Edition for Itanium-based Systems"}});
    }
    if (version.Architecture == TArchitecture::X64) {
        return Pick(version.SuiteMask, {{0x80, "Datacenter x64 Edition"}, {2, "Enterprise x64 Edition"}},
                    "Standard x64 Edition");
    }
    return Pick(version.SuiteMask,
                {{0x4000, "Compute Cluster Edition"},
                 {0x80, "Datacenter Edition"},
                 {2, "Enterprise Edition"},
                 {0x400, "Web Edition"}},
                "Standard Edition");
}

QString ProductOf(const TWindowsVersion& version) {
    if (version.Major == 6 && version.Minor == 0)
        return version.Workstation ? "Windows Vista" : "Windows Server 2008";
    if (version.Major == 6 && version.Minor == 1)
        return version.Workstation ? "Windows 7" : "Windows Server 2008 R2";
    if (version.Major != 5)
        return {};
    if (version.Minor != 2)
        return Pick(version.Minor, {{0, "Windows 2000 "}, {1, "Windows XP "}});
    if (version.ServerR2)
        return "Windows Server 2003 R2,";
    if (version.SuiteMask == 0x2000)
        return "Windows Storage Server 2003";
    if (version.Workstation && version.Architecture == TArchitecture::X64)
        return "Windows XP Professional x64 Edition";
    return "Windows Server 2003,";
}

QString EditionOf(const TWindowsVersion& version) {
    if (version.Major >= 6)
        return EditionOfProductType(version.ProductType);
    if (version.Minor == 2 && !version.Workstation)
        return EditionOfServer2003(version);
    if (version.Minor == 1)
        return version.SuiteMask == 0x200 ? "Home Edition" : "Professional";
    if (version.Minor != 0)
        return {};
    return version.Workstation
               ? "Professional"
               : Pick(version.SuiteMask, {{0x80, "Datacenter Server"}, {2, "Advanced Server"}}, "Server");
}

QString BitsOf(const TWindowsVersion& version) {
    if (version.Architecture == TArchitecture::X86)
        return version.Wow64 ? "64-bit" : "32-bit";
    return version.Architecture == TArchitecture::X64 ? "64-bit" : "";
}

}  // namespace

bool IsWow64() {
    return QSysInfo::WordSize == 32 && QSysInfo::currentCpuArchitecture().contains("64");
}

TOSInfo GetOSInfo() {
    return {.Vendor = "Linux",
            .Product = QSysInfo::prettyProductName(),
            .Edition = QSysInfo::kernelVersion(),
            .Bits = QSysInfo::WordSize == 64 || IsWow64() ? "64-bit" : "32-bit"};
}

TOSInfo GetOSInfo(const TWindowsVersion& version) {
    if (!version.NtFamily || version.Major < 5)
        return {.Vendor = "This sample does not support this version of Windows."};
    return {"Microsoft", ProductOf(version), EditionOf(version), BitsOf(version)};
}

}  // namespace vidomir
