// The fonts the renderer may use. Fontconfig normally reads the system's
// whole configuration (dozens of XML files and every font folder's cache)
// the first time pango asks for a font; the engine only ever sets its text in
// the Liberation families that stand in for the Windows faces, so it gives
// fontconfig a configuration naming just those folders.
#pragma once

#include <string>

namespace ltc::report {

// The fontconfig configuration (XML text) naming `font_folders` and the
// system's font caches, so that nothing is scanned when the caches are
// current.
std::string engine_font_config(const std::string& font_folders_xml);

// Makes the engine's configuration fontconfig's current one, once per process
// and before the first pango call. A configuration chosen through
// FONTCONFIG_FILE or FONTCONFIG_PATH is left alone, and so is the system's
// when the Liberation fonts are not installed. Returns whether the engine's
// configuration is in force.
bool use_engine_fonts();

}  // namespace ltc::report
