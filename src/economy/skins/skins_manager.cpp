/*
 * Keeps which skin is active and which are unlocked in each group, and redraws the registered
 * views when that changes. The static operations work on one shared state, while the service
 * object fills it: creation publishes the configuration, then loading attaches the save and
 * preloads assets. Group and skin numbers are positions in the configured lists, so they are
 * checked against those lists before use. Activation runs from a name or pointer to an index, into
 * the save record, and then through the views to the listeners.
 */
#include "economy/skins/skins_manager.h"

#include <algorithm>

#include "base/url.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"

namespace Vexmoor::Skins {
namespace {

/// The manager's process-wide state; it lives in the running application, so a game started
/// again begins with an empty registry and no record.
struct SkinsState {
    std::vector<engine::Ref<IThemeBehaviour>> skinBehaviours;
    SkinsSaveVO saveVO;
    // Shared with the service object and null until its OnCreated has run; lookups then behave as
    // if no group were configured.
    std::shared_ptr<SkinsManagerConfig> config;
    bool isCanChangeTheme = false;
    base::Event<> skinUnlockedEvent;
    base::Event<> skinActivatedEvent;
    SkinsState() { skinBehaviours.reserve(10); }
};

SkinsState& State() { return engine::Application::Current().State<SkinsState>(); }

SkinsGroup* FindConfigGroup(std::int32_t groupID) {
    const auto& config = State().config;
    // Negative numbers are refused before the cast to an unsigned index, where -1 would become a
    // huge position.
    if (!config || groupID < 0 || groupID >= static_cast<std::int32_t>(config->_groups.size())) return nullptr;
    return &config->_groups[static_cast<std::size_t>(groupID)];
}

/// The skin that the group's saved index names; the first skin when that one no longer exists.
Theme* ActiveSkinOf(SkinsGroup& group, std::int32_t groupID) {
    if (group.Skins.empty()) return nullptr;
    const std::int32_t index = State().saveVO.GetGroup(groupID).ActiveSkinIndex;
    // With three skins and a saved index of 5, `known` is false and skin 0 is returned. The saved
    // 5 is left as it is.
    const bool known = index >= 0 && index < static_cast<std::int32_t>(group.Skins.size());
    return &group.Skins[known ? static_cast<std::size_t>(index) : 0];
}

// Compares addresses, not names, so the skin must be the configured object itself. A copy, a null
// or a skin of another group gives -1, which the index overload of SetActiveSkin ignores.
std::int32_t IndexOf(const SkinsGroup& group, const Theme* skin) {
    for (std::size_t i = 0; i < group.Skins.size(); ++i) {
        if (&group.Skins[i] == skin) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Takes the first of several skins with the same name, whereas GetSkinByID takes the last.
Theme* FirstSkinNamed(SkinsGroup& group, const std::string& name) {
    const auto found = std::find_if(group.Skins.begin(), group.Skins.end(), [&](const Theme& t) { return t.name == name; });
    return found == group.Skins.end() ? nullptr : &*found;
}

/// The record inside its stored entry: the entry holds the record's escaped text under its key,
/// or, in the oldest saves, the record itself.
std::optional<base::Json> RecordOf(const base::Json& entry, const std::string& key) {
    // A record found directly in the entry is the old form; the newer form has only text under the
    // key, which must be unescaped before it is parsed.
    if (entry.Find("unlocked_themes") != nullptr) return entry;
    const base::Json* text = entry.Find(key);
    if (text == nullptr || !text->IsString()) return std::nullopt;
    return base::Json::Parse(base::UrlUnescape(text->AsString()));
}


/// Shows every registered view again, then tells the listeners; views registered during the pass
/// are shown too.
void NotifyAll() {
    auto& views = State().skinBehaviours;
    // Views destroyed without unregistering read as none; they are dropped here, never mid-pass.
    std::erase_if(views, [](const auto& view) { return view.Get() == nullptr; });
    // Goes by index and reads the size anew each turn, because a view registered during the pass
    // may make the vector reallocate, which would invalidate iterators.
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (IThemeBehaviour* view = views[i].Get()) view->NotifyThemeChanged();
    }
    State().skinActivatedEvent.Raise();
}

}  // namespace

base::Event<>& SkinsManager::SkinUnlockedEvent() { return State().skinUnlockedEvent; }
base::Event<>& SkinsManager::SkinActivatedEvent() { return State().skinActivatedEvent; }
bool SkinsManager::Enabled() { return State().config && State().config->themesEnabled; }
bool SkinsManager::Debug_UnlockAllThemes() {
    return State().config && State().config->debugUnlockAllThemes && engine::IsDeveloperBuildOrEditor();
}
bool SkinsManager::IsCanChangeTheme() { return State().isCanChangeTheme; }
const SkinsSaveVO& SkinsManager::SaveRecord() { return State().saveVO; }

// Nothing filters duplicates: a view registered twice is notified twice per change and needs two
// UnRegister calls, as each removes one entry.
void SkinsManager::Register(IThemeBehaviour& view) { State().skinBehaviours.emplace_back(&view); }

void SkinsManager::UnRegister(IThemeBehaviour& view) {
    auto& views = State().skinBehaviours;
    const auto found = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.Get() == &view; });
    if (found != views.end()) views.erase(found);
}

