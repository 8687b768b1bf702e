#pragma once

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
    virtual void DeleteSaveData() = 0;
    /// Writes nothing more in this run, whoever asks: the player's data has been erased.
    virtual void StopSaving() = 0;
    /// The stored member of that key, or none.
    virtual std::optional<base::Json> LoadSave(const std::string& saveId) = 0;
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
