#pragma once

#include <gtest/gtest.h>

#include <termios.h>

// Sets a line up every other way than the port's fixed settings, so that finding those
// settings afterwards shows that an open applied every one of them.
inline void ScrambleLine(int fd) {
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
    t.c_cflag &= ~CLOCAL;
    t.c_iflag |= IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | BRKINT;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
}

// The port's fixed line as seen through fd: 19200 baud, 8N1, no flow control, raw both ways,
// reads that never wait.
inline void ExpectFixedLine(int fd) {
    termios seen{};
    ASSERT_EQ(tcgetattr(fd, &seen), 0);
    EXPECT_EQ(cfgetispeed(&seen), static_cast<speed_t>(B19200));
    EXPECT_EQ(cfgetospeed(&seen), static_cast<speed_t>(B19200));
    EXPECT_EQ(seen.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(seen.c_cflag & (PARENB | PARODD | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(seen.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(seen.c_iflag &
                  (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | BRKINT | PARMRK),
              0u);
    EXPECT_EQ(seen.c_oflag & OPOST, 0u);
    EXPECT_EQ(seen.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(seen.c_cc[VMIN], 0);
    EXPECT_EQ(seen.c_cc[VTIME], 0);
}
