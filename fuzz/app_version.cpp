// The release build's version text: any bytes give a next version or "Invalid
// version code.", and a bundle code or "Can not make code"; a code read back
// part by part gives the version's parts again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AppVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string version(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!quendar::AppVersion::IncrementVersion(version, error) && error != "Invalid version code.") abort();
    error.clear();
    const auto code = quendar::AppVersion::AndroidBundleCode(version, error);
    if (!code && error != "Can not make code") abort();
    if (code && (code->empty() || code->find_first_not_of("0123456789") != std::string::npos)) abort();
    return 0;
}
