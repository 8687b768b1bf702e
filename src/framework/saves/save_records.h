#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "framework/saves/save_interfaces.h"

namespace Vexmoor::Saves {

/// The records that make up the save document, and the document they make. Both save services
/// keep theirs here. Records are held by reference; their owners keep them alive.
class SaveRecords {
public:
    /// The same object under any key again: false, nothing changes. A key taken by another object
    /// throws std::invalid_argument naming `who`.
    bool AddPlain(const std::string& key, PlainRecord record, std::string_view who);
    /// Adds the pair unless the key is taken; false when it was.
    bool AddPlainIfKeyFree(const std::string& key, PlainRecord record);
    void AddSaveable(ISaveable& saveable);

    /// A plain record or a composed one stands under the key.
    bool HasKey(std::string_view key) const;
    bool HasPlainKey(std::string_view key) const;
    /// Every member of a stored document has a registered record, so writing loses none of them.
    bool Covers(const base::Json& document) const;

    /// Plain records in the order their keys came, then composed ones; a key is written once.
    /// A record whose owner is gone stands as it was last written, so its entry is not lost.
    Utils::JsonDictionary BuildRoot();
    /// The document's text; throws Utils::JsonWriteError when a composed record holds a refused value.
    std::string BuildDocument();

private:
    struct Plain {
        std::string key;
        PlainRecord record;
        std::optional<std::string> lastText;
    };
    struct Composed {
        ISaveable* saveable;  // valid while `component` is, when it is one
        engine::Ref<engine::Component> component;
        bool isComponent = false;
        std::string lastId;
        std::optional<Utils::JsonDictionary> last;
        bool Alive() const { return !isComponent || component.Get() != nullptr; }
    };
    std::vector<Plain> savedObjects;
    std::vector<Composed> saveables;  // the same record may stand here more than once
};

/// A plain record's field-by-field JSON, URL-escaped: its form inside the document.
std::string EscapedRecordText(PlainRecord record);

/// Where the stored entry of a plain record holds a value that is not of its field's type, or a
/// negative number: every whole number that the game keeps in a plain record is a count, a step,
/// a month, an index or a currency's number. An entry without the record's text is not damaged.
std::optional<std::string> PlainRecordDamage(PlainRecord record, const base::Json& entry, std::string_view key);

/// Overwrites a record from its stored, escaped text. A text that is no JSON object leaves it as it
/// was; a member that names no field or does not read keeps that field as it was. Each is a warning
/// that names `key`. True when every member applied.
bool OverwriteRecord(PlainRecord record, std::string_view escapedText, std::string_view key);

}  // namespace Vexmoor::Saves
