#include "ui/tutorial/tutorial_tools.h"

#include "framework/services/service_locator.h"

namespace Vexmoor::Tutorial::Cheats {

void SkipTutorialsCheat::OnCreated() { ServiceLocator::ResolveServicesInComponent(*this, true); }

void SkipTutorialsCheat::OnFirstFrame() {
    if (_skipOnStart) Skip();
}

void SkipTutorialsCheat::Skip() {
    if (ITutorialManager* manager = _tutorialManager.Get()) manager->SkipAllTutorials();
}

void SkipTutorialsCheat::Describe(engine::TypeBuilder<SkipTutorialsCheat>& b) {
    b.Inject<ITutorialManager>("_tutorialManager", &SkipTutorialsCheat::_tutorialManager);
    b.Field("_skipOnStart", &SkipTutorialsCheat::_skipOnStart);
    b.Action<&SkipTutorialsCheat::Skip>("Skip");
}

}  // namespace Vexmoor::Tutorial::Cheats

namespace Vexmoor::Tutorial::Scripts {

void LoaderCompleteHelper::OnCreated() {
    _loader = GetComponent<Loader>();
    if (Loader* loader = _loader.Get()) {
        chunkKey = loader->ChunkLoadedEvent.Subscribe(GetLifetime(),
                                                      [this](int loaded, int total) { OnChksLoadComplete(loaded, total); });
        listening = true;
    }
}

void LoaderCompleteHelper::OnChksLoadComplete(int loaded, int total) {
    if (loaded != total) return;
    OnLoadComplete.Run();
    const engine::Ref<engine::Component> self = this;
    InvokeRealtime(1.0, [self] {
        if (engine::Component* done = self.Get()) engine::Object::Destroy(done);
    });
}

void LoaderCompleteHelper::OnDestroyed() {
    if (Loader* loader = _loader.Get(); loader != nullptr && listening) loader->ChunkLoadedEvent.Unsubscribe(chunkKey);
    listening = false;
}

void LoaderCompleteHelper::Describe(engine::TypeBuilder<LoaderCompleteHelper>& b) {
    b.Field("OnLoadComplete", &LoaderCompleteHelper::OnLoadComplete);
}

void TestClicker::OnCreated() {
    if (_graphic.Get() == nullptr) _graphic = GetComponent<engine::Graphic>();
}

void TestClicker::OnFirstFrame() { SetColor(_upColor); }
void TestClicker::OnPointerDown(engine::PointerEventData&) { SetColor(_downColor); }
void TestClicker::OnPointerUp(engine::PointerEventData&) { SetColor(_upColor); }

void TestClicker::SetColor(base::Color color) {
    if (engine::Graphic* graphic = _graphic.Get()) graphic->SetColor(color);
    if (engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(color);
    if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->OwnMaterial().SetColor("color", color);
}

void TestClicker::Describe(engine::TypeBuilder<TestClicker>& b) {
    b.Field("_renderer", &TestClicker::_renderer);
    b.Field("_sprite", &TestClicker::_sprite);
    b.Field("_graphic", &TestClicker::_graphic);
    b.Field("_upColor", &TestClicker::_upColor);
    b.Field("_downColor", &TestClicker::_downColor);
}

}  // namespace Vexmoor::Tutorial::Scripts

namespace Vexmoor::Tutorial {

void TutorialExampleGameController::OnLoaderComplete() {
    _tutorialManager = ServiceLocator::Get<ITutorialManager>(true);
    if (_tutorialManager == nullptr) return;
    _tutorialManager->OnTutorialStepStarted.Subscribe(GetLifetime(), [this](const std::string& tutorialId, const std::string&) {
        if (engine::TextGraphic* label = _label.Get()) label->SetText(tutorialId);
    });
    _tutorialManager->OnTutorialComplete.Subscribe(GetLifetime(),
                                                   [this](const std::string&) { StartUnlessComplete(_secondTutorId); });
    StartUnlessComplete(_firstTutorId);
}

void TutorialExampleGameController::StartUnlessComplete(const std::string& tutorialId) {
    if (_tutorialManager != nullptr && !_tutorialManager->IsTutorialComplete(tutorialId)) {
        _tutorialManager->StartTutorial(tutorialId);
    }
}

void TutorialExampleGameController::SkipTutorial() {
    if (_tutorialManager != nullptr) _tutorialManager->SkipAllTutorials();
}

void TutorialExampleGameController::Describe(engine::TypeBuilder<TutorialExampleGameController>& b) {
    b.Field("_firstTutorId", &TutorialExampleGameController::_firstTutorId);
    b.Field("_secondTutorId", &TutorialExampleGameController::_secondTutorId);
    b.Field("_label", &TutorialExampleGameController::_label);
    b.Action<&TutorialExampleGameController::OnLoaderComplete>("OnLoaderComplete");
    b.Action<&TutorialExampleGameController::SkipTutorial>("SkipTutorial");
}

}  // namespace Vexmoor::Tutorial
