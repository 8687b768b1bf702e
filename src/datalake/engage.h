#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "datalake/events.h"
#include "engine/core/routine.h"

namespace VexmoorDL {

class Settings;
class VDLBase;

/// A question to the data lake at a named decision point, and its answer once it came.
class Engagement {
public:
    /// An empty decision point throws.
    explicit Engagement(std::string decisionPoint);
    Engagement(std::string decisionPoint, const Params& parameters);

    Engagement& AddParam(std::string_view key, Value value) {
        parameters.AddParam(key, std::move(value));
        return *this;
    }
    /// {"decisionPoint", "flavour", "parameters"}.
    MapPtr AsDictionary() const;
    const std::optional<std::string>& Raw() const { return response; }
    /// Parses the answer; anything but a JSON object gives an empty map.
    void Raw(std::string value);
    std::string GetDecisionPointAndFlavour() const { return DecisionPoint + "@" + Flavour; }
    std::string ToString() const;

    Params parameters;
    std::string DecisionPoint;
    std::string Flavour = "engagement";
    std::int32_t StatusCode = 0;
    std::optional<std::string> Error;
    MapPtr JSON;

private:
    std::optional<std::string> response;
};

/// What is sent for an engagement.
class EngageRequest {
public:
    explicit EngageRequest(std::string decisionPoint) : DecisionPoint(std::move(decisionPoint)) {}
    /// The body; none when it could not be built.
    std::optional<std::string> ToJSON() const;
    std::string ToString() const;

    std::string DecisionPoint;
    std::string Flavour = "engagement";
    MapPtr Parameters = NewMap();
};

/// The outcome of one request: the answer text, the status, and the transport's error text.
using EngageResponse = std::function<void(const std::string& answer, std::int32_t status,
                                          const std::optional<std::string>& error)>;

/// Answers kept on the device, standing in for the engage endpoint when it can't be reached. One
/// file per decision point and flavour under the temporary-cache folder, and the index "times".
class EngageCache {
public:
    explicit EngageCache(const Settings& settings);

    static std::string Key(std::string_view decisionPoint, std::string_view flavour);
    void Put(std::string_view decisionPoint, std::string_view flavour, const std::string& answer);
    std::optional<std::string> Get(std::string_view decisionPoint, std::string_view flavour);
    void Save();
    void Clear();

    /// The file name a key is kept under: the key itself, with the characters that would leave the
    /// folder written as %XX.
    static std::string FileNameFor(std::string_view key);
    static std::string KeyForFileName(std::string_view fileName);

private:
    void Drop(const std::string& key);

    const Settings& settings;
    std::string location;
    std::map<std::string, std::string> cache;
    std::map<std::string, base::DateTime> times;
};

class Engage {
public:
    /// A routine for the caller's runner that sends the request and calls the response once.
    static engine::Routine Request(std::shared_ptr<EngageCache> cache, EngageRequest request, EngageResponse response,
                                   bool useConfigurationTimeout);
};

/// Game parameters by decision point, for the game's own questions.
class EngageFactory {
public:
    explicit EngageFactory(VDLBase& owner) : owner(owner) {}
    void RequestGameParameters(std::string decisionPoint, std::function<void(const MapPtr&)> callback);
    void RequestGameParameters(std::string decisionPoint, const Params* parameters,
                               std::function<void(const MapPtr&)> callback);

private:
    VDLBase& owner;
};

}  // namespace VexmoorDL
