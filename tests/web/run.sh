#!/usr/bin/env bash
# The browser tests as CTest runs them: builds the page with scripts/web --build-only, then plays it
# in headless Chromium (browser_test.mjs, then offline_test.mjs; or the one test named). Exits 77 (CTest's skip) with the reason when the machine has
# no chromium or emscripten, or scripts/web has not been run once to fetch the driver and SDL2.
set -euo pipefail
root=${1:?usage: run.sh SOURCE_DIR [TEST.mjs [SERVICE]]}
test=${2:-}  # one test alone; the page builds once for each run (run one at a time: they share it)
cd "$root"
skip() { echo "skipped: $1"; exit 77; }
command -v chromium >/dev/null || skip "chromium is not installed (scripts/web installs it)"
command -v emcc >/dev/null || skip "emscripten is not installed (scripts/web installs it)"
[ -d build-web/node/node_modules/puppeteer-core ] || skip "no puppeteer-core in build-web/node (run scripts/web once)"
[ -f build-web/sdl2/lib/libSDL2.a ] || skip "SDL2 for the web is not built yet (run scripts/web once)"
scripts/web --build-only
# The page built for a leaderboard service on a free port of the loopback (SERVICE, the native
# fizzaro-leaderboard, replays its sessions): its own build folder, since the address is built in.
if [ "$test" = leaderboard_test.mjs ]; then
  service=${3:?usage: run.sh SOURCE_DIR leaderboard_test.mjs SERVICE}
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web/board -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFIZZARO_WEB_SDL2="$root/build-web/sdl2" -DFIZZARO_WEB_ASSETS="$root/build/assets" \
    -DFIZZARO_WEB_PAGE_ASSETS="$root/build/web-assets" -DFIZZARO_LEADERBOARD_URL="http://127.0.0.1:$port" >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build build-web/board -j "${WEB_JOBS:-5}" | tail -n 1
  export NODE_PATH=$root/build-web/node/node_modules
  exec node tests/web/leaderboard_test.mjs build-web/board/page web/serve.py "$(command -v chromium)" "$service" "$port"
fi
export NODE_PATH=$root/build-web/node/node_modules
if [ -n "$test" ]; then exec node "tests/web/$test" build-web/game/page web/serve.py "$(command -v chromium)"; fi
status=0
node tests/web/browser_test.mjs build-web/game/page web/serve.py "$(command -v chromium)" || status=1
# The first visit over a throttled link, streamed assets that fail, offline starts and updates.
node tests/web/offline_test.mjs build-web/game/page web/serve.py "$(command -v chromium)" web/page.py web/sw.js || status=1
exit $status
