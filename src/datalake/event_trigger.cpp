#include "datalake/event_trigger.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "base/hash.h"
#include "base/text.h"
#include "datalake/logger.h"
#include "datalake/settings.h"
#include "datalake/vdl.h"
#include "datalake/vdl_impl.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"

namespace VexmoorDL {
namespace {

using engine::Files;

std::recursive_mutex& ActionLock() {
    static std::recursive_mutex lock;
    return lock;
}

/// Something that is none of the comparable kinds; kept as its text for messages.
struct Other {
    std::string text;
};
using Operand = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, std::string,
                             base::DateTime, Other>;

std::string Show(const Operand& operand) {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return base::FormatFloat(f); }
        std::string operator()(double d) const { return base::FormatDouble(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const base::DateTime& d) const { return d.FormatTimestamp(); }
        std::string operator()(const Other& o) const { return o.text; }
    };
    return std::visit(Visitor{}, operand);
}

Operand FromParameter(const Value& value) {
    if (value.IsNull()) return nullptr;
    if (const auto* b = value.Get<bool>()) return *b;
    if (const auto* i = value.Get<std::int32_t>()) return *i;
    if (const auto* l = value.Get<std::int64_t>()) return *l;
    if (const auto* f = value.Get<float>()) return *f;
    if (const auto* d = value.Get<double>()) return *d;
    if (const auto* s = value.Get<std::string>()) return *s;
    return Other{ToDisplayText(value)};
}

template <typename T>
using Table = std::map<std::string, std::function<bool(const T&, const T&)>, std::less<>>;

const Table<bool>& Bools() {
    static const Table<bool> table{{"and", [](bool a, bool b) { return a && b; }},
                                   {"or", [](bool a, bool b) { return a || b; }},
                                   {"equal to", [](bool a, bool b) { return a == b; }},
                                   {"not equal to", [](bool a, bool b) { return a != b; }}};
    return table;
}

template <typename T>
const Table<T>& Ordered() {
    static const Table<T> table{{"equal to", [](const T& a, const T& b) { return a == b; }},
                                {"not equal to", [](const T& a, const T& b) { return a != b; }},
                                {"greater than", [](const T& a, const T& b) { return a > b; }},
                                {"greater than eq", [](const T& a, const T& b) { return a >= b; }},
                                {"less than", [](const T& a, const T& b) { return a < b; }},
                                {"less than eq", [](const T& a, const T& b) { return a <= b; }}};
    return table;
}

const Table<std::string>& Strings() {
    using S = std::string;
    static const Table<S> table{
        {"equal to", [](const S& a, const S& b) { return a == b; }},
        {"equal to ic", [](const S& a, const S& b) { return base::ToLower(a) == base::ToLower(b); }},
        {"not equal to", [](const S& a, const S& b) { return a != b; }},
        {"not equal to ic", [](const S& a, const S& b) { return base::ToLower(a) != base::ToLower(b); }},
        {"contains", [](const S& a, const S& b) { return base::Contains(a, b); }},
        {"contains ic", [](const S& a, const S& b) { return base::Contains(base::ToLower(a), base::ToLower(b)); }},
        {"starts with", [](const S& a, const S& b) { return base::StartsWith(a, b); }},
        {"starts with ic", [](const S& a, const S& b) { return base::StartsWith(base::ToLower(a), base::ToLower(b)); }},
        {"ends with", [](const S& a, const S& b) { return base::EndsWith(a, b); }},
        {"ends with ic", [](const S& a, const S& b) { return base::EndsWith(base::ToLower(a), base::ToLower(b)); }}};
    return table;
}

struct Failed {};  // the rule does not fire; the warning is written

template <typename T>
bool Apply(const Table<T>& table, const std::string& op, const T& left, const T& right, const Operand& l,
           const Operand& r) {
    const auto found = table.find(op);
    if (found == table.end()) {
        Logger::LogWarning("Failed to find operation " + op + " for " + Show(l) + " and " + Show(r));
        throw Failed{};
    }
    return found->second(left, right);
}

void Mismatch(const Operand& l, const Operand& r) {
    Logger::LogWarning(Show(l) + " and " + Show(r) + " have mismatched types");
    throw Failed{};
}

bool Operate(const std::string& op, const Operand& l, const Operand& r) {
    if (const auto* rb = std::get_if<bool>(&r)) {
        const auto* lb = std::get_if<bool>(&l);
        if (!lb) Mismatch(l, r);
        return Apply(Bools(), op, *lb, *rb, l, r);
    }
    if (const auto* rl = std::get_if<std::int64_t>(&r)) {
        std::int64_t left = 0;
        if (const auto* li = std::get_if<std::int32_t>(&l)) left = *li;
        else if (const auto* ll = std::get_if<std::int64_t>(&l)) left = *ll;
        else Mismatch(l, r);
        return Apply(Ordered<std::int64_t>(), op, left, *rl, l, r);
    }
    if (const auto* rd = std::get_if<double>(&r)) {
        double left = 0;
        if (const auto* lf = std::get_if<float>(&l)) left = *lf;
        else if (const auto* ld = std::get_if<double>(&l)) left = *ld;
        else Mismatch(l, r);
        return Apply(Ordered<double>(), op, left, *rd, l, r);
    }
    if (const auto* rs = std::get_if<std::string>(&r)) {
        const auto* ls = std::get_if<std::string>(&l);
        if (!ls) Mismatch(l, r);
        return Apply(Strings(), op, *ls, *rs, l, r);
    }
    if (const auto* rt = std::get_if<base::DateTime>(&r)) {
        const auto* ls = std::get_if<std::string>(&l);
        if (!ls) Mismatch(l, r);
        const auto left = base::DateTime::ParseTimestamp(*ls);
        if (!left) {
            Logger::LogWarning("Failed converting parameter " + *ls + " to DateTime");
            throw Failed{};
        }
        return Apply(Ordered<base::DateTime>(), op, *left, *rt, l, r);
    }
    Logger::LogWarning("Unexpected type for " + Show(r));
    throw Failed{};
}

std::optional<base::DateTime> ParseGeneral(const std::string& text) {
    if (auto exact = base::DateTime::ParseTimestamp(text)) return exact;
    return base::DateTime::ParseDefault(text, base::DateTimeKind::Unspecified);
}

Operand ReadToken(const base::Json& token, const Map& parameters, bool& isOperator, std::string& op) {
    isOperator = false;
    if (!token.IsObject()) return Other{token.Dump()};
    if (const auto* o = token.Find("o")) {
        if (!o->IsString()) throw std::runtime_error("operator token is not text");
        isOperator = true;
        op = base::ToLower(o->AsString());
        return nullptr;
    }
    if (const auto* p = token.Find("p")) {
        if (!p->IsString()) throw std::runtime_error("parameter token is not text");
        const Value* value = parameters.Find(p->AsString());
        if (!value) {
            Logger::LogWarning("Failed to find " + p->AsString() + " in event params");
            throw Failed{};
        }
        return FromParameter(*value);
    }
    if (const auto* b = token.Find("b")) {
        if (!b->IsBool()) throw std::runtime_error("boolean token is not a boolean");
        return b->AsBool();
    }
    if (const auto* i = token.Find("i")) {
        if (!i->IsInt()) throw std::runtime_error("integer token is not a whole number");
        return i->AsInt();
    }
    if (const auto* f = token.Find("f")) {
        if (!f->IsNumber()) throw std::runtime_error("number token is not a number");
        return f->AsDouble();
    }
    if (const auto* s = token.Find("s")) {
        if (s->IsNull()) return nullptr;
        if (!s->IsString()) throw std::runtime_error("text token is not text");
        return s->AsString();
    }
    if (const auto* t = token.Find("t")) {
        if (!t->IsString()) throw std::runtime_error("date-time token is not text");
        const auto parsed = ParseGeneral(t->AsString());
        if (!parsed) {
            Logger::LogWarning("Failed converting " + t->AsString() + " to DateTime");
            throw Failed{};
        }
        return *parsed;
    }
    return Other{token.Dump()};
}

std::int64_t IntegerOr(const base::Json& object, std::string_view key, std::int64_t fallback) {
    const auto* member = object.Find(key);
    return member && member->IsInt() ? member->AsInt() : fallback;
}

std::int64_t ParseCount(const base::Json& element, std::string_view key, std::string_view fallback) {
    const auto* member = element.Find(key);
    const std::string text = member && member->IsString() ? member->AsString() : std::string(fallback);
    const auto parsed = base::ParseInt64(text);
    if (!parsed) throw std::runtime_error("Input string was not in a correct format: " + text);
    return *parsed;
}

}  // namespace

