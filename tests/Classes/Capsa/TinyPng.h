#pragma once
// Writes a plain RGBA picture of one colour as a PNG file, so that tests can lay out the pictures
// that views load without shipping any.

#include <cstdint>
#include <string>

bool writeTinyPng(const std::string& path, uint32_t width, uint32_t height);
