#include "report/render/engine_fonts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace ltc::report {
namespace {

// Liberation for Arial, Arial Narrow, Times New Roman and Courier New; DejaVu
// is the fallback the system configuration gives a character those lack.
constexpr std::array<std::string_view, 2> kFontFolders = {
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/dejavu",
};

bool is_folder(std::string_view path) {
  struct stat info{};
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool chosen_by_user() {
  const char* file = std::getenv("FONTCONFIG_FILE");
  const char* path = std::getenv("FONTCONFIG_PATH");
  return (file != nullptr && *file != '\0') || (path != nullptr && *path != '\0');
}

bool install_engine_config() {
  if (chosen_by_user() || !is_folder(kFontFolders[0])) return false;
  std::string folders;
  for (const auto folder : kFontFolders) {
    if (is_folder(folder)) folders += "  <dir>" + std::string(folder) + "</dir>\n";
  }
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return false;
  const std::string text = engine_font_config(folders);
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse) ||
      !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
    FcConfigDestroy(config);
    return false;
  }
  FcConfigDestroy(config);  // fontconfig holds its own reference to the current configuration
  return true;
}

}  // namespace

std::string engine_font_config(const std::string& font_folders_xml) {
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         "<fontconfig>\n" +
         font_folders_xml +
         "  <cachedir>/var/cache/fontconfig</cachedir>\n"
         "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
         "</fontconfig>\n";
}

bool use_engine_fonts() {
  // The current configuration belongs to the process and pango's font map
  // keeps the one it first saw, so it is chosen once; later renderers share it.
  static const bool in_force = install_engine_config();
  return in_force;
}

}  // namespace ltc::report
