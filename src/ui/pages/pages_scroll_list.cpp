/*
 * Loads a row of pages into a horizontal scroll rectangle, keeps one focused and moves between
 * them by call, drag or tab. Init starts LoadPages once; when the pages are laid out it raises
 * InitedEvent and goes to the default page, and until then GoToPage refuses. Moves end in the
 * GoToPage that takes an index, which sets the focus flags, shows the page, raises
 * PageFocusedEvent and then jumps or glides. Tabs are built after the list is ready, and their
 * buttons recolour on PageFocusedEvent and call GoToPage when clicked.
 */
#include "ui/pages/pages_scroll_list.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "framework/localisation/localisation_manager.h"

namespace Vexmoor::UI {

namespace {


template <typename T>
T* GetOrAdd(engine::Object& object) {
    T* found = object.GetComponent<T>();
    return found != nullptr ? found : object.AddComponent<T>();
}

}  // namespace

// ---- Page --------------------------------------------------------------------------------------

void Page::Describe(engine::TypeBuilder<Page>& b) {
    b.Field("_content", &Page::_content);
    b.Field("_isFocused", &Page::_isFocused);
}

// Raises an event on each call, even when the value has not changed; the flag is set first, so
// handlers already read the new one.
void Page::SetIsFocused(bool value) {
    _isFocused = value;
    if (value) {
        PageFocusedEvent.Raise(*this);
    } else {
        PageUnFocusedEvent.Raise(*this);
    }
}

void Page::Show(const std::any& data) {
    if (IsDestroyed()) return;
    if (engine::IsDeveloperBuildOrEditor()) base::Log::Info("Page: Show : {}", UniqueID());
    GetObject().SetActive(true);
    if (Content* content = _content.Get()) content->Show(data);
    // GoToPage sets the focus before it calls Show, and this test keeps the focus event from being
    // raised twice.
    if (!_isFocused) SetIsFocused(true);
}

void Page::Hide() {
    GetObject().SetActive(false);
    SetIsFocused(false);
}

// ---- PagesScrollList ---------------------------------------------------------------------------

void PagesScrollList::Describe(engine::TypeBuilder<PagesScrollList>& b) {
    b.Field("_debugMode", &PagesScrollList::_debugMode);
    b.Field("_predefinedPages", &PagesScrollList::_predefinedPages);
    b.Field("_defaultPageIndex", &PagesScrollList::_defaultPageIndex);
    b.Field("_elasticSpeed", &PagesScrollList::_elasticSpeed);
}

// Destroyed pages are left out, so a position in this result may differ from the index that
// GoToPage takes.
std::vector<Page*> PagesScrollList::Pages() const {
    std::vector<Page*> pages;
    for (const auto& page : _pages) {
        if (Page* live = page.Get()) pages.push_back(live);
    }
    return pages;
}

void PagesScrollList::OnEnabled() {
    if (!_predefinedPages.empty()) Init(_predefinedPages);
}

void PagesScrollList::Init(std::vector<std::string> pagesIDList) {
    // Loading happens once per list; a second request would add a second row of the same pages.
    if (loadingStarted) return;
    loadingStarted = true;
    StartRoutine(LoadPages(std::move(pagesIDList)));
}

// Takes the ids by value because the routine outlives the call that started it. Pages load one at
// a time, which keeps them in the order of the ids.
engine::Routine PagesScrollList::LoadPages(std::vector<std::string> ids) {
    if (isInited) {
        const engine::NextFrame next;
        co_await next;
        co_return;
    }
    if (engine::RectTransform* own = RectT()) engine::LayoutPass::LayOutNow(*own);
    _pagesCount = static_cast<int>(ids.size());
    _pageScrollWidth = _pagesCount > 1 ? 1.0f / static_cast<float>(_pagesCount - 1) : 0.0f;
    _scrollRect = GetComponent<engine::ScrollRect>();
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) {
        base::Log::Error("PagesScrollList: {} has no scroll rectangle with a content", GetObject().Name());
        co_return;
    }
    PrepareContent(*scroll);
    engine::RectTransform* viewport = scroll->Viewport();
    for (const std::string& id : ids) {
        const std::string address = "Pages/" + id;
        const auto operation = engine::Assets::Current().InstantiateAsync(address, &content->GetObject());
        const engine::WaitFor loaded{operation.get()};
        co_await loaded;
        engine::Object* object = operation->Result();
        Page* page = object != nullptr ? object->GetComponent<Page>() : nullptr;
        if (page == nullptr) {
            base::Log::Warning("PagesScrollList: can't find address {}", address);
            // An object without a Page is given back, or it would take up a cell of the row.
            if (object != nullptr) engine::Assets::Current().ReleaseInstance(object);
            continue;
        }
        object->SetName(id);
        if (viewport != nullptr) {
            object->GetTransform().SetPosition(viewport->Position());
            object->GetTransform().SetLocalEulerAngles(viewport->LocalEulerAngles());
        }
        _pages.emplace_back(page);
    }
    // A list made inside a screen that has just been switched on is measured before its canvas
    // has its size; by now the pages have taken at least a frame to load, and it has.
    if (engine::RectTransform* own = RectT()) engine::LayoutPass::LayOutNow(*own);
    PrepareContent(*scroll);
    GetOrAdd<engine::ContentSizeFitter>(content->GetObject())
        ->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    engine::LayoutPass::LayOutNow(*content);
    // The content holds only the pages that loaded, so positions are spaced by those.
    const int loaded = static_cast<int>(_pages.size());
    // Five loaded pages give 0.25, so they sit at 0, 0.25, 0.5, 0.75 and 1; a single page gives 0.
    _pageScrollWidth = loaded > 1 ? 1.0f / static_cast<float>(loaded - 1) : 0.0f;
    // Set before the event, so that a handler may already call GoToPage.
    isInited = true;
    InitedEvent.Raise(Pages());
    // Has to stay last: GoToPage stops the list's routines, and this code runs as one of them.
    GoToPage(_defaultPageIndex, false);
}

