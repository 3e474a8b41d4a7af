#pragma once
// The one entry point through which the battle scene takes and gives back pooled objects. It builds every
// pool of its configuration when it is created.

#include <map>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SingleInstance.h"
#include "pools/GameObjectPool.h"

namespace hexfuse {

// One configuration entry of the pool controller, set in the scene data.
struct PoolData {
    hexfuse::EntityType entityType = hexfuse::EntityType::Invalid;
    engine::Template prefObject;
    int initCount = 0;
};

class PoolDict {
public:
    void CreatePool(engine::Engine& engine, hexfuse::EntityType entityType, engine::Template prefObj,
                    int entityCount, engine::GameObject* defParrent);
    engine::GameObject* GetObject(hexfuse::EntityType entityType);
    void ReleaseObject(engine::GameObject* obj);
    int GetAvaiableCount(hexfuse::EntityType type) const;
    void LogTest(hexfuse::EntityType entityType) const;

private:
    std::map<hexfuse::EntityType, std::unique_ptr<GameObjectPool>> dict;
};

class PoolCtrl : public engine::Component, public engine::SingleInstance<PoolCtrl, "PoolCtrl"> {
public:
    explicit PoolCtrl(std::vector<PoolData> poolDataArray) : poolDataArray(std::move(poolDataArray)) {}

    void OnCreate() override;

    engine::GameObject* GetObject(hexfuse::EntityType entityType) { return poolDict.GetObject(entityType); }
    void ReleaseObject(engine::GameObject* obj) { poolDict.ReleaseObject(obj); }
    int GetAvaiableCount(hexfuse::EntityType type) const { return poolDict.GetAvaiableCount(type); }
    void LogTest(hexfuse::EntityType entityType) const { poolDict.LogTest(entityType); }

private:
    std::vector<PoolData> poolDataArray;
    PoolDict poolDict;
};

}  // namespace hexfuse
