#pragma once
// The files a user builds up, each with a way to save a recognisable generation of it and to
// tell which generation (if any whole one) is on disk. Shared by the kill and full-disk tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaron::test {

struct SaveTarget {
  const char* name;
  std::string path;
  // Saves generation gen with about `bulk` bytes of content; false when the save failed.
  std::function<bool(int gen, size_t bulk)> save;
  // The generation a whole file holds; nullopt for a missing, damaged or mixed file.
  std::function<std::optional<int>()> read;
};

// settings.dat, Tessaron.ini and a favorites template, in a program folder at home.
std::vector<SaveTarget> UserFiles(const std::string& home);

// The temporary files that saves of file left beside it ("." + its name + "."): each is a save
// that never reached its rename.
std::vector<std::filesystem::path> UnfinishedSavesOf(const std::filesystem::path& file);

}  // namespace tessaron::test
