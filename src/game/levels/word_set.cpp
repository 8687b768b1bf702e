/*
 * Keeps words end to end in one string and finds them through a sorted list of start offsets. Add
 * appends a word and its offset; Index then sorts the offsets by the words they point at and drops
 * repeats. Lookup and comparison rely on that order, so both ways of filling a set finish with
 * Index.
 */
#include "game/levels/word_set.h"

#include <algorithm>

#include "base/text.h"

namespace Glyphweave {

WordSet::WordSet(std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words) Add(word);
    Index();
}

WordSet WordSet::FromLines(std::string_view text) {
    WordSet set;
    // Made to their size at once: grown a word at a time, the index would hold twice its room while
    // the dictionary loads, beside the game's start.
    set.block.reserve(text.size() + 1);
    set.starts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t at = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line(text.substr(at, end - at));
        std::erase(line, '\r');
        set.Add(base::ToLower(base::Trim(line)));
        // The piece after the last line feed counts as a line too: "cat\n" adds "cat" and then,
        // with at and end both 4, the empty word.
        if (end == text.size()) break;
        at = end + 1;
    }
    set.Index();
    return set;
}

void WordSet::Add(std::string_view word) {
    starts.push_back(static_cast<std::uint32_t>(block.size()));
    block.append(word);
    // WordAt stops at this line feed, so a word must not contain one.
    block.push_back('\n');
}

std::string_view WordSet::WordAt(std::uint32_t start) const {
    const std::string_view rest = std::string_view(block).substr(start);
    return rest.substr(0, rest.find('\n'));
}

void WordSet::Index() {
    const auto less = [this](std::uint32_t a, std::uint32_t b) { return WordAt(a) < WordAt(b); };
    const auto same = [this](std::uint32_t a, std::uint32_t b) { return WordAt(a) == WordAt(b); };
    std::sort(starts.begin(), starts.end(), less);
    // Only offsets go; a repeat's text stays in the block. For "b", "a", "b" the offsets 0, 2, 4
    // shrink to two, with 2 first.
    starts.erase(std::unique(starts.begin(), starts.end(), same), starts.end());
    starts.shrink_to_fit();
    block.shrink_to_fit();
}

bool WordSet::contains(std::string_view word) const {
    const auto found = std::lower_bound(starts.begin(), starts.end(), word,
                                        [this](std::uint32_t start, std::string_view w) { return WordAt(start) < w; });
    return found != starts.end() && WordAt(*found) == word;
}

bool WordSet::operator==(const WordSet& other) const {
    return std::equal(starts.begin(), starts.end(), other.starts.begin(), other.starts.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return WordAt(a) == other.WordAt(b); });
}

}  // namespace Glyphweave
