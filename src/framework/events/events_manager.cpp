/*
 * Gives access to the application's single event hub and empties it, handlers first, then the ids.
 */
#include "framework/events/events_manager.h"

#include "engine/core/application.h"

namespace Vexmoor {

EventsManager& EventsManager::Instance() { return engine::Application::Current().State<EventsManager>(); }

void EventsManager::UnSubscribeAll() {
    for (auto& [id, holder] : _eventList) holder->Dispose();
    _eventList.clear();
}

}  // namespace Vexmoor
