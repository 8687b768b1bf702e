#pragma once

#include <optional>
#include <string>
#include <vector>

#include "random.h"

namespace levelgen {

/// One word's place on a crossword board; rows grow downwards, cells are 0-based.
struct Placement {
    std::string word;
    bool vertical = false;
    int row = 0;
    int col = 0;
};

/// A finished crossword: connected, every run of two or more letters is one of its words, and the
/// board is exactly as large as its words need.
struct Crossword {
    std::vector<Placement> words;
    int rows = 0;
    int cols = 0;
};

/// Lays words out as a crossword by greedy crossing placement, restarted with shuffled orders and
/// the most compact of the fullest layouts kept.
class CrosswordBuilder {
public:
    static constexpr int kMaxSide = 11;

    /// `candidates[0]` is always on the board; the rest are tried roughly in the order given. Gives a
    /// board of at most `wanted` words, or none when no attempt reached `minimum`.
    static std::optional<Crossword> Build(const std::vector<std::string>& candidates, int wanted, int minimum, Random& random);
};

}  // namespace levelgen
