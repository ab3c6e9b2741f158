#pragma once
// The C library's numbers written with a decimal comma, as under a German system's locale:
// de_DE built with localedef into a folder of the test's own (no system locale needed) and
// taken for LC_NUMERIC while this stands; "C" again after.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

class CommaLocale {
  public:
    CommaLocale() {
        const std::string built = folder_.path() + "/de_DE.UTF-8";
        ChildProcess localedef("/usr/bin/localedef", {"-i", "de_DE", "-f", "UTF-8", built},
                               ChildStream::Nowhere(), ChildStream::Nowhere());
        if (localedef.Wait() != 0) return;
        setenv("LOCPATH", folder_.path().c_str(), 1);
        taken_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    // Whether printf now writes a decimal comma.
    bool taken() const { return taken_; }

  private:
    TempDir folder_;
    bool taken_ = false;
};
