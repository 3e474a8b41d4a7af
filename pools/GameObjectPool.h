#pragma once
// The pool of one kind: free copies (inactive) and handed-out copies. It owns its copies through the
// scene, never destroys one and never shrinks; a dry pool grows by one copy per request.

#include <vector>

#include "platform/Engine.h"
#include "pools/EntityType.h"

namespace hexfuse {

class GameObjectPool {
public:
    GameObjectPool(engine::Engine& engine, hexfuse::EntityType entityType, engine::Template prefObj,
                   int avaiableCount, engine::GameObject* defParent);

    engine::GameObject* CreateAvaiableObject();
    engine::GameObject* GetObject();
    void ReleaseObject(engine::GameObject* obj);
    int GetAvaiableCount() const { return static_cast<int>(avaiables.size()); }
    void LogTest() const;

private:
    engine::Engine& engine_;
    engine::Template prefObj;
    hexfuse::EntityType entityType;
    // The copy at the back is handed out next: the one given back (or made) most recently.
    std::vector<engine::GameObject*> avaiables;
    std::vector<engine::GameObject*> useds;
    engine::GameObject* defParent;
};

}  // namespace hexfuse
