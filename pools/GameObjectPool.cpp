/*
 * Keeps the copies of one kind in two lists, free and in use, and moves each copy between them
 * instead of destroying it. The constructor fills the free list; GetObject takes from its back and
 * makes a copy first when it is empty; ReleaseObject puts a copy back. A copy sits in exactly one
 * list at a time, and the checks in ReleaseObject rest on that.
 */
#include "pools/GameObjectPool.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "pools/PoolEntityCtrl.h"

namespace hexfuse {

GameObjectPool::GameObjectPool(engine::Engine& engine, hexfuse::EntityType type, engine::Template templ,
                               int avaiableCount, engine::GameObject* parent)
    : engine_(engine), prefObj(std::move(templ)), entityType(type), defParent(parent) {
    // Room for the whole first stock on both sides: taking and giving back then never allocates.
    avaiables.reserve(static_cast<std::size_t>(std::max(avaiableCount, 0)));
    // The clamp matters: a negative count cast to size_t would turn into a huge reservation.
    useds.reserve(static_cast<std::size_t>(std::max(avaiableCount, 0)));
    for (int i = 0; i < avaiableCount; ++i)
        CreateAvaiableObject();
}

engine::GameObject* GameObjectPool::CreateAvaiableObject() {
    engine::GameObject& copy = engine_.Instantiate(prefObj);
    copy.SetActive(false);
    auto* entity = copy.GetComponent<PoolEntityCtrl>();
    // A template may already carry the component, so it is added only when missing; the kind is
    // stamped either way, since PoolDict finds the pool by it on release.
    if (!entity)
        entity = &copy.AddComponent<PoolEntityCtrl>();
    entity->SetEntityType(entityType);
    if (defParent)
        copy.SetParent(defParent, true);
    avaiables.push_back(&copy);
    return &copy;
}

engine::GameObject* GameObjectPool::GetObject() {
    if (avaiables.empty()) {
        CreateAvaiableObject();
        // Logged after the growth, so the number is the new total: with 4 copies in use and none
        // free, it reads 5.
        engine::Log::Warning("Add To Pool: " + EntityTypeName(entityType) + " : " +
                             std::to_string(avaiables.size() + useds.size()));
    }
    engine::GameObject* obj = avaiables.back();
    obj->SetActive(true);
    avaiables.pop_back();
    useds.push_back(obj);
    return obj;
}

void GameObjectPool::ReleaseObject(engine::GameObject* obj) {
    auto it = std::find(useds.begin(), useds.end(), obj);
    // Once free, the copy would be handed to the next two takers at once.
    ENGINE_ASSERT(std::find(avaiables.begin(), avaiables.end(), obj) == avaiables.end(),
                  "object released to its pool twice: " + obj->Name() + " is free already");
    ENGINE_ASSERT(it != useds.end(), "object released to a pool that never handed it out: " + obj->Name() +
                                         " is no " + EntityTypeName(entityType) + " of this pool");
    // Both checks come before this first change, so a refused release leaves the lists as they
    // were. The copy keeps its current parent.
    useds.erase(it);
    avaiables.push_back(obj);
    obj->SetActive(false);
}

void GameObjectPool::LogTest() const {
    // Printed as the name when the pool holds no copy at all.
    std::string name = "xxx";
    if (!useds.empty())
        name = useds.front()->Name();
    else if (!avaiables.empty())
        name = avaiables.front()->Name();
    engine::Log::Info(name + " : u: " + std::to_string(useds.size()) +
                      ", a: " + std::to_string(avaiables.size()));
}

}  // namespace hexfuse
