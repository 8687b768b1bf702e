#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

/// The words kept out of the game: `offensive` ones (obscenities, slurs) never reach the player, not
/// even as accepted extra words; `unsuitable` ones (sex, drugs, self-harm, violence, and words that are
/// odd as answers) are never asked for. An entry ending in '*' matches every word it begins.
class Blocklist {
public:
    /// Throws std::runtime_error naming the file and line of anything it cannot read.
    static Blocklist Load(const std::filesystem::path& file);

    bool IsOffensive(std::string_view word) const { return Matches(offensive, word); }
    bool IsBlocked(std::string_view word) const { return IsOffensive(word) || Matches(unsuitable, word); }

private:
    struct Entries {
        std::set<std::string, std::less<>> words;
        std::vector<std::string> prefixes;
    };
    static bool Matches(const Entries& entries, std::string_view word);

    Entries offensive;
    Entries unsuitable;
};

/// Words read from the installed SCOWL lists, lower-case a to z only (no names, capitalised words,
/// abbreviations, contractions or possessives, which SCOWL keeps in other files or marks with
/// capitals and apostrophes).
class Lexicon {
public:
    /// Sizes as SCOWL numbers them: 10 is the most common English, 35 a small dictionary, 70 a large one.
    static constexpr int kLargestTargetSize = 35;
    static constexpr int kDictionarySize = 70;

    /// Reads every list the catalogue and the dictionary need; throws std::runtime_error with one clear
    /// line when a list is missing or unreadable.
    static Lexicon Load(const std::filesystem::path& scowlDir, const Blocklist& blocklist);

    /// Words of 3 to 7 letters that levels may ask for, with the smallest SCOWL size listing each.
    const std::map<std::string, int>& Targets() const { return targets; }
    /// Words of 2 to 7 letters accepted as found words, in sorted order.
    const std::set<std::string>& Dictionary() const { return dictionary; }

private:
    std::map<std::string, int> targets;
    std::set<std::string> dictionary;
};

/// The SCOWL sizes the lists come in, smallest first.
const std::vector<int>& ScowlSizes();

}  // namespace levelgen
