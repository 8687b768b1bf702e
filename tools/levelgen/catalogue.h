#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/json.h"
#include "lexicon.h"

namespace levelgen {

/// What one level should be like, from its place in the game.
struct LevelPlan {
    int number = 0;     // 1-based over the whole game
    int letters = 0;    // tiles on the wheel
    int words = 0;      // target words wanted
    int minWords = 0;   // fewest target words accepted
    bool list = false;  // a word-list board rather than a crossword
    bool breather = false;
    int coinWords = 0;       // words whose cells or letters carry coins
    int maxUncommon = 0;     // words from SCOWL's size 35 allowed among the targets
    int maxKeySize = 0;      // largest SCOWL size of the word that uses every tile
};

LevelPlan PlanLevel(int number);

/// The generated game content: one JSON document per level, in play order, and the catalogue.
struct Catalogue {
    std::vector<base::Json> levels;
    base::Json index;
};

/// The same lexicon and seed always give the same catalogue. Throws std::runtime_error when a level
/// cannot be made.
Catalogue GenerateCatalogue(const Lexicon& lexicon, int levelCount, std::uint64_t seed);

/// The level's id: the first 12 hexadecimal digits of the SHA-256 of its compact JSON without "id".
std::string LevelId(const base::Json& levelWithoutId);

/// The path of a level file below the assets folder, e.g. "levels/0001.json".
std::string LevelFileName(int number);

/// Writes every file, each through a temporary that replaces the old one, then removes level files
/// that the catalogue no longer lists.
void WriteCatalogue(const Catalogue& catalogue, const std::filesystem::path& levelsDir);

}  // namespace levelgen
