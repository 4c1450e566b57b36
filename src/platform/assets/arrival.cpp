#include "platform/assets/arrival.h"

namespace asset_arrival {
namespace {
// NOTE: set once by the runner before anything is loaded (or by a test), read from the GL thread.
Coming g_coming = nullptr;
Taken g_taken = nullptr;
}  // namespace

void set_hooks(Coming coming, Taken taken) {
    g_coming = coming, g_taken = taken;
}
bool streaming() {
    return g_coming != nullptr;
}
bool coming(const std::string& file) {
    return g_coming && g_coming(file, true);
}
bool on_its_way(const std::string& file) {
    return g_coming && g_coming(file, false);
}
void taken(const std::string& file) {
    if (g_taken) g_taken(file);
}

}  // namespace asset_arrival
