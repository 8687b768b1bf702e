#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Glyphweave {

/// A fixed set of words held as one block of text with a sorted index into it: a dictionary of
/// tens of thousands of words costs little more than its file, where a set of strings costs about
/// ten times as much. Membership is a binary search.
class WordSet {
public:
    WordSet() = default;
    /// The words as given, each once.
    WordSet(std::initializer_list<std::string_view> words);

    /// One word a line: carriage returns removed, white space trimmed at both ends, lower-cased.
    /// An empty line gives the empty word.
    static WordSet FromLines(std::string_view text);

    bool contains(std::string_view word) const;
    std::size_t size() const { return starts.size(); }
    bool empty() const { return starts.empty(); }
    /// Heap bytes held: the block and the index.
    std::size_t HeldBytes() const { return block.capacity() + starts.capacity() * sizeof(std::uint32_t); }

    bool operator==(const WordSet& other) const;

private:
    /// Sorts the index by word and drops repeats, then gives back the room not used.
    void Index();
    std::string_view WordAt(std::uint32_t start) const;
    void Add(std::string_view word);

    std::string block;                 // every word followed by a line feed
    std::vector<std::uint32_t> starts;  // where each word begins in the block, in word order
};

}  // namespace Glyphweave