bool ExecutionRepeatTriggerCondition::CanExecute() const {
    const std::int64_t count = getCurrentExecutionCount();
    if (count == 0) return false;
    if (executionLimit >= 0 && count > executionLimit) return false;
    return executionsRepeatInterval != 0 && count % executionsRepeatInterval == 0;
}

EventTrigger::EventTrigger(VDLBase* v, std::int32_t i, const base::Json& rule, ExecutionCountManager& counts)
    : vdl(v), index(i), executionCountManager(counts) {
    if (!rule.IsObject()) throw std::runtime_error("a trigger is not an object");
    if (const auto* name = rule.Find("eventName"); name && name->IsString()) eventName = name->AsString();
    response = base::Json::MakeObject();
    if (const auto* r = rule.Find("response")) response = r->IsObject() ? *r : base::Json();
    priority = IntegerOr(rule, "priority", 0);
    limit = IntegerOr(rule, "limit", -1);
    if (const auto* c = rule.Find("condition")) {
        if (!c->IsArray()) throw std::runtime_error("a trigger's condition is not a list");
        for (const auto& token : c->Items()) condition.push_back(token.IsObject() ? token : base::Json());
    }
    campaignId = IntegerOr(rule, "campaignID", -1);
    variantId = IntegerOr(rule, "variantID", -1);
    if (const auto* params = response.Find("eventParams"); params && params->IsObject()) {
        if (const auto* n = params->Find("responseEngagementName"); n && n->IsString()) campaignName = n->AsString();
        if (const auto* n = params->Find("responseVariantName"); n && n->IsString()) variantName = n->AsString();
    }
    const auto* config = rule.Find("campaignExecutionConfig");
    if (config == nullptr || !config->IsObject()) return;
    campaignTriggerConditions = TriggerConditionParser(*config, variantId).parseConditions(counts);
}

