/*
 * Turns a blocklist and the SCOWL files into two word collections: a broad dictionary of accepted
 * words and a narrower map of target words. The blocklist must be loaded first, because it filters
 * words as the lists are read. Abbreviations are gathered from all sizes before any word list is
 * opened, and the lists are then read from the smallest size up, which fixes the size recorded for
 * each target. Missing word lists and malformed blocklist entries stop the load with an exception.
 */
#include "lexicon.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace levelgen {
namespace {

// Both limits are inclusive and count bytes. Accented UTF-8 letters, capitals and apostrophes all
// fail the a to z test.
bool IsPlainWord(std::string_view word, std::size_t minLength, std::size_t maxLength) {
    if (word.size() < minLength || word.size() > maxLength) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Stripping "\r" lets files with Windows line ends read the same; a blank line becomes an empty
// string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

/// Reads one SCOWL list; its entries are UTF-8, one a line.
std::vector<std::string> ReadList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("word list not found: {} (install the Debian package scowl)", file.string()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Trim(line));
    // The loop ends on a read error just as at the end of the file, so without this test a
    // truncated list would pass as complete.
    if (in.bad()) throw std::runtime_error(fmt::format("cannot read word list {}", file.string()));
    return lines;
}

/// SCOWL fills its size 35 with inflections made by rule, and those that are not in the smaller
/// sizes are mostly odd ("acrider", "visaed"); plurals there are still plain nouns.
bool IsRareInflection(std::string_view word, int size) {
    // The test goes by spelling alone, so above size 20 it also drops words that merely end this
    // way. A word already taken from size 10 or 20 stays a target.
    if (size <= 20) return false;
    return word.ends_with("er") || word.ends_with("est") || word.ends_with("ed") || word.ends_with("ing");
}

}  // namespace

const std::vector<int>& ScowlSizes() {
    // Ascending order matters: Lexicon::Load keeps the first size it meets for a target.
    static const std::vector<int> sizes{10, 20, 35, 40, 50, 55, 60, 70};
    return sizes;
}

Blocklist Blocklist::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(fmt::format("blocklist not found: {}", file.string()));
    Blocklist result;
    // Stays null until a section header appears, so an entry above the first header is an error.
    Entries* section = nullptr;
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        if (line == "[offensive]") { section = &result.offensive; continue; }
        if (line == "[unsuitable]") { section = &result.unsuitable; continue; }
        // A lone "*" leaves an empty word, which the length check below rejects; as a prefix it
        // would match everything.
        const bool prefix = line.back() == '*';
        const std::string word = prefix ? line.substr(0, line.size() - 1) : line;
        if (!section || !IsPlainWord(word, 1, 32))
            throw std::runtime_error(fmt::format("{}:{}: expected a section or a lower-case word, got \"{}\"", file.string(), lineNumber, line));
        if (prefix) section->prefixes.push_back(word);
        else section->words.insert(word);
    }
    return result;
}

bool Blocklist::Matches(const Entries& entries, std::string_view word) {
    // A prefix entry also matches the bare prefix itself.
    if (entries.words.contains(word)) return true;
    return std::any_of(entries.prefixes.begin(), entries.prefixes.end(),
                       [word](const std::string& prefix) { return word.starts_with(prefix); });
}

Lexicon Lexicon::Load(const std::filesystem::path& scowlDir, const Blocklist& blocklist) {
    Lexicon lexicon;
    // Collected in full first, so an abbreviation listed only at a large size still bars a target
    // from a small one.
    std::set<std::string> abbreviations;
    for (const int size : ScowlSizes()) {
        for (const char* kind : {"english-abbreviations", "american-abbreviations"}) {
            const auto file = scowlDir / fmt::format("{}.{}", kind, size);
            if (!std::filesystem::exists(file)) continue;  // SCOWL ships abbreviations for some sizes only
            for (auto& word : ReadList(file)) abbreviations.insert(std::move(word));
        }
    }
    for (const int size : ScowlSizes()) {
        for (const char* spelling : {"english", "american", "british"}) {
            // British spellings and sizes above 35 are accepted when found but never asked for.
            const bool mayBeTarget = size <= kLargestTargetSize && std::string_view(spelling) != "british";
            for (const auto& word : ReadList(scowlDir / fmt::format("{}-words.{}", spelling, size))) {
                if (!IsPlainWord(word, 2, 7) || blocklist.IsOffensive(word)) continue;
                // Runs before the stricter target test, so every target is also in the dictionary.
                lexicon.dictionary.insert(word);
                if (mayBeTarget && word.size() >= 3 && !blocklist.IsBlocked(word) && !abbreviations.contains(word) &&
                    !IsRareInflection(word, size))
                    lexicon.targets.emplace(word, size);  // the smallest size wins: sizes are read in order
            }
        }
    }
    return lexicon;
}

}  // namespace levelgen
