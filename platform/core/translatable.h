#pragma once
// Marks a text for the translation tools where no Qt is at hand: here it stays the English
// source, and the window translates it, in the same context, where it shows it. The same
// definition as Qt's, so the two meet without conflict.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
