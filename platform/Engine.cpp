/*
 * Runs the scene tree and its frames. Components sit in one list beside a parallel list of due
 * bytes, which tell Frame whether a component needs OnStart, OnFrame or neither; RefreshDue sets a
 * byte from the component's state. Between BeginBuild and EndBuild new components wait in a
 * pending list, and their creation hooks run when the outermost build ends. A destroyed component
 * leaves a null slot, so indexes hold during a walk until CompactComponents closes the gaps.
 * Requested scene loads and destruction wait for the end of Frame.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/PointerDispatch.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"

namespace engine {

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      tweens_(std::make_unique<TweenManager>()),
      audio_(std::make_unique<AudioSystem>()),
      pointer_(std::make_unique<PointerDispatch>()) {}

Engine::~Engine() {
    // Members die in reverse order of declaration, so components_, due_ and cameras_ would go
    // before the roots. Clearing the roots here keeps those lists alive for Unregister.
    sceneRoots_.clear();
    persistentRoots_.clear();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    Adopt(std::move(object));
    if (parent)
        ref.SetParent(parent);
    return ref;
}

GameObject& Engine::Instantiate(const Template& templ, GameObject* parent, std::string name) {
    BeginBuild();
    GameObject& root = CreateObject(std::move(name), parent);
    templ(root);
    EndBuild();
    return root;
}

void Engine::Adopt(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    (object->persistent_ ? persistentRoots_ : sceneRoots_).push_back(std::move(object));
}

void Engine::Register(Component* component) {
    // The index is the size before the push, and due_ grows in the same step: both lists must stay
    // equally long, since one index serves both.
    component->registryIndex_ = components_.size();
    components_.push_back(component);
    due_.push_back(0);
    // Camera is final: its type's address tells it, without a cast through every component's classes.
    if (&typeid(*component) == &typeid(Camera))
        cameras_.push_back(static_cast<Camera*>(component));
    if (building_ > 0)
        pendingCreate_.push_back(component);
    else
        CreateComponent(component);
}

void Engine::CreateComponent(Component* component) {
    // Set before RefreshDue, which grants DueStart only to a created component. Activity is read
    // after OnCreate, so an object that the hook deactivates gets no OnActivate from here.
    component->created_ = true;
    RefreshDue(*component);
    component->OnCreate();
    if (component->owner_->ActiveInHierarchy())
        component->OnActivate();
}

void Engine::EndBuild() {
    ENGINE_ASSERT(building_ > 0, "EndBuild without its BeginBuild");
    // Builds nest: an Instantiate inside a scene builder takes building_ from 2 to 1 and returns
    // here, leaving its components pending until the scene's own EndBuild reaches 0.
    if (--building_ > 0)
        return;
    // The whole template exists before any of its components hears of it.
    std::vector<Component*> batch;
    // The hooks below may build further templates, which fill and drain pendingCreate_ themselves;
    // walking a separate batch keeps this loop's iterators valid.
    batch.swap(pendingCreate_);
    for (Component* c : batch) {
        c->created_ = true;
        RefreshDue(*c);
        c->OnCreate();
    }
    for (Component* c : batch)
        if (c->owner_->ActiveInHierarchy())
            c->OnActivate();
    // The list keeps its room for the next template: a scene builds hundreds.
    batch.clear();
    if (pendingCreate_.empty())
        pendingCreate_.swap(batch);
}

void Engine::Unregister(Component* component) {
    if (component->registryIndex_ < components_.size() &&
        components_[component->registryIndex_] == component) {
        // The slot is emptied, not erased, because a walk may be under way and later components
        // rely on their stored index. Clearing the due byte also keeps startsDue_ exact.
        components_[component->registryIndex_] = nullptr;
        SetDue(component->registryIndex_, 0);
        ++destroyedSlots_;
    }
    std::erase(pendingCreate_, component);
    std::erase_if(cameras_, [component](const Camera* camera) { return camera == component; });
}

GameObject* Engine::Find(const std::string& name) {
    // Scene roots are searched before persistent ones, and the first match wins when names repeat.
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
        for (auto& root : *roots)
            if (auto* found = root->Find(name))
                return found;
    return nullptr;
}

std::size_t Engine::ObjectCount() const {
    std::size_t count = 0;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        ++count;
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
            walk(o.Child(i));
    };
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
        for (auto& root : *roots)
            walk(*root);
    return count;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& r : persistentRoots_)
        roots.push_back(r.get());
    for (auto& r : sceneRoots_)
        roots.push_back(r.get());
    return roots;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    // Only the name is kept, so the last of several requests before the load wins; an empty name
    // means no request.
    requestedScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    // Checked before unloading, so an unknown name leaves the current scene standing.
    if (it == scenes_.end()) {
        Log::Error("No scene named " + name);
        return;
    }
    UnloadScene();
    activeScene_ = name;
    BeginBuild();
    it->second(*this);
    EndBuild();
}

void Engine::UnloadScene() {
    // Roots go in reverse order of creation, each with its subtree; tweens and routines of the dead
    // objects end through their handles and owners.
    while (!sceneRoots_.empty()) {
        auto last = std::move(sceneRoots_.back());
        sceneRoots_.pop_back();
        last.reset();
    }
    CompactComponents();
}

void Engine::CompactComponents() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i])
            continue;
        // Slots A, null, B become A, B, with B's due byte and registryIndex_ moved from 2 to 1.
        // Order is kept, and startsDue_ needs no change because emptied slots hold a due byte of
        // 0.
        components_[kept] = components_[i];
        due_[kept] = due_[i];
        components_[kept]->registryIndex_ = kept;
        ++kept;
    }
    components_.resize(kept);
    due_.resize(kept);
    destroyedSlots_ = 0;
}

void Engine::RefreshDue(const Component& c) {
    // An unregistered component still has index 0, which may be another's slot; comparing the
    // pointer keeps it from overwriting that entry.
    if (c.registryIndex_ >= components_.size() || components_[c.registryIndex_] != &c)
        return;
    const bool active = c.owner_->ActiveInHierarchy();
    SetDue(c.registryIndex_, !active       ? 0
                             : !c.started_ ? (c.created_ ? DueStart : 0)
                             : c.framed_   ? DueFrame
                                           : 0);
}

std::size_t Engine::NextDue(std::size_t i, std::size_t end, std::uint8_t what) const {
    while (i < end) {
        // Eight entries at once while none of them is due anything: most components are inactive.
        std::uint64_t eight = 0;
        // The wide read must fit before end, so the last few entries are tested singly. With end
        // 11 and only entry 9 due, entries 0 to 7 are skipped together, then 8 and 9 are tested
        // and 9 is returned.
        if (i + sizeof eight <= end) {
            std::memcpy(&eight, due_.data() + i, sizeof eight);
            if (eight == 0) {
                i += sizeof eight;
                continue;
            }
        }
        if (due_[i] & what)
            return i;
        ++i;
    }
    return end;
}

void Engine::SetDue(std::size_t index, std::uint8_t due) {
    // Takes off the old entry's share of the count and adds the new one's, so setting DueStart
    // twice still counts once.
    startsDue_ -= (due_[index] & DueStart) != 0;
    startsDue_ += (due & DueStart) != 0;
    due_[index] = due;
}

void Engine::DestroyRequested() {
    if (!destroyPending_)
        return;
    // Lowered before the sweep, so a request raised by a dying object keeps the flag up for the
    // next frame.
    destroyPending_ = false;
    std::function<void(std::vector<std::unique_ptr<GameObject>>&)> sweep =
        [&](std::vector<std::unique_ptr<GameObject>>& list) {
            // Erasing an object takes its whole subtree with it; only the children of survivors
            // are then searched.
            std::erase_if(list, [](auto& o) { return o->destroyRequested_; });
            for (auto& o : list)
                sweep(o->children_);
        };
    sweep(sceneRoots_);
    sweep(persistentRoots_);
}

void Engine::ForEachComponent(const std::function<void(Component&)>& fn) {
    // Index loop over a growing list: components made by a hook are visited too.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i])
            fn(*c);
}

void Engine::Frame(float deltaTime) {
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = deltaTime;
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.time += time_.deltaTime;

    input_.BeginFrame();
    bool changed = input_.ChangedThisFrame() || std::exchange(pauseChanged_, false);
    pointer_->Deliver(*this);

    // Index loop over a growing list: components made by an OnStart start in this frame too.
    if (startsDue_ > 0) {
        for (std::size_t i = NextDue(0, components_.size(), DueStart); i < components_.size();
             i = NextDue(i + 1, components_.size(), DueStart)) {
            Component* c = components_[i];
            // Set before the hook so that OnStart runs once. RefreshDue then turns the entry from
            // DueStart to DueFrame, which gives the component its first OnFrame in this same
            // frame.
            c->started_ = true;
            RefreshDue(*c);
            changed = true;
            c->OnStart();
        }
    }
    // Components added by an OnFrame wait for the next frame: with 40 at the start and 3 added,
    // the walk still ends at 40. The minimum guards against a list that a hook has shortened.
    const std::size_t updating = components_.size();
    const auto updateEnd = [&] { return std::min(updating, components_.size()); };
    for (std::size_t i = NextDue(0, updateEnd(), DueFrame); i < updateEnd();
         i = NextDue(i + 1, updateEnd(), DueFrame))
        components_[i]->OnFrame();
    changed = std::exchange(drawnChange_, false) || changed;
    // ResumeDue stands left of the || so that it always runs; the other way round, a frame already
    // marked changed would skip it and routines would stall.
    changed = routines_.ResumeDue(time_.frameCount, time_.deltaTime) > 0 || changed;
    // A tween that ends in this step still moved its target.
    changed = tweens_->ActiveCount() > 0 || changed;
    tweens_->Update(time_.deltaTime);
    audio_->Update(time_.time);

    if (!requestedScene_.empty()) {
        // The request is cleared before building, so a LoadScene made during the build survives
        // for the next frame.
        const std::string name = std::exchange(requestedScene_, "");
        LoadSceneNow(name);
        changed = true;
    }
    changed = destroyPending_ || changed;
    DestroyRequested();
    // No walk over the list is in progress here, so slots may move. 300 slots with 129 empty are
    // compacted; 200 slots are left alone however many are empty.
    if (components_.size() > 256 && destroyedSlots_ > 128)
        CompactComponents();
    inFrame_ = false;
    changed_ = changed || tweens_->ActiveCount() > 0 || routines_.SecondsToNextResume() == 0;
    // Iterates over a copy, because a service may attach or detach others from its callback.
    for (RunService* service : std::vector<RunService*>(services_))
        service->OnFrameEnd();
}

double Engine::SecondsUntilDue() const {
    return std::min(routines_.SecondsToNextResume(), audio_->SecondsToNextSound());
}

bool Engine::StartsPending() const {
    return startsDue_ > 0;
}

void Engine::SendAppPause(bool paused) {
    pauseChanged_ = true;
    ForEachComponent([paused](Component& c) {
        // Components still waiting for their build to end are passed over, so OnAppPause never
        // precedes OnCreate.
        if (c.created_)
            c.OnAppPause(paused);
    });
    for (RunService* service : std::vector<RunService*>(services_))
        service->OnAppPause(paused);
}

RunServiceAttachment::RunServiceAttachment(Engine& engine, RunService& service)
    : engine_(&engine), service_(&service) {
    engine.services_.push_back(&service);
}

RunServiceAttachment::~RunServiceAttachment() {
    if (engine_)
        std::erase(engine_->services_, service_);
}

void Engine::SetSortingLayers(std::vector<std::string> names) {
    // Replaces the whole list, the initial "Default" included. After {"Back", "Default"},
    // SortingLayerIndex gives 1 for "Default" instead of 0.
    sortingLayers_ = std::move(names);
}

int Engine::SortingLayerIndex(const std::string& name) const {
    auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
    ENGINE_ASSERT(it != sortingLayers_.end(), "unknown sorting layer \"" + name +
                                                  "\": the scene data's SetSortingLayers does not list it");
    return static_cast<int>(it - sortingLayers_.begin());
}

Camera* Engine::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->gameObject().ActiveInHierarchy())
            return camera;
    return nullptr;
}

}  // namespace engine
