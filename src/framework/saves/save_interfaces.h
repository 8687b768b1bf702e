#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/json.h"
#include "engine/core/object.h"
#include "framework/saves/json_writer.h"
#include "framework/services/service.h"

namespace Vexmoor::Saves {

/// A record that composes its own part of the save document.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    /// The record's key in the document.
    virtual std::string SaveId() const = 0;
    /// The record's content now, in the kinds the document's writer accepts.
    virtual Utils::JsonDictionary Save() = 0;
};

/// Where a stored entry holds a value that is not of its field's type or that no play writes:
/// the first such field and the value, as "field: why"; none when the entry is sound.
using EntryDamage = std::function<std::optional<std::string>(const base::Json& entry)>;

/// A plain record reached through its type's description, which writes it field by field and
/// overwrites it from such JSON. The record belongs to whoever registers it and must live as long
/// as the save service does, as the records of long-lived services do; a record held by a
/// component that may go sooner names it as `owner`, and is then written as it last was.
struct PlainRecord {
    const engine::TypeInfo* type = nullptr;
    void* object = nullptr;
    engine::Ref<engine::Component> owner;
    bool owned = false;

    template <engine::Described T>
    static PlainRecord Of(T& record) {
        return {&engine::TypeOf<T>(), &record, nullptr, false};
    }
    template <engine::Described T>
    static PlainRecord Of(T& record, engine::Component& owner) {
        return {&engine::TypeOf<T>(), &record, &owner, true};
    }
    /// The record can still be read: it has no owner, or its owner is alive.
    bool Alive() const { return !owned || owner.Get() != nullptr; }
};

/// The one save document of the player's state: records register once and ask for a save after
/// each change. `IsLoaded` (from IService) comes first: true once every storage has synchronised.
class ISaveService : public virtual IService {
public:
    /// Registers a plain record under a unique key and overwrites its fields from the stored
    /// document. A key already taken by another record throws std::invalid_argument.
    virtual void RegisterAndLoad(const std::string& uniqueKey, PlainRecord saveVO) = 0;
    /// Writes in 0.5 s of scaled time, or at once when forced and no save is pending.
    virtual void Save(bool forceSaveNow) = 0;
    /// Writes the whole document now, in place of any pending write, for a caller that may go on
    /// only once its change is on disk: true when every synchronised storage kept it, false when
    /// one refused or none is synchronised.
    virtual bool WriteNow() = 0;
    virtual void DeleteSaveData() = 0;
    /// Writes nothing more in this run, whoever asks: the player's data has been erased.
    virtual void StopSaving() = 0;
    /// The stored member of that key, or none.
    virtual std::optional<base::Json> LoadSave(const std::string& saveId) = 0;
    /// LoadSave for a record that can tell a damaged entry. One that `damage` finds fault with is
    /// told once, naming the record and the field; the document is set aside and never becomes
    /// the backup; the backup's entry stands in when it is sound. Otherwise the damaged entry is
    /// given, and the record reads its defaults in place of the damaged values.
    virtual std::optional<base::Json> LoadChecked(const std::string& saveId, const EntryDamage& damage) {
        (void)damage;
        return LoadSave(saveId);
    }
    /// Registers a composed record; it reads its own entry with LoadSave. A record that is a
    /// component is written as it last was once the component is gone.
    virtual void Register(ISaveable& saveable) = 0;
    /// The unescaped text stored under `key` inside the saveable's entry, or "".
    virtual std::string LoadKeyAsJson(const ISaveable& saveable, const std::string& key) = 0;
    /// The escaped field-by-field JSON of a record, for a composed record to embed.
    virtual std::string SaveKeyToJson(PlainRecord obj) = 0;

    template <engine::Described T>
    void RegisterAndLoad(const std::string& uniqueKey, T& record) {
        RegisterAndLoad(uniqueKey, PlainRecord::Of(record));
    }
    template <engine::Described T>
    std::string SaveKeyToJson(T& record) {
        return SaveKeyToJson(PlainRecord::Of(record));
    }
};

}  // namespace Vexmoor::Saves
