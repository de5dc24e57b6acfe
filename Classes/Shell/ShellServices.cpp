/*
 * Builds the single hook table on first use and logs unavailable features by name.
 */
#include "Classes/Shell/ShellServices.h"

#include "platform/engine/Log.h"

ShellServices& shellServices() {
    static ShellServices services;
    return services;
}

void logMissingService(const char* what) {
    engine::logGame("{} is not available", what);
}
