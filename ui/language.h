#pragma once

#include <optional>
#include <string>

// Puts the window into a language: the language asked for (--lang), or else the system's.
// The panel's own catalogue is built into the program; Qt's own (its dialogs and buttons)
// comes from Qt's translations folder or, where Qt is shipped beside the program (Windows),
// from the folder "translations" beside it. English is the source and needs no catalogue.
// Only what the window shows changes: files and the command line are the same in every
// language. Needs the application object.
void UseLanguage(const std::optional<std::string>& language);

// A text of the panel (marked QT_TRANSLATE_NOOP("Panel", ...) where it is written) in the
// window's language.
std::string panel_text(const char* source);
