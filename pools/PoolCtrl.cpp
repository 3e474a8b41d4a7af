/*
 * Routes requests for pooled objects to the pool of the right kind. PoolCtrl builds the pools from
 * its configuration in OnCreate, so taking an object before that fails the assertion in
 * PoolDict::GetObject. Taking names the kind, while giving back reads it from the PoolEntityCtrl
 * stamped on the copy.
 */
#include "pools/PoolCtrl.h"

#include "platform/Assert.h"
#include "platform/Log.h"
#include "pools/PoolEntityCtrl.h"

namespace hexfuse {

void PoolDict::CreatePool(engine::Engine& engine, hexfuse::EntityType entityType, engine::Template prefObj,
                          int entityCount, engine::GameObject* defParrent) {
    // Without this check the assignment below would replace the first pool and lose its lists of
    // free and used copies.
    ENGINE_ASSERT(!dict.contains(entityType), "each kind has one pool: the configuration names a kind twice");
    dict[entityType] =
        std::make_unique<GameObjectPool>(engine, entityType, std::move(prefObj), entityCount, defParrent);
}

engine::GameObject* PoolDict::GetObject(hexfuse::EntityType entityType) {
    auto it = dict.find(entityType);
    // Every taker uses what it gets at once: a missing pool is a configuration error, not a case to handle.
    ENGINE_ASSERT(it != dict.end(), "no pool for the kind " + EntityTypeName(entityType) +
                                        ": the pool configuration of the scene data does not list it");
    return it->second->GetObject();
}

void PoolDict::ReleaseObject(engine::GameObject* obj) {
    auto* entity = obj ? obj->GetComponent<PoolEntityCtrl>() : nullptr;
    // An object without a stamp, a null object and a kind without a pool all end at dict.end(), so
    // one test covers the three and the object stays untouched.
    auto it = entity ? dict.find(entity->EntityType()) : dict.end();
    if (it == dict.end()) {
        engine::Log::Info("Object Is Not In Pool");
        return;
    }
    it->second->ReleaseObject(obj);
}

int PoolDict::GetAvaiableCount(hexfuse::EntityType type) const {
    auto it = dict.find(type);
    // 0 means either no pool or a pool with nothing free; in the second case GetObject still
    // succeeds by growing.
    return it == dict.end() ? 0 : it->second->GetAvaiableCount();
}

void PoolDict::LogTest(hexfuse::EntityType entityType) const {
    auto it = dict.find(entityType);
    if (it != dict.end())
        it->second->LogTest();
}

void PoolCtrl::OnCreate() {
    for (const PoolData& data : poolDataArray)
        poolDict.CreatePool(engine(), data.entityType, data.prefObject, data.initCount, nullptr);
}

}  // namespace hexfuse
