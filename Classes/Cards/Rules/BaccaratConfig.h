#pragma once
// The baccarat cities and chips.

#include "Classes/Cards/Rules/CityTable.h"

class BaccaratConfig : public CityTable {};
