/*
 * Packs words into a compact crossword by running many randomised greedy layouts and keeping the
 * best one. Each attempt fills a fresh board: the first candidate goes near the middle of the
 * canvas, then every waiting word is offered its best-scoring crossing until enough are placed or
 * none fits. Legality and score are settled before a crossing word is written, because writing
 * checks nothing. Positions stay relative to the canvas until the winning board is shifted to
 * start at row 0, column 0. All attempts draw from one generator, so changing the order or number
 * of draws changes the layouts.
 */
#include "crossword.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace levelgen {
namespace {

constexpr int kCanvas = 40;  // room for any 11 by 11 board wherever the first word starts
constexpr int kAttempts = 30;

/// The board being filled during one attempt, on a canvas larger than any finished board.
class Board {
public:
    struct Fit {
        int crossings = 0;
        int score = 0;
    };

    bool HasLetter(int r, int c) const { return Inside(r, c) && letters[r][c] != 0; }

    /// Whether the word fits there without touching anything but the words it crosses.
    std::optional<Fit> Check(const std::string& word, bool vertical, int row, int col) const {
        const int dr = vertical ? 1 : 0;
        const int dc = vertical ? 0 : 1;
        const int length = static_cast<int>(word.size());
        // The cells just before and after the word must be empty, or its run would continue into
        // letters that are not part of it.
        if (HasLetter(row - dr, col - dc) || HasLetter(row + dr * length, col + dc * length)) return std::nullopt;
        Fit fit;
        for (int i = 0; i < length; ++i) {
            const int r = row + dr * i;
            const int c = col + dc * i;
            if (!Inside(r, c)) return std::nullopt;
            // A filled cell is usable only if the letter agrees and no word already runs through
            // it in this direction, which would lay two words over each other along one line. Its
            // side neighbours go unchecked, since they belong to the word being crossed.
            if (letters[r][c] != 0) {
                if (letters[r][c] != word[i] || Covers(r, c, vertical)) return std::nullopt;
                ++fit.crossings;
                continue;
            }
            // A new letter beside another would make a run that is no word of ours.
            if (HasLetter(r + dc, c + dr) || HasLetter(r - dc, c - dr)) return std::nullopt;
        }
        // No crossing would leave the word cut off from the board, and crossings in all its cells
        // would add no new letter. An empty board is exempt.
        if (count > 0 && (fit.crossings == 0 || fit.crossings == length)) return std::nullopt;
        const int top = std::min(minRow, row), left = std::min(minCol, col);
        const int bottom = std::max(maxRow, row + dr * (length - 1)), right = std::max(maxCol, col + dc * (length - 1));
        const int height = bottom - top + 1, width = right - left + 1;
        if (height > CrosswordBuilder::kMaxSide || width > CrosswordBuilder::kMaxSide) return std::nullopt;
        // Crossings tie the board together; growth and a lopsided shape waste the screen.
        // The board sits in a wide space above the wheel, so height costs more than width.
        fit.score = fit.crossings * 24 - (height * width - Area()) - 3 * std::abs(height - width) - 4 * std::max(0, height - width);
        // With a 5-letter word across, a 3-letter word down from its first letter makes a 3 by 5
        // box: 24 for the crossing, minus 10 for growth, minus 6 for shape, gives 8. A 3-letter
        // word across with 5 letters down gives 24 - 12 - 6 - 8 = -2.
        return fit;
    }

    // Writes without checking, so the spot must come from Check or be the opening word on an empty
    // board.
    void Place(const std::string& word, bool vertical, int row, int col) {
        const int dr = vertical ? 1 : 0;
        const int dc = vertical ? 0 : 1;
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
            const int r = row + dr * i, c = col + dc * i;
            letters[r][c] = word[i];
            cover[r][c] |= vertical ? 2 : 1;
            minRow = std::min(minRow, r), maxRow = std::max(maxRow, r);
            minCol = std::min(minCol, c), maxCol = std::max(maxCol, c);
        }
        placed.push_back({word, vertical, row, col});
        ++count;
    }

    /// The best place that crosses the board, if any; ties broken by chance.
    std::optional<Placement> BestSpot(const std::string& word, Random& random) const {
        // Lines up each letter of the word with each equal letter on the board, at right angles to
        // the word there. If "stone" runs across from row 20, column 18, its "o" is at column 20,
        // so "top" would go down from row 19 in that column.
        std::optional<Placement> best;
        int bestScore = 0;
        for (const auto& other : placed) {
            const int dr = other.vertical ? 1 : 0, dc = other.vertical ? 0 : 1;
            for (int j = 0; j < static_cast<int>(other.word.size()); ++j) {
                const int r = other.row + dr * j, c = other.col + dc * j;
                // Words already cross here in both directions, so Check would refuse the cell
                // anyway.
                if (cover[r][c] == 3) continue;
                const bool vertical = !other.vertical;
                for (int i = 0; i < static_cast<int>(word.size()); ++i) {
                    if (word[i] != other.word[j]) continue;
                    const int row = vertical ? r - i : r, col = vertical ? c : c - i;
                    const auto fit = Check(word, vertical, row, col);
                    if (!fit) continue;
                    // The draw adds 0 to 5 to four times the score, so it can overturn a lead of
                    // one point but not of two: 6 gives 24 to 29, 5 gives 20 to 25, 4 at most 21.
                    const int score = fit->score * 4 + static_cast<int>(random.Below(6));
                    // Scores can be negative, so the first fit is taken whatever its score.
                    if (!best || score > bestScore) best = Placement{word, vertical, row, col}, bestScore = score;
                }
            }
        }
        return best;
    }

