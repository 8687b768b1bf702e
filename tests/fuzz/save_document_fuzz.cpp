// The save document as the game reads it at start: the document itself, the progress number the
// save service compares storages by, each plain record overwritten from its stored, escaped text,
// and the level progress records kept under the game's own entry.

#include <string>

#include "ads/promo/promo_manager_local.h"
#include "base/json.h"
#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/refill/currency_refill_service.h"
#include "economy/skins/skins_save_vo.h"
#include "economy/store/iap_manager.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_hourly_bonus.h"
#include "framework/saves/json_writer.h"
#include "framework/saves/save_records.h"
#include "framework/saves/save_service.h"
#include "game/levels/level_data.h"
#include "game/progress/level_save_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "ui/tutorial/tutorial_data.h"

namespace {

namespace Saves = Vexmoor::Saves;

/// A record read from its stored text is written as a text that reads back to the same record.
template <typename T>
void ReadPlain(const base::Json& document, const std::string& key) {
    // The text is stored under the same key twice, as in {"promo": {"promo": "..."}}. A missing
    // entry or a value that is no string ends the check quietly.
    const base::Json* entry = document.Find(key);
    const base::Json* text = entry != nullptr ? entry->Find(key) : nullptr;
    if (text == nullptr || !text->IsString()) return;
    T record;
    // A refused text is a valid outcome. Only an accepted record has to survive the round trip,
    // and it is measured by its own written text, since the input may be spaced differently or
    // lack fields.
    if (!Saves::OverwriteRecord(Saves::PlainRecord::Of(record), text->AsString(), key)) return;
    const std::string written = Saves::EscapedRecordText(Saves::PlainRecord::Of(record));
    T again;
    if (!Saves::OverwriteRecord(Saves::PlainRecord::Of(again), written, key)) {
        fuzz::Fail("a record's own text does not read back", key + ": " + written);
    }
    if (Saves::EscapedRecordText(Saves::PlainRecord::Of(again)) != written) {
        fuzz::Fail("a record changed when read back", key + ": " + written);
    }
}

// One small level, built on first use and kept for all inputs. HOW runs along row 1 and WHO down
// column 0, so they share the H at row 1, column 0.
Glyphweave::LevelData& FirstLevel() {
    static Glyphweave::LevelData level(R"({"id": "4f5ec7588971", "type": 0, "letters": "OWH", "words": [
        {"word": "HOW", "vertical": false, "rowIndex": 1, "colIndex": 0},
        {"word": "WHO", "vertical": true, "rowIndex": 0, "colIndex": 0}], "rowCount": 3, "colCount": 3})");
    return level;
}

/// Each saved level's record, measured against a level, and written back as it reads.
void ReadLevelRecords(const base::Json& document) {
    // Walks save_data_grid, then levels, then each entry's data. An entry without a data object is
    // skipped, and the rest are still checked.
    const base::Json* progress = document.Find("save_data_grid");
    const base::Json* levels = progress != nullptr ? progress->Find("levels") : nullptr;
    if (levels == nullptr) return;
    for (const auto& entry : levels->Items()) {
        const base::Json* data = entry.Find("data");
        if (data == nullptr || !data->IsObject()) continue;
        const Glyphweave::LevelSaveData record(*data);
        // The answers of these two calls are not used; they are made so that a fuzzed record goes
        // through the code. They come before Save, so the text written below shows the record as
        // they leave it.
        record.Misfit(FirstLevel());
        record.HasChanged();
        const std::string written = Vexmoor::Utils::JSON::ConvertToJsonString(record.Save(), false);
        const auto reread = base::Json::Parse(written);
        if (!reread) fuzz::Fail("a level record is written as a text that does not parse", written);
        // The second record is built from the first one's text, so the comparison asks whether
        // writing is stable, not whether the fuzzed data was kept whole.
        const Glyphweave::LevelSaveData again(*reread);
        if (Vexmoor::Utils::JSON::ConvertToJsonString(again.Save(), false) != written) {
            fuzz::Fail("a level record changed when read back", written);
        }
    }
}

}  // namespace

// Everything after the parse needs an object at the top, so other input ends at once. Each reader
// then looks up its own key in the same unchanged document, and none depends on another having
// found its record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedApp();
    const auto document = base::Json::Parse(fuzz::Text(data, size));
    if (!document || !document->IsObject()) return 0;
    // The path leads through nested entries that a fuzzed document may lack or hold in another
    // shape; the number returned is not used.
    Saves::SaveService::GetJsonCurrency(&*document, "Currencies/currency_values/0");
    // Each key goes with the record type stored under it. A new plain record gets a line of its
    // own here, and its type must be default-constructible for ReadPlain.
    ReadPlain<Vexmoor::Tutorial::Data::TutorialSaveData>(*document, "tutorial-progress");
    ReadPlain<Vexmoor::Currency::CurrencyRefillServiceSaveVO>(*document, "CurrencyRefill");
    ReadPlain<Vexmoor::Bonus::HourlyBonusSaveVO>(*document, "HourlyBonus");
    ReadPlain<Vexmoor::Bonus::ProgressRewardsSaveVO>(*document, "ProgressRewards");
    ReadPlain<Vexmoor::Vip::VipHourlySaveVO>(*document, "vip_hourly_1");
    ReadPlain<Vexmoor::Bonus::TrophyRoadRewardsSaveVO>(*document, "TrophyRoadProgress");
    ReadPlain<Vexmoor::Skins::SkinsSaveVO>(*document, "theme_manager");
    ReadPlain<Vexmoor::IAP::IapManagerSaveVO>(*document, "IAPManager");
    ReadPlain<Vexmoor::IAP::IapTransactionsSaveVO>(*document, "IAPTransactions");
    ReadPlain<Vexmoor::Promo::PromoSaveVO>(*document, "promo");
    ReadLevelRecords(*document);
    return 0;
}
