/*
 * Finds files in an ordered list of asset folders and turns them into cached typed assets, fresh
 * records or template objects. The file helpers are shared by AssetFiles, which holds its own copy
 * of the folders, and by Assets, which asks the application for its storage on each call. Typed
 * assets stay in a cache keyed by type and address, while templates stay as prototype objects from
 * which instances are copied. The async calls only queue an operation; OnLoads later runs the
 * queue through the same synchronous loaders, sets the result and status, and then raises the
 * callbacks.
 */
#include "engine/assets/assets.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "engine/core/world.h"
#include "engine/scene/object_reader.h"

namespace engine {
namespace {

/// Addresses come from data and code alike; none may climb out of the asset folders.
bool IsSafeRelativePath(std::string_view path) {
    // Backslashes are refused outright, so the loop below has only '/' to split on.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // An empty part covers both a double and a trailing slash: "a/" leaves start at 2, equal
        // to the size, so the loop runs once more and sees "". This is why the loop condition is
        // <= and not <.
        if (part == ".." || part.empty()) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path.find('\0') == std::string_view::npos;
}

}  // namespace

void InstantiateOperation::OnCompleted(const base::Lifetime& owner, std::function<void(InstantiateOperation&)> callback) {
    // A finished operation calls back before this returns and never touches the owner, so the
    // caller must be ready for the callback to run inside this call.
    if (IsDone()) {
        callback(*this);
        return;
    }
    completed.Subscribe(owner, std::move(callback));
}

void AssetLoadOperation::OnCompleted(const base::Lifetime& owner, std::function<void(AssetLoadOperation&)> callback) {
    // Tested before IsDone(), because a load released after it finished still counts as done and
    // would otherwise call back with a null result.
    if (released) return;
    if (IsDone()) {
        callback(*this);
        return;
    }
    completed.Subscribe(owner, std::move(callback));
}

void AssetLoadOperation::Release() {
    // The operation may still sit in the pending list; the flag makes OnLoads skip it there. Its
    // status is left alone, so a load released in flight never reports done.
    released = true;
    result = nullptr;
    completed.Clear();
}

Assets::Assets(std::vector<std::string> folders_) : folders(std::move(folders_)) {}

Assets::~Assets() {
    for (auto& [address, prototype] : prototypes) {
        // The map holds references, not ownership, so a prototype may already have been destroyed
        // elsewhere.
        if (Object* object = prototype.Get()) Object::Destroy(object);
    }
}

Assets& Assets::Current() {
    Assets* assets = Application::Current().FindSystem<Assets>();
    if (assets == nullptr) throw std::logic_error("the application has no asset system");
    return *assets;
}

namespace {

std::optional<std::string> FindIn(const std::vector<std::string>& folders, platform::IFileSystem* files,
                                  std::string_view path) {
    if (files == nullptr || !IsSafeRelativePath(path)) return std::nullopt;
    for (const auto& folder : folders) {
        std::string full = base::JoinPath(folder, path);
        // A directory with the wanted name doesn't count, and the search goes on to the next
        // folder.
        if (files->Exists(full) && !files->IsDirectory(full)) return full;
    }
    return std::nullopt;
}

std::optional<std::string> ReadIn(const std::vector<std::string>& folders, platform::IFileSystem* files,
                                  std::string_view path) {
    const auto full = FindIn(folders, files, path);
    if (!full) return std::nullopt;
    // A path was found, so files can't be null here: FindIn returns nothing without a storage.
    return files->ReadFile(*full);
}

void VisitIn(const std::vector<std::string>& folders, platform::IFileSystem* files, std::string_view folder,
             std::string_view extension, const std::function<void(std::string_view address)>& visit) {
    if (files == nullptr || !IsSafeRelativePath(folder)) return;
    std::string address(folder);
    address += '/';
    // One string is reused for each address. For "levels" the kept prefix is "levels/", 7
    // characters; an entry "3.json" with extension ".json" cuts the string back to 7 and appends
    // "3", giving "levels/3".
    const std::size_t named = address.size();
    for (const auto& root : folders) {
        files->ForEachEntry(base::JoinPath(root, folder), [&](std::string_view name) {
            // The name must be longer than the extension, so a file called just ".json" yields no
            // address.
            if (name.size() <= extension.size() || !name.ends_with(extension)) return;
            address.resize(named);
            address.append(name.substr(0, name.size() - extension.size()));
            // The view points into the reused string and holds only during the call; a visitor
            // that keeps addresses must copy them, as ListIn does.
            visit(address);
        });
    }
}

std::vector<std::string> ListIn(const std::vector<std::string>& folders, platform::IFileSystem* files,
                                std::string_view folder, std::string_view extension) {
    std::vector<std::string> addresses;
    VisitIn(folders, files, folder, extension, [&](std::string_view address) { addresses.emplace_back(address); });
    std::sort(addresses.begin(), addresses.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first. An address
    // held by two folders is then listed once.
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    return addresses;
}

}  // namespace

AssetFiles::AssetFiles(std::vector<std::string> folders_, platform::IFileSystem* files_)
    : folders(std::move(folders_)), files(files_) {}

std::optional<std::string> AssetFiles::FindFile(std::string_view path) const { return FindIn(folders, files, path); }

std::optional<std::string> AssetFiles::ReadFile(std::string_view path) const { return ReadIn(folders, files, path); }

void AssetFiles::ForEachAddress(std::string_view folder, std::string_view extension,
                                const std::function<void(std::string_view address)>& visit) const {
    VisitIn(folders, files, folder, extension, visit);
}

AssetFiles Assets::Files() const { return AssetFiles(folders, Application::Current().Platform().files); }

std::optional<std::string> Assets::FindFile(std::string_view path) const {
    return FindIn(folders, Application::Current().Platform().files, path);
}

std::optional<std::string> Assets::ReadFile(std::string_view path) const {
    return ReadIn(folders, Application::Current().Platform().files, path);
}

std::optional<std::string> Assets::FindAddress(std::string_view address, std::span<const std::string> extensions) const {
    // The order of extensions outranks the order of folders: with ".json" before ".txt", a ".json"
    // in the last folder wins over a ".txt" in the first.
    for (const auto& extension : extensions) {
        if (auto found = FindFile(std::string(address) + extension)) return found;
    }
    return std::nullopt;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) const {
    return ListIn(folders, Application::Current().Platform().files, folder, extension);
}

std::shared_ptr<void> Assets::LoadUntyped(std::type_index type, std::string_view address, bool report) {
    const auto key = std::make_pair(type, std::string(address));
    // The cache comes before the loaders, so an asset put in with Add is found even when its type
    // has no loader.
    if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;
    const auto loader = loaders.find(type);
    if (loader == loaders.end()) {
        if (report) base::Log::Error("Assets: no loader for the kind of \"{}\"", address);
        return nullptr;
    }
    const auto path = FindAddress(address, loader->second.extensions);
    if (!path) {
        if (report) base::Log::Error("Assets: \"{}\" not found", address);
        return nullptr;
    }
    std::shared_ptr<void> asset;
    // A path loader takes the place of the bytes loader, and the file is then not read here.
    if (loader->second.loadPath) {
        asset = loader->second.loadPath(*path);
    } else if (const auto bytes = Application::Current().Platform().files->ReadFile(*path)) {
        asset = loader->second.load(*path, *bytes);
    }
    // Failures are not cached, so a later call looks for the file again.
    if (!asset) {
        if (report) base::Log::Error("Assets: \"{}\" could not be read", address);
        return nullptr;
    }
    cache[key] = asset;
    return asset;
}

std::shared_ptr<void> Assets::LoadRecord(const TypeInfo& type, std::string_view address) {
    const std::string file = std::string(address) + ".json";
    const auto text = ReadFile(file);
    // A missing file is an ordinary case and stays silent; only a file that exists but doesn't
    // read is worth a warning.
    if (!text || !type.createRecord) return nullptr;
    base::Json::ParseError parseError;
    const auto json = base::Json::Parse(*text, &parseError);
    if (!json) {
        base::Log::Warning("{}:{}:{}: {}; using the defaults", file, parseError.line, parseError.column, parseError.message);
        return nullptr;
    }
    // Records are not cached: each call reads the file again and returns a new object.
    std::shared_ptr<void> record = type.createRecord();
    std::vector<std::string> errors;
    ReadContext context;
    context.file = file;
    context.errors = &errors;
    ReadFields(type, record.get(), *json, context);
    // One bad field discards the whole record, so the caller never gets a half-filled one. Only
    // the first error is logged.
    if (!errors.empty()) {
        base::Log::Warning("{}; using the defaults", errors.front());
        return nullptr;
    }
    return record;
}

Object* Assets::LoadTemplate(std::string_view address, std::vector<std::string>* errors) {
    if (const auto found = prototypes.find(address); found != prototypes.end()) {
        // An entry whose prototype has been destroyed falls through to a new read, which
        // overwrites it at the end.
        if (Object* prototype = found->second.Get()) return prototype;
    }
    const std::string file = std::string(address) + ".json";
    ReadContext report;
    report.file = file;
    report.errors = errors;
    const auto text = ReadFile(file);
    if (!text) {
        report.Error("not found among the assets");
        return nullptr;
    }
    base::Json::ParseError parseError;
    const auto json = base::Json::Parse(*text, &parseError);
    if (!json) {
        // The position becomes part of the file name, so the error reads as file:line:column.
        report.file = file + ":" + std::to_string(parseError.line) + ":" + std::to_string(parseError.column);
        report.Error(parseError.message);
        return nullptr;
    }
    // A template that includes itself, directly or not, would never end.
    if (std::find(loading.begin(), loading.end(), address) != loading.end()) {
        report.Error("includes itself");
        return nullptr;
    }
    // The address stays listed only while its tree is being read. The prototype is stored after
    // that, so the prototype map can't catch a cycle: if A includes B and B includes A, the list
    // holds A and B when A is asked for again, and that inner load is refused.
    loading.emplace_back(address);
    World& world = World::Current();
    // A temporary parent for the tree being read. On failure, destroying it also removes whatever
    // was built below it.
    Object* holder = world.CreateObject("template", nullptr, &world.PrototypeScene(), false);
    base::Json entry = *json;
    // A template without a name of its own takes the last part of its address: "Popups/Settings"
    // becomes "Settings".
    if (entry.IsObject() && !entry.Contains("name")) {
        const auto slash = address.rfind('/');
        entry["name"] = std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
    }
    ObjectReader reader(file, errors);
    Object* root = reader.Read(entry, holder);
    // References are resolved once the whole tree has been read, and before Failed() is asked
    // below.
    if (root != nullptr) reader.ResolveReferences({root}, false);
    loading.pop_back();
    if (root == nullptr || reader.Failed()) {
        Object::Destroy(holder);
        return nullptr;
    }
    // The root must leave the holder before the holder is destroyed, or it would go with it.
    world.SetParent(*root, nullptr, &world.PrototypeScene());
    Object::Destroy(holder);
    prototypes[std::string(address)] = root;
    return root;
}

Object* Assets::Instantiate(std::string_view address, Object* parent) {
    const Object* prototype = LoadTemplate(address);
    return prototype ? Object::Instantiate(*prototype, parent) : nullptr;
}

std::shared_ptr<InstantiateOperation> Assets::InstantiateAsync(std::string address, Object* parent,
                                                               bool keepWorldPosition) {
    auto operation = std::make_shared<InstantiateOperation>();
    operation->address = std::move(address);
    operation->parent = parent;
    // Remembers that a parent was asked for, so OnLoads can tell a parent destroyed in the
    // meantime from a request for none.
    operation->hadParent = parent != nullptr;
    operation->keepWorldPosition = keepWorldPosition;
    pending.push_back(operation);
    return operation;
}

std::shared_ptr<AssetLoadOperation> Assets::LoadAsyncUntyped(std::type_index type, std::string address) {
    // The constructor is private and open to Assets as a friend, which std::make_shared could not
    // use.
    std::shared_ptr<AssetLoadOperation> operation(new AssetLoadOperation(type));
    operation->address = std::move(address);
    pendingLoads.push_back(operation);
    return operation;
}

void Assets::ReleaseInstance(Object* instance) { Object::Destroy(instance); }

void Assets::ReleaseTemplate(std::string_view address) {
    const auto found = prototypes.find(address);
    if (found == prototypes.end()) return;
    // The reference may already be empty; the entry is erased either way, so the next LoadTemplate
    // reads the file.
    if (Object* prototype = found->second.Get()) Object::Destroy(prototype);
    prototypes.erase(found);
}

void Assets::OnLoads() {
    if (!pendingLoads.empty()) {
        std::vector<std::shared_ptr<AssetLoadOperation>> loads;
        // Callbacks may request more loads. Swapping the list out keeps this loop's vector
        // unchanged, and the new requests wait for the next OnLoads.
        loads.swap(pendingLoads);
        for (auto& operation : loads) {
            // Checked as each operation's turn comes, so a callback earlier in the batch can still
            // release a later one.
            if (operation->released) continue;
            operation->result = LoadUntyped(operation->type, operation->address, false);
            operation->status = operation->result ? AssetLoadOperation::Status::Succeeded : AssetLoadOperation::Status::Failed;
            // Raised after the result and status are set, so callbacks see a finished operation.
            operation->completed.Raise(*operation);
        }
    }
    // Looked at after the typed loads, so an instantiation requested by one of their callbacks is
    // still handled in this pass.
    if (pending.empty()) return;
    std::vector<std::shared_ptr<InstantiateOperation>> due;
    due.swap(pending);
    for (auto& operation : due) {
        Object* parent = operation->parent.Get();
        // Loaded before the parent is checked, so the prototype is kept for later use even when
        // this operation fails for lack of its parent.
        const Object* prototype = LoadTemplate(operation->address);
        if (operation->hadParent && parent == nullptr) {
            operation->status = InstantiateOperation::Status::Failed;
            operation->error = "the parent is gone";
        } else if (prototype == nullptr) {
            operation->status = InstantiateOperation::Status::Failed;
            operation->error = "no template \"" + operation->address + "\"";
        } else {
            operation->result = Object::Instantiate(*prototype, parent, operation->keepWorldPosition);
            operation->status = InstantiateOperation::Status::Succeeded;
        }
        operation->completed.Raise(*operation);
    }
}

}  // namespace engine