std::vector<std::unique_ptr<TriggerCondition>> TriggerConditionParser::parseConditions(ExecutionCountManager& counts) const {
    std::vector<std::unique_ptr<TriggerCondition>> conditions;
    const auto* show = campaignLimitsConfig.Find("showConditions");
    if (show == nullptr) return conditions;
    if (!show->IsArray()) throw std::runtime_error("showConditions is not a list");
    for (const auto& element : show->Items()) {
        if (!element.IsObject()) continue;
        if (element.Contains("executionsRequiredCount")) {
            conditions.push_back(std::make_unique<ExecutionCountTriggerCondition>(
                ParseCount(element, "executionsRequiredCount", "0"), variantId, counts));
        } else if (element.Contains("executionsRepeat")) {
            auto repeat = std::make_unique<ExecutionRepeatTriggerCondition>(ParseCount(element, "executionsRepeat", "1"),
                                                                             variantId, counts);
            if (element.Contains("executionsRepeatLimit"))
                repeat->setExecutionLimit(ParseCount(element, "executionsRepeatLimit", "-1"));
            conditions.push_back(std::move(repeat));
        }
    }
    return conditions;
}

bool EventTrigger::CompareTo(const EventTrigger& other) const {
    if (priority != other.priority) return priority > other.priority;
    return index < other.index;
}