// Lays the pages out in one row of cells as large as the viewport. It runs before loading and
// again after it, so components are added only where absent. The caller must have checked that the
// content exists.
void PagesScrollList::PrepareContent(engine::ScrollRect& scroll) {
    engine::RectTransform* viewport = scroll.Viewport();
    engine::RectTransform* content = scroll.Content();
    const base::Vec2 cell = viewport ? viewport->Rect().Size() : base::Vec2{};
    auto* grid = GetOrAdd<engine::GridLayoutGroup>(content->GetObject());
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    grid->SetCellSize(cell);
    if (viewport != nullptr && viewport->GetObject().GetComponent<engine::RectClip>() == nullptr) {
        viewport->GetObject().AddComponent<engine::RectClip>();
    }
}

bool PagesScrollList::DebugLogging() const { return _debugMode && engine::IsDeveloperBuildOrEditor(); }

// The search does not stop at the first match, so of two pages with the same ID the later one
// wins. An unknown ID leaves focus and position as they are.
void PagesScrollList::GoToPage(const std::string& pageID, bool scrollAnimation, const std::any& data) {
    if (!isInited) {
        base::Log::Error("PagesScrollList can't go to page before init completed! ");
        return;
    }
    int found = -1;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i] && _pages[i]->UniqueID() == pageID) found = static_cast<int>(i);
    }
    if (found < 0) {
        base::Log::Error("PagesScrollList : can't find page with ID name {}", pageID);
        return;
    }
    GoToPage(found, scrollAnimation, data);
}

