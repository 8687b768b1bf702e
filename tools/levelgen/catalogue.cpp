// Generates the level catalogue. The output, under assets/levels/:
//
//   0001.json ... 1000.json   one level each, in play order:
//     { "id": "3f9a0c61b2de", "type": 0, "letters": "TAC",
//       "words": [ { "word": "CAT", "awardCoins": false, "vertical": false, "rowIndex": 0, "colIndex": 0,
//                    "coinIndices": [] }, ... ],
//       "rowCount": 3, "colCount": 3 }
//     "type" 0 is a crossword, 1 a word list (whose words carry only "word" and "awardCoins", and which has
//     no "rowCount"/"colCount"). Rows count downwards from the top, columns rightwards; "coinIndices" are
//     letter positions within the word. "id" is LevelId of the rest of the object, so it changes with it.
//
//   catalogue.json            the packs, in play order:
//     { "packInfos": [ { "name": "Meadow",
//                        "categoryInfos": [ { "displayName": "First Light", "color": "#f6d98a",
//                                             "levelFiles": [ "levels/0001.json", ... ] }, ... ] }, ... ] }
//     Level paths are relative to the assets folder; colours are "#rrggbb".
#include "catalogue.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "crossword.h"
#include "random.h"

namespace levelgen {
namespace {

constexpr int kLevelsPerCategory = 20;
constexpr int kCategoriesPerPack = 5;
constexpr int kShortlist = 40;   // keys weighed for one level
constexpr int kBuildTries = 12;  // keys tried for one level before the next shortlist

struct CategoryName {
    const char* name;
    const char* color;
};
struct PackName {
    const char* name;
    CategoryName categories[kCategoriesPerPack];
};

// From a sunlit meadow at dawn up through rivers, woods and coast to the mountain top under the stars.
constexpr PackName kPacks[] = {
    {"Meadow", {{"First Light", "#f6d98a"}, {"Dewdrops", "#c9e4a6"}, {"Clover Path", "#9fd39a"}, {"Bumblebee Hill", "#f2c46d"}, {"Wildflowers", "#e8a3b8"}}},
    {"Riverside", {{"Stepping Stones", "#a9d6e5"}, {"Willow Bend", "#8cc7b8"}, {"Lily Pond", "#7fb8d8"}, {"Otter Creek", "#6aa4c8"}, {"Old Mill", "#c8b79a"}}},
    {"Orchard", {{"Blossom Row", "#f4b6c2"}, {"Apple Lane", "#e98a7e"}, {"Pear Grove", "#cfd98a"}, {"Honey Hive", "#f0b95a"}, {"Harvest Cart", "#d99a5e"}}},
    {"Woodland", {{"Fern Hollow", "#8fbf8a"}, {"Mossy Trail", "#74a97a"}, {"Acorn Glade", "#b99b6b"}, {"Owl Roost", "#8e8aa8"}, {"Pine Shade", "#5f9479"}}},
    {"Coast", {{"Sandy Cove", "#f1d7a6"}, {"Tide Pools", "#7ccbc4"}, {"Shell Beach", "#f3c1a8"}, {"Lighthouse", "#e58f73"}, {"Sea Breeze", "#6fb3d6"}}},
    {"Desert", {{"Golden Dunes", "#f0c27a"}, {"Oasis", "#6fc2a6"}, {"Canyon Echo", "#d98a62"}, {"Red Rock", "#c96f5a"}, {"Starlit Camp", "#7d7fb8"}}},
    {"Highlands", {{"Heather Moor", "#b992c2"}, {"Stone Bridge", "#a7a49b"}, {"Silver Falls", "#9cc3d9"}, {"Eagle Crag", "#a88f74"}, {"Shepherd Hut", "#c9a77e"}}},
    {"Mountains", {{"Foothills", "#9fc48e"}, {"Alpine Lake", "#6fa8dc"}, {"Glacier Pass", "#a8d4e6"}, {"Cloud Ridge", "#b7c3d9"}, {"Snowfield", "#dfe8f0"}}},
    {"Northern Lights", {{"Frost Forest", "#8fb9c9"}, {"Ice Harbor", "#9fc9e8"}, {"Polar Night", "#6c78b0"}, {"Aurora", "#7fd6b0"}, {"Star Trail", "#a99be0"}}},
    {"Summit", {{"Base Camp", "#e0a96d"}, {"High Camp", "#d8946a"}, {"Thin Air", "#c3d1e8"}, {"Sky Ledge", "#f1c77e"}, {"The Peak", "#f5e0a0"}}},
};
constexpr int kMaxLevels = static_cast<int>(std::size(kPacks)) * kCategoriesPerPack * kLevelsPerCategory;

struct Entry {
    std::string text;
    int size = 0;
};

std::string Sorted(std::string letters) {
    std::sort(letters.begin(), letters.end());
    return letters;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    return text;
}

/// The target words grouped by their letter sets, and what each set can spell.
class WordIndex {
public:
    explicit WordIndex(const Lexicon& lexicon) {
        entries.reserve(lexicon.Targets().size());
        for (const auto& [text, size] : lexicon.Targets()) entries.push_back({text, size});
        for (const auto& entry : entries) byKey[Sorted(entry.text)].push_back(&entry);
        std::set<std::string> keys[8];
        for (const auto& [key, words] : byKey) keys[key.size()].insert(key);
        for (std::size_t n = 0; n < 8; ++n) keysByLength[n].assign(keys[n].begin(), keys[n].end());
    }

