/*
 * Sets FONTCONFIG_FILE to fonts.conf beside the executable, found through /proc/self/exe, unless
 * the variable is already set, the link cannot be read or the file is absent.
 */
#include "font_aliases.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace common {

void useShippedFontAliases() {
    if (std::getenv("FONTCONFIG_FILE"))
        return;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return;
    const auto conf = exe.parent_path() / "fonts.conf";
    if (std::filesystem::exists(conf, ec))
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
}

} // namespace common
