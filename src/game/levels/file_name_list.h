#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace Glyphweave {

/// A file name taken apart at its last number: "levels/0042.json" is "levels/", "0042" and ".json".
/// A name without digits, or whose last number has more than nine, has no number and is all prefix.
struct NumberedName {
    static NumberedName Of(std::string_view name);

    std::string_view prefix;
    std::string_view digits;  // empty when the name has no number
    std::string_view suffix;
    std::uint32_t number = 0;
};

/// File names in order, kept compactly for a catalogue that holds them while the game runs. A name
/// that goes on counting from the one before it ("levels/0042.json" after "levels/0041.json") costs
/// nothing: it joins that name's run, which keeps its text once. Any other name starts a run of its
/// own, its text in one block with the others. A catalogue of 50,000 numbered levels in 2,500
/// categories holds 2,500 runs of 24 bytes, where a list of strings holds 3.4 MB.
class FileNameList {
public:
    FileNameList() = default;
    FileNameList(std::initializer_list<std::string_view> names);

    void push_back(std::string_view name);
    void clear();
    /// Gives back the room that reading the list left over.
    void shrink_to_fit();

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    /// The name at that place; the index must be below size().
    std::string operator[](std::size_t index) const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        const_iterator() = default;
        std::string operator*() const { return (*list)[index]; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }

    private:
        friend class FileNameList;
        const_iterator(const FileNameList* list, std::size_t index) : list(list), index(index) {}
        const FileNameList* list = nullptr;
        std::size_t index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

    bool operator==(const FileNameList& other) const;

private:
    /// Names `prefix + number + suffix` for `first`, `first + 1`, …, the number written with at
    /// least `digits` digits, zeros leading; a run whose name has no number is that one name, kept
    /// as its prefix.
    struct Run {
        std::uint32_t firstIndex = 0;  // in the list
        std::uint32_t textAt = 0;      // of the prefix, the suffix right after it, in `text`
        std::uint32_t prefixSize = 0;
        std::uint32_t suffixSize = 0;
        std::uint32_t first = 0;
        std::uint8_t digits = 0;  // 0: no number
    };

    std::string_view Prefix(const Run& run) const {
        return std::string_view(text).substr(run.textAt, run.prefixSize);
    }
    std::string_view Suffix(const Run& run) const {
        return std::string_view(text).substr(run.textAt + run.prefixSize, run.suffixSize);
    }
    /// Whether the name is the one that comes next in the last run.
    bool ContinuesLastRun(std::string_view name) const;

    std::vector<Run> runs;
    std::string text;
    std::size_t count = 0;
};

/// A set of file names kept compactly, for a look at whether a folder of many thousand files holds
/// a name: a name with a number costs the four bytes of the number, filed under its pattern of
/// prefix, count of digits and suffix, and only the others are kept as text.
class FileNameSet {
public:
    void insert(std::string_view name);
    /// Sorts what was inserted since the last look, the first time.
    bool contains(std::string_view name);
    bool empty() const { return patterns.empty() && others.empty(); }

private:
    struct Pattern {
        std::string prefix;
        std::string suffix;
        std::size_t digits = 0;
        std::vector<std::uint32_t> numbers;
    };
    /// The pattern the name is kept under; none when it has no number or its pattern is not kept.
    Pattern* PatternOf(const NumberedName& name);

    std::vector<Pattern> patterns;
    std::vector<std::string> others;
    bool sorted = true;
};

}  // namespace Glyphweave
