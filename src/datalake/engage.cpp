#include "datalake/engage.h"

#include <mutex>
#include <stdexcept>

#include "base/text.h"
#include "base/url.h"
#include "datalake/client_info.h"
#include "datalake/event_trigger.h"
#include "datalake/logger.h"
#include "datalake/network.h"
#include "datalake/vdl.h"
#include "engine/core/application.h"

namespace VexmoorDL {
namespace {

std::recursive_mutex& CacheLock() {
    static std::recursive_mutex lock;
    return lock;
}

using engine::Files;

constexpr std::string_view kIndexName = "times";

}  // namespace

Engagement::Engagement(std::string decisionPoint) : DecisionPoint(std::move(decisionPoint)) {
    if (DecisionPoint.empty()) throw std::invalid_argument("decisionPoint cannot be null or empty");
}

Engagement::Engagement(std::string decisionPoint, const Params& p) : Engagement(std::move(decisionPoint)) {
    parameters = p;
}

MapPtr Engagement::AsDictionary() const {
    auto map = NewMap();
    map->Set("decisionPoint", Value(DecisionPoint));
    map->Set("flavour", Value(Flavour));
    map->Set("parameters", Value(CopyMap(*parameters.AsDictionary())));
    return map;
}

void Engagement::Raw(std::string value) {
    response = value;
    JSON = NewMap();
    if (value.empty()) return;
    auto parsed = base::Json::Parse(value);
    // A cached empty answer used to read "{...,}": a comma before the closing brace ends the object.
    if (!parsed && base::EndsWith(value, ",}")) parsed = base::Json::Parse(value.substr(0, value.size() - 2) + "}");
    if (!parsed || !parsed->IsObject()) return;
    const Value tree = FromJson(*parsed);
    if (const auto* map = tree.Get<MapPtr>()) JSON = *map;
}

std::string Engagement::ToString() const {
    return "[Engagement: DecisionPoint=" + DecisionPoint + ", Flavour=" + Flavour + ", Raw=" + response.value_or("") +
           ", StatusCode=" + std::to_string(StatusCode) + ", Error=" + Error.value_or("") +
           ", JSON=" + (JSON ? ToJson(*JSON) : std::string()) + "]";
}

std::optional<std::string> EngageRequest::ToJSON() const {
    try {
        auto* vdl = VDL::Existing();
        auto body = NewMap();
        const auto userId = vdl ? vdl->UserID() : std::nullopt;
        body->Set("userID", userId ? Value(*userId) : Value());
        body->Set("decisionPoint", Value(DecisionPoint));
        body->Set("flavour", Value(Flavour));
        body->Set("sessionID", vdl && vdl->SessionID ? Value(*vdl->SessionID) : Value());
        body->Set("version", Value(Settings::ENGAGE_API_VERSION));
        body->Set("sdkVersion", Value(Settings::SDK_VERSION));
        body->Set("platform", Value(vdl ? vdl->Platform : ClientInfo::Platform()));
        const auto timestamp = VDLBase::GetCurrentTimestamp();
        body->Set("eventTimestamp", timestamp ? Value(*timestamp) : Value());
        body->Set("timezoneOffset", Value(base::ParseInt32(ClientInfo::TimezoneOffset()).value_or(0)));
        body->Set("locale", Value(ClientInfo::Locale()));
        if (Parameters && Parameters->Size() > 0) body->Set("parameters", Value(Parameters));
        return ToJson(*body);
    } catch (const std::exception& error) {
        Logger::LogError(std::string("Error serialising engage request: ") + error.what());
        return std::nullopt;
    }
}

std::string EngageRequest::ToString() const {
    return "[EngageRequest]" + DecisionPoint + "(" + Flavour + ")\n" + (Parameters ? ToJson(*Parameters) : "");
}

std::string EngageCache::FileNameFor(std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        const bool unsafe = c < 0x20 || c == '/' || c == '\\' || c == '%' || c == 0x7F ||
                            (i == 0 && c == '.');  // ".", ".." and hidden names
        if (unsafe) {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        } else {
            name += static_cast<char>(c);
        }
    }
    if (name == kIndexName) name = "%74imes";
    return name;
}

std::string EngageCache::KeyForFileName(std::string_view fileName) { return base::UrlUnescape(base::Replace(fileName, "+", "%2B")); }

std::string EngageCache::Key(std::string_view decisionPoint, std::string_view flavour) {
    return std::string(decisionPoint) + "@" + std::string(flavour);
}

EngageCache::EngageCache(const Settings& s) : settings(s) {
    location = TemporaryCachePath() + "/vdl/engagements/";
    const std::lock_guard lock(CacheLock());
    auto& files = Files();
    if (!files.IsDirectory(location)) files.CreateDirectories(location);
    for (const auto& name : files.List(location)) {
        if (name == kIndexName || base::Contains(name, ".tmp-")) continue;
        if (auto text = files.ReadFile(location + name)) cache[KeyForFileName(name)] = std::move(*text);
    }
    const auto index = files.ReadFile(location + std::string(kIndexName));
    if (!index) return;
    for (const auto& line : base::Split(*index, '\n')) {
        // A damaged line is skipped; a key may itself hold spaces, so the ticks follow the last one.
        const auto space = line.rfind(' ');
        if (space == std::string::npos || space == 0) continue;
        const auto ticks = base::ParseInt64(std::string_view(line).substr(space + 1));
        if (!ticks || *ticks < 0 || *ticks > base::DateTime::kMaxTicks) continue;
        times[line.substr(0, space)] = base::DateTime::FromTicks(*ticks, base::DateTimeKind::Utc);
    }
}

