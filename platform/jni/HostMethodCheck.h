#pragma once
// The machine binds host methods by name and signature, so a host method that is missing or
// declared with other types is only seen as a button that does nothing. The launch therefore
// logs each of the game's host methods that the Java host lacks, once.

#include "hostbridge/HostMethods.h"

#include <vector>

namespace jni {

// Logs each host method that the installed Java host cannot find and gives them; none without a
// Java host.
std::vector<hostbridge::HostMethod> logMissingHostMethods();

} // namespace jni
