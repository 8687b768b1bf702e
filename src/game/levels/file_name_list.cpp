/*
 * Stores file names compactly by taking each apart at its last number. NumberedName::Of makes the
 * split; FileNameList uses it to keep a series of consecutive names as one run, and FileNameSet to
 * file bare numbers under a shared pattern. Padded writes a number back with its leading zeros,
 * which is how the list both recognises the next name of a run and spells a name out again. The
 * parts that NumberedName holds are views into the caller's name, so both containers copy what
 * they keep.
 */
#include "game/levels/file_name_list.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Glyphweave {

namespace {

/// Numbers of more digits than this are kept as text: each run's count fits in 32 bits.
constexpr std::size_t kMostDigits = 9;

/// The number written with at least `digits` digits, zeros leading.
struct Padded {
    Padded(std::uint32_t number, std::size_t digits) {
        // Ten characters hold any 32-bit number, the largest being 4294967295, so to_chars cannot
        // run out of room.
        std::array<char, kMostDigits + 1> written{};
        const auto end = std::to_chars(written.data(), written.data() + written.size(), number).ptr;
        const auto size = static_cast<std::size_t>(end - written.data());
        // 42 with four digits gets two zeros, "0042"; 10000 with four digits gets none and is
        // written in full.
        const std::size_t zeros = digits > size ? digits - size : 0;
        std::fill_n(chars.data(), zeros, '0');
        std::copy(written.data(), end, chars.data() + zeros);
        length = zeros + size;
    }
    // The view points into this object, so it must be used before the Padded goes, as the callers
    // do within one expression.
    std::string_view View() const { return {chars.data(), length}; }

    std::array<char, 2 * kMostDigits + 1> chars{};
    std::size_t length = 0;
};

/// Names of more number patterns than this in one set are kept as text: a look goes through them.
constexpr std::size_t kMostPatterns = 64;

}  // namespace

NumberedName NumberedName::Of(std::string_view name) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Searches from the back. In "levels/0042.json" lastDigit stops at the 2 and beforeDigits at
    // the slash, which gives 4 digits and, counted from the slash to the front, a prefix of 7
    // characters.
    const auto lastDigit = std::find_if(name.rbegin(), name.rend(), isDigit);
    const auto beforeDigits = std::find_if_not(lastDigit, name.rend(), isDigit);
    const auto digits = static_cast<std::size_t>(beforeDigits - lastDigit);
    NumberedName taken;
    if (digits == 0 || digits > kMostDigits) {
        taken.prefix = name;
        return taken;
    }
    const auto prefixSize = static_cast<std::size_t>(name.rend() - beforeDigits);
    taken.prefix = name.substr(0, prefixSize);
    taken.digits = name.substr(prefixSize, digits);
    taken.suffix = name.substr(prefixSize + digits);
    std::from_chars(taken.digits.data(), taken.digits.data() + digits, taken.number);
    return taken;
}

FileNameList::FileNameList(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) push_back(name);
}

bool FileNameList::ContinuesLastRun(std::string_view name) const {
    if (runs.empty() || runs.back().digits == 0) return false;
    const Run& run = runs.back();
    // The last run reaches to the end of the list, so its length is count - firstIndex: a run that
    // began with 41 at index 10 expects 44 when the list holds 13 names.
    const std::uint64_t next = std::uint64_t{run.first} + (count - run.firstIndex);
    if (next > 999'999'999) return false;
    const std::string_view prefix = Prefix(run);
    const std::string_view suffix = Suffix(run);
    // The length is checked because prefix and suffix could overlap in a short name: "aba" starts
    // with "ab" and ends with "ba", and the subtraction below would wrap round.
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return false;
    }
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Compared as text, so that the zeros count too: after "0042" only "0043" goes on, while "43"
    // starts a run of its own. After "99" comes "100".
    return number == Padded(static_cast<std::uint32_t>(next), run.digits).View();
}

