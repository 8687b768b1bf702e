#pragma once

#include <any>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/content.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI {

/// One full-width page of a paged list; its object's name is its id.
class Page : public engine::Component {
public:
    base::Event<Page&> PageFocusedEvent;
    base::Event<Page&> PageUnFocusedEvent;

    bool IsFocused() const { return _isFocused; }
    /// Raises the focused or unfocused event even when the value does not change.
    void SetIsFocused(bool value);
    const std::string& UniqueID() const { return GetObject().Name(); }

    virtual void Show(const std::any& data);
    void Hide();

    static void Describe(engine::TypeBuilder<Page>& b);

private:
    engine::Ref<Content> _content;
    bool _isFocused = false;
};

/// A horizontal list of full-width pages loaded by id from "Pages/", swiped through with snapping
/// to the nearest page and an elastic glide to the page asked for. It sits on the object of the
/// scroll rectangle whose content holds the pages side by side. The glide runs on real time, so it
/// moves while a popup has frozen the game.
class PagesScrollList : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    static constexpr float MIN_SPEED = 0.2f;
    static constexpr float SLIDE_OF_PAGE = 0.85f;

    base::Event<const std::vector<Page*>&> InitedEvent;
    base::Event<Page&> PageFocusedEvent;

    bool IsInited() const { return isInited; }
    std::vector<Page*> Pages() const;
    Page* FocusedPage() const { return _focusedPage.Get(); }
    /// Normalised horizontal scroll distance between two neighbouring pages; 0 with fewer than two.
    float PageScrollWidth() const { return _pageScrollWidth; }

    /// Loads the pages of those ids, once per list.
    void Init(std::vector<std::string> pagesIDList);
    void GoToPage(const std::string& pageID, bool scrollAnimation, const std::any& data = {});
    /// The index is clamped to the pages that loaded.
    void GoToPage(int pageIndex, bool scrollAnimation, const std::any& data = {});

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnEnabled() override;
    static void Describe(engine::TypeBuilder<PagesScrollList>& b);

private:
    engine::Routine LoadPages(std::vector<std::string> ids);
    engine::Routine Glide(float target);
    void PrepareContent(engine::ScrollRect& scroll);
    bool DebugLogging() const;

    bool _debugMode = false;
    std::vector<std::string> _predefinedPages;
    int _defaultPageIndex = 0;
    float _elasticSpeed = 10;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::vector<engine::Ref<Page>> _pages;
    float _pageScrollWidth = 0;
    int _pagesCount = 0;
    float _lastScrollXPosition = 0;
    engine::Ref<Page> _focusedPage;
    bool isInited = false;
    bool loadingStarted = false;
};

/// The bar of tab buttons of a paged list, one per page, built once the list has loaded.
class PagesScrollTabs : public engine::Component {
public:
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<PagesScrollTabs>& b);

private:
    void OnScrollInited(const std::vector<Page*>& pages);
    engine::Routine BuildTabs(std::vector<engine::Ref<Page>> pages);

    engine::Ref<PagesScrollList> _pagesScrollList;
    std::string _tabResource;
};

/// The tab of one page: its title and icon take the focused colour while the page is focused, and
/// a tap goes to the page.
class PagesScrollTabButton : public ButtonClickListener {
public:
    static constexpr const char* ICONS_PATH = "Pages/TabIcons/";

    void Init(Page& page, PagesScrollList& pagesScrollList);
    void UpdateView(bool focused);
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<PagesScrollTabButton>& b);

private:
    void OnPageChanged(Page& focusedPage);

    engine::Ref<UniversalText> _tabHeaderText;
    engine::Ref<IconLoader> _tabIconLoader;
    base::Color _defaultColor = base::Color::White();
    base::Color _focusedColor = base::Color::White();
    engine::Ref<Page> _page;
    engine::Ref<PagesScrollList> _pagesScrollList;
};

}  // namespace Vexmoor::UI