void PagesScrollList::GoToPage(int pageIndex, bool scrollAnimation, const std::any& data) {
    if (!isInited) {
        base::Log::Error("PagesScrollList can't go to page before init completed! ");
        return;
    }
    if (DebugLogging()) base::Log::Info("PagesScrollList : {} : GoToPage = {}", GetObject().Name(), pageIndex);
    if (_pages.empty()) return;  // nothing loaded: no page can take the focus
    // With 4 pages, index 7 becomes 3 and -2 becomes 0. The empty list has to be ruled out first,
    // as clamping needs an upper bound not below the lower.
    const int index = std::clamp(pageIndex, 0, static_cast<int>(_pages.size()) - 1);
    // Live pages get their flags before the list raises its event, so that a tab handling the
    // event reads the final state of its page.
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (Page* page = _pages[i].Get()) page->SetIsFocused(static_cast<int>(i) == index);
    }
    Page* focused = _pages[static_cast<std::size_t>(index)].Get();
    if (focused != nullptr) {
        focused->Show(data);
        _focusedPage = focused;
        PageFocusedEvent.Raise(*focused);
    }
    // Ends a glide still running, which would otherwise keep pulling towards its old target.
    StopAllRoutines();
    const float target = _pageScrollWidth * static_cast<float>(index);
    if (scrollAnimation) {
        StartRoutine(Glide(target));
    } else if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(target);
    }
}

// Moves by a share of the remaining distance each frame, so it slows down on the way; the minimum
// step keeps the end from taking ever longer to reach. From 0 to 0.5, with `_elasticSpeed` 10,
// frames of 0.02 and distances above the minimum step, the first move is 0.1 and the next 0.08.
engine::Routine PagesScrollList::Glide(float target) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!isInited || scroll == nullptr) co_return;
    const float minStep = MIN_SPEED / static_cast<float>(std::max(_pagesCount, 1));
    while (_scrollRect) {
        const engine::EndOfFrame endOfFrame;
        co_await endOfFrame;
        if (!_scrollRect) co_return;
        const float p = _scrollRect->HorizontalNormalizedPosition();
        const float d = target - p;
        if (std::abs(d) < 1e-5f) co_return;
        const float step = d > 0 ? std::max(minStep, d) : std::min(-minStep, d);
        const float increment = step * _elasticSpeed * static_cast<float>(engine::Time::UnscaledDeltaTime());
        // Jumps to the target once a move would cover more than half the rest: with 0.02 left, a
        // move of 0.012 is enough. This also rules out overshooting.
        if (2 * std::abs(increment) > std::abs(d)) {
            _scrollRect->SetHorizontalNormalizedPosition(target);
            co_return;
        }
        _scrollRect->SetHorizontalNormalizedPosition(p + increment);
    }
}

// Stops a glide so that it does not work against the drag, and notes the position from which
// OnEndDrag tells the direction.
void PagesScrollList::OnBeginDrag(engine::PointerEventData&) {
    if (!isInited || !_scrollRect) return;
    StopAllRoutines();
    _lastScrollXPosition = _scrollRect->HorizontalNormalizedPosition();
}

void PagesScrollList::OnEndDrag(engine::PointerEventData&) {
    if (!isInited || !_scrollRect) return;
    const float p = _scrollRect->HorizontalNormalizedPosition();
    const float w = _pageScrollWidth;
    // With one page there is no neighbour to snap to, and the width is 0.
    if (w <= 0) {
        GoToPage(0, true);
        return;
    }
    // Snaps in the direction of the drag. Going right from page 1 to p / w = 1.4 gives floor(1.4 +
    // SLIDE_OF_PAGE), which would be page 2 for a constant of 0.7 and page 1 for 0.5; going left
    // mirrors this with ceil. A result beyond either end is clamped by GoToPage.
    const float index = p < _lastScrollXPosition ? std::ceil((p - w * SLIDE_OF_PAGE) / w)
                                                 : std::floor((p + w * SLIDE_OF_PAGE) / w);
    GoToPage(static_cast<int>(index), true);
}

// ---- tabs --------------------------------------------------------------------------------------

void PagesScrollTabs::Describe(engine::TypeBuilder<PagesScrollTabs>& b) {
    b.Field("_pagesScrollList", &PagesScrollTabs::_pagesScrollList);
    b.Field("_tabResource", &PagesScrollTabs::_tabResource);
}

