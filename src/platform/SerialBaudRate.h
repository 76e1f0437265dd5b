#pragma once

#include <termios.h>

namespace platform {

// The termios speed constant of a standard rate; 0 when the rate has none.
speed_t StandardBaudConstant(int baudRate);

// Sets a rate that has no standard constant through the kernel's free rate setting
// (BOTHER); false when the port refuses it.
bool SetCustomBaudRate(int fd, int baudRate);

}  // namespace platform
