// Asset files that arrive while the game runs. A browser page sends the first screens' assets with
// the game and fetches the rest behind it; until a file has come, what needs it is drawn or heard as
// nothing and asked for again later, never taken as broken. Elsewhere every file is there from the
// start and no hook is set.
#pragma once
#include <string>

namespace asset_arrival {

// coming: true while `file` is not there yet but on its way; when `want`, asking also moves it to
// the front of what is fetched, as it is needed now. False when it is there, or will never come
// (reading it then fails as a missing file does anywhere).
// taken: the game holds what it needs of `file` (a page on the GPU): the page may drop its copy and
// make it again if it is asked for later.
using Coming = bool (*)(const std::string& file, bool want);
using Taken = void (*)(const std::string& file);

void set_hooks(Coming coming, Taken taken);  // nullptrs: nothing arrives later (the default)
bool streaming();                            // hooks are set: some files may arrive later
bool coming(const std::string& file);        // and wanted now
bool on_its_way(const std::string& file);    // not wanted yet (the manifest, looking its pages over)
void taken(const std::string& file);

}  // namespace asset_arrival
