#pragma once
// The game clock and the device's identity, from the host class com/loomfeather/tools/Platform.

#include <cstdint>
#include <string>

class Platform {
public:
    // Host seconds plus the correction learnt from the server; 0 when the host has no clock.
    static int32_t unixTime();
    // Adds to the correction; it accumulates and is never stored.
    static void setDeltaTime(int32_t seconds);
    static std::string getDeviceID();
    static std::string getDeviceName();
    static std::string getOSverion();

private:
    static int32_t delta;
};
