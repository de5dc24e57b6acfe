#pragma once
// The casino war cities and chips, and the cities' display names, which the online card game's
// city and room screens show too.

#include "Classes/Cards/Rules/CityTable.h"

class CasinowarConfig : public CityTable {
public:
    static const std::array<std::string, CityCount> ThemeNames;
};
