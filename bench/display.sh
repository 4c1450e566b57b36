# Sourced by the bench scripts: gives them a display to open windows on. Without DISPLAY it starts
# a private Xvfb (killed when the script exits); `work` must name the script's scratch folder,
# which is removed too.
xvfb_pid=""
bench_cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap bench_cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 120); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        sleep 1
        if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; break; fi
        xvfb_pid=""
    done
    [ -n "${DISPLAY:-}" ] || { echo "$(basename "$0"): no display and Xvfb would not start" >&2; exit 1; }
fi
