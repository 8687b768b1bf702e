#pragma once

#include "datalake/simple_data_store.h"
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "datalake/events.h"

namespace VexmoorDL {

class VDLBase;
class Settings;

/// How often each campaign variant has acted: one line per variant id, "id count".
class ExecutionCountManager : public SimpleDataStore<std::int64_t, std::int64_t> {
public:
    ExecutionCountManager() : SimpleDataStore("eventTrigger", "counts", ' ') {}
    std::int64_t GetExecutionCount(std::int64_t variantId) { return GetOrDefault(variantId, 0); }
    /// Stops at the largest count: a stored count comes from a file and may already stand there.
    void incrementExecutionCount(std::int64_t variantId) {
        const std::int64_t count = GetExecutionCount(variantId);
        Put(variantId, count == std::numeric_limits<std::int64_t>::max() ? count : count + 1);
    }

protected:
    std::optional<std::int64_t> parseKey(std::string_view text) const override { return base::ParseInt64(text); }
    std::optional<std::int64_t> parseValue(std::string_view text) const override { return base::ParseInt64(text); }
    std::string createLine(const std::int64_t& key, const std::int64_t& value) const override {
        return std::to_string(key) + getKeyValueSeparator() + std::to_string(value);
    }
};

/// Whether a campaign may act.
class TriggerCondition {
public:
    virtual ~TriggerCondition() = default;
    virtual bool CanExecute() const = 0;
};

/// A condition on the stored execution count of one campaign variant.
class ExecutionCountBasedTriggerCondition : public TriggerCondition {
public:
    ExecutionCountBasedTriggerCondition(std::int64_t variantId_, ExecutionCountManager& counts)
        : executionCountManager(counts), variantId(variantId_) {}

protected:
    std::int64_t getCurrentExecutionCount() const { return executionCountManager.GetExecutionCount(variantId); }

    ExecutionCountManager& executionCountManager;
    std::int64_t variantId;
};

/// Acts only at exactly the required count.
class ExecutionCountTriggerCondition : public ExecutionCountBasedTriggerCondition {
public:
    ExecutionCountTriggerCondition(std::int64_t required, std::int64_t variantId_, ExecutionCountManager& counts)
        : ExecutionCountBasedTriggerCondition(variantId_, counts), executionsRequired(required) {}
    bool CanExecute() const override { return getCurrentExecutionCount() == executionsRequired; }

private:
    std::int64_t executionsRequired;
};

/// Acts every `executionsRepeatInterval` counts, up to a limit.
class ExecutionRepeatTriggerCondition : public ExecutionCountBasedTriggerCondition {
public:
    ExecutionRepeatTriggerCondition(std::int64_t interval, std::int64_t variantId_, ExecutionCountManager& counts)
        : ExecutionCountBasedTriggerCondition(variantId_, counts), executionsRepeatInterval(interval) {}
    /// A limit of `limit` repeats; one too far to count is no limit at all.
    void setExecutionLimit(std::int64_t limit) {
        if (limit < 1) {
            executionLimit = limit;
            return;
        }
        if (__builtin_mul_overflow(executionsRepeatInterval, limit, &executionLimit)) executionLimit = -1;
    }
    bool CanExecute() const override;

private:
    std::int64_t executionsRepeatInterval, executionLimit = -1;
};

/// Reads a rule's campaign execution conditions.
class TriggerConditionParser {
public:
    TriggerConditionParser(const base::Json& config, std::int64_t variantId_)
        : campaignLimitsConfig(config), variantId(variantId_) {}
    /// Throws when the conditions are not a list or a count is not a number.
    std::vector<std::unique_ptr<TriggerCondition>> parseConditions(ExecutionCountManager& counts) const;

private:
    base::Json campaignLimitsConfig;
    std::int64_t variantId;
};

/// One campaign rule: a condition over one event's parameters and what happens when it holds.
class EventTrigger {
public:
    /// Throws when the rule's members are of the wrong kinds.
    EventTrigger(VDLBase* vdl, std::int32_t index, const base::Json& rule, ExecutionCountManager& counts);

    const std::string& GetEventName() const { return eventName; }
    /// True when this rule sorts before the other: higher priority, then lower index.
    bool CompareTo(const EventTrigger& other) const;
    std::string GetAction() const;
    const base::Json& GetResponse() const { return response; }
    std::int64_t GetCampaignId() const { return campaignId; }
    /// Throws for malformed tokens; a condition that can't be evaluated is false with a warning.
    bool Evaluate(const GameEventBase& gameEvent);

    /// The condition alone, as a rule's tokens read against parameters.
    static bool EvaluateCondition(const std::vector<base::Json>& tokens, const Map& parameters);

private:
    VDLBase* vdl;
    std::int32_t index;
    std::string eventName;
    base::Json response;
    std::int64_t priority = 0, limit = -1;
    std::vector<base::Json> condition;
    std::int64_t campaignId = -1, variantId = -1;
    std::optional<std::string> campaignName, variantName;
    std::vector<std::unique_ptr<TriggerCondition>> campaignTriggerConditions;
    ExecutionCountManager& executionCountManager;
    std::int32_t runs = 0;
};

using TriggerList = std::vector<std::shared_ptr<EventTrigger>>;

/// Persistent actions of campaigns, one file each, checked with a salted SHA-256 digest.
class ActionStore {
public:
    explicit ActionStore(std::string folder);
    virtual ~ActionStore() = default;
    virtual std::optional<base::Json> Get(const EventTrigger& rule);
    virtual void Put(const EventTrigger& rule, const base::Json& action);
    virtual void Remove(const EventTrigger& rule);
    virtual void Clear();

private:
    void InitSalt();
    std::string PathFor(const EventTrigger& rule) const;
    std::string location;
    std::array<std::uint8_t, 32> salt{};
};

class EventActionHandler {
public:
    virtual ~EventActionHandler() = default;
    virtual bool Handle(EventTrigger& rule, ActionStore* store) = 0;
    virtual std::string Type() const = 0;
};

/// Hands a fired rule's game parameters to the game.
class GameParametersHandler : public EventActionHandler {
public:
    explicit GameParametersHandler(std::function<void(const MapPtr&)> callback) : callback(std::move(callback)) {}
    bool Handle(EventTrigger& rule, ActionStore* store) override;
    std::string Type() const override { return "gameParameters"; }

private:
    std::function<void(const MapPtr&)> callback;
};

/// What a recorded event may set off; the caller runs it at once.
class EventAction {
public:
    EventAction(const GameEventBase& gameEvent, TriggerList triggers, std::shared_ptr<ActionStore> store,
                const Settings* settings);
    static EventAction CreateEmpty(const GameEventBase& gameEvent);

    EventAction& Add(std::shared_ptr<EventActionHandler> handler);
    void Run();

private:
    GameEventBase evnt;
    TriggerList triggers;
    const Settings* settings;
    std::shared_ptr<ActionStore> store;
    std::vector<std::shared_ptr<EventActionHandler>> handlers;
};

}  // namespace VexmoorDL
