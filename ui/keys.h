#pragma once

#include <QKeySequence>

#include "platform/window/key_hint.h"

// The window's keys: one for each action, each page and the About box. They are Qt key codes,
// matched against what the keyboard's layout makes of a key, so they are the same keys on a
// German, a French or a US keyboard. Nothing here moves on its own: every key is a press the
// operator makes, and a key held down acts once.
enum class Act { connect, start, stop, write, read, exit, record, about };

QKeySequence KeyOf(Act act);
// The key that brings the page with this index (from 0) to the front: Ctrl+1 to Ctrl+9.
QKeySequence PageKey(int page);