void FileNameList::push_back(std::string_view name) {
    if (!ContinuesLastRun(name)) {
        // The name's last number is what the run counts.
        const NumberedName taken = NumberedName::Of(name);
        Run run;
        // Taken before count rises, so the runs stand in rising order of firstIndex, the first at
        // 0; operator[] searches on that order.
        run.firstIndex = static_cast<std::uint32_t>(count);
        run.textAt = static_cast<std::uint32_t>(text.size());
        run.prefixSize = static_cast<std::uint32_t>(taken.prefix.size());
        run.suffixSize = static_cast<std::uint32_t>(taken.suffix.size());
        run.first = taken.number;
        run.digits = static_cast<std::uint8_t>(taken.digits.size());
        text.append(taken.prefix).append(taken.suffix);
        runs.push_back(run);
    }
    ++count;
}

void FileNameList::clear() {
    runs.clear();
    text.clear();
    count = 0;
}

void FileNameList::shrink_to_fit() {
    runs.shrink_to_fit();
    text.shrink_to_fit();
}

std::string FileNameList::operator[](std::size_t index) const {
    // Finds the first run that starts after the index and steps back one: with runs starting at 0,
    // 3 and 7, index 5 lands on the run at 3.
    const auto after = std::upper_bound(runs.begin(), runs.end(), index,
                                        [](std::size_t at, const Run& run) { return at < run.firstIndex; });
    const Run& run = *std::prev(after);
    std::string name(Prefix(run));
    if (run.digits != 0) {
        name += Padded(run.first + static_cast<std::uint32_t>(index - run.firstIndex), run.digits).View();
        name += Suffix(run);
    }
    return name;
}

bool FileNameList::operator==(const FileNameList& other) const {
    // One list of names is always kept one way, so equal names are equal runs and text.
    const auto same = [](const Run& a, const Run& b) {
        return a.firstIndex == b.firstIndex && a.textAt == b.textAt && a.prefixSize == b.prefixSize &&
               a.suffixSize == b.suffixSize && a.first == b.first && a.digits == b.digits;
    };
    return count == other.count && text == other.text &&
           std::equal(runs.begin(), runs.end(), other.runs.begin(), other.runs.end(), same);
}

// The count of digits is part of the match, so "42" and "0042" fall under different patterns and
// the number alone tells names of one pattern apart. The pointer holds only until a pattern is
// added.
FileNameSet::Pattern* FileNameSet::PatternOf(const NumberedName& name) {
    if (name.digits.empty()) return nullptr;
    const auto found = std::find_if(patterns.begin(), patterns.end(), [&name](const Pattern& pattern) {
        return pattern.digits == name.digits.size() && pattern.prefix == name.prefix &&
               pattern.suffix == name.suffix;
    });
    return found != patterns.end() ? &*found : nullptr;
}

void FileNameSet::insert(std::string_view name) {
    sorted = false;
    const NumberedName taken = NumberedName::Of(name);
    Pattern* pattern = PatternOf(taken);
    // Patterns are never removed, so once the table is full a new pattern stays out for good. Its
    // names are then always in `others`, which is where contains looks when it finds no pattern.
    if (pattern == nullptr && !taken.digits.empty() && patterns.size() < kMostPatterns) {
        pattern = &patterns.emplace_back(
            Pattern{std::string(taken.prefix), std::string(taken.suffix), taken.digits.size(), {}});
    }
    if (pattern != nullptr) pattern->numbers.push_back(taken.number);
    else others.emplace_back(name);
}

// The first look after an insert sorts the lists in place, so this call changes the set and needs
// the same exclusive access as insert.
bool FileNameSet::contains(std::string_view name) {
    if (!sorted) {
        for (Pattern& pattern : patterns) {
            std::sort(pattern.numbers.begin(), pattern.numbers.end());
            pattern.numbers.shrink_to_fit();
        }
        std::sort(others.begin(), others.end());
        sorted = true;
    }
    const NumberedName taken = NumberedName::Of(name);
    if (const Pattern* pattern = PatternOf(taken)) {
        return std::binary_search(pattern->numbers.begin(), pattern->numbers.end(), taken.number);
    }
    return std::binary_search(others.begin(), others.end(), name, std::less<>());
}

}  // namespace Glyphweave
