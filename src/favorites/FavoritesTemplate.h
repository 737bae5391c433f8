#pragma once
// Favorites templates (".cft"): the check marks of one favorites set, game by game, saved so
// that a set can be carried to another installation or rebuilt later.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

struct FavoritesEntry {
  std::string romName;
  bool checked = false;
};

inline constexpr std::string_view kFavoritesIdentification = "Tessaron - Favorites Set v1.0";

std::string FavoritesTemplateBytes(const std::vector<FavoritesEntry>& entries);
// Entries of a template's bytes; nullopt for another identification text (wrong) or a file cut
// short or announcing more than it holds (damaged).
enum class TemplateProblem { None, WrongVersion, Damaged };
std::optional<std::vector<FavoritesEntry>> ParseFavoritesTemplate(std::string_view bytes, TemplateProblem& problem);

// The path a chosen save name becomes: the name as the user gave it, ending in ".cft" in any
// letter case. An existing file of that name in another letter case is the one replaced.
std::string FavoritesTemplatePath(std::string_view chosen);
// Writes the template; the old file stays whole until the new one is complete. false (the user
// has been told) when it could not be written.
bool WriteFavoritesTemplate(const std::string& path, const std::vector<FavoritesEntry>& entries);
// Reads a template, telling the user when it is refused.
std::optional<std::vector<FavoritesEntry>> ReadFavoritesTemplate(const std::string& path);

}  // namespace tessaron
