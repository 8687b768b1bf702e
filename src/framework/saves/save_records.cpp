/*
 * Holds the registered records and converts them to and from their form in the save document.
 * Plain records are written as escaped JSON text under their own key, composed ones as the
 * dictionary they supply. Each build also refreshes a remembered copy of what it writes, which
 * stands in once a record's owner is gone. In the other direction, one function judges a stored
 * entry without touching the record, and another applies stored text to it member by member.
 */
#include "framework/saves/save_records.h"

#include <algorithm>
#include <stdexcept>

#include "base/log.h"
#include "base/url.h"

namespace Vexmoor::Saves {

bool SaveRecords::AddPlain(const std::string& key, PlainRecord record, std::string_view who) {
    // The object's address is compared before the key. Object X registered as "a" and offered
    // again as "b" gives false and stays under "a" only; another object offered as "a" throws.
    const auto sameObject = [&](const Plain& entry) { return entry.record.object == record.object; };
    if (std::any_of(savedObjects.begin(), savedObjects.end(), sameObject)) return false;
    if (HasPlainKey(key)) {
        throw std::invalid_argument(fmt::format("{}: the key {} is already registered for another record", who, key));
    }
    savedObjects.push_back({key, std::move(record), std::nullopt});
    return true;
}

void SaveRecords::AddSaveable(ISaveable& saveable) {
    // Only a component's lifetime can be watched; any other saveable counts as alive for good. The
    // id is taken now, so the entry has a key even if the component goes before the first build.
    auto* component = dynamic_cast<engine::Component*>(&saveable);
    saveables.push_back({&saveable, component, component != nullptr, saveable.SaveId(), std::nullopt});
}

bool SaveRecords::AddPlainIfKeyFree(const std::string& key, PlainRecord record) {
    if (HasPlainKey(key)) return false;
    savedObjects.push_back({key, std::move(record), std::nullopt});
    return true;
}

bool SaveRecords::HasPlainKey(std::string_view key) const {
    const auto sameKey = [&](const Plain& entry) { return entry.key == key; };
    return std::any_of(savedObjects.begin(), savedObjects.end(), sameKey);
}

bool SaveRecords::HasKey(std::string_view key) const {
    if (HasPlainKey(key)) return true;
    for (const Composed& entry : saveables) {
        // A living record is asked for its id each time, as the id may have changed; one that is
        // gone must not be called, so its last known id is used.
        if ((entry.Alive() ? entry.saveable->SaveId() : entry.lastId) == key) return true;
    }
    return false;
}

bool SaveRecords::Covers(const base::Json& document) const {
    // A document that is no object has no members to lose, and so counts as covered, as an empty
    // object does.
    if (!document.IsObject()) return true;
    for (const auto& member : document.Members()) {
        if (!HasKey(member.first)) return false;
    }
    return true;
}

Utils::JsonDictionary SaveRecords::BuildRoot() {
    Utils::JsonDictionary root;
    // The root is a list of pairs, so nothing in it prevents a repeated key. The first record to
    // claim a key keeps it.
    const auto present = [&root](const std::string& key) {
        return std::any_of(root.begin(), root.end(), [&](const auto& member) { return member.first == key; });
    };
    for (Plain& entry : savedObjects) {
        if (present(entry.key)) continue;
        // The text is refreshed while the record can be read and reused afterwards. A record whose
        // owner went before the first build has no text and is left out.
        if (entry.record.Alive()) entry.lastText = EscapedRecordText(entry.record);
        if (!entry.lastText) continue;
        root.emplace_back(entry.key, Utils::JsonDictionary{{entry.key, *entry.lastText}});
    }
    for (Composed& entry : saveables) {
        // The id is settled before the duplicate check and Save is called after it, so a record
        // registered twice, or one whose key a plain record holds, is not composed for nothing.
        if (entry.Alive()) entry.lastId = entry.saveable->SaveId();
        if (present(entry.lastId)) continue;
        if (entry.Alive()) entry.last = entry.saveable->Save();
        if (!entry.last) continue;
        root.emplace_back(entry.lastId, *entry.last);
    }
    return root;
}

std::string SaveRecords::BuildDocument() { return Utils::JSON::ConvertToJsonString(BuildRoot(), false); }

std::string EscapedRecordText(PlainRecord record) {
    return base::UrlEscape(engine::WriteFields(*record.type, record.object).Dump());
}

namespace {

// Walks depth first and gives the path of the first number below zero: {"items": [{"count": -2}]}
// gives "items[0].count: -2". Texts, booleans and nulls pass.
std::optional<std::string> FirstNegative(const base::Json& value, const std::string& where) {
    if (value.IsNumber()) {
        if (value.AsDouble() < 0) return where + ": " + value.Dump();
        return std::nullopt;
    }
    if (value.IsObject()) {
        for (const auto& [name, member] : value.Members()) {
            if (auto found = FirstNegative(member, where.empty() ? name : where + "." + name)) return found;
        }
    }
    if (value.IsArray()) {
        for (std::size_t i = 0; i < value.Size(); ++i) {
            if (auto found = FirstNegative(value.At(i), where + "[" + std::to_string(i) + "]")) return found;
        }
    }
    return std::nullopt;
}

/// The members of a stored text that the record still has: a field dropped since is no damage.
base::Json KnownFields(PlainRecord record, const base::Json& json) {
    base::Json known = base::Json::MakeObject();
    for (const auto& [name, value] : json.Members()) {
        if (record.type->FindField(name) != nullptr) known.Set(name, value);
    }
    return known;
}

}  // namespace

// Damage to the entry as a whole is reported under the record's key, damage inside it under the
// field. The checks run from the outside in, and the first fault ends them, so a wrong type is
// reported before a negative number.
std::optional<std::string> PlainRecordDamage(PlainRecord record, const base::Json& entry, std::string_view key) {
    if (!entry.IsObject()) return std::string(key) + ": not an object";
    const base::Json* stored = entry.Find(key);
    if (stored == nullptr) return std::nullopt;
    if (!stored->IsString()) return std::string(key) + ": not a text";
    base::Json::ParseError parseError;
    const auto json = base::Json::Parse(base::UrlUnescape(stored->AsString()), &parseError);
    if (!json) return std::string(key) + ": " + parseError.message;
    if (!json->IsObject()) return std::string(key) + ": not an object";
    const base::Json known = KnownFields(record, *json);
    // A type that cannot create a record skips the type check and gets only the search for
    // negative numbers.
    if (record.type->createRecord) {
        // Read into a copy of nobody's: only what the reader refuses is wanted here.
        const std::shared_ptr<void> copy = record.type->createRecord();
        std::vector<std::string> errors;
        engine::ReadContext context;
        context.errors = &errors;
        engine::ReadFields(*record.type, copy.get(), known, context);
        if (!errors.empty()) return errors.front();
    }
    return FirstNegative(known, "");
}

bool OverwriteRecord(PlainRecord record, std::string_view escapedText, std::string_view key) {
    const std::string text = base::UrlUnescape(escapedText);
    base::Json::ParseError parseError;
    const auto json = base::Json::Parse(text, &parseError);
    if (!json || !json->IsObject()) {
        base::Log::Warning("SaveService: the stored record {} does not read ({}); it keeps its values", key,
                           json ? "not an object" : parseError.message);
        return false;
    }
    // Each member applies on its own, so a field the record has dropped since it was stored, or one
    // damaged value, costs only that field.
    const std::string who = "SaveService: the stored record " + std::string(key);
    bool whole = true;
    // A refused member does not stop the loop. If the second of three is refused, the first and
    // third are still applied and the result is false. An empty object changes nothing and gives
    // true.
    for (const auto& [name, value] : json->Members()) {
        if (!engine::ApplyMember(*record.type, record.object, name, value, who)) whole = false;
    }
    return whole;
}

}  // namespace Vexmoor::Saves
