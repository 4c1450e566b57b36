// HeadlessPlatform: wires the test backends into one Platform.
#include "platform/headless.h"

HeadlessPlatform::HeadlessPlatform(const std::string& data_dir, const std::string& asset_dir, double fps, int w, int h)
    : gfx(w, h),
      files(data_dir),
      clock(fps),
      desktop(files),
      assets_loaded_(assets.load(asset_dir, &asset_error_)),
      platform_{gfx, audio, input, files, clock, desktop.services, assets} {
    desktop.prompts.set_scripted(true);  // answers come from desktop.prompts.queue_answer()
}
