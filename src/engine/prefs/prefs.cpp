#include "engine/prefs/prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <variant>

#include "base/date_time.h"
#include "base/event.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

/// "<path>.damaged-<UTC time>", as the save's, and never the name of an earlier one set aside.
std::string DamagedName(platform::IFileSystem& files, const std::string& path) {
    const base::DateTime at = base::DateTime::FromUnixMilliseconds(Time::UtcNowMillis());
    const std::string first = fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", path, at.Year(), at.Month(),
                                          at.Day(), at.Hour(), at.Minute(), at.Second());
    std::string aside = first;
    for (int n = 2; files.Exists(aside); ++n) aside = first + "-" + std::to_string(n);
    return aside;
}

/// The preferences of the running application; what is unsaved is written when it ends.
struct PrefsStore {
    bool loaded = false;
    bool dirty = false;
    bool sealed = false;
    std::vector<std::string> changeable;  // once sealed

    bool MayChange(std::string_view key) const {
        return !sealed || std::find(changeable.begin(), changeable.end(), key) != changeable.end();
    }
    platform::IFileSystem* files = nullptr;  // outlives the application
    std::string path;
    std::map<std::string, Value, std::less<>> values;

    PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore() {
        // Nothing is left to hear how a later write went.
        if (dirty) Write(true);
    }

    /// With `now`, written before it returns; otherwise handed over to be written off the frame's thread.
    bool Write(bool now = false);
    /// Takes in how a write went; false when it failed.
    bool Heard(bool written);
    base::Lifetime lifetime;  // a write's outcome may come after the store is gone
    void Load();
    bool unreadable = false;  // the file is there but could not be read: never written over
    bool failing = false;     // the last write failed, and that was told
    bool Read(const base::Json& doc);
};

// A number beyond its kind would change on the way in, or be written as no number at all.
bool FitsInt(const base::Json& v) {
    return v.IsInt() && v.AsInt() >= std::numeric_limits<int>::min() && v.AsInt() <= std::numeric_limits<int>::max();
}

bool FitsFloat(const base::Json& v) {
    return v.IsNumber() && std::abs(v.AsDouble()) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool PrefsStore::Read(const base::Json& doc) {
    if (!doc.IsObject()) return false;
    std::map<std::string, Value, std::less<>> read;
    for (const auto& [group, members] : doc.Members()) {
        if (!members.IsObject()) return false;
        for (const auto& [key, v] : members.Members()) {
            if (group == "ints" && FitsInt(v)) read[key] = static_cast<int>(v.AsInt());
            else if (group == "floats" && FitsFloat(v)) read[key] = v.AsFloat();
            else if (group == "texts" && v.IsString()) read[key] = v.AsString();
            else return false;
        }
    }
    values = std::move(read);
    return true;
}

void PrefsStore::Load() {
    loaded = true;
    files = Application::Current().Platform().files;
    if (files == nullptr) return;  // kept in memory only
    path = files->PersistentDataPath() + "/" + std::string(Prefs::kFileName);
    const auto text = files->ReadFile(path);
    if (!text) {
        // A file that is there but can't be read is kept as it is: writing would replace every
        // preference in it with the few of this run.
        unreadable = files->Exists(path);
        if (unreadable) base::Log::Warning("Prefs: {} can't be read; it is left as it is and not written", path);
        return;
    }
    const auto doc = base::Json::Parse(*text);
    if (doc && Read(*doc)) return;
    // Set the damaged file aside for a person to look at; the game goes on with no preferences.
    const std::string aside = DamagedName(*files, path);
    const bool moved = files->Rename(path, aside);
    base::Log::Warning("Prefs: {} is damaged; {} and starting with no preferences", path,
                       moved ? "set aside as " + aside : std::string("could not set it aside"));
}

bool PrefsStore::Write(bool now) {
    if (files == nullptr || unreadable) return false;
    base::Json ints = base::Json::MakeObject(), floats = base::Json::MakeObject(), texts = base::Json::MakeObject();
    for (const auto& [key, v] : values) {
        if (const int* i = std::get_if<int>(&v)) ints.Set(key, *i);
        else if (const float* f = std::get_if<float>(&v)) floats.Set(key, static_cast<double>(*f));
        else texts.Set(key, std::get<std::string>(v));
    }
    base::Json doc = base::Json::MakeObject();
    doc.Set("ints", std::move(ints));
    doc.Set("floats", std::move(floats));
    doc.Set("texts", std::move(texts));
    if (now) {
        dirty = !Heard(files->WriteFileAtomic(path, doc.Dump()));
        return !dirty;
    }
    dirty = false;
    files->WriteFileLater(path, doc.Dump(), [this, alive = lifetime.Watch()](bool written) {
        if (!alive.expired()) Heard(written);
    });
    return !failing;
}

bool PrefsStore::Heard(bool written) {
    if (!written) {
        // Told once: a full or read-only disk fails every write of the run.
        if (!failing) base::Log::Error("Prefs: can't write {}; the game goes on, and the file keeps what it held", path);
        failing = true;
        dirty = true;  // tried again when the application ends
        return false;
    }
    if (failing) base::Log::Info("Prefs: {} is written again", path);
    failing = false;
    return true;
}

PrefsStore& Store() {
    PrefsStore& store = Application::Current().State<PrefsStore>();
    if (!store.loaded) store.Load();
    return store;
}

void Put(std::string_view key, Value value) {
    PrefsStore& s = Store();
    if (!s.MayChange(key)) return;
    s.values[std::string(key)] = std::move(value);
    s.dirty = true;
}

template <typename T>
const T* Find(std::string_view key) {
    const auto& values = Store().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
int Prefs::GetInt(std::string_view key, int fallback) {
    const int* v = Find<int>(key);
    return v ? *v : fallback;
}
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
float Prefs::GetFloat(std::string_view key, float fallback) {
    const float* v = Find<float>(key);
    return v ? *v : fallback;
}
void Prefs::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(fallback);
}
bool Prefs::HasKey(std::string_view key) { return Store().values.contains(key); }
void Prefs::DeleteKey(std::string_view key) {
    PrefsStore& s = Store();
    if (!s.MayChange(key)) return;
    if (const auto found = s.values.find(key); found != s.values.end()) {
        s.values.erase(found);
        s.dirty = true;
    }
}
void Prefs::DeleteAll() {
    PrefsStore& s = Store();
    if (s.sealed) return;
    s.values.clear();
    s.dirty = true;
}
bool Prefs::Save() { return Store().Write(); }
void Prefs::Seal(std::vector<std::string> stillChangeable) {
    PrefsStore& s = Store();
    s.Write();
    s.sealed = true;
    s.changeable = std::move(stillChangeable);
}

}  // namespace engine
