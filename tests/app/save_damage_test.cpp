#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "base/url.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/play/game_manager.h"
#include "game/progress/game_progress_service.h"
#include "game/screens/screen_manager.h"
#include "tests/app/shipped_game.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_app.h"

namespace {

using Glyphweave::GameManager;
using Vexmoor::CURRENCY;

/// The shipped game over a data folder, on its main screen with its dictionary loaded: every
/// record of the save has been read by then.
struct StartedGame : test::ReadyGame {
    using test::ReadyGame::ReadyGame;

    static std::int32_t Level() {
        return Vexmoor::ServiceLocator::Get<Glyphweave::GameProgressService>()->LastCompletedLevelNumber();
    }
    /// The balances that the wallet's own record holds.
    static std::vector<std::int32_t> Balances() {
        std::vector<std::int32_t> balances;
        for (const CURRENCY currency : {CURRENCY::Coins, CURRENCY::Hint, CURRENCY::HintMulty, CURRENCY::HintTarget, CURRENCY::Sun}) {
            balances.push_back(Wallet().GetCurrency(currency));
        }
        return balances;
    }
    /// Plays the level to its end, or finds its first word and takes a hint.
    void Play(std::int32_t number, bool toTheEnd) {
        ReadyGame::Play(number);
        GameManager& game = Game();
        const auto& words = game.CurrentActiveLevel()->levelData->Words();
        for (std::size_t i = 0; i < (toTheEnd ? words.size() : 1); ++i) game.OnWordSelected(words[i].Word);
        if (!toTheEnd) game.ShowHint();
        Pass(3);
    }
};

struct Progress {
    std::int32_t level = 0;
    std::vector<std::int32_t> balances;
};

Progress ProgressOver(const test::TempFiles& folder) {
    test::TempFiles data;
    data.CopyFrom(folder);
    StartedGame game(data.PersistentDataPath());
    EXPECT_TRUE(game.Ready());
    return {StartedGame::Level(), StartedGame::Balances()};
}

/// A step into a record: a member's name or a list's index.
using Step = std::variant<std::string, std::size_t>;

/// One field of one record: its path, and whether the record is stored as escaped text.
struct Field {
    std::string record;
    bool plain = false;
    std::vector<Step> path;
    base::Json value;

    std::string Name() const {
        std::string name = record;
        for (const Step& step : path) {
            name += std::holds_alternative<std::string>(step) ? "." + std::get<std::string>(step)
                                                               : "[" + std::to_string(std::get<std::size_t>(step)) + "]";
        }
        return name;
    }
    /// The last member's name along the path: what a warning names.
    std::string Member() const {
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            if (std::holds_alternative<std::string>(*it)) return std::get<std::string>(*it);
        }
        return record;
    }
};

/// Every field below `value`; of a list, its first element stands for all of them.
void Fields(const base::Json& value, Field at, std::vector<Field>& out) {
    if (value.IsObject() && value.Size() > 0) {
        for (const auto& [name, member] : value.Members()) {
            Field next = at;
            next.path.emplace_back(name);
            Fields(member, next, out);
        }
        return;
    }
    if (value.IsArray() && value.Size() > 0) {
        at.path.emplace_back(std::size_t{0});
        Fields(value.At(0), at, out);
        return;
    }
    at.value = value;
    out.push_back(at);
}

/// The record's content: a plain record's text read back, or a composed record's object.
base::Json Content(const base::Json& document, const std::string& record, bool plain) {
    const base::Json& entry = *document.Find(record);
    return plain ? *base::Json::Parse(base::UrlUnescape(entry.Find(record)->AsString())) : entry;
}

std::vector<Field> FieldsOf(const base::Json& document) {
    std::vector<Field> fields;
    for (const auto& [record, entry] : document.Members()) {
        const base::Json* text = entry.Find(record);
        const bool plain = entry.Size() == 1 && text != nullptr && text->IsString();
        Fields(Content(document, record, plain), Field{record, plain, {}, {}}, fields);
    }
    // A record with no fields at all has none to damage.
    std::erase_if(fields, [](const Field& field) { return field.path.empty(); });
    return fields;
}

/// The document with the field's value replaced, or the field removed when `value` is none.
std::string Damaged(const base::Json& document, const Field& field, const std::optional<base::Json>& value) {
    base::Json content = Content(document, field.record, field.plain);
    base::Json* parent = &content;
    for (std::size_t i = 0; i + 1 < field.path.size(); ++i) {
        const Step& step = field.path[i];
        parent = std::holds_alternative<std::string>(step) ? parent->Find(std::get<std::string>(step))
                                                           : &parent->Items()[std::get<std::size_t>(step)];
    }
    const Step& last = field.path.back();
    if (!value) {
        parent->Erase(std::get<std::string>(last));
    } else if (std::holds_alternative<std::string>(last)) {
        parent->Set(std::get<std::string>(last), *value);
    } else {
        parent->Items()[std::get<std::size_t>(last)] = *value;
    }
    base::Json damaged = document;
    if (field.plain) {
        damaged[field.record][field.record] = base::UrlEscape(content.Dump());
    } else {
        damaged[field.record] = content;
    }
    return damaged.Dump();
}

