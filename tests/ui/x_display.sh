# The waits the X-display tests share, sourced inside their display. Each waits a bounded time
# and returns non-zero when what it waited for did not come.

# Up to 10 s for the window manager: a window that appears before it is taken over half-way
# through its start.
wait_for_window_manager() {
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    return 1
}

# Prints the id of the program's shown main window, waiting up to 20 s for it.
quorvane_window() {
    local wid
    for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --name "^Quorvane$" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        sleep 0.1
    done
    return 1
}

# Up to 10 s until the window manager has taken the window (its WM_STATE is set): shown is not
# yet managed, and a key pressed before never reaches the manager.
wait_managed() {
    for _ in $(seq 100); do
        xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state" && return 0
        sleep 0.1
    done
    return 1
}

# The window the manager holds active, as 0x...
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -io "0x[0-9a-f]*"
}

# Up to 10 s until the manager holds the window active, which it learns from the focus event
# after the focus has moved.
wait_active() {
    for _ in $(seq 100); do
        [ "$(active_window)" = "$(printf "0x%x" "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
