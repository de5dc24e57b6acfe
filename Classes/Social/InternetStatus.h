#pragma once
// Whether the device is online, asked of the host's Connectivity class.

class InternetStatus {
public:
    // False when the host cannot tell.
    static bool hasInternetConnection();
};
