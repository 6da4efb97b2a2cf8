#pragma once

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TemplateLibrary.h"

#include <map>
#include <string>

namespace assetgen {

// The keys a template is expanded with: the entry's parameters plus what is computed from them.
// Every picture gets W, H (design size), S (the smaller side), cx, cy and an icon box (isz, ix, iy
// from iconsize, iconx, icony). state=selected gives the pressed look: face/rim colours and a shift dy.
// Track pictures (templates layout, arrow, obstacle) and mazes get their drawn geometry as markup.
bool computeKeys(const PictureEntry& entry, const TemplateLibrary& library,
                 std::map<std::string, std::string>& keys, std::string& error);

} // namespace assetgen
