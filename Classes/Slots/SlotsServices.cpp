#include "Classes/Slots/SlotsServices.h"

// The shared hooks are created, empty, on the first call.
SlotsServices& slotsServices() {
    static SlotsServices services;
    return services;
}