    const std::vector<std::string>& KeysOfLength(int n) const { return keysByLength[n]; }

    const std::vector<const Entry*>& Anagrams(const std::string& key) const { return byKey.at(key); }

    bool IsTarget(const std::string& text) const {
        const auto found = byKey.find(Sorted(text));
        if (found == byKey.end()) return false;
        return std::any_of(found->second.begin(), found->second.end(), [&](const Entry* e) { return e->text == text; });
    }

    /// Every target word of 3 letters or more spellable from the key's letters, each tile used once.
    const std::vector<const Entry*>& SubWords(const std::string& key) {
        auto [it, inserted] = subWords.try_emplace(key);
        if (inserted) Collect(key, 0, {}, it->second);
        return it->second;
    }

private:
    void Collect(const std::string& key, std::size_t at, const std::string& chosen, std::vector<const Entry*>& out) const {
        if (at == key.size()) {
            if (chosen.size() < 3) return;
            if (const auto found = byKey.find(chosen); found != byKey.end()) out.insert(out.end(), found->second.begin(), found->second.end());
            return;
        }
        std::size_t end = at;
        while (end < key.size() && key[end] == key[at]) ++end;
        // Take this letter 0 to (end - at) times, so that each sub-multiset is visited once.
        for (std::size_t take = 0; take <= end - at; ++take) Collect(key, end, chosen + key.substr(at, take), out);
    }