    int Count() const { return count; }
    int Area() const { return count == 0 ? 0 : (maxRow - minRow + 1) * (maxCol - minCol + 1); }
    // Only surplus height is charged: 9 rows by 7 columns cost 63 + 6 = 69, while 7 by 9 cost 63.
    int Cost() const { return Area() + 3 * std::max(0, (maxRow - minRow) - (maxCol - minCol)); }
    int Lopsidedness() const { return std::abs((maxRow - minRow) - (maxCol - minCol)); }

    // Needs at least one placed word, as the bounds of an empty board are inverted.
    Crossword Finish() const {
        Crossword result{placed, maxRow - minRow + 1, maxCol - minCol + 1};
        for (auto& p : result.words) p.row -= minRow, p.col -= minCol;
        return result;
    }

private:
    static bool Inside(int r, int c) { return r >= 0 && c >= 0 && r < kCanvas && c < kCanvas; }
    bool Covers(int r, int c, bool vertical) const { return (cover[r][c] & (vertical ? 2 : 1)) != 0; }

    std::array<std::array<char, kCanvas>, kCanvas> letters{};
    std::array<std::array<std::uint8_t, kCanvas>, kCanvas> cover{};  // bit 1: across word, bit 2: down word
    std::vector<Placement> placed;
    int count = 0;
    // Inverted bounds let the first placed word set all four through plain min and max.
    int minRow = kCanvas, maxRow = -1, minCol = kCanvas, maxCol = -1;
};

/// Candidates after the first, nudged out of their given order so that attempts differ.
std::vector<std::string> Jostle(const std::vector<std::string>& candidates, Random& random, int attempt) {
    std::vector<std::pair<int, std::string>> keyed;
    // A word can overtake at most spread - 1 places. Attempts 0 to 2 add only 0 or 1 to keys two
    // apart and so keep the given order; attempt 29 has a spread of 10 and adds up to 19.
    const int spread = 1 + attempt / 3;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        keyed.emplace_back(static_cast<int>(i) * 2 + static_cast<int>(random.Below(static_cast<std::uint32_t>(spread * 2))), candidates[i]);
    // Equal keys keep their given order, which an unstable sort would leave to the library.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> order;
    for (auto& [key, word] : keyed) order.push_back(std::move(word));
    return order;
}

Board Attempt(const std::vector<std::string>& candidates, int wanted, Random& random, int attempt) {
    Board board;
    const auto& first = candidates.front();
    // Attempts 3, 7, 11 and so on start with a down word, for differently shaped boards.
    const bool vertical = attempt % 4 == 3;
    board.Place(first, vertical, kCanvas / 2 - (vertical ? static_cast<int>(first.size()) / 2 : 0),
                kCanvas / 2 - (vertical ? 0 : static_cast<int>(first.size()) / 2));
    auto waiting = Jostle(candidates, random, attempt);
    // A word that fits nowhere now may fit once later words give it letters to cross.
    for (bool progress = true; progress && board.Count() < wanted;) {
        progress = false;
        for (auto it = waiting.begin(); it != waiting.end() && board.Count() < wanted;) {
            const auto spot = board.BestSpot(*it, random);
            if (!spot) { ++it; continue; }
            board.Place(spot->word, spot->vertical, spot->row, spot->col);
            it = waiting.erase(it);
            progress = true;
        }
    }
    return board;
}

}  // namespace

std::optional<Crossword> CrosswordBuilder::Build(const std::vector<std::string>& candidates, int wanted, int minimum, Random& random) {
    if (candidates.empty()) return std::nullopt;
    std::optional<Board> best;
    // More words win over any saving in size; cost and then shape only separate equally full
    // boards. A full tie keeps the earlier attempt.
    const auto better = [](const Board& a, const Board& b) {
        if (a.Count() != b.Count()) return a.Count() > b.Count();
        if (a.Cost() != b.Cost()) return a.Cost() < b.Cost();
        return a.Lopsidedness() < b.Lopsidedness();
    };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Board board = Attempt(candidates, wanted, random, attempt);
        if (!best || better(board, *best)) best = std::move(board);
    }
    if (best->Count() < minimum) return std::nullopt;
    return best->Finish();
}

}  // namespace levelgen