const std::vector<Theme>& SkinsManager::Skins(std::int32_t groupID) {
    static const std::vector<Theme> none;
    const SkinsGroup* group = FindConfigGroup(groupID);
    return group ? group->Skins : none;
}

void SkinsManager::SetActiveSkin(std::int32_t skinIndex, std::int32_t groupID) {
    SkinsGroup* group = FindConfigGroup(groupID);
    // A skin the group does not hold is never written into the save.
    if (group == nullptr || skinIndex < 0 || skinIndex >= static_cast<std::int32_t>(group->Skins.size())) return;
    // No save request: the index reaches the document with the next write of any record.
    State().saveVO.GetGroup(groupID).ActiveSkinIndex = skinIndex;
    NotifyAll();
}

void SkinsManager::SetActiveSkin(const Theme* skin, std::int32_t groupID) {
    const SkinsGroup* group = FindConfigGroup(groupID);
    if (group != nullptr) SetActiveSkin(IndexOf(*group, skin), groupID);
}

// Ids and themeItems are parallel lists: the position of the id in the group is the position of
// its item in the skin. Both outputs are nulled first, so they never keep a caller's old values on
// failure.
bool SkinsManager::GetSkinItem(const std::string& id, std::int32_t groupID, ThemeItem*& item, const ItemId*& itemId) {
    item = nullptr;
    itemId = nullptr;
    SkinsGroup* group = FindConfigGroup(groupID);
    if (group == nullptr) return false;
    Theme* skin = ActiveSkinOf(*group, groupID);
    if (skin == nullptr) return false;
    for (std::size_t i = 0; i < group->Ids.size(); ++i) {
        if (group->Ids[i].id != id) continue;
        // A skin may have fewer items than the group has ids. An id at position 4 in a skin with
        // four items has no item, and the lookup fails.
        if (i >= skin->themeItems.size()) return false;
        item = &skin->themeItems[i];
        itemId = &group->Ids[i];
        return true;
    }
    return false;
}

ThemeItem* SkinsManager::GetSkinItem(const std::string& id, std::int32_t groupID, const std::string& skinName) {
    Theme* skin = GetSkinByID(skinName, groupID);
    if (skin == nullptr) return nullptr;
    // GetSkinByID found a skin, so the group exists and the pointer is not null here.
    const SkinsGroup& group = *FindConfigGroup(groupID);
    // The decrement in the condition lets an unsigned index run down to 0: three ids are tried as
    // 2, 1, 0. With duplicate ids the last one wins, while the lookup in the active skin takes the
    // first.
    for (std::size_t i = group.Ids.size(); i-- > 0;) {
        if (group.Ids[i].id == id) return i < skin->themeItems.size() ? &skin->themeItems[i] : nullptr;
    }
    return nullptr;
}

Theme* SkinsManager::GetSkinByID(const std::string& skinName, std::int32_t groupID) {
    SkinsGroup* group = FindConfigGroup(groupID);
    if (group == nullptr) return nullptr;
    for (auto skin = group->Skins.rbegin(); skin != group->Skins.rend(); ++skin) {
        if (skin->name == skinName) return &*skin;
    }
    return nullptr;
}

// A skin is locked only if its configuration says so and the save does not list its name as
// unlocked. The developer switch overrides both, and a null skin reports not locked, which is also
// what the name overload gives for an unknown name.
bool SkinsManager::IsSkinLocked(const Theme* skin, std::int32_t groupID) {
    if (Debug_UnlockAllThemes()) return false;
    if (skin == nullptr || !skin->isLocked) return false;
    const SkinGroupVO* saved = FindConfigGroup(groupID) ? &State().saveVO.GetGroup(groupID) : State().saveVO.FindGroup(groupID);
    return saved == nullptr || !saved->IsUnlocked(skin->name);
}