std::string EventTrigger::GetAction() const {
    const auto* image = response.Find("image");
    if (image == nullptr) return "gameParameters";
    if (!image->IsObject()) throw std::runtime_error("a response's image is not an object");
    return image->Size() > 0 ? "imageMessage" : "gameParameters";
}

bool EventTrigger::EvaluateCondition(const std::vector<base::Json>& tokens, const Map& parameters) {
    std::vector<Operand> stack;
    try {
        for (const auto& token : tokens) {
            bool isOperator = false;
            std::string op;
            Operand value = ReadToken(token, parameters, isOperator, op);
            if (!isOperator) {
                stack.push_back(std::move(value));
                continue;
            }
            if (stack.size() < 2) throw std::runtime_error("Stack empty.");
            const Operand right = std::move(stack.back());
            stack.pop_back();
            const Operand left = std::move(stack.back());
            stack.pop_back();
            stack.emplace_back(Operate(op, left, right));
        }
    } catch (const Failed&) {
        return false;
    }
    if (stack.empty()) return true;
    const auto* top = std::get_if<bool>(&stack.back());
    return top != nullptr && *top;
}

bool EventTrigger::Evaluate(const GameEventBase& gameEvent) {
    if (gameEvent.Name() != eventName) return false;
    if (!EvaluateCondition(condition, *gameEvent.Parameters().AsDictionary())) return false;
    bool allowed = campaignTriggerConditions.empty();
    executionCountManager.incrementExecutionCount(variantId);
    for (const auto& c : campaignTriggerConditions) allowed = c->CanExecute() || allowed;
    if (!allowed) return false;
    if (limit != -1 && runs >= limit) return false;
    ++runs;
    if (vdl != nullptr) {
        GameEventVDL fired("vdlEventTriggeredAction");
        fired.AddParam("vdlEventTriggeredCampaignID", Value(campaignId))
            .AddParam("vdlEventTriggeredCampaignPriority", Value(priority))
            .AddParam("vdlEventTriggeredVariantID", Value(variantId))
            .AddParam("vdlEventTriggeredActionType", Value(GetAction()))
            .AddParam("vdlEventTriggeredSessionCount", Value(runs));
        if (campaignName) fired.AddParam("vdlEventTriggeredCampaignName", Value(*campaignName));
        if (variantName) fired.AddParam("vdlEventTriggeredVariantName", Value(*variantName));
        vdl->RecordEvent(fired);
    }
    return true;
}

ActionStore::ActionStore(std::string folder) : location(std::move(folder)) {
    if (!location.empty() && location.back() != '/') location += '/';
    InitSalt();
    const std::lock_guard lock(ActionLock());
    if (!Files().IsDirectory(location)) Files().CreateDirectories(location);
}

void ActionStore::InitSalt() {
    constexpr std::string_view key = "VDLSDK_ACTIONS_SALT";
    const bool zero = std::all_of(salt.begin(), salt.end(), [](std::uint8_t b) { return b == 0; });
    if (engine::Prefs::HasKey(key)) {
        if (!zero) return;
        const auto decoded = base::Base64Decode(engine::Prefs::GetString(key));
        if (decoded && decoded->size() == salt.size()) std::copy(decoded->begin(), decoded->end(), salt.begin());
        return;
    }
    const auto bytes = base::SecureRandomBytes(salt.size());
    if (!bytes) return;
    std::copy(bytes->begin(), bytes->end(), salt.begin());
    engine::Prefs::SetString(key, base::Base64Encode(salt));
}

std::string ActionStore::PathFor(const EventTrigger& rule) const { return location + std::to_string(rule.GetCampaignId()); }

namespace {
std::string Digest(const base::Json& action, const std::array<std::uint8_t, 32>& salt) {
    std::string bytes = ToJson(FromJson(action));
    bytes.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    return base::Base64Encode(base::Sha256(bytes));
}
}  // namespace

