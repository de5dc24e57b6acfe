#pragma once
// The blackjack cities and chips.

#include "Classes/Cards/Rules/CityTable.h"

class BJConfig : public CityTable {};