bool SkinsManager::IsSkinLocked(const std::string& skinName, std::int32_t groupID) {
    SkinsGroup* group = FindConfigGroup(groupID);
    return IsSkinLocked(group ? FirstSkinNamed(*group, skinName) : nullptr, groupID);
}

// The name goes into the record before the save is requested, so that the save includes it, and
// listeners are told last. Without a save service the unlock still holds in memory. The active
// skin does not change.
void SkinsManager::UnlockSkin(const Theme* skin, std::int32_t groupID) {
    if (skin == nullptr || FindConfigGroup(groupID) == nullptr) return;
    State().saveVO.GetGroup(groupID).UnlockSkin(skin->name);
    if (auto* saves = ServiceLocator::Get<Saves::ISaveService>(true)) saves->Save(false);
    State().skinUnlockedEvent.Raise();
}

void SkinsManager::UnlockSkin(std::int32_t skinIndex, std::int32_t groupID) {
    const auto& skins = Skins(groupID);
    if (skinIndex < 0 || skinIndex >= static_cast<std::int32_t>(skins.size())) return;
    UnlockSkin(&skins[static_cast<std::size_t>(skinIndex)], groupID);
}

void SkinsManager::Describe(engine::TypeBuilder<SkinsManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Field("_isEnabled", &SkinsManager::_isEnabled);
}

void SkinsManager::OnCreated() {
    State().isCanChangeTheme = _isEnabled;
    // This record never takes remote values, so only the shipped one is read.
    FindConfigAsset();
    if (_serviceConfig) _serviceConfig->RemoteVarID.clear();
    // From here on the static operations see the configuration. The cast is unchecked and relies
    // on ConfigType naming SkinsManagerConfig.
    State().config = std::static_pointer_cast<SkinsManagerConfig>(_serviceConfig);
}

// The two steps run independently. Only preloading reports the service as loaded, so the save may
// still be pending at that moment.
void SkinsManager::Load() {
    RegisterSave();
    StartPreloading();
}

void SkinsManager::RegisterSave() {
    _saveManager = ServiceLocator::Get<Saves::ISaveService>(true);
    if (!_saveManager || !_saveManager->IsLoaded()) {
        // Tries again later until a save service exists and has finished loading; registering the
        // record waits for both.
        Invoke(0.1, [this] { RegisterSave(); });
        return;
    }
    _saveManager->RegisterAndLoad(SaveId(), State().saveVO);
    LoadSave();
}

// Carries an older flat list of unlocked names over into group 0, then redraws the views. For
// example, a list holding "A" and "B" unlocks both in group 0; entries that are not strings are
// passed over. A missing or unreadable list skips this step only.
void SkinsManager::LoadSave() {
    auto* saves = _saveManager.Get();
    if (saves == nullptr) return;
    const auto stored = saves->LoadSave(SaveId());
    const std::optional<base::Json> record = stored ? RecordOf(*stored, SaveId()) : std::nullopt;
    const base::Json* older = record ? record->Find("unlocked_themes") : nullptr;
    if (older != nullptr && older->IsArray()) {
        SkinGroupVO& first = State().saveVO.GetGroup(0);
        for (const base::Json& name : older->Items()) {
            if (name.IsString()) first.UnlockSkin(name.AsString());
        }
    }
    // Entries of groups the authors removed stay in the save untouched.
    const std::size_t count = State().saveVO.Groups.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (FindConfigGroup(State().saveVO.Groups[i].GroupIndex) != nullptr) NotifyAll();
    }
}

void SkinsManager::StartPreloading() {
    // Holds pointers into the configuration's item lists, so those lists must not be resized until
    // the preload routine has finished.
    std::vector<std::pair<ThemeItem*, SkinType>> items;
    if (State().config) {
        for (SkinsGroup& group : State().config->_groups) {
            for (Theme& skin : group.Skins) {
                for (std::size_t i = 0; i < skin.themeItems.size(); ++i) {
                    ThemeItem& item = skin.themeItems[i];
                    item.PreloadAsset = {};
                    // The asset kind comes from the id at the same position. An item beyond the
                    // last id has no kind and is not preloaded, though its earlier asset has been
                    // cleared.
                    if (item.preload && i < group.Ids.size()) items.emplace_back(&item, group.Ids[i].skinType);
                }
            }
        }
    }
    if (items.empty()) {
        ServiceLoadingComplete();
        return;
    }
    StartRoutine(PreloadRoutine(std::move(items)));
}

