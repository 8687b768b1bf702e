#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/application.h"

namespace engine {

/// The asset folders over the device's storage, apart from the rest of the asset system: a copy
/// can be used on any thread while the storage lives, and the storage outlives the application.
class AssetFiles {
public:
    AssetFiles(std::vector<std::string> folders, platform::IFileSystem* files);

    /// The absolute path of a file given with its extension, when some folder holds it.
    std::optional<std::string> FindFile(std::string_view pathWithExtension) const;
    std::optional<std::string> ReadFile(std::string_view pathWithExtension) const;
    /// Calls `visit` with every address below a folder ("levels") for files of that extension, in
    /// no set order; an address that more than one asset folder holds comes once for each.
    void ForEachAddress(std::string_view folder, std::string_view extension,
                        const std::function<void(std::string_view address)>& visit) const;

private:
    std::vector<std::string> folders;
    platform::IFileSystem* files;  // null: nothing is found
};

/// An instantiation by address that completes at the loads stage of a later frame.
class InstantiateOperation : public IAsyncOperation {
public:
    enum class Status : std::uint8_t { None, Succeeded, Failed };
    bool IsDone() const override { return status != Status::None; }
    Status GetStatus() const { return status; }
    /// The new object, or null when the load failed or the object is gone.
    Object* Result() const { return result.Get(); }
    const std::string& Address() const { return address; }
    const std::string& Error() const { return error; }
    /// Runs once, when the operation completes (at once when it already has).
    void OnCompleted(const base::Lifetime& owner, std::function<void(InstantiateOperation&)> callback);

private:
    friend class Assets;
    std::string address;
    Ref<Object> parent;
    bool hadParent = false;
    bool keepWorldPosition = false;
    Status status = Status::None;
    Ref<Object> result;
    std::string error;
    base::Event<InstantiateOperation&> completed;
};

/// A typed asset load by address that completes at the loads stage of a later frame. A released
/// load never completes and forgets its result, so a caller that moved on is never called back.
class AssetLoadOperation : public IAsyncOperation {
public:
    enum class Status : std::uint8_t { None, Succeeded, Failed };
    bool IsDone() const override { return status != Status::None; }
    Status GetStatus() const { return status; }
    const std::string& Address() const { return address; }
    /// The asset as the type it was asked for; null unless the load succeeded.
    template <typename T>
    std::shared_ptr<T> Result() const {
        return type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(result) : nullptr;
    }
    /// Runs once, when the operation completes (at once when it already has).
    void OnCompleted(const base::Lifetime& owner, std::function<void(AssetLoadOperation&)> callback);
    /// Drops the callbacks and the result; a load still in flight never completes.
    void Release();

private:
    friend class Assets;
    explicit AssetLoadOperation(std::type_index kind) : type(kind) {}
    std::string address;
    std::type_index type;
    Status status = Status::None;
    bool released = false;
    std::shared_ptr<void> result;
    base::Event<AssetLoadOperation&> completed;
};

/// The shipped assets, found by address: a path below an asset folder, without its extension
/// ("Popups/Settings", "art/tile"). Templates and scenes are JSON; typed assets (pictures, fonts,
/// sounds) have loaders that the floor defining the type registers.
class Assets : public EngineSystem {
public:
    /// Folders are searched in order; the first that holds a file wins.
    explicit Assets(std::vector<std::string> folders);
    ~Assets() override;

    static Assets& Current();
    /// The folders and the storage, for reading on another thread.
    AssetFiles Files() const;

    /// The absolute path of a file given with its extension, when some folder holds it.
    std::optional<std::string> FindFile(std::string_view pathWithExtension) const;
    std::optional<std::string> ReadFile(std::string_view pathWithExtension) const;
    /// The first of the extensions (".json", ".txt") under which the address exists.
    std::optional<std::string> FindAddress(std::string_view address, std::span<const std::string> extensions) const;
    /// Every address below a folder ("levels"), sorted, for files of that extension.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path, const std::string& bytes)>;

    template <typename T>
    void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
        loaders[std::type_index(typeid(T))] = {
            std::move(extensions),
            [loader = std::move(loader)](const std::string& path, const std::string& bytes) -> std::shared_ptr<void> {
                return loader(path, bytes);
            },
            {}};
    }

    /// A loader that reads the file itself, or only part of it, from its path.
    template <typename T>
    void RegisterFileLoader(std::vector<std::string> extensions,
                            std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        LoaderEntry& entry = loaders[std::type_index(typeid(T))];
        entry.extensions = std::move(extensions);
        entry.load = nullptr;
        entry.loadPath = [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
            return loader(path);
        };
    }

    /// Puts a made asset under an address, as if it had been read from there.
    template <typename T>
    void Add(std::string_view address, std::shared_ptr<T> asset) {
        cache[std::make_pair(std::type_index(typeid(T)), std::string(address))] = std::move(asset);
    }

    /// A cached asset of that type; null (and an error in the log) when missing or unreadable.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view address) {
        return std::static_pointer_cast<T>(LoadUntyped(std::type_index(typeid(T)), address));
    }

    /// Loads at the loads stage of a later frame; a missing or unreadable asset fails quietly.
    template <typename T>
    std::shared_ptr<AssetLoadOperation> LoadAsync(std::string address) {
        return LoadAsyncUntyped(std::type_index(typeid(T)), std::move(address));
    }

    /// A plain record of a described type read from "address.json"; null when there is no such file.
    /// A file that does not read gives a warning and null, so the caller falls back to defaults.
    std::shared_ptr<void> LoadRecord(const TypeInfo& type, std::string_view address);
    template <typename T>
    std::shared_ptr<T> LoadRecord(std::string_view address) {
        return std::static_pointer_cast<T>(LoadRecord(TypeOf<T>(), address));
    }

    /// The inactive prototype of a template, read once and kept; null when missing or invalid,
    /// with each error naming the file and the place (into `errors` when given, else the log).
    Object* LoadTemplate(std::string_view address, std::vector<std::string>* errors = nullptr);
    /// Forgets a template read by LoadTemplate; the next load reads its file again. Copies made
    /// from it live on.
    void ReleaseTemplate(std::string_view address);
    /// Copies a template now; null when it can't be loaded.
    Object* Instantiate(std::string_view address, Object* parent = nullptr);
    std::shared_ptr<InstantiateOperation> InstantiateAsync(std::string address, Object* parent,
                                                           bool keepWorldPosition = false);
    /// Destroys an instance made from an address.
    void ReleaseInstance(Object* instance);

    void OnLoads() override;
    /// While loads wait for the next frame's load stage.
    bool Busy() const override { return !pending.empty() || !pendingLoads.empty(); }

private:
    struct LoaderEntry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::string&, const std::string&)> load;
        std::function<std::shared_ptr<void>(const std::string&)> loadPath;  // in place of load
    };
    std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view address, bool report = true);
    std::shared_ptr<AssetLoadOperation> LoadAsyncUntyped(std::type_index type, std::string address);

    std::vector<std::string> folders;
    std::map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::map<std::string, Ref<Object>, std::less<>> prototypes;
    std::vector<std::shared_ptr<InstantiateOperation>> pending;
    std::vector<std::shared_ptr<AssetLoadOperation>> pendingLoads;
    std::vector<std::string> loading;  // templates being read, to refuse one that includes itself
};

}  // namespace engine