    std::vector<Entry> entries;
    std::unordered_map<std::string, std::vector<const Entry*>> byKey;
    std::unordered_map<std::string, std::vector<const Entry*>> subWords;
    std::vector<std::string> keysByLength[8];
};

/// A letter set weighed for one level: its target words in order of preference, the full word first.
struct Choice {
    std::string key;
    std::vector<const Entry*> words;
    int score = 0;  // lower is friendlier
};

/// How often each word has been asked for so far, so that the same short words do not come back
/// level after level.
using Usage = std::map<std::string, int, std::less<>>;

int Used(const Usage& usage, const std::string& word) {
    const auto it = usage.find(word);
    return it == usage.end() ? 0 : it->second;
}

/// A full word that is only the plural of another answer makes a dull level.
bool IsPlainPlural(const WordIndex& index, const Entry& word) {
    if (word.text.back() != 's') return false;
    const std::string stem = word.text.substr(0, word.text.size() - 1);
    return index.IsTarget(stem);
}

std::optional<Choice> Weigh(WordIndex& index, const std::string& key, const LevelPlan& plan, const Usage& usage, Random& random) {
    const Entry* full = nullptr;
    for (const Entry* word : index.Anagrams(key))
        if (word->size <= plan.maxKeySize && (!full || word->size < full->size)) full = word;
    if (!full) return std::nullopt;
    // Later levels lean towards longer words; every word leans away from what was asked for lately.
    const int lengthWeight = plan.letters >= 6 ? 6 : 0;
    std::vector<std::pair<int, const Entry*>> ranked;
    for (const Entry* word : index.SubWords(key)) {
        if (word == full) continue;
        const int length = static_cast<int>(word->text.size());
        int rank = word->size * 4 + std::min(Used(usage, word->text), 15) * 10 - length * lengthWeight + static_cast<int>(random.Below(30));
        if (length == plan.letters) rank -= 200;  // another word of every tile is the best of answers
        ranked.emplace_back(rank, word);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Choice choice{key, {full}, 0};
    int uncommon = full->size > 20 ? 1 : 0;
    if (uncommon > plan.maxUncommon) return std::nullopt;
    for (const auto& [rank, word] : ranked) {
        if (word->size > 20 && uncommon >= plan.maxUncommon) continue;
        uncommon += word->size > 20 ? 1 : 0;
        choice.words.push_back(word);
    }
    const int needed = plan.list ? plan.words : plan.minWords;
    if (static_cast<int>(choice.words.size()) < needed) return std::nullopt;
    // Friendly: common words not seen too often, and for a crossword some spare words to lay out well.
    const std::size_t counted = std::min<std::size_t>(choice.words.size(), static_cast<std::size_t>(plan.words));
    int repeats = 0;
    for (std::size_t i = 0; i < counted; ++i) {
        choice.score += choice.words[i]->size;
        repeats += std::min(Used(usage, choice.words[i]->text), 4);
    }
    choice.score = choice.score * 10 / static_cast<int>(counted) + full->size * 3 + repeats * 20 / static_cast<int>(counted);
    if (IsPlainPlural(index, *full)) choice.score += 60;
    if (!plan.list && static_cast<int>(choice.words.size()) < plan.words + 2) choice.score += 40;
    choice.score += static_cast<int>(random.Below(60));
    return choice;
}

base::Json WordJson(const Placement& placement, const std::vector<int>& coins, bool list) {
    base::Json word = base::Json::MakeObject();
    word.Set("word", Upper(placement.word));
    word.Set("awardCoins", !coins.empty());
    if (list) return word;
    word.Set("vertical", placement.vertical);
    word.Set("rowIndex", placement.row);
    word.Set("colIndex", placement.col);
    base::Json indices = base::Json::MakeArray();
    for (const int i : coins) indices.Push(i);
    word.Set("coinIndices", std::move(indices));
    return word;
}

/// The wheel's letters in an order that does not already spell one of the answers.
std::string WheelLetters(const std::string& key, const std::vector<Placement>& words, Random& random) {
    std::vector<char> letters(key.begin(), key.end());
    std::string result;
    for (int attempt = 0; attempt < 24; ++attempt) {
        random.Shuffle(letters);
        result.assign(letters.begin(), letters.end());
        const bool spellsAnswer = std::any_of(words.begin(), words.end(), [&](const Placement& p) { return p.word == result; });
        if (!spellsAnswer) break;
    }
    return Upper(result);
}

base::Json LevelJson(const LevelPlan& plan, const Choice& choice, const std::vector<Placement>& words, int rows, int cols, Random& random) {
    // Coins go on words other than the full one, which the player tends to find last.
    std::vector<std::size_t> coinWords;
    for (std::size_t i = 1; i < words.size(); ++i) coinWords.push_back(i);
    random.Shuffle(coinWords);
    coinWords.resize(std::min<std::size_t>(coinWords.size(), static_cast<std::size_t>(plan.coinWords)));
    base::Json content = base::Json::MakeObject();
    content.Set("type", plan.list ? 1 : 0);
    content.Set("letters", WheelLetters(choice.key, words, random));
    base::Json list = base::Json::MakeArray();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::vector<int> coins;
        if (std::find(coinWords.begin(), coinWords.end(), i) != coinWords.end())
            for (int k = 0; k < static_cast<int>(words[i].word.size()); ++k) coins.push_back(k);
        list.Push(WordJson(words[i], coins, plan.list));
    }
    content.Set("words", std::move(list));
    if (!plan.list) {
        content.Set("rowCount", rows);
        content.Set("colCount", cols);
    }
    base::Json level = base::Json::MakeObject();
    level.Set("id", LevelId(content));
    for (auto& [name, value] : content.Members()) level.Set(name, std::move(value));
    return level;
}

std::optional<base::Json> Build(const LevelPlan& plan, const Choice& choice, Random& random) {
    std::vector<std::string> texts;
    for (const Entry* word : choice.words) texts.push_back(word->text);
    if (plan.list) {
        std::vector<Placement> words;
        for (int i = 0; i < plan.words; ++i) words.push_back({texts[static_cast<std::size_t>(i)]});
        return LevelJson(plan, choice, words, 0, 0, random);
    }
    const auto crossword = CrosswordBuilder::Build(texts, plan.words, plan.minWords, random);
    if (!crossword) return std::nullopt;
    return LevelJson(plan, choice, crossword->words, crossword->rows, crossword->cols, random);
}

/// Makes one level from a letter set not used before, the friendliest of a shortlist first.
base::Json MakeLevel(WordIndex& index, const LevelPlan& plan, std::set<std::string>& used, Usage& usage, Random& random) {
    const auto& keys = index.KeysOfLength(plan.letters);
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    random.Shuffle(order);
    std::size_t next = 0;
    while (next < order.size()) {
        std::vector<Choice> shortlist;
        for (; next < order.size() && static_cast<int>(shortlist.size()) < kShortlist; ++next) {
            const auto& key = keys[order[next]];
            if (used.contains(key)) continue;
            if (auto choice = Weigh(index, key, plan, usage, random)) shortlist.push_back(std::move(*choice));
        }
        std::stable_sort(shortlist.begin(), shortlist.end(), [](const Choice& a, const Choice& b) { return a.score < b.score; });
        for (std::size_t i = 0; i < shortlist.size() && static_cast<int>(i) < kBuildTries; ++i) {
            if (auto level = Build(plan, shortlist[i], random)) {
                used.insert(shortlist[i].key);
                for (const auto& word : level->Find("words")->Items()) ++usage[Lower(word.Find("word")->AsString())];
                return std::move(*level);
            }
        }
    }
    throw std::runtime_error(fmt::format("no letter set of {} letters is left for level {}", plan.letters, plan.number));
}

base::Json CatalogueIndex(int levelCount) {
    base::Json packs = base::Json::MakeArray();
    int number = 1;
    for (const auto& pack : kPacks) {
        if (number > levelCount) break;
        base::Json categories = base::Json::MakeArray();
        for (const auto& category : pack.categories) {
            if (number > levelCount) break;
            base::Json files = base::Json::MakeArray();
            for (int k = 0; k < kLevelsPerCategory && number <= levelCount; ++k) files.Push(LevelFileName(number++));
            base::Json entry = base::Json::MakeObject();
            entry.Set("displayName", category.name);
            entry.Set("color", category.color);
            entry.Set("levelFiles", std::move(files));
            categories.Push(std::move(entry));
        }
        base::Json entry = base::Json::MakeObject();
        entry.Set("name", pack.name);
        entry.Set("categoryInfos", std::move(categories));
        packs.Push(std::move(entry));
    }
    base::Json index = base::Json::MakeObject();
    index.Set("packInfos", std::move(packs));
    return index;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error(fmt::format("cannot write {}", temporary.string()));
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

LevelPlan PlanLevel(int number) {
    struct Band {
        int last, letters, fewestWords, mostWords;
    };
    static constexpr Band kBands[] = {{10, 3, 3, 3}, {60, 4, 3, 4}, {180, 5, 4, 6}, {450, 6, 5, 8}, {kMaxLevels, 7, 7, 12}};
    LevelPlan plan;
    plan.number = number;
    int first = 1;
    const Band* band = &kBands[0];
    for (const Band& b : kBands) {
        band = &b;
        if (number <= b.last) break;
        first = b.last + 1;
    }
    const double progress = band->last > first ? static_cast<double>(number - first) / (band->last - first) : 0.0;
    plan.letters = band->letters;
    plan.words = band->fewestWords + static_cast<int>(progress * (band->mostWords - band->fewestWords) + 0.5);
    // Every tenth level rests the player: a letter fewer, or the fewest words of its band.
    plan.breather = number > 20 && number % 10 == 5;
    if (plan.breather) {
        const Band& easier = band == &kBands[0] || band == &kBands[1] ? *band : *(band - 1);
        plan.letters = easier.letters;
        plan.words = easier.fewestWords + (band == &kBands[4] ? 1 : 0);
    }
    plan.minWords = plan.letters == 3 ? 2 : std::max(3, plan.words - 1);
    plan.list = number >= 12 && number % 6 == 3;
    if (plan.list) plan.words = plan.minWords = std::min(plan.words + 1, 15);
    plan.coinWords = number >= 5 && number % 4 == 1 ? (number > 300 ? 2 : 1) : 0;
    plan.maxUncommon = number <= 40 ? 0 : number <= 150 ? 1 : number <= 500 ? 2 : 3;
    plan.maxKeySize = 20;
    return plan;
}

Catalogue GenerateCatalogue(const Lexicon& lexicon, int levelCount, std::uint64_t seed) {
    if (levelCount < 1 || levelCount > kMaxLevels)
        throw std::runtime_error(fmt::format("the catalogue holds 1 to {} levels, not {}", kMaxLevels, levelCount));
    WordIndex index(lexicon);
    Random random(seed);
    std::set<std::string> used;
    Usage usage;
    Catalogue catalogue;
    for (int number = 1; number <= levelCount; ++number) {
        Random levelRandom = random.Fork(static_cast<std::uint64_t>(number));
        catalogue.levels.push_back(MakeLevel(index, PlanLevel(number), used, usage, levelRandom));
    }
    catalogue.index = CatalogueIndex(levelCount);
    return catalogue;
}

std::string LevelId(const base::Json& levelWithoutId) {
    const std::string text = levelWithoutId.Dump();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    std::string hex;
    for (unsigned int i = 0; i < 6; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string LevelFileName(int number) { return fmt::format("levels/{:04}.json", number); }

void WriteCatalogue(const Catalogue& catalogue, const std::filesystem::path& levelsDir) {
    std::filesystem::create_directories(levelsDir);
    std::set<std::string> written;
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i) {
        const auto name = std::filesystem::path(LevelFileName(static_cast<int>(i) + 1)).filename().string();
        WriteFile(levelsDir / name, catalogue.levels[i].Dump(2) + "\n");
        written.insert(name);
    }
    WriteFile(levelsDir / "catalogue.json", catalogue.index.Dump(2) + "\n");
    static const std::regex levelFile(R"(\d{4}\.json)");
    for (const auto& item : std::filesystem::directory_iterator(levelsDir)) {
        const auto name = item.path().filename().string();
        if (std::regex_match(name, levelFile) && !written.contains(name)) std::filesystem::remove(item.path());
    }
}

}  // namespace levelgen