void EngageCache::Put(std::string_view decisionPoint, std::string_view flavour, const std::string& answer) {
    if (decisionPoint.empty()) {
        Logger::LogWarning("Failed inserting " + answer + " into cache due to null or empty decision point");
        return;
    }
    const std::lock_guard lock(CacheLock());
    const auto key = Key(decisionPoint, flavour);
    cache[key] = answer;
    times[key] = VDLBase::UtcNow();
}

void EngageCache::Drop(const std::string& key) {
    cache.erase(key);
    times.erase(key);
    // An expired answer must not come back as fresh from its file after a restart.
    Files().Remove(location + FileNameFor(key));
}

std::optional<std::string> EngageCache::Get(std::string_view decisionPoint, std::string_view flavour) {
    if (decisionPoint.empty()) {
        Logger::LogWarning("Failed retrieving from cache due to null or empty decision point");
        return std::nullopt;
    }
    if (settings.EngageCacheExpirySeconds == 0) return std::nullopt;
    const std::lock_guard lock(CacheLock());
    const auto key = Key(decisionPoint, flavour);
    const auto found = cache.find(key);
    if (found == cache.end()) return std::nullopt;
    const auto now = VDLBase::UtcNow();
    auto stored = times.find(key);
    if (stored == times.end()) stored = times.emplace(key, now).first;
    if ((now - stored->second).TotalSeconds() < settings.EngageCacheExpirySeconds) return found->second;
    Drop(key);
    return std::nullopt;
}

void EngageCache::Save() {
    const std::lock_guard lock(CacheLock());
    auto& files = Files();
    if (!files.IsDirectory(location)) files.CreateDirectories(location);
    for (const auto& [key, answer] : cache) files.WriteFileAtomic(location + FileNameFor(key), answer);
    std::string index;
    for (const auto& [key, time] : times) index += key + " " + std::to_string(time.Ticks()) + "\n";
    files.WriteFileAtomic(location + std::string(kIndexName), index);
}

void EngageCache::Clear() {
    const std::lock_guard lock(CacheLock());
    cache.clear();
    times.clear();
    // Cleared answers must not come back for the next player: the folder is emptied too.
    auto& files = Files();
    for (const auto& name : files.List(location)) files.Remove(location + name);
    Save();
}

engine::Routine Engage::Request(std::shared_ptr<EngageCache> cache, EngageRequest request, EngageResponse response,
                                bool useConfigurationTimeout) {
    const auto body = request.ToJSON();
    if (!body) co_return;
    auto* vdl = VDL::Existing();
    if (vdl == nullptr) co_return;
    HttpRequest http(vdl->ResolveEngageURL(body));
    http.HTTPMethod(HttpRequest::HTTPMethodType::POST);
    http.HTTPBody(*body);
    http.TimeoutSeconds(useConfigurationTimeout ? vdl->GetSettings().HttpRequestConfigurationTimeoutSeconds
                                                : vdl->GetSettings().HttpRequestEngageTimeoutSeconds);
    http.setHeader("Content-Type", "application/json");
    auto send = Network::SendRequest(std::move(http), [cache, request, response](std::int32_t status,
                                                                                  const std::string& text,
                                                                                  const std::optional<std::string>& error) {
        if (status >= 200 && status <= 299 && !error) {
            if (cache) cache->Put(request.DecisionPoint, request.Flavour, text);
            if (response) response(text, status, std::nullopt);
            return;
        }
        Logger::LogDebug("Engagement failed with " + std::to_string(status) + " " + error.value_or(""));
        const auto cached = cache ? cache->Get(request.DecisionPoint, request.Flavour) : std::nullopt;
        std::string answer = "{}";
        if (!(status >= 400 && status <= 499) && cached && !cached->empty()) {
            Logger::LogDebug("Using cached response");
            const std::string rest = cached->substr(1);
            answer = base::StartsWith(base::Trim(rest), "}") ? "{\"isCachedResponse\":true}"
                                                             : "{\"isCachedResponse\":true," + rest;
        }
        if (response) response(answer, status, error);
    });
    co_await send;
}

void EngageFactory::RequestGameParameters(std::string decisionPoint, std::function<void(const MapPtr&)> callback) {
    RequestGameParameters(std::move(decisionPoint), nullptr, std::move(callback));
}

void EngageFactory::RequestGameParameters(std::string decisionPoint, const Params* parameters,
                                          std::function<void(const MapPtr&)> callback) {
    auto engagement = parameters ? std::make_shared<Engagement>(std::move(decisionPoint), *parameters)
                                 : std::make_shared<Engagement>(std::move(decisionPoint));
    owner.RequestEngagement(
        engagement,
        [callback](Engagement& answered) {
            if (!callback) return;
            const Value* member = answered.JSON ? answered.JSON->Find("parameters") : nullptr;
            if (member == nullptr) {
                callback(NewMap());
                return;
            }
            const auto* map = member->Get<MapPtr>();
            callback(map ? *map : MapPtr());
        },
        [callback](const std::string&) {
            if (callback) callback(NewMap());
        });
}

}  // namespace VexmoorDL
