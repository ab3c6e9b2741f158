#pragma once

#include <gtest/gtest.h>

#include "platform/serial/com_port.h"
#include "tests/support/pty_pair.h"

// A port object open on a fresh pseudo-terminal whose far side plays the generator.
class OpenPort : public ::testing::Test {
  protected:
    void SetUp() override {
        port.SetPort(pty.path());
        port.Open();
        ASSERT_TRUE(port.Connected());
    }

    PtyPair pty;
    TComPort port;
};