engine::Routine SkinsManager::PreloadRoutine(std::vector<std::pair<ThemeItem*, SkinType>> items) {
    engine::Assets& assets = engine::Assets::Current();
    // Loads one item after another, not in parallel. The kind selects the typed load; a kind with
    // no branch here leaves the item without a preloaded asset.
    for (auto& [item, kind] : items) {
        std::shared_ptr<engine::AssetLoadOperation> load;
        if (kind == SkinType::Image) load = assets.LoadAsync<engine::Sprite>(item->ResourcePath);
        if (kind == SkinType::Font) load = assets.LoadAsync<engine::Font>(item->ResourcePath);
        if (kind == SkinType::Material) load = assets.LoadAsync<engine::Material>(item->ResourcePath);
        if (load) {
            co_await engine::WaitFor{load.get()};
            // Only a load that gave a result is stored, so after a failure PreloadAsset stays
            // empty and the loop continues.
            if (auto sprite = load->Result<engine::Sprite>()) item->PreloadAsset = sprite;
            if (auto font = load->Result<engine::Font>()) item->PreloadAsset = font;
            if (auto material = load->Result<engine::Material>()) item->PreloadAsset = material;
        } else if (kind == SkinType::Template) {
            if (engine::Object* prototype = assets.LoadTemplate(item->ResourcePath)) {
                item->PreloadAsset = engine::Ref<engine::Object>(prototype);
            }
            // Templates come from a call that is not awaited, so a frame is let through after each
            // one to spread the work.
            co_await engine::NextFrame{};
        }
    }
    co_await engine::NextFrame{};
    ServiceLoadingComplete();
}

void SkinsManager::SetActiveSkin(const std::string& skinName, std::int32_t groupID) {
    SkinsGroup* group = FindConfigGroup(groupID);
    if (group != nullptr) SetActiveSkin(FirstSkinNamed(*group, skinName), groupID);
}

// Returns the saved number unchecked, unlike GetActiveSkin. With 7 saved and three skins
// configured, this gives 7 while GetActiveSkin gives the first skin. A group that is neither
// configured nor saved gives 0.
std::int32_t SkinsManager::GetActiveSkinIndex(std::int32_t groupID) {
    if (FindConfigGroup(groupID) == nullptr) {
        const SkinGroupVO* saved = State().saveVO.FindGroup(groupID);
        return saved ? saved->ActiveSkinIndex : 0;
    }
    return State().saveVO.GetGroup(groupID).ActiveSkinIndex;
}

const Theme* SkinsManager::GetActiveSkin(std::int32_t groupID) {
    SkinsGroup* group = FindConfigGroup(groupID);
    return group ? ActiveSkinOf(*group, groupID) : nullptr;
}

ThemeItem* SkinsManager::GetSkinItem(const std::string& id, std::int32_t groupID) {
    ThemeItem* item = nullptr;
    const ItemId* itemId = nullptr;
    GetSkinItem(id, groupID, item, itemId);
    // The result needs no test, because the called overload leaves `item` null when it fails.
    return item;
}

bool SkinsManager::IsSkinLocked(std::int32_t skinIndex, std::int32_t groupID) {
    const auto& skins = Skins(groupID);
    // An index outside the group reports not locked, in line with the null case of the pointer
    // overload.
    if (skinIndex < 0 || skinIndex >= static_cast<std::int32_t>(skins.size())) return false;
    return IsSkinLocked(&skins[static_cast<std::size_t>(skinIndex)], groupID);
}

void SkinsManager::UnlockSkin(const std::string& skinName, std::int32_t groupID) {
    SkinsGroup* group = FindConfigGroup(groupID);
    // An unknown name becomes null, which the pointer overload ignores, so nothing is saved and no
    // event is raised.
    if (group != nullptr) UnlockSkin(FirstSkinNamed(*group, skinName), groupID);
}

void ButtonSkinSwitch::Describe(engine::TypeBuilder<ButtonSkinSwitch>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("skinId", &ButtonSkinSwitch::skinId);
}

void ButtonSkinSwitch::OnButtonClick() {
    // Without a registered manager the click does nothing, and a skin the group does not hold is
    // dropped inside SetActiveSkin.
    if (auto* skins = ServiceLocator::Get<SkinsManager>()) skins->SetActiveSkin(skinId.id, skinId.groupID);
}

}  // namespace Vexmoor::Skins