void PagesScrollTabs::OnCreated() {
    PagesScrollList* list = _pagesScrollList.Get();
    if (list == nullptr) {
        base::Log::Error("PagesScrollTabs: {} has no list to serve", GetObject().Name());
        return;
    }
    // The list may have finished loading before this object was created; the event would then be
    // missed, so the pages are taken directly.
    if (list->IsInited()) {
        OnScrollInited(list->Pages());
        return;
    }
    list->InitedEvent.Subscribe(this, [this](const std::vector<Page*>& pages) { OnScrollInited(pages); });
}

void PagesScrollTabs::OnScrollInited(const std::vector<Page*>& pages) {
    StartRoutine(BuildTabs({pages.begin(), pages.end()}));
}

// Holds references because a page or the list can be destroyed while a tab loads; both are tested
// again before use. Waiting for each tab in turn requests them in page order.
engine::Routine PagesScrollTabs::BuildTabs(std::vector<engine::Ref<Page>> pages) {
    for (const engine::Ref<Page>& page : pages) {
        const auto operation = engine::Assets::Current().InstantiateAsync(_tabResource, &GetObject());
        const engine::WaitFor loaded{operation.get()};
        co_await loaded;
        engine::Object* tab = operation->Result();
        if (tab == nullptr) {
            base::Log::Warning("PagesScrollList: can't find address {}", _tabResource);
            continue;
        }
        PagesScrollTabButton* button = tab->GetComponent<PagesScrollTabButton>();
        if (button != nullptr && page && _pagesScrollList) button->Init(*page, *_pagesScrollList);
    }
}

void PagesScrollTabButton::Describe(engine::TypeBuilder<PagesScrollTabButton>& b) {
    b.Base<ButtonClickListener>();
    b.Field("_tabHeaderText", &PagesScrollTabButton::_tabHeaderText);
    b.Field("_tabIconLoader", &PagesScrollTabButton::_tabIconLoader);
    b.Field("_defaultColor", &PagesScrollTabButton::_defaultColor);
    b.Field("_focusedColor", &PagesScrollTabButton::_focusedColor);
}

// To be called once for a button, as a second call would subscribe it again.
void PagesScrollTabButton::Init(Page& page, PagesScrollList& pagesScrollList) {
    _page = &page;
    _pagesScrollList = &pagesScrollList;
    pagesScrollList.PageFocusedEvent.Subscribe(this, [this](Page& focused) { OnPageChanged(focused); });
    if (UniversalText* header = _tabHeaderText.Get()) {
        if (auto* texts = ServiceLocator::Get<ILocalisationManager>(true)) header->SetText(texts->GetTranslation(page.UniqueID()));
    }
    if (IconLoader* icon = _tabIconLoader.Get()) icon->LoadAsync(ICONS_PATH + page.UniqueID());
    // The page may have taken the focus before this button subscribed, so the first view is read
    // from the page itself.
    UpdateView(page.IsFocused());
}

// The icon's image is looked for on the loader's first child; while there is no child, the text
// alone is coloured.
void PagesScrollTabButton::UpdateView(bool focused) {
    const base::Color color = focused ? _focusedColor : _defaultColor;
    if (UniversalText* header = _tabHeaderText.Get()) header->SetColor(color);
    IconLoader* icon = _tabIconLoader.Get();
    if (icon == nullptr || icon->GetObject().ChildCount() == 0) return;
    if (auto* image = icon->GetObject().Child(0)->GetComponent<engine::Image>()) image->SetColor(color);
}

// Ignores the page it is given and reads its own, so the button losing the focus and the one
// gaining it both correct their colour here.
void PagesScrollTabButton::OnPageChanged(Page&) {
    if (Page* page = _page.Get()) UpdateView(page->IsFocused());
}

void PagesScrollTabButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    if (_page && _pagesScrollList) _pagesScrollList->GoToPage(_page->UniqueID(), true);
}

}  // namespace Vexmoor::UI
