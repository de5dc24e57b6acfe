#pragma once
// Cards by name in tests: "3D" is the 3 of diamonds (number 0), "10H" the 10 of hearts, "2S" the
// 2 of spades (number 51).

#include <cstdint>
#include <string>
#include <vector>

int32_t card(const std::string& name);
// Names separated by spaces: "7D 7S".
std::vector<int32_t> cards(const std::string& names);
