#pragma once

class TForm;

// The About box over the window: the program's version, its build (the commit and the dates),
// the Qt it runs on and was built with, and the licences of what it ships. Modal; the panel's
// timer ticks on behind it.
void ShowAbout(TForm& window);