/// The damage a field can take: a value of another kind, -1, a huge number, null, and none at all.
std::vector<std::pair<std::string, std::optional<base::Json>>> DamagesOf(const Field& field) {
    std::vector<std::pair<std::string, std::optional<base::Json>>> damages;
    damages.emplace_back("another kind", field.value.IsString() ? base::Json(5) : base::Json("x"));
    if (field.value.IsNumber()) {
        damages.emplace_back("-1", base::Json(-1));
        damages.emplace_back("huge", base::Json(1e308));
    }
    damages.emplace_back("null", base::Json());
    if (std::holds_alternative<std::string>(field.path.back())) damages.emplace_back("missing", std::nullopt);
    return damages;
}

/// What the save told of its document. A record may also warn of a value it was given, as the
/// refill does of a time that is missing.
std::vector<std::string> Told(const test::CapturedLog& log) {
    std::vector<std::string> told;
    for (const auto& line : log.Lines(base::LogLevel::Warning)) {
        if (line.starts_with("Save") || line.find("save.json") != std::string::npos) told.push_back(line);
    }
    return told;
}

/// A real saved game: the first start completes level 1 and finds a word of level 2; the second
/// completes level 2 and finds a word of level 3, keeping the first start's document as its backup.
const test::TempFiles& SavedGame() {
    static const std::unique_ptr<test::TempFiles> saved = [] {
        auto folder = std::make_unique<test::TempFiles>();
        for (const std::int32_t level : {1, 2}) {
            StartedGame game(folder->PersistentDataPath());
            game.Play(level, true);
            game.Play(level + 1, false);
        }
        // The damage is the local file's, on a device whose cloud account holds nothing yet: a
        // full cloud copy would answer for the progress whatever the local file says, and an
        // empty one must never win over a damaged local file.
        std::filesystem::remove_all(folder->PersistentDataPath() + "/cloud");
        return folder;
    }();
    return *saved;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The names in the data folder that a damaged document was set aside as.
std::vector<std::string> SetAside(test::TempFiles& data) {
    std::vector<std::string> aside;
    for (const auto& name : data.List(data.PersistentDataPath())) {
        if (name.starts_with("save.json.damaged-")) aside.push_back(name);
    }
    return aside;
}

TEST(SaveDamage, EachFieldOfEachRecordOfARealSaveDamagedKeepsTheProgressSetsTheFileAsideAndTellsItOnce) {
    const test::TempFiles& saved = SavedGame();
    const std::string documentText = ReadText(saved.Root() + "/data/save.json");
    const std::string backupText = ReadText(saved.Root() + "/data/save.json.bak");
    ASSERT_FALSE(backupText.empty());
    const auto document = base::Json::Parse(documentText);
    ASSERT_TRUE(document && document->IsObject()) << documentText;
    const Progress ofDocument = ProgressOver(saved);
    test::TempFiles backupOnly;
    backupOnly.CopyFrom(saved);
    backupOnly.Put("data/save.json", backupText);
    backupOnly.Remove(backupOnly.PersistentDataPath() + "/save.json.bak");
    const Progress ofBackup = ProgressOver(backupOnly);
    ASSERT_EQ(ofDocument.level, 2);
    ASSERT_EQ(ofBackup.level, 1);
    ASSERT_NE(ofDocument.balances, ofBackup.balances);

    int cases = 0;
    for (const Field& field : FieldsOf(*document)) {
        for (const auto& [kind, value] : DamagesOf(field)) {
            const std::string where = field.Name() + ", " + kind;
            const std::string text = Damaged(*document, field, value);
            test::TempFiles data;
            data.CopyFrom(saved);
            data.Put("data/save.json", text);
            const test::CapturedLog log(base::LogLevel::Warning);
            Progress loaded;
            {
                StartedGame game(data.PersistentDataPath());
                ASSERT_TRUE(StartedGame::Ready()) << where;
                loaded = {StartedGame::Level(), StartedGame::Balances()};
            }
            ++cases;
            const auto told = Told(log);
            EXPECT_EQ(log.Count(base::LogLevel::Error), 0) << where << ::testing::PrintToString(log.Lines());
            if (!value) {
                // A field an older document may lack: its default, and no word of damage.
                const bool lostLevel = field.Name() == "save_data_grid.last_completed_level_number";
                EXPECT_EQ(loaded.level, lostLevel ? 0 : ofDocument.level) << where;
                EXPECT_EQ(loaded.balances, ofDocument.balances) << where;
                EXPECT_TRUE(told.empty()) << where << ::testing::PrintToString(told);
                EXPECT_TRUE(SetAside(data).empty()) << where;
                continue;
            }
            EXPECT_EQ(loaded.level, field.record == "save_data_grid" ? ofBackup.level : ofDocument.level) << where;
            EXPECT_EQ(loaded.balances, field.record == "Currencies" ? ofBackup.balances : ofDocument.balances) << where;
            ASSERT_EQ(told.size(), 1u) << where << ::testing::PrintToString(log.Lines());
            EXPECT_NE(told[0].find(field.record), std::string::npos) << where << ": " << told[0];
            EXPECT_NE(told[0].find(field.Member()), std::string::npos) << where << ": " << told[0];
            const auto aside = SetAside(data);
            ASSERT_EQ(aside.size(), 1u) << where;
            EXPECT_NE(told[0].find(aside[0]), std::string::npos) << where << ": " << told[0];
            EXPECT_EQ(data.ReadFile(data.PersistentDataPath() + "/" + aside[0]), text) << where;
            // The run wrote its save; the backup is still the document before the damaged one.
            EXPECT_EQ(data.ReadFile(data.PersistentDataPath() + "/save.json.bak"), backupText) << where;
        }
    }
    std::printf("SaveDamage: %d cases\n", cases);
}

}  // namespace
