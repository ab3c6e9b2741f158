#pragma once

#include <string>

// The program's place on the desktop.

// What a window's frame adds to its client area, in device pixels, while the window is not yet
// on the screen to say (the window manager tells it once the window is mapped): a title bar
// and borders.
inline constexpr int kFrameWidthAllowance = 16, kFrameHeightAllowance = 48;

// Sets the icon of every window's title bar and of the program's task-bar entry. A vector icon
// (SVG) is drawn afresh for each size and pixel ratio asked for, so it stays sharp.
void SetApplicationIcon(const std::string& path);

// Names the program's desktop entry (its file name without ".desktop"): where windows carry no
// icon of their own, as on Wayland, the task bar takes the icon and the name from that entry.
void SetDesktopFileName(const std::string& name);

// The folder every dialog of the panel offers first: the user's documents folder
// (xdg-user-dir DOCUMENTS), or the home folder where there is none.
std::string documents_folder();
