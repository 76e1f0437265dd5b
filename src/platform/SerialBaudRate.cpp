/*
 * Finds the termios constant of a baud rate in a fixed table. The result 0 can serve as "not
 * found" because the table holds no B0, so rates such as 250000 can take another way.
 */
#include "platform/SerialBaudRate.h"

#include <array>
#include <utility>

namespace platform {

speed_t StandardBaudConstant(int baudRate)
{
    static constexpr std::array<std::pair<int, speed_t>, 18> kRates{{
        {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
        {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
        {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600},   {115200, B115200}, {230400, B230400},
    }};
    for (const auto& [rate, constant] : kRates) {
        if (rate == baudRate)
            return constant;
    }
    return 0;
}

}  // namespace platform