void ActionStore::Put(const EventTrigger& rule, const base::Json& action) {
    InitSalt();
    try {
        auto stored = base::Json::MakeObject();
        stored.Set("contents", action);
        stored.Set("hash", Digest(action, salt));
        const std::lock_guard lock(ActionLock());
        Files().WriteFileAtomic(PathFor(rule), ToJson(FromJson(stored)));
    } catch (const std::exception& error) {
        Logger::LogWarning("Unable to serialise action " + action.Dump() + " due to " + error.what());
    }
}

std::optional<base::Json> ActionStore::Get(const EventTrigger& rule) {
    const std::lock_guard lock(ActionLock());
    const auto text = Files().ReadFile(PathFor(rule));
    if (!text) return std::nullopt;
    const auto parsed = base::Json::Parse(*text);
    const auto* contents = parsed ? parsed->Find("contents") : nullptr;
    const auto* hash = parsed ? parsed->Find("hash") : nullptr;
    if (!contents || !contents->IsObject() || !hash || !hash->IsString()) {
        Logger::LogWarning("Unable to deserialise action " + *text + " due to a missing or malformed member");
        return std::nullopt;
    }
    if (Digest(*contents, salt) != hash->AsString()) {
        Logger::LogWarning("Mismatched hash for action " + *text);
        Files().Remove(PathFor(rule));
        return std::nullopt;
    }
    return *contents;
}

void ActionStore::Remove(const EventTrigger& rule) {
    const std::lock_guard lock(ActionLock());
    Files().Remove(PathFor(rule));
}

void ActionStore::Clear() {
    const std::lock_guard lock(ActionLock());
    for (const auto& name : Files().List(location)) Files().Remove(location + name);
    salt.fill(0);
    engine::Prefs::DeleteKey("VDLSDK_ACTIONS_SALT");
}

bool GameParametersHandler::Handle(EventTrigger& rule, ActionStore* store) {
    if (rule.GetAction() != Type()) return false;
    if (store) {
        if (const auto persistent = store->Get(rule)) {
            store->Remove(rule);
            if (callback) callback(*FromJson(*persistent).Get<MapPtr>());
            return true;
        }
    }
    const auto* parameters = rule.GetResponse().Find("parameters");
    if (parameters && !parameters->IsObject()) throw std::runtime_error("a response's parameters are not an object");
    if (callback) callback(parameters ? *FromJson(*parameters).Get<MapPtr>() : NewMap());
    return true;
}

EventAction::EventAction(const GameEventBase& gameEvent, TriggerList t, std::shared_ptr<ActionStore> s,
                         const Settings* settings_)
    : evnt(gameEvent), triggers(std::move(t)), settings(settings_), store(std::move(s)) {}

EventAction EventAction::CreateEmpty(const GameEventBase& gameEvent) { return EventAction(gameEvent, {}, nullptr, nullptr); }

EventAction& EventAction::Add(std::shared_ptr<EventActionHandler> handler) {
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(std::move(handler));
    return *this;
}

void EventAction::Run() {
    auto offered = handlers;
    if (settings && settings->DefaultGameParameterHandler) offered.push_back(settings->DefaultGameParameterHandler);
    bool imageShown = false;
    for (const auto& rule : triggers) {
        // A rule of the wrong shape came from the configuration: it is passed over, and the event
        // and every other rule go on as if it were not there.
        try {
            if (!rule->Evaluate(evnt)) continue;
            for (const auto& handler : offered) {
                if (imageShown && rule->GetAction() == "imageMessage") break;
                if (!handler->Handle(*rule, store.get())) continue;
                if (!settings || !settings->MultipleActionsForEventTriggerEnabled) return;
                if (!settings->MultipleActionsForImageMessagesEnabled && rule->GetAction() == "imageMessage") {
                    imageShown = true;
                }
                break;
            }
        } catch (const std::exception& error) {
            Logger::LogWarning("Skipping the malformed rule of campaign " + std::to_string(rule->GetCampaignId()) +
                               " for " + evnt.Name() + ": " + error.what());
        }
    }
}

}  // namespace VexmoorDL
