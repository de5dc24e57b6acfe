/*
 * Defines the city display names in city order, in an array whose size CityTable sets.
 */
#include "Classes/Cards/Rules/CasinowarConfig.h"

const std::array<std::string, CityTable::CityCount> CasinowarConfig::ThemeNames = {
    "Atlantic", "Caribbean", "Moscow", "Macau", "London", "Paris", "Dubai", "Vegas"};
