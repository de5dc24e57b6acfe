#pragma once
// The class paths of the host classes that the game calls by name. The activity is the host
// application's own main activity; the others are the host's tool classes.

namespace hostbridge {

inline constexpr const char* kPlatformClass = "com/loomfeather/tools/Platform";
inline constexpr const char* kConnectivityClass = "com/loomfeather/tools/Connectivity";
inline constexpr const char* kShareManagerClass = "com/loomfeather/tools/ShareManager";
inline constexpr const char* kFacebookManagerClass = "com/loomfeather/tools/FacebookManager";
inline constexpr const char* kAndroidManagerClass = "com/app/manager/AndroidManager";
inline constexpr const char* kActivityClass = "com/wrenhaze/games/brassmarigol/emberhall/CasinoActivity";

} // namespace hostbridge
