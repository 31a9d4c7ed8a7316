#pragma once

// Saving the frame being drawn as a PNG: read back before the swap, rows turned top-down.

#include <cstdint>
#include <filesystem>
#include <vector>

// Reverses the order of the rows of an image (GL reads bottom-up; PNG rows go top-down).
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels);

// Reads the current framebuffer's colours and writes them as an RGB PNG; false (logged) when
// the file cannot be written.
bool SaveFramebufferPng(const std::filesystem::path& file, int width, int height);
