# The one way the project's scripts start a virtual display (the e2e harness, run-in-xvfb, the soak, the
# autoplay report, the package test). Source it, then:
#
#   xvfb_start [SCREEN [PREFIX...]]  start a private Xvfb server with one screen of SCREEN (default
#                                    1280x720x24) and export DISPLAY for it; PREFIX is a command that runs
#                                    the server (a chroot into another root, say). Fails (status 1, one
#                                    line on stderr) when the server has not started within 30 s, and
#                                    then leaves no server behind. XVFB_LOG names a file for the
#                                    server's output (default: none).
#   xvfb_stop                        end that server and wait for it; harmless when none runs
#
# The server is always a new one, never a DISPLAY found in the environment: a test on a developer's
# desktop would otherwise draw there, and judge that desktop's pixels.
XVFB_PID=""

xvfb_stop() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    fi
}

xvfb_start() {
    local screen="${1:-1280x720x24}"
    [ $# -gt 0 ] && shift
    if [ $# -eq 0 ] && ! command -v Xvfb >/dev/null; then
        echo "xvfb: Xvfb is not installed" >&2
        return 1
    fi
    mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null
    local dir num=""
    dir="$(mktemp -d)" || return 1
    mkfifo "$dir/displayfd" || { rm -rf "$dir"; return 1; }
    # -displayfd: the server takes the first free display number itself and writes it here once it
    # listens, so servers started at the same moment never pick the same number. -noreset: by default the
    # server resets when its last client leaves, and a game started during that reset cannot open its
    # window (a test that starts the game twice met it). The prefix and the server are one process (exec
    # through chroot and env), so XVFB_PID is the server itself.
    "$@" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/displayfd" \
        >"${XVFB_LOG:-/dev/null}" 2>&1 &
    XVFB_PID=$!
    # The server opens the pipe for writing as it starts (the shell does, before Xvfb runs), so this open
    # never blocks for good: a server that dies early closes it, and the read sees the end.
    read -r -t 30 num <"$dir/displayfd"
    rm -rf "$dir"
    if ! [[ "$num" =~ ^[0-9]+$ ]]; then
        echo "xvfb: Xvfb did not start (screen $screen; waited up to 30 s for its display number)" >&2
        xvfb_stop
        return 1
    fi
    export DISPLAY=":$num"
}
