/*
 * Keeps the one ShopServices, created on first use and shared by reference.
 */
#include "Classes/Shop/ShopServices.h"

ShopServices& shopServices() {
    static ShopServices services;
    return services;
}
